/*
 * Keeps the total and the checks of a small asset card. Fields are reached through
 * `templateFields`, so that one formula serves both a card, which has columns of its own, and a
 * template, which keeps the same values in general ones.
 */
#include "programy/assets/small_asset.h"

#include "programy/documents/document_checks.h"

namespace zepo {

const TemplateFields SmallAsset::templateFields{{f::doklad, f::doklad},       {f::nazev, f::text},
                                                {f::pocet_kusu, f::pocet},    {f::cena_kus, f::cena},
                                                {f::stredisko, f::stredisko}, {f::zpusob, f::text2}};

Money SmallAsset::total(const Document& document)
{
    // On a template 3 pieces at 250 are read from `pocet` and `cena` and give 750; on a card the
    // same numbers stand in `pocet_kusu` and `cena_kus`.
    return document.head[templateFields.in(document, f::pocet_kusu)]
           * document.head[templateFields.in(document, f::cena_kus)];
}

void SmallAsset::check()
{
    checkSeries(*this);
    checkGiven(*this, f::porizeno, "Není zadáno datum pořízení drobného majetku.");
    checkCentre();
    // A card opened for editing may belong to another year, so the year is compared in the other
    // modes only.
    if (mode() != OpenMode::Edit && date().year() != context.obdobirok) {
        object(inputError("Datum pořízení drobného majetku nespadá do účetního období.",
                          "Pořizovat drobný majetek lze jen v aktuálním účetním období."),
               f::porizeno);
    }
    confirmRenumbering(*this);
    checkGiven(*this, f::nazev, "Není zadán název drobného majetku.");
}

void addSmallAssetTemplateRules(Document& document)
{
    document.onRecompute([&document] { document.head.set(f::celkem, SmallAsset::total(document)); });
}

} // namespace zepo
