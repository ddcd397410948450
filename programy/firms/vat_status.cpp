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
    QLabel& meaning =
        note("Zaškrtnuto: DPH výdajů pokladny, banky a peněžního deníku se z celkové částky počítá "
             "koeficientem, jak se počítala do března 2019. Od dubna 2019 se počítá sazbou: výdaj "
             "1\u00a0210\u00a0Kč při sazbě 21\u00a0% je 1\u00a0000,00 + 210,00\u00a0Kč DPH, koeficientem "
             "999,94 + 210,06\u00a0Kč DPH.");
    meaning.setObjectName("vyznam_koeficientu");
    form.enableWhen(meaning, isPayer);
    return column({
        ui.options(f::platcedph,
                   numbered({"Neplátce DPH", "Plátce DPH - měsíční", "Plátce DPH - čtvrtletní"}))
            .tip("Typ plátce/neplátce DPH"),
        ui.check(f::koeficient, "Používat u výdajových dokladů koeficient")
            .tip("Volba výpočtu výdajových dokladů na DPH")
            .enabledWhen(isPayer),
        formula,
        meaning,
    });
}

} // namespace zepo
