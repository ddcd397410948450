/*
 * Supplies a list form and an editor form for two tables whose rows are keyed by a date. A
 * DatedRates value describes one table completely: captions, tips, messages and amount fields.
 * codeListOf turns it into grid columns for the list, and DatedRatesEdit turns the same value into
 * input lines and checks. The list is tied to its editor by the name that DatedRates::editor()
 * builds, and registration uses that function too, so the two cannot drift apart.
 */
#include "platform/date.h"
#include "programy/assets/trips.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/record_editor.h"
#include "schema/fields.h"
#include "schema/tables.h"

// Fuel prices and allowance rates: two code lists whose rows hold from a date on.

namespace zepo {
namespace {

// One amount column of a rates table. The texts come in two pairs because the list and the editor
// word the same field differently.
struct DatedAmount {
    Field<Money> field;
    /// In the list.
    QString caption;
    QString headerTip;
    /// In the editor.
    QString label;
    QString tip;
};

struct DatedRates {
    // A reference, so the table has to outlive each description and each form that holds one. The
    // copies of a description share it.
    const Table& table;
    QString objectName;
    QString listCaption;
    QString editorCaption;
    int helpId = 0;
    // Reaches the list's columns through codeListOf; the editor's fields do not look at it. It
    // stays false unless a description sets it, as allowanceRates() does not.
    bool blankZero = false;
    QString dateTip;
    QString noDate;
    // A finished message where noDate is bare text, since one table's message has a single text
    // and the other's has two.
    Message dateTaken;
    std::vector<DatedAmount> amounts;

    // A table named "x" has its editor under "x_edit".
    QString editor() const { return table.name() + "_edit"; }
};

DatedRates fuelPrices()
{
    return {
        .table = t::phm,
        .objectName = "CenyPhm",
        .listCaption = "Ceny PHM při použití soukromého vozidla",
        .editorCaption = "Ceny PHM při použití soukromého vozidla",
        .helpId = 105,
        .blankZero = true,
        .dateTip = "Počáteční datum platnosti",
        .noDate = "Není zadáno datum platnosti.",
        .dateTaken = inputError("Datum již existuje ! Zvolte jiné datum."),
        .amounts =
            {
                {f::special, "Speciál", "Cena benzinu Speciál", "Speciál", "Cena benzínu speciál"},
                {f::super, "Super", "Cena benzinu Super", "Super", "Cena benzínu super"},
                {f::natural, "Naturál", "Cena benzinu Naturál", "Naturál", "Cena benzínu naturál"},
                {f::super_plus, "Super +", "Cena benzinu Super plus", "Super +", "Cena benzínu super+"},
                {f::nafta, "Nafta", "Cena nafty", "Nafta", "Cena nafty "},
                {f::nafta_plus, "Nafta +", "Cena nafty plus", "Nafta +", "Cena nafty+"},
                {f::jine1, "Jiné 1", "Jiné 1", "Jiné 1", "Cena jiné PHM"},
                {f::jine2, "Jiné 2", "Jiné 2", "Jiné 2", "Cena jiné PHM"},
                {f::jine3, "Jiné 3", "Jiné 3", "Jiné3", "Cena jiné PHM"},
            },
    };
}

DatedRates allowanceRates()
{
    return {
        .table = t::nahrady,
        .objectName = "SAZBYNAHRAD",
        .listCaption = "Sazby náhrad za použití soukromého vozidla",
        .editorCaption = "Náhrady za použití soukromého vozidla",
        .helpId = 130,
        .dateTip = "Datum od kdy platí sazba",
        .noDate = "Není zadáno datum počátku platnosti.",
        .dateTaken = inputError("Datum platnosti již existuje.", "Zvolte jiné datum."),
        .amounts =
            {
                {f::motocykl, "Motocykl", "Náhrady za použití motocyklu", "Motocykl", "Sazba pro motocykl"},
                {f::os_auto, "Os.auto ", "Náhrady za použití osobního automobilu", "Osobní auto",
                 "Sazba pro osobní automobil"},
                {f::nakl_auto, "Nákladní", "Náhrady za použití nákladní auto", "Nákladní auto",
                 "Sazba pro nákladní automobil"},
                {f::zvl_auto, "Zvláštní ", "Náhrady za použití zvláštního vozidla", "Zvláštní vozidlo",
                 "Sazba pro zvláštní vozidlo"},
            },
    };
}

class DatedRatesEdit : public RecordEditor {
public:
    DatedRatesEdit(const Opening& opening, const DatedRates& rates)
        : RecordEditor(opening, rates.table, f::datum), m_rates(rates)
    {
        setWindowTitle(rates.editorCaption);
        setHelpId(rates.helpId);
        std::vector<Items> lines;
        // The date comes first, then the amounts in the order of the description, which is thereby
        // the order of the lines on the form.
        lines.push_back({"Platí od", ui.date(f::datum).tip(rates.dateTip)});
        for (const DatedAmount& amount : rates.amounts)
            lines.push_back({amount.label, ui.number(amount.field).picture("99.99").tip(amount.tip)});
        // Half as much again as the caption: one 400 pixels wide makes the body at least 600 wide.
        QWidget& body = fields(lines);
        // The caption is longer than any of the lines.
        body.setMinimumWidth(fontMetrics().horizontalAdvance(rates.editorCaption) * 3 / 2);
        setBody(body);
    }

private:
    bool check() override
    {
        // A missing date is refused first, and && then stops, so isTaken() is asked only once
        // there is a date. With a free date the second half is true without refuse() being called.
        return require(f::datum, m_rates.noDate)
               && (!isTaken(f::datum) || refuse(f::datum, m_rates.dateTaken));
    }

    // A copy, so that check() does not depend on how long the constructor's argument lives.
    DatedRates m_rates;
};

CodeList codeListOf(const DatedRates& rates)
{
    // The columns follow the editor's order: the date, then the amounts as the description lists
    // them.
    GridColumns columns{col(f::datum, "Platí od", 11).tip("Počáteční datum platnosti")};
    for (const DatedAmount& amount : rates.amounts) {
        columns.push_back(col(amount.field, amount.caption, 8)
                              .picture("99.99")
                              .blankZero(rates.blankZero)
                              .tip(amount.headerTip));
    }
    return {.list = {.objectName = rates.objectName,
                     .caption = rates.listCaption,
                     .helpId = rates.helpId,
                     .key = f::datum,
                     .columns = columns},
            .table = rates.table,
            .editor = rates.editor(),
            .title = f::popis};
}

class DatedRatesList : public Ciselnik {
public:
    DatedRatesList(const Opening& opening, const DatedRates& rates) : Ciselnik(opening, codeListOf(rates)) {}

private:
    Message deleteQuestion(const Record& row) const override
    {
        // The row is identified by its date, formatted for reading; the second argument stays
        // empty.
        return deleteCodeQuestion(formatDate(row[f::datum]), {});
    }
};

} // namespace

void registerDatedRates(FormRegistry& registry)
{
    // The two descriptions live only as long as this loop, so a form opened later needs its own
    // copy of them.
    for (const DatedRates& rates : {fuelPrices(), allowanceRates()}) {
        registry.add<DatedRatesList>(rates.table.name(), rates);
        registry.add<DatedRatesEdit>(rates.editor(), rates);
    }
}

} // namespace zepo
