/*
 * Gives a double-entry firm its internal documents: a payroll for a run of months, the template
 * for entering further ones, and a set-off between two invoices of one partner. Payroll lines go
 * straight to the sample as data, and the money follows through addPayment. The template and the
 * set-off go through the document objects instead, field after field, and throw when saving is
 * refused. The set-off searches the database for open balances, so it finds something to do once
 * invoices are stored.
 */
#include "core/pairing.h"
#include "programy/documents/document_template.h"
#include "programy/journals/internal_document.h"
#include "programy/journals/internal_line.h"
#include "tools/sample/agendas.h"
#include "tools/sample/payment.h"

namespace zepo {
namespace {

/// The month's wages, paid out on the 12th of the next month with the insurance and the tax on the 20th.
void addPayroll(Sample& sample, QDate date)
{
    // A gross of 30000 gives 3480 for the employees, 10140 for the employer and 4500 of tax.
    // Account 331 is credited with 30000 and debited with 3480 and 4500, which leaves 22020,
    // exactly what the payday below pays out.
    const Money gross = 1000 * sample.random.between(28, 36);
    const Money employees = (gross * 0.116_d).ceiling();
    const Money employer = (gross * 0.338_d).ceiling();
    const Money tax = gross * 0.15_d;
    const QString month = date.toString("M/yyyy");
    sample.internalDocument(date, "Mzdy za " + month,
                            {{"Hrubé mzdy", "521", "331", gross},
                             {"Pojistné zaměstnanců", "331", "336", employees},
                             {"Pojistné zaměstnavatele", "524", "336", employer},
                             {"Záloha na daň", "331", "342", tax}});
    // The date has to be the last day of its month, otherwise this stays in the same month. From
    // 31 December it reaches 1 January, so the year moves on too.
    const QDate next = date.addDays(1);
    // A payday after sampleEnd is left out, and the wages then stay as an open liability on 331.
    if (const QDate payday(next.year(), next.month(), 12); payday <= sampleEnd)
        addPayment(sample,
                   {payday, u'B', false, "Výplata mezd za " + month, gross - employees - tax, 0, "331"});
    if (const QDate due(next.year(), next.month(), 20); due <= sampleEnd) {
        addPayment(sample, {due, u'B', false, "Pojistné za " + month, employees + employer, 0, "336"});
        addPayment(sample, {due, u'B', false, "Záloha na daň z mezd za " + month, tax, 0, "342"});
    }
}

/// The accountant starts every month's payroll from it and types in the amounts.
void addPayrollTemplate(Sample& sample)
{
    DocumentTemplate payroll(sample.context, kinds::interni, addInternalRules);
    payroll.nacti(OpenMode::New);
    payroll.enter(f::menu, "Mzdy za měsíc").enter(f::doklad, "ID").enter(f::text, "Mzdy za ");
    // The zero amounts are placeholders of the line type; the loop enters just text and accounts.
    const JournalLine lines[] = {{"Hrubé mzdy", "521", "331", 0},
                                 {"Pojistné zaměstnanců", "331", "336", 0},
                                 {"Pojistné zaměstnavatele", "524", "336", 0},
                                 {"Záloha na daň", "331", "342", 0}};
    for (const JournalLine& line : lines) {
        const int row = payroll.appendRow();
        payroll.enter(row, templateLine.popis, line.text)
            .enter(row, templateLine.madati, sample.account(line.madati))
            .enter(row, templateLine.dal, sample.account(line.dal));
    }
    if (payroll.save())
        throw Error("The sample payroll template was refused.");
}

/// A partner that both buys and sells: what the firm owes it is set off against what it owes the firm.
void addSetOff(Sample& sample)
{
    Database& db = sample.db();
    // The subquery refers to the outer fa_prijate_m row, so it picks a debt that one issued
    // invoice in the same currency can cover in full.
    const QString issuedToTheSupplier =
        "SELECT 1 FROM fa_vydane_m v WHERE v.odberatel = fa_prijate_m.dodavatel "
        "AND v.mena = fa_prijate_m.mena AND v.zustatek >= fa_prijate_m.zustatek";
    const std::optional<Record> owed =
        db.find(t::fa_prijate_m, "zustatek > 0 AND EXISTS (" + issuedToTheSupplier + ") ORDER BY spojeni");
    if (!owed)
        return;
    // Repeats the subquery's conditions with the values found, so a match exists and value() has
    // something to return. With 5000 owed and 8000 due, 5000 is set off and 3000 stays open.
    const Record due =
        db.find(t::fa_vydane_m, "odberatel = ? AND mena = ? AND zustatek >= ? ORDER BY spojeni",
                (*owed)[f::dodavatel], (*owed)[f::mena], (*owed)[f::zustatek])
            .value();

    InternalDocument setOff(sample.context);
    setOff.nacti(OpenMode::New);
    // The later of the two dates, as the set-off can't come before either invoice exists.
    setOff.enter(f::datum, std::max((*owed)[f::prijato], due[f::vystaveno]))
        .enter(f::popis, ("Zápočet " + (*owed)[f::firma1]).left(35));
    setOff.pay(0, {PairingKey::of(u'F', *owed).text(), {}});
    // Account 395 is credited here and debited in the second row with the same sum, so it ends at
    // zero.
    setOff.enter(0, f::madati, sample.account("321")).enter(0, f::dal, sample.account("395"));
    const int row = setOff.appendRow();
    setOff.pay(row, {PairingKey::of(u'Y', due).text(), {}});
    // The amount is entered after pay, because the issued invoice may have more open than the firm
    // owes.
    setOff.enter(row, f::castka, (*owed)[f::zustatek])
        .enter(row, f::madati, sample.account("395"))
        .enter(row, f::dal, sample.account("311"));
    if (setOff.save())
        throw Error("The sample set-off was refused.");
}

} // namespace

void addInternalDocuments(Sample& sample)
{
    if (!sample.context.isDoubleEntry())
        return;
    addPayrollTemplate(sample);
    // 35 documents give three months and 5 still give one; the month number of sampleEnd is the
    // upper limit.
    const int months = std::clamp(sample.documents / 10, 1, sampleEnd.month());
    for (int month = 0; month < months; ++month)
        addPayroll(sample, lastDayOfMonth(sampleStart.addMonths(month)));
    addSetOff(sample);
}

} // namespace zepo
