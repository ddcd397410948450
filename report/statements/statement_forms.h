#pragma once

namespace zepo {

class FormRegistry;

inline constexpr int statementsHelp = 119;

/// The grid of the page "Definice" that a command acts on.
enum class ActiveGrid { None = 0, Rows = 1, Columns = 2 };

void registerSestavy(FormRegistry& registry);

/// Called with a mode and the statement's number. "N", "E" and "K" return the type's digit followed by the
/// name, and "X" a folder. "I" returns a name and reads a file into the attached `Records*`.
void registerSestavyEdit(FormRegistry& registry);

/// Called with a mode, the `ActiveGrid` and the statement's number; "E" and "K" have the row or column
/// attached. Returns the number of the saved row, that of the column negated, or 0.
void registerSestavyVzorec(FormRegistry& registry);

} // namespace zepo
