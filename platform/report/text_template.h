#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace zepo::report {

/// `{name}`, `{name:format}` or `{function(name):format}` in a text.
struct Placeholder {
    enum class Function { None, Sum, RunningSum, Count, RowNumber };

    Function function = Function::None;
    QString name;
    QString format;
};

/// A text with placeholders. A part in square brackets is left out when all its placeholders are blank,
/// and a line that its placeholders leave empty is dropped.
class TextTemplate {
public:
    TextTemplate() = default;
    /// Throws `LayoutError` for a malformed placeholder.
    explicit TextTemplate(const QString& text);

    [[nodiscard]] QString fill(const std::function<QString(const Placeholder&)>& textOf) const;
    /// The first placeholder, or null in a fixed text.
    [[nodiscard]] const Placeholder* firstPlaceholder() const;

private:
    /// Placeholders, each after its literal, and one more literal at the end.
    struct Part {
        QStringList literals;
        std::vector<Placeholder> placeholders;
        bool optional = false;
    };
    using Line = std::vector<Part>;

    static Line readLine(const QString& line);
    static Part readPart(const QString& text, bool optional);

    std::vector<Line> m_lines;
};

} // namespace zepo::report
