#include "programy/codelists/rate_download.h"

#include "core/context.h"
#include "core/dialogue.h"
#include "platform/download.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/working_folder.h"
#include "programy/framework/saving.h"
#include "programy/framework/shell_open.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace zepo {
namespace {

constexpr WebPage rateLists{"_WebCNB", "www.cnb.cz", "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/"};
constexpr int codeWidth = 3;

struct FetchedList {
    /// The fields of each line.
    QList<QStringList> lines;
    QString error;
    /// The list is UTF-8 that breaks off somewhere, or far longer than any year of the bank's, and no list.
    bool damaged = false;
};

/// A year of the bank's list takes some 60 kB.
constexpr qint64 largestList = 2 << 20;

FetchedList fetch(const Context& context, const QString& request, const QString& fileName)
{
    const WorkingFolder folder;
    const QString path = folder.filePath(fileName);
    FetchedList list{.error = readUrl(webAddress(rateLists.address(context.oreg) + request), path)};
    if (list.error.isEmpty() && QFileInfo(path).size() > largestList)
        list.damaged = true;
    else if (list.error.isEmpty()) {
        // The bank writes UTF-8; a copy that passed through other hands may come in code page 1250, whose
        // letters read as UTF-8 would name a currency wrong.
        DecodedText decoded = fromUtf8OrCp1250(readFile(path));
        list.damaged = decoded.damagedAt.has_value();
        const QString text = decoded.text.remove('\r');
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
            list.lines << line.split('|');
    }
    return list;
}

/// Picks the wanted rates from the yearly list, and looks up the names of unknown currencies in the daily
/// ones.
///
///     Datum|1 EUR|100 HUF             02.01.2026 #1
///     02.01.2026|24,170|6,297         země|měna|množství|kód|kurz
///                                     EMU|euro|1|EUR|24,170
class RateReader {
public:
    RateReader(const Context& context, RateRequest request)
        : m_context(context), m_request(std::move(request))
    {
        for (const Record& currency : context.db().select(t::meny, "1"))
            m_known << currency[f::mena];
    }

    /// False when what came is no rate list, or a damaged one.
    bool read(const QList<QStringList>& lines)
    {
        for (const QStringList& line : lines) {
            if (line.front() == u"Datum") {
                if (!std::ranges::all_of(line.sliced(1), isColumn))
                    return false;
                m_header = line;
            } else {
                // A line cut short or run together with the next, or one that no header announced.
                if (line.size() != m_header.size() || !dayOf(line).isValid()
                    || !std::ranges::all_of(line.sliced(1), isRate))
                    return false;
                readDay(line);
            }
        }
        return !m_header.isEmpty();
    }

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

    /// "100 HUF": how many units the rates of the column are for, and the currency's code.
    static bool isColumn(const QString& field)
    {
        static const QRegularExpression column("\\A[1-9][0-9]* [A-Z]{3}\\z");
        return column.match(field).hasMatch() && unitsOf(field) > 0;
    }

    /// Nothing for a count too large to hold.
    static int unitsOf(const QString& column) { return column.section(' ', 0, 0).toInt(); }

    /// The day of a line of rates, which the bank writes "02.01.2026".
    static QDate dayOf(const QStringList& line) { return QDate::fromString(line.front(), "dd.MM.yyyy"); }

    void readDay(const QStringList& line)
    {
        const QDate day = dayOf(line);
        if (m_request.day.isValid() && day != m_request.day)
            return;
        for (qsizetype column = 1; column < m_header.size(); ++column) {
            const QString mena = m_header[column].right(codeWidth);
            if (!m_request.mena.isEmpty() && mena != m_request.mena)
                continue;
            const int units = unitsOf(m_header[column]);
            const Decimal kurz = rateOf(line[column]);
            m_rates.emplace_back(t::kurzy)
                .set(f::datum, day)
                .set(f::mena, mena)
                .set(f::jednotka_kurzu, units)
                .set(f::kurz, kurz);
            if (!m_known.contains(mena))
                readCurrencies(day);
        }
    }

    void readCurrencies(QDate day)
    {
        enum { Country, Name, Units, Code, Price, FieldCount };
        constexpr int headLines = 2;
        const FetchedList daily = fetch(m_context, "denni_kurz.txt?date=" + formatDate(day), "KurzDen.txt");
        if (daily.damaged)
            return m_header.clear();
        for (const QStringList& line : daily.lines.mid(headLines)) {
            if (line.size() != FieldCount)
                return m_header.clear();
            if (m_known.contains(line[Code]))
                continue;
            m_known << line[Code];
            m_currencies.emplace_back(t::meny)
                .set(f::mena, line[Code])
                .set(f::nazev, line[Country] + ": " + line[Name]);
        }
    }

    const Context& m_context;
    RateRequest m_request;
    /// Empty while no valid header is in force.
    QStringList m_header;
    QSet<QString> m_known;
    Records m_rates;
    Records m_currencies;
};

Message failure(const QString& instruction, const QString& text, const QString& expanded,
                const QString& footer = {})
{
    Message message = inputError(text, expanded, footer);
    message.instruction = instruction;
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

void downloadRates(const Context& context, const RateRequest& request)
{
    const QString year = QString::number(request.year);
    const WorkNotice notice(context.dialogue(), "Stahuji kursový lístek na rok " + year);
    const FetchedList yearly = fetch(context, "rok.txt?rok=" + year, "KurzRok.txt");
    if (!yearly.error.isEmpty()) {
        context.messagebox(
            failure("Stažení kursového lístku.",
                    "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.", {},
                    yearly.error));
        return;
    }

    context.dialogue().waitwind("Dekóduji kursový lístek.");
    RateReader reader(context, request);
    if (!yearly.damaged && reader.read(yearly.lines))
        ulozittabulky(context, [&] { reader.store(); });
    else
        context.messagebox(
            failure("Stažení kursového lístku", "Nebyl stažen platný kursový lístek",
                    "Nepodařilo se stáhnout kursový lístek ČNB. Zkontrolujte internetové připojení."));
}

} // namespace zepo
