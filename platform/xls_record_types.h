#pragma once

#include <QtGlobal>

// The types of the records of an .xls workbook that the program reads.

namespace zepo::xls {

enum RecordType : quint16 {
    Formula = 0x0006,
    End = 0x000A,
    DateSystem = 0x0022,
    Password = 0x002F,
    Continued = 0x003C,
    CodePage = 0x0042,
    SheetEntry = 0x0085,
    CellsOfNumbers = 0x00BD,
    EmptyCells = 0x00BE,
    RichText = 0x00D6,
    CellFormat = 0x00E0,
    SharedTexts = 0x00FC,
    SharedText = 0x00FD,
    Dimension = 0x0200,
    Empty = 0x0201,
    Number = 0x0203,
    Text = 0x0204,
    LogicalOrError = 0x0205,
    FormulaText = 0x0207,
    Row = 0x0208,
    ShortNumber = 0x027E,
    Beginning = 0x0809,
    NumberFormat = 0x041E,
};

} // namespace zepo::xls
