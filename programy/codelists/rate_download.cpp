#include "programy/codelists/rate_download.h"

#include "core/context.h"
#include "core/dialogue.h"
#include "platform/date.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/working_folder.h"
#include "programy/framework/saving.h"
#include "programy/framework/shell_open.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace zepo {
namespace {

constexpr WebPage rateLists{"_WebCNB", "www.cnb.cz", "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/"};
constexpr int codeWidth = 3;
/// Enough of a line at fault for the user to know it.
constexpr int shownLine = 120;

struct Line {
    /// Counted from 1, as an editor counts them.
    int number = 0;
    QStringList fields;
    /// The line as the list writes it, without its line end, for the user.
    QString text;
    /// Something was passed over after the last field, or the list ends there without a line end: a
    /// character of that field may have been lost there.
    bool openEnd = false;
};

struct FetchedList {
    QList<Line> lines;
    QString error;
    /// The user stopped the transfer.
    bool cancelled = false;
    /// Why what came is no list, for the user; empty while it may be one.
    QString fault;
};

/// What is no text, such as the bytes of a compressed answer, shows as the mark of a character that cannot
/// be shown.
QString shown(const QString& text)
{
    QString printable;
    for (const char32_t character : text.toUcs4()) {
        printable += QChar::isPrint(character) ? QString::fromUcs4(&character, 1)
                                               : QString(QChar::ReplacementCharacter);
    }
    return printable;
}

/// Where the user reads which list is at fault.
struct ListName {
    QString name;

    static ListName yearly(int year) { return {"ročního kursového lístku " + QString::number(year)}; }

    QString lineAtFault(const Line& line, const QString& why) const
    {
        const QString& text = line.text;
        return QString("Řádek %1 %2: %3.\n„%4“")
            .arg(line.number)
            .arg(name, shown(why), shown(text.size() > shownLine ? text.left(shownLine) + "…" : text));
    }
};

/// A list is refused only for what would make a rate, its units or a currency's name wrong or unclear.
/// What carries no value is passed over wherever it stands: the mark of UTF-8 at the start, the returns of a
/// line end, blank lines and these at the end of a line, which copies of the list add and which the bank
/// does not write. Each may stand where a character of the last field was lost, so a line ended by them is
/// held to that (`Line::openEnd`).
struct PassedOver {
    char16_t character;
    /// How many of it are passed over at most, where the line ends.
    qsizetype times;
};
constexpr PassedOver passedOver[] = {
    // Blanks and tabs that a copy left after the last field.
    {u' ', std::numeric_limits<qsizetype>::max()},
    {u'\t', std::numeric_limits<qsizetype>::max()},
    // A separator that ends each line, as some writers put one after every field; a second one before it
    // stands for a field, which its rule holds.
    {u'|', 1},
};

FetchedList fetch(const Context& context, const QString& request, const QString& fileName,
                  const TransferLimits& limits, const ListName& listName)
{
    const WorkingFolder folder;
    if (!folder.isValid())
        return {.error = folder.errorString()};
    const QString path = folder.filePath(fileName);
    const QUrl address = downloadAddress(rateLists.address(context.oreg) + request);
    const Transferred transferred = download(address, path, limits);
    FetchedList list{.error = transferred.error, .cancelled = transferred.cancelled};
    if (list.error == tooLargeAnswer) {
        list.error.clear();
        list.fault = QString("Server posílá místo %1 soubor delší než %2 MB.")
                         .arg(listName.name)
                         .arg(limits.largest >> 20);
        return list;
    }
    if (!list.error.isEmpty())
        return list;

    // The bank writes UTF-8; a copy that passed through other hands may come in code page 1250, whose
    // letters read as UTF-8 would name a currency wrong.
    const QByteArray bytes = readFile(path);
    DecodedText decoded = fromUtf8OrCp1250(bytes);
    if (decoded.damagedAt) {
        const qsizetype at = *decoded.damagedAt;
        const qsizetype start = bytes.lastIndexOf('\n', at) + 1;
        const qsizetype end = bytes.indexOf('\n', at);
        // The line as the user knows it: without the mark of UTF-8 before it and the end after it.
        QByteArray text = bytes.mid(start, end < 0 ? -1 : end - start);
        if (start == 0 && text.startsWith("\xef\xbb\xbf"))
            text.remove(0, 3);
        while (text.endsWith('\r'))
            text.chop(1);
        const Line damaged{.number = int(bytes.left(at).count('\n')) + 1, .text = QString::fromUtf8(text)};
        list.fault = listName.lineAtFault(damaged, "text přerušují bajty, které nejsou UTF-8");
        return list;
    }
    // A line ends with a line feed; what carries no value at its end is passed over (`passedOver`), and a
    // line of nothing else with it. What stands anywhere else is a byte of the fields, which their rules
    // hold.
    QStringList lines = decoded.text.split('\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        QString& text = lines[at];
        while (text.endsWith(u'\r'))
            text.chop(1);
        Line line{.number = int(at) + 1, .text = text, .openEnd = at == lines.size() - 1};
        std::array<qsizetype, std::size(passedOver)> taken{};
        for (bool more = true; more;) {
            more = false;
            for (std::size_t kind = 0; kind < taken.size(); ++kind) {
                if (taken[kind] < passedOver[kind].times && text.endsWith(passedOver[kind].character)) {
                    text.chop(1);
                    ++taken[kind];
                    line.openEnd = more = true;
                }
            }
        }
        if (!text.isEmpty()) {
            line.fields = text.split('|');
            list.lines.append(line);
        }
    }
    return list;
}

/// Picks the wanted rates from the yearly list, and looks up the names of unknown currencies in the daily
/// ones. Each list must be whole and sound, or nothing of it is taken. Every line of a list that carries
/// anything is of a kind that the tables below name, and every field of it has its rule there: how it is
/// read, what it is held against and what refuses it. A rule refuses only what would make a rate, its units
/// or a currency's name wrong or unclear, naming the line; what carries no value is passed over before the
/// lines are read (`passedOver`).
///
///     Datum|1 EUR|100 HUF             02.01.2026 #1
///     02.01.2026|24,170|6,297         země|měna|množství|kód|kurz
///                                     EMU|euro|1|EUR|24,170
class RateReader {
public:
    RateReader(const Context& context, RateRequest request, const TransferLimits& limits)
        : m_context(context),
          m_request(std::move(request)),
          m_limits(limits),
          m_yearly(ListName::yearly(m_request.year))
    {
        for (const Record& currency : context.db().select(t::meny, "1"))
            m_known << currency[f::mena];
    }

