/*
 * Decides whether a document may be deleted, asks the user and removes it with its effects. The
 * checks form a chain in which a refusal ends the work, so the user sees one obstacle at a time.
 * Payments are looked up twice: before the question, and again inside the transaction that
 * deletes, because one may arrive while the question is open. The shorter path,
 * `removeWhenConfirmed`, looks at neither period, payment nor stock.
 */
#include "programy/documents/deletion.h"

#include "core/checks.h"
#include "core/document_store.h"
#include "core/pairing.h"
#include "core/payable.h"
#include "core/year_closing.h"
#include "programy/documents/series.h"

#include <algorithm>

namespace zepo {
namespace {

// Finds out whether the document itself pays something. The pairing is kept in the head where that
// table has `parovano`, otherwise in the rows, and the advice to the user differs accordingly. One
// paired row is enough to refuse.
std::optional<Message> ownPayment(Database& db, const DocumentKind& kind, const Record& head)
{
    const bool byHead = kind.head->has(f::parovano);
    const Table* paying = byHead ? kind.head : kind.rows;
    // A kind without a rows table has a null pointer here, so the pointer is tested before it is
    // used.
    if (!paying || !paying->has(f::parovano)
        || !db.find(*paying, "spojeni = ? AND parovano <> ''", head[f::spojeni]))
        return std::nullopt;
    return cannotDelete(
        "Musíte zrušit úhradu pohledávky nebo závazku.",
        byHead
            ? "Otevřete doklad a tlačítkem Úhrada vyberte možnost 'Zrušit úhradu'."
            : "Otevřete doklad, na řádku s úhradou stiskněte tlačítko Úhrada a vyberte možnost 'Zrušit úhradu'. Pokud je na dokladu více řádků s úhradami, musíte zrušit všechny.",
        documentLabel(head));
}

std::optional<Message> paymentInTheWay(Database& db, const DocumentKind& kind, const Record& head,
                                       Naming naming)
{
    // A kind that can be paid is looked up in the tables of its payers. Any other kind can only be
    // in the way through a payment of its own.
    if (!findPayable(kind))
        return ownPayment(db, kind, head);
    // The first table with a match gives the message. A document paid in two places therefore
    // names the second only after the first payment has been cancelled.
    const std::pair<const Table*, const char*> payers[] = {
        {&t::denik_m, "Musíte zrušit úhradu v Peněžním deníku."},
        {&t::pokladna_r, "Musíte zrušit úhradu v Pokladně."},
        {&t::banka_r, "Musíte zrušit úhradu v Bance."},
        {&t::interni_r, "Musíte zrušit úhradu v Interních dokladech."},
    };
    const QString key = PairingKey::of(kind.letter, head).text();
    for (const auto& [table, text] : payers) {
        // The padding to three characters and the space after it reproduce the look of the pairing
        // key: "FV" becomes "FV " and then "FV  126 00001", with two spaces.
        if (db.exists("SELECT 1 FROM " + table->name() + " WHERE parovano = ?", key))
            return cannotDelete(text, {},
                                naming == Naming::Document
                                    ? documentLabel(head)
                                    : head[f::doklad].leftJustified(3) + " " + formatCislo(head[f::cislo]));
    }
    return std::nullopt;
}

std::optional<Message> otherClosingMode(const Context& context, const Record& head)
{
    // Kinds without the closing flag belong to both modes. Past this line the two flags differ, so
    // the document's own flag is enough to tell which advice fits.
    if (!head.has(f::ultimo) || head[f::ultimo] == context.ultimodatum)
        return std::nullopt;
    if (head[f::ultimo]) {
        return cannotDelete("Doklad je vystaven v uzávěrkovém období.",
                            "Otevřete 'Období' a zatrhněte volbu 'Uzávěrkové období'.", documentLabel(head));
    }
    return cannotDelete("Doklad není vystaven v uzávěrkovém období.",
                        "Otevřete 'Období' a zruště volbu 'Uzávěrkové období'.", documentLabel(head));
}

// Shows the obstacle, if there is one, and turns it into the answer that the chains of checks
// need.
bool passes(Context& context, const std::optional<Message>& obstacle)
{
    if (obstacle)
        context.messagebox(*obstacle);
    return !obstacle;
}

} // namespace

bool deleteDocument(Context& context, const DocumentKind& kind, qint64 key)
{
    const std::optional<Record> head = context.db().find(*kind.head, kind.key.name() + " = ?", key);
    // A document that somebody has already deleted counts as gone, without a message.
    if (!head)
        return true;
    // The order decides what the user sees: refusals come first, then the general question, and
    // the questions about goods only after a yes. The deletion comes last and tests the payment
    // again.
    return mayDeleteInPeriod(context, kind, *head) && mayDeleteUnpaid(context, kind, *head)
           && confirmDeletion(context, *head) && mayTakeBackStock(context, kind, *head)
           && removeUnlessPaid(context, kind, *head);
}

Message cannotDelete(const QString& text, const QString& expanded, const QString& footer)
{
    return {.instruction = "Doklad nelze vymazat!",
            .text = text,
            .expanded = expanded,
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Delete,
            .footer = footer};
}

bool mayDeleteInPeriod(Context& context, const DocumentKind& kind, const Record& head)
{
    return povoleneObdobiUctovani(context, head[kind.date], documentLabel(head))
           && passes(context, otherClosingMode(context, head));
}

bool mayDeleteUnpaid(Context& context, const DocumentKind& kind, const Record& head, Naming naming)
{
    return passes(context, paymentInTheWay(context.db(), kind, head, naming));
}

bool mayTakeBackStock(Context& context, const DocumentKind& kind, const Record& head)
{
    // Grouping gives one question for each pair of goods and location: two rows of 5 and 3 pieces
    // in the same place are asked about as 8. The order is that in which the goods were first
    // recorded.
    const Records given = context.db().rows(
        "SELECT zbozi, lokace, sum(mnozstvi) AS mnozstvi FROM zbozi_polozky WHERE spojeni = ? AND modul = ?"
        " GROUP BY zbozi, lokace ORDER BY min(rowid)",
        head[kind.key], kind.letter);
    // Stops at the first no. A document without stock movements passes with no question.
    return std::ranges::all_of(given, [&](const Record& goods) {
        return mayTakeBackGoods(context, goods[f::zbozi], goods[f::lokace], goods[f::mnozstvi]);
    });
}

Message deletionQuestion(const QString& footer)
{
    Message message = question(
        "Vymazat doklad", "Opravdu chcete vymazat doklad ?",
        "Po úpravě nebo vymazání dokladu budou automaticky upraveny i všechny související doklady a přepočítány statistiky.",
        footer);
    message.icon = MessageIcon::Delete;
    return message;
}

bool confirmDeletion(Context& context, const Record& head, Buttons buttons)
{
    Message message = deletionQuestion(documentLabel(head));
    message.buttons = buttons;
    return context.confirm(message);
}

namespace {

/// A deletion from a closed year leaves its closing and the next year's opening behind.
void tellOfTheClosing(const Context& context, const DocumentKind& kind, const Record& head)
{
    // Without a valid date there is no year whose closing could be outdated.
    if (const QDate date = head.orEmpty(kind.date); date.isValid()) {
        if (const auto note = outdatedClosing(context, date.year()))
            context.messagebox(*note);
    }
}

} // namespace

bool removeUnlessPaid(Context& context, const DocumentKind& kind, const Record& head, Naming naming)
{
    // Declared outside the block so that it outlives the transaction. The message boxes below then
    // open only after the transaction has ended and do not hold it while the user reads.
    std::optional<Message> obstacle;
    {
        Transaction transaction(context.db());
        // Looked up inside the transaction, so that the test and the deletion belong together.
        obstacle = paymentInTheWay(context.db(), kind, head, naming);
        if (!obstacle) {
            removeDocument(context, kind, head[kind.key]);
            // Reached only when the whole removal succeeded; an exception from `removeDocument`
            // skips it.
            transaction.commit();
        }
    }
    // Comes after the commit, since the note is about a deletion that has really happened.
    if (!obstacle)
        tellOfTheClosing(context, kind, head);
    return passes(context, obstacle);
}

bool removeWhenConfirmed(Context& context, const DocumentKind& kind, const Record& head)
{
    if (!confirmDeletion(context, head))
        return false;
    removeDocument(context, kind, head[kind.key]);
    tellOfTheClosing(context, kind, head);
    return true;
}

} // namespace zepo
