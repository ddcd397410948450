/*
 * Holds the constant descriptions of the document kinds and the lookups that lead to them. Each
 * kind is a `constinit` object, so it is ready before dynamic initialisation starts anywhere in
 * the program. The lookups by letter and by editor walk the list from `documentKinds` and return a
 * pointer to the shared object, or null. A field left out of an initialiser keeps the default of
 * the struct: key `spojeni`, date `datum`, yearly numbering and null names. Equality goes by the
 * head table, so two kinds must not share one.
 */
#include "core/document_kind.h"

namespace zepo {
namespace kinds {

// clang-format off
constinit const DocumentKind fa_vydane{
    .letter = u'Y', .head = &t::fa_vydane_m, .rows = &t::fa_vydane_r, .date = f::vystaveno, .partner = f::odberatel,
    .list = "fa_vydane", .editor = "fa_vydane_edit", .templateEditor = "fa_vydane_sablony"};
constinit const DocumentKind fa_prijate{
    .letter = u'F', .head = &t::fa_prijate_m, .rows = &t::fa_prijate_r, .date = f::prijato, .partner = f::dodavatel,
    .list = "fa_prijate", .editor = "fa_prijate_edit", .templateEditor = "fa_prijate_sablony"};
// Without a row table `loadDocument` gives it empty rows, and storing it touches the head table
// alone.
constinit const DocumentKind ost_pohledavky{
    .letter = u'O', .head = &t::ost_pohledavky, .date = f::splatnost, .partner = f::odberatel,
    .list = "ost_pohledavky", .editor = "ost_pohledavky_edit", .templateEditor = "ost_pohledavky_sablony"};
constinit const DocumentKind ost_zavazky{
    .letter = u'Z', .head = &t::ost_zavazky, .date = f::splatnost, .partner = f::dodavatel,
    .list = "ost_zavazky", .editor = "ost_zavazky_edit", .templateEditor = "ost_zavazky_sablony"};
// The template editor stays null here, so code that takes a name from a kind has to test it first.
constinit const DocumentKind leasing{
    .letter = u'X', .head = &t::leasing_m, .rows = &t::leasing_r, .date = f::porizeno, .partner = f::dodavatel,
    .list = "leasingy", .editor = "leasingy_edit"};
constinit const DocumentKind pokladna{
    .letter = u'P', .head = &t::pokladna_m, .rows = &t::pokladna_r, .partner = f::firma, .direction = f::p_v,
    .list = "pokladna", .editor = "pokladna_edit", .templateEditor = "pokladna_sablony"};
constinit const DocumentKind banka{
    .letter = u'B', .head = &t::banka_m, .rows = &t::banka_r, .direction = f::k_d,
    .list = "banka", .editor = "banka_edit", .templateEditor = "banka_sablony"};
constinit const DocumentKind interni{
    .letter = u'I', .head = &t::interni_m, .rows = &t::interni_r,
    .list = "interni", .editor = "interni_edit", .templateEditor = "interni_sablony"};
constinit const DocumentKind denik{
    .letter = u'D', .head = &t::denik_m, .rows = &t::denik_r, .partner = f::firma, .direction = f::p_v,
    .list = "denik", .editor = "denik_edit", .templateEditor = "denik_sablony"};
constinit const DocumentKind dodaci{
    .letter = u'L', .head = &t::dodaci_m, .rows = &t::dodaci_r, .date = f::vystaveno, .partner = f::odberatel,
    .list = "dodaci", .editor = "dodaci_edit", .templateEditor = "dodaci_sablony"};
constinit const DocumentKind objednavky{
    .letter = u'E', .head = &t::objednavky_m, .rows = &t::objednavky_r, .date = f::vystaveno, .partner = f::dodavatel,
    .list = "objednavky", .editor = "objednavky_edit", .templateEditor = "objednavky_sablony"};
constinit const DocumentKind nabidka{
    .letter = u'T', .head = &t::nabidka_m, .rows = &t::nabidka_r, .date = f::vystaveno, .partner = f::odberatel,
    .list = "nabidky", .editor = "nabidky_edit", .templateEditor = "nabidky_sablony"};
constinit const DocumentKind zbpol{
    .letter = u'S', .head = &t::zbpol_m, .rows = &t::zbpol_r,
    .list = "zbozi_polozky", .editor = "zbozi_polozky_edit"};
constinit const DocumentKind zbinv{
    .letter = u'V', .head = &t::zbinv_m, .rows = &t::zbinv_r,
    .list = "zbozi_inventura", .editor = "zbozi_inventura_edit"};
constinit const DocumentKind zbtrans{
    .letter = u'W', .head = &t::zbtrans_m, .rows = &t::zbtrans_r,
    .list = "zbozi_transfer", .editor = "zbozi_transfer_edit"};
// With running numbering the event text is `doklad` padded to three characters and the number to
// five digits: "IM" and 42 give "IM 00042".
constinit const DocumentKind im{
    .letter = u'M', .head = &t::im_m, .rows = &t::im_r, .date = f::porizeno, .numbering = Numbering::Running,
    .list = "majetek", .editor = "majetek_edit", .templateEditor = "majetek_sablony"};
constinit const DocumentKind dkp{
    .letter = u'K', .head = &t::dkp, .date = f::porizeno, .numbering = Numbering::Running,
    .list = "dkp", .editor = "dkp_edit", .templateEditor = "dkp_sablony"};
// Keyed by `citac` instead of `spojeni`. Since it carries no number, its events are named by date
// and text.
constinit const DocumentKind jizdy{
    .letter = u'J', .head = &t::jizdy, .key = f::citac, .numbering = Numbering::None,
    .list = "jizdy", .editor = "jizdy_edit", .templateEditor = "jizdy_sablony"};
// Left without a letter and out of `documentKinds`, so neither lookup finds it; code that needs it
// names it directly.
constinit const DocumentKind sablony{
    .head = &t::sablony_m, .rows = &t::sablony_r, .numbering = Numbering::None};
// clang-format on

} // namespace kinds

// A new kind has to be entered in this list as well as defined above, or `findKind` and
// `kindEditedBy` will not know it.
std::span<const DocumentKind* const> documentKinds()
{
    using namespace kinds;
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr const DocumentKind* all[] = {
        &fa_vydane, &fa_prijate, &ost_pohledavky, &ost_zavazky, &leasing,    &pokladna,
        &banka,     &interni,    &denik,          &dodaci,      &objednavky, &nabidka,
        &zbpol,     &zbinv,      &zbtrans,        &im,          &dkp,        &jizdy};
    return all;
}

const DocumentKind* findKind(const QString& letter)
{
    // Tested before the loop, since no kind has this letter as its own.
    if (letter == u"_")
        return &kinds::interni;
    for (const DocumentKind* kind : documentKinds()) {
        // Equal only when the string is exactly this one character, so an empty or longer string
        // finds nothing.
        if (letter == kind->letter)
            return kind;
    }
    return nullptr;
}

const DocumentKind* kindEditedBy(const QString& form)
{
    for (const DocumentKind* kind : documentKinds()) {
        // Only the editor's name counts: "banka_edit" finds `banka`, while "banka" and
        // "banka_sablony" find nothing. A listed kind without an editor would match an empty form
        // name, as a null QString equals an empty one.
        if (form == QString(kind->editor))
            return kind;
    }
    return nullptr;
}

bool isMoneyIn(const QString& direction)
{
    // Case matters, and any other value, the empty one included, gives false; so false alone does
    // not prove that money goes out.
    return direction == u"P" || direction == u"K";
}

} // namespace zepo
