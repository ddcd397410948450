/*
 * Tells which fields of the firm's tables hold keys of other tables, and which tables own links.
 * The nested list in `parents()` is grouped by the table referred to; `relations()` flattens it on
 * its first call into one `Relation` for each child field and returns that same list from then on.
 * The update rule is set once for a parent and copied to its children, while the delete rule
 * belongs to the single child. `linkOwners()` is a separate list that takes nothing from the
 * relations. Nothing here touches a database: the rules take effect through the code that reads
 * these lists.
 */
#include "schema/relations.h"

#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

using enum Rule;

// One referring field, written under its parent. A table that refers to the same parent through
// several fields needs an entry for each of them: `zbtrans_r` stands twice under `lokace`, for
// `zlokace` and `dolokace`. So a pair of parent and child does not identify a relation; the field
// is needed too.
struct Child {
    // Must be bound to one of the global tables, never to a temporary, because `relations()` keeps
    // the address after this entry is gone.
    const Table& table;
    // The column in the child, which often has another name than the key it holds: `adresar` has
    // the key `cislo`, but `denik_m` keeps it in `firma`.
    AnyField field;
    // Applies to entries that name no rule, so a new reference blocks the deletion of its parent
    // unless it is given `Cascade` or `Ignore`.
    Rule onDelete = Restrict;
};

// A table whose keys are held elsewhere. It can be a child as well: `meny` is a parent here and
// also refers to `osnova` and `analytika`, so a change of one key can concern tables on both
// sides.
struct Parent {
    const Table& table;
    std::vector<Child> children;
    // Holds for the whole list of children, even those with `Ignore` on delete: a renamed account
    // is still carried into `predkontace`. Only `sazby_dph` sets it to `Restrict`, so a VAT rate
    // in use keeps its value, since changing it would alter the rate of rows already written.
    Rule onUpdate = Cascade;
};