    /// False when what came is no rate list, or a damaged one, and `fault()` says why; or when a daily list
    /// did not come, and `downloadError()` says why.
    bool read(const FetchedList& yearly)
    {
        if (!yearly.fault.isEmpty())
            return refuse(yearly.fault);
        for (const Line& line : yearly.lines) {
            const LineKind& kind = line.fields.front() == u"Datum" ? yearlyHeader : yearlyDay;
            if (!readLine(m_yearly, kind, line))
                return false;
        }
        // Every line before the first header is refused, so only a list of no line has none.
        return !m_header.isEmpty() || refuse("Roční kursový lístek je prázdný.");
    }

    const QString& fault() const { return m_fault; }
    const QString& downloadError() const { return m_downloadError; }
    bool isCancelled() const { return m_cancelled; }
    /// Whether the yearly list holds a line of the day that was asked for.
    bool hasDay(QDate day) const { return m_days.contains(day); }
    /// The last day of the yearly list, invalid for a list of no day.
    QDate lastDay() const { return m_days.isEmpty() ? QDate() : *std::ranges::max_element(m_days); }
    /// Whether the list gave any rate of what was asked for, stored already or not.
    bool hasRates() const { return !m_rates.empty(); }

    void store() const
    {
        Database& db = m_context.db();
        for (const Record& currency : m_currencies) {
            if (!db.find(t::meny, "mena = ?", currency[f::mena]))
                db.insert(Record(currency));
        }
        for (const Record& rate : m_rates) {
            if (!db.find(t::kurzy, "mena = ? AND datum = ?", rate[f::mena], rate[f::datum]))
                db.insert(Record(rate));
        }
    }

private:
    /// A field's rule: reads the field `column` of `line`, holds it against what it must agree with, and
    /// gives why it refuses the list; nothing where it is sound.
    using FieldRule = QString (RateReader::*)(const Line& line, qsizetype column, const char* name);

