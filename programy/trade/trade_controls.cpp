/*
 * Builds the head block for trade forms, asking the document whether it is a template and which
 * agenda names the partner.
 */
#include "programy/trade/trade_controls.h"

#include "programy/documents/head_controls.h"

namespace zepo {

QWidget& tradeHead(Doklad& form, const QString& dateLabel, const Items& more)
{
    const Document& document = form.document();
    QWidget* date = document.isTemplate() ? nullptr : &dateBox(form).tip("Datum vystavení");
    Items partner{partnerBox(form)};
    // Inserted before the currency is added, so `more` must already hold its captions and widgets
    // in display order.
    partner.insert(partner.end(), more.begin(), more.end());
    partner.insert(partner.end(), {"Měna", currencyBox(form)});
    return panelRow({fields({
        {"Doklad", row({seriesBox(form), "Číslo", numberBox(form), dateLabel, date})},
        {partnerLabel(document.agenda), row(partner)},
    })});
}

} // namespace zepo
