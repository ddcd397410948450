/*
 * Checks and computes the formulas of statement rows. split() cuts the text into tokens, read()
 * gives numbers and references their values, and Interpreter descends the grammar over the
 * finished list, computing as it goes. A check takes the same path with zeros for the references
 * and with arithmetic switched off, so both readings share one grammar. Numbers and conditions are
 * kept apart throughout: a Term knows which it is and refuses to serve as the other.
 */
#include "report/statements/formula.h"

#include "report/statements/fraction.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

namespace zepo {
namespace {

/// Keeps a formula from an outside file from exhausting the stack.
constexpr int deepestNesting = 100;

struct Token {
    QString text;
    /// Of a number or a reference.
    std::optional<Fraction> value;
};

// Check is the stricter one: it refuses the short forms "s" and "h", which a computation still
// understands.
enum class Reading { Check, Computation };

bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

/// Blanks mean nothing, so "andnot" is two names: names are known, not delimited.
QStringList split(QString formula)
{
    // The blanks must go first: "ú 5" becomes "ú5", whereas the second pattern would otherwise
    // drop its "ú" as one without digits.
    static const QRegularExpression blanks(R"([\s\x{a0}])");
    static const QRegularExpression bareAccount("ú(?![0-9])");
    // Longer forms stand before their own beginnings, so "2,5" is one number and "<=" one
    // operator. A comma therefore never separates arguments; that is left to ";". The final dot
    // takes any other character as a token of its own, for the interpreter to refuse.
    static const QRegularExpression token(
        R"([řú][0-9]*|sl?|hv?|[0-9]*[.,][0-9]+|[0-9]+|(?i:iif|max|min|int|and|not)|\*\*|[=!<>]=|<>|.)");
    QStringList texts;
    for (const QRegularExpressionMatch& match : token.globalMatch(formula.remove(blanks).remove(bareAccount)))
        texts << match.captured();
    // Text that the pattern passed over would silently drop out of the computation, so the pieces
    // must add up to the whole formula.
    if (texts.join("") != formula)
        throw FormulaError("Vzorec obsahuje neplatné znaky.");
    return texts;
}

std::optional<Fraction> operandValue(QString text, const FormulaReferences& references, Reading reading)
{
    const bool abbreviated = reading == Reading::Computation;
    // A bare "ř" asks for row 0, because the empty text converts to 0.
    if (text.startsWith(u'ř'))
        return references.row(text.mid(1).toLongLong());
    if (text.startsWith(u'ú'))
        return references.accounts(text.mid(1));
    if (text == u"sl" || (text == u"s" && abbreviated))
        return Decimal(references.column);
    // Both sums change sign: with 300 in class 5 and -500 in class 6 the result is 200.
    if (text == u"hv" || (text == u"h" && abbreviated))
        return -references.accounts("5") - references.accounts("6");
    // Tokens are never empty, so back() is valid. Operators, brackets and function names fall
    // through and get no value, which is how operand() tells them from numbers.
    if (isDigit(text.back()))
        return Fraction::parse(text.replace(u',', u'.'));
    return std::nullopt;
}

std::vector<Token> read(const QString& formula, const FormulaReferences& references, Reading reading)
{
    std::vector<Token> tokens;
    for (const QString& text : split(formula))
        tokens.push_back({text, operandValue(text, references, reading)});
    return tokens;
}

/// A number, or a condition as 1 or 0.
struct Term {
    Fraction value;
    bool isCondition = false;

    static Term truth(bool holds) { return {holds ? 1 : 0, true}; }

    Fraction number() const
    {
        if (isCondition)
            throw FormulaError("Na místě čísla stojí podmínka.");
        return value;
    }

    bool holds() const
    {
        if (!isCondition)
            throw FormulaError("Na místě podmínky stojí číslo.");
        return value != 0;
    }
};

/// Computes while it descends the grammar, one function for each level of binding. Through a part whose
/// value is not needed it goes idle: it checks all the same, but does no arithmetic.
class Interpreter {
public:
    Interpreter(std::vector<Token> tokens, Reading reading)
        : m_tokens(std::move(tokens)), m_idle(reading == Reading::Check)
    {}

    Term run()
    {
        // An empty formula is the number 0, not an error.
        if (m_tokens.empty())
            return {};
        const Term term = conjunction();
        // Tokens left over mean a break in the grammar, as in "1<2<3", where a comparison takes
        // only one sign.
        if (!atEnd())
            unexpected();
        return term;
    }

private:
    using Level = Term (Interpreter::*)();

    Term conjunction()
    {
        Term term = negation();
        while (take({"and"})) {
            const bool left = term.holds();
            // The right side goes idle when the left is false: with ř2 at 0, "ř2<>0 and 1/ř2>3"
            // does not divide. holds() must stay before "&& left", or a number on the right would
            // go unnoticed whenever the left is false.
            term = Term::truth(nested(&Interpreter::negation, left).holds() && left);
        }
        return term;
    }

    Term negation()
    {
        // "not" binds looser than a comparison, so "not ř1=0" negates the whole comparison.
        return take({"not", "!"}) ? Term::truth(!nested(&Interpreter::negation).holds()) : comparison();
    }

    Term comparison()
    {
        const Term left = sum();
        if (!take({"=", "==", "<>", "#", "!=", "<", ">", "<=", ">="}))
            return left;
        // taken() must be read before sum() moves on. "!=" is rewritten because the test below
        // looks for the character of the actual order in the sign: its "=" would make equal
        // numbers pass. For 2<=2 the character is "=", which "<=" contains.
        const QString sign = taken() == u"#" || taken() == u"!=" ? "<>" : taken();
        const auto order = left.number() <=> sum().number();
        return Term::truth(sign.contains(std::is_lt(order) ? u'<' : std::is_gt(order) ? u'>' : u'='));
    }

