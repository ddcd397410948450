/*
 * Copies parts of a partner's card from `adresar` into a document's head. The card is found by the
 * number in the field that `partnerField()` names, and is read anew at each change. The follow
 * functions register handlers that capture the document by reference.
 */
#include "programy/documents/partner.h"

namespace zepo {

const Fields partnerAddress{f::firma1, f::firma2, f::adresa, f::psc, f::mesto, f::stat, f::ico, f::dic};
const Fields partnerDelivery{f::prijemce1, f::prijemce2, f::kon_prij1,
                             f::kon_prij2, f::doprava1,  f::doprava2};
const Fields partnerBank{f::cis_uctu, f::kod_banky, f::specificky, f::iban, f::swift};

std::optional<Record> partnerOf(const Document& document)
{
    return document.db().find(t::adresar, "cislo = ?", document.head[document.partnerField()]);
}

void takePartner(Document& document, const Fields& fields)
{
    // The head's `firma1` is filled from the card's `firma_nazev`, so the value is put under that
    // name in the local record before copying.
    if (std::optional<Record> card = partnerOf(document))
        document.head.copy(card->put(f::firma1, (*card)[f::firma_nazev]), fields);
}

void followPartner(Document& document, const Fields& fields)
{
    document.onChange(document.partnerField(), [&document, fields] { takePartner(document, fields); });
}

void followPartnerCurrency(Document& document)
{
    const Field<qint64> partner = document.partnerField();
    document.onChange(partner, [&document, partner] {
        const std::optional<Record> card = partnerOf(document);
        // Choosing the same partner again in a document leaves a currency that was changed by
        // hand.
        if (card && (document.isTemplate() || document.previous()[partner] != document.head[partner]))
            document.enter(f::mena, (*card)[f::mena]);
    });
}

} // namespace zepo
