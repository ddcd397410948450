#pragma once

#include "platform/report/layout.h"
#include "platform/report/scope.h"

namespace zepo::report {

/// An item on its way to a page.
struct Piece {
    Item item;
    /// The innermost object with user data that the item belongs to, and that object's top.
    const Node* owner = nullptr;
    double ownerTop = 0;

    void moveDown(double distance)
    {
        item.frame.translate(0, distance);
        ownerTop += distance;
    }
};

/// A horizontal slice of the report. Pages end between strips; only one that is taller than a page is cut.
struct Strip {
    enum class Kind {
        Content,
        /// Vanishes at the top of a page.
        Gap,
        Fill,
        PageBreak,
        /// A page break after which pages count from 1 again.
        DocumentBreak
    };

    Kind kind = Kind::Content;
    double height = 0;
    /// Measured from the strip's top and the paper's left edge.
    std::vector<Piece> pieces;
    bool keepWithNext = false;
    /// The column headings that go above the strip when it opens a page.
    std::shared_ptr<const Strip> heading;
    /// The data that the header or footer of its page sees.
    Scope scope;
    /// The object with user data that the strip is, if any.
    const Node* owner = nullptr;

    void add(Strip part, double top);
};

using Flow = std::vector<Strip>;

/// The strips one below another as a single strip.
Strip merged(Flow flow);
void append(Flow& flow, Flow more);

} // namespace zepo::report
