/*
 * Closes the books of the open year and opens those of the next. accountBalances sums the journal
 * by account, and the YearEnd constructor turns the balances into two internal documents in
 * memory, one for the last day of the year and one for the day after. objection reports a refused
 * account change or totals that do not match, and store replaces the documents of an earlier run.
 * store does not check anything itself, so objection has to be asked first.
 */
#include "programy/closings/year_end.h"

#include "core/amount_texts.h"
#include "core/chart.h"
#include "core/document_store.h"
#include "core/numbering.h"
#include "platform/picture.h"
#include "schema/tables.h"

#include <ranges>

namespace zepo {
namespace {

/// The module letter and the series of both documents.
const char* const yearEndLetter = "_";

// With also counts the '_' entries dated before the last day of the year, which takes in the
// opening of 1 January but not the closing of 31 December.
enum class OpeningEntries : bool { Without, With };

/// The year's own closing entries never count, so that the closing can be repeated.
Records accountBalances(const Context& context, OpeningEntries opening)
{
    // A line counts on both its accounts, plus on madati and minus on dal: 100 with madati 221 and
    // dal 602 gives 221 +100 and 602 -100. A positive balance is therefore one on the madati side.
    // Accounts missing from osnova fall out in the join, and those that come to zero fall out in
    // HAVING.
    return context.db().rows(R"(
        WITH lines AS MATERIALIZED (
            SELECT madati, dal, castkacz FROM denik
            WHERE datum BETWEEN ?1 AND ?2 AND (modul <> '_' OR (?3 AND datum < ?2))),
        sides (ucet, castkacz) AS (
            SELECT madati, sum(castkacz) FROM lines GROUP BY 1
            UNION ALL SELECT dal, -sum(castkacz) FROM lines GROUP BY 1)
        SELECT o.ucet, o.popis, o.druh, sum(s.castkacz) AS castkacz
        FROM sides s JOIN osnova o ON o.ucet = s.ucet
        GROUP BY o.ucet HAVING sum(s.castkacz) <> 0 ORDER BY o.ucet)",
                             firstDayOfYear(context.obdobirok), lastDayOfYear(context.obdobirok),
                             opening == OpeningEntries::With);
}

DocumentData emptyDocument(qint64 number, QDate date, const QString& text)
{
    return {.head = Record(t::interni_m)
                        .set(f::doklad, yearEndLetter)
                        .set(f::modul, yearEndLetter)
                        .set(f::cislo, number)
                        .set(f::datum, date)
                        .set(f::ultimo, true)
                        .set(f::popis, text)};
}

/// Unless the amount is above zero, the sides change places. A row in crowns holds its amount in both
/// fields, as the editor writes one, so that the list and the editor of internal documents show it.
void addRow(DocumentData& document, qint64 id, const QString& text, const QString& madati, const QString& dal,
            Money amount)
{
    // An amount of -500 with madati 702 and dal 321 becomes 500 with madati 321 and dal 702.
    document.rows.push_back(Record(t::interni_r)
                                .set(f::id, id)
                                .set(f::popis, text)
                                .set(f::madati, amount > 0 ? madati : dal)
                                .set(f::dal, amount > 0 ? dal : madati)
                                .set(f::castka, amount.abs())
                                .set(f::castkacz, amount.abs()));
}

QString padded(const QString& ucet)
{
    return ucet.leftJustified(t::osnova.column(f::ucet).width);
}

Message refusedChange(const QString& text)
{
    return inputError(text, "Přeúčtování zůstatků lze jen u rozvahových účtů.");
}

} // namespace

DocumentData yearOpening(int year)
{
    // The number is taken from the year before the opening, so both documents of a closing are
    // numbered in the closed year: for 2025 the closing gets base + 2 and the opening base +
    // 100001, though the latter is dated 1 January 2026.
    return emptyDocument(firstNumberOfYear(year - 1, 0) + 100'001, firstDayOfYear(year),
                         "otvírání účetních knih");
}

