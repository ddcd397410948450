#pragma once

#include "core/context.h"
#include "platform/work_bound.h"

namespace zepo {

enum class Reorganisation {
    /// After a quick backup; also compacts `konfig` and logs "Optimalizace".
    Full,
    /// After a quick backup, and nothing more.
    NoKonfig,
    NoZaloha,
};

/// Changes the copied data before the books are derived from them. Whatever it writes into the draft,
/// an event among them, is put in place with the books or not at all.
using Amendment = std::function<void(Context& draft)>;

/// Builds the open firm's database anew and derives its stock movements, open balances and journal
/// again. It needs the firm for itself. False when it was refused or failed: the user has been told
/// and the firm is as it was.
bool reorganizace(Context& context, Reorganisation mode = Reorganisation::Full, const Amendment& amend = {});

/// The draft that `rebuildFirmFrom` makes beside the books of the firm in `folder`.
QString draftFile(const QString& folder);

/// Removes the draft, and its journal, that a rebuild left beside the books of the firm in `folder` when the
/// program was killed or the computer stopped meanwhile. A draft of a firm that another program holds for
/// itself may be in the making, and stays.
void removeAbandonedDraft(const QString& folder);

/// The database that the data were to be copied from turned out to be damaged while it was read, or
/// its data broke a rule of the tables that they went into.
class DamagedSource : public Error {
public:
    DamagedSource(const Error& error, QString table = {}) : Error(error), m_table(std::move(table)) {}

    /// The table whose data could not be copied, when it is known.
    const QString& table() const { return m_table; }

private:
    QString m_table;
};

/// Replaces the open firm's data by those of the database file at `sourcePath`, reorganised. The
/// new database is made beside the old and put in place only when complete, so that nothing has
/// changed when this throws; `DamagedSource` when the file at `sourcePath` is damaged or its data
/// cannot be copied. The caller
/// holds the firm exclusively. A `bound` watches the work on the new database, and with it the reading
/// of the file.
void rebuildFirmFrom(Context& context, const QString& sourcePath, const Amendment& amend,
                     WorkBound* bound = nullptr);

} // namespace zepo
