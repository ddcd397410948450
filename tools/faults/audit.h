#pragma once

#include "core/context.h"

namespace zepo {

/// A promise that the program has broken.
class Finding : public std::runtime_error {
public:
    explicit Finding(const QString& text) : std::runtime_error(text.toStdString()) {}
};

void expect(bool holds, const QString& otherwise);

/// A line for each record, sorted.
using Contents = QStringList;

/// All that a firm holds, but for its event log.
Contents contentsOf(Database& db);
void expectSame(const Contents& found, const Contents& expected, const QString& otherwise);

/// Whether the texts of the journal are compared with those of a rebuild. A journal line of an invoice is
/// named after the partner as the address book had it when the invoice was saved, and a rebuild
/// writes the partner's present name.
enum class JournalTexts { compared, ignored };

/// The file is sound, its turnovers are the sums of its journal, and its journal with its turnovers,
/// remainders and stock are those that a rebuild gives.
void expectSoundBooks(Context& context, JournalTexts texts = JournalTexts::compared);

} // namespace zepo
