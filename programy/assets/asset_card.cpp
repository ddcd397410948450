/*
 * Fills a new card, keeps the rows that tie a card to other documents, and saves those rows.
 * `related` is read again once the card's key differs from m_relatedTo; loading, adding and
 * removing rows all end in fdoklady(), which restores the spare row and the shown series and
 * numbers. stored() then replaces the saved rows with those in memory.
 */
#include "programy/assets/asset_card.h"

#include "core/checks.h"
#include "core/links.h"
#include "programy/documents/series.h"

namespace zepo {
namespace {

// Reading and deleting share this condition, so rows with an empty `dmodul` are neither loaded
// here nor wiped by a save.
const QString relatedOfCard = "spojeni = ? AND modul = ? AND dmodul <> ''";

} // namespace

AssetCard::AssetCard(Context& context, const DocumentKind& kind, const TemplateFields& inherited)
    : Document(context, kind), m_inherited(inherited)
{
    fdoklady();
    onRecompute([this] {
        // Without this test a recompute would replace rows not yet saved with the saved ones.
        if (m_relatedTo != key())
            loadRelated();
    });
}

void AssetCard::prepare(OpenMode mode, qint64 key)
{
    if (mode == OpenMode::New)
        head.set(f::doklad, onlyOpenSeries(db(), modul()));
    else
        m_inherited.fill(head, source(mode == OpenMode::FromTemplate ? kinds::sablony : kind, key).head);
    // Set after fill(), so that today's date wins over one taken from the source.
    head.set(f::porizeno, context.today());
    loadRelated();
}

void AssetCard::checkCentre()
{
    require(kontStrediska(context, head[f::stredisko], Required::Yes) != CentreCheck::Refused, f::stredisko);
}

void AssetCard::loadRelated()
{
    m_relatedTo = key();
    related = db().select(t::odkazy, relatedOfCard + " ORDER BY id", key(), modul());
    fdoklady();
}

void AssetCard::addRelated()
{
    related.emplace_back(t::odkazy);
    fdoklady();
}

void AssetCard::removeRelated(int row)
{
    // `row` must be an index within `related`; erasing the last remaining row is fine, since
    // fdoklady() adds an empty one.
    related.erase(related.begin() + row);
    fdoklady();
}

void AssetCard::fdoklady()
{
    if (related.empty())
        related.emplace_back(t::odkazy);
    for (Record& link : related) {
        const Record target = findLinkOwner(context, link[f::dmodul], link[f::dspojeni]).value_or(Record());
        link.put(f::doklad, target.orEmpty(f::doklad)).put(f::cislo, target.orEmpty(f::cislo));
    }
}

/// Like the card itself they are written whole, so that of two edits the later wins.
void AssetCard::stored(const DocumentData& written)
{
    const qint64 card = written.head[f::spojeni];
    db().exec("DELETE FROM odkazy WHERE " + relatedOfCard, card, modul());
    for (const Record& link : related) {
        // The old rows are already deleted, so a link whose target is no longer found is dropped
        // for good.
        if (findLinkOwner(context, link[f::dmodul], link[f::dspojeni])) {
            db().insert(Record(t::odkazy)
                            .set(f::modul, modul())
                            .set(f::spojeni, card)
                            .copy(link, {f::dmodul, f::dspojeni, f::popis, f::url}));
        }
    }
}

} // namespace zepo
