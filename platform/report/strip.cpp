/*
 * Puts strips together; merging stacks them, so heights of 10, 5 and 20 start at 0, 10 and 15.
 */
#include "platform/report/strip.h"

namespace zepo::report {

// Takes over just the pieces and height of `part`.
void Strip::add(Strip part, double top)
{
    for (Piece& piece : part.pieces) {
        piece.moveDown(top);
        pieces.push_back(std::move(piece));
    }
    height = std::max(height, top + part.height);
}

Strip merged(Flow flow)
{
    Strip whole;
    for (Strip& strip : flow)
        whole.add(std::move(strip), whole.height);
    return whole;
}

void append(Flow& flow, Flow more)
{
    std::ranges::move(more, std::back_inserter(flow));
}

} // namespace zepo::report
