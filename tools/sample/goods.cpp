/*
 * Stores the warehouse locations, the groups of goods and a card for each article of a fixed
 * table. Suppliers are drawn from the partners already in the firm, so those must be added first.
 * One card also gets a note and a picture, which is drawn here instead of being read from a file.
 */
#include "core/vat.h"
#include "tools/sample/agendas.h"

#include <QBuffer>
#include <QImage>

namespace zepo {
namespace {

// Prices are per unit and without VAT. The rate is 21 % unless the article names another, as the
// magazine does with 12 %.
struct Article {
    const char* code;
    const char* group;
    const char* name;
    const char* unit;
    int purchasePrice;
    int salesPrice;
    int rate = 21;
};

constexpr Article articles[] = {
    {"N-101", "NAB", "Židle buková", "ks", 890, 1390},
    {"N-102", "NAB", "Stůl jídelní dubový", "ks", 6200, 9450},
    {"N-103", "NAB", "Police smrková 120 cm", "ks", 310, 520},
    {"N-104", "NAB", "Skříňka na boty", "ks", 1480, 2290},
    {"K-201", "KOV", "Závěs dveřní mosazný", "pár", 96, 165},
    {"K-202", "KOV", "Úchytka nerezová", "ks", 42, 79},
    {"K-203", "KOV", "Vruty 4 x 40, 200 kusů", "bal", 118, 189},
    {"D-301", "DRE", "Spárovka buk 18 mm", "m2", 940, 1360},
    {"D-302", "DRE", "Lišta podlahová dub", "m", 64, 108},
    {"D-303", "DRE", "Olej na dřevo", "l", 385, 590},
    {"O-401", "OST", "Časopis Domácí dílna", "ks", 45, 69, 12},
};

/// A board glued from strips of wood.
QByteArray boardPicture()
{
    QImage board(120, 80, QImage::Format_RGB32);
    // Each ten rows make one strip, with its own shade. The factors are 92, 99, 106, 93, 100, 107,
    // 94 and 101, where those below 100 darken the colour.
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x)
            board.setPixelColor(x, y, QColor(0xc8, 0x9b, 0x6a).lighter(92 + y / 10 * 7 % 20));
    }
    QBuffer file;
    // save() opens the closed buffer itself. Without a file name to go by, the format has to be
    // given.
    board.save(&file, "JPG", 90);
    return file.data();
}

} // namespace

void addGoods(Sample& sample)
{
    Database& db = sample.db();
    db.insert(Record(t::lokace).set(f::kod, "HL").set(f::popis, "Hlavní sklad"));
    db.insert(Record(t::lokace).set(f::kod, "PRO").set(f::popis, "Prodejna"));
    const std::pair<const char*, const char*> groups[] = {
        {"NAB", "Nábytek"}, {"KOV", "Kování"}, {"DRE", "Dřevo a nátěry"}, {"OST", "Ostatní"}};
    for (const auto& [code, name] : groups)
        db.insert(Record(t::zbozi_sk).set(f::kod, code).set(f::popis, name));

    const Records suppliers = db.select(t::adresar, "dodavatel ORDER BY cislo");
    // Each article takes one draw from the sample's random generator, which other agendas use too.
    // The price with VAT is derived from the base: 1,390 at 21 % is 1,681.90 before any rounding.
    for (const Article& article : articles) {
        db.insert(Record(t::zbozi)
                      .set(f::cislo_text, article.code)
                      .set(f::skupina, article.group)
                      .set(f::nazev, article.name)
                      .set(f::jednotka, article.unit)
                      .set(f::minimum, 10)
                      .set(f::vbaleni, 1)
                      .set(f::dodavatel, sample.random.oneOf(suppliers)[f::cislo])
                      .set(f::nakupni_cena, article.purchasePrice)
                      .set(f::prod_zaklad, article.salesPrice)
                      .set(f::dph_proc, article.rate)
                      .set(f::prod_cena,
                           dphCastky(article.salesPrice, Given::Zaklad, {.rate = article.rate}).celkem));
    }
    // Runs after the cards are stored and finds its card by the code, so a changed code in the
    // table would leave the update without a row.
    db.exec("UPDATE zbozi SET obrazek = ?, poznamka = ? WHERE cislo = 'D-301'", boardPicture(),
            "Průběžná lamela, kvalita A/B. Skladovat naležato.");
}

} // namespace zepo