    struct Field {
        /// What the field is; of a head of fields, the name that the list writes there.
        const char* name;
        FieldRule rule;
    };

    /// How many fields a line has: those of its kind, any number, or as many as the header in force has
    /// columns. Where the count is not its kind's, the last field stands for every further one.
    enum class Count { OfItsKind, Any, OfTheHeader };

    /// A kind of line: its fields in order and what it gives once they read.
    struct LineKind {
        std::span<const Field> fields;
        Count count;
        void (RateReader::*take)(const Line& line);
    };

    // The tables of the lines and their fields, below the class.
    static const Field yearlyHeaderFields[2];
    static const Field yearlyDayFields[2];
    static const LineKind yearlyHeader;
    static const LineKind yearlyDay;
    static const Field dailyDayFields[1];
    static const Field dailyNames[5];
    static const Field dailyCurrencyFields[5];
    /// The fields of a currency's line in the daily list.
    enum DailyField { Country, Name, Units, Code };
    static const LineKind dailyDay;
    static const LineKind dailyHead;
    static const LineKind dailyCurrency;

    bool refuse(const QString& fault)
    {
        m_fault = fault;
        return false;
    }

    bool refuse(const ListName& list, const Line& line, const QString& why)
    {
        return refuse(list.lineAtFault(line, why));
    }

    /// Reads `line` as a line of `kind`, field by field, and takes what it gives.
    bool readLine(const ListName& list, const LineKind& kind, const Line& line)
    {
        // A line cut short or run together with the next, or one that no header announced.
        if (kind.count == Count::OfTheHeader && m_header.isEmpty())
            return refuse(list, line, "před ním chybí záhlaví s kódy měn");
        if (kind.count == Count::OfTheHeader && line.fields.size() != m_header.size())
            return refuse(list, line,
                          QString("má jiný počet polí (%1) než záhlaví (%2)")
                              .arg(line.fields.size())
                              .arg(m_header.size()));
        if (kind.count == Count::OfItsKind && line.fields.size() != qsizetype(kind.fields.size()))
            return refuse(list, line,
                          QString("má %1 místo %2 polí").arg(line.fields.size()).arg(kind.fields.size()));
        for (qsizetype column = 0; column < line.fields.size(); ++column) {
            const Field& field = kind.fields[std::min(column, qsizetype(kind.fields.size()) - 1)];
            if (const QString why = (this->*field.rule)(line, column, field.name); !why.isEmpty())
                return refuse(list, line, why);
        }
        (this->*kind.take)(line);
        return m_fault.isEmpty() && m_downloadError.isEmpty();
    }

    // The rules of the fields.

    QString named(const Line& line, qsizetype column, const char* name)
    {
        return line.fields[column] == QString(name)
                   ? QString()
                   : QString("na místě „%1“ stojí „%2“").arg(QString(name), line.fields[column]);
    }

    /// "100 HUF": how many units the rates of the column are for, and the currency's code.
    QString column(const Line& line, qsizetype at, const char*)
    {
        static const QRegularExpression pattern("\\A[1-9][0-9]* [A-Z]{3}\\z");
        const QString& field = line.fields[at];
        if (!pattern.match(field).hasMatch() || unitsOf(field) <= 0)
            return QString("„%1“ není počet jednotek a kód měny").arg(field);
        // The bank quotes the other currencies in the firm's, which has no rate of its own.
        const QString code = field.right(codeWidth);
        if (code == m_context.oschook.menafirmykod)
            return QString("měna %1 je měnou firmy, ta kurs nemá").arg(code);
        // Two rates of one currency for a day: which of them holds?
        for (qsizetype other = 1; other < at; ++other) {
            if (line.fields[other].right(codeWidth) == code)
                return QString("měna %1 má dva sloupce").arg(code);
        }
        return {};
    }

    QString yearlyDayOf(const Line& line, qsizetype column, const char*)
    {
        const QString& field = line.fields[column];
        const std::optional<QDate> day = dayOf(field);
        if (!day)
            return QString("„%1“ není den").arg(field);
        if (day->year() != m_request.year)
            return QString("den %1 nepatří do roku %2").arg(field).arg(m_request.year);
        // Two sets of rates for a day: which of them holds?
        if (m_days.contains(*day))
            return QString("den %1 je v lístku podruhé").arg(field);
        return {};
    }

