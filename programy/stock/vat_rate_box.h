#pragma once

#include "programy/documents/row_vat.h"
#include "programy/framework/binder.h"

namespace zepo {

/// The open VAT rates, and the one that the binding holds.
inline Pcombobox& vatRateBox(const Binder& ui, Database& db, const Binding& rate)
{
    const auto rates = [&db, rate] {
        Choices choices;
        for (const qint64 offered : offeredVatRates(db, rate.get().as<qint64>()))
            choices.push_back({offered, QString::number(offered)});
        return choices;
    };
    return ui.comboFrom(rate, rates).chars(3).tip("Sazba DPH %");
}

} // namespace zepo
