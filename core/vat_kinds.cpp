/*
 * Answers which VAT kinds a row may use and what marks it takes from its kind. The table `typ_dph`
 * is read once into a list that stays for the life of the program, and the lookups go through
 * typDph and the filter in `passes`. kontrola checks a kind before a row is saved, while protidph,
 * vratnedph and eudph find the kind again by code, direction and date, without regard to the rate.
 */
#include "core/vat_kinds.h"

#include "platform/shipped.h"
#include "schema/fields.h"

namespace zepo {
namespace {

std::vector<VatKind> readKinds()
{
    constexpr Field<QDate> od_datum{"od_datum"}, do_datum{"do_datum"};
    constexpr Field<bool> pro_dph0{"pro_dph0"}, ne_dph0{"ne_dph0"}, hotovost{"hotovost"}, kraceny{"kraceny"};
    constexpr Field<qint64> eu{"eu"}, dph_0{"dph_0"}, dph_l{"dph_l"}, dph_h{"dph_h"}, dph2_l{"dph2_l"},
        dph2_h{"dph2_h"};

    std::vector<VatKind> kinds;
    for (const Record& row :
         shippedTable("typ_dph", {f::kod, f::nazev, f::p_v, od_datum, do_datum, pro_dph0, ne_dph0, hotovost,
                                  eu, kraceny, dph_0, dph_l, dph_h, dph2_l, dph2_h})) {
        // The values fill VatKind by position, so their order must follow its declaration; two
        // swapped fields of one type would still compile.
        kinds.push_back({row[f::kod], row[f::nazev], row[f::p_v], row[od_datum], row[do_datum], row[pro_dph0],
                         row[ne_dph0], row[hotovost], row[eu], row[kraceny], row[dph_0], row[dph_l],
                         row[dph_h], row[dph2_l], row[dph2_h]});
    }
    return kinds;
}

QString side(const QString& direction)
{
    return direction == u"K" ? "P" : direction == u"D" ? "V" : direction;
}

bool passes(const VatKind& kind, const VatKindFilter& filter)
{
    // A negative rate skips the test, 0 asks for `pro_dph0` and any other rate, such as 21, for
    // `ne_dph0`.
    const bool allowedAtRate = filter.dphproc < 0 || (filter.dphproc == 0 ? kind.pro_dph0 : kind.ne_dph0);
    // Both end dates count as valid days, and `hotovost` narrows the choice only when the filter
    // asks for it.
    return allowedAtRate && kind.od_datum <= filter.datum && filter.datum <= kind.do_datum
           && (filter.p_v.isEmpty() || kind.p_v == side(filter.p_v)) && (kind.hotovost || !filter.hotovost);
}

const VatKind* findVatKind(const QString& kod, const VatKindFilter& filter)
{
    for (const VatKind& kind : typDph()) {
        // Without a direction nothing is found here, whereas vatKinds takes an empty one as both.
        // The first match wins, and the pointer stays good because the list is never changed.
        if (kind.kod == kod && !filter.p_v.isEmpty() && passes(kind, filter))
            return &kind;
    }
    return nullptr;
}

/// The kind whose marks a row takes; none for ordinary domestic rows and in a firm that pays no VAT.
const VatKind* markingKind(const Context& context, const QString& kod, const QString& p_v, QDate datum)
{
    return kod.isEmpty() || !context.isVatPayer() ? nullptr : findVatKind(kod, {p_v, datum});
}

QString counterAccount(const Context& context)
{
    return context.db().scalar<QString>("SELECT proti_dph FROM firma");
}

} // namespace

const std::vector<VatKind>& typDph()
{
    static const std::vector<VatKind> kinds = readKinds();
    return kinds;
}

std::vector<VatKind> vatKinds(const VatKindFilter& filter)
{
    std::vector<VatKind> offered;
    for (const VatKind& kind : typDph()) {
        if (passes(kind, filter))
            offered.push_back(kind);
    }
    return offered;
}

bool kontrola(Context& context, const QString& kod, const QString& p_v, qint64 dphproc, QDate datum)
{
    if (!context.isVatPayer())
        return true;
    const VatKind* kind = findVatKind(kod, {p_v, datum, dphproc});
    if (!kind) {
        context.messagebox(inputError("Chybně zadán druh DPH.", "Druh DPH pro tuto agendu je neplatný."));
        return false;
    }
    // The account matters only for reverse charge in double entry, so the database is asked in
    // that case alone.
    if (kind->eu == 1 && context.isDoubleEntry() && counterAccount(context).isEmpty()) {
        context.messagebox(inputError("Chybí účet pro vratné DPH.",
                                      "Druh DPH je nákup z EU. Není zadán účet pro vnitřní zúčtování DPH. "
                                      "Zadejte účet v 'Nastavení firmy' na záložce Účtování."));
        return false;
    }
    return true;
}

QString protidph(const Context& context, const QString& kod, const QString& p_v, QDate datum)
{
    // eudph gives 0 for an empty code and for a firm that pays no VAT, so such rows get no
    // account.
    return context.isDoubleEntry() && eudph(context, kod, p_v, datum) == 1 ? counterAccount(context)
                                                                           : QString();
}

bool vratnedph(const Context& context, const QString& kod, const QString& p_v, QDate datum)
{
    const VatKind* kind = markingKind(context, kod, p_v, datum);
    return kind && (kind->dph2_l != 0 || kind->dph2_h != 0);
}

qint64 eudph(const Context& context, const QString& kod, const QString& p_v, QDate datum)
{
    const VatKind* kind = markingKind(context, kod, p_v, datum);
    return kind ? kind->eu : 0;
}

} // namespace zepo
