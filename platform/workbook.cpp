#include "platform/workbook.h"

#include "platform/date.h"
#include "platform/error.h"
#include "platform/iso_currencies.h"
#include "platform/workbook_formats.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace zepo {
namespace {

/// Longer texts are shown cut in a message.
constexpr int longestShown = 80;

bool byPlace(const std::pair<Worksheet::Place, SheetCell>& cell, const Worksheet::Place& place)
{
    return cell.first < place;
}

WorkbookTooLarge tooManyCells()
{
    return WorkbookTooLarge(
        QString("List sešitu je příliš velký: má víc než %L1 sloučených buněk.").arg(mostCells));
}

std::optional<qint64> memoryLimit;

/// What a cell's own text takes; a number's currency is its format's, which its cells share.
qint64 textBytesOf(const SheetCell& cell)
{
    return cell.kind() == SheetCell::Kind::Number ? 0 : textMemory(cell.shown());
}

/// Whether the bound of the process's address space, not what the computer has free, bounds `freeMemory`.
std::atomic<bool> boundBySpace{false};

/// What the computer has free for the process, in bytes: what it could take without swapping, or, where the
/// system does not say, what is free at all; in a process bounded in its address space, which its libraries
/// take a good part of, half of that bound at most.
qint64 freeMemory()
{
    qint64 free = 0;
    QFile status("/proc/meminfo");
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("MemAvailable:")) {
                free = line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
                break;
            }
        }
    }
    if (free <= 0)
        free = qint64(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    rlimit space{};
    boundBySpace = getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY
                   && qint64(space.rlim_cur / 2) < free;
    return boundBySpace ? qint64(space.rlim_cur / 2) : free;
}

} // namespace

qint64 textMemory(const QString& text)
{
    // The characters, and the header that each text has on the heap.
    return text.isEmpty() ? 0 : 2 * (text.capacity() + 1) + 24;
}

qint64 workbookMemory()
{
    // The vector of cells takes up to three times what its cells take while it grows, and the texts and the
    // reader more besides.
    const qint64 quarter = freeMemory() / 4;
    return memoryLimit ? std::min(*memoryLimit, quarter) : quarter;
}

void limitWorkbookMemory(std::optional<qint64> bytes)
{
    memoryLimit = bytes;
}

namespace {

WorkbookTooLarge tooMuchMemory(qint64 memory)
{
    return WorkbookTooLarge("List sešitu je příliš velký: jeho buňky by zabraly víc než " + memoryTold(memory)
                            + ".");
}

} // namespace

QString memoryTold(qint64 memory)
{
    if (boundBySpace && !memoryLimit)
        return QString("%L1 MB, osminu paměti, kterou smí zabrat program, jenž sešit .xls čte")
            .arg(memory >> 20);
    return QString("%L1 MB, čtvrtinu paměti, kterou má počítač volnou").arg(memory >> 20);
}

SheetCell::SheetCell(QString text)
    : m_text(std::move(text).normalized(QString::NormalizationForm_C)),
      m_kind(m_text.isEmpty() ? Kind::Empty : Kind::Text)
{}

SheetCell::SheetCell(double number) : m_number(number), m_kind(Kind::Number) {}

SheetCell::SheetCell(double number, int digits, QString currency)
    : m_text(std::move(currency)), m_number(number), m_digits(digits), m_kind(Kind::Number)
{}

SheetCell SheetCell::date(QString shown)
{
    SheetCell cell(std::move(shown));
    cell.m_kind = Kind::Date;
    return cell;
}

SheetCell SheetCell::logical(bool value)
{
    SheetCell cell(QString(value ? "PRAVDA" : "NEPRAVDA"));
    cell.m_kind = Kind::Logical;
    return cell;
}

SheetCell SheetCell::error(QString code)
{
    SheetCell cell(std::move(code));
    cell.m_kind = Kind::Error;
    return cell;
}

SheetCell SheetCell::formula(QString formula)
{
    SheetCell cell;
    cell.m_text = std::move(formula);
    cell.m_kind = Kind::Formula;
    return cell;
}

SheetCell SheetCell::emptyResult(QString formula)
{
    SheetCell cell = SheetCell::formula(std::move(formula));
    cell.m_kind = Kind::EmptyResult;
    return cell;
}

