/*
 * Edits one goods card on four tabs. The constructor first settles the record (an existing card, a
 * new one or a copy) and then builds the pages, whose controls work on that record. Net price, VAT
 * rate and gross price are tied together by change handlers on the first tab. Before a save,
 * check() turns down a card without a number or name or with a number already in use, and write()
 * adapts the card of a non-payer and stores it.
 */
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/picture_field.h"
#include "programy/framework/record_editor.h"
#include "programy/stock/goods_card.h"
#include "programy/stock/stock_forms.h"
#include "programy/stock/vat_rate_box.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QTabWidget>

namespace zepo {
namespace {

constexpr const char* price = "@Z 999 999 999.9999";
constexpr const char* amount = "@Z 999 999 999.99";
// Fits the longer picture: three groups of three digits, two spaces, the point and four decimals
// make 16 characters.
constexpr int numberWidth = 16;

/// Stock and purchase prices are only shown, and a save writes only what has changed. So it cannot undo a
/// document that was saved while the card was open.
class ZboziEdit : public RecordEditor {
public:
    explicit ZboziEdit(const Opening& opening) : RecordEditor(opening, t::zbozi, f::cislo_text)
    {
        if (param1() == u"K") {
            // The copy starts from a blank record, so saving it adds a card and leaves the source
            // alone. Only these six fields come over. The number stays empty and must be typed,
            // and stock figures, supplier, note and picture do not carry over. The VAT rate is
            // that of the source, which is why the default rate below skips copies.
            record = Record(t::zbozi).copy(
                record, {f::nazev, f::prod_zaklad, f::dph_proc, f::prod_cena, f::skupina, f::jednotka});
            setWindowTitle("Zboží - Kopie karty");
        } else {
            setWindowTitle(record.isNew() ? "Zboží - Nová karta" : "Zboží - Změna karty");
        }
        // Lest new goods of a payer be invoiced without VAT unnoticed; a non-payer's goods have none.
        if (record.isNew() && param1() != u"K" && context().isVatPayer())
            record.set(f::dph_proc, standardVatRate(db()));
        setHelpId(177);
        // The pointer is kept because check() switches tabs through it. It has no value before
        // this line.
        m_pages = &pages({
            {"&Obecné", "Obecné údaje", column({identity(), panelRow({selling(), stock()})})},
            {"Obje&dnávka", "", orderPage()},
            {"Poz&námka", "Poznámka", ui.memo(f::poznamka).tip("Poznámka")},
            {"O&brázek", "", picturePage()},
        });
        setBody(*m_pages);
    }

private:
    // For values the user may type. Its counterpart figure() takes the same arguments but only
    // displays, so moving a field from one to the other decides whether the card can change it.
    Ptextbox& number(const Field<Decimal>& field, const char* picture, const QString& tip)
    {
        return ui.number(field).picture(picture).chars(numberWidth).tip(tip);
    }

    Psaybox& figure(const Field<Decimal>& field, const char* picture, const QString& tip)
    {
        return ui.say(field).picture(picture).chars(numberWidth).tip(tip);
    }

    // Each call makes a new control. The first tab and the order tab both have one, and both edit
    // the same field.
    Pnabidka& unit() { return ui.pick(f::jednotka, lookups::jednotky).tip("Množstevní jednotka"); }

    QWidget& identity()
    {
        return fields({
            {"Číslo", ui.text(f::cislo_text).upper().tip("Číslo zboží")},
            {"Název", ui.text(f::nazev).tip("Název zboží")},
            {"Skupina", ui.pick(f::skupina, lookups::zbozi_sk).tip("Skupina zboží"),
             ui.sayEntry(f::skupina, lookups::zbozi_sk, f::popis)},
            {"Jednotka", unit(), ui.sayEntry(f::jednotka, lookups::jednotky, f::popis)},
        });
    }

