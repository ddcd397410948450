/*
 * Gathers the list of search indexes from two sources: those named for a single table, and
 * patterns tried against every firm table. The list is put together on the first call and shared
 * from then on. The builder creates an index from each entry and also reads the list to see which
 * relations are already served.
 */
#include "schema/indexes.h"

#include "schema/tables.h"

namespace zepo {
namespace {

/// What is searched the same way in every table that has the fields.
const std::vector<std::vector<AnyField>> commonSearches{
    {f::doklad, f::cislo}, {f::parovano}, {f::zakazka},   {f::vystaveno}, {f::prijato},
    {f::povinost},         {f::porizeno}, {f::splatnost}, {f::odberatel}, {f::dodavatel},
};

// The order of fields matters: an index on `madati`, `datum` finds one account's lines within a
// span of dates, but not a date alone. The builder names an index after its table and fields, so a
// list that a table already gets from its key or the common searches would clash here.
std::vector<Index> ownSearches()
{
    // clang-format off
    return {
        {&t::banka_m, {f::datum}},
        {&t::denik, {f::datum}},
        {&t::denik, {f::madati, f::datum}},
        {&t::denik, {f::dal, f::datum}},
        {&t::denik, {f::spojeni, f::modul}},
        {&t::denik_m, {f::datum}},
        {&t::denik_m, {f::doklad, f::p_v, f::cislo}},
        {&t::denik_m, {f::firma}},
        {&t::event, {f::datum_cas}},
        {&t::fa_vydane_m, {f::dodaci}},
        {&t::interni_m, {f::datum}},
        {&t::jizdy, {f::datum}},
        {&t::jizdy, {f::spojeni}},
        {&t::jizdy, {f::spz, f::datum}},
        {&t::odkazy, {f::spojeni, f::modul}},
        {&t::odkazy, {f::dspojeni, f::dmodul}},
        {&t::pokladna_m, {f::datum}},
        {&t::pokladna_m, {f::doklad, f::p_v, f::cislo}},
        {&t::pokladna_m, {f::firma}},
        {&t::predkontace, {f::predpis}},
        {&t::sestavy, {f::sestava}},
        {&t::zbinv_m, {f::datum}},
        {&t::zbozi_polozky, {f::datum}},
        {&t::zbozi_polozky, {f::spojeni, f::modul}},
        {&t::zbozi_polozky, {f::zbozi, f::datum}},
        {&t::zbpol_m, {f::datum}},
        {&t::zbtrans_m, {f::datum}},
    };
    // clang-format on
}

bool hasAll(const Table& table, const std::vector<AnyField>& fields)
{
    // The type must match as well as the name: `dodavatel` is a partner's number in some tables
    // but a flag in `adresar`, which gets no index for it.
    return std::ranges::all_of(fields, [&](const AnyField& field) {
        const Column* column = table.find(field);
        return column && column->field.type() == field.type();
    });
}

} // namespace

const std::vector<Index>& searchIndexes()
{
    static const std::vector<Index> all = [] {
        std::vector<Index> list = ownSearches();
        for (const Table* table : firmTables()) {
            // Finds a document's rows in the order of `id`; as `spojeni` leads, the builder adds
            // no index of its own for that relation.
            if (table->name().endsWith(u"_r"))
                list.push_back({table, {f::spojeni, f::id}});
            for (const std::vector<AnyField>& fields : commonSearches) {
                if (hasAll(*table, fields))
                    list.push_back({table, fields});
            }
        }
        return list;
    }();
    return all;
}

} // namespace zepo