QString SheetCell::text() const
{
    switch (m_kind) {
    case Kind::Text:
        return m_text.trimmed();
    case Kind::Number: {
        // A spreadsheet keeps and shows 15 significant digits, so the shortest digits of the number at that
        // precision are the ones that were typed into the cell, or that it shows as the result of a formula.
        constexpr int kept = 15;
        const double shown = QString::number(m_number, 'g', kept).toDouble();
        QString digits = QString::number(shown, 'f', QLocale::FloatingPointShortest);
        if (digits == u"-0")
            digits = "0";
        // The format pads the whole part only; it keeps every digit of the fraction that the cell holds, so
        // that a price stays the price.
        const qsizetype sign = digits.startsWith(u'-') ? 1 : 0;
        const qsizetype whole = (digits.contains(u'.') ? digits.indexOf(u'.') : digits.size()) - sign;
        if (whole < m_digits)
            digits.insert(sign, QString(m_digits - whole, u'0'));
        return digits.replace(u'.', u',');
    }
    default:
        return {};
    }
}

const QString& SheetCell::shown() const
{
    static const QString none;
    return m_kind == Kind::Number ? none : m_text;
}

const QString& SheetCell::currency() const
{
    static const QString none;
    return m_kind == Kind::Number ? m_text : none;
}

namespace {

/// Whether a cell's text is wholly a figure.
bool isFigure(const QString& text)
{
    static const QRegularExpression whole(
        R"(^[+-]?(\d{1,3}([ \x{A0}\x{202F}]\d{3})+|\d+)([,.]\d+)?$|^[+-]?[,.]\d+$)");
    return whole.match(text).hasMatch();
}

} // namespace

std::optional<Decimal> SheetCell::figure() const
{
    const std::optional<Figure> figure = roundedFigure();
    return figure ? std::optional(figure->value) : std::nullopt;
}

std::optional<SheetCell::Figure> SheetCell::roundedFigure() const
{
    if (m_kind == Kind::Empty)
        return Figure{};
    if (m_kind != Kind::Number && m_kind != Kind::Text)
        return std::nullopt;
    // The digits are made once: of a number they take longer than the rest.
    const QString digits = text();
    if (m_kind == Kind::Text && digits.isEmpty())
        return Figure{};
    if (m_kind == Kind::Text && !isFigure(digits))
        return std::nullopt;
    const std::optional<Decimal> value = Decimal::parse(digits);
    if (!value)
        return std::nullopt;
    // The places past the decimal point or comma, but for zeros after the last that counts.
    const qsizetype point = std::max(digits.indexOf(u','), digits.indexOf(u'.'));
    qsizetype places = point < 0 ? 0 : digits.size() - point - 1;
    while (places > 0 && digits[point + places] == u'0')
        --places;
    return Figure{*value, places > Decimal::places};
}

bool SheetCell::holdsFigure() const
{
    return m_kind == Kind::Number || (m_kind == Kind::Text && isFigure(text()));
}

QString SheetCell::described() const
{
    const QString shown = m_text.size() > longestShown ? m_text.left(longestShown) + "…" : m_text;
    switch (m_kind) {
    case Kind::Empty:
        return "prázdnou buňku";
    case Kind::Text:
        return "text „" + shown + "“";
    case Kind::Number:
        return m_text.isEmpty() ? "číslo " + text() : "číslo " + text() + " ve formátu měny „" + m_text + "“";
    case Kind::Date:
        // A number that stands for no date is given in its digits, with a decimal comma.
        return (m_text.contains(u':') && !m_text.contains(u'.') ? "čas " : "datum ") + m_text;
    case Kind::Logical:
        return "logickou hodnotu " + m_text;
    case Kind::Error:
        return "chybovou hodnotu " + shown;
    case Kind::Formula:
        return m_text.isEmpty() ? "vzorec bez uloženého výsledku"
                                : "vzorec =" + shown + " bez uloženého výsledku";
    case Kind::EmptyResult:
        return m_text.isEmpty() ? "vzorec s prázdným textem jako výsledkem"
                                : "vzorec =" + shown + " s prázdným textem jako výsledkem";
    }
    return {};
}

