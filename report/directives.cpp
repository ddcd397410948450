/*
 * Turns the directive lines in a report object's user data into listeners that change how the
 * object is drawn. getfrxdirectives() creates them, and the report run then calls their hooks with
 * the page, the pass and the position. FAKTURA marks on different objects work together through
 * the shared DirectiveState, which must outlive the directives because some hold a reference to
 * it.
 */
#include "report/directives.h"

#include <QRegularExpression>

#include <cmath>

namespace zepo {

namespace {

using report::FieldProperties;
using report::RunPosition;

/// 1/960 inch, in points.
constexpr double engineUnit = 72.0 / 960;

/// "TRUE" draws the object only at its lowest place on a page, "FALSE" everywhere else.
class BottomBand : public Directive {
public:
    explicit BottomBand(QString parameter) : m_parameter(std::move(parameter)) {}

    // m_lowest rises to just under the largest top seen on the page and is kept for the second
    // pass. With tops 100 and 300 it ends at 299.925, so "TRUE" then draws at 300 and not at 100,
    // and "FALSE" the other way round. Subtracting one unit tolerates small differences between
    // the passes.
    bool dobeforerender(RunPosition at, double top) override
    {
        double& lowest = m_lowest[at.page];
        if (top > lowest)
            lowest = top - engineUnit;
        return (m_parameter != "TRUE" || top >= lowest) && (m_parameter != "FALSE" || top <= lowest);
    }

private:
    QString m_parameter;
    std::map<int, double> m_lowest;
};

class RedNegative : public Directive {
public:
    void doevaluatecontents(FieldProperties& field) override
    {
        if (field.negative)
            field.colour = Qt::red;
    }
};

/// Shrinks the font of a text that is too wide, by two points at most.
class SqueezeText : public Directive {
public:
    SqueezeText(const QString& parameter, const DirectiveState& state)
        : m_minfontsize(parameter.isEmpty() ? 6 : parameter.toDouble()), m_state(state)
    {}

    // Takes the largest of the fitting size, m_minfontsize and size - 2. At size 10, a text 125
    // wide in a field of 100 gets 8, and one 200 wide also stops at 8. The outer min keeps a font
    // already below the minimum from growing.
    void doevaluatecontents(FieldProperties& field) override
    {
        double width = 0;
        for (const QString& line : field.text.split('\n'))
            width = std::max(width, field.font.width(line));
        double& size = field.font.size;
        if (m_state.printfont && width > field.width)
            size =
                std::min(size, std::max({std::floor(size * field.width / width), m_minfontsize, size - 2}));
    }

private:
    double m_minfontsize;
    const DirectiveState& m_state;
};

/// Invisible "START" and "END" marks, and a "HEIGHT" spacer that fills the room between them.
class Faktura : public Directive {
public:
    Faktura(QString parameter, DirectiveState& state) : m_parameter(std::move(parameter)), m_state(state) {}

    // Only the first pass records tops, so the second works with fixed marks. Returning false
    // keeps the marks and the spacer undrawn.
    bool dobeforerender(RunPosition at, double top) override
    {
        if (at.pass == 0 && m_parameter == "START")
            m_state.nOdsazeni[at.page].start = top;
        if (at.pass == 0 && m_parameter == "END")
            m_state.nOdsazeni[at.page].end = top;
        return false;
    }

    void doadjustobjectsize(RunPosition at, double& height) override
    {
        // Without both marks on the page the height stays as it is. Tops 100 and 400 give 298.5
        // points, since 20 units are 1.5 points.
        const auto [start, end] = m_state.nOdsazeni[at.page];
        if (m_parameter == "HEIGHT" && start && end)
            height = std::max(0.0, *end - *start - 20 * engineUnit);
    }

private:
    QString m_parameter;
    DirectiveState& m_state;
};

std::unique_ptr<Directive> makeDirective(const QString& name, const QString& parameter, DirectiveState& state)
{
    if (name == "BOTTOMBAND")
        return std::make_unique<BottomBand>(parameter);
    if (name == "REDNEGATIVE")
        return std::make_unique<RedNegative>();
    if (name == "SQUEEZETEXT")
        return std::make_unique<SqueezeText>(parameter, state);
    if (name == "FAKTURA")
        return std::make_unique<Faktura>(parameter, state);
    return nullptr;
}

} // namespace

Directives getfrxdirectives(const QString& userData, DirectiveState& state)
{
    static const QRegularExpression lineEnd("\r\n|[\r\n]");
    const QStringList lines = userData.split(lineEnd);
    Directives directives;
    // A blank first line means no directives, even if some follow further down.
    if (lines.first().trimmed().isEmpty())
        return directives;
    for (const QString& line : lines) {
        // Empty parts are dropped, so "*:LISTENER||SQUEEZETEXT||7" gives three words. Without a
        // parameter, value(2) returns an empty text. The name may be in either case, but
        // parameters are compared exactly.
        const QStringList words = line.split('|', Qt::SkipEmptyParts);
        if (words.size() < 2 || words[0] != "*:LISTENER")
            continue;
        if (auto directive = makeDirective(words[1].toUpper(), words.value(2), state))
            directives.push_back(std::move(directive));
    }
    return directives;
}

} // namespace zepo
