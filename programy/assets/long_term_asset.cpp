/*
 * Keeps the movements of a depreciated asset in order and their residuals up to date, and replaces
 * the depreciation on request. Residuals depend on the order of the rows, so placing, recomputing
 * and completing each call runResiduals() once the rows stand. computeDepreciation() checks the
 * rate group and the movements, has the plan made from an ordered copy, and puts it into the card
 * only when it is whole.
 */
#include "programy/assets/long_term_asset.h"

#include "programy/assets/asset_movements.h"
#include "programy/assets/depreciation.h"
#include "programy/documents/document_checks.h"

#include <algorithm>

namespace zepo {
namespace {

// Keeps a reference to `kind`, so the predicate is to be used within the expression that makes it,
// as checkMovements() does.
auto isOfKind(const QString& kind)
{
    return [&kind](const Record& row) { return row[f::kod] == kind; };
}

// Only costs are tested, since depreciation rows are negative by nature: the plan enters them with
// a minus sign.
bool isNegativeCost(const Record& row)
{
    const bool cost = row[f::kod] == pohyb_im::acquisition || row[f::kod] == pohyb_im::improvement;
    return cost && row[f::pohyb] < 0;
}

Message notComputed(const QString& text)
{
    return inputError(text, "Pro tuto sazbu není možný automatický výpočet.");
}

} // namespace

const TemplateFields LongTermAsset::templateFields{{f::doklad, f::doklad},
                                                   {f::nazev, f::text},
                                                   {f::odp_skup, f::odp_skup},
                                                   {f::stredisko, f::stredisko},
                                                   {f::zpusob, f::text2}};

LongTermAsset::LongTermAsset(Context& context) : AssetCard(context, kinds::im, templateFields)
{
    onRecompute([this] {
        // A single blank row becomes today's acquisition. The member is written as this->context
        // because the constructor's parameter has the same name and is not captured.
        if (rows.size() == 1 && isBlankRow(rows.front()))
            rows.front() = assetMovement(this->context.today(), pohyb_im::acquisition);
        runResiduals(rows);
    });
}

void LongTermAsset::prepare(OpenMode mode, qint64 key)
{
    AssetCard::prepare(mode, key);
    // Comes after the base, so a copied asset too starts from today and not from its source's
    // date. Residuals are left out of the copied fields, as they are worked out from the rows.
    head.set(f::zarazeno, context.today());
    if (mode == OpenMode::Copy)
        copyRows(source(kind, key).rows, {f::datum, f::kod, f::procent, f::pohyb, f::popis});
}

int LongTermAsset::addMovement()
{
    // Only years are compared: an asset put into use in December gets an improvement from January
    // on.
    const bool firstYear = head[f::zarazeno].year() == context.today().year();
    rows.push_back(assetMovement(context.today(), firstYear ? pohyb_im::acquisition : pohyb_im::improvement));
    return placeMovement(int(rows.size()) - 1);
}

int LongTermAsset::placeMovement(int row)
{
    // Copied before the row is erased. It goes in front of the first row it precedes, or to the
    // end if there is none, so among equals it lands last. The other rows must already be in
    // order.
    const Record moved = rows.at(row);
    rows.erase(rows.begin() + row);
    const auto follows = [&](const Record& other) { return movementPrecedes(moved, other); };
    const auto place = rows.insert(std::ranges::find_if(rows, follows), moved);
    runResiduals(rows);
    // The iterator is still in use here, so runResiduals() must not add or remove rows.
    return int(place - rows.begin());
}

std::optional<Refusal> LongTermAsset::computeDepreciation()
{
    // The checks refuse by throwing, and this turns the exception into the return value. The
    // card's rows are assigned as the last step inside, so a refusal leaves them untouched.
    try {
        const Record group = checkedGroup();
        const Records movements = orderedMovements(rows);
        checkMovements(movements);
        const std::optional<Records> plan = depreciationPlan(movements, group, head[f::zarazeno].year());
        if (!plan)
            object(inputError("Koeficient odpisu je nulový!"));
        rows = *plan;
    } catch (const Refusal& refusal) {
        return refusal;
    }
    head.set(f::vyrazeno, disposalDate(rows));
    recompute();
    return std::nullopt;
}

Record LongTermAsset::checkedGroup()
{
    const QString code = head[f::odp_skup];
    if (code == u"M0")
        object(notComputed("Odpisová sazba 'M0' je určena pro ruční zadání výpočtů odpisů."));
    // Needs its own test, because the code begins with Z and would pass for an accelerated method
    // below.
    if (code == u"Z90")
        object(notComputed("Odpisová sazba 'Z90' se používala do roku 1994."));
    checkGiven(*this, f::zarazeno, "Není zadáno datum zařazení do provozu.");
    checkGiven(*this, f::odp_skup, "Není zadána odpisová sazba.");

    const std::optional<Record> group = db().find(t::odpsaz, "kod = ?", code);
    if (!group || !namesDepreciationMethod(code))
        object(notComputed("Kód odpisové sazby je neplatný."), f::odp_skup);
    return *group;
}

void LongTermAsset::checkMovements(const Records& movements) const
{
    // The refusal is attached to the card's first row, whichever movement caused it.
    const auto refuse = [this](const QString& text, const AnyField& field) {
        object(inputError(text), rows.front(), field);
    };
    if (std::ranges::any_of(movements, isNegativeCost))
        refuse("Pořízení nebo Zhodnocení nemůže mít zápornou částku.", f::pohyb);
    // Of the movements of one day the acquisition comes first.
    if (movements.empty() || movements.front()[f::kod] != pohyb_im::acquisition)
        refuse("První položka není položka 'Pořízení'.", f::kod);
    if (std::ranges::count_if(movements, isOfKind(pohyb_im::disposal)) > 1)
        refuse("'Vyřazení' může být jen jednou.", f::kod);
    // Acquired on 15 March and put into use on 10 March is refused; the same day passes. The test
    // above has made sure that there is a first movement.
    if (movements.front()[f::datum] > head[f::zarazeno])
        object(inputError("Datum zařazení je menší než datum pořízení."), f::zarazeno);
}

void LongTermAsset::check()
{
    // The movements are not examined when saving; their rules apply only to computing
    // depreciation.
    checkSeries(*this);
    checkGiven(*this, f::nazev, "Není zadán název majetku.");
    checkCentre();
}

void LongTermAsset::complete()
{
    rows = orderedMovements(rows);
    runResiduals(rows);
    // Numbered after sorting, so the ids run from 1 in the order of the movements.
    qint64 id = 0;
    for (Record& row : rows)
        row.set(f::id, ++id);
    head.set(f::vyrazeno, disposalDate(rows));
}

} // namespace zepo
