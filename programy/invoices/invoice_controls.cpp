/*
 * Builds the parts of the invoice forms that issued and received invoices and their templates
 * share, each bound to the fields of the form's document. Where a template differs, the code asks
 * isTemplate(): its kind lies in another field and it shows no balance.
 */
#include "programy/invoices/invoice_controls.h"

#include "programy/documents/head_controls.h"
#include "programy/documents/summary_pages.h"
#include "programy/invoices/invoice.h"

namespace zepo {

Choices invoiceKinds()
{
    return {{"F", "Faktura"}, {"D", "Dobropis"}, {"V", "Vrubopis"}, {"Z", "Zálohová"}};
}

Items identityLine(Doklad& form)
{
    const Field<QString> kind = form.document().isTemplate() ? f::modul : f::druh;
    return {"Doklad", row({seriesBox(form), accountBox(form), "Číslo", numberBox(form), "Typ",
                           form.ui().combo(kind, invoiceKinds()).tip("Typ fakturace")})};
}

Items partnerLine(Doklad& form, const QString& label)
{
    return {label, row({partnerBox(form), "Měna", currencyBox(form)})};
}

// The caller has to cope with a null result. The enabling condition reads the head each time it is
// evaluated, so it can follow a change to or from an advance invoice.
QWidget* taxDateBox(Doklad& form)
{
    if (!form.context().isVatPayer() && !form.context().oschook.tiskdzp)
        return nullptr;
    return &form.ui().date(f::povinost).tip("Datum zdanitelného plnění").enabledWhen([&form] {
        return form.document().head[f::druh] != u"Z";
    });
}

GridColumn rowTypeColumn(const Choices& more)
{
    Choices types{{"", "Fakturováno"}, {"Z", "Záloha"}};
    types.insert(types.end(), more.begin(), more.end());
    return col(f::typ, "Typ", 10).tip("Typ řádku").choices(types);
}

Page invoiceStatisticsPage(Doklad& form, const Document::RowTest& counted)
{
    // The two tests are opposites, so a row falls into exactly one of the split totals: 1000
    // invoiced and a deduction of -300 leave 700 to pay.
    SumLines lines{
        baseSum(counted),
        standardVatSum(),
        reducedVatSum(),
        vatSum(counted),
        totalSum("Celkem", std::not_fn(isAdvanceDeduction)),
        totalSum("Odpočet zálohy", isAdvanceDeduction),
        totalSum("K úhradě"),
    };
    if (!form.document().isTemplate())
        lines.push_back(balanceLine());
    return statisticsPage(sumsPanel(form, lines), {quantitiesPanel(form), ratePanel(form)});
}

} // namespace zepo
