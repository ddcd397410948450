/*
 * Computes the VAT return for one period of the open year. nacti collects the lines, and
 * accumulate sums them in two ways: into m_nacteno by row and column, and into m_booked by
 * direction and rate. prepocti then rebuilds radky from m_nacteno, so it can run again after a
 * typed value or a changed setting without reading the documents.
 */
#include "programy/closings/vat_return.h"

#include "core/dialogue.h"
#include "programy/documents/row_vat.h"
#include "schema/fields.h"

namespace zepo {

using enum VatColumn;

VatReturn::VatReturn(const Context& context, const VatLayout& layout)
    : koef_zal(context.db().scalar<Decimal>("SELECT koef_zal FROM firma")),
      m_context(context),
      m_layout(layout)
{
    // In August a quarterly payer gets (8 - 1) / 3 + 1 = 3, a monthly payer 8.
    obdobi = (context.today().month() - 1) / monthsInPeriod() + 1;
}

int VatReturn::monthsInPeriod() const
{
    constexpr int monthlyPayer = 2;
    return m_context.oschook.platcedph == monthlyPayer ? 1 : 3;
}

QStringList VatReturn::periodNames() const
{
    if (monthsInPeriod() > 1)
        return {"1.čtvrtletí", "2.čtvrtletí", "3.čtvrtletí", "4.čtvrtletí"};
    return {"Leden",    "Únor",  "Březen", "Duben", "Květen",   "Červen",
            "Červenec", "Srpen", "Září",   "Říjen", "Listopad", "Prosinec"};
}

QString VatReturn::nadpis() const
{
    return QString("%1  %2").arg(periodNames().value(obdobi - 1)).arg(m_context.obdobirok);
}

ClosedPeriod VatReturn::period() const
{
    // Quarter 2 runs from 1 April to 30 June. A start before validFrom moves up to it; if the
    // whole period is older, the start passes the end and the query finds no lines.
    const QDate first = firstDayOfYear(m_context.obdobirok).addMonths((obdobi - 1) * monthsInPeriod());
    return {std::max(first, m_layout.validFrom), first.addMonths(monthsInPeriod()).addDays(-1)};
}

void VatReturn::nacti()
{
    const WorkNotice notice(m_context.dialogue(), "Počítám DPH položky.");
    // Should the reading fail, the figures of another period must not pass for this one's.
    m_tempDph.clear();
    m_nacteno = radky = {};
    m_booked = {};

    m_tempDph = vatList(m_context, m_layout, vatSourceLines(m_context.db(), sources, period()));
    for (const Record& line : m_tempDph)
        accumulate(line);
    prepocti();
}

void VatReturn::accumulate(const Record& line)
{
    const qint64 row = line[f::radek_priznani];
    const Money tax = line[f::sumdph];
    m_nacteno(Z, row) += line[f::sumzaklad];
    m_nacteno(line[f::kraceny] && m_layout.reducibleRows.contains(row) ? K : D, row) += tax;

    if (line[f::dph_proc] == 0)
        return;
    const bool standard = line[f::dph_proc] >= lowestStandardRate;
    if (m_layout.outputRows.contains(row))
        (standard ? m_booked.zakladniVystup : m_booked.snizenaVystup) += tax;
    else if (m_layout.inputRows.contains(row))
        (standard ? m_booked.zakladniVstup : m_booked.snizenaVstup) += tax;
}

void VatReturn::prepocti()
{
    const int decimals = zaokrouhlit ? 0 : Money::places;
    // Rounding comes before the totals, so that they are added up from the rounded amounts.
    radky = m_nacteno;
    radky.round(decimals);
    m_layout.addUp(radky, koef_zal, decimals);

    // With 1000 of output tax and 1200 to deduct, 200 goes to excessRow; a zero goes there too.
    const Money due = radky(D, m_layout.outputTaxRow) - radky(D, m_layout.deductionRow);
    radky(D, due > 0 ? m_layout.liabilityRow : m_layout.excessRow) = due.abs();
}

void VatReturn::type(VatCell cell, Money amount)
{
    // The amount is kept in m_nacteno, because prepocti overwrites radky.
    m_nacteno[cell] = amount;
    prepocti();
}

Money VatReturn::zaokrouhleni() const
{
    return radky(D, m_layout.liabilityRow) - radky(D, m_layout.excessRow) - m_booked.liability();
}

} // namespace zepo
