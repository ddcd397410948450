#include "programy/stock/goods_import.h"

#include "platform/picture.h"
#include "platform/text.h"
#include "platform/workbook.h"
#include "programy/stock/goods_card.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace zepo {
namespace {

using Letter = QString GoodsImport::*;

/// A column of the sheet as the user chose it, and what it holds, for the messages.
struct ImportedColumn {
    Letter letter;
    const char* field;
    const char* meaning;
};

constexpr ImportedColumn importedColumns[] = {
    {&GoodsImport::cislo, "cislo", "číslo zboží"},
    {&GoodsImport::nazev, "nazev", "název"},
    {&GoodsImport::prod_zaklad, "prod_zaklad", "kusová cena"},
    {&GoodsImport::dph_proc, "dph_proc", "sazba DPH"},
    {&GoodsImport::prod_cena, "prod_cena", "prodejní cena s DPH"},
    {&GoodsImport::jednotka, "jednotka", "jednotka"},
    {&GoodsImport::skupina, "skupina", "skupina"},
    {&GoodsImport::poznamka, "poznamka", "poznámka"},
};

const ImportedColumn& columnOf(Letter letter)
{
    return *std::ranges::find(importedColumns, letter, &ImportedColumn::letter);
}

GoodsImport::Objection objection(const QString& control, const QString& text, const QString& expanded)
{
    return {inputError(text, expanded), control};
}

const QString nothingRead = " Nenačetlo se nic.";

/// Refuses the whole sheet for a cell of the column, and points to the column's control.
GoodsImport::Objection cellObjection(Letter letter, const QString& text, const QString& expanded)
{
    return objection(QString("zb_") + columnOf(letter).field, text, expanded + nothingRead);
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

    try {
        for (int row = odradku; row <= std::min(doradku, sheet.lastRow()); ++row) {
            const Decimal rate = figureAt(sheet, row, &GoodsImport::dph_proc).value;
            if (known.contains(rate))
                continue;
            const QString footer = "Sazba DPH: " + rate.rounded(0).toString(0)
                                   + "%\nZboží: " + sheet.at(row, columnNumber(cislo)).text();
            // The footer gives the rate as a whole number, which may be a rate of the list: 0,21 from a cell
            // formatted as a percentage reads as 0.
            const int column = columnNumber(dph_proc);
            const SheetCell given = sheet.at(row, column);
            const QString cell =
                given.kind() == SheetCell::Kind::Empty
                    ? QString("Buňka %1 je prázdná, což je sazba 0, a ta v číselníku sazeb DPH není.")
                          .arg(cellName(row, column))
                    : QString("Buňka %1 obsahuje %2, ale taková sazba v číselníku sazeb DPH není. Sazbu "
                              "zadejte číslem (21), ne ve formátu procent: buňka, která ukazuje 21 %, "
                              "obsahuje číslo 0,21.")
                          .arg(cellName(row, column), given.described());
            return Objection{inputError("Neplatná sazba DPH.", cell + nothingRead, footer), "zb_cislo"};
        }
    } catch (const Objection& objection) {
        return objection;
    }
    return std::nullopt;
}

std::variant<GoodsImport::Reading, GoodsImport::Objection> GoodsImport::read(Database& db,
                                                                             const Worksheet& sheet) const
{
    if (std::optional<Objection> objection = checkRates(db, sheet))
        return *std::move(objection);
    Reading reading;
    Records& cards = reading.cards;
    std::map<QString, int> rowOfCode;
    try {
        for (int row = odradku; row <= std::min(doradku, sheet.lastRow()); ++row) {
            std::optional<Record> card = cardOf(sheet, row, reading);
            if (!card) {
                // A row that shows nothing, as the empty rows between groups of goods, is none that the user
                // misses.
                if (isSeen(sheet, row) && reading.incomplete++ == 0) {
                    reading.firstIncomplete = row;
                    const bool hasCode = !sheet.at(row, columnNumber(cislo)).text().isEmpty();
                    reading.emptyCell = cellName(row, columnNumber(hasCode ? nazev : cislo));
                }
                continue;
            }
            const QString code = (*card)[f::cislo_text];
            if (const auto [earlier, isNew] = rowOfCode.emplace(code, row); !isNew) {
                const int column = columnNumber(cislo);
                return cellObjection(
                    &GoodsImport::cislo, "Číslo zboží " + code + " je v souboru dvakrát.",
                    QString("Řádky %1 a %2 (buňky %3 a %4) mají stejné číslo zboží. Každá karta smí být v "
                            "souboru jen jednou, jinak by se jeden z řádků ztratil.")
                        .arg(QString::number(earlier->second), QString::number(row),
                             cellName(earlier->second, column), cellName(row, column)));
            }
            cards.push_back(std::move(*card));
        }
    } catch (const Objection& objection) {
        return objection;
    }
    return reading;
}

bool GoodsImport::isSeen(const Worksheet& sheet, int row) const
{
    for (const ImportedColumn& column : importedColumns) {
        if ((this->*column.letter).isEmpty())
            continue;
        const SheetCell cell = sheet.at(row, columnNumber(this->*column.letter));
        switch (cell.kind()) {
        case SheetCell::Kind::Empty:
        case SheetCell::Kind::EmptyResult:
            break;
        case SheetCell::Kind::Text:
            if (!cell.text().isEmpty())
                return true;
            break;
        default:
            return true;
        }
    }
    return false;
}

bool GoodsImport::isFirmCurrency(const QString& sign) const
{
    // The sign that a sheet writes for the firm's currency, whatever abbreviation the firm gave it.
    static const std::pair<QStringView, QStringView> usualSigns[] = {{u"CZK", u"Kč"}, {u"EUR", u"€"}};
    const auto is = [&sign](QStringView other) { return sign.compare(other, Qt::CaseInsensitive) == 0; };
    if (is(menafirmy) || is(menafirmykod))
        return true;
    return std::ranges::any_of(usualSigns, [&](const auto& usual) {
        return is(usual.second) && menafirmykod.compare(usual.first, Qt::CaseInsensitive) == 0;
    });
}

SheetCell::Figure GoodsImport::figureAt(const Worksheet& sheet, int row, Letter letter) const
{
    const int column = columnNumber(this->*letter);
    const SheetCell cell = sheet.at(row, column);
    // A card keeps its prices in the firm's currency, and the import converts none by a rate: a price that
    // the sheet shows in another would be stored as if it were in the firm's.
    const QString currency = cell.currency();
    const bool isPrice = letter == &GoodsImport::prod_zaklad || letter == &GoodsImport::prod_cena;
    if (isPrice && !currency.isEmpty() && !isFirmCurrency(currency))
        throw cellObjection(
            letter, "Cena v buňce " + cellName(row, column) + " je v měně „" + currency + "“.",
            QString("Ze sloupce %1 se čte %2 a buňka %3 obsahuje %4. Karta zboží má ceny v %5 a import je "
                    "nepřepočítává kurzem, cenu v jiné měně by tedy uložil jako %5. Přepočtěte ceny v sešitu "
                    "na %5, nebo jsou-li v %5, dejte buňkám formát bez měny.")
                .arg(this->*letter, columnOf(letter).meaning, cellName(row, column), cell.described(),
                     menafirmy));
    // A card keeps four decimal places, and a figure with more is rounded to them, as a price that a formula
    // works out often has them.
    if (const std::optional<SheetCell::Figure> figure = cell.roundedFigure())
        return *figure;
    if (cell.holdsFigure())
        throw tooLarge(letter, row, cell, false);
    throw cellObjection(
        letter, "Buňka " + cellName(row, column) + " obsahuje " + cell.described() + ", ne číslo.",
        QString(
            "Ze sloupce %1 se čte %2. Číslo může mít znaménko, mezery mezi tisíci a desetinnou čárku, nebo "
            "tečku, když v něm čárka není: -1 234,50. Prázdná buňka je 0.")
            .arg(this->*letter, columnOf(letter).meaning));
}

GoodsImport::Objection GoodsImport::tooLarge(Letter letter, int row, const SheetCell& cell,
                                             bool withVat) const
{
    const QString place = cellName(row, columnNumber(this->*letter));
    const QString largest =
        formatNumber(Decimal(Decimal::fromRaw(std::numeric_limits<qint64>::max()).whole()), 0);
    const QString why = withVat
                            ? "Cena s DPH by z ní byla větší, než karta zboží pojme (nejvýš " + largest + ")."
                            : "Karta zboží pojme nejvýš " + largest + ".";
    return cellObjection(letter, "Číslo v buňce " + place + " je příliš velké.",
                         QString("Ze sloupce %1 se čte %2 a buňka %3 obsahuje %4. %5")
                             .arg(this->*letter, columnOf(letter).meaning, place, cell.described(), why));
}

QString GoodsImport::textAt(const Worksheet& sheet, int row, Letter letter) const
{
    const int column = columnNumber(this->*letter);
    const SheetCell cell = sheet.at(row, column);
    switch (cell.kind()) {
    case SheetCell::Kind::Empty:
    case SheetCell::Kind::EmptyResult:
    case SheetCell::Kind::Text:
    case SheetCell::Kind::Number:
        return cell.text();
    default:
        // An error or a logical value is no text, and a date has no text of its own but the format that shows
        // it, which the file does not always keep: read as empty, it would skip the row or empty the field.
        throw cellObjection(
            letter, "Buňka " + cellName(row, column) + " obsahuje " + cell.described() + ", ne text.",
            QString("Ze sloupce %1 se čte %2. Napište do buňky text nebo číslo, nebo ji nechte "
                    "prázdnou; datum napište jako text.")
                .arg(this->*letter, columnOf(letter).meaning));
    }
}

std::optional<Record> GoodsImport::cardOf(const Worksheet& sheet, int row, Reading& reading) const
{
    const auto text = [&](Letter letter) { return textAt(sheet, row, letter); };
    // A row without a code or a name makes no card, so nothing of it can be read wrong: a sheet may hold
    // formulas below its last card.
    const QString code = upper(text(&GoodsImport::cislo));
    if (code.isEmpty())
        return std::nullopt;
    requireVisible(&GoodsImport::cislo, code, row);
    const QString name = text(&GoodsImport::nazev);
    if (name.isEmpty())
        return std::nullopt;
    requireVisible(&GoodsImport::nazev, name, row);
    const QString unit = text(&GoodsImport::jednotka);
    requireVisible(&GoodsImport::jednotka, unit, row);
    const QString group = upper(text(&GoodsImport::skupina));
    requireVisible(&GoodsImport::skupina, group, row);
    const QString note = text(&GoodsImport::poznamka);
    const auto figure = [&](Letter letter) {
        const SheetCell::Figure read = figureAt(sheet, row, letter);
        if (read.isRounded && reading.rounded++ == 0)
            reading.firstRounded = cellName(row, columnNumber(this->*letter));
        return read.value;
    };
    const Money net = figure(&GoodsImport::prod_zaklad);
    const qint64 rate = figure(&GoodsImport::dph_proc).whole();
    const Money gross = figure(&GoodsImport::prod_cena);

    Record card(t::zbozi);
    const std::tuple<Letter, AnyField, QString> texts[] = {
        {&GoodsImport::cislo, f::cislo_text, code},  {&GoodsImport::nazev, f::nazev, name},
        {&GoodsImport::jednotka, f::jednotka, unit}, {&GoodsImport::skupina, f::skupina, group},
        {&GoodsImport::poznamka, f::poznamka, note},
    };
    // Nothing is cut: a shorter code could be another card's, a shorter group another group.
    for (const auto& [letter, field, value] : texts) {
        const int width = t::zbozi.column(field).width;
        if (width > 0 && value.size() > width) {
            const int column = columnNumber(this->*letter);
            throw cellObjection(
                letter, "Text v buňce " + cellName(row, column) + " je příliš dlouhý.",
                QString(
                    "Ve sloupci %1 je %2 o nejvýš %3 znacích, ale buňka %4 obsahuje %5 o %6 znacích. Zkraťte "
                    "ho v sešitu, nebo vyberte jiný sloupec; program texty nezkracuje.")
                    .arg(this->*letter, columnOf(letter).meaning, QString::number(width),
                         cellName(row, column), sheet.at(row, column).described(),
                         QString::number(value.size())));
        }
        card.setValue(field, value);
    }
    // The price with VAT that follows from the net price must fit too, here or when a card is overwritten:
    // where the sheet gives no rate, at the card's own, which has two digits at most. One that follows from
    // the price with VAT is smaller than it.
    Money withVat = gross;
    if (computeGross || prod_cena.isEmpty()) {
        constexpr qint64 highestRate = 99;
        try {
            const Money computed = grossPrice(net, dph_proc.isEmpty() ? highestRate : rate, Decimal::places);
            if (computeGross)
                withVat = computed;
        } catch (const ArithmeticError&) {
            throw tooLarge(&GoodsImport::prod_zaklad, row, sheet.at(row, columnNumber(prod_zaklad)), true);
        }
    }
    return card.set(f::dph_proc, rate)
        .set(f::prod_zaklad, computeNet ? netPrice(gross, rate) : net)
        .set(f::prod_cena, withVat);
}

void GoodsImport::requireVisible(Letter letter, const QString& code, int row) const
{
    // A code is compared character by character, so one that the user cannot see or type would make a
    // card, a unit or a group that looks like another and is never found. A name is one line of what the
    // user sees, so it may hold such a character among others, as a soft hyphen, but no control character,
    // and it must show something. Characters past the first 65 536 (the invisible tags among them) are made
    // of two halves, which are no characters of their own.
    const auto isControl = [](char32_t character) {
        switch (QChar::category(character)) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
        }
    };
    const auto isHidden = [&](char32_t character) {
        return isControl(character) || QChar::category(character) == QChar::Other_Format
               || (letter == &GoodsImport::nazev && QChar::isSpace(character));
    };
    const auto firstOf = [&](const auto& isFound) -> std::pair<qsizetype, char32_t> {
        for (qsizetype at = 0, length = 1; at < code.size(); at += length) {
            char32_t character = code[at].unicode();
            length = 1;
            if (code[at].isHighSurrogate() && at + 1 < code.size() && code[at + 1].isLowSurrogate()) {
                character = QChar::surrogateToUcs4(code[at], code[at + 1]);
                length = 2;
            }
            if (isFound(character))
                return {at, character};
        }
        return {code.size(), 0};
    };
    auto [at, hidden] = letter == &GoodsImport::nazev ? firstOf(isControl) : firstOf(isHidden);
    if (at == code.size() && letter == &GoodsImport::nazev
        && firstOf([&](char32_t character) { return !isHidden(character); }).first == code.size())
        std::tie(at, hidden) = firstOf(isHidden);
    if (at == code.size())
        return;
    struct Forms {
        Letter letter;
        const char* subject;
        const char* inside;
        const char* atStart;
    };
    static constexpr Forms forms[] = {
        {&GoodsImport::cislo, "Číslo zboží", "V čísle zboží", "Na začátku čísla zboží je"},
        {&GoodsImport::nazev, "Název", "V názvu", "Na začátku názvu je"},
        {&GoodsImport::jednotka, "Jednotka", "V jednotce", "Na začátku jednotky je"},
        {&GoodsImport::skupina, "Skupina", "Ve skupině", "Na začátku skupiny je"},
    };
    const Forms& said = *std::ranges::find(forms, letter, &Forms::letter);
    const QString before = code.left(at);
    const QString place = cellName(row, columnNumber(this->*letter));
    const QString found =
        QString("%1 znak U+%2")
            .arg(before.isEmpty() ? QString(said.atStart) : QString("%1 je za „%2“").arg(said.inside, before),
                 QString::number(uint(hidden), 16).toUpper().rightJustified(4, u'0'));
    QString fault = "obsahuje neviditelný znak";
    QString why = ", řídicí nebo neviditelný (konec řádku, tabulátor, mezera nulové šířky, měkké rozdělení). "
                  "Text s ním vypadá stejně jako jiný, a přece je jiný. Znak v sešitu smažte.";
    if (letter == &GoodsImport::nazev && isControl(hidden)) {
        fault = "obsahuje řídicí znak";
        why = ", řídicí (konec řádku, tabulátor). Název karty je jeden řádek textu. Znak v sešitu smažte.";
    } else if (letter == &GoodsImport::nazev) {
        fault = "je jen z neviditelných znaků";
        why = " a za ním už jen mezery a neviditelné znaky, takže název není vidět. Napište do buňky název.";
    }
    throw cellObjection(letter, QString("%1 v buňce %2 %3.").arg(said.subject, place, fault), found + why);
}

GoodsImport::Outcome GoodsImport::store(const Context& context, const Records& cards) const
{
    Database& db = context.db();
    Progress progress(context.dialogue(), "Import zboží");
    Outcome outcome;
    qint64 done = 0;
    for (const Record& imported : cards) {
        progress.advance(done++, std::ssize(cards));
        addMissingCode(db, t::zbozi_sk, imported[f::skupina]);
        addMissingCode(db, t::jednotky, imported[f::jednotka]);

        Record card = db.find(t::zbozi, "cislo = ?", imported[f::cislo_text]).value_or(imported);
        const bool isNew = card.isNew();
        if (!isNew && existing == Skip) {
            ++outcome.kept;
            continue;
        }
        if (!isNew)
            overwrite(card, imported);
        if (!context.isVatPayer())
            makeVatFree(card);
        if (!isNew && !card.changed()) {
            ++outcome.kept;
            continue;
        }
        db.save(card);
        ++(isNew ? outcome.added : outcome.overwritten);
    }
    return outcome;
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