void openAccount(DocumentData& opening, qint64 id, const QString& ucet, const QString& openingAccount,
                 Money balance, const QString& note)
{
    addRow(opening, id, padded(ucet) + " Otevření účtu " + note, ucet, openingAccount, balance);
}

// Gives nothing unless both the closing of the year and the opening of the next are there. If a
// day has several such documents, the one with the highest spojeni is taken.
std::optional<StoredYearEnd> storedYearEnd(Database& db, int year)
{
    const auto load = [&db](QDate date) {
        const auto key = db.first(
            "SELECT spojeni FROM interni_m WHERE modul = '_' AND datum = ? ORDER BY spojeni DESC", date);
        return key ? loadDocument(db, kinds::interni, (*key)[f::spojeni]) : std::nullopt;
    };
    std::optional<DocumentData> closing = load(lastDayOfYear(year));
    std::optional<DocumentData> opening = load(firstDayOfYear(year + 1));
    if (!closing || !opening)
        return std::nullopt;
    return StoredYearEnd{std::move(*closing), std::move(*opening)};
}

// Covers the year's own movements, without the opening entries. Accounts of a kind other than R
// and V add to neither sum.
KindTotals kindTotals(const Context& context)
{
    KindTotals totals;
    for (const Record& account : accountBalances(context, OpeningEntries::Without)) {
        if (account[f::druh] == u"R")
            totals.balanceSheet += account[f::castkacz];
        else if (account[f::druh] == u"V")
            totals.profitAndLoss += account[f::castkacz];
    }
    return totals;
}

// The totals should cancel out, since a line adds on madati what it subtracts on dal. If 100 is
// booked with madati 221, an R account, and dal on an account outside the chart, +100 is left
// over, and the query lists that other account with +100. The signs are chosen so that the listed
// amounts add up to the difference.
std::optional<Message> imbalance(const Context& context, const KindTotals& totals)
{
    const Money difference = totals.balanceSheet + totals.profitAndLoss;
    // The limit lies below one hundredth, so a difference of 0.01 is already reported.
    if (difference.abs() <= 0.009_d)
        return std::nullopt;
    // A line makes the difference when only one of its sides is an account that is closed.
    const Records causes =
        context.db().rows(R"(
        WITH lines AS MATERIALIZED (
            SELECT l.madati, l.dal, l.castkacz,
                   coalesce(m.druh IN ('R', 'V'), 0) AS closed_madati, coalesce(d.druh IN ('R', 'V'), 0) AS closed_dal
            FROM denik l LEFT JOIN osnova m ON m.ucet = l.madati LEFT JOIN osnova d ON d.ucet = l.dal
            WHERE l.datum BETWEEN ?1 AND ?2 AND l.modul <> '_'),
        causes (ucet, castkacz) AS (
            SELECT dal, castkacz FROM lines WHERE closed_madati AND NOT closed_dal
            UNION ALL SELECT madati, -castkacz FROM lines WHERE closed_dal AND NOT closed_madati)
        SELECT c.ucet, coalesce(o.popis, '') AS popis, sum(c.castkacz) AS castkacz
        FROM causes c LEFT JOIN osnova o ON o.ucet = c.ucet
        GROUP BY c.ucet HAVING sum(c.castkacz) <> 0 ORDER BY abs(sum(c.castkacz)) DESC, c.ucet)",
                          firstDayOfYear(context.obdobirok), lastDayOfYear(context.obdobirok));
    // A message box shows no more than 250 characters of a text: the accounts named are as many as leave
    // room for the count of the others and for what to do, and three at most.
    constexpr qsizetype longest = 250;
    constexpr qsizetype named = 3;
    const QString where = "Rozdíl dělají zápisy roku " + QString::number(context.obdobirok)
                          + " s účtem rozvahovým či výsledkovým jen na jedné straně, na druhé je:\n";
    const QString mend = "\nOpravte účet v zápisu, nebo druh účtu v účtové osnově.";
    const auto others = [&](qsizetype count) { return QString("a %1 další").arg(count); };
    QStringList accounts;
    for (const Record& cause : causes | std::views::take(named)) {
        // As the journal and the chart show it, where the user is to look for it; a colon keeps the blank of
        // the account apart from the amount.
        const QString ucet = formatPicture(cause[f::ucet], context.oschook.countkonto).trimmed();
        QString what = ucet;
        if (ucet.isEmpty())
            what = "bez účtu";
        else if (cause[f::popis].isEmpty())
            what += " (mimo osnovu)";
        const QString line = what + ": " + vmene(context, cause[f::castkacz], {}, {}, true);
        // Counts the causes still unnamed after this one: with five causes, at the second it is 5
        // - 1 - 1 = 3. The text is measured together with this count, so it still fits if the loop
        // ends here.
        const auto left = qsizetype(causes.size()) - accounts.size() - 1;
        const QString shown =
            (accounts + QStringList{line}).join('\n') + (left > 0 ? '\n' + others(left) : "");
        // The account that would overrun the limit is not named, but the count below includes it.
        if (where.size() + shown.size() + mend.size() > longest)
            break;
        accounts << line;
    }
    if (const auto left = qsizetype(causes.size()) - accounts.size(); left > 0)
        accounts << others(left);
    return Message{.instruction = "Chyba v účtování",
                   .text = "Hospodářský výsledek rozvahových účtů neodpovídá účtům výsledkovým. Rozdíl je "
                           + vmene(context, difference, {}, {}, true) + ".",
                   .expanded = accounts.isEmpty()
                                   ? "Kontrola na shodnost částek rozvahových a výsledkových účtů selhala. "
                                     "Zkontrolujte správnost podvojnosti účetnictví."
                                   : where + accounts.join('\n') + mend,
                   .buttons = Buttons::Storno,
                   .icon = MessageIcon::Error,
                   .footer = "Rozvahové: " + vmene(context, totals.balanceSheet, {}, {}, true) + '\n'
                             + "Výsledkové: " + vmene(context, totals.profitAndLoss, {}, {}, true)};
}