    /// A rate is stored as the list gives it, or not at all: rounded to the places that the program keeps,
    /// "0,00145" would convert 3 % more than the bank said.
    QString exactRate(const Line& line, qsizetype column, const char* name)
    {
        static const QRegularExpression notZero("[^0]");
        if (QString why = rate(line, column, name); !why.isEmpty())
            return why;
        const QString& field = line.fields[column];
        const QString decimals = field.section(u',', 1);
        if (decimals.mid(Decimal::places).contains(notZero))
            return QString("kurs „%1“ má víc desetinných míst, než program uchová (%2)")
                .arg(field)
                .arg(Decimal::places);
        // The bank writes every rate to the same places; one that ends a line where a character may have been
        // lost, with fewer places than the rates before it, may be "6,297" cut to "6,29".
        const qsizetype places = decimals.size();
        if (line.openEnd && column == line.fields.size() - 1 && m_fewestPlaces && places < *m_fewestPlaces)
            return QString("kurs „%1“ na konci řádku má méně desetinných míst než kursy před ním, řádek může "
                           "být useknutý")
                .arg(field);
        m_fewestPlaces = std::min(places, m_fewestPlaces.value_or(places));
        return {};
    }

    /// The bank writes digits with a decimal comma. Anything else, be it a blank that another reader would
    /// skip, is a damaged list and no rate; so is a rate of nothing or one too large to hold.
    QString rate(const Line& line, qsizetype column, const char*)
    {
        static const QRegularExpression pattern("\\A[0-9]+,[0-9]+\\z");
        const QString& field = line.fields[column];
        return pattern.match(field).hasMatch() && rateOf(field) > 0 ? QString()
                                                                    : QString("„%1“ není kurs").arg(field);
    }

    /// "02.01.2026 #1": the day of the list, and its number in the year.
    QString dailyDayOf(const Line& line, qsizetype column, const char*)
    {
        static const QRegularExpression head("\\A(\\S+) #[1-9][0-9]{0,3}\\z");
        const QString& field = line.fields[column];
        const QRegularExpressionMatch match = head.match(field);
        const std::optional<QDate> day = match.hasMatch() ? dayOf(match.captured(1)) : std::nullopt;
        if (!day)
            return QString("„%1“ není den a pořadí lístku").arg(field);
        // The list of a holiday is that of the working day before it; a later one is not this day's.
        if (*day > m_dailyAsked)
            return QString("lístek je ze dne %1, pozdějšího, než o jaký program žádal")
                .arg(match.captured(1));
        m_dailyDay = *day;
        return {};
    }

    /// A name that the code list keeps: not empty, and of characters that can be shown.
    QString text(const Line& line, qsizetype column, const char* name)
    {
        const QString& field = line.fields[column];
        if (field.trimmed().isEmpty())
            return QString("pole %1 je prázdné").arg(QString(name));
        const QList<uint> characters = field.toUcs4();
        if (!std::ranges::all_of(characters, [](uint character) { return QChar::isPrint(character); }))
            return QString("pole %1 obsahuje znak, který není text").arg(QString(name));
        return {};
    }

    /// The name of a new currency is the country, a colon, a blank and the currency's own name, which its
    /// field of the code list holds whole or it is not taken.
    QString currencyName(const Line& line, qsizetype column, const char* name)
    {
        if (QString why = text(line, column, name); !why.isEmpty())
            return why;
        const QString full = nameOf(line);
        const int width = t::meny.column(f::nazev).width;
        return full.size() > width ? QString("název měny „%1“ je delší než %2 znaků").arg(full).arg(width)
                                   : QString();
    }

    QString dailyUnits(const Line& line, qsizetype column, const char*)
    {
        static const QRegularExpression units("\\A[1-9][0-9]*\\z");
        const QString& field = line.fields[column];
        return units.match(field).hasMatch() && field.toInt() > 0
                   ? QString()
                   : QString("„%1“ není počet jednotek").arg(field);
    }

