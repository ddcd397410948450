/*
 * Keeps a contract, whose head has the partner, the account and the totals, and whose rows are the
 * instalments. Handlers set in the constructor recalculate a row when its base or rate changes,
 * and each recompute brings the totals of rows and head into line. Repeating an instalment and
 * updating from the payments both end in a recompute for that reason. The checks first drop blank
 * rows, then look at due dates, symbols and accounts. A separate function sums the contract by
 * account into debit and credit.
 */
#include "programy/payments/contract.h"

#include "core/instalments.h"
#include "core/vat.h"
#include "platform/text.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/partner.h"
#include "programy/documents/posting_preview.h"
#include "programy/documents/row_vat.h"
#include "programy/documents/series.h"

#include <QSet>

#include <map>

namespace zepo {
namespace {

constexpr int lastStorableYear = 9999;
constexpr const char* needed = "Nutný údaj pro funkci programu.";

QDate repeatedDate(QDate pattern, const Repetition& repetition, int number)
{
    // Counted from the pattern and not from the previous copy, so month ends do not drift: monthly
    // from 31 January come the last day of February and then 31 March.
    const int distance = repetition.step * number;
    const QDate date = repetition.unit == Repetition::Unit::Den     ? pattern.addDays(distance)
                       : repetition.unit == Repetition::Unit::Mesic ? pattern.addMonths(distance)
                                                                    : pattern.addYears(distance);
    // A later date becomes an invalid one, which checkDueDates objects to.
    return date.year() <= lastStorableYear ? date : QDate();
}

/// Adds the account, and tells whether it was not there yet.
bool isFirst(QSet<QString>& seen, const QString& ucet)
{
    // QSet::insert does not tell whether the value was new, so the sizes are compared.
    const qsizetype before = seen.size();
    seen.insert(ucet);
    return seen.size() > before;
}

} // namespace

Contract::Contract(Context& context) : Document(context, kinds::leasing)
{
    onChange(f::doklad, [this] { takeSeriesAccount(*this); });
    followPartner(*this, partnerAddress + Fields{f::cis_uctu, f::kod_banky});
    for (const AnyField& field : Fields{f::zakladcz, f::dph_proc})
        onRowChange(field, [](Record& row) { prepoctiCastky(row, RowChange::RateKeepingZaklad); });
    onRecompute([this] { total(); });

    // An account belongs to a base, so the cell is closed while the base is zero; clearUnused
    // empties the account on the same condition.
    allowCell(f::ucet, [](const Record& row) { return !row[f::zakladcz].isZero(); });
    allowOrClearCell(f::dphcz, hasVatRate);
    allowOrClearCell(f::ucet_dph, hasVatRate);
    requireCell(f::ucet);
    requireCell(f::ucet_dph);
}

void Contract::prepare(OpenMode mode, qint64 key)
{
    // A copy takes the series of its source, any other opening that of the newest head. Both must
    // come before takeSeriesAccount, which sets the account by the series.
    if (mode == OpenMode::Copy)
        takeCopy(source(kind, key));
    else
        head.copy(newestHead(), {f::doklad});
    head.set(f::porizeno, context.today());
    takeSeriesAccount(*this);
}

void Contract::takeCopy(const DocumentData& from)
{
    head.copy(from.head, partnerAddress)
        .copy(from.head, {f::doklad, f::dodavatel, f::text, f::konst_symb, f::cis_uctu, f::kod_banky,
                          f::specificky, f::stredisko, f::zakazka});
    // The variable symbols are left out, so each copied instalment needs a new one before the
    // checks accept it.
    copyRows(from.rows,
             {f::splatnost, f::text, f::zakladcz, f::ucet, f::dph_proc, f::dphcz, f::ucet_dph, f::id});
}

// A contract of 2022 can be changed in 2024 if at least one of its instalments falls due in 2024.
bool Contract::mayChange() const
{
    const auto isInOpenYear = [this](QDate date) { return date.year() == context.obdobirok; };
    return isInOpenYear(date())
           || std::ranges::any_of(rows, [&](const Record& row) { return isInOpenYear(row[f::splatnost]); });
}

void Contract::total()
{
    for (Record& row : rows) {
        row.set(f::celkemcz, rowTotal(row));
        // Nothing has been paid on a new contract, so the whole instalment remains. In other modes
        // the remainders of the rows are left alone here.
        if (mode() == OpenMode::New)
            row.set(f::zustatekcz, row[f::celkemcz]);
    }
    // What has been paid stays paid, so the remainder moves with the total.
    const Money total = sum(rows, f::celkemcz);
    // A total of 1000 with 400 remaining that grows to 1200 leaves 400 + 1200 - 1000 = 600. The
    // old total is still in the head when the remainder is worked out, so it must be replaced
    // last.
    head.set(f::zustatekcz, head[f::zustatekcz] + total - head[f::celkemcz]).set(f::celkemcz, total);
}

bool Contract::mayRepeat(int row) const
{
    if (rows.at(row)[f::splatnost].isValid())
        return true;
    context.messagebox(
        inputError("Chybí datum.", "V položce není zadáno datum, nelze generovat další položky."));
    return false;
}

void Contract::opakovat(int row, const Repetition& repetition)
{
    // Taken as a copy before blank rows are dropped, since `row` counts them too, and because
    // adding rows may move the others in memory.
    const Record pattern = rows.at(row).asNew().set(f::prikaz, 0);
    vymazprazdneradky();
    for (int number = 1; number <= repetition.count; ++number) {
        Record& copy = rows.emplace_back(pattern);
        // The new row is already counted, so after three rows the first copy gets the id 4.
        copy.set(f::id, std::ssize(rows))
            .set(f::splatnost, repeatedDate(pattern[f::splatnost], repetition, number));
    }
    recompute();
}

void Contract::aktualizovat()
{
    vymazprazdneradky();
    // Until the save, the payments carry the stored series and number.
    DocumentData settled{head.isNew() ? head : head.storedCopy(), rows};
    prepocet(context, settled);
    rows = std::move(settled.rows);
    // Only the two totals are taken back. The series and number in `settled` may be the stored
    // ones and must not replace what the user has entered.
    head.copy(settled.head, {f::celkemcz, f::zustatekcz});
    recompute();
}

void Contract::check()
{
    checkHead();
    // Blank rows go before the row checks, or they would be faulted for a missing symbol.
    vymazprazdneradky();
    checkDueDates();
    checkSymbolsDiffer();
    checkInstalments();
}

void Contract::complete()
{
    takeSeriesAccount(*this);
}

void Contract::checkHead()
{
    checkSeries(*this);
    checkHeadAccount(*this);
    confirmRenumbering(*this, Footer::StoredNumber, Buttons::AnoNe);
    checkPartner(*this);
    checkGiven(*this, f::konst_symb, "Není zadán konstantní symbol.");
    checkCentreFor(head[f::ucet]);
    require(kontZakazky(context, head[f::zakazka]), f::zakazka);
}

void Contract::checkDueDates()
{
    for (const Record& row : rows) {
        if (!isBlankRow(row) && !row[f::splatnost].isValid())
            object(inputError("Chybí datum.", needed), row, f::splatnost);
    }
}

void Contract::checkSymbolsDiffer()
{
    // By the symbol as a bank compares it: an order of "0001" pays under 1 as well.
    std::map<QString, QDate> dueDates;
    for (const Record& row : rows) {
        const QString symbol = row[f::variabilni];
        // emplace keeps the date of the first row with the symbol, and later rows are compared
        // with it. "0001" and "1" on different days clash, but on the same day they pass, so one
        // instalment may take several rows. Empty symbols are passed over and left to
        // checkInstalments.
        const QDate first = dueDates.emplace(bankSymbol(symbol), row[f::splatnost]).first->second;
        if (!symbol.isEmpty() && first != row[f::splatnost]) {
            object(
                inputError(
                    "Duplicitní variabilní symbol.",
                    "Nalezen stejný variabilní symbol s různým datem splatnosti. Různé splátky nemohou mít stejný variabilní symbol.",
                    symbol),
                row, f::variabilni);
        }
    }
}

void Contract::checkInstalments()
{
    // Each account is checked once, or a closed one would be asked about for every instalment.
    QSet<QString> withCentre;
    QSet<QString> inChart;
    for (Record& row : rows) {
        // Comes first, so that accounts left over on zero amounts are not checked.
        clearUnused(row);
        if (row[f::variabilni].isEmpty())
            object(inputError("Chybí variabilní symbol.", needed), row, f::variabilni);
        checkAccountsGiven(*this, row);
        for (const Field<QString>& account : {f::ucet, f::ucet_dph}) {
            if (context.isDoubleEntry() && isFirst(withCentre, row[account]))
                checkCentreFor(row[account]);
        }
        checkVatGiven(*this, row);
        // Needs its own set, because in double entry the loop above has already put these accounts
        // into the other one.
        for (const Field<QString>& account : {f::ucet, f::ucet_dph}) {
            if (isFirst(inChart, row[account]))
                checkAccounts(*this, row, {account});
        }
    }
}

void Contract::checkCentreFor(const QString& ucet)
{
    // Only a refusal counts as a failure; any other outcome of the centre check passes.
    require(kontStrediska(context, head[f::stredisko], Required::Yes, ucet) != CentreCheck::Refused,
            f::stredisko);
}

// The order matters: a firm that does not pay VAT loses the rate first, then the VAT of a row
// without a rate is folded into the base, and the VAT account goes last, once the VAT is known to
// be zero.
void Contract::clearUnused(Record& row) const
{
    if (row[f::zakladcz].isZero())
        row.set(f::ucet, {});
    if (!context.isVatPayer())
        row.set(f::dph_proc, 0);
    if (!hasVatRate(row))
        row.set(f::zakladcz, rowTotal(row)).set(f::dphcz, 0);
    if (row[f::dphcz].isZero())
        row.set(f::ucet_dph, {});
}

// The base and the VAT of each row go to the debit of their accounts and the row's total to the
// credit of the head's account: 1000 and 210 against 1210. The map gives one line per account, in
// the order of the accounts, even when an account occurs on both sides.
Records contractTurnovers(const Document& contract)
{
    std::map<QString, Record> byAccount;
    const auto add = [&](const QString& ucet, const Field<Money>& side, Money amount) {
        if (ucet.isEmpty() || amount.isZero())
            return;
        Record& line = byAccount[ucet];
        line.put(side, line.orEmpty(side) + amount);
    };
    for (const Record& row : contract.rows) {
        add(row[f::ucet], f::castka_md, row[f::zakladcz]);
        add(row[f::ucet_dph], f::castka_md, row[f::dphcz]);
        add(contract.head[f::ucet], f::castka_dal, rowTotal(row));
    }

    Records lines;
    for (const auto& [ucet, sums] : byAccount) {
        // Both sides are put on every line, so a line booked on one side alone still has the other
        // field.
        lines.emplace_back()
            .put(f::ucet, ucet)
            .put(f::castka_md, sums.orEmpty(f::castka_md))
            .put(f::castka_dal, sums.orEmpty(f::castka_dal))
            .put(f::stredisko, contract.head[f::stredisko])
            .put(f::zakazka, contract.head[f::zakazka]);
    }
    return lines;
}

} // namespace zepo
