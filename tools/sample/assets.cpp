#include "programy/assets/asset_movements.h"
#include "programy/assets/head_template.h"
#include "programy/assets/long_term_asset.h"
#include "programy/assets/small_asset.h"
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

struct SampleAsset {
    const char* name;
    const char* group;
    const char* placement;
    /// The acquisition comes first.
    Records movements;
    const char* reason = "";
};

void addLongTermAsset(Sample& sample, const SampleAsset& asset)
{
    LongTermAsset card(sample.context);
    card.nacti(OpenMode::New);
    const QDate acquired = asset.movements.front()[f::datum];
    card.head.set(f::nazev, asset.name)
        .set(f::odp_skup, asset.group)
        .set(f::umisteni, asset.placement)
        .set(f::zpusob, asset.reason)
        .set(f::porizeno, acquired)
        .set(f::zarazeno, acquired.addDays(7));
    card.rows = asset.movements;
    if (card.computeDepreciation() || card.save())
        throw Error("The sample asset was refused: " + card.head[f::nazev]);
}

void addLongTermAssets(Sample& sample)
{
    using namespace pohyb_im;
    const SampleAsset assets[] = {
        {"Hala dílny se skladem řeziva",
         "R5",
         "DIL",
         {assetMovement({2018, 4, 16}, acquisition, 2'450'000),
          assetMovement({2024, 8, 30}, improvement, 380'000).set(f::popis, "Zateplení střechy")}},
        {"Dodávka se skříňovou nástavbou",
         "Z2",
         "GAR",
         {assetMovement({2023, 2, 6}, acquisition, 689'900), assetMovement({2026, 5, 29}, disposal)},
         "Prodej"},
        {"Formátovací pila",
         "R2",
         "DIL",
         {assetMovement({2024, 3, 11}, acquisition, 214'500), assetMovement({2025, 12, 31}, interruption)}},
        {"Obráběcí centrum CNC", "Z2", "DIL", {assetMovement({2026, 2, 9}, acquisition, 1'185'000)}},
        {"Server s diskovým polem", "R1", "KAN", {assetMovement({2026, 4, 20}, acquisition, 96'480.50_d)}},
    };
    for (const SampleAsset& asset : assets)
        addLongTermAsset(sample, asset);
}

void addSmallAssets(Sample& sample)
{
    const auto add = [&](QDate date, const char* name, int pieces, Money price, const char* placement,
                         QDate disposed = {}) {
        storeDocument(sample.context, kinds::dkp,
                      {sample.head(kinds::dkp, date)
                           .set(f::nazev, name)
                           .set(f::pocet_kusu, pieces)
                           .set(f::cena_kus, price)
                           .set(f::umisteni, placement)
                           .set(f::vyrazeno, disposed)
                           .set(f::zpusob, disposed.isValid() ? "Opotřebení" : ""),
                       {}});
    };
    add({2022, 9, 12}, "Pásová bruska", 1, 7'890, "DIL", {2026, 3, 31});
    add({2024, 1, 22}, "Kancelářská židle", 4, 4'250.50_d, "KAN");
    add({2025, 6, 3}, "Aku šroubovák", 3, 5'490, "DIL");
    add({2026, 2, 17}, "Notebook", 2, 24'990, "KAN");
    add({2026, 5, 5}, "Paletový vozík", 1, 8'350, "GAR");
}

void addTemplate(Context& context, const DocumentKind& kind, const std::function<void(Record&)>& fill)
{
    HeadTemplate card(context, kind, kind == kinds::dkp ? addSmallAssetTemplateRules : nullptr);
    card.nacti(OpenMode::New);
    fill(card.head);
    if (card.save())
        throw Error("The sample template was refused: " + card.head[f::menu]);
}

} // namespace

void addAssetPapers(Sample& sample)
{
    addTemplate(sample.context, kinds::im, [](Record& head) {
        head.set(f::menu, "Počítač")
            .set(f::doklad, "IM")
            .set(f::text, "Počítač se softwarem")
            .set(f::odp_skup, "R1")
            .set(f::text2, "Prodej");
    });
    addTemplate(sample.context, kinds::dkp, [](Record& head) {
        head.set(f::menu, "Kancelářská židle")
            .set(f::doklad, "DM")
            .set(f::text, "Kancelářská židle")
            .set(f::pocet, 1)
            .set(f::cena, 4'250.50_d)
            .set(f::text2, "Opotřebení");
    });

    // The machine and its bill: a document on the card's page "Doklady".
    Database& db = sample.db();
    const std::optional<Record> machine = db.find(t::im_m, "nazev = ?", "Obráběcí centrum CNC");
    const std::optional<Record> bill =
        machine ? db.find(t::fa_prijate_m, "prijato >= ? ORDER BY prijato, spojeni", (*machine)[f::porizeno])
                : std::nullopt;
    if (bill) {
        db.insert(Record(t::odkazy)
                      .set(f::modul, "M")
                      .set(f::spojeni, (*machine)[f::spojeni])
                      .set(f::dmodul, "F")
                      .set(f::dspojeni, (*bill)[f::spojeni])
                      .set(f::popis, "Doklad k pořízení"));
    }
}

void addAssets(Sample& sample)
{
    const std::pair<const char*, const char*> placements[] = {
        {"DIL", "Truhlářská dílna"}, {"GAR", "Garáž"}, {"KAN", "Kancelář"}};
    for (const auto& [code, name] : placements)
        sample.db().insert(Record(t::umisteni).set(f::kod, code).set(f::popis, name));
    addLongTermAssets(sample);
    addSmallAssets(sample);
}

} // namespace zepo