    /// A code that is no code would name a currency that no document can use; one given twice, or for other
    /// units than the yearly list gives on the same day, leaves open which currency the list means.
    QString dailyCode(const Line& line, qsizetype column, const char*)
    {
        static const QRegularExpression code("\\A[A-Z]{3}\\z");
        const QString& field = line.fields[column];
        if (!code.match(field).hasMatch())
            return QString("„%1“ není kód měny").arg(field);
        if (m_dailyCodes.contains(field))
            return QString("měna %1 je v lístku podruhé").arg(field);
        m_dailyCodes << field;
        if (m_dailyDay != m_yearlyDay)
            return {};
        for (const QString& quoted : m_header.sliced(1)) {
            if (quoted.right(codeWidth) == field && unitsOf(quoted) != line.fields[Units].toInt())
                return QString("měna %1 má množství %2, kdežto roční kursový lístek k témuž dni uvádí %3")
                    .arg(field, line.fields[Units], quoted);
        }
        return {};
    }

    // What the lines give.

    void takeNothing(const Line&) {}

    void takeHeader(const Line& line) { m_header = line.fields; }

    void takeDay(const Line& line)
    {
        const QDate day = *dayOf(line.fields.front());
        m_days << day;
        if (m_request.day.isValid() && day != m_request.day)
            return;
        m_yearlyDay = day;
        for (qsizetype column = 1; column < m_header.size(); ++column) {
            const QString mena = m_header[column].right(codeWidth);
            if (!m_request.mena.isEmpty() && mena != m_request.mena)
                continue;
            m_rates.emplace_back(t::kurzy)
                .set(f::datum, day)
                .set(f::mena, mena)
                .set(f::jednotka_kurzu, unitsOf(m_header[column]))
                .set(f::kurz, rateOf(line.fields[column]));
            if (!m_known.contains(mena) && !readCurrencies(day, mena))
                return;
        }
    }

    void takeCurrency(const Line& line)
    {
        const QString& code = line.fields[Code];
        if (m_known.contains(code))
            return;
        m_known << code;
        m_currencies.emplace_back(t::meny).set(f::mena, code).set(f::nazev, nameOf(line));
    }

    static QString nameOf(const Line& line) { return line.fields[Country] + ": " + line.fields[Name]; }

    static Decimal rateOf(const QString& field) { return Decimal::parse(field).value_or(0); }

    /// Nothing for a count too large to hold.
    static int unitsOf(const QString& column) { return column.section(' ', 0, 0).toInt(); }

    /// The day that the bank writes "02.01.2026", when the calendar holds it.
    static std::optional<QDate> dayOf(const QString& field)
    {
        static const QRegularExpression day("\\A([0-9]{2})\\.([0-9]{2})\\.([0-9]{4})\\z");
        const QRegularExpressionMatch match = day.match(field);
        if (!match.hasMatch())
            return std::nullopt;
        return calendarDay(QString("%1-%2-%3").arg(match.captured(3), match.captured(2), match.captured(1)));
    }

    /// False when the daily list did not come, or came damaged or without the currency `wanted`: a rate of a
    /// currency that the firm does not have would be stored where no list shows it.
    bool readCurrencies(QDate day, const QString& wanted)
    {
        const ListName daily{"denního kursového lístku ze dne " + formatDate(day)};
        const FetchedList list =
            fetch(m_context, "denni_kurz.txt?date=" + formatDate(day), "KurzDen.txt", m_limits, daily);
        if (!list.error.isEmpty()) {
            m_downloadError = "Denní kursový lístek ze dne " + formatDate(day) + ": " + list.error;
            m_cancelled = list.cancelled;
            return false;
        }
        if (!list.fault.isEmpty())
            return refuse(list.fault);
        m_dailyAsked = day;
        m_dailyDay = QDate();
        m_dailyCodes.clear();
        const LineKind* kinds[] = {&dailyDay, &dailyHead};
        for (qsizetype at = 0; at < list.lines.size(); ++at) {
            if (!readLine(daily, at < 2 ? *kinds[at] : dailyCurrency, list.lines[at]))
                return false;
        }
        if (list.lines.size() < 2)
            return refuse(QString("Denní kursový lístek ze dne %1 nemá záhlaví.").arg(formatDate(day)));
        return m_known.contains(wanted)
               || refuse(
                   QString("Denní kursový lístek ze dne %1 neuvádí měnu %2, jejíž kurs k témuž dni uvádí "
                           "roční kursový lístek %3.")
                       .arg(formatDate(day), wanted)
                       .arg(m_request.year));
    }

