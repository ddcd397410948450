#pragma once

#include <QStringList>

#include <vector>

namespace zepo {

/// A row of the shipped table `filtr`: one thing by which a list can be narrowed. databaze/filtr/README.md
/// describes the files.
struct FilterRow {
    enum class Kind { None, Text, Whole, Amount, Date, Choice };
    struct Option {
        QString text;
        QString condition;
    };

    QString pole;
    Kind kind = Kind::None;
    /// SQL. A text may be sought in several.
    QStringList expressions;
    std::vector<Option> choices;
    /// The condition is over the view's finished columns.
    bool having = false;
    /// The pick list that offers values, and what narrows it.
    QString zdroj;
    QString modul;
    QString iniciovat;
    QString ucto;
    bool platce = false;
};

using FilterRows = std::vector<FilterRow>;

/// Throws `std::logic_error` for a mistake in the text.
FilterRows parseFilter(const QString& toml);
/// The rows of databaze/filtr/<name>.toml.
FilterRows shippedFilter(const QString& name);

} // namespace zepo
