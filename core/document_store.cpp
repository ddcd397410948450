#include "core/document_store.h"

#include "core/event_log.h"
#include "core/instalments.h"
#include "core/journal.h"
#include "core/numbering.h"
#include "core/outside_changes.h"
#include "core/pairing.h"
#include "core/payable.h"
#include "core/settlement.h"
#include "core/stock.h"
#include "core/unpaid.h"

#include <algorithm>

namespace zepo {
namespace {

using Stored = std::optional<DocumentData>;

/// Keeps what has been paid meanwhile, and moves the balance by the change of the total.
void carryBalance(Record& head, const Record& stored)
{
    head.set(f::zustatek, stored[f::zustatek] + head[f::celkem] - stored[f::celkem])
        .set(f::zustatekcz, stored[f::zustatekcz] + head[f::celkemcz] - stored[f::celkemcz])
        .set(f::zaplaceno, stored[f::zaplaceno]);
}

bool hasAnotherRate(const Record& head, const Record& stored)
{
    return head.orEmpty(f::kurz) != stored.orEmpty(f::kurz)
           || head.orEmpty(f::kurzcz) != stored.orEmpty(f::kurzcz);
}

void keepPayments(const Context& context, const Payable& payable, DocumentData& document,
                  const Stored& stored)
{
    Record& head = document.head;
    const QString key = PairingKey::of(payable.kind.letter, head).text();
    const QString oldKey = stored ? PairingKey::of(payable.kind.letter, stored->head).text() : QString();
    opravparovani(context.db(), oldKey, key);

    // Under a new number the balance starts afresh, since a payment that was saved after its document had
    // gone may carry that number already. So it does in a new currency, where the old remainder means
    // nothing, and at another rate, given or corrected, by which its payments are worth another part of it.
    if (payable.isContract())
        prepocet(context, document);
    else if (key != oldKey || head[f::mena] != stored->head[f::mena] || hasAnotherRate(head, stored->head))
        rewindBalance(context, payable, head, lastDayOfYear(9999));
    else
        carryBalance(head, stored->head);
}

/// Nothing of another currency is converted without its rate, whoever wrote the document.
void requireRates(const Context& context, const DocumentKind& kind, const DocumentData& document)
{
    // A template books nothing; the document made from it takes a rate or is refused.
    if (kind == kinds::sablony)
        return;
    const Record& head = document.head;
    if (convertsWithoutRate(context, head, document.rows))
        throw RateMissing(rateRequired(head[f::mena]));
    for (const Payment& payment : paymentsOf(context, kind, document)) {
        if (std::optional<Message> refusal = paidWithoutRate(context, kind, payment.parovano))
            throw RateMissing(std::move(*refusal));
    }
}

/// A rate typed without its unit, as after declining the listed rate, is quoted for one unit: so every
/// conversion counts it, and so the document shows and prints it.
void completeRateUnit(const Context& context, Record& head)
{
    if (head.has(f::kurzcz) && !lacksRate(context, head) && rateOf(context, head).isForeign()
        && head.orEmpty(f::kurzcz) == 0)
        head.set(f::kurzcz, 1);
}

/// Fills in what depends on the other documents in the books.
void complete(const Context& context, const DocumentKind& kind, DocumentData& document, const Stored& stored,
              HeldDifferences differences)
{
    requireRates(context, kind, document);
    completeRateUnit(context, document.head);
    if (stored)
        keepOutsideChanges(document, *stored);
    // By the pairing keys as they are now, which a renumbering of a paid document may have rewritten.
    workOutDifferences(context, kind, document, stored ? paymentsOf(context, kind, *stored) : Payments(),
                       stored && differences == HeldDifferences::Kept ? &*stored : nullptr);
    if (kind == kinds::interni) {
        if (const auto mismatch = findCurrencyMismatch(context.db(), document.rows))
            throw *mismatch;
    }
    // Someone has deleted it during the edit, and its number may have been given out again.
    if (!stored && !document.head.isNew() && kind.numbering != Numbering::None)
        document.head.set(f::cislo, 0);
    cislo(context.db(), kind, document.head, stored ? &stored->head : nullptr);

    if (const Payable* payable = findPayable(kind))
        keepPayments(context, *payable, document, stored);
    if (kind == kinds::denik)
        takePaidPartner(context.db(), document.head);
}

/// The whole document is written, so that of two edits the later wins and head and rows agree.
void write(Database& db, const DocumentKind& kind, DocumentData& document, const Stored& stored)
{
    Record& head = document.head;
    if (stored) {
        db.update(Record(stored->head).copyCommon(head));
        head.markStored(stored->head.rowId());
    } else {
        db.insert(head);
    }
    if (stored && kind.rows)
        db.exec("DELETE FROM " + kind.rows->name() + " WHERE spojeni = ?", head[kind.key]);
    for (Record& row : document.rows)
        db.insert(row.set(f::spojeni, head[kind.key]));
}

/// Invoices made from a delivery note name it by series and number; after its deletion they name none.
void followDeliveryNote(Database& db, const Record& before, const Stored& after)
{
    const QString was = documentNumber(before);
    const QString is = after ? documentNumber(after->head) : QString();
    if (is != was)
        db.exec("UPDATE fa_vydane_m SET dodaci = ? WHERE dodaci = ?", is, was);
}

/// Replaces the effect of the document as it was by that of the document as it is. Either may be absent.
void replaceEffect(const Context& context, const DocumentKind& kind, const Stored& before,
                   const Stored& after)
{
    if (before)
        deleteJournalLines(context.db(), kind, before->head);
    if (after)
        writeJournalLines(context, kind, *after);
    settle(context, before ? paymentsOf(context, kind, *before) : Payments(),
           after ? paymentsOf(context, kind, *after) : Payments());
    replaceMovements(context.db(), kind, (after ? after : before)->head[kind.key],
                     after ? stockMovements(context, kind, *after) : Records());
    if (before && kind == kinds::dodaci)
        followDeliveryNote(context.db(), before->head, after);
}

QString eventText(const DocumentKind& kind, const Record& head)
{
    switch (kind.numbering) {
    case Numbering::Yearly:
        return documentNumber(head);
    case Numbering::Running:
        return head[f::doklad].leftJustified(3) + QString::number(head[f::cislo]).rightJustified(5, u'0');
    case Numbering::None:
        return formatDate(head[kind.date]) + ":" + head[f::text];
    }
    Q_UNREACHABLE();
}

bool sameColumns(const Record& stored, const Record& written)
{
    return !Record(stored).copyCommon(written).changed();
}

void zmenenDoklad(Context& context, const DocumentKind& kind, const DocumentData& document,
                  const Stored& stored)
{
    const QString modul = kind == kinds::denik ? document.head[f::modul] : kind.letter;
    const QString text = eventText(kind, document.head);
    if (!stored) {
        logEvent(context, modul, EventType::Created, text);
    } else if (!sameColumns(stored->head, document.head)
               || !std::ranges::equal(stored->rows, document.rows, sameColumns)) {
        const QString oldText = eventText(kind, stored->head);
        const bool renumbered = kind.numbering != Numbering::None && oldText != text;
        logEvent(context, modul, EventType::Changed, renumbered ? oldText + " -> " + text : text);
    }
}

} // namespace

DocumentData storeDocument(Context& context, const DocumentKind& kind, DocumentData document, Logged logged,
                           HeldDifferences differences)
{
    Database& db = context.db();
    Transaction transaction(db);
    // A copy may still carry the key of its source; only what was read from the books replaces anything.
    if (document.head.isNew())
        document.head.set(kind.key, 0);
    const Stored stored =
        document.head.isNew() ? std::nullopt : loadDocument(db, kind, document.head[kind.key]);

    complete(context, kind, document, stored, differences);
    write(db, kind, document, stored);
    if (kind != kinds::sablony) {
        replaceEffect(context, kind, stored, document);
        if (logged == Logged::Yes)
            zmenenDoklad(context, kind, document, stored);
    }
    transaction.commit();
    return document;
}

void removeDocument(Context& context, const DocumentKind& kind, qint64 key, Logged logged)
{
    Database& db = context.db();
    Transaction transaction(db);
    const Stored stored = loadDocument(db, kind, key);
    if (!stored)
        return;

    db.remove(stored->head);
    if (kind != kinds::sablony) {
        replaceEffect(context, kind, stored, std::nullopt);
        if (logged == Logged::Yes)
            logEvent(context, kind.letter, EventType::Deleted, eventText(kind, stored->head));
    }
    transaction.commit();
}

} // namespace zepo
