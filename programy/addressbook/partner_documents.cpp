/*
 * Gathers a partner's documents from several tables into one list of like columns and sums them.
 * Each Source holds the SQL fragments by which one kind of document differs, and its sql method
 * puts them into a common SELECT. debts describes invoices, contracts and other debts; payments
 * come from pairedRows in double-entry books and from cashJournalEntries otherwise.
 * partnerDocuments runs the wanted queries, adds the readable texts and sorts by date, and
 * totalsOf can then add up the signed amounts.
 */
#include "programy/addressbook/partner_documents.h"

#include "core/context.h"
#include "core/modules.h"
#include "core/payable.h"
#include "platform/database.h"
#include "programy/framework/list_fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

/// How one kind of document fills the list. The texts are SQL over its head `m` and its row `r`, and the
/// partner is ?1.
struct Source {
    // A reference, so the kind must outlive the Source; here the callers pass the constants from
    // kinds.
    const DocumentKind& kind;
    QString modul;
    QString from;
    QString where;
    // An SQL expression giving 1 or -1, by which sql multiplies the four amounts. It may depend on
    // the row, as it does for payments.
    QString sign;
    QString druh = "''";
    QString mena = "m.mena";
    QString celkem = "m.celkem";
    QString celkemcz = "m.celkemcz";
    QString zustatek = "0";
    QString zustatekcz = "0";
    QString splatnost = "''";

    QString sql() const
    {
        const QString date = "m." + kind.date.name();
        // A table without the column gets 0 in its place, so that the queries return the same set
        // of columns.
        const QString ultimo = kind.head->has(f::ultimo) ? "m.ultimo" : "0";
        const auto withSign = [this](const QString& amount, const char* name) {
            return sign + " * " + amount + " AS " + name;
        };
        const QStringList columns{
            date + " AS datum",
            udatumSql(ultimo, date),
            ultimo + " AS ultimo",
            "'" + modul + "' AS modul",
            "m.doklad, m.cislo, m.spojeni",
            druh + " AS druh",
            mena + " AS mena",
            withSign(celkem, "celkem"),
            withSign(celkemcz, "celkemcz"),
            withSign(zustatek, "zustatek"),
            withSign(zustatekcz, "zustatekcz"),
            splatnost + " AS splatnost",
            lodkazySql(QString("'%1'").arg(kind.letter), "m.spojeni"),
        };
        return "SELECT " + columns.join(", ") + " FROM " + from + " WHERE " + where + " ORDER BY m.spojeni";
    }
};

Source debts(const DocumentKind& kind)
{
    const Payable& payable = *findPayable(kind);
    Source source{.kind = kind,
                  .modul = kind.letter,
                  .from = kind.head->name() + " m",
                  .where = "m." + kind.partner->name() + " = ?1",
                  .sign = payable.receivable ? "1" : "-1",
                  .druh = kind.head->has(f::druh) ? "m.druh" : "''",
                  .zustatek = "m.zustatek",
                  .zustatekcz = "m.zustatekcz",
                  .splatnost = "m.splatnost"};
    // For a contract the currency is blank, so the amounts in the firm's currency fill both pairs
    // of columns. The due date is that of the latest instalment.
    if (payable.isContract()) {
        source.mena = "''";
        source.celkem = source.celkemcz;
        source.zustatek = source.zustatekcz;
        source.splatnost = "(SELECT max(splatnost) FROM leasing_r WHERE spojeni = m.spojeni)";
    }
    return source;
}

// A subquery that lists the keys by which payment rows refer to the partner's documents: letter,
// series padded to three places, number padded to eight. Letter Y, series FV and number 12 give Y,
// FV and one space, then six spaces and 12. The widths must match the text in parovano, or no
// payment is found. The arms share ?1, so the partner is bound once.
QString pairingKeysOfPartner()
{
    QStringList selects;
    for (const Payable& payable : payables()) {
        const DocumentKind& kind = payable.kind;
        selects << QString("SELECT '") + kind.letter
                       + "' || substr(doklad || '   ', 1, 3) || printf('%8d', cislo) FROM "
                       + kind.head->name() + " WHERE " + kind.partner->name() + " = ?1";
    }
    return selects.join(" UNION ALL ");
}

// P and K, the receipt and the credit, count as money coming in; another direction turns the
// amount negative.
QString signBy(const QString& direction)
{
    return "iif(" + direction + " IN ('P', 'K'), 1, -1)";
}

