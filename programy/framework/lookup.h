#pragma once

#include "platform/record.h"
#include "programy/framework/input_format.h"

namespace zepo {

class Context;
class Workspace;

/// Attached to the arguments of a pick list that a field or a cell opens: what is typed into the list goes on
/// with the text of the field, and chooses in the list.
struct PickedFromField {};

/// A code list as pick fields and pick cells see it; lookups.h names the usual ones.
struct Lookup {
    enum class Key {
        Code,       ///< typed in capitals
        Name,       ///< typed as it is
        Account,    ///< under the firm's account picture
        FourDigits, ///< a number with leading zeros, blank when 0
    };

    const Table& tabulka;
    /// The key that the user types.
    AnyField pole;
    /// The list form that serves as the pick list. It gets what was typed, and `modul` unless that is empty.
    QString formular;
    Key key = Key::Code;
    /// What is stored in place of the typed key: a partner is typed by name and stored by number.
    std::optional<AnyField> stored = std::nullopt;
    /// Narrows the pick list. Where `letters` is set it holds module letters, and the completion too
    /// takes only entries of those modules; other lists never narrow it, so that no restriction hides
    /// what was typed whole.
    Value modul = {};
    /// The column of an entry's module letter, as in series and posting rules.
    std::optional<AnyField> letters = std::nullopt;

    Lookup with(Value filter) const;
    /// How the key is typed and shown.
    InputFormat format(const Context& context) const;

    /// Opens the pick list. The result is empty when nothing was chosen.
    Value pick(Workspace& workspace, const Value& typed) const;
    /// What to store when a field is left: a whole key, or the only key that begins so, or else whatever the
    /// pick list returns. An empty field stays empty unless `musibyt`.
    Value complete(Workspace& workspace, const Value& typed, bool musibyt) const;

    /// The entry with this stored value.
    std::optional<Record> find(Database& db, const Value& value) const;
    /// False when the list has nothing to offer but closed entries.
    bool hasOpenEntries(Database& db) const;
};

} // namespace zepo
