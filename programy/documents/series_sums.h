#pragma once

#include "programy/documents/document_columns.h"

#include <optional>

// `TempSalda`: the lines of a list's page "Statistika", which sums its documents by number series.

namespace zepo {

class Database;

/// A number series and its documents in a list.
struct SeriesGroup {
    Record series;
    Records documents;

    /// "FV -Faktury vydané".
    QString heading() const;
};

/// Every series of the module in the order of the codes, also closed ones and those without documents.
std::vector<SeriesGroup> groupBySeries(Database& db, const QString& modul, const Records& selection);

/// Collects the lines. Each has `popis`, `mena`, and `celkem`, `zaklad` and `dph` with their `cz` twins.
class TempSalda {
public:
    /// The line whose totals hold the number of documents.
    static constexpr const char* countLine = "    Počet dokladů";

    /// The documents of the lines that follow, whose currency the lines take. Amounts of documents of
    /// several currencies add up to no figure in theirs: such lines have them only in the firm's currency,
    /// and none in the currency of the documents, which is not a zero.
    void documents(const Records& documents);
    /// The currency of the lines that follow: empty for the firm's, none for several.
    void currency(std::optional<QString> mena) { m_currency = std::move(mena); }
    bool mixed() const { return !m_currency.has_value(); }

    /// Adds a line without amounts. The reference holds until the next line is added.
    Record& line(const QString& popis);
    /// Adds a line with the sums of those of the six amounts that the records have.
    Record& sums(const QString& popis, const Records& records);
    /// Adds "uhrazeno" and "zůstatek".
    void settlement(const Records& documents);
    /// The rules that close the block of totals and the block of a series.
    void endTotals();
    void endSeries();
    void dropLastLine();

    const Records& lines() const { return m_lines; }

private:
    Records m_lines;
    /// Empty for the firm's currency, none for several.
    std::optional<QString> m_currency = QString();
};

/// "Popis", the currency and the totals; of those only the one in the documents' currencies is shown.
GridColumns totalColumns();
/// The same with base and VAT, which a VAT payer sees in the firm's currency.
GridColumns totalAndVatColumns(const Context& context);

/// The `spojeni` of the documents as one value for `IN (SELECT value FROM json_each(?))`.
QString keysAsJson(const Records& documents);

} // namespace zepo
