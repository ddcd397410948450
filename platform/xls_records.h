#pragma once

#include "platform/little_endian.h"

// The records of an .xls workbook as the program reads them.

namespace zepo::xls {

enum RecordType : quint16 {
    Formula = 0x0006,
    End = 0x000A,
    DateSystem = 0x0022,
    Password = 0x002F,
    Continued = 0x003C,
    Window = 0x003D,
    CodePage = 0x0042,
    SheetEntry = 0x0085,
    CellsOfNumbers = 0x00BD,
    EmptyCells = 0x00BE,
    RichText = 0x00D6,
    CellFormat = 0x00E0,
    MergedCells = 0x00E5,
    SharedTexts = 0x00FC,
    SharedText = 0x00FD,
    Dimension = 0x0200,
    Empty = 0x0201,
    Number = 0x0203,
    Text = 0x0204,
    LogicalOrError = 0x0205,
    OlderFormula = 0x0206,
    FormulaText = 0x0207,
    Row = 0x0208,
    ArrayFormula = 0x0221,
    DataTable = 0x0236,
    ShortNumber = 0x027E,
    Beginning = 0x0809,
    OtherFormula = 0x0406,
    NumberFormat = 0x041E,
    SharedFormula = 0x04BC,
};

/// A text of `length` characters whose flags stand at `at`: their first bit tells whether the characters
/// take one byte or two.
inline QString textAt(const QByteArray& data, qsizetype at, qsizetype length)
{
    return numberAt<quint8>(data, at) & 1 ? utf16At(data, at + 1, length)
                                          : QString::fromLatin1(data.mid(at + 1, length));
}

} // namespace zepo::xls
