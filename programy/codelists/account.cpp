/*
 * Derives an account's data from its number and stores the result. completedAccount gives the
 * number its full width, kindOfAccount reads the kind from the leading digits, and
 * followAccountNumber applies both and may fetch a name from the standard chart. storeAccount
 * completes the number once more, brings the journal's open-item marks into line and logs before
 * it saves.
 */
#include "programy/codelists/account.h"

#include "core/event_log.h"
#include "platform/picture.h"
#include "platform/shipped.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr auto logModule = "N";
constexpr int syntheticDigits = 3;

struct KindRange {
    int first;
    int last;
    const char* druh;
};

// By synthetic account; the first range that fits holds.
constexpr KindRange businessKinds[] = {
    {0, 499, "R"}, {500, 699, "V"}, {700, 749, "Z"}, {750, 799, "P"}, {800, 999, "N"}};
// The last range catches whatever the ones above it leave, so it has to stay last: 961 stops at
// "Z", while 963 falls through to "R".
constexpr KindRange nonProfitKinds[] = {
    {500, 699, "V"}, {700, 899, "N"}, {961, 962, "Z"}, {970, 999, "P"}, {0, 999, "R"}};

// A journal line has a debit and a credit account, each with its own mark, hence two updates.
// Lines already marked rightly are not written.
void markOpenItems(Database& db, const QString& ucet, const QString& saldo)
{
    db.exec("UPDATE denik SET saldom = ?2 WHERE madati = ?1 AND saldom <> ?2", ucet, saldo);
    db.exec("UPDATE denik SET saldod = ?2 WHERE dal = ?1 AND saldod <> ?2", ucet, saldo);
}

} // namespace

QString accountText(const Context& context, const QString& ucet)
{
    return formatPicture(ucet, context.oschook.countkonto).trimmed();
}

QString completedAccount(QString ucet)
{
    ucet.remove(' ');
    return ucet.isEmpty() ? ucet : ucet.leftJustified(t::osnova.column(f::ucet).width, '0');
}

QString kindOfAccount(const QString& ucet, bool nonProfit)
{
    if (ucet.isEmpty())
        return {};
    // Digits after the third don't count: 518100 is looked up as 518 and gives "V". Text that
    // toInt() cannot read counts as 0, which gives "R" in both tables.
    const int synthetic = ucet.left(syntheticDigits).toInt();
    for (const KindRange& range : nonProfit ? nonProfitKinds : businessKinds) {
        if (synthetic >= range.first && synthetic <= range.last)
            return range.druh;
    }
    return {};
}

Records standardChart(bool nonProfit)
{
    // Read once and kept; each call filters and sorts a copy of its own.
    static const Records uctovka = shippedTable("uctovka", {f::ucet, f::popis, f::neziskova});
    Records chart = uctovka;
    std::erase_if(chart, [&](const Record& row) { return row[f::neziskova] != nonProfit; });
    std::ranges::sort(chart, {}, [](const Record& row) { return row[f::ucet]; });
    return chart;
}

void followAccountNumber(Record& account, bool nonProfit)
{
    const QString ucet = completedAccount(account[f::ucet]);
    account.set(f::ucet, ucet).set(f::druh, kindOfAccount(ucet, nonProfit));
    // Reads the kind set just above, so the order matters. A new "518" in a business becomes
    // 518000, kind "V", and gets "A" here.
    if (account.isNew() && !nonProfit && account[f::druh] == u"V")
        account.set(f::danovy, "A");
    // An existing account keeps the name it has; a new one takes the chart's name whenever its
    // first three digits are found there.
    if (!account.isNew() && !account[f::popis].isEmpty())
        return;
    for (const Record& standard : standardChart(nonProfit)) {
        if (standard[f::ucet] == ucet.left(syntheticDigits))
            account.set(f::popis, standard[f::popis]);
    }
}

void storeAccount(Context& context, Record& account)
{
    account.set(f::ucet, completedAccount(account[f::ucet]))
        .set(f::opravkovy, account[f::opravkovy] && account[f::druh] == u"R");
    QString logged = accountText(context, account[f::ucet]);
    if (!account.isNew()) {
        // The journal is searched by the stored number, since its lines still carry that one until
        // the account is saved.
        markOpenItems(context.db(), account.stored(f::ucet), account[f::saldo]);
        if (account.changed(f::ucet))
            logged.prepend(accountText(context, account.stored(f::ucet)) + " -> ");
    }
    zmenenDoklad(context, account, logModule, logged);
    context.db().save(account);
}

void removeAccount(Context& context, const QString& ucet)
{
    context.db().exec("DELETE FROM osnova WHERE ucet = ?", ucet);
    logEvent(context, logModule, EventType::Deleted, accountText(context, ucet));
}

} // namespace zepo
