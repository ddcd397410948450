/*
 * Turns a document into lines of double-entry books. A table of rules picks the posting function
 * for the kind; it appends lines and the accounts they use to a shared `Posting`, which is then
 * either returned as lines or written. Invoice rows and the VAT of money documents are grouped
 * first, so several rows may end in one line. Writing only inserts, so the old lines of a document
 * that is posted again have to be deleted before.
 */
#include "core/journal.h"

#include "core/chart.h"
#include "core/payable.h"
#include "core/vat.h"
#include "platform/text.h"

#include <algorithm>

namespace zepo {
namespace {

/// The year-end closing writes internal documents under a letter of its own.
QString journalLetter(const DocumentKind& kind, const Record& head)
{
    // Writing and deleting both take the letter from here. If they differed, the lines of a
    // closing document would not be found again.
    return kind == kinds::interni && !head[f::modul].isEmpty() ? head[f::modul] : kind.letter;
}

/// The debit and the credit account of a line.
struct Sides {
    QString madati;
    QString dal;

    Sides swapped() const { return {dal, madati}; }
    // The posting functions state the sides for one direction and let this turn them for the
    // other: {A, B} becomes {B, A} when `asWritten` is false.
    Sides swappedUnless(bool asWritten) const { return asWritten ? *this : swapped(); }
};

/// The lines of one document as they are worked out.
struct Posting {
    // The document, kind and context are held by reference and must outlive the posting.
    const Context& context;
    const DocumentKind& kind;
    const Record& head;
    const Records& rows;
    Records lines;
    /// The accounts that the chart must hold before the lines are written.
    QStringList accounts;

    /// A line with what it takes from the head. The reference holds until the next one is added.
    Record& add(const Sides& sides, Money amount, const QString& text)
    {
        return lines.emplace_back(t::denik)
            .copy(head, {f::doklad, f::cislo, f::spojeni})
            .set(f::modul, journalLetter(kind, head))
            .set(f::datum, head[kind.date])
            .set(f::ultimo, head.orEmpty(f::ultimo))
            .set(f::madati, sides.madati)
            .set(f::dal, sides.dal)
            .set(f::castkacz, amount)
            .set(f::popis, text);
    }