// Yields a line for each row that settles something, not for each document: a payment with rows
// for three of the partner's invoices appears three times, with the amount of each row.
Source pairedRows(const DocumentKind& kind)
{
    // Internal documents keep their currency and amounts in the rows, and get the fixed direction
    // P, so their amounts keep the sign they were entered with.
    const bool internal = kind == kinds::interni;
    const QString direction = internal ? "'P'" : "m." + kind.direction->name();
    return {.kind = kind,
            .modul = kind.letter,
            // CROSS keeps the search on the index of pairing keys.
            .from = kind.rows->name() + " r CROSS JOIN " + kind.head->name() + " m ON m.spojeni = r.spojeni",
            .where = "r.parovano IN (" + pairingKeysOfPartner() + ")",
            .sign = signBy(direction),
            .druh = direction,
            .mena = internal ? "r.mena" : "m.mena",
            .celkem = internal ? "r.castka" : "r.celkem",
            .celkemcz = internal ? "r.castkacz" : "r.celkemcz"};
}

Source cashJournalEntries(const DocumentKind& kind)
{
    // Date, period flag and links follow the journal, while modul carries the letter of the
    // payment kind, so that kindText, the type name and the totals treat the entry as cash, bank
    // or internal.
    return {.kind = kinds::denik,
            .modul = kind.letter,
            .from = "denik_m m",
            .where = QString("m.firma = ?1 AND m.modul = '%1'").arg(kind.letter),
            .sign = signBy("m.p_v"),
            .druh = "m.p_v"};
}

QString kindText(const Record& document)
{
    static const QHash<QString, QString> byModule{{"O", "Pohledávky"}, {"Z", "Závazky"}, {"X", "Splátky"}};
    static const QHash<QString, QString> ofInvoice{
        {"F", "Faktura"}, {"D", "Dobropis"}, {"V", "Vrubopis"}, {"Z", "Zálohová"}};
    static const QHash<QString, QString> ofPayment{
        {"P", "Příjem"}, {"V", "Výdej"}, {"K", "Kredit"}, {"D", "Debet"}};
    const QString modul = document[f::modul];
    const bool isInvoice = modul == u"Y" || modul == u"F";
    // The module decides first, because the same letter differs between the two tables: V is
    // Vrubopis on an invoice and Výdej on a payment. An unknown letter gives an empty text.
    return byModule.value(modul, (isInvoice ? ofInvoice : ofPayment).value(document[f::druh]));
}

} // namespace

Records partnerDocuments(const Context& context, qint64 partner, const DocumentSwitches& switches)
{
    // Both functions take a kind and return a Source, so the table below does not depend on the
    // sort of books kept.
    const auto payments = context.isDoubleEntry() ? pairedRows : cashJournalEntries;
    const std::pair<bool, Source> sources[] = {
        {switches.favyd, debts(kinds::fa_vydane)},    {switches.fapri, debts(kinds::fa_prijate)},
        {switches.fapri, debts(kinds::leasing)},      {switches.ostpoh, debts(kinds::ost_pohledavky)},
        {switches.ostzav, debts(kinds::ost_zavazky)}, {switches.pokl, payments(kinds::pokladna)},
        {switches.bank, payments(kinds::banka)},      {switches.interni, payments(kinds::interni)},
    };
    Records documents;
    for (const auto& [wanted, source] : sources) {
        if (wanted)
            std::ranges::move(context.db().rows(source.sql(), partner), std::back_inserter(documents));
    }
    for (Record& document : documents)
        document.put(f::druhtxt, kindText(document)).put(f::typ, moduleName(document[f::modul]));
    // The sort is stable: documents of the same day stay in the order of the sources above, and
    // within one source in that of spojeni.
    std::stable_sort(documents.begin(), documents.end(),
                     [](const Record& a, const Record& b) { return a[f::datum] < b[f::datum]; });
    return documents;
}

DocumentTotals totalsOf(const Records& documents, const QString& modules, int year)
{
    // With year 2024, a document of 2023 goes to lastYear, one of 2024 to thisYear, and one of
    // 2022 only to the overall sum. Amounts keep their signs, so a credit lowers the sum.
    DocumentTotals totals;
    for (const Record& document : documents) {
        if (!modules.contains(document[f::modul]))
            continue;
        const int dated = document[f::datum].year();
        if (dated == year - 1)
            totals.lastYear += document[f::celkemcz];
        if (dated == year)
            totals.thisYear += document[f::celkemcz];
        totals.all += document[f::celkemcz];
        totals.open += document[f::zustatekcz];
    }
    return totals;
}

} // namespace zepo
