#pragma once

#include "core/context.h"

// What an editor checks before it saves. A check that refuses has told the user why, so the caller
// only puts the focus on the field. A closed entry passes unless the user says no, which keeps old
// documents editable. Since they ask, none of these runs inside a transaction.

namespace zepo {

enum class Required : bool { No, Yes };

/// "Chyba zadaných údajů" with the advice that the program cannot do without the value.
Message missingValue(const QString& text);

bool kontDokladu(Context& context, const QString& kod, const QString& modul);
/// An empty code is refused only when it is required and there is an open entry to choose.
bool kontZakazky(Context& context, const QString& kod, Required required = Required::No);
bool kontLokace(Context& context, const QString& kod, Required required = Required::Yes);
bool kontKontace(Context& context, const QString& predpis, const QString& modul);
/// An empty account passes, and so does the beginning of one.
bool kontUcet(Context& context, const QString& ucet);

enum class CentreCheck { Refused = 0, NotNeeded = 1, Correct = 2 };

/// Checks a cost centre against one account of its row. When no account of the row needs it, the
/// editor clears it.
CentreCheck kontStrediska(Context& context, const QString& kod, Required required, const QString& ucet = {});

/// Goods that a row takes out of stock.
struct StockIssue {
    QString lokace;
    /// 0 counts as 1; negative for goods that come in.
    Decimal mnozstvi;
    /// What the row has taken already as it is stored, and so gives back.
    Decimal stored;
};

/// Checks the goods card and, for an issue, that the location holds enough.
bool kontZbozi(Context& context, const QString& zbozi, const std::optional<StockIssue>& issue = {});
/// Asks before goods that a document `given` to a location are taken back from it by its deletion, when
/// the location no longer holds them.
bool mayTakeBackGoods(Context& context, const QString& zbozi, const QString& lokace, Decimal given);

/// Whether a document of this date may be saved or deleted. `document` goes into the footer.
bool povoleneObdobiUctovani(Context& context, QDate date, const QString& document = {});

} // namespace zepo