ClosingAccounts defaultClosingAccounts(Database& db)
{
    // The comparison gives 0 for the account that is the three digits and 00, so it sorts first;
    // otherwise the lowest rowid wins. For "431", 43100 is taken even ahead of a 43101 stored
    // earlier.
    const auto under = [&](const char* synthetic) {
        return db.scalar<QString>(
            "SELECT ucet FROM osnova WHERE substr(ucet, 1, 3) = ?1 ORDER BY ucet <> ?1 || '00', rowid",
            synthetic);
    };
    if (isNonProfit(db))
        return {under("931"), under("961"), under("962"), under("963")};
    return {under("431"), under("701"), under("702"), under("710")};
}

std::optional<Message> notBalanceSheet(Database& db, const Record& change)
{
    // Both the old and the new account must be in the chart with druh R; one that is missing from
    // the chart is refused with the same text.
    for (const QString& ucet : {change[f::olducet], change[f::newucet]}) {
        if (!db.exists("SELECT 1 FROM osnova WHERE ucet = ? AND druh = 'R'", ucet))
            return refusedChange("Můžete měnit jen rozvahové účty.");
    }
    return std::nullopt;
}

// The balances include the opening entries, because the closing has to clear the whole balance of
// an account, while the totals leave them out. Both are read here, so entries booked later are not
// seen by objection or store.
YearEnd::YearEnd(Context& context, ClosingAccounts accounts, Records changes)
    : m_context(context),
      m_accounts(std::move(accounts)),
      m_changes(std::move(changes)),
      m_totals(kindTotals(context)),
      m_balances(accountBalances(context, OpeningEntries::With))
{
    const int year = context.obdobirok;
    const qint64 base = firstNumberOfYear(year, 0);
    m_closing = emptyDocument(base + 2, lastDayOfYear(year), "zavírání účetních knih");
    m_opening = yearOpening(year + 1);
    addRows();
}

