#pragma once

#include "programy/closings/vat_list.h"
#include "programy/closings/vat_sources.h"

namespace zepo {

/// The tax as the documents book it: neither rounded nor reduced, and untouched by typed values.
struct BookedTax {
    Money snizenaVystup;
    Money zakladniVystup;
    Money snizenaVstup;
    Money zakladniVstup;

    Money liability() const { return snizenaVystup + zakladniVystup - snizenaVstup - zakladniVstup; }
};

/// The VAT return of one month or quarter of the open year. It writes nothing.
///
///     documents → vatSourceLines → vatList → nacteno (and typed values) → rounding → totals → radky
class VatReturn {
public:
    /// Stands at the period that holds today's month, and is empty until `nacti`.
    VatReturn(const Context& context, const VatLayout& layout);

    /// Months or quarters; `obdobi` counts them from 1.
    QStringList periodNames() const;
    bool isLastPeriod() const { return obdobi == periodNames().size(); }
    /// "Červen  2026".
    QString nadpis() const;
    ClosedPeriod period() const;

    /// Gathers the documents afresh, which discards the typed values.
    void nacti();
    /// Derives `radky` again, after a change of `zaokrouhlit` or `koef_zal`.
    void prepocti();
    /// Puts the user's amount in place of the gathered one.
    void type(VatCell cell, Money amount);

    const Records& tempDph() const { return m_tempDph; }
    const BookedTax& booked() const { return m_booked; }
    /// The return's result less the booked tax.
    Money zaokrouhleni() const;

    int obdobi;
    VatSources sources;
    bool zaokrouhlit = true;
    Decimal koef_zal;
    VatRows radky;

private:
    int monthsInPeriod() const;
    void accumulate(const Record& line);

    const Context& m_context;
    const VatLayout& m_layout;
    Records m_tempDph;
    VatRows m_nacteno;
    BookedTax m_booked;
};

} // namespace zepo
