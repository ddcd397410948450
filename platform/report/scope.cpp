/*
 * Finds the value behind a name by walking outward through a chain of frames, which hold variables
 * or one row of a query. Scopes share these frames and put a new one in front instead of changing
 * them, so inner scopes leave the outer ones as they were. `query` runs SQL with values from the
 * scope, and `at` makes a scope of one resulting row. Texts, number tests and conditions rest on
 * the two `value` methods. Columns are stored in lower case, and a lookup must use it too.
 */
#include "platform/report/scope.h"

#include "platform/report/field_writer.h"
#include "platform/report/layout_error.h"

#include <QRegularExpression>

namespace zepo::report {

struct Scope::Rows {
    explicit Rows(Records rows) : records(std::move(rows))
    {
        if (records.empty())
            return;
        // Runs from the last column to the first, so that the first of two with the same name
        // wins: for id, name, id the index of id is 0.
        const FieldList& fields = records.front().fields();
        for (int i = fields.size() - 1; i >= 0; --i)
            columns.insert(fields.at(i).name().toLower(), i);
    }

    [[nodiscard]] const Value& value(qsizetype row, const QString& name) const
    {
        if (!columns.contains(name))
            throw LayoutError("dotaz nemá sloupec " + name);
        return records[row].values()[columns[name]];
    }

    /// In ten-thousandths or in units, as the column is.
    Decimal sum(const QString& name, RowRange range)
    {
        // Entry n is the sum of the first n rows, extended only as far as needed. For 5, 3, null,
        // 4 the entries are 0, 5, 8, 8, 12, and the range from 1 to 4 gives 12 - 5 = 7.
        std::vector<Decimal>& before = sumsBefore[name];
        for (qsizetype row = std::ssize(before); row <= range.end; ++row) {
            const Value added = row == 0 ? Value() : value(row - 1, name);
            if (!added.isInteger() && !added.isEmpty())
                throw LayoutError("sloupec " + name + " nelze sečíst");
            before.push_back(row == 0 ? Decimal()
                                      : before.back() + (added.isInteger() ? added.as<Decimal>() : 0));
        }
        return before[range.end] - before[range.begin];
    }

