#pragma once

#include "core/vat_kinds.h"
#include "programy/closings/vat_rows.h"

#include <variant>

namespace zepo {

/// A line of the return as the screen and the printout show it.
struct VatLine {
    enum class Kind { Section, Group, Row };
    /// Nothing, a column heading, an amount, or a coefficient of the firm record.
    using Slot = std::variant<std::monostate, QString, VatCell, Field<Decimal>>;

    Kind kind = Kind::Row;
    QString caption;
    /// "základní" or "snížená".
    QString rate;
    /// Empty where the caption begins with it.
    QString number;
    std::vector<Slot> cells;

    static VatLine section(const QString& caption, const QStringList& headings = {});
    static VatLine group(const QString& caption, const QStringList& headings = {});
    /// `columns` names the row's cells from the left, with a blank for a gap: "ZD", " DK".
    static VatLine numbered(int row, const QString& caption, QStringView columns, const QString& rate = {});
    /// The same for a caption that begins with the row's number.
    static VatLine captioned(const QString& caption, QStringView columns);
    /// With a coefficient in the first cell.
    VatLine with(const Field<Decimal>& coefficient) const;
};

using VatLines = std::vector<VatLine>;

struct VatPage {
    QString caption;
    QString tip;
    VatLines lines;
};

/// All that differs between the two official forms of the VAT return.
struct VatLayout {
    QString objectName;

    /// Nothing dated before this day counts.
    QDate validFrom;
    /// Which of the shipped VAT kinds it reads.
    bool (*reads)(const VatKind& kind);
    /// The code "N" keeps a line out of the return without a complaint.
    bool knowsCodeN;
    /// The code of an internal row is this many digits of a row number, and a suffix.
    int rowDigits;
    /// The rows whose tax is booked as output tax and as input tax.
    VatRowRange outputRows;
    VatRowRange inputRows;
    /// The rows that have the column of the reduced deduction.
    VatRowRange reducibleRows;

    /// Fills the totals. `decimals` is the precision of the proportional deduction.
    void (*addUp)(VatRows& rows, Decimal koef_zal, int decimals);
    std::vector<int> computedRows;
    /// Their difference is the liability, or else the excess deduction.
    int outputTaxRow;
    int deductionRow;
    int liabilityRow;
    int excessRow;

    bool hasPeriodCode;
    QString inputTaxHeading;
    /// The last section, which stands on the page "Výpočet".
    VatLines result;
    std::vector<VatPage> pages;
};

const VatLayout& vatLayout2004();
const VatLayout& vatLayout2009();

} // namespace zepo
