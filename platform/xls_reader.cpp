#include "platform/files.h"
#include "platform/workbook_formats.h"

#include <QFile>

#include <freexl.h>

namespace zepo {
namespace {

void check(int result)
{
    requireSoundWorkbook(result == FREEXL_OK);
}

SheetCell cellOf(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return SheetCell(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetCell(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return SheetCell(QString::fromUtf8(cell.value.text_value));
    default:
        return {};
    }
}

class XlsWorkbook : public Workbook {
public:
    explicit XlsWorkbook(const QString& path) : m_path(path)
    {
        const void* handle = nullptr;
        const int result = freexl_open(QFile::encodeName(path).constData(), &handle);
        // A failed opening leaves a handle to be closed too.
        m_book.reset(handle);
        check(result);
        requireSoundWorkbook(info(FREEXL_BIFF_PASSWORD) != FREEXL_BIFF_OBFUSCATED);
    }

    QStringList sheetNames() const override
    {
        QStringList names;
        for (unsigned index = 0, count = info(FREEXL_BIFF_SHEET_COUNT); index < count; ++index) {
            const char* name = nullptr;
            check(freexl_get_worksheet_name(m_book.get(), ushort(index), &name));
            names << QString::fromUtf8(name);
        }
        return names;
    }

    Worksheet sheet(int index) const override
    {
        unsigned rows = 0;
        ushort columns = 0;
        check(freexl_select_active_worksheet(m_book.get(), ushort(index)));
        check(freexl_worksheet_dimensions(m_book.get(), &rows, &columns));
        Worksheet sheet;
        for (unsigned row = 0; row < rows; ++row) {
            for (ushort column = 0; column < columns; ++column) {
                FreeXL_CellValue cell;
                check(freexl_get_cell_value(m_book.get(), row, column, &cell));
                if (cell.type != FREEXL_CELL_NULL)
                    sheet.set(int(row) + 1, column + 1, cellOf(cell));
            }
        }
        addFormulaResults(sheet, readFile(m_path), sheetNames().value(index));
        return sheet;
    }

private:
    unsigned info(ushort what) const
    {
        unsigned answer = 0;
        check(freexl_get_info(m_book.get(), what, &answer));
        return answer;
    }

    QString m_path;
    std::unique_ptr<const void, decltype(&freexl_close)> m_book{nullptr, freexl_close};
};

} // namespace

std::unique_ptr<Workbook> openXls(const QString& path)
{
    return std::make_unique<XlsWorkbook>(path);
}

} // namespace zepo