    Term sum() { return chain({"+", "-"}, &Interpreter::product, &Interpreter::product); }
    Term product() { return chain({"*", "/"}, &Interpreter::factor, &Interpreter::factor); }
    /// The power binds tighter than the sign before it: -2^2 is -4.
    Term factor() { return signedTerm(&Interpreter::factor, &Interpreter::power); }
    // Powers group from the left, so 2^3^2 is 64. The exponent may carry its own sign, as in 2^-1.
    Term power() { return chain({"^", "**"}, &Interpreter::operand, &Interpreter::exponent); }
    Term exponent() { return signedTerm(&Interpreter::exponent, &Interpreter::operand); }

    Term operand()
    {
        if (!atEnd() && m_tokens[m_next].value)
            return {*m_tokens[m_next++].value};
        if (!take({"(", "iif", "max", "min", "int"}))
            unexpected();
        // The name is kept because expect() moves on and taken() would then give the bracket.
        const QString name = taken();
        if (name != u"(")
            expect("(");
        const Term term = name == u"("     ? argument()
                          : name == u"iif" ? choice()
                          : name == u"int" ? Term{argument().number().whole()}
                                           : extreme(name == u"max");
        expect(")");
        return term;
    }

    Term argument(bool needed = true) { return nested(&Interpreter::conjunction, needed); }

    Term choice()
    {
        const bool first = argument().holds();
        expect(";");
        // Both branches are read to the end, but only the chosen one computes.
        const Term a = argument(first);
        expect(";");
        const Term b = argument(!first);
        // Compared whichever branch is chosen, so that the validity of a formula does not hang on
        // the current figures.
        if (a.isCondition != b.isCondition)
            throw FormulaError("Funkce iif volí mezi číslem a podmínkou.");
        return first ? a : b;
    }

    Term extreme(bool largest)
    {
        Fraction best = argument().number();
        // The first ";" is required, so max(3) is refused; max(3;5;4) goes from 3 to 5 and stays
        // there.
        expect(";");
        do {
            const Fraction next = argument().number();
            best = largest ? std::max(best, next) : std::min(best, next);
        } while (take({";"}));
        return {best};
    }

    Term chain(const QStringList& operators, Level first, Level further)
    {
        // Without an operator the term passes through untouched, so a bracketed condition survives
        // the number levels.
        Term term = (this->*first)();
        while (take(operators)) {
            const QString sign = taken();
            const Fraction left = term.number();
            const Fraction right = (this->*further)().number();
            // Works from the left: 10-4-3 is 3. Both sides have proved to be numbers by now; when
            // idle, 0 stands in, so "1/0" passes a check.
            term = {m_idle ? 0 : apply(sign, left, right)};
        }
        return term;
    }

    static Fraction apply(const QString& sign, Fraction a, Fraction b)
    {
        return sign == u"+"   ? a + b
               : sign == u"-" ? a - b
               : sign == u"*" ? a * b
               : sign == u"/" ? a / b
                              : a.toThe(b);
    }

    Term signedTerm(Level afterSign, Level plain)
    {
        if (!take({"+", "-"}))
            return (this->*plain)();
        const bool negative = taken() == u"-";
        const Fraction number = nested(afterSign).number();
        return {negative ? -number : number};
    }

    Term nested(Level level, bool needed = true)
    {
        // Brackets, arguments, signs, "not" and the right side of "and" all come through here, so
        // the limit bounds the recursion. Both rollbacks also work when an exception leaves.
        if (m_depth == deepestNesting)
            throw FormulaError("Vzorec je vnořen příliš hluboko.");
        const QScopedValueRollback depth(m_depth, m_depth + 1);
        // Once idle, everything inside stays idle, even a part that is needed within the skipped
        // one.
        const QScopedValueRollback idle(m_idle, m_idle || !needed);
        return (this->*level)();
    }

    bool atEnd() const { return m_next == m_tokens.size(); }
    // Valid only after a successful take(), as it looks one token back. The lower case lets "IIF"
    // match the names in operand().
    QString taken() const { return m_tokens[m_next - 1].text.toLower(); }

    bool take(const QStringList& texts)
    {
        const bool found = !atEnd() && texts.contains(m_tokens[m_next].text, Qt::CaseInsensitive);
        m_next += found;
        return found;
    }

    void expect(const QString& text)
    {
        if (!take({text}))
            throw FormulaError("Ve vzorci chybí „" + text + "“.");
    }

    [[noreturn]] void unexpected() const
    {
        throw FormulaError(atEnd() ? "Vzorec není dokončen."
                                   : "Na tomto místě nemůže stát „" + m_tokens[m_next].text + "“.");
    }

    std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    int m_depth = 0;
    bool m_idle;
};

Term interpret(const QString& formula, const FormulaReferences& references, Reading reading)
{
    return Interpreter(read(formula, references, reading), reading).run();
}

} // namespace

Money evaluateFormula(const QString& formula, const FormulaReferences& references)
{
    // number() refuses a formula that as a whole is a condition, such as "ř1>0".
    return interpret(formula, references, Reading::Computation).number().toDecimal();
}

bool kontrolaVzorce(const QString& formula)
{
    const auto zero = [](const auto&) { return Money(); };
    try {
        interpret(formula, {.row = zero, .accounts = zero}, Reading::Check);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace zepo
