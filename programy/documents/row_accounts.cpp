/*
 * Derives a row's accounts from the posting rule it names and decides when a cost centre is
 * required. The functions register callbacks on the document, so the rules act later, as the user
 * changes cells. The rule is looked up again on each change, and none of its data is kept in
 * between.
 */
#include "programy/documents/row_accounts.h"

#include "core/chart.h"
#include "programy/documents/row_vat.h"

#include <algorithm>

namespace zepo {
namespace {

void takeVatAccount(Record& row, const Record& rule)
{
    // The rate 21 takes `ucet_h`, 12 takes `ucet_l`, and 0 empties the account, so none is left
    // over from an earlier rate.
    row.set(f::ucet_dph, hasVatRate(row) ? rule[hasStandardRate(row) ? f::ucet_h : f::ucet_l] : QString());
}

} // namespace

std::optional<Record> postingRuleOf(const Document& document, const Record& row)
{
    if (row[f::predkontac].isEmpty())
        return std::nullopt;
    return document.db().find(t::predkontace, "modul = ? AND predpis = ?", document.modul(),
                              row[f::predkontac]);
}

void followPostingRule(Document& document)
{
    document.onRowChange(f::predkontac, [&document](Record& row) {
        const std::optional<Record> rule = postingRuleOf(document, row);
        if (!rule)
            return;
        // Only an empty text is filled, so what the user has typed survives a change of rule.
        if (document.context.oschook.vypkontace && row[textField(row)].isEmpty())
            row.set(textField(row), (*rule)[f::nazev]);
        row.set(f::ucet, (*rule)[f::madati]);
        takeVatAccount(row, *rule);
    });
    document.onRowChange(f::dph_proc, [&document](Record& row) {
        const std::optional<Record> rule = postingRuleOf(document, row);
        if (rule && document.context.isDoubleEntry())
            takeVatAccount(row, *rule);
    });
}

void requireCostCentre(Document& document, const std::vector<Field<QString>>& rowAccounts)
{
    // The account list is copied into the callback because it may be a temporary of the caller.
    // The head's account is read at each check, so a later change of it counts.
    document.requireCell(f::stredisko, [&document, rowAccounts](const Record& row) {
        const auto needsCentre = [&](const Field<QString>& account) {
            return strediskoNutne(document.context, row[account]);
        };
        return strediskoNutne(document.context, document.head[f::ucet])
               || std::ranges::any_of(rowAccounts, needsCentre);
    });
}

} // namespace zepo
