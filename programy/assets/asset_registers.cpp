/*
 * Shows the registers of long-term and small assets with their pages of sums. A register reads its
 * view with the ends of the open year bound to it, and the rows read are then passed on to the
 * functions that sum them. summedYear() decides from the filter whether the sums cover the open
 * year or all time, and the caption, the lines and the table of rates all ask it, so that they
 * agree. The columns of the view carry the names that the sums read, so the two must change
 * together.
 */
#include "programy/assets/asset_forms.h"
#include "programy/assets/asset_sums.h"
#include "programy/assets/movement_columns.h"
#include "programy/documents/deletion.h"
#include "programy/documents/document_list.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/form_registry.h"

namespace zepo {
namespace {

/// A list of asset cards. Its view and its filter may name the open year's ends as `:zacatek` and `:konec`.
class AssetRegister : public DocumentList {
protected:
    using DocumentList::DocumentList;

    /// The open year while the filter asks for the state in it and for no other dates.
    std::optional<int> summedYear() const
    {
        // The filter's rows are looked up by their captions, so a caption changed in the filter
        // must be changed here too.
        const auto isSet = [this](const char* row) { return !filter().value(row).isEmpty(); };
        // With 2023 open, the state in the period alone gives 2023. If a date of acquisition is
        // filled in as well, there is no year and the sums run over all time, because the cards
        // are then chosen by other dates.
        const bool yearMode = isSet("Aktuální stav v období") && !isSet("Datum pořízení")
                              && !isSet("Datum zařazení") && !isSet("Datum vyřazení");
        return yearMode ? std::optional(context().obdobirok) : std::nullopt;
    }

    void addSumsPage(Statistics statistics)
    {
        statistics.columns = {col(f::popis, "Popis", 28), col(f::sumcelkem, "Celkem", 16)};
        // Worked out on demand and not once, since the filter can change while the register is
        // open.
        statistics.caption = [this]() -> QString {
            const std::optional<int> year = summedYear();
            return year ? QString("Součty dle výběru za období 01.01.%1 - 31.12.%1").arg(*year)
                        : "Součty dle výběru";
        };
        QWidget& page = addStatisticsPage(std::move(statistics));
        // The condition is constantly false, so printing is never available on the page of sums.
        offerPrint().within(page).when([] { return false; });
    }

private:
    std::optional<Records> readRows(const ListCondition& condition) override
    {
        const int year = context().obdobirok;
        // The year is bound whatever the filter says. The yearly depreciation and the residual
        // value in the list thus belong to the open year even when summedYear() is empty.
        return description().view.read(
            db(), condition,
            Bindings().set("zacatek", firstDayOfYear(year)).set("konec", lastDayOfYear(year)));
    }

    /// A card posts nothing, so no locked period guards it.
    bool remove(const Record& card) override
    {
        // A row of the register also holds computed columns, so only the fields it has in common
        // with the head table are copied into the record to be deleted.
        return removeWhenConfirmed(context(), documentKind(), Record(*documentKind().head).copyCommon(card));
    }
};

/// The columns that both registers have.
class AssetColumns : public DocumentColumns {
public:
    using DocumentColumns::DocumentColumns;

