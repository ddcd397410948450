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

/// The file is sound, its turnovers are the sums of its journal, and its journal with its turnovers,
/// remainders and stock are those that a rebuild gives.
void expectSoundBooks(Context& context);

} // namespace zepo
