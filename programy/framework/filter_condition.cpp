/*
 * Turns what the user typed beside the filter rows into SQL conditions and the values bound to
 * them. composeCondition normalises each entry and splits it at "|", and one Composer makes a
 * condition of each alternative. Alternatives are joined with OR and rows with AND, in separate
 * conditions for source columns and finished ones. A single alternative that Composer refuses
 * voids the whole result.
 */
#include "programy/framework/filter_condition.h"

#include "platform/date.h"
#include "platform/text.h"

#include <QRegularExpression>

namespace zepo {
namespace {

using Kind = FilterRow::Kind;

// Case and spaces do not count, and * and ? become the wildcards of LIKE: "nov? *" turns into
// "NOV_%". comparisonOf relies on this and reads the % as a range mark.
QString normalised(const QString& value)
{
    return upper(value)
        .removeIf([](QChar character) { return character.isSpace(); })
        .replace('*', '%')
        .replace('?', '_');
}

// Each part gets its own parentheses, so that an OR inside it survives being joined with AND: a
// and b give "(a) OR (b)". An empty list gives an empty string.
QString grouped(const QStringList& conditions, const QString& junction)
{
    return conditions.isEmpty() ? QString() : "(" + conditions.join(") " + junction + " (") + ")";
}

/// Puts the test of one operand into a definition, which may name the operand in braces.
QString applied(const QString& definition, const std::function<QString(const QString& operand)>& test)
{
    // With "{a} AND b" the test is applied to "(a)" and " AND b" follows it unchanged. Only the
    // first pair of braces is read; without braces the whole definition is the operand.
    const qsizetype open = definition.indexOf('{');
    const qsizetype close = definition.indexOf('}');
    if (open < 0)
        return test("(" + definition + ")");
    return definition.left(open) + test("(" + definition.mid(open + 1, close - open - 1) + ")")
           + definition.mid(close + 1);
}

/// Turns the alternatives of filter rows into SQL, and collects the values that the SQL names.
class Composer {
public:
    const Bindings& values() const { return m_values; }

    /// Nothing for an invalid alternative.
    std::optional<QString> conditionOf(const FilterRow& row, const QString& alternative)
    {
        if (row.kind == Kind::Choice)
            return chosen(row, alternative);
        // The value is bound once, before the loop, and all expressions of the row share its name.
        // A text without a wildcard must match as a whole, since none is added.
        const std::optional<QString> comparison =
            row.kind == Kind::Text ? "LIKE " + bind(alternative) : comparisonOf(row.kind, alternative);
        if (!comparison)
            return std::nullopt;

        QStringList conditions;
        for (const QString& expression : row.expressions)
            conditions << applied(expression, [&](const QString& operand) {
                return comparable(row.kind, operand) + " " + *comparison;
            });
        return grouped(conditions, "OR");
    }

private:
    static std::optional<QString> chosen(const FilterRow& row, const QString& alternative)
    {
        for (const FilterRow::Option& choice : row.choices) {
            // The alternative arrives normalised, so the option's text must go through the same
            // function to compare equal. Of options with equal texts, the first wins.
            if (normalised(choice.text) == alternative)
                return choice.condition.isEmpty() ? "1" : choice.condition;
        }
        return std::nullopt;
    }

    static QString comparable(Kind kind, const QString& operand)
    {
        // Mirrors normalised() on the column's side, so a change to one needs a change to the
        // other. A NULL counts as an empty text and is found by "*".
        if (kind == Kind::Text)
            return "replace(upper_cz(CAST(coalesce(" + operand + ", '') AS TEXT)), ' ', '')";
        // The user's number is bound as a decimal, so that "<1,5" is right for whole numbers too.
        return kind == Kind::Whole ? operand + " * " + QString::number(Decimal::scale) : operand;
    }

    static std::optional<Value> operandOf(Kind kind, const QString& text)
    {
        if (kind == Kind::Date)
            return parseDate(text).value_or(QDate());
        // Admits "5", "5.", ".5" and "-5", but neither a lone point or minus nor an exponent such
        // as "1e3".
        static const QRegularExpression number(R"(^-?([0-9]+\.?[0-9]*|\.[0-9]+)$)");
        const std::optional<Decimal> parsed =
            number.match(text).hasMatch() ? Decimal::parse(text) : std::nullopt;
        return parsed ? std::optional<Value>(*parsed) : std::nullopt;
    }

    std::optional<QString> comparisonOf(Kind kind, QString text)
    {
        // A decimal comma becomes a point, and the former * becomes "..", so "5*10" and "5..10"
        // both mean the range from 5 to 10, ends included. This must come before the search for
        // the mark.
        text.replace(',', '.').replace('%', "..");
        if (const qsizetype mark = text.indexOf(".."); mark >= 0) {
            const std::optional<Value> from = operandOf(kind, text.left(mark));
            const std::optional<Value> to = operandOf(kind, text.mid(mark + 2));
            if (!from || !to)
                return std::nullopt;
            return "BETWEEN " + bind(*from) + " AND " + bind(*to);
        }

        static const std::map<QString, QString> operators{{"", "="},    {"=", "="},   {"<", "<"},
                                                          {">", ">"},   {"<=", "<="}, {">=", ">="},
                                                          {"<>", "<>"}, {"!=", "<>"}, {"#", "<>"}};
        // Operator characters are tried first, so that a minus stays with its number: "<-1,5"
        // splits into "<" and "-1.5".
        static const QRegularExpression beforeNumber("^[<>=!#]+|^[^0-9]*");
        static const QRegularExpression beforeDate("^[^0-9]*");
        const QString sign = (kind == Kind::Date ? beforeDate : beforeNumber).match(text).captured();
        const std::optional<Value> operand = operandOf(kind, text.mid(sign.size()));
        // No sign means equality, so "5" becomes "= :filtr0" if it is the first value bound. A
        // sign missing from the table, such as "=<", makes the alternative invalid.
        if (!operators.contains(sign) || !operand)
            return std::nullopt;
        return operators.at(sign) + " " + bind(*operand);
    }

    QString bind(const Value& value)
    {
        // The count of values so far makes the name unique, which holds as long as one Composer
        // serves all rows and no value is taken out.
        const QString name = "filtr" + QString::number(m_values.named().size());
        m_values.set(name, value);
        return ":" + name;
    }

    Bindings m_values;
};

} // namespace

// `values` needs an entry for each row, in the same order. Rows of Kind::None are skipped but
// still take up a place.
std::optional<ListCondition> composeCondition(const FilterRows& rows, const QStringList& values)
{
    Composer composer;
    QStringList source;
    QStringList result;
    for (qsizetype index = 0; index < std::ssize(rows); ++index) {
        const FilterRow& row = rows[index];
        if (row.kind == Kind::None)
            continue;
        QStringList alternatives;
        // Empty parts are dropped, so a blank entry sets no condition and "a||b" has two
        // alternatives.
        for (const QString& alternative : normalised(values[index]).split('|', Qt::SkipEmptyParts)) {
            const std::optional<QString> condition = composer.conditionOf(row, alternative);
            if (!condition)
                return std::nullopt;
            alternatives << *condition;
        }
        if (!alternatives.isEmpty())
            (row.having ? result : source) << grouped(alternatives, "OR");
    }
    return ListCondition{grouped(source, "AND"), grouped(result, "AND"), composer.values()};
}

} // namespace zepo