    QString textOf(const Record& row) const
    {
        return row[f::popis].isEmpty() ? head[f::popis] : row[f::popis];
    }
};

/// Adds a row to the group of its `key`, or starts one. A group is its last row with the summed amount.
void addToGroup(Records& groups, const Record& row, std::initializer_list<AnyField> key,
                const Field<Money>& amount)
{
    const auto group = std::ranges::find_if(groups, [&](const Record& candidate) {
        return std::ranges::all_of(
            key, [&](const AnyField& field) { return candidate.value(field) == row.value(field); });
    });
    // Rows A 100, B 30, A 50 give A 150, B 30: a group keeps the place of its first row, while
    // fields outside the key come from its last.
    if (group == groups.end())
        groups.push_back(row);
    else
        *group = Record(row).set(amount, (*group)[amount] + row[amount]);
}

QString vatText(const Record& row, const QString& subject)
{
    return "DPH" + QString::number(row[f::dph_proc]) + "%" + subject;
}

// Cash desk and bank

Records moneyVatGroups(const Records& rows)
{
    Records groups;
    for (const Record& row : rows) {
        if (!row[f::dphcz].isZero()) {
            addToGroup(groups, row,
                       {f::ucet_dph, f::dph_proc, f::stredisko, f::zakazka, f::variabilni, f::parovano,
                        f::proti_dph, f::vratne_dph, f::eu_dph},
                       f::dphcz);
        }
    }
    // Amounts of 21 and -21 in one group cancel out and would otherwise give a line of zero.
    std::erase_if(groups, [](const Record& group) { return group[f::dphcz].isZero(); });
    std::ranges::stable_sort(groups, [](const Record& a, const Record& b) {
        const int bySymbol = czechCompare(a[f::variabilni], b[f::variabilni]);
        return bySymbol != 0 ? bySymbol < 0 : a[f::dph_proc] < b[f::dph_proc];
    });
    return groups;
}

/// `sides` are those of money coming in; money going out swaps them.
void addMoneyLine(Posting& posting, const Record& row, const Sides& sides, Money amount, const QString& text)
{
    const QString direction = posting.head[*posting.kind.direction];
    // The sides must be final before the centres are set, because each centre is worked out with
    // the account that ended on that side.
    const Sides posted = sides.swappedUnless(isMoneyIn(direction));
    posting.add(posted, amount, direction + "-" + text)
        .copy(row, {f::variabilni, f::zakazka, f::parovano})
        .set(f::str_madati, uctujStredisko(posting.context, row[f::stredisko], posted.madati))
        .set(f::str_dal, uctujStredisko(posting.context, row[f::stredisko], posted.dal));
}

// Bases are posted row by row, VAT by group. Money coming in with a base of 100 and VAT of 21
// debits `own` with 100 against the row's account and with 21 against the VAT account; money going
// out swaps the sides.
void postMoney(Posting& posting)
{
    const QString own = posting.head[f::ucet];
    for (const Record& row : posting.rows) {
        if (!row[f::zakladcz].isZero()) {
            posting.accounts << own << row[f::ucet];
            addMoneyLine(posting, row, {own, row[f::ucet]}, row[f::zakladcz], posting.textOf(row));
        }
        if (!row[f::rozdilkurz].isZero()) {
            // A rate difference moves no money, so it runs between `ucet_kurz` and the row's
            // account and leaves `own` out.
            posting.accounts << row[f::ucet_kurz];
            addMoneyLine(posting, row, {row[f::ucet_kurz], row[f::ucet]}, row[f::rozdilkurz],
                         "kurzový rozdíl");
        }
    }
    for (const Record& group : moneyVatGroups(posting.rows)) {
        const QString text = vatText(group, posting.head[f::popis]);
        posting.accounts << group[f::ucet_dph];
        if (isReverseCharge(group)) {
            // The two lines carry the same amount on opposite sides, so the tax is recorded yet
            // the balance of both accounts stays as it was, and `own` is not touched.
            const Sides assessed{group[f::ucet_dph], group[f::proti_dph]};
            posting.accounts << group[f::proti_dph];
            addMoneyLine(posting, group, assessed, group[f::dphcz], text);
            addMoneyLine(posting, group, assessed.swapped(), group[f::dphcz], text);
        } else {
            addMoneyLine(posting, group, {own, group[f::ucet_dph]}, group[f::dphcz], text);
        }
    }
}

// Invoices

struct InvoiceGroups {
    Records bases;
    Records vat;
};

InvoiceGroups invoiceGroups(const Records& rows)
{
    InvoiceGroups groups;
    for (const Record& row : rows) {
        if (row[f::zaklad].isZero() && row[f::dph].isZero())
            continue;
        // A row can enter both lists. Two rows that agree in all key fields of the bases but have
        // rates of 12 and 21 share one base group and make two VAT groups, as only the VAT key
        // holds the rate.
        if (!row[f::ucet].isEmpty())
            addToGroup(groups.bases, row, {f::ucet, f::zakazka, f::stredisko, f::dph_radek}, f::zakladcz);
        if (!row[f::ucet_dph].isEmpty())
            addToGroup(groups.vat, row, {f::ucet_dph, f::dph_proc, f::zakazka, f::dph_radek}, f::dphcz);
    }
    return groups;
}

void postInvoice(Posting& posting)
{
    const Record& head = posting.head;
    // Since 2004 an advance invoice is only a request for payment.
    if (head[f::druh] == u"Z" && head[posting.kind.date].year() > 2003)
        return;

    // Dereferenced without a check, so a kind that `postingRules` sends here must be one that
    // `findPayable` knows.
    const Payable& payable = *findPayable(posting.kind);
    const bool issued = payable.receivable;
    const QString own = head[f::ucet];
    const auto partner = posting.context.db().scalar<QString>("SELECT firma FROM adresar WHERE cislo = ?",
                                                              head[*posting.kind.partner]);
    const auto addLine = [&](const Record& group, const Sides& sides, Money amount,
                             const QString& text) -> Record& {
        return posting.add(sides, amount, text)
            .set(f::variabilni, payable.variabilni(head))
            .set(f::zakazka, group[f::zakazka]);
    };

    const InvoiceGroups groups = invoiceGroups(posting.rows);
    for (const Record& group : groups.bases) {
        posting.accounts << group[f::ucet] << own;
        // An issued invoice debits `own` and credits the group's account, a received one the
        // reverse. The centre goes to the side of the group's account, which is why the field
        // depends on `issued` too.
        addLine(group, Sides{own, group[f::ucet]}.swappedUnless(issued), group[f::zakladcz], partner)
            .set(issued ? f::str_dal : f::str_madati, group[f::stredisko]);
    }
    for (const Record& group : groups.vat) {
        const QString text = vatText(group, partner);
        posting.accounts << group[f::ucet_dph] << own;
        if (issued || !isReverseCharge(group)) {
            addLine(group, Sides{own, group[f::ucet_dph]}.swappedUnless(issued), group[f::dphcz], text);
        } else {
            // The tax bypasses `own`, so the debt to the supplier stays at the base. VAT of 21 is
            // debited to `proti_dph` and credited to `ucet_dph`; with `vratne_dph` set, a second
            // line reverses this, otherwise the first one stands.
            const Sides assessed{group[f::proti_dph], group[f::ucet_dph]};
            addLine(group, assessed, group[f::dphcz], text);
            if (group[f::vratne_dph])
                addLine(group, assessed.swapped(), group[f::dphcz], text);
        }
    }
}

// Internal documents and instalment contracts

void postInternal(Posting& posting)
{
    for (const Record& row : posting.rows) {
        // Skipped before the accounts are collected, so a row of zero adds no account to the
        // chart.
        if (row[f::castkacz].isZero())
            continue;
        posting.accounts << row[f::madati] << row[f::dal];
        posting.add({row[f::madati], row[f::dal]}, row[f::castkacz], posting.textOf(row))
            .copy(row, {f::str_madati, f::str_dal, f::variabilni, f::zakazka, f::parovano});
    }
}

// An instalment with a base of 100 and VAT of 21 debits its own account with 100 and its VAT
// account with 21, both against the account in the head.
void postContract(Posting& posting)
{
    const Record& head = posting.head;
    const auto addLine = [&](const Record& row, const QString& ucet, Money amount,
                             const QString& text) -> Record& {
        posting.accounts << ucet;
        // `add` has set the date of the head; the due date replaces it, so that each instalment
        // falls on its own day.
        return posting.add({ucet, head[f::ucet]}, amount, text)
            .set(f::datum, row[f::splatnost])
            .set(f::variabilni, row[f::variabilni])
            .set(f::zakazka, head[f::zakazka]);
    };
    for (const Record& row : posting.rows) {
        if (!row[f::splatnost].isValid())
            break;
        if (row[f::celkemcz].isZero())
            continue;
        posting.accounts << head[f::ucet];
        if (!row[f::zakladcz].isZero())
            addLine(row, row[f::ucet], row[f::zakladcz], head[f::text])
                .set(f::str_madati, head[f::stredisko]);
        if (!row[f::dphcz].isZero())
            addLine(row, row[f::ucet_dph], row[f::dphcz], vatText(row, head[f::text]));
    }
}

struct PostingRule {
    const DocumentKind& kind;
    void (*post)(Posting&);
};

// Both the choice of the posting function and `postedKinds` read this table, so its order matters.
// A kind that is missing from it gets no lines.
constexpr PostingRule postingRules[] = {
    {kinds::fa_prijate, postInvoice}, {kinds::leasing, postContract}, {kinds::fa_vydane, postInvoice},
    {kinds::pokladna, postMoney},     {kinds::banka, postMoney},      {kinds::interni, postInternal},
};

Posting postingOf(const Context& context, const DocumentKind& kind, const DocumentData& document)
{
    Posting posting{context, kind, document.head, document.rows};
    for (const PostingRule& rule : postingRules) {
        if (rule.kind == kind && context.isDoubleEntry())
            rule.post(posting);
    }
    return posting;
}

} // namespace

std::vector<const DocumentKind*> postedKinds()
{
    std::vector<const DocumentKind*> posted;
    for (const PostingRule& rule : postingRules)
        posted.push_back(&rule.kind);
    return posted;
}

Records journalLines(const Context& context, const DocumentKind& kind, const DocumentData& document)
{
    return postingOf(context, kind, document).lines;
}

// Opens no transaction of its own: for all lines or none, the caller has to hold one.
void writeJournalLines(const Context& context, const DocumentKind& kind, const DocumentData& document)
{
    Posting posting = postingOf(context, kind, document);
    // Rows repeat accounts, `own` above all, and each needs to be ensured only once.
    posting.accounts.removeDuplicates();
    for (const QString& ucet : std::as_const(posting.accounts))
        ensureAccount(context.db(), ucet);
    for (Record& line : posting.lines)
        context.db().insert(line);
}

void deleteJournalLines(Database& db, const DocumentKind& kind, const Record& head)
{
    // The letter is worked out from `head`, so this must be the head as it was posted. After a
    // change of its `modul` the lines under the former letter would stay.
    db.exec("DELETE FROM denik WHERE spojeni = ? AND modul = ?", head[kind.key], journalLetter(kind, head));
}

} // namespace zepo