    const Context& m_context;
    RateRequest m_request;
    TransferLimits m_limits;
    ListName m_yearly;
    /// Empty while no valid header is in force.
    QStringList m_header;
    QSet<QDate> m_days;
    /// The fewest decimal places of the yearly list's rates read so far.
    std::optional<qsizetype> m_fewestPlaces;
    /// The day of the yearly list's line being taken.
    QDate m_yearlyDay;
    /// The day whose daily list was asked for, the day that it gives and the codes that it named so far.
    QDate m_dailyAsked;
    QDate m_dailyDay;
    QSet<QString> m_dailyCodes;
    QSet<QString> m_known;
    Records m_rates;
    Records m_currencies;
    /// The first fault found, for the user.
    QString m_fault;
    QString m_downloadError;
    bool m_cancelled = false;
};

// The yearly list: headers and lines of a day. A header is the line whose first field is "Datum", any other
// line one of a day, which has as many fields as the header in force. A header may come again, with other
// columns or in another order, where the bank changes the currencies that it quotes within the year. Blank
// lines carry nothing and are passed over, wherever they stand.
constexpr RateReader::Field RateReader::yearlyHeaderFields[] = {
    // The word itself.
    {"Datum", &RateReader::named},
    // Each further field: "100 HUF", a count of units from 1, a blank and three capitals; no code twice.
    {"počet jednotek a kód měny", &RateReader::column},
};
constexpr RateReader::Field RateReader::yearlyDayFields[] = {
    // "02.01.2026": a day of the calendar, of the year asked, and not given twice in the list.
    {"den", &RateReader::yearlyDayOf},
    // Each further field: "6,297", digits, a decimal comma and digits, for the column of the header in force;
    // more than nothing, and held exactly in the four places that the program keeps. The last of a line that
    // may have lost a character at its end has no fewer places than the rates before it.
    {"kurs", &RateReader::exactRate},
};
constexpr RateReader::LineKind RateReader::yearlyHeader{yearlyHeaderFields, Count::Any,
                                                        &RateReader::takeHeader};
constexpr RateReader::LineKind RateReader::yearlyDay{yearlyDayFields, Count::OfTheHeader,
                                                     &RateReader::takeDay};

// The daily list, which only names the currencies: its first line, its head of fields and a line for each
// currency, counted without the blank lines, which are passed over.
constexpr RateReader::Field RateReader::dailyDayFields[] = {
    // "02.01.2026 #1": a day of the calendar and the list's number in its year. The day is the one asked
    // for, or one before it: the list of a holiday is that of the working day before.
    {"den a pořadí", &RateReader::dailyDayOf},
};
// The names of the fields, as the bank writes them.
constexpr RateReader::Field RateReader::dailyNames[] = {
    {"země", &RateReader::named}, {"měna", &RateReader::named}, {"množství", &RateReader::named},
    {"kód", &RateReader::named},  {"kurz", &RateReader::named},
};
constexpr RateReader::Field RateReader::dailyCurrencyFields[] = {
    // Texts, not empty and of characters that can be shown, that make the currency's name "země: měna",
    // which its field holds whole.
    {"země", &RateReader::text},
    {"měna", &RateReader::currencyName},
    // A count of units from 1.
    {"množství", &RateReader::dailyUnits},
    // Three capitals, not twice in the list; with the units that the yearly header gives on the same day.
    {"kód", &RateReader::dailyCode},
    // A rate as the yearly list writes one; the yearly list gives the rate that is stored.
    {"kurz", &RateReader::rate},
};
constexpr RateReader::LineKind RateReader::dailyDay{dailyDayFields, Count::OfItsKind,
                                                    &RateReader::takeNothing};
constexpr RateReader::LineKind RateReader::dailyHead{dailyNames, Count::OfItsKind, &RateReader::takeNothing};
constexpr RateReader::LineKind RateReader::dailyCurrency{dailyCurrencyFields, Count::OfItsKind,
                                                         &RateReader::takeCurrency};

Message failure(const QString& instruction, const QString& text, const QString& expanded,
                const QString& footer = {})
{
    Message message = inputError(text, expanded, footer);
    message.instruction = instruction;
    return message;
}

/// Why a sound list gave no rate of the day or the currency that was asked for: a day that the bank gives no
/// rates for, or has not given them yet, or a currency that it does not quote.
Message nothingAskedFor(const RateRequest& request, const RateReader& reader)
{
    Message message{.instruction = "Stažení kursového lístku", .icon = MessageIcon::Information};
    const QString noDayYet = QString("Lístek roku %1 zatím neuvádí žádný den.").arg(request.year);
    const QDate last = reader.lastDay();
    if (request.day.isValid() && !reader.hasDay(request.day) && last > request.day) {
        message.text = "ČNB ke dni " + formatDate(request.day) + " kursy nevyhlásila.";
        message.expanded = "Kursy vyhlašuje jen v pracovní dny. O víkendu a ve svátek platí kursy posledního "
                           "pracovního dne před ním.";
    } else if (request.day.isValid() && !reader.hasDay(request.day)) {
        message.text = "ČNB ke dni " + formatDate(request.day) + " kursy zatím nevyhlásila.";
        message.expanded = last.isValid() ? "Poslední kursy v lístku jsou ze dne " + formatDate(last)
                                                + ". Kursy pracovního dne vyhlašuje banka odpoledne, o "
                                                  "víkendu a ve svátek žádné."
                                          : noDayYet;
    } else if (!request.mena.isEmpty()) {
        const QString when = request.day.isValid() ? "ke dni " + formatDate(request.day)
                                                   : QString("v roce %1").arg(request.year);
        message.text = "ČNB " + when + " kurs měny " + request.mena + " nevyhlásila.";
        message.expanded = "Lístek uvádí jen měny, jejichž kursy banka vyhlašuje.";
    } else {
        message.text = QString("ČNB v roce %1 zatím žádné kursy nevyhlásila.").arg(request.year);
        message.expanded = noDayYet;
    }
    return message;
}

} // namespace

