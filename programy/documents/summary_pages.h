#pragma once

#include "programy/documents/doklad.h"
#include "programy/documents/sums.h"

// The pages "Statistika" and "Zaúčtování", which follow the rows as they stand.

namespace zepo {

/// One figure of the document, blank when zero.
Psaybox& figureBox(Doklad& form, const Figure& figure, const QString& tip);

/// The page "Statistika": the sums, and beside them further panels one under another.
Page statisticsPage(QWidget& sums, const Items& beside = {});
/// A line for each sum, under "Částky měny" and "Částky vztažné měny".
QWidget& sumsPanel(Doklad& form, const SumLines& lines);
/// The quantities of goods, of the rest and in all.
QWidget& quantitiesPanel(Doklad& form, const QString& title = "Množství jednotek");

/// When the rate and its unit may be typed.
enum class RateEditing {
    /// While the document has a currency, or the box already holds a value.
    CurrencyOrValue,
    /// Only while the document has a currency.
    Currency,
};

/// "Kurs měny": the currency with its editable rate and unit, and `more` lines below.
QWidget& ratePanel(Doklad& form, const std::vector<Items>& more = {},
                   RateEditing editing = RateEditing::CurrencyOrValue);

/// The page "Zaúčtování", which tax records do without. `more` columns follow the usual ones.
Page postingPage(Doklad& form, const GridColumns& more = {});
/// The same with turnovers that are summed otherwise than by `zauctovani`.
Page postingPage(Doklad& form, const GridColumns& more, Records (*turnovers)(const Document&));

} // namespace zepo
