#include "platform/workbook.h"

#include "platform/error.h"
#include "platform/workbook_formats.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace zepo {
namespace {

Decimal parsed(const QString& digits)
{
    if (const std::optional<Decimal> number = Decimal::parse(digits))
        return *number;
    throw ArithmeticError("Číslo " + digits + " je příliš velké.");
}

} // namespace

QString SheetCell::text() const
{
    const double* number = std::get_if<double>(&m_content);
    return number ? QString::number(std::round(*number), 'f', 0) : std::get<QString>(m_content).trimmed();
}

Decimal SheetCell::number() const
{
    // The shortest digits that give this number are the ones that were typed into the cell.
    if (const double* number = std::get_if<double>(&m_content))
        return parsed(QString::number(*number, 'f', QLocale::FloatingPointShortest));

    static const QRegularExpression beginning(R"(^[+-]?(?=,?\d)(\d{1,3}([ \x{A0}]\d{3})+(?!\d)|\d*)(,\d+)?)");
    const QRegularExpressionMatch match = beginning.match(text());
    return match.hasMatch() ? parsed(match.captured()) : Decimal();
}

void Worksheet::set(int row, int column, SheetCell cell)
{
    m_cells[{row, column}] = std::move(cell);
    if (qsizetype(m_cells.size()) > mostCells)
        throw WorkbookTooLarge(QString("List sešitu je příliš velký: má víc než %L1 buněk.").arg(mostCells));
}

SheetCell Worksheet::at(int row, int column) const
{
    const auto cell = m_cells.find({row, column});
    return cell == m_cells.end() ? SheetCell() : cell->second;
}

std::unique_ptr<Workbook> Workbook::open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Soubor nelze otevřít: " + file.errorString());
    std::unique_ptr<Workbook> book = file.read(2) == "PK" ? openXlsx(path) : openXls(path);
    requireSoundWorkbook(!book->sheetNames().isEmpty());
    return book;
}

int columnNumber(QStringView reference)
{
    constexpr int longestName = 3;
    int number = 0;
    for (const QChar letter : reference.left(longestName)) {
        if (letter < u'A' || letter > u'Z')
            break;
        number = number * 26 + letter.unicode() - u'A' + 1;
    }
    return number;
}

void requireSoundWorkbook(bool sound)
{
    if (!sound)
        throw Error("Soubor není sešit typu Microsoft Excel, je poškozený nebo je chráněn heslem.");
}

} // namespace zepo