// Templates, statements and posting rules are only suggestions, so most of what they name may go.
std::vector<Parent> parents()
{
    // clang-format off
    return {
        {t::banka_m, {{t::banka_r, f::spojeni, Cascade}}},
        {t::denik_m, {{t::denik_r, f::spojeni, Cascade}, {t::jizdy, f::spojeni, Ignore}}},
        {t::dodaci_m, {{t::dodaci_r, f::spojeni, Cascade}}},
        {t::fa_prijate_m, {{t::fa_prijate_r, f::spojeni, Cascade}}},
        {t::fa_vydane_m, {{t::fa_vydane_r, f::spojeni, Cascade}}},
        {t::im_m, {{t::im_r, f::spojeni, Cascade}}},
        {t::interni_m, {{t::interni_r, f::spojeni, Cascade}}},
        {t::leasing_m, {{t::leasing_r, f::spojeni, Cascade}}},
        {t::nabidka_m, {{t::nabidka_r, f::spojeni, Cascade}}},
        {t::objednavky_m, {{t::objednavky_r, f::spojeni, Cascade}}},
        {t::pokladna_m, {{t::pokladna_r, f::spojeni, Cascade}}},
        {t::sablony_m, {{t::sablony_r, f::spojeni, Cascade}}},
        {t::zbinv_m, {{t::zbinv_r, f::spojeni, Cascade}}},
        {t::zbpol_m, {{t::zbpol_r, f::spojeni, Cascade}}},
        {t::zbtrans_m, {{t::zbtrans_r, f::spojeni, Cascade}}},

        {t::druhdokladu, {
            {t::banka_m, f::doklad}, {t::denik, f::doklad}, {t::denik_m, f::doklad}, {t::dkp, f::doklad},
            {t::dodaci_m, f::doklad}, {t::fa_prijate_m, f::doklad}, {t::fa_vydane_m, f::doklad},
            {t::fa_vydane_m, f::bank_ucet}, {t::im_m, f::doklad}, {t::interni_m, f::doklad},
            {t::leasing_m, f::doklad}, {t::nabidka_m, f::doklad}, {t::objednavky_m, f::doklad},
            {t::ost_pohledavky, f::doklad}, {t::ost_zavazky, f::doklad}, {t::pokladna_m, f::doklad},
            {t::zbinv_m, f::doklad}, {t::zbozi_polozky, f::doklad}, {t::zbpol_m, f::doklad},
            {t::zbtrans_m, f::doklad}, {t::sablony_m, f::doklad, Ignore},
        }},

        {t::adresar, {
            {t::denik_m, f::firma}, {t::dodaci_m, f::odberatel}, {t::fa_prijate_m, f::dodavatel},
            {t::fa_vydane_m, f::odberatel}, {t::leasing_m, f::dodavatel}, {t::nabidka_m, f::odberatel},
            {t::objednavky_m, f::dodavatel}, {t::ost_pohledavky, f::odberatel},
            {t::ost_zavazky, f::dodavatel}, {t::pokladna_m, f::firma}, {t::zbozi, f::dodavatel},
        }},

        {t::adresar_sk, {
            {t::adresar, f::skupina1}, {t::adresar, f::skupina2},
        }},

        {t::osnova, {
            {t::banka_m, f::ucet}, {t::banka_r, f::ucet}, {t::banka_r, f::ucet_dph},
            {t::banka_r, f::proti_dph}, {t::banka_r, f::ucet_kurz}, {t::denik, f::madati}, {t::denik, f::dal},
            {t::druhdokladu, f::ucet}, {t::fa_prijate_m, f::ucet}, {t::fa_prijate_r, f::ucet},
            {t::fa_prijate_r, f::ucet_dph}, {t::fa_prijate_r, f::proti_dph}, {t::fa_vydane_m, f::ucet},
            {t::fa_vydane_r, f::ucet}, {t::fa_vydane_r, f::ucet_dph}, {t::fa_vydane_r, f::proti_dph},
            {t::firma, f::proti_dph}, {t::interni_r, f::madati}, {t::interni_r, f::dal},
            {t::leasing_m, f::ucet}, {t::leasing_r, f::ucet}, {t::leasing_r, f::ucet_dph},
            {t::meny, f::re_zisk}, {t::meny, f::re_ztrata}, {t::meny, f::ne_zisk}, {t::meny, f::ne_ztrata},
            {t::pokladna_m, f::ucet}, {t::pokladna_r, f::ucet}, {t::pokladna_r, f::ucet_dph},
            {t::pokladna_r, f::proti_dph}, {t::pokladna_r, f::ucet_kurz}, {t::ucet_prevod, f::olducet},
            {t::ucet_prevod, f::newucet}, {t::predkontace, f::madati, Ignore},
            {t::predkontace, f::dal, Ignore}, {t::predkontace, f::ucet_l, Ignore},
            {t::predkontace, f::ucet_h, Ignore}, {t::sablony_r, f::ucet, Ignore},
            {t::sablony_r, f::ucet_dph, Ignore},
        }},

        {t::analytika, {
            {t::denik_r, f::analytika}, {t::meny, f::an_zisk}, {t::meny, f::an_ztrata},
            {t::sablony_m, f::analytika, Ignore}, {t::sablony_r, f::analytika, Ignore},
        }},

        {t::strediska, {
            {t::banka_r, f::stredisko}, {t::denik, f::str_madati}, {t::denik, f::str_dal},
            {t::denik_r, f::stredisko}, {t::dkp, f::stredisko}, {t::dodaci_r, f::stredisko},
            {t::fa_prijate_r, f::stredisko}, {t::fa_vydane_r, f::stredisko}, {t::im_m, f::stredisko},
            {t::interni_r, f::str_madati}, {t::interni_r, f::str_dal}, {t::jizdy, f::stredisko},
            {t::leasing_m, f::stredisko}, {t::nabidka_r, f::stredisko}, {t::objednavky_r, f::stredisko},
            {t::ost_pohledavky, f::stredisko}, {t::ost_zavazky, f::stredisko}, {t::pokladna_r, f::stredisko},
            {t::sablony_m, f::stredisko, Ignore}, {t::sablony_r, f::stredisko, Ignore},
            {t::sablony_r, f::str_dal, Ignore}, {t::sestavy, f::stredisko, Ignore},
        }},

        {t::zakazky, {
            {t::banka_r, f::zakazka}, {t::denik, f::zakazka}, {t::denik_r, f::zakazka},
            {t::dodaci_r, f::zakazka}, {t::fa_prijate_r, f::zakazka}, {t::fa_vydane_r, f::zakazka},
            {t::interni_r, f::zakazka}, {t::leasing_m, f::zakazka}, {t::nabidka_r, f::zakazka},
            {t::objednavky_r, f::zakazka}, {t::ost_pohledavky, f::zakazka}, {t::ost_zavazky, f::zakazka},
            {t::pokladna_r, f::zakazka}, {t::sablony_m, f::zakazka, Ignore},
            {t::sablony_r, f::zakazka, Ignore}, {t::sestavy, f::zakazka, Ignore},
        }},

        {t::meny, {
            {t::adresar, f::mena}, {t::banka_m, f::mena}, {t::denik_m, f::mena}, {t::dodaci_m, f::mena},
            {t::druhdokladu, f::mena}, {t::fa_prijate_m, f::mena}, {t::fa_vydane_m, f::mena},
            {t::firma, f::mena}, {t::interni_r, f::mena}, {t::kurzy, f::mena, Cascade},
            {t::nabidka_m, f::mena}, {t::objednavky_m, f::mena}, {t::ost_pohledavky, f::mena},
            {t::ost_zavazky, f::mena}, {t::pokladna_m, f::mena}, {t::sablony_m, f::mena, Ignore},
            {t::sablony_r, f::mena, Ignore},
        }},

        {t::sazby_dph, {
            {t::banka_r, f::dph_proc}, {t::denik_r, f::dph_proc}, {t::fa_prijate_r, f::dph_proc},
            {t::fa_vydane_r, f::dph_proc}, {t::leasing_r, f::dph_proc}, {t::nabidka_r, f::dph_proc},
            {t::objednavky_r, f::dph_proc}, {t::ost_pohledavky, f::dph_proc}, {t::ost_zavazky, f::dph_proc},
            {t::pokladna_r, f::dph_proc}, {t::sablony_r, f::dph_proc}, {t::zbozi, f::dph_proc},
        }, Restrict},

        {t::staty, {
            {t::adresar, f::stat}, {t::dodaci_m, f::stat}, {t::fa_prijate_m, f::stat},
            {t::fa_vydane_m, f::stat}, {t::firma, f::stat}, {t::nabidka_m, f::stat},
            {t::objednavky_m, f::stat}, {t::sablony_m, f::stat, Ignore},
        }},

        {t::banky, {
            {t::adresar, f::kod_banky}, {t::druhdokladu, f::kod_banky}, {t::fa_prijate_m, f::kod_banky},
            {t::firma, f::kod_banky},
        }},

        {t::symbol, {
            {t::fa_prijate_m, f::konst_symb}, {t::fa_vydane_m, f::konst_symb},
            {t::ost_zavazky, f::konst_symb}, {t::sablony_m, f::konst_symb},
        }},

        {t::zbozi, {
            {t::denik_r, f::zbozi}, {t::dodaci_r, f::zbozi}, {t::fa_prijate_r, f::zbozi},
            {t::fa_vydane_r, f::zbozi}, {t::nabidka_r, f::zbozi}, {t::objednavky_r, f::zbozi},
            {t::pokladna_r, f::zbozi}, {t::sablony_r, f::zbozi}, {t::zbinv_r, f::zbozi},
            {t::zbozi_polozky, f::zbozi}, {t::zbpol_r, f::zbozi}, {t::zbtrans_r, f::zbozi},
        }},

        {t::zbozi_sk, {
            {t::zbozi, f::skupina},
        }},

        {t::jednotky, {
            {t::zbozi, f::jednotka},
        }},

        {t::lokace, {
            {t::denik_r, f::lokace}, {t::dodaci_r, f::lokace}, {t::fa_prijate_r, f::lokace},
            {t::fa_vydane_r, f::lokace}, {t::nabidka_r, f::lokace}, {t::objednavky_r, f::lokace},
            {t::pokladna_r, f::lokace}, {t::zbinv_r, f::lokace}, {t::zbozi_polozky, f::lokace},
            {t::zbpol_r, f::lokace}, {t::zbtrans_r, f::zlokace}, {t::zbtrans_r, f::dolokace},
            {t::sablony_r, f::lokace, Ignore},
        }},

        {t::odpsaz, {
            {t::im_m, f::odp_skup}, {t::sablony_m, f::odp_skup},
        }},

        {t::umisteni, {
            {t::dkp, f::umisteni}, {t::im_m, f::umisteni}, {t::leasing_m, f::umisteni},
        }},

        {t::vozidla, {
            {t::jizdy, f::spz},
        }},
    };
    // clang-format on
}

} // namespace

