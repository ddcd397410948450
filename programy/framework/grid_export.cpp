#include "programy/framework/grid_export.h"

#include "core/context.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "platform/working_folder.h"
#include "platform/xlsx_writer.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/pform.h"
#include "programy/framework/shell_open.h"
#include "schema/fields.h"

#include <QDir>
#include <QUrl>

namespace zepo {
namespace {

using Style = XlsxWriter::Style;

constexpr int headerLine = 2;

/// The columns of one grid, standing in the sheet from `first` on.
class Block {
public:
    Block(XlsxWriter& sheet, const Grid* grid, int first) : m_sheet(sheet), m_first(first)
    {
        if (!grid)
            return;
        std::vector<int> columns = grid->header().shownColumns();
        // An amount in the sheet says nothing of its currency: rows of another currency than the firm's take
        // theirs along, where the list shows it or not.
        const int mena = grid->sloupec(f::mena);
        if (mena >= 0 && std::ranges::find(columns, mena) == columns.end()
            && std::ranges::any_of(
                grid->rows(), [](const Record& row) { return !row.orEmpty(f::mena).trimmed().isEmpty(); }))
            columns.insert(std::ranges::find_if(columns, [mena](int column) { return column > mena; }), mena);
        for (const int column : columns) {
            if (!grid->columns()[column].caption.isEmpty())
                m_columns.push_back(&grid->columns()[column]);
        }
    }

    int end() const { return m_first + int(m_columns.size()); }

    void writeHeader() const
    {
        for (int place = m_first; const ColumnTraits* column : m_columns)
            m_sheet.writeText(headerLine, place++, column->caption, Style::Header);
    }

    void write(int line, const Record& row) const
    {
        for (int place = m_first; const ColumnTraits* column : m_columns) {
            // The date of a list behind its closing-period mark is a date to whoever works with the sheet.
            if (column->field == f::udatum && !column->text) {
                const std::optional<QDate> date = parseDate(row[f::udatum].mid(1));
                m_sheet.write(line, place++, date ? Value(*date) : Value(), FieldType::Date);
                continue;
            }
            const Value value =
                column->type() == FieldType::Text ? column->textOf(row).trimmed() : column->valueOf(row);
            m_sheet.write(line, place++, value, column->type(),
                          column->picture.isEmpty() ? 2 : pictureDecimals(column->picture));
        }
    }

private:
    XlsxWriter& m_sheet;
    int m_first;
    std::vector<const ColumnTraits*> m_columns;
};

} // namespace

void exportGrid(const QString& path, const Grid& grid, const ExportedRows& rows)
{
    const Context& context = grid.form().context();
    Progress progress(context.dialogue(), "Export do EXCELu");
    XlsxWriter sheet(path);
    const Block heads(sheet, &grid, 0);
    const Block details(sheet, rows.grid, heads.end() + 1);
    const auto writeDivider = [&](int line) {
        if (rows.grid)
            sheet.writeText(line, heads.end(), {}, Style::Divider);
    };

    sheet.freezeRows(headerLine + 1);
    sheet.writeText(0, 0, grid.form().windowTitle(), Style::Title);
    sheet.writeText(1, 0, context.oschook.uctfirma);
    heads.writeHeader();
    writeDivider(headerLine);
    details.writeHeader();

    int line = headerLine + 1;
    // A copy, since showing the progress may let the list be read again.
    const Records exported = grid.rows();
    for (qint64 done = 0; const Record& head : exported) {
        const Records own = rows.grid ? rows.rowsOf(head) : Records();
        heads.write(line, head);
        if (own.empty())
            writeDivider(line++);
        for (const Record& row : own) {
            writeDivider(line);
            details.write(line++, row);
        }
        // Two steps are left for completing the file, so the bar never stands full while work goes on.
        progress.advance(++done, std::ssize(exported) + 2);
    }
    // The workbook's library reports nothing while it completes the file, so the bar only says that the
    // export goes on.
    context.dialogue().progressbar({}, -1);
    sheet.finish();
}

void tcmdexcel(const Grid& grid, const ExportedRows& rows)
{
    // A folder that only this user can read. It outlives the program, as the workbook may, until the
    // program's next start.
    WorkingFolder folder;
    if (!folder.isValid())
        throw Error("Sešit se nepodařilo zapsat. " + folder.errorString());
    const QString path = folder.filePath(safeFileName(grid.form().windowTitle()) + ".xlsx");
    exportGrid(path, grid, rows);
    folder.setAutoRemove(false);

    if (!shellexecute(QUrl::fromLocalFile(path))) {
        grid.form().messagebox(
            {.instruction = "Nepodařilo se otevřít Excel",
             .text = "Zkontrolujte zda máte na počítači nainstalován MS Excel.",
             .expanded =
                 "Pokud zároveň s exportem z programu máte Excel spuštěný, může být pro export nedostupný. \n"
                 "Restartujte počítač a zkuste export znovu.",
             .buttons = Buttons::Storno,
             .icon = MessageIcon::Error,
             .footer = QDir::toNativeSeparators(path)});
    }
}

} // namespace zepo