    QWidget& selling()
    {
        // Passed as a function, so that the condition can be asked again later and is not fixed
        // while the page is built.
        const auto isPayer = [this] { return context().isVatPayer(); };
        // Shared by the net price and the rate: a new rate is handled from the net side, through
        // followNetPrice(). Only typing the gross price goes the other way, through
        // followGrossPrice().
        const auto fromNet = [this] { followNetPrice(record); };
        return group(
            "Prodej",
            fields({
                {"Kusová cena",
                 number(f::prod_zaklad, price, "Prodejní cena bez DPH (načítá se do prodejních dokladů)")
                     .onChange(fromNet)},
                {"DPH%", vatRateBox(ui, db(), {record, f::dph_proc}).visibleWhen(isPayer).onChange(fromNet)},
                {"Prodejní cena s DPH",
                 number(f::prod_cena, amount, "Prodejní cena s DPH").visibleWhen(isPayer).onChange([this] {
                     followGrossPrice(record);
                 })},
                {ui.check(f::uzavreno, "Uzavřeno").tip("Uzavřeno"),
                 ui.check(f::nesleva, "Neposkytovat slevu").tip("Nenabízet slevu při účtování")},
            }));
    }

    QWidget& stock()
    {
        // Prices per unit are shown with four decimals, the quantity and the total value with two.
        return group(
            "Sklad",
            fields({
                {"Průměrná pořizovací cena",
                 figure(f::prum_porizeni, price, "Průměrná pořizovací cena zásob")},
                {"Poslední pořizovací cena", figure(f::posl_porizeni, price, "Poslední pořizovací cena")},
                {"Zásoby množství", figure(f::zasoby, amount, "Zásoby zboží na všech skladových lokacích")},
                {"Zásoby v poř.ceně", figure(f::cca_porizeni, amount, "Zásoby zboží v pořizovací ceně")},
            }));
    }

    QWidget& orderPage()
    {
        return fields({
            {"Dodavatel",
             ui.pick(f::dodavatel, lookups::adresar.with("Dodavatel")).tip("Dodavatel podle číselníku")},
            {"Číslo dodavatele", ui.text(f::cislo_dod).upper().tip("Číslo zboží dodavatele")},
            {"Nákupní cena", number(f::nakupni_cena, amount, "Nákupní cena od dodavatele")},
            {"Minimální množství", number(f::minimum, amount, "Minimální zásoba pro přiobjednání")},
            {"V balení", number(f::vbaleni, amount, "Množství jednotek v balení")},
            {"Jednotka", unit()},
            {"Hmotnost", number(f::hmotnost, amount, "Hmotnost jednotky zboží")},
        });
    }

    QWidget& picturePage()
    {
        // This object is local and ends with the method; only the widgets it hands out stay on the
        // page. The filter has its placeholder twice, for the label and for the pattern, so for
        // png it reads "Obrázek (*.png)|*.png".
        const PictureField obrazek(*this, record, f::obrazek,
                                   {.name = "obrázek",
                                    .importTip = "Vyberte obrázek",
                                    .deleteTip = "Vymaže obrázek",
                                    .exportTip = "Uloží obrázek na disk",
                                    .importInstruction = "Importovat obrázek",
                                    .unsupported = "Obrázek není v podporovaném formátu.",
                                    .exportFilter = "Obrázek (*.%1)|*.%1",
                                    .fileName = f::cislo_text});
        return column({obrazek.buttons(), obrazek.picture()});
    }

    bool check() override
    {
        // Number and name, the fields that can be refused here, are on the first tab. It is
        // brought up before the tests, so that the user sees the field a message is about. The
        // switch happens even if the card then passes.
        m_pages->setCurrentIndex(0);
        if (!require(f::cislo_text, "Není zadáno číslo zboží.")
            || !require(f::nazev, "Není zadán název zboží."))
            return false;
        // Reached only with a number filled in, so an empty one is reported as missing and never
        // as a duplicate. For a taken number the result is whatever refuse() returns.
        return !isTaken(f::cislo_text)
               || refuse(f::cislo_text,
                         inputError("Zboží již existuje.",
                                    "Číslo zboží musí být unikátní, nemůže se opakovat. Zvolte jiné číslo."));
    }

    void write(Record& card) override
    {
        // A non-payer does not see the rate or the gross price, yet a copied card may bring both
        // along. So the card is adapted here, and it must happen before the save to be stored.
        if (!context().isVatPayer())
            makeVatFree(card);
        db().save(card);
    }

    QTabWidget* m_pages;
};

} // namespace

void registerZboziEdit(FormRegistry& registry)
{
    registry.add<ZboziEdit>("zbozi_edit");
}

} // namespace zepo
