#pragma once

#include "platform/report/text_template.h"
#include "platform/value.h"

#include <map>
#include <memory>

namespace zepo::report {

class DataSource;
class FieldWriter;
class QueryResult;

struct RowRange {
    qsizetype begin = 0;
    qsizetype end = 0;
};

/// The names that an object can read: the columns of its row, then those of the rows around it, then
/// the variables. A name that is nowhere throws `LayoutError`. Copying is cheap.
class Scope {
public:
    /// No scope.
    Scope() = default;
    Scope(DataSource& source, const FieldWriter& writer);
    explicit operator bool() const { return m_frame != nullptr; }

    [[nodiscard]] Scope with(std::map<QString, Value> variables) const;
    [[nodiscard]] Scope withTexts(const std::map<QString, TextTemplate>& variables) const;
    [[nodiscard]] QueryResult query(const QString& sql) const;

    [[nodiscard]] QString text(const TextTemplate& text) const;
    [[nodiscard]] QByteArray bytes(const QString& name) const;
    /// These two ask about the first placeholder.
    [[nodiscard]] bool isNumber(const TextTemplate& text) const;
    [[nodiscard]] bool isNegative(const TextTemplate& text) const;
    /// A condition is a name ("not empty"), "!" and a name, a text with placeholders ("not blank"), or an
    /// SQL expression over `:names`.
    [[nodiscard]] bool holds(const QStringList& conditions) const;

private:
    friend class QueryResult;
    struct Rows;
    struct Frame;

    [[nodiscard]] Scope inner(Frame frame) const;
    [[nodiscard]] Value value(const QString& name) const;
    [[nodiscard]] Value value(const Placeholder& placeholder) const;
    [[nodiscard]] bool holds(const QString& condition) const;

    DataSource* m_source = nullptr;
    const FieldWriter* m_writer = nullptr;
    std::shared_ptr<const Frame> m_frame;
};

/// The rows of a query that was run in a scope.
class QueryResult {
public:
    [[nodiscard]] qsizetype size() const;
    /// The scope of a row whose sums run over `group`. In an empty result every column is null.
    [[nodiscard]] Scope at(qsizetype row, RowRange group) const;
    [[nodiscard]] bool agree(qsizetype a, qsizetype b, const QStringList& columns) const;

private:
    friend class Scope;

    Scope m_outer;
    std::shared_ptr<Scope::Rows> m_rows;
};

} // namespace zepo::report
