#pragma once

#include "platform/report/layout_error.h"
#include "platform/report/listener.h"
#include "platform/report/strip.h"

namespace zepo::report {

/// Where an object is set, and what it takes over from the objects around it.
struct Setting {
    Scope scope;
    ReportListener* listener = nullptr;
    double left = 0;
    double width = 0;
    Font font;
    /// Below 1 in a table that is too wide for its page.
    double fontScale = 1;
    QColor colour = Qt::black;
    bool underline = false;
    Align align = Align::Start;

    [[nodiscard]] Setting with(const TextLook& look) const;
    /// The setting of the node's content: its look, its variables, inside its padding.
    [[nodiscard]] Setting inside(const Node& node) const;
    [[nodiscard]] Font scaledFont() const;
};

/// An object beside others. A null node leaves its place empty.
struct Cell {
    const Node* node = nullptr;
    Setting setting;
};

/// An error that already names its object.
class PlacedError : public LayoutError {
    using LayoutError::LayoutError;
};

/// Does the work, putting the node's place before the text of its errors.
template <typename Work>
auto atNode(const Node& node, Work work)
{
    try {
        return work();
    } catch (const PlacedError&) {
        throw;
    } catch (const LayoutError& error) {
        throw PlacedError(node.place + ": " + error.what());
    }
}

/// The node or its override, or null when it is not shown.
const Node* shownNode(const Node& node, const Scope& scope);

/// Fills the object with data and sets it to the given width. Throws `LayoutError`.
Flow compose(const Node& node, const Setting& setting);
/// Shown nodes side by side, all stretched to the tallest.
Strip sideBySide(const std::vector<Cell>& cells);
/// Puts the node's box and margins around content that was set inside it.
Flow framed(const Node& node, const Setting& setting, Flow content);

/// The free room before something that is aligned in `room`.
double offsetOf(Align align, double room);

} // namespace zepo::report