    GridColumn porizeno() const { return date("Pořízeno", "Datum pořízení"); }
    GridColumn inventoryNumber() const
    {
        return col(f::cislo, "Číslo", 6).tip("Číslo dokladu").picture("@L 99999");
    }
    // The centre and the placement take up room only when their code lists have entries.
    GridColumn centre() const { return hiddenWhileEmpty(stredisko(), t::strediska); }
    GridColumn umisteni() const { return hiddenWhileEmpty(col(f::umisteni, "Umístění", 8), t::umisteni); }
    GridColumn vyrazeno() const { return col(f::vyrazeno, "Vyřazeno", 10).tip("Datum vyřazení"); }
    GridColumn zpusob(const QString& caption) const
    {
        return col(f::zpusob, caption, 16).tip("Způsob - důvod vyřazení");
    }
};

// Adds to each card the sums of its movements by kind. Acquisition of 100 000, improvement of 20
// 000 and depreciation of -10 000 last year and -22 000 this year give `vstupni` 120 000, `odpis`
// -22 000 and `zustatek` 88 000.
View pim_m()
{
    const auto moved = [](const AnyField& column, const QString& condition) {
        // A movement that misses the condition counts as NULL, which SQL sums skip. The column
        // name comes from the field, so the sums can read the result by that same field.
        return rowSumSql(kinds::im, "iif(" + condition + ", r.pohyb, NULL)") + " AS " + column.name();
    };
    // The letters repeat the constants of pohyb_im and must stay equal to them. Only `odpis` is
    // limited to the year; `zustatek` takes everything up to its end, and the others take
    // movements of any date.
    View view = documentView(kinds::im, {},
                             {moved(f::porizovaci, "r.kod = 'A'"), moved(f::zhodnoceni, "r.kod = 'H'"),
                              moved(f::vstupni, "r.kod IN ('A', 'H')"), moved(f::vyrazeni, "r.kod = 'V'"),
                              moved(f::odpis, "r.kod = 'O' AND r.datum BETWEEN :zacatek AND :konec"),
                              moved(f::zustatek, "r.datum <= :konec")});
    // Number and series settle the order of cards that share their dates. The series is compared
    // by the collation `czech`, which the connection has to provide.
    view.order = "porizeno, zarazeno, doklad COLLATE czech, cislo";
    return view;
}

// Acquisition, improvement and disposal prices start hidden, yet the sums need them, so they must
// stay in the view even if their columns go.
DocumentListDescription longTermAssets(const Context& context)
{
    const AssetColumns c(context, kinds::im);
    const QString year = QString::number(context.obdobirok);
    return {
        .kind = kinds::im,
        .objectName = "InvMajetek",
        .caption = "Dlouhodobý majetek",
        .helpId = longTermAssetsTopic,
        .pageTip = "Deník dlouhodobého majetku podle výběru",
        .view = pim_m(),
        .columns = {markColumn(), c.porizeno(), c.doklad(), c.inventoryNumber(),
                    col(f::nazev, "Název", 28).tip("Název majetku").stretch(),
                    col(f::vstupni, "Vstupní", 13).tip("Vstupní cena"),
                    col(f::porizovaci, "Pořizovací", 13).tip("Pořizovací cena").hidden(),
                    col(f::zhodnoceni, "Zhodnocení", 13).tip("Cena zhodnocení").hidden(),
                    col(f::odpis, "Odpis za rok", 13).tip("Odpis za rok " + year),
                    col(f::zustatek, "Zůstatek", 13).tip("Zůstatek k 31.12." + year),
                    col(f::vyrazeni, "Vyřazení", 13).tip("Cena při vyřazení").hidden(),
                    col(f::odp_skup, "Sazba", 6).tip("Odpisová skupina"), c.centre(), c.umisteni(),
                    col(f::zarazeno, "Zařazeno", 10).tip("Zařazeno do užívání"), c.vyrazeno(),
                    c.zpusob("Způsob vyřazení"), c.poznamka()},
        .rowColumns = assetMovementColumns("Úč.případ", "Odpisový koeficient"),
    };
}

class Majetek : public AssetRegister {
public:
    explicit Majetek(const Opening& opening)
        : AssetRegister(opening, longTermAssets(opening.workspace.context()))
    {
        // Depreciation by series, rate and centre makes sense for one year only. The table is
        // therefore offered under the same condition as its lines, and without a year the lines
        // are empty.
        const StatisticsTable groups{
            .name = "TempSazby",
            .title = "Odpisy podle sazeb",
            .columns = {col(f::doklad, "Dokl.", 5).tip("Doklad"),
                        col(f::odp_skup, "Sazba", 6).tip("Odpisová sazba"),
                        col(f::stredisko, "Stř.", 5).tip("Středisko"), col(f::odpis, "Odpis", 16)},
            .lines =
                [this](const Records& cards) {
                    return summedYear() ? depreciationByGroup(db(), cards, *summedYear()) : Records();
                },
        };
        addSumsPage(
            {.notice = "Sečítám salda investičního majetku.",
             .lines = [this](const Records& cards) { return longTermAssetSums(db(), cards, summedYear()); },
             .beside = groups,
             .besideWhen = [this] { return summedYear().has_value(); }});
    }

    PrintData printData() override
    {
        // Adds the kinds of movement to the data of the base class, so that a printout can find
        // the text for a kind's code.
        PrintData data = AssetRegister::printData();
        data.tables["pohyb_im"] = pohyb_im::all();
        return data;
    }
};

// `celkem` is computed in the view, 4 pieces at 2500 making 10 000. Its column starts hidden, but
// smallAssetSums() adds up this value.
DocumentListDescription smallAssets(const Context& context)
{
    const AssetColumns c(context, kinds::dkp);
    return {
        .kind = kinds::dkp,
        .objectName = "DrobnyMajetek",
        .caption = "Drobný majetek",
        .helpId = smallAssetsTopic,
        .pageTip = "Deník drobného majetku podle výběru",
        .view = documentView(kinds::dkp, {}, {"m.pocet_kusu * m.cena_kus AS celkem"}),
        .columns = {c.porizeno(), c.doklad(), c.inventoryNumber(),
                    col(f::nazev, "Název", 32).tip("Název drobného majetku").stretch(),
                    col(f::pocet_kusu, "Kusů", 6).tip("Počet pořízených kusů").picture("@Z 999999"),
                    col(f::cena_kus, "Cena za kus", 13),
                    col(f::celkem, "Celkem", 14).tip("Cena celkem").hidden(), c.centre(), c.umisteni(),
                    c.vyrazeno(), c.zpusob("Důvod vyřazení"), c.poznamka()},
    };
}

class Dkp : public AssetRegister {
public:
    explicit Dkp(const Opening& opening) : AssetRegister(opening, smallAssets(opening.workspace.context()))
    {
        // Small assets have no movements, so their sums come from the rows already read and need
        // no database.
        addSumsPage({.notice = "Sečítám salda drobného majetku.",
                     .lines = [this](const Records& cards) { return smallAssetSums(cards, summedYear()); }});
    }
};

} // namespace

void registerAssetRegisters(FormRegistry& registry)
{
    registry.add<Majetek>("majetek");
    registry.add<Dkp>("dkp");
}

} // namespace zepo
