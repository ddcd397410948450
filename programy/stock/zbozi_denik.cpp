/*
 * Lists posted stock movements and leads from a row to its document or its links. The description
 * from journal() supplies the view, columns and filter, and the form lays colours, shading and
 * commands over it. Both commands start from the current row and end in returnTo(), which looks
 * the movement up again by module and key together.
 */
#include "core/context.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/list_form.h"
#include "programy/stock/movements.h"
#include "programy/stock/stock_forms.h"
#include "schema/fields.h"

namespace zepo {
namespace {

ListDescription journal()
{
    return {
        .objectName = "ZboziDenik",
        .caption = "Deník zboží",
        .helpId = 187,
        .view = pzb_polozky(),
        .key = f::spojeni,
        .columns = withMovementColumns({movementDateColumn(), movementSeriesColumn(), movementNumberColumn(),
                                        col(f::popis, "Typ", 8).tip("Typ pohybu")},
                                       "Popis účetního případu"),
        .filter = shippedFilter("zbozi_denik"),
        .pageTip = "Deník zaúčtovaných dokladů podle výběru",
    };
}

// Types other than these three stay untinted. The map is static, so it is built once and not for
// each painted row.
Tint tintOf(const Record& movement)
{
    static const QHash<QString, Tint> tints{{"N", Tint::Blue}, {"P", Tint::Red}, {"I", Tint::Green}};
    return tints.value(movement[f::typ], Tint::None);
}

class ZboziDenik : public ListForm {
public:
    explicit ZboziDenik(const Opening& opening) : ListForm(opening, journal())
    {
        grid().tintRows(tintOf);
        // Either difference is enough: with 2024 as the working year, a movement dated 2023 is
        // shaded even if its `ultimo` matches.
        grid().shadeRows([this](const Record& movement) {
            return movement[f::datum].year() != context().obdobirok
                   || movement[f::ultimo] != context().ultimodatum;
        });
        offerOnRow(Command::tcmdedit, [this] { showDocument(current()); });
        offerOnRow(Command::tcmdodkazy, [this] { showLinks(current()); });
        offerListPrint();
        connect(this, &ListForm::listRead, this, [this] { grid().navigate(Grid::Step::Last); });
    }

private:
    void showDocument(const Record& movement)
    {
        // An empty result leaves the list as it is. Otherwise the key that came back is looked
        // for, not that of the opened row.
        const Value saved = openDocument(workspace(), movement[f::modul], movement[f::spojeni]);
        if (!saved.isEmpty())
            returnTo(movement[f::modul], saved.as<qint64>());
    }

    void showLinks(const Record& movement)
    {
        openLinks(workspace(), movement[f::modul], movement[f::spojeni]);
        returnTo(movement[f::modul], movement[f::spojeni]);
    }

    void returnTo(const QString& modul, qint64 key)
    {
        // A key alone does not identify a row, as two modules may use the same number.
        if (nactivyber())
            grid().locate(
                [&](const Record& row) { return row[f::spojeni] == key && row[f::modul] == modul; });
    }
};

} // namespace

void registerZboziDenik(FormRegistry& registry)
{
    registry.add<ZboziDenik>("zbozi_denik");
}

} // namespace zepo
