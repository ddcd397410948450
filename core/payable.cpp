/*
 * Lists the kinds of document that can be paid and finds the document behind a pairing key.
 * `findPaid` narrows step by step, from key to kind to payable to stored head, and gives nothing
 * as soon as one step fails.
 */
#include "core/payable.h"

#include "core/pairing.h"

namespace zepo {

QString Payable::variabilni(const Record& head) const
{
    return receivable ? documentNumber(head) : head[f::variabilni];
}

std::span<const Payable> payables()
{
    // Static, so the span and the references in `PaidDocument` stay valid. An entry without
    // `receivable` is a liability.
    static constexpr Payable all[] = {
        {.kind = kinds::fa_vydane, .receivable = true},
        {.kind = kinds::fa_prijate},
        {.kind = kinds::ost_pohledavky, .receivable = true},
        {.kind = kinds::ost_zavazky},
        {.kind = kinds::leasing},
    };
    return all;
}

const Payable* findPayable(const DocumentKind& kind)
{
    for (const Payable& payable : payables()) {
        if (payable.kind == kind)
            return &payable;
    }
    return nullptr;
}

std::optional<PaidDocument> findPaid(Database& db, const QString& parovano)
{
    // "YFV 12600001" gives the letter Y, the series "FV" and the number 12600001.
    const std::optional<PairingKey> key = PairingKey::parse(parovano);
    const DocumentKind* kind = key ? findKind(key->letter) : nullptr;
    const Payable* payable = kind ? findPayable(*kind) : nullptr;
    if (!payable)
        return std::nullopt;
    std::optional<Record> head = db.find(*kind->head, "doklad = ? AND cislo = ?", key->doklad, key->cislo);
    if (!head)
        return std::nullopt;
    return PaidDocument{*payable, std::move(*head)};
}

} // namespace zepo