int paddedDigits(QStringView format)
{
    int zeros = 0;
    bool fraction = false;
    for (qsizetype at = 0; at < format.size(); ++at) {
        const QChar sign = format[at];
        if (sign == u';')
            break;
        if (sign == u'[') {
            // A colour or a condition, which shows nothing.
            at = format.indexOf(u']', at);
            if (at < 0)
                return 0;
        } else if (sign == u'_' || sign == u'*') {
            // A blank as wide as the next character, or the next character repeated to fill the cell.
            ++at;
        } else if (sign == u'.') {
            fraction = true;
        } else if (sign == u'0') {
            zeros += fraction ? 0 : 1;
        } else if (sign != u'#' && sign != u'?' && sign != u',') {
            return 0;
        }
    }
    return zeros;
}

namespace {

/// A text that a format shows beside its number and that names a currency.
bool namesCurrency(QStringView text)
{
    // The signs of letters that the currencies about the firm's write, which Unicode has no sign of.
    static const QStringList letters{"Kč", "Kčs", "Sk", "zł", "Ft", "lei", "kn", "лв", "руб", "Fr.", "kr"};
    if (text.isEmpty())
        return false;
    if (isIsoCurrencyCode(text) || letters.contains(text))
        return true;
    return std::ranges::any_of(text, [](QChar sign) { return sign.category() == QChar::Symbol_Currency; });
}

} // namespace

QString currencyOf(QStringView format)
{
    // The texts that stand as they are, each of them whole: one in quotes, or characters after backslashes
    // or signs of a currency standing side by side. Of the sections for positive, negative and zero numbers
    // and for texts, a number is shown by the first three; a section with @ shows a text.
    QString run;
    std::optional<QString> found;
    std::optional<QString> inSection;
    bool showsText = false;
    int section = 0;
    const auto endRun = [&] {
        if (!inSection && namesCurrency(run.trimmed()))
            inSection = run.trimmed();
        run.clear();
    };
    const auto endSection = [&] {
        endRun();
        if (!found && !showsText && section < 3)
            found = std::exchange(inSection, std::nullopt);
        inSection.reset();
        showsText = false;
        ++section;
    };
    for (qsizetype at = 0; at < format.size(); ++at) {
        const QChar sign = format[at];
        if (sign == u'"') {
            endRun();
            const qsizetype end = format.indexOf(u'"', at + 1);
            if (end < 0)
                break;
            run = format.sliced(at + 1, end - at - 1).toString();
            endRun();
            at = end;
        } else if (sign == u'\\' && at + 1 < format.size()) {
            run += format[++at];
        } else if (sign == u'_' || sign == u'*') {
            endRun();
            ++at;
        } else if (sign == u'[') {
            endRun();
            const qsizetype end = format.indexOf(u']', at);
            if (end < 0)
                break;
            // A currency and a locale, [$€-407]; a colour or a condition shows nothing.
            const QStringView inside = format.sliced(at + 1, end - at - 1);
            if (inside.startsWith(u'$')) {
                const qsizetype dash = inside.indexOf(u'-');
                run = inside.sliced(1, (dash < 0 ? inside.size() : dash) - 1).toString();
                endRun();
            }
            at = end;
        } else if (sign.category() == QChar::Symbol_Currency) {
            run += sign;
        } else if (sign == u';') {
            endSection();
        } else {
            showsText = showsText || sign == u'@';
            endRun();
        }
    }
    endSection();
    return found.value_or(QString());
}

QString cellName(int row, int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters + QString::number(row);
}

QString shownDate(QDate date, QTime time)
{
    QStringList parts;
    if (date.isValid())
        parts << date.toString("dd.MM.yyyy");
    if (time.isValid() && (time != QTime(0, 0) || !date.isValid()))
        parts << time.toString("hh:mm:ss");
    return parts.join(u' ');
}

namespace {

/// The format without what it shows as it stands: texts in quotes, characters after a backslash, and colours
/// and conditions in brackets, but for the hours, minutes or seconds of an elapsed time.
QString signsOf(QStringView format)
{
    QString signs;
    for (qsizetype at = 0; at < format.size(); ++at) {
        const QChar sign = format[at];
        if (sign == u'"') {
            at = format.indexOf(u'"', at + 1);
            if (at < 0)
                break;
        } else if (sign == u'\\' || sign == u'_' || sign == u'*') {
            ++at;
        } else if (sign == u'[') {
            const qsizetype end = format.indexOf(u']', at);
            if (end < 0)
                break;
            const QString inside = format.mid(at + 1, end - at - 1).toString().toLower();
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size()
                && QString("hms").contains(inside[0]))
                signs += inside;
            at = end;
        } else {
            signs += sign;
        }
    }
    return signs;
}

} // namespace

