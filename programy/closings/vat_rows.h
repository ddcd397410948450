#pragma once

#include "platform/decimal.h"

#include <array>

namespace zepo {

/// The base or plain value, the tax or the deduction in full, and the reduced deduction.
enum class VatColumn { Z, D, K };

struct VatCell {
    VatColumn column;
    int row;

    /// "D210".
    QString name() const { return QChar(u"ZDK"[int(column)]) + QString::number(row); }
};

/// Both ends belong to it.
struct VatRowRange {
    int first;
    int last;

    bool contains(qint64 row) const { return first <= row && row <= last; }
};

/// The amounts of a VAT return by row number. A cell keeps its address, so a control can be bound to it.
class VatRows {
public:
    /// Throws `std::out_of_range` for a row of more than three digits.
    Money& operator()(VatColumn column, qint64 row) { return m_cells.at(row)[int(column)]; }
    Money operator()(VatColumn column, qint64 row) const { return m_cells.at(row)[int(column)]; }
    Money& operator[](VatCell cell) { return (*this)(cell.column, cell.row); }
    Money operator[](VatCell cell) const { return (*this)(cell.column, cell.row); }

    Money total(VatColumn column, VatRowRange rows) const
    {
        Money result;
        for (int row = rows.first; row <= rows.last; ++row)
            result += (*this)(column, row);
        return result;
    }

    void round(int decimals)
    {
        for (auto& row : m_cells) {
            for (Money& cell : row)
                cell = cell.rounded(decimals);
        }
    }

private:
    std::array<std::array<Money, 3>, 1000> m_cells{};
};

} // namespace zepo
