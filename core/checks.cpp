/*
 * Checks the values of a document against the database and tells or asks the user through
 * `Context::messagebox`. Cost centres, jobs and stock locations share one path: a `CodeList`
 * supplies the table and the texts, `checkCode` looks the code up and `checkEntry` judges the row
 * found. Document series join it at `checkEntry`. The other checks do their own lookups, but end
 * in the same way: `refuse` shows a message and yields false, and `usedAnyway` leaves the decision
 * to the user.
 */
#include "core/checks.h"

#include "core/allowed_range.h"
#include "core/chart.h"
#include "core/stock.h"
#include "core/vat.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

const char* const wrongInput = "Chyba zadaných údajů";
const char* const notInList = "Kód nebyl v číselníku nalezen.";

// The constant result lets a check return this call directly or put it last in a chain of `||`.
bool refuse(Context& context, const Message& message)
{
    context.messagebox(message);
    return false;
}

/// Asks whether to use `what` all the same. Only Ne refuses; Esc does not.
bool usedAnyway(Context& context, const QString& instruction, const QString& text, const QString& what,
                const QString& footer)
{
    const QString expanded =
        "Program umožní použít pro účtování i " + what + ". Např. pro editaci staršího dokladu a pod.";
    return context.messagebox(question(instruction, text, expanded, footer)) != Button::Ne;
}

/// A code list whose entries can be closed, with what its check says.
struct CodeList {
    const Table& table;
    const char* noneGiven;
    const char* invalid;
    const char* closedQuestion;
    // Completes the sentence that `usedAnyway` builds, so its wording must fit after "použít pro
    // účtování i".
    const char* closedEntry;
};

const CodeList series{
    t::druhdokladu,
    "Není zadán kód druhu dokladu (číselná řada).",
    "Kód dokladu pro tuto agendu je neplatný.",
    "Kód dokladu je uzavřen. Chcete použít uzavřený doklad ?",
    "uzavřený kód dokladu",
};
const CodeList centres{
    t::strediska,
    "Není zadán kód střediska.",
    "Kód střediska je neplatný.",
    "Kód střediska je uzavřen. Chcete použít uzavřené středisko ?",
    "uzavřené středisko",
};
const CodeList jobs{
    t::zakazky,
    "Není zadán kód zakázky.",
    "Kód zakázky je neplatný.",
    "Kód zakázky je uzavřen. Chcete použít uzavřenou zakázku ?",
    "uzavřenou zakázku",
};
const CodeList locations{
    t::lokace,
    "Není zadán kód skladové lokace.",
    "Kód skladové lokace je neplatný.",
    "Kód skladové lokace je uzavřen. Chcete použít uzavřenou lokaci ?",
    "uzavřenou lokaci",
};

// Takes a row that is already looked up, because a document series is found by its code and
// `modul` together, the other lists by the code alone.
bool checkEntry(Context& context, const CodeList& list, const QString& kod,
                const std::optional<Record>& entry)
{
    if (!entry)
        return refuse(context, inputError(list.invalid, notInList, kod.trimmed()));
    return !(*entry)[f::uzavreno]
           || usedAnyway(context, wrongInput, list.closedQuestion, list.closedEntry, kod.trimmed());
}

bool checkCode(Context& context, const CodeList& list, const QString& kod, Required required)
{
    if (!kod.isEmpty())
        return checkEntry(context, list, kod, context.db().find(list.table, "kod = ?", kod));
    // If the list is empty or holds closed entries alone, nothing is found and the empty code
    // passes even when required. Otherwise a firm without such entries could not get past the
    // check.
    if (required == Required::Yes && context.db().find(list.table, "NOT uzavreno"))
        return refuse(context, missingValue(list.noneGiven));
    return true;
}

bool refusePeriod(Context& context, const QString& text, const QString& expanded, const QString& document)
{
    return refuse(context, {.instruction = wrongInput,
                            .text = text,
                            .expanded = expanded,
                            .icon = MessageIcon::Warning,
                            .footer = document});
}

} // namespace

Message missingValue(const QString& text)
{
    return inputError(text, "Základní údaj nutný pro funkci programu.");
}

bool kontDokladu(Context& context, const QString& kod, const QString& modul)
{
    // Unlike `checkCode`, this refuses an empty code without looking whether the list has an open
    // entry.
    if (kod.isEmpty())
        return refuse(context, missingValue(series.noneGiven));
    // A code that exists only under another `modul` finds no row here and is refused as invalid.
    return checkEntry(context, series, kod,
                      context.db().find(series.table, "kod = ? AND modul = ?", kod, modul));
}

bool kontZakazky(Context& context, const QString& kod, Required required)
{
    return checkCode(context, jobs, kod, required);
}

bool kontLokace(Context& context, const QString& kod, Required required)
{
    return checkCode(context, locations, kod, required);
}

bool kontKontace(Context& context, const QString& predpis, const QString& modul)
{
    // The operands run from left to right and stop at the first true one, so the message appears
    // only when a code was given and its lookup failed.
    return predpis.isEmpty() || context.db().find(t::predkontace, "predpis = ? AND modul = ?", predpis, modul)
           || refuse(context, inputError("Kód kontace je neplatný.", notInList, predpis.trimmed()));
}

