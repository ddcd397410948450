#pragma once

#include "core/message.h"
#include "platform/record.h"

#include <QStringList>

#include <optional>

namespace zepo {

struct DecodedStatement {
    /// `prikaz`, `datum`, `protiucet`, `kredit`, `debet`, their difference `castka`, `variabilni`,
    /// `specificky`, `text` and an empty `parovano`.
    Records rows;
    /// Why the file cannot be read, with its line and field in the details; there are then no rows.
    std::optional<Message> failure;
};

/// Reads a bank statement by the lines of an import definition; help/122-import_vypisy.md has the language.
DecodedStatement decodeStatement(const QStringList& definition, const QString& statement);
/// The same of a file as a bank saves it: in UTF-8 when it says so or is valid UTF-8 with letters beyond
/// ASCII, else in code page 1250.
DecodedStatement decodeStatementFile(const QStringList& definition, const QByteArray& file);
/// The same of the file at the path; one that cannot be read, or is larger than any statement, is refused.
DecodedStatement readStatementFile(const QStringList& definition, const QString& path);

/// A refusal of the statement import.
Message importError(const QString& text, const QString& expanded);
/// The same with the explanation of what a definition is.
Message definitionError(const QString& text);

namespace f {
inline constexpr Field<QString> protiucet{"protiucet"};
} // namespace f

} // namespace zepo
