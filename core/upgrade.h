#pragma once

#include "core/context.h"

namespace zepo {

/// Brings every firm of the installation to the program's data version, and leaves none open. A
/// firm that is in use or cannot be opened is left for the next start. False, after a message and
/// with nothing changed, when some firm's data are newer than the program.
bool updatedata(Context& context);

/// What an upgrade tells of a change of the data: a line of the message, why, how many records it changed,
/// and what they are in the genitive plural, whose numbers the event log holds. The message box shows 250
/// characters of each of its texts, so that the lines of every step and a firm's name of its full width fit.
struct Told {
    QString text;
    QString expanded;
    QString count;
    QString logged;
};

/// Brings the data in `draft`, of `fromVersion`, to the program's data version: marks it, and applies each
/// change of the versions since, inside the rebuild of the firm, before its books are derived. Returns what
/// the user is to be told of the changes, once the new books are in place.
///
/// A version that changes stored data, or a reckoning whose figures a rebuild would change unasked, adds
/// one step to `upgradeSteps` in upgrade.cpp, keyed by that version, and raises `dataVersion`.
std::vector<Told> upgradeData(Context& draft, const QString& fromVersion);

/// Tells what `upgradeData` changed in the firm named `firm`.
Message upgradeMessage(const QString& firm, const QString& fromVersion, const std::vector<Told>& told);

} // namespace zepo
