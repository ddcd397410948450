/*
 * Reads a text once into lines, parts and placeholders, which `fill` can then join again with the
 * values that its callback gives. The constructor splits the text at line ends, `readLine` cuts
 * out the bracketed parts, and `readPart` the braces. Each part ends up with one literal more than
 * it has placeholders, and `fill` indexes the literals on that basis.
 */
#include "platform/report/text_template.h"

#include "platform/report/layout_error.h"

#include <QRegularExpression>

#include <map>

namespace zepo::report {

namespace {

Placeholder readPlaceholder(const QString& text)
{
    using enum Placeholder::Function;
    static const QRegularExpression form(R"(^(?:(\w+)|(sum|run)\((\w+)\)|(count|row)\(\))(?::(\w+))?$)");
    static const std::map<QString, Placeholder::Function> functions{
        {"", None}, {"sum", Sum}, {"run", RunningSum}, {"count", Count}, {"row", RowNumber}};

    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        throw LayoutError("nesrozumitelný údaj {" + text + "}");
    // Groups that took no part are empty, so each sum is whichever one matched: "sum(Cena):x"
    // gives the function "sum", the name "cena" and the format "x". The pattern admits only
    // functions that the map holds, so `at` finds its key.
    return {.function = functions.at(match.captured(2) + match.captured(4)),
            .name = (match.captured(1) + match.captured(3)).toLower(),
            .format = match.captured(5)};
}

} // namespace

TextTemplate::TextTemplate(const QString& text)
{
    for (const QString& line : text.split('\n'))
        m_lines.push_back(readLine(line));
}

TextTemplate::Line TextTemplate::readLine(const QString& line)
{
    // Brackets without an opening brace inside, as in "[kg]", remain ordinary text.
    static const QRegularExpression bracketed(R"(\[([^\[\]]*\{[^\[\]]*)\])");
    Line parts;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : bracketed.globalMatch(line)) {
        parts.push_back(readPart(line.sliced(done, match.capturedStart() - done), false));
        parts.push_back(readPart(match.captured(1), true));
        done = match.capturedEnd();
    }
    parts.push_back(readPart(line.sliced(done), false));
    return parts;
}

TextTemplate::Part TextTemplate::readPart(const QString& text, bool optional)
{
    static const QRegularExpression braced(R"(\{([^{}]*)\})");
    Part part{.optional = optional};
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : braced.globalMatch(text)) {
        part.literals << text.sliced(done, match.capturedStart() - done);
        part.placeholders.push_back(readPlaceholder(match.captured(1)));
        done = match.capturedEnd();
    }
    // Added even when empty, so that a literal follows the last placeholder.
    part.literals << text.sliced(done);
    return part;
}

QString TextTemplate::fill(const std::function<QString(const Placeholder&)>& textOf) const
{
    QStringList lines;
    for (const Line& parts : m_lines) {
        QString line;
        bool hasPlaceholders = false;
        for (const Part& part : parts) {
            QString text = part.literals.first();
            bool blank = true;
            for (qsizetype next = 1; const Placeholder& placeholder : part.placeholders) {
                const QString value = textOf(placeholder);
                text += value + part.literals[next++];
                blank = blank && value.isEmpty();
                hasPlaceholders = true;
            }
            // With "{a}[, {b}]" and an empty `b`, the comma goes as well.
            if (!part.optional || !blank)
                line += text;
        }
        // A line without placeholders stays even when blank, as spacing. A left out part still
        // counts as having them, so a line of nothing else is dropped.
        if (!hasPlaceholders || !line.trimmed().isEmpty())
            lines << line;
    }
    return lines.join('\n');
}

// The pointer leads into this template and is valid only while the template lives unchanged.
const Placeholder* TextTemplate::firstPlaceholder() const
{
    for (const Line& parts : m_lines) {
        for (const Part& part : parts) {
            if (!part.placeholders.empty())
                return &part.placeholders.front();
        }
    }
    return nullptr;
}

} // namespace zepo::report
