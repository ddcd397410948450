#include "programy/firms/vat_status.h"

#include "schema/fields.h"

#include <QLabel>

namespace zepo {

QWidget& vatStatusControls(Pform& form, const Binder& ui, const Record& firma)
{
    const auto isPayer = [&firma] { return firma[f::platcedph] > 1; };
    QLabel& formula = label("       DPH (%)\n------------------  (zaokr. na 4 des.místa)\n  100 + DPH (%)");
    formula.setIndent(formula.fontMetrics().height() * 3 / 2);
    form.enableWhen(formula, isPayer);
    return column({
        ui.options(f::platcedph,
                   numbered({"Neplátce DPH", "Plátce DPH - měsíční", "Plátce DPH - čtvrtletní"}))
            .tip("Typ plátce/neplátce DPH"),
        ui.check(f::koeficient, "Používat u výdajových dokladů koeficient")
            .tip("Volba výpočtu výdajových dokladů na DPH")
            .enabledWhen(isPayer),
        formula,
    });
}

} // namespace zepo
