#include "programy/stock/goods_import.h"

#include "platform/text.h"
#include "platform/workbook.h"
#include "programy/stock/goods_card.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <set>

namespace zepo {
namespace {

GoodsImport::Objection objection(const QString& control, const QString& text, const QString& expanded)
{
    return {inputError(text, expanded), control};
}

void addMissingCode(Database& db, const Table& table, const QString& kod)
{
    if (!kod.isEmpty() && !db.find(table, "kod = ?", kod))
        db.insert(Record(table).set(f::kod, kod));
}

} // namespace

void GoodsImport::ignoreVat()
{
    computeNet = computeGross = false;
    dph_proc.clear();
    prod_cena.clear();
}

std::optional<GoodsImport::Objection> GoodsImport::checkColumns() const
{
    if (cislo.isEmpty())
        return objection("zb_cislo", "K importu je nutné číslo zboží.",
                         "Musíte zadat ve kterém sloupci tabulky MS Excel je zadáno číslo zboží.");
    if (nazev.isEmpty())
        return objection("zb_nazev", "K importu je nutný název zboží.",
                         "Musíte zadat ve kterém sloupci tabulky MS Excel je zadán název zboží.");
    if ((computeNet || computeGross) && dph_proc.isEmpty())
        return objection("zb_dph_proc", "Dopočítávat lze jen podle sazby DPH.",
                         "Musíte zadat ve kterém sloupci tabulky MS Excel je zadána sazba DPH.");
    if (computeNet && computeGross)
        return objection(
            "chkDopocti1", "Dopočítávat lze jen jednu cenu.",
            "Dopočítat lze 'Prodejní cenu s DPH' podle 'Kusové ceny' a sazby DPH, nebo naopak. Nelze dopočítávat obě ceny, není podle čeho.");
    if (computeNet && prod_cena.isEmpty())
        return objection(
            "zb_prod_cena", "Nelze dopočítat 'Kusovou cenu'.",
            "Dopočítat 'Kusové ceny' lze jen podle 'Prodejní ceny s DPH' a sazby DPH. Musíte zadat ve kterém sloupci MS Excel je zadána 'Prodejní cena s DPH'.");
    if (computeGross && prod_zaklad.isEmpty())
        return objection(
            "zb_prod_zaklad", {},
            "Dopočítat 'Prodejní ceny s DPH' lze jen podle 'Kusové ceny' a sazby DPH. Musíte zadat ve kterém sloupci MS Excel je zadána 'Kusová cena'.");
    return std::nullopt;
}

std::optional<GoodsImport::Objection> GoodsImport::checkRates(Database& db, const Worksheet& sheet) const
{
    if (dph_proc.isEmpty())
        return std::nullopt;
    std::set<Decimal> known;
    for (const Record& rate : db.select(t::sazby_dph, "1"))
        known.insert(rate[f::sazba]);

    for (int row = odradku; row <= std::min(doradku, sheet.lastRow()); ++row) {
        const Decimal rate = sheet.at(row, columnNumber(dph_proc)).number();
        if (known.contains(rate))
            continue;
        const QString footer = "Sazba DPH: " + rate.rounded(0).toString(0)
                               + "%\nZboží: " + sheet.at(row, columnNumber(cislo)).text();
        return Objection{inputError("Neplatná sazba DPH.", {}, footer), "zb_cislo"};
    }
    return std::nullopt;
}

Records GoodsImport::read(const Worksheet& sheet) const
{
    Records cards;
    for (int row = odradku; row <= std::min(doradku, sheet.lastRow()); ++row) {
        Record card = cardOf(sheet, row);
        if (!card[f::cislo_text].isEmpty() && !card[f::nazev].isEmpty())
            cards.push_back(std::move(card));
    }
    return cards;
}

Record GoodsImport::cardOf(const Worksheet& sheet, int row) const
{
    const auto cell = [&](const QString& column) { return sheet.at(row, columnNumber(column)); };
    const qint64 rate = cell(dph_proc).number().whole();
    const Money net = cell(prod_zaklad).number();
    const Money gross = cell(prod_cena).number();
    return Record(t::zbozi)
        .set(f::cislo_text, upper(cell(cislo).text()))
        .set(f::nazev, cell(nazev).text())
        .set(f::dph_proc, rate)
        .set(f::prod_zaklad, computeNet ? netPrice(gross, rate) : net)
        .set(f::prod_cena, computeGross ? grossPrice(net, rate, Decimal::places) : gross)
        .set(f::jednotka, cell(jednotka).text())
        .set(f::skupina, upper(cell(skupina).text()))
        .set(f::poznamka, cell(poznamka).text());
}

void GoodsImport::store(const Context& context, const Records& cards) const
{
    Database& db = context.db();
    Progress progress(context.dialogue(), "Import zboží");
    qint64 done = 0;
    for (const Record& imported : cards) {
        progress.advance(done++, std::ssize(cards));
        addMissingCode(db, t::zbozi_sk, imported[f::skupina]);
        addMissingCode(db, t::jednotky, imported[f::jednotka]);

        Record card = db.find(t::zbozi, "cislo = ?", imported[f::cislo_text]).value_or(imported);
        if (!card.isNew()) {
            if (existing == Skip)
                continue;
            overwrite(card, imported);
        }
        if (!context.isVatPayer())
            makeVatFree(card);
        db.save(card);
    }
}

/// What the sheet does not give stays, except that a price follows the other one and the rate.
void GoodsImport::overwrite(Record& stored, const Record& imported) const
{
    const bool hasNet = computeNet || !prod_zaklad.isEmpty();
    const bool hasGross = computeGross || !prod_cena.isEmpty();
    const std::pair<AnyField, bool> given[] = {
        {f::nazev, true},
        {f::prod_zaklad, hasNet},
        {f::dph_proc, !dph_proc.isEmpty()},
        {f::prod_cena, hasGross},
        {f::jednotka, !jednotka.isEmpty()},
        {f::skupina, !skupina.isEmpty()},
        {f::poznamka, !poznamka.isEmpty()},
    };
    for (const auto& [field, isGiven] : given) {
        if (isGiven)
            stored.setValue(field, imported.value(field));
    }

    if (!stored.changed(f::prod_zaklad) && !stored.changed(f::prod_cena) && !stored.changed(f::dph_proc))
        return;
    if (!hasGross)
        followNetPrice(stored);
    else if (!hasNet)
        followGrossPrice(stored);
}

} // namespace zepo
