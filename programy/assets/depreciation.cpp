/*
 * Rebuilds an asset's tax depreciation from its movements and its rate group. The movements are
 * first stripped of the old plan and their kinds settled, then summed up by year in AssetHistory.
 * depreciationPlan walks the years with a TaxValue that carries price, residual and year count
 * from one to the next, and adds a row for each year depreciated. The disposal's amount, the row
 * order and the running residuals come last, because they depend on the finished walk.
 */
#include "programy/assets/depreciation.h"

#include "platform/date.h"
#include "programy/assets/asset_movements.h"
#include "schema/fields.h"

#include <algorithm>
#include <map>

namespace zepo {
namespace {

/// a × b / c of positive numbers, up to a whole crown. Rounding to four places first could lose that crown.
Money crownsUp(Decimal a, Decimal b, Decimal c)
{
    // A raw value is the number times the scale. The product above the line holds the scale twice,
    // and so must the divisor, which leaves whole crowns. Adding divisor - 1 rounds up: 10 005 ×
    // 5.5 / 100 = 550.275 gives 551, while an exact 550 stays 550.
    const Decimal::Wide divisor = Decimal::Wide(c.raw()) * Decimal::scale;
    return qint64((Decimal::Wide(a.raw()) * b.raw() + divisor - 1) / divisor);
}

/// The value of an asset from one year to the next.
class TaxValue {
public:
    explicit TaxValue(const Record& group) : m_group(group) {}

    Money residual() const { return m_residual; }
    Decimal coefficient() const
    {
        // An improvement outweighs the year count: from then on its own rate holds, in the first
        // year after it as well as later.
        return m_group[m_improved ? f::zhodnoceni : m_years == 0 ? f::prvni : f::ostatni];
    }

    void acquire(Money amount)
    {
        m_price += amount;
        m_residual += amount;
    }

    void improve(Money amount)
    {
        // The amount raises both price and residual. The count restarts, so an accelerated divisor
        // begins again from its full coefficient.
        acquire(amount);
        m_improved = true;
        m_years = 0;
    }

    /// Takes the next year's depreciation, or half of it, off the value and returns it.
    std::optional<Money> depreciate(bool half)
    {
        const std::optional<Money> due = yearlyAmount();
        if (!due)
            return std::nullopt;
        // The cap comes before the halving: with 600 due and 400 left, a half year takes 200, not
        // 300.
        const Money whole = std::min(*due, m_residual);
        const Money amount = half ? Money::mulDiv(whole, 1, 2, 2) : whole;
        m_residual -= amount;
        ++m_years;
        return amount;
    }

private:
    std::optional<Money> yearlyAmount() const
    {
        // Straight-line takes a percentage of the price, accelerated divides the residual by a
        // number that shrinks yearly. With 100 000 and coefficients 5 for the first year and 6 for
        // the others, year one gives 100 000 × 1 / 5 = 20 000, and year two 80 000 × 2 / (6 - 1) =
        // 32 000. The test of the factor also keeps zero out of the division.
        const bool accelerated = m_group[f::kod].startsWith(u'Z');
        const Decimal factor = accelerated ? coefficient() - m_years : coefficient();
        if (factor <= 0)
            return std::nullopt;
        if (!accelerated)
            return crownsUp(m_price, factor, 100);
        return crownsUp(m_residual, m_years == 0 && !m_improved ? 1 : 2, factor);
    }

    const Record& m_group;
    Money m_price;
    Money m_residual;
    /// Depreciated since the start or since the last improvement.
    int m_years = 0;
    bool m_improved = false;
};

/// The movements without the old plan. Whatever is paid up to the first year belongs to the acquisition.
Records normalised(Records rows, int firstYear)
{
    std::erase_if(rows, [](const Record& row) { return row[f::kod] == pohyb_im::depreciation; });
    // The entered kind of a payment does not count, only its year: with 2020 as the first year,
    // one from 2021 becomes an improvement even if entered as an acquisition.
    for (Record& row : rows) {
        const int year = row[f::datum].year();
        row.set(f::procent, 0);
        if (row[f::kod] == pohyb_im::interruption)
            row.set(f::datum, lastDayOfYear(year)).set(f::pohyb, 0);
        else if (row[f::kod] == pohyb_im::disposal)
            row.set(f::pohyb, 0);
        else
            row.set(f::kod, year > firstYear ? pohyb_im::improvement : pohyb_im::acquisition);
    }
    return rows;
}

/// What the movements say, year by year.
struct AssetHistory {
    explicit AssetHistory(const Records& rows) : disposed(disposalDate(rows))
    {
        for (const Record& row : rows) {
            if (row[f::kod] == pohyb_im::acquisition)
                acquired += row[f::pohyb];
            else if (row[f::kod] == pohyb_im::improvement)
                improvements[row[f::datum].year()] += row[f::pohyb];
            else if (row[f::kod] == pohyb_im::interruption)
                interruptions << row[f::datum].year();
        }
    }

    // The year of disposal still counts as held; without a disposal there is no last year.
    bool isHeldIn(int year) const { return !disposed.isValid() || year <= disposed.year(); }
    bool isImprovedFrom(int year) const { return improvements.lower_bound(year) != improvements.end(); }

    QDate disposed;
    Money acquired;
    std::map<int, Money> improvements;
    QList<int> interruptions;
};

QString noteOfDepreciation(const Records& movements, QDate date)
{
    QString note;
    for (const Record& row : movements) {
        if (row[f::kod] == pohyb_im::depreciation && row[f::datum] == date)
            note = row[f::popis];
    }
    return note;
}

} // namespace

bool namesDepreciationMethod(const QString& groupCode)
{
    return groupCode.startsWith(u'R') || groupCode.startsWith(u'Z');
}

std::optional<Records> depreciationPlan(const Records& movements, const Record& group, int firstYear)
{
    Records plan = normalised(movements, firstYear);
    const AssetHistory history(plan);
    TaxValue value(group);
    value.acquire(history.acquired);

    // A residual of zero does not end the walk while an improvement lies ahead; the years in
    // between are passed over by the test below.
    for (int year = firstYear;
         history.isHeldIn(year) && (value.residual() > 0 || history.isImprovedFrom(year)); ++year) {
        // Before that test, since an improvement can revive a value already written down to zero.
        if (history.improvements.contains(year))
            value.improve(history.improvements.at(year));
        // An interrupted year does not reach depreciate(), so the year count stands still and the
        // next year goes on from the same step.
        if (value.residual() <= 0 || history.interruptions.contains(year))
            continue;

        const bool last = !history.isHeldIn(year + 1);
        const QDate date = last ? history.disposed : lastDayOfYear(year);
        // Read before depreciate(), which advances the year count and with it the coefficient.
        const Decimal coefficient = value.coefficient();
        const std::optional<Money> amount = value.depreciate(last);
        if (!amount)
            return std::nullopt;
        // The note is looked up in the movements as passed in, because the plan has already lost
        // its old depreciation rows. It carries over only if the new row falls on the same date.
        plan.push_back(assetMovement(date, pohyb_im::depreciation, -*amount)
                           .set(f::procent, coefficient)
                           .set(f::popis, noteOfDepreciation(movements, date)));
    }

    // Only now is the residual final, including the half taken in the year of disposal.
    for (Record& row : plan) {
        if (row[f::kod] == pohyb_im::disposal)
            row.set(f::pohyb, -value.residual());
    }
    plan = orderedMovements(std::move(plan));
    runResiduals(plan);
    return plan;
}

} // namespace zepo
