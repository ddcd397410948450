#include "core/context.h"
#include "core/internal_vat_codes.h"
#include "programy/framework/list_form.h"
#include "programy/journals/journal_forms.h"
#include "schema/fields.h"

namespace zepo {
namespace {

ListDescription vatCodes()
{
    return {
        .caption = "DPH kódy",
        .helpId = 125,
        .view =
            {"typ_dph_interni",
             "SELECT radek, popis, rowid AS poradi FROM typ_dph_interni WHERE :datum BETWEEN od_datum AND do_datum",
             "poradi"},
        .key = f::radek_dph,
        .columns = {col(f::radek_dph, "Řádek", 6).tip("Řádek DPH"),
                    col(f::popis, "Popis", 80).tip("Popis DPH řádku").stretch()}};
}

/// The pick list of internal VAT codes, called with the typed code and the day on which they must be valid.
class InterniDph : public ListForm {
public:
    explicit InterniDph(const Opening& opening) : ListForm(opening, vatCodes()) { setMinimumHeight(150); }

private:
    /// The empty code goes back as a blank, since an empty result means that nothing was chosen.
    void tcmdvybrat() override { closeWith(current()[f::radek_dph].leftJustified(1)); }

    std::optional<Records> readRows(const ListCondition& condition) override
    {
        const QDate date = arguments()[1].isEmpty() ? context().today() : arguments()[1].as<QDate>();
        openInternalVatCodes(db());
        return description().view.read(db(), condition, Bindings().set("datum", date));
    }
};

} // namespace

void registerInternalVatCodes(FormRegistry& registry)
{
    registry.add<InterniDph>("interni_dph");
}

} // namespace zepo
