#pragma once

#include "core/message.h"

#include <QDate>

namespace zepo {

class Context;

/// A currency lacks the rate, the account or the category that its revaluation needs.
struct RevaluationStopped {
    Message message;
};

/// Brings the value of the foreign money in every cash desk and bank account to the rate of the day, with a
/// document for each series and currency that differs, and returns their number. The differences keep four
/// decimals, so a second run finds none.
///
/// Call it inside a transaction: it may throw `RevaluationStopped` halfway.
int revalueMoney(Context& context, QDate day, const QString& stredisko);

} // namespace zepo
