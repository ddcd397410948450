/*
 * Carries out single pieces of bookkeeping on an open firm, for the trials to interrupt or to run
 * side by side. The kill trial goes through the table that jobsOf builds, in which a save draws
 * one of four operations from its seed; the race trial calls issueCopy, raisePrice and pay
 * directly. Copies, raises and payments are stored through a Sample writer built over the caller's
 * context.
 */
#include "tools/faults/jobs.h"

#include "core/pairing.h"
#include "core/reorganisation.h"
#include "core/restore.h"
#include "programy/closings/year_end.h"
#include "tools/faults/workstation.h"
#include "tools/sample/sample.h"

namespace zepo {
namespace {

Sample writerOf(Context& context)
{
    return {context, 0, Random(QString())};
}

void save(Context& context, const QString& seed)
{
    Random random(seed);
    Database& db = context.db();
    const Records heads = plainInvoices(db);
    const DocumentData invoice = loadDocument(db, kinds::fa_vydane, random.oneOf(heads)[f::spojeni]).value();
    // Drawn even when the choice below has no use for it: the draws keep one order, on which the
    // result of a seed depends.
    const Money amount = random.amount(1, 500);
    const DocumentKind& bank = bankKind(context);
    const auto newestPayment = db.scalar<qint64>("SELECT max(spojeni) FROM " + bank.head->name());

    // Three chances in ten each for a copy, a dearer invoice and a payment, and one for a removal.
    // When a 10 is drawn and newestPayment is 0, there is nothing to remove and a payment is made
    // instead.
    if (const int choice = random.between(1, 10); choice <= 3)
        issueCopy(context, invoice);
    else if (choice <= 6)
        raisePrice(context, invoice, amount);
    else if (choice <= 9 || newestPayment == 0)
        pay(context, invoice.head, amount);
    else
        removeDocument(context, bank, newestPayment);
}

void reorganise(Context& context, const QString&)
{
    reorganizace(context);
}

void restore(Context& context, const QString&)
{
    obnovit(context, firstBackup(context), [](const QString&) {});
}

void closeYear(Context& context, const QString&)
{
    Transaction transaction(context.db());
    const YearEnd yearEnd(context, defaultClosingAccounts(context.db()), {});
    if (const auto objection = yearEnd.objection())
        throw Error(objection->text);
    yearEnd.store();
    transaction.commit();
}

} // namespace

std::vector<Job> jobsOf(const FirmEntry& firm)
{
    // The save stays first, for takeStep in the kill trial takes the front job as its step 0 and
    // finds the others by name.
    std::vector<Job> jobs{{"save", save}, {"reorganisation", reorganise}, {"restore", restore}};
    if (firm.mode == u"PÚ")
        jobs.push_back({"year-end", closeYear});
    return jobs;
}

Records plainInvoices(Database& db)
{
    return db.select(t::fa_vydane_m, "druh = 'F' AND mena = '' ORDER BY spojeni");
}

const DocumentKind& bankKind(const Context& context)
{
    return context.isDoubleEntry() ? kinds::banka : kinds::denik;
}

void issueCopy(Context& context, DocumentData invoice)
{
    writerOf(context).store(kinds::fa_vydane,
                            Record(t::fa_vydane_m).copyCommon(invoice.head).set(f::cislo, 0),
                            std::move(invoice.rows));
}

void raisePrice(Context& context, DocumentData invoice, Money by)
{
    const Sample writer = writerOf(context);
    // A base of 100 raised by 3 is stored as 103 at the row's own rate. The invoice must have at
    // least one row.
    Record& row = invoice.rows.front();
    writer.setAmounts(row, row[f::zaklad] + by, row[f::dph_proc]);
    writer.store(kinds::fa_vydane, std::move(invoice.head), std::move(invoice.rows));
}

void pay(Context& context, const Record& invoice, Money amount)
{
    const Sample writer = writerOf(context);
    const DocumentKind& kind = bankKind(context);
    // The key ties the payment to its invoice: it goes into the row in double-entry books, and
    // into the head in the others.
    const QString parovano = PairingKey::of(kinds::fa_vydane.letter, invoice).text();
    Record head = writer.head(kind, sampleEnd, u'B');
    Record row(*kind.rows);
    writer.setAmounts(row, amount, 0);
    if (context.isDoubleEntry()) {
        head.set(f::k_d, "K");
        row.set(f::parovano, parovano).copy(invoice, {f::ucet});
    } else {
        head.set(f::modul, "B").set(f::p_v, "P").set(f::parovano, parovano);
        row.set(f::analytika, "PSLUZBY");
    }
    writer.store(kind, head, {row});
}

} // namespace zepo