DateKind dateKindOf(int number, QStringView format)
{
    if (number >= 14 && number <= 17)
        return DateKind::Date;
    if ((number >= 18 && number <= 21) || (number >= 45 && number <= 47))
        return DateKind::Time;
    if (number == 22)
        return DateKind::DateAndTime;
    // The formats built in for the East Asian languages, whose codes are the language's own: each shows a
    // date in one of them at least, but for the hours and minutes of 32 and 33, which show a time in all.
    // A workbook that writes the code says which it is.
    if (format.isEmpty() && (number == 32 || number == 33))
        return DateKind::Time;
    if (format.isEmpty() && ((number >= 27 && number <= 36) || (number >= 50 && number <= 58)))
        return DateKind::Date;
    const QString signs = signsOf(format);
    const auto has = [&](char letter) { return signs.contains(QLatin1Char(letter), Qt::CaseInsensitive); };
    const bool time = has('h') || has('s');
    const bool date = has('d') || has('y') || (has('m') && !time);
    return date && time ? DateKind::DateAndTime
           : date       ? DateKind::Date
           : time       ? DateKind::Time
                        : DateKind::None;
}

QString serialDate(double serial, DateKind kind, bool from1904)
{
    constexpr qint64 daySeconds = 86'400;
    // Far past the last day, which keeps the reckoning below within its numbers.
    constexpr double pastEveryDate = 1e7;
    const QString digits = SheetCell(serial).text();
    if (!(serial >= 0 && serial < pastEveryDate))
        return digits;
    // The time is rounded to the second, which may make it the next day's midnight.
    const qint64 seconds =
        kind == DateKind::Date ? qint64(serial) * daySeconds : std::llround(serial * daySeconds);
    const qint64 days = seconds / daySeconds;
    const QTime time = kind == DateKind::Date ? QTime() : QTime(0, 0).addSecs(int(seconds % daySeconds));
    if (kind == DateKind::Time)
        return shownDate({}, time);
    if (!from1904 && (days == 0 || days == 60)) {
        const QString day = days == 0 ? "00.01.1900" : "29.02.1900";
        // The time as `shownDate` gives it after a date.
        const QString shown = shownDate(QDate(1900, 1, 1), time);
        return day + shown.mid(day.size());
    }
    const QDate date =
        from1904 ? QDate(1904, 1, 1).addDays(days) : QDate(1899, 12, days < 60 ? 31 : 30).addDays(days);
    return isCalendarDay(date) ? shownDate(date, time) : digits;
}

void Worksheet::set(int row, int column, SheetCell cell)
{
    // No spreadsheet holds an infinity or a value that is not a number, which would read as a text.
    if (cell.kind() == SheetCell::Kind::Number)
        requireSoundWorkbook(std::isfinite(cell.number()));
    if (m_memory == 0)
        m_memory = workbookMemory();
    const Place place{row, column};
    const qint64 textBytes = textBytesOf(cell);
    if (m_sorted == m_cells.size() && (m_cells.empty() || m_cells.back().first < place)) {
        m_cells.emplace_back(place, std::move(cell));
        ++m_sorted;
    } else {
        // What is behind the sorted cells is never among them.
        const auto sorted = m_cells.begin() + qsizetype(m_sorted);
        const auto found = std::lower_bound(m_cells.begin(), sorted, place, byPlace);
        if (found != sorted && found->first == place) {
            m_textBytes -= textBytesOf(found->second);
            found->second = std::move(cell);
        } else {
            m_cells.emplace_back(place, std::move(cell));
            if (m_cells.size() - m_sorted > m_sorted)
                sort();
        }
    }
    m_textBytes += textBytes;
    const auto taken = [this] { return qint64(m_cells.size() * sizeof(Cells::value_type)) + m_textBytes; };
    if (taken() > m_memory) {
        sort();
        if (taken() > m_memory)
            throw tooMuchMemory(m_memory);
    }
}

