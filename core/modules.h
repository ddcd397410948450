#pragma once

#include <QString>

#include <vector>

namespace zepo {

/// A row of the shipped table `modul`, which explains the module letters.
struct Module {
    QString modul;
    QString nazev;
    QString alias; ///< the name of its head table
    QString druh;  ///< "D": the letter is also a kind of cash-journal entry
    qint64 razeni = 0;
};

/// In the order of `razeni`.
const std::vector<Module>& modules();
/// Null for an unknown letter.
const Module* findModule(const QString& letter);
/// Empty for an unknown letter.
QString moduleName(const QString& letter);

} // namespace zepo