    Records records;
    QHash<QString, int> columns;
    QHash<QString, std::vector<Decimal>> sumsBefore;
};

/// Either variables or a row.
struct Scope::Frame {
    std::shared_ptr<const Frame> outer;
    std::map<QString, Value> variables;
    // Shared by the scopes of a query's rows, so the running sums are built once per column.
    std::shared_ptr<Rows> rows;
    qsizetype row = 0;
    RowRange group;
};

// Both are kept as pointers and must outlive the scope and its copies.
Scope::Scope(DataSource& source, const FieldWriter& writer)
    : m_source(&source),
      m_writer(&writer),
      m_frame(std::make_shared<Frame>(Frame{.variables = source.variables()}))
{}

Scope Scope::inner(Frame frame) const
{
    frame.outer = m_frame;
    Scope scope = *this;
    scope.m_frame = std::make_shared<const Frame>(std::move(frame));
    return scope;
}

Scope Scope::with(std::map<QString, Value> variables) const
{
    return inner({.variables = std::move(variables)});
}

Scope Scope::withTexts(const std::map<QString, TextTemplate>& variables) const
{
    // The texts are filled in the outer scope before any is added, so they cannot read one
    // another.
    std::map<QString, Value> values;
    for (const auto& [name, content] : variables)
        values[name.toLower()] = text(content);
    return with(std::move(values));
}

QueryResult Scope::query(const QString& sql) const
{
    QueryResult result;
    result.m_outer = *this;
    result.m_rows =
        std::make_shared<Rows>(m_source->rows(sql, [this](const QString& name) { return value(name); }));
    return result;
}

Value Scope::value(const QString& name) const
{
    bool inEmptyResult = false;
    for (const Frame* frame = m_frame.get(); frame; frame = frame->outer.get()) {
        if (const auto variable = frame->variables.find(name); variable != frame->variables.end())
            return variable->second;
        if (frame->rows && frame->rows->columns.contains(name))
            return frame->rows->value(frame->row, name);
        // Without records the columns are unknown, so a name found nowhere may be one of them and
        // gives null instead of an error.
        inEmptyResult = inEmptyResult || (frame->rows && frame->rows->records.empty());
    }
    if (!inEmptyResult)
        throw LayoutError("neznámý údaj " + name);
    return {};
}

Value Scope::value(const Placeholder& placeholder) const
{
    using enum Placeholder::Function;
    if (placeholder.function == None)
        return value(placeholder.name);

    const Frame* frame = m_frame.get();
    while (frame && !frame->rows)
        frame = frame->outer.get();
    if (!frame)
        throw LayoutError("součet nebo počet stojí mimo dotaz");
    if (frame->rows->records.empty())
        return {};
    // Runs through the current row: in a group from 4 to 9, row 6 gives 4 to 7, which is 3 rows
    // where Count gives 5.
    const RowRange soFar{frame->group.begin, frame->row + 1};
    const RowRange range =
        placeholder.function == Sum || placeholder.function == Count ? frame->group : soFar;
    if (placeholder.name.isEmpty())
        return qint64(range.end - range.begin);
    return frame->rows->sum(placeholder.name, range);
}

QString Scope::text(const TextTemplate& text) const
{
    return text.fill(
        [this](const Placeholder& placeholder) { return m_writer->text(placeholder, value(placeholder)); });
}

QByteArray Scope::bytes(const QString& name) const
{
    const Value content = value(name.toLower());
    return content.isInteger() || content.isText() ? QByteArray() : content.as<QByteArray>();
}

bool Scope::isNumber(const TextTemplate& text) const
{
    const Placeholder* first = text.firstPlaceholder();
    if (!first)
        return false;
    const Value content = value(*first);
    const FieldType type = m_writer->formatOf(*first, content).type;
    // A value that is text is no number, whatever its format says.
    return !content.isText() && (type == FieldType::Decimal || type == FieldType::Integer);
}

bool Scope::isNegative(const TextTemplate& text) const
{
    const Value content = text.firstPlaceholder() ? value(*text.firstPlaceholder()) : Value();
    return content.isInteger() && content.as<qint64>() < 0;
}

bool Scope::holds(const QStringList& conditions) const
{
    // An empty list holds, and the first failure ends the check, so later queries are not run.
    return std::ranges::all_of(conditions, [this](const QString& condition) { return holds(condition); });
}

bool Scope::holds(const QString& condition) const
{
    static const QRegularExpression name(R"(^(!?)(\w+)$)");
    // Tried first, so a single word is read as a name and not as SQL. The two sides agree for a
    // filled `note` and for an empty `!note`.
    if (const QRegularExpressionMatch match = name.match(condition); match.hasMatch())
        return value(match.captured(2).toLower()).isEmpty() == (match.captured(1) == "!");
    if (condition.contains('{')) {
        // Fixed words beside the placeholders do not count.
        bool filled = false;
        std::ignore = TextTemplate(condition).fill([&](const Placeholder& placeholder) {
            filled = filled || !m_writer->text(placeholder, value(placeholder)).trimmed().isEmpty();
            return QString();
        });
        return filled;
    }
    // Gives one row when the expression is true and none when it is false or null.
    return query("SELECT 1 WHERE " + condition).size() > 0;
}

qsizetype QueryResult::size() const
{
    return std::ssize(m_rows->records);
}

Scope QueryResult::at(qsizetype row, RowRange group) const
{
    // Row 0 works even in an empty result, since `value` reads a record only after finding its
    // column or some records.
    return m_outer.inner({.rows = m_rows, .row = row, .group = group});
}

bool QueryResult::agree(qsizetype a, qsizetype b, const QStringList& columns) const
{
    return std::ranges::all_of(
        columns, [&](const QString& column) { return m_rows->value(a, column) == m_rows->value(b, column); });
}

} // namespace zepo::report