bool kontUcet(Context& context, const QString& ucet)
{
    const QString number = ucet.trimmed();
    if (number.isEmpty())
        return true;
    // For the beginning of a number, the closed flag read below is that of the first account under
    // it: 311 is judged by 311010 when that one comes first.
    const std::optional<Record> account = findAccountUnder(context.db(), number);
    if (!account)
        return refuse(context,
                      inputError("Účet je neplatný.", "Účet v účetní osnově nebyl nalezen.", number));
    return !(*account)[f::uzavreno]
           || usedAnyway(context, wrongInput, "Účet je uzavřen. Chcete použít uzavřený účet ?",
                         "uzavřený účet", number);
}

CentreCheck kontStrediska(Context& context, const QString& kod, Required required, const QString& ucet)
{
    if (context.isDoubleEntry() && !ucet.isEmpty()) {
        // Decided by the account's first digit alone, before `kod` is looked at.
        if (isInternalAccount(ucet))
            return CentreCheck::Correct;
        // An account that the chart lacks is not found here either, so it goes on to the check of
        // the code, as a result account does.
        if (context.db().find(t::osnova, "ucet = ? AND druh <> 'V'", ucet))
            return CentreCheck::NotNeeded;
    }
    // With neither a code nor an account there is nothing to check, even under `Required::Yes`.
    if (kod.isEmpty() && ucet.isEmpty())
        return CentreCheck::NotNeeded;
    // A closed centre that the user accepts counts as `Correct` too.
    return checkCode(context, centres, kod, required) ? CentreCheck::Correct : CentreCheck::Refused;
}

namespace {

QString goodsFooter(const QString& zbozi, const Record& card)
{
    return zbozi.trimmed() + "\n" + card[f::nazev];
}

bool inStockOrAccepted(Context& context, const QString& zbozi, const StockIssue& issue, const QString& footer)
{
    // The row's stored quantity is added back, since the stock is already reduced by it. With 5 in
    // stock and 3 stored in the row, raising the row to 8 passes without a question (5 + 3 >= 8),
    // while 9 asks.
    return stockAt(context.db(), zbozi, issue.lokace) + issue.stored >= quantityOrOne(issue.mnozstvi)
           || usedAnyway(context, "Zboží není skladem", "Chcete použít zboží které není skladem ?",
                         "zboží které není skladem", footer);
}

} // namespace

bool kontZbozi(Context& context, const QString& zbozi, const std::optional<StockIssue>& issue)
{
    if (zbozi.isEmpty())
        return true;
    const std::optional<Record> card =
        context.db().first("SELECT nazev, uzavreno FROM zbozi WHERE cislo = ?", zbozi);
    if (!card)
        return refuse(context, inputError("Kód zboží je neplatný.", notInList, zbozi.trimmed()));

    const QString footer = goodsFooter(zbozi, *card);
    const bool cardAccepted = !(*card)[f::uzavreno]
                              || usedAnyway(context, "Karta zboží je uzavřena",
                                            "Chcete použít uzavřené zboží ?", "uzavřené zboží", footer);
    // Evaluated on its own line before the two answers are combined, so the stock question does
    // not depend on the answer about the closed card. Without an `issue` the stock is not looked
    // at.
    const bool stockAccepted = !issue || inStockOrAccepted(context, zbozi, *issue, footer);
    return cardAccepted && stockAccepted;
}

bool mayTakeBackGoods(Context& context, const QString& zbozi, const QString& lokace, Decimal given)
{
    const std::optional<Record> card = context.db().first("SELECT nazev FROM zbozi WHERE cislo = ?", zbozi);
    // Taking goods back is treated as an issue of `given` with nothing stored: if the document
    // gave 10 and the location holds 7, the user is asked. Where nothing was given or the card no
    // longer exists, the deletion passes without a question.
    return given <= 0 || !card
           || inStockOrAccepted(context, zbozi, {lokace, given, 0}, goodsFooter(zbozi, *card));
}

bool povoleneObdobiUctovani(Context& context, QDate date, const QString& document)
{
    // Must come first: an invalid `QDate` has the year 0 and would otherwise be reported as lying
    // outside the accounting period.
    if (!date.isValid())
        return refuse(context, missingValue("Není zadáno datum dokladu."));
    // The calendar year has to match the open one before the allowed range is consulted, so a
    // range reaching into a neighbouring year does not admit its dates.
    if (date.year() != context.obdobirok) {
        return refusePeriod(
            context, "Datum dokladu nespadá do účetního období.",
            "Upravovat a mazat doklady je možné jen v aktuálním účetním období. "
            "Tím je zabráněno nechtěné změně hospodářských výsledků v jiných účetních obdobích.",
            document);
    }
    if (!isInAllowedRange(context.db(), date)) {
        return refusePeriod(
            context, "Datum dokladu není v rozmezí povoleného účtování.",
            "Upravovat a mazat doklady je možné jen v povoleném rozmezí účtování. "
            "Tím je zabráněno nechtěné změně již uzavřených účetních období. "
            "Nastavení povoleného rozmezí účtování naleznete v 'Nastavení firmy' na záložce 'Období'.",
            document);
    }
    return true;
}

} // namespace zepo
