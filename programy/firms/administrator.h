#pragma once

#include <QString>

namespace zepo {

class Context;

/// True for the administrator. Anyone else is told that only the administrator may do what `may` says
/// ("Obnovovat data"), and why `explanation` ("může obnovovat data ze záloh") names it, and gets false.
bool administratorOnly(const Context& context, const QString& instruction, const QString& may,
                       const QString& explanation);

} // namespace zepo
