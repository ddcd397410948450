#pragma once

#include "programy/documents/series_sums.h"
#include "programy/framework/view.h"

// The lists of documents that pay in or out: their view, and the balances and turnovers of their series.

namespace zepo {

namespace f {
inline constexpr Field<Money> prijem{"prijem"}, prijemcz{"prijemcz"}, vydej{"vydej"}, vydejcz{"vydejcz"};
inline constexpr Field<Money> kredit{"kredit"}, kreditcz{"kreditcz"}, debet{"debet"}, debetcz{"debetcz"};
} // namespace f

/// Money coming in or going out, and the columns of a list view that hold it.
struct MoneySide {
    const char* name;
    Field<Money> amount;
    Field<Money> amountcz;
};

/// In, then out: "Kredit" and "Debet" in bank documents, else "Příjem" and "Výdej".
std::array<MoneySide, 2> moneySides(const DocumentKind& kind);

/// `documentView` with the totals of both sides, and with `zaklad`, `dph` and their `cz` twins negative for
/// money going out. `order` stands between the series and the number; `columns` are further select items.
View moneyView(const DocumentKind& kind, const QString& order, const QStringList& columns = {});

/// `celkem`, `celkemcz` and the latest `datum` of each series `doklad`, over its documents up to the date.
Records storedBalances(Database& db, const DocumentKind& kind, QDate date);

/// A series with its documents in a list, and what all its stored documents come to.
struct SeriesBalance : SeriesGroup {
    Money celkem;
    Money celkemcz;
    /// Of the latest document that counts.
    QDate datum;
};

/// The module's series as at the latest date in the list, or else the end of the open year. Those with
/// neither a balance nor a listed document are left out.
std::vector<SeriesBalance> seriesBalances(const Context& context, const DocumentKind& kind,
                                          const QString& modul, const Records& selection);

bool shareCurrency(const std::vector<SeriesBalance>& balances);
/// All in one, without a series. `celkem` is 0 unless they share their currency.
SeriesBalance totalBalance(const std::vector<SeriesBalance>& balances);

/// Adds a line with the balance: the text, which ends in "k ", and the date. Over several currencies it has
/// none in the documents' currency.
void addBalanceLine(TempSalda& salda, const QString& text, const SeriesBalance& balance);
/// The currency that all the series share, as `TempSalda::currency` takes it; none when they differ.
std::optional<QString> currencyOf(const std::vector<SeriesBalance>& balances);

/// The lines "Obrat", money in and money out of a `moneyView`'s rows, for `TempSalda::sums`.
struct MoneyTurnovers {
    Record obrat, in, out;
};

MoneyTurnovers moneyTurnovers(const DocumentKind& kind, const Records& documents);

/// `totalAndVatColumns` with the currency.
GridColumns balanceColumns(const Context& context);

} // namespace zepo
