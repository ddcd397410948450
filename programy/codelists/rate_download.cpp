#include "programy/codelists/rate_download.h"

#include "core/context.h"
#include "core/dialogue.h"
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
        const QString text = line.fields.join(u'|');
        return QString("Řádek %1 %2: %3.\n„%4“")
            .arg(line.number)
            .arg(name, why, shown(text.size() > shownLine ? text.left(shownLine) + "…" : text));
    }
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
        const Line damaged{.number = int(bytes.left(at).count('\n')) + 1,
                           .fields = {QString::fromUtf8(bytes.mid(start, end < 0 ? -1 : end - start))}};
        list.fault = listName.lineAtFault(damaged, "text přerušují bajty, které nejsou UTF-8");
        return list;
    }
    const QStringList lines = decoded.text.remove('\r').split('\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (!lines[at].isEmpty())
            list.lines.append({.number = int(at) + 1, .fields = lines[at].split('|')});
    }
    return list;
}

/// Picks the wanted rates from the yearly list, and looks up the names of unknown currencies in the daily
/// ones. Each list must be whole and sound, or nothing of it is taken.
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
            if (!(line.fields.front() == u"Datum" ? readHeader(line) : readDay(line)))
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
    /// The bank writes digits with a decimal comma. Anything else, be it a blank that another reader would
    /// skip, is a damaged list and no rate; so is a rate of nothing or one too large to hold.
    static bool isRate(const QString& field)
    {
        static const QRegularExpression rate("\\A[0-9]+,[0-9]+\\z");
        return rate.match(field).hasMatch() && rateOf(field) > 0;
    }

    static Decimal rateOf(const QString& field) { return Decimal::parse(field).value_or(0); }

    static bool isCode(const QString& field)
    {
        static const QRegularExpression code("\\A[A-Z]{3}\\z");
        return code.match(field).hasMatch();
    }

    /// "100 HUF": how many units the rates of the column are for, and the currency's code.
    static bool isColumn(const QString& field)
    {
        static const QRegularExpression column("\\A[1-9][0-9]* [A-Z]{3}\\z");
        return column.match(field).hasMatch() && unitsOf(field) > 0;
    }

    /// Nothing for a count too large to hold.
    static int unitsOf(const QString& column) { return column.section(' ', 0, 0).toInt(); }

    /// The day of a line of rates, which the bank writes "02.01.2026".
    static QDate dayOf(const QStringList& fields) { return QDate::fromString(fields.front(), "dd.MM.yyyy"); }

    bool refuse(const QString& fault)
    {
        m_fault = fault;
        return false;
    }

    bool refuse(const ListName& list, const Line& line, const QString& why)
    {
        return refuse(list.lineAtFault(line, why));
    }

    bool readHeader(const Line& line)
    {
        QSet<QString> codes;
        for (const QString& column : line.fields.sliced(1)) {
            if (!isColumn(column))
                return refuse(m_yearly, line, QString("„%1“ není počet jednotek a kód měny").arg(column));
            // Two rates of one currency for a day: which of them holds?
            const QString code = column.right(codeWidth);
            if (codes.contains(code))
                return refuse(m_yearly, line, QString("měna %1 má dva sloupce").arg(code));
            codes << code;
        }
        m_header = line.fields;
        return true;
    }

    bool readDay(const Line& line)
    {
        // A line cut short or run together with the next, or one that no header announced.
        if (m_header.isEmpty())
            return refuse(m_yearly, line, "před ním chybí záhlaví s kódy měn");
        if (line.fields.size() != m_header.size())
            return refuse(m_yearly, line,
                          QString("má jiný počet polí (%1) než záhlaví (%2)")
                              .arg(line.fields.size())
                              .arg(m_header.size()));
        const QDate day = dayOf(line.fields);
        if (!day.isValid())
            return refuse(m_yearly, line, QString("„%1“ není den").arg(line.fields.front()));
        if (day.year() != m_request.year)
            return refuse(m_yearly, line,
                          QString("den %1 nepatří do roku %2").arg(line.fields.front()).arg(m_request.year));
        // Two sets of rates for a day: which of them holds?
        if (m_days.contains(day))
            return refuse(m_yearly, line, QString("den %1 je v lístku podruhé").arg(line.fields.front()));
        m_days << day;
        for (const QString& rate : line.fields.sliced(1)) {
            if (!isRate(rate))
                return refuse(m_yearly, line, QString("„%1“ není kurs").arg(rate));
        }
        if (!m_request.day.isValid() || day == m_request.day)
            takeDay(day, line.fields);
        return m_fault.isEmpty() && m_downloadError.isEmpty();
    }

    void takeDay(QDate day, const QStringList& fields)
    {
        for (qsizetype column = 1; column < m_header.size(); ++column) {
            const QString mena = m_header[column].right(codeWidth);
            if (!m_request.mena.isEmpty() && mena != m_request.mena)
                continue;
            m_rates.emplace_back(t::kurzy)
                .set(f::datum, day)
                .set(f::mena, mena)
                .set(f::jednotka_kurzu, unitsOf(m_header[column]))
                .set(f::kurz, rateOf(fields[column]));
            if (!m_known.contains(mena) && !readCurrencies(day, mena))
                return;
        }
    }

    /// False when the daily list did not come, or came damaged or without the currency `wanted`: a rate of a
    /// currency that the firm does not have would be stored where no list shows it.
    bool readCurrencies(QDate day, const QString& wanted)
    {
        enum { Country, Name, Units, Code, Price, FieldCount };
        constexpr int headLines = 2;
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
        for (const Line& line : list.lines) {
            if (line.number <= headLines)
                continue;
            if (line.fields.size() != FieldCount)
                return refuse(daily, line,
                              QString("má %1 místo %2 polí").arg(line.fields.size()).arg(int(FieldCount)));
            if (!isCode(line.fields[Code]))
                return refuse(daily, line, QString("„%1“ není kód měny").arg(line.fields[Code]));
            if (m_known.contains(line.fields[Code]))
                continue;
            m_known << line.fields[Code];
            m_currencies.emplace_back(t::meny)
                .set(f::mena, line.fields[Code])
                .set(f::nazev, line.fields[Country] + ": " + line.fields[Name]);
        }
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
    QSet<QString> m_known;
    Records m_rates;
    Records m_currencies;
    /// The first fault found, for the user.
    QString m_fault;
    QString m_downloadError;
    bool m_cancelled = false;
};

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
