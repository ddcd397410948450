/*
 * Narrows the VAT rates, VAT kinds and posting rules offered in a row grid to those that suit the
 * document.
 */
#include "programy/documents/row_columns.h"

#include "programy/documents/row_vat.h"
#include "programy/framework/lookups.h"

namespace zepo {

GridColumn RowColumns::dph_proc() const
{
    // The callback refers to the Document itself and not to this object, so the columns may
    // outlive the RowColumns but not the Document.
    const auto rates = [&document = m_document](const Record& row) {
        Choices choices;
        for (const qint64 rate : offeredVatRates(document.db(), row[f::dph_proc]))
            choices.push_back({rate, QString::number(rate)});
        return choices;
    };
    // Zero is a real rate here, so it is shown instead of a blank cell.
    return DocumentColumns::dph_proc().blankZero(false).choices(rates);
}

GridColumn RowColumns::dph_radek() const
{
    const auto kinds = [&document = m_document](const Record& row) {
        Choices choices;
        for (const VatKind& kind : offeredVatKinds(document, row))
            choices.push_back({kind.kod, kind.kod.isEmpty() ? kind.nazev : kind.kod + " - " + kind.nazev});
        return choices;
    };
    return DocumentColumns::dph_radek().choices(kinds);
}

GridColumn RowColumns::predkontac() const
{
    return DocumentColumns::predkontac().pick(lookups::predkontace.with(m_document.modul()));
}

} // namespace zepo