void Worksheet::sort() const
{
    if (m_sorted == m_cells.size())
        return;
    const auto sorted = m_cells.begin() + qsizetype(m_sorted);
    const auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(sorted, m_cells.end(), earlier);
    std::inplace_merge(m_cells.begin(), sorted, m_cells.end(), earlier);
    // Of the cells at one place, the last one set is the last of them.
    auto kept = m_cells.begin();
    for (auto cell = m_cells.begin(); cell != m_cells.end(); ++cell) {
        if (std::next(cell) != m_cells.end() && std::next(cell)->first == cell->first) {
            m_textBytes -= textBytesOf(cell->second);
            continue;
        }
        if (kept != cell)
            *kept = std::move(*cell);
        ++kept;
    }
    m_cells.erase(kept, m_cells.end());
    m_sorted = m_cells.size();
}

void Worksheet::merge(int top, int left, int bottom, int right)
{
    requireSoundWorkbook(top >= 1 && left >= 1 && top <= bottom && left <= right);
    // The cells that the reader set are sorted once. Areas do not overlap, so what one area sets is never
    // among the cells of another, and each finds its own among the cells sorted then, however many areas
    // there are.
    if (m_areas.empty())
        sort();
    const auto sortedEnd = m_cells.begin() + qsizetype(m_sorted);
    // Each cell of an area is counted and remembered once, so that no file makes the sheet's cells set again
    // and again: areas that overlap are refused.
    if (qint64(bottom - top + 1) * (right - left + 1) > mostCells)
        throw tooManyCells();
    const auto name = [](const Place& first, const Place& last) {
        return cellName(first.first, first.second) + ":" + cellName(last.first, last.second);
    };
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const qint64 key = qint64(row) << 16 | column;
            if (m_merged.contains(key)) {
                const auto other = std::ranges::find_if(m_areas, [&](const auto& area) {
                    return area.first.first <= row && row <= area.second.first && area.first.second <= column
                           && column <= area.second.second;
                });
                throw Error(QString("List sešitu je poškozený: sloučené buňky %1 a %2 se překrývají.")
                                .arg(name(other->first, other->second), name({top, left}, {bottom, right})));
            }
            m_merged.insert(key);
            if (m_merged.size() > mostCells)
                throw tooManyCells();
        }
    }
    m_areas.push_back({{top, left}, {bottom, right}});

    const auto find = [&](const Place& place) {
        const auto cell = std::lower_bound(m_cells.begin(), sortedEnd, place, byPlace);
        return cell != sortedEnd && cell->first == place ? cell : m_cells.end();
    };
    const auto given = find({top, left});
    const SheetCell first = given == m_cells.end() ? SheetCell() : given->second;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (row == top && column == left)
                continue;
            if (first.kind() != SheetCell::Kind::Empty) {
                set(row, column, first);
                continue;
            }
            // What the area hides is no cell that the user sees.
            if (const auto cell = find({row, column});
                cell != m_cells.end() && cell->second.kind() != SheetCell::Kind::Empty) {
                m_textBytes -= textBytesOf(cell->second);
                cell->second = SheetCell();
                m_emptied = true;
            }
        }
    }
}

SheetCell Worksheet::at(int row, int column) const
{
    sort();
    const auto cell = std::lower_bound(m_cells.begin(), m_cells.end(), Place{row, column}, byPlace);
    return cell == m_cells.end() || cell->first != Place{row, column} ? SheetCell() : cell->second;
}

void Worksheet::dropEmptied() const
{
    sort();
    if (!std::exchange(m_emptied, false))
        return;
    std::erase_if(m_cells, [](const auto& cell) { return cell.second.kind() == SheetCell::Kind::Empty; });
    m_sorted = m_cells.size();
}

int Worksheet::lastRow() const
{
    dropEmptied();
    return m_cells.empty() ? 0 : m_cells.back().first.first;
}

const Worksheet::Cells& Worksheet::cells() const
{
    dropEmptied();
    return m_cells;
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

int Workbook::shownSheet() const
{
    const int opening = openingSheet();
    if (!isHidden(opening))
        return opening;
    for (int index = 0; index < std::ssize(sheetNames()); ++index) {
        if (!isHidden(index))
            return index;
    }
    return opening;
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