void YearEnd::addRows()
{
    // Both documents use the same id for an account, which leaves gaps in the opening. With 221 of
    // kind R and 501 and 602 of kind V, the closing has rows 1 to 3 and the result in 4, the
    // opening rows 1 and 4.
    qint64 id = 1;
    for (const Record& account : m_balances) {
        const bool carriedOver = account[f::druh] == u"R";
        if (!carriedOver && account[f::druh] != u"V")
            continue;
        const QString ucet = account[f::ucet];
        addRow(m_closing, id, padded(ucet) + " Zavření účtu",
               carriedOver ? m_accounts.closing : m_accounts.profitAndLoss, ucet, account[f::castkacz]);
        if (carriedOver)
            reopen(id, ucet, account[f::castkacz]);
        ++id;
    }
    // With costs of 700 and revenue of 1000, the rows above put 700 on madati and 1000 on dal of
    // the profitAndLoss account. A result of 300 on madati evens it out and passes to the closing
    // account.
    addRow(m_closing, id, "Hospodářský výsledek - zavření účtu", m_accounts.profitAndLoss, m_accounts.closing,
           result());
    addRow(m_opening, id, "Hospodářský výsledek - otevření účtu", m_accounts.opening, m_accounts.result,
           result());
}

void YearEnd::reopen(qint64 id, const QString& ucet, Money balance)
{
    // The first change with this olducet decides where the balance goes, and the note then names
    // the old account. Several accounts moved to one target keep separate rows in the opening.
    const auto change = std::ranges::find(m_changes, ucet, [](const Record& row) { return row[f::olducet]; });
    const bool moves = change != m_changes.end();
    const QString target = moves ? (*change)[f::newucet] : ucet;
    const QString note =
        moves ? "(" + padded(ucet) + " v roce " + QString::number(m_context.obdobirok) + ")" : QString();
    openAccount(m_opening, id, target, m_accounts.opening, balance, note);
}

std::optional<Message> YearEnd::objection() const
{
    for (const Record& change : m_changes) {
        if (const auto refused = objectionTo(change))
            return refused;
    }
    return imbalance(m_context, m_totals);
}

std::optional<Message> YearEnd::objectionTo(const Record& change) const
{
    // This check comes first, so a reserved account that is not of kind R gets the general refusal
    // and not its own text below.
    if (const auto refused = notBalanceSheet(m_context.db(), change))
        return refused;
    const std::pair<QString, const char*> reserved[] = {
        {m_accounts.result, "Nemůžete měnit účet HV."},
        {m_accounts.opening, "Nemůžete měnit počáteční rozvahový účet."},
        {m_accounts.closing, "Nemůžete měnit konečný rozvahový účet."},
        {m_accounts.profitAndLoss, "Nemůžete měnit účet zisků a ztrát."},
    };
    for (const auto& [ucet, text] : reserved) {
        if (ucet == change[f::olducet] || ucet == change[f::newucet])
            return refusedChange(text);
    }
    return std::nullopt;
}

void YearEnd::store() const
{
    Database& db = m_context.db();
    const QString earlierRun = "modul = '_' AND datum BETWEEN ? AND ?";
    // The range is two days, for 2025 from 31 December 2025 to 1 January 2026, so the opening of
    // 2025 and the closing of 2026 stay. The earlier documents have to go before the new ones are
    // stored, or both would count.
    const QDate from = m_closing.head[f::datum];
    const QDate to = m_opening.head[f::datum];
    for (const Record& head : db.select(t::interni_m, earlierRun, from, to))
        removeDocument(m_context, kinds::interni, head[f::spojeni], Logged::No);
    // The journal is cleared by the same condition, so '_' entries of those days go even if no
    // document in interni_m belongs to them.
    db.exec("DELETE FROM denik WHERE " + earlierRun, from, to);

    storeDocument(m_context, kinds::interni, m_closing, Logged::No);
    storeDocument(m_context, kinds::interni, m_opening, Logged::No);
}

} // namespace zepo
