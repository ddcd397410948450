/*
 * Puts the summed source lines on numbered rows of the VAT return. vatList feeds them in order to
 * one VatListing, whose add fills the common fields and then branches: internal documents carry
 * the row in their code, while the others find it through the VAT kinds of the layout. Both ways
 * end in place, which appends to lines, so a source line can give no result, one or two.
 */
#include "programy/closings/vat_list.h"

#include "core/document_kind.h"
#include "core/internal_vat_codes.h"
#include "core/pairing.h"
#include "platform/picture.h"
#include "programy/documents/row_vat.h"
#include "programy/framework/list_fields.h"

namespace zepo {
namespace {

class VatListing {
public:
    VatListing(const Context& context, const VatLayout& layout) : m_context(context), m_layout(layout)
    {
        // A kind with none of these three rows is left out even if it has a dph2 row, so a source
        // line of that kind counts as unknown.
        std::ranges::copy_if(typDph(), std::back_inserter(m_kinds), [&](const VatKind& kind) {
            return layout.reads(kind) && (kind.dph_0 != 0 || kind.dph_l != 0 || kind.dph_h != 0);
        });
        openInternalVatCodes(context.db());
    }

    void add(const Record& source)
    {
        // The blank gives an empty value of the right type to fields that the branches below leave
        // alone: an internal line sets just one of sumzaklad and sumdph, yet VatReturn reads both.
        Record line = m_blank;
        line.set(f::datum, source[f::datum])
            .set(f::doklad, documentNumber(source))
            .set(f::modul, source[f::modul])
            .set(f::spojeni, source[f::spojeni])
            .set(f::lodkazy, source[f::lodkazy]);
        if (source[f::modul] == kinds::interni.letter)
            addInternal(source, line);
        else
            addOrdinary(source, line);
    }

    Records lines;

private:
    static Record blankLine()
    {
        Record line;
        for (const AnyField& field : std::initializer_list<AnyField>{
                 f::datum, f::doklad, f::radek_priznani, f::kraceny, f::dph_proc, f::sumzaklad, f::sumdph,
                 f::typdph, f::modul, f::spojeni, f::lodkazy})
            line.putValue(field, Value::empty(field.type()));
        return line;
    }

    void addOrdinary(const Record& source, Record& line)
    {
        const auto kind = std::ranges::find_if(m_kinds, [&](const VatKind& candidate) {
            return candidate.p_v == source[f::p_v] && candidate.kod == source[f::dph_radek];
        });
        if (kind == m_kinds.end())
            return reportUnknownKind(source);

        const qint64 rate = source[f::dph_proc];
        line.set(f::dph_proc, rate)
            .set(f::kraceny, kind->kraceny)
            .set(f::sumzaklad, source[f::zakladcz])
            .set(f::sumdph, source[f::dphcz]);
        if (rate == 0)
            return place(line, kind->dph_0);
        const bool standard = rate >= lowestStandardRate;
        // A taxed line may stand on two rows with the same amounts. place skips a row number of 0,
        // so a kind without a second row gives one line.
        place(line, standard ? kind->dph_h : kind->dph_l);
        place(line, standard ? kind->dph2_h : kind->dph2_l);
    }

    void addInternal(const Record& source, Record& line)
    {
        const QString code = source[f::dph_radek];
        // With rowDigits 3, "210k" gives row 210 and suffix K, so the amount is a reduced tax;
        // "210" has no suffix, and its amount is a base.
        const QString suffix = code.mid(m_layout.rowDigits).right(1).toUpper();
        line.set(f::dph_proc, internalRate(code, source[f::datum]))
            .set(f::kraceny, suffix == u"K")
            .set(suffix == u"D" || suffix == u"K" ? f::sumdph : f::sumzaklad, source[f::zakladcz]);
        place(line, code.left(m_layout.rowDigits).toInt());
    }

    /// An internal row has no rate. This one only tells the reduced tax from the standard.
    qint64 internalRate(const QString& code, QDate date) const
    {
        const auto sazba = m_context.db().scalar<QString>(
            "SELECT sazba FROM typ_dph_interni WHERE radek = ? AND od_datum >= ?", code, m_layout.validFrom);
        // A code with neither letter gets 0, which keeps its amount out of the booked tax in
        // VatReturn.
        if (sazba == u"S")
            return date.year() <= 2007 ? 5 : 9;
        return sazba == u"Z" ? 19 : 0;
    }

    void place(const Record& line, qint64 row)
    {
        if (row > 0)
            lines.emplace_back(line).set(f::radek_priznani, row).set(f::typdph, describe(row));
    }

    QString describe(qint64 row) const
    {
        // The first kind that uses the row names it. If none does, as can happen with an internal
        // code, the number stands without a name.
        const auto kind = std::ranges::find_if(m_kinds, [row](const VatKind& k) {
            return k.dph_0 == row || k.dph_l == row || k.dph_h == row || k.dph2_l == row || k.dph2_h == row;
        });
        return QString("ř. %1 %2").arg(row, 3).arg(kind == m_kinds.end() ? QString() : kind->nazev);
    }

    void reportUnknownKind(const Record& source) const
    {
        if (m_layout.knowsCodeN && source[f::dph_radek] == u"N")
            return;
        m_context.messagebox(inputError("Chyba výpočtu.",
                                        "Doklad obsahuje chybné údaje, bude špatně zaúčtován do uzávěrky.",
                                        formatPicture(documentNumber(source), u"@R !!!999 99999")));
    }

    const Context& m_context;
    const VatLayout& m_layout;
    std::vector<VatKind> m_kinds;
    const Record m_blank = blankLine();
};

} // namespace

Records vatList(const Context& context, const VatLayout& layout, const Records& sourceLines)
{
    VatListing listing(context, layout);
    for (const Record& source : sourceLines)
        listing.add(source);
    // lines is a member of a local object, so a plain return would copy it.
    return std::move(listing.lines);
}

} // namespace zepo
