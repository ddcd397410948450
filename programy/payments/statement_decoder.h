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
    /// Why decoding stopped early. The rows before that line are kept.
    std::optional<Message> failure;
};

/// Reads a bank statement by the lines of an import definition; help/122-import_vypisy.md has the language.
DecodedStatement decodeStatement(const QStringList& definition, const QString& statement);

/// A refusal of the statement import.
Message importError(const QString& text, const QString& expanded);
/// The same with the explanation of what a definition is.
Message definitionError(const QString& text);

namespace f {
inline constexpr Field<QString> protiucet{"protiucet"};
} // namespace f

} // namespace zepo