bool mayDownloadRates(const Context& context)
{
    if (context.oschook.menafirmykod == u"CZK")
        return true;
    context.messagebox(failure("Stažení kursového lístku",
                               "Kursový lístek ČNB nelze použít, firma neúčtuje v korunách.",
                               "ČNB vyhlašuje kursy v CZK. Kursy k měně firmy zadejte ručně."));
    return false;
}

void downloadRates(const Context& context, const RateRequest& request, const TransferLimits& limits)
{
    const QString year = QString::number(request.year);
    const WorkNotice notice(context.dialogue(), "Stahuji kursový lístek na rok " + year);
    const auto tellDownloadError = [&](const QString& error, bool cancelled) {
        if (cancelled) {
            context.messagebox({.instruction = "Stažení kursového lístku",
                                .text = "Stahování kursového lístku bylo přerušeno klávesou Esc.",
                                .expanded = "Žádný kurs nebyl uložen.",
                                .icon = MessageIcon::Information});
            return;
        }
        context.messagebox(failure(
            "Stažení kursového lístku.",
            "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.", {}, error));
    };
    const FetchedList yearly =
        fetch(context, "rok.txt?rok=" + year, "KurzRok.txt", limits, ListName::yearly(request.year));
    if (!yearly.error.isEmpty())
        return tellDownloadError(yearly.error, yearly.cancelled);

    context.dialogue().waitwind("Dekóduji kursový lístek.");
    RateReader reader(context, request, limits);
    const bool isSound = reader.read(yearly);
    if (isSound && !reader.hasRates())
        context.messagebox(nothingAskedFor(request, reader));
    else if (isSound)
        ulozittabulky(context, [&] { reader.store(); });
    else if (!reader.downloadError().isEmpty())
        tellDownloadError(reader.downloadError(), reader.isCancelled());
    else
        // The list came, so the connection is not at fault: its content is.
        context.messagebox(failure("Stažení kursového lístku", "Nebyl stažen platný kursový lístek",
                                   reader.fault() + "\nŽádný kurs nebyl uložen."));
}

} // namespace zepo
