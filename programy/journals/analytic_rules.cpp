/*
 * Checks a row of the cash journal against its analytic category and reminds the user of purchased
 * assets. checkAnalytika() looks the category up, tests a table of forbidden combinations and
 * returns the category's `operace`. The caller collects these values over its rows and hands them
 * to remindOfAssets() once.
 */
#include "programy/journals/analytic_rules.h"

#include "programy/documents/row_vat.h"

namespace zepo {
namespace {

// A rule is a condition that must not hold: `broken` is true for a row that violates it. The focus
// goes to the category unless the rule names another cell.
struct Rule {
    bool broken = false;
    const char* text = nullptr;
    AnyField focus = f::analytika;
};

/// Names the row, since the message shows before the focus has gone to it.
QString namedRow(const Document& entry, const Record& row)
{
    // The number comes from the row's address, so `row` must be an element of `entry.rows` and not
    // a copy: the third element gives 2 + 1 = 3.
    const QString code = row[f::analytika];
    return QString("Řádek %1: %2")
        .arg(&row - entry.rows.data() + 1)
        .arg(code.isEmpty() ? QString("kód analytiky není zadán") : code);
}

Record acceptedCategory(Document& entry, const Record& row)
{
    const QString code = row[f::analytika];
    const std::optional<Record> category = entry.db().find(t::analytika, "zkratka = ?", code);
    // The code below counts on an error not returning from object(); with no category, value()
    // would throw std::bad_optional_access.
    if (!category)
        entry.object(inputError("Chybná analytika.", "Kód nebyl v číselníku nalezen.", namedRow(entry, row)),
                     row, f::analytika);
    // A closed category raises a question rather than an error, so older entries that use it can
    // still be saved.
    if (category.value()[f::uzavreno]) {
        entry.object(
            question(
                "Chyba zadaných údajů", "Analytika je uzavřena.\nChcete použít uzavřenou analytiku ?",
                "Program umožní použít pro účtování i uzavřenou analytiku. Např. pro editaci staršího dokladu a pod.",
                namedRow(entry, row)),
            row, f::analytika);
    }
    return *category;
}

} // namespace

// The rules on VAT work in pairs. Type "PNZD" with `operace` "NzPříjDPH" passes with a VAT rate
// and fails without one; with another `operace` it is the other way round. Under type "VNZD",
// "Majetek" passes either way.
QString checkAnalytika(Document& entry, Record& row)
{
    const Record category = acceptedCategory(entry, row);
    const QString typ = category[f::typ];
    const QString operace = category[f::operace];
    const bool vat = hasVatRate(row);
    const bool receipt = isMoneyIn(entry.direction());

    // Money in transit is named from its own side: what leaves the till is a receipt of the way.
    const Rule rules[] = {
        {typ == u"PNC" && vat, "U peněz na cestě nelze účtovat DPH."},
        {typ == u"PNC" && row[f::celkem] <= 0, "U peněz na cestě musí být částka větší než 0.", f::celkem},
        {operace == u"PrůbPříj" && receipt, "U příjmového dokladu musí být 'Průběžné položky výdej'."},
        {operace == u"PrůbVýd" && !receipt, "U výdajového dokladu musí být 'Průběžné položky příjem'."},
        {typ == u"PNZD" && operace != u"NzPříjDPH" && vat,
         "U analytiky 'Příjem nezvyšující základ daně' nelze uplatňovat DPH."},
        {operace == u"NzPříjDPH" && !vat,
         "U analytiky 'Příjem nezvyšující základ daně s plněním DPH' není zaúčtováno DPH."},
        {typ == u"VNZD" && operace != u"Majetek" && operace != u"NzVýdDPH" && vat,
         "U analytiky 'Výdej nesnižující základ daně' nelze uplatňovat DPH."},
        {operace == u"NzVýdDPH" && !vat,
         "U analytiky 'Výdej nesnižující základ daně s odpočtem DPH' není zaúčtováno DPH."},
    };
    // The order of the table decides which message comes first: a "PNC" row with a VAT rate and a
    // total of 0 breaks the first two rules, and the one on VAT is reported.
    for (const Rule& rule : rules) {
        if (rule.broken)
            entry.object(inputError(rule.text), row, rule.focus);
    }
    return operace;
}

void remindOfAssets(const Context& context, const QStringList& operations)
{
    // Asks whether the list contains the value, so several rows of one kind bring a single
    // reminder. The empty values of rows without a total match neither.
    const auto remind = [&](const char* operace, const QString& instruction, const QString& text) {
        if (operations.contains(operace))
            context.messagebox({.instruction = instruction, .text = text, .icon = MessageIcon::Reminder});
    };
    remind("DKP", "Dokladem je účtován Drobný majetek",
           "Nezapomeňte jej zaúčtovat do evidence Drobného majetku.");
    remind("Majetek", "Dokladem je účtován Investiční majetek",
           "Nezapomeňte jej zaúčtovat do evidence Investičního majetku.");
}

} // namespace zepo
