/*
 * Keeps a trip and its entry in the cash journal in step. The trip itself holds just the link
 * `spojeni`; the wish to post, the series and the category live in `posting`, which is filled from
 * the entry or a template and written back by `stored`. `check` has to run before `stored`,
 * because it rereads the link and decides whether an entry that is no longer wanted gets deleted.
 * Trip templates share the field map and the rule that blanks a posting which is not allowed.
 */
#include "programy/assets/trip.h"

#include "core/checks.h"
#include "core/document_store.h"
#include "core/trip_cost.h"
#include "programy/assets/vehicle.h"

namespace zepo {
namespace {

std::optional<Record> postingSeries(Database& db, const QString& kod)
{
    return db.find(t::druhdokladu, "kod = ? AND modul IN ('P', 'I')", kod);
}

// The order matters: a trip that may not be posted first loses its tick, and the missing tick then
// empties the series and category in the same pass.
void clearUnusedPosting(const Document& document, Record& posting)
{
    if (!mayPostTrip(document))
        posting.set(f::zauctovat, 0);
    if (posting[f::zauctovat] == 0)
        posting.set(f::doklad, {}).set(f::analytika, {});
}

Message removeEntryQuestion()
{
    return question(
        "Vymazat z Peněžního deníku.", "Chcete doklad vymazat z Peněžního deníku ?",
        "Původně byl tento doklad automaticky zaúčtován do Peněžního deníku. Zvolíte-li ANO, bude doklad v Peněžním deníku vymazán. Zvolíte-li NE bude doklad v Peněžním deníku zachován, ale nebude již nadále propojen s tímto dokladem v Deníku jízd.");
}

} // namespace

const TemplateFields& tripFields()
{
    static const TemplateFields fields{
        {f::spz, f::text2},       {f::text, f::text},           {f::cil, f::prijemce1},
        {f::ujeto, f::pocet},     {f::prum_spotr, f::cena},     {f::cena_paliv, f::cena_paliv},
        {f::nahrady, f::nahrady}, {f::stredisko, f::stredisko},
    };
    return fields;
}

Record tripOf(const Document& tripOrTemplate)
{
    if (!tripOrTemplate.isTemplate())
        return tripOrTemplate.head;
    // The template's values are moved into a blank trip under the trip's own names, so that
    // callers can read `spz` from either kind; in the template it stands in `text2`.
    Record trip(t::jizdy);
    tripFields().fill(trip, tripOrTemplate.head);
    return trip;
}

bool mayPostTrip(const Document& tripOrTemplate)
{
    return !tripOrTemplate.context.isDoubleEntry()
           && isPrivateVehicle(vehicleOf(tripOrTemplate.db(), tripOf(tripOrTemplate)[f::spz]));
}

void addTripTemplateRules(Document& tripTemplate)
{
    tripTemplate.onRecompute([&tripTemplate] { clearUnusedPosting(tripTemplate, tripTemplate.head); });
}

Trip::Trip(Context& context)
    : Document(context, kinds::jizdy), posting(t::sablony_m), m_remembered(t::sablony_m)
{
    // A report of a change that leaves the plate as it was must not overwrite the consumption and
    // rates already on the trip.
    onChange(f::spz, [this] {
        if (head[f::spz] != previous()[f::spz])
            fillDefaults();
    });
    onChange(f::zauctovat, [this] { offerRememberedPosting(); });
    // `std::exchange` stores the current key and gives back the former one, so the entry is read
    // once per trip: with 0 remembered, trip 7 is read, and the next pass compares 7 with 7 and
    // skips it.
    onRecompute([this] {
        // A stored trip is not prepared, so its posting is read when it first appears.
        if (mode() == OpenMode::Edit && std::exchange(m_postingOf, key()) != key()) {
            // Unticked first, because `rememberPostingOf` sets the tick but never clears it.
            posting.set(f::zauctovat, 0);
            rememberPostingOf(head);
        }
        clearUnusedPosting(*this, posting);
    });
}

void Trip::prepare(OpenMode mode, qint64 key)
{
    m_postingOf = 0;
    head.set(f::datum, newDate());
    if (mode == OpenMode::FromTemplate) {
        // The template's head is remembered as well as copied, so that unticking the box and
        // ticking it again brings the series and category back.
        m_remembered = source(kinds::sablony, key).head;
        tripFields().fill(head, m_remembered);
        posting.copy(m_remembered, {f::zauctovat, f::doklad, f::analytika});
    } else if (mode == OpenMode::Copy) {
        const Record copied = source(kind, key).head;
        tripFields().fill(head, copied);
        rememberPostingOf(copied);
    } else {
        // The plate comes first, since `fillDefaults` looks up the former trip and the rates by it
        // and does nothing without one.
        head.set(f::spz, newestHead()[f::spz]);
        fillDefaults();
        rememberPostingOf(head);
    }
}

void Trip::fillDefaults()
{
    if (head[f::spz].isEmpty())
        return;
    // The latest other trip of this vehicle gives the starting values; comparing `citac` keeps the
    // trip itself out. Without such a trip the blank record clears what belonged to the former
    // plate. The vehicle's own rates come last and win where they are above zero: if the last trip
    // used 6.5 and the vehicle says 7, the result is 7; if it says 0, 6.5 stays.
    const std::optional<Record> latest =
        db().find(t::jizdy, "spz = ? AND citac <> ? ORDER BY datum DESC, citac DESC", head[f::spz], key());
    head.copy(latest.value_or(Record(t::jizdy)), {f::prum_spotr, f::cena_paliv, f::nahrady});
    takeVehicleRates(db(), head);
}

/// A trip that is not posted leaves the box as it is, so that it stays ticked through a run of new trips.
void Trip::rememberPostingOf(const Record& trip)
{
    // The category is taken from the entry's first row, which is where `writeEntry` puts it.
    const DocumentData entry = source(kinds::denik, trip[f::spojeni]);
    m_remembered.set(f::doklad, entry.head[f::doklad])
        .set(f::analytika, entry.rows.empty() ? QString() : entry.rows.front()[f::analytika]);
    if (!entry.head.isNew())
        posting.set(f::zauctovat, 1);
    offerRememberedPosting();
}

void Trip::offerRememberedPosting()
{
    posting.copy(m_remembered, {f::doklad, f::analytika});
}

void Trip::check()
{
    if (posts() && tripCost(head).total() == 0)
        object(inputError("Nulový doklad.", "Nelze zaúčtovat nulový doklad do Peněžního deníku."),
               f::zauctovat);
    require(povoleneObdobiUctovani(context, date()), f::datum);
    if (head[f::spz].isEmpty())
        object(inputError("Není zadáno vozidlo."), f::spz);
    if (head[f::text].isEmpty())
        object(inputError("Není zadán účel jízdy."), f::text);
    require(kontStrediska(context, head[f::stredisko], Required::Yes) != CentreCheck::Refused, f::stredisko);
    if (posts())
        checkPosting();

    // Another workstation may have posted the trip or taken its entry away since it was read.
    head.set(f::spojeni, source(kind, key()).head[f::spojeni]);
    // The question comes only when a linked entry exists and the trip is not to be posted. With No
    // the entry stays in the journal, but `stored` sets the link to 0 either way.
    m_removesEntry = !posts() && head[f::spojeni] > 0 && context.confirm(removeEntryQuestion());
}

void Trip::checkPosting()
{
    if (posting[f::doklad].isEmpty()) {
        object(inputError("Chybí druh dokladu v Peněžním deníku.",
                          "Je požadováno zaúčtování do Peněžního deníku a není zadán druh dokladu."),
               f::doklad);
    }
    // Any other series is no cash series either, so that check words the refusal.
    require(postingSeries(db(), posting[f::doklad]) || kontDokladu(context, posting[f::doklad], "P"),
            f::doklad);
    if (posting[f::analytika].isEmpty()) {
        object(inputError("Chybí analytika v Peněžním deníku.",
                          "Je požadováno zaúčtování do Peněžního deníku a není zadána analytika."),
               f::analytika);
    }
}

void Trip::stored(const DocumentData& written)
{
    // The entry is removed while `head` still holds its key; the new link goes into the copy
    // `linked`.
    if (m_removesEntry)
        removeDocument(context, kinds::denik, head[f::spojeni], Logged::No);
    DocumentData linked = written;
    linked.head.set(f::spojeni, posts() ? writeEntry() : 0);
    // The key of a new entry is known only after the trip has been written, so a changed link
    // needs a second write. It is logged only when the link is all that changed, so that one save
    // is not logged twice.
    if (linked.head.changed()) {
        const bool loggedAlready = head.isNew() || head.changed();
        storeDocument(context, kind, linked, loggedAlready ? Logged::No : Logged::Yes);
    }
}

/// Rewrites the trip's entry, or makes one when there is none, and returns its key.
qint64 Trip::writeEntry()
{
    // The series is read again because its `modul` goes into the entry.
    const std::optional<Record> series = postingSeries(db(), posting[f::doklad]);
    if (!series)
        throw Error("Kód dokladu pro tuto agendu je neplatný.");

    DocumentData entry = source(kinds::denik, head[f::spojeni]);
    entry.head.set(f::datum, date())
        .set(f::modul, (*series)[f::modul])
        .set(f::doklad, posting[f::doklad])
        .set(f::vypis, 0)
        .set(f::p_v, "V")
        .set(f::text, "Cestovné: " + head[f::text])
        .set(f::parovano, {});
    // A new entry gets its single row here, before the lines below use the first row; an existing
    // entry has that row overwritten.
    if (entry.rows.empty())
        entry.rows.emplace_back(t::denik_r).set(f::id, 1);
    entry.rows.front().set(f::text, {}).set(f::dph_radek, {}).copy(posting, {f::analytika});
    takeTripCost(entry, head);
    return storeDocument(context, kinds::denik, entry, Logged::No).head[f::spojeni];
}

} // namespace zepo
