/*
 * Keeps the rules of internal documents, whose rows each post an amount to a debit and a credit
 * account. `addInternalRules()` serves both the document and its template, reaching the
 * differently named fields through an `InternalLine`; the document's constructor adds conversion
 * by the paid document's rate and the required cells. `prepare()` fills a new document, `pay()`
 * turns a row into a payment, and `check()` examines the head first and then the rows.
 */
#include "programy/journals/internal_document.h"

#include "core/chart.h"
#include "core/currency.h"
#include "core/internal_vat_codes.h"
#include "core/settlement.h"
#include "platform/picture.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/row_accounts.h"
#include "programy/documents/series.h"

namespace zepo {
namespace {

// Holds what differs between debit and credit, so that one loop can apply the same rule to both.
struct Side {
    Field<QString> account;
    Field<QString> centre;
    const char* accountMissing;
    const char* symbolMissing;
};

constexpr Side sides[] = {
    {f::madati, f::str_madati, "Není zadán účet pro částku MáDáti.",
     "Účet MáDáti je saldokontní a není zadán variabilní symbol."},
    {f::dal, f::str_dal, "Není zadán účet pro částku Dal.",
     "Účet Dal je saldokontní a není zadán variabilní symbol."},
};

// Either amount is enough: a row of 100 EUR without a worth in crowns still counts as having one.
bool hasAmount(const Record& row)
{
    return !row[f::castka].isZero() || !row[f::castkacz].isZero();
}

bool hasCurrency(const Record& row)
{
    return !row[f::mena].isEmpty();
}

// An empty currency stands for the firm's. A row that names the firm's currency outright is
// therefore not foreign, although `hasCurrency()` is true for it.
bool isForeign(const Context& context, const Record& row)
{
    return currencyOrFirms(context, row[f::mena]) != currencyOrFirms(context, {});
}

/// A row that pays nothing gets its worth in the firm's currency only from the user: without it, its amount
/// in another currency books nothing, which may be meant.
Message noWorthInCrowns(const Context& context, const Record& row, int number)
{
    return question(
        "Chybí částka v Kč",
        QString("Řádek %1 má částku %2 %3, ale žádnou částku v Kč, a nic se z něj nezaúčtuje.\n"
                "Chcete doklad přesto uložit ?")
            .arg(number)
            .arg(formatNumber(row[f::castka], 2), row[f::mena].trimmed()),
        // The column as its heading names it, in the firm's currency.
        QString("Částku v Kč zadejte do sloupce Částka %1, který zobrazíte příkazem Sloupce. Řádek v cizí "
                "měně ji dostane sám jen úhradou dokladu v téže měně.")
            .arg(context.oschook.menafirmy),
        row[f::popis].trimmed());
}

} // namespace

// Row handlers keep this reference, so both descriptions have to outlive the document.
const InternalLine& lineOf(const Document& document)
{
    return document.isTemplate() ? templateLine : documentLine;
}

void addInternalRules(Document& document)
{
    const InternalLine& line = lineOf(document);
    document.onRowChange(f::predkontac, [&document, &line](Record& row) {
        // An unknown posting rule leaves the accounts as they are. A known one overwrites both,
        // but its name fills the text only if the setting asks for it and the text is empty.
        const std::optional<Record> rule = postingRuleOf(document, row);
        if (!rule)
            return;
        row.set(line.madati, (*rule)[f::madati]).set(line.dal, (*rule)[f::dal]);
        if (document.context.oschook.vypkontace && row[line.popis].isEmpty())
            row.set(line.popis, (*rule)[f::nazev]);
    });

    // Without a currency both amounts are one figure: typing 500 into `castka` makes `castkacz`
    // 500 too.
    const auto keepAmountsEqual = [&line](Record& row) {
        if (!hasCurrency(row))
            row.set(line.castkacz, row[line.castka]);
    };
    document.onRowChange(line.castka, keepAmountsEqual);
    document.onRowChange(f::mena, [&document, &line, keepAmountsEqual](Record& row) {
        // Clearing the currency levels the two amounts again, at the cost of a worth typed
        // separately.
        keepAmountsEqual(row);
        // The worth that the row took from its amount while it had no currency is no worth of that many
        // euros: booked, 100 EUR would go into the books as 100 Kč.
        if (isForeign(document.context, row) && row[line.castkacz] == row[line.castka])
            row.set(line.castkacz, 0);
    });
    // Only a row with a currency lets the user type its worth; in any other, the next change of
    // the amount would overwrite it.
    document.allowCell(line.castkacz, hasCurrency);
}

InternalDocument::InternalDocument(Context& context) : Document(context, kinds::interni)
{
    addInternalRules(*this);
    // Comes on top of the shared handler for the same field, which does nothing once the row has a
    // currency. With the paid document at 25 CZK per euro, 100 EUR becomes 2500 CZK. The lambdas
    // write `this->context` because the constructor's parameter hides the member.
    onRowChange(f::castka, [this](Record& row) {
        const std::optional<PaidDocument> paid = findPaid(db(), row[f::parovano]);
        // Without the paid document's rate the worth in the firm's currency is for the user to type.
        if (paid && hasCurrency(row) && paid->head.orEmpty(f::mena) == row[f::mena]
            && !lacksRate(this->context, paid->head))
            row.set(f::castkacz, prepoctiMenu(row[f::castka], rateOf(this->context, paid->head), Rate()));
    });
    // The handlers may keep a reference to `side`, since the table lasts as long as the program.
    for (const Side& side : sides) {
        requireCell(side.account);
        requireCell(side.centre, [this, &side](const Record& row) {
            return strediskoNutne(this->context, row[side.account]);
        });
    }
}

void InternalDocument::pay(int row, const PairingChoice& choice)
{
    // If the chosen document is not found, the row and the head stay untouched.
    const std::optional<PaidDocument> paid = paidAsFound(*this, rows.at(row), choice.parovano);
    if (!paid)
        return;
    const QString text = paymentText(db(), *paid);
    const OpenAmounts open = openAmounts(context, *paid, choice.variabilni);
    // The head's text is filled only if empty, so the first payment names the document and later
    // ones leave it alone. The row's own text is always replaced.
    if (head[f::popis].isEmpty())
        head.set(f::popis, text);
    rows.at(row)
        .set(f::parovano, choice.parovano)
        .set(f::popis, text)
        .set(f::mena, paid->head.orEmpty(f::mena))
        .set(f::castka, open.zustatek)
        .set(f::castkacz, open.zustatekcz)
        .set(f::variabilni, paymentSymbol(*paid, choice));
}

void InternalDocument::prepare(OpenMode mode, qint64 key)
{
    // Set before the modes part, so a copy too starts with a new date and not with that of its
    // source.
    head.set(f::datum, newDate());
    if (mode == OpenMode::FromTemplate) {
        takeTemplate(source(kinds::sablony, key));
    } else if (mode == OpenMode::Copy) {
        const DocumentData from = source(kind, key);
        head.copy(from.head, {f::doklad, f::popis});
        // The pairing is left out, or the copy would pay the same document again; `spojeni` and
        // `id` belong to the source's rows.
        for (const Record& row : from.rows)
            rows.emplace_back(t::interni_r).copyCommon(row, {f::parovano, f::spojeni, f::id});
    } else {
        head.set(f::doklad, onlyOpenSeries(db(), modul()));
    }
}

void InternalDocument::takeTemplate(const DocumentData& from)
{
    // The template keeps its head text in `text`, the document in `popis`, so it is carried over
    // separately.
    head.copy(from.head, {f::doklad}).set(f::popis, from.head[f::text]);
    // For a line without a currency the worth is taken from its amount: 500 gives 500 in both
    // fields, whatever the template's own worth says.
    for (const Record& line : from.rows) {
        rows.emplace_back(t::interni_r)
            .copy(line, {f::predkontac, f::mena, f::str_dal, f::zakazka})
            .set(f::popis, line[templateLine.popis])
            .set(f::castka, line[templateLine.castka])
            .set(f::castkacz, line[hasCurrency(line) ? templateLine.castkacz : templateLine.castka])
            .set(f::madati, line[templateLine.madati])
            .set(f::str_madati, line[templateLine.str_madati])
            .set(f::dal, line[templateLine.dal])
            .set(f::dph_radek, line[templateLine.dph_radek]);
    }
}

// A document whose `modul` is "_" stays closed to changes even where the base class would allow
// them.
bool InternalDocument::mayChange() const
{
    return Document::mayChange() && head[f::modul] != u"_";
}

void InternalDocument::check()
{
    checkSeries(*this);
    confirmRenumbering(*this);
    checkPeriod(*this);
    checkGiven(*this, f::popis, "Není zadán text dokladu.");
    // The rows are checked singly before being compared for currency, and the question about
    // overpaying comes last, when all amounts have been examined.
    for (Record& row : rows)
        checkRow(row);
    if (const std::optional<CurrencyMismatch> mismatch = findCurrencyMismatch(db(), rows))
        object(mismatch->message(), rows[mismatch->rowIndex()], f::mena);
    confirmOverpaying(*this);
}

void InternalDocument::checkRow(Record& row)
{
    // Asks about a row such as 100 EUR with a zero worth that pays nothing. The row number comes
    // from its position in memory, so `row` must be an element of `rows`: the third has offset 2
    // and is reported as 3.
    if (isForeign(context, row) && !row[f::castka].isZero() && row[f::castkacz].isZero()
        && row[f::parovano].trimmed().isEmpty())
        object(noWorthInCrowns(context, row, int(&row - rows.data()) + 1), row, f::castkacz);
    // A row without amounts needs no accounts, but its VAT code and job are checked all the same.
    if (hasAmount(row))
        checkPosting(row);
    checkCentre(row, f::str_madati, f::madati);
    // The code is looked up for the document's date, so changing the date can alter the result.
    if (!isInternalVatCode(db(), row[f::dph_radek], date()))
        object(inputError("Chybný druh DPH.", "Kód nebyl v číselníku nalezen."), row, f::dph_radek);
    checkCentre(row, f::str_dal, f::dal);
    checkJob(*this, row);
}

void InternalDocument::checkPosting(Record& row)
{
    // Both accounts have to be given before `checkAccounts()` examines them.
    for (const Side& side : sides) {
        if (row[side.account].isEmpty())
            object(missingValue(side.accountMissing), row, side.account);
    }
    checkAccounts(*this, row, {f::madati, f::dal});
    // One account of the saldokonto kind, on either side, is enough to make the variable symbol
    // necessary.
    for (const Side& side : sides) {
        if (row[f::variabilni].isEmpty() && saldokontni(context, row[side.account])) {
            object(
                inputError(
                    side.symbolMissing,
                    "Variabilní symbol je nutný pro výpočet saldokonta, viz sestava Nevyrovnáná salda účtů."),
                row, f::variabilni);
        }
    }
    checkPostingRule(*this, row);
}

// Takes the row as changeable because without an amount the centre is cleared and not checked, so
// none is stored for a row that books nothing.
void InternalDocument::checkCentre(Record& row, const Field<QString>& centre, const Field<QString>& account)
{
    if (hasAmount(row))
        checkCostCentre(*this, row, {{row[account]}}, centre);
    else
        row.set(centre, {});
}

void InternalDocument::complete()
{
    // Stores the same `modul()` by which `prepare()` looked for the series.
    head.set(f::modul, modul());
}

} // namespace zepo