// Returns one shared list that lives until the program ends, so callers may keep the reference and
// pointers to its items. The items stand in the order of `parents()`, with the children of one
// parent next to each other.
const std::vector<Relation>& relations()
{
    // Built once, on the first call, and the language makes concurrent first calls wait for it.
    // The list is const, so its items are not moved later.
    static const std::vector<Relation> all = [] {
        std::vector<Relation> list;
        // The temporary list from `parents()` lives until the loop ends. What is stored are the
        // addresses of the global tables behind the references, not of the `Parent` and `Child`
        // entries, so they stay valid. The two rules have the same type and are filled by
        // position, update before delete; swapping them would still compile. For example, `meny`
        // with `kurzy` gives `Cascade`, `Cascade`, `meny` with `sablony_m` gives `Cascade`,
        // `Ignore`, and `sazby_dph` with `zbozi` gives `Restrict`, `Restrict`.
        for (const Parent& parent : parents())
            for (const Child& child : parent.children)
                list.push_back({&parent.table, &child.table, child.field, parent.onUpdate, child.onDelete});
        return list;
    }();
    return all;
}

// Heads and single records stand here, not the rows of documents. The key of an owner is not
// always `spojeni`: `adresar` declares `cislo` and `jizdy` declares `citac`, whose own `spojeni`
// means a cash-journal entry.
const std::vector<LinkOwner>& linkOwners()
{
    static const std::vector<LinkOwner> all{
        {&t::adresar, 'A'},      {&t::banka_m, 'B'},     {&t::denik_m, 'D'},        {&t::objednavky_m, 'E'},
        {&t::fa_prijate_m, 'F'}, {&t::interni_m, 'I'},   {&t::jizdy, 'J'},          {&t::dkp, 'K'},
        {&t::dodaci_m, 'L'},     {&t::im_m, 'M'},        {&t::ost_pohledavky, 'O'}, {&t::pokladna_m, 'P'},
        {&t::zbpol_m, 'S'},      {&t::nabidka_m, 'T'},   {&t::zbinv_m, 'V'},        {&t::zbtrans_m, 'W'},
        {&t::leasing_m, 'X'},    {&t::fa_vydane_m, 'Y'}, {&t::ost_zavazky, 'Z'},
    };
    return all;
}

} // namespace zepo
