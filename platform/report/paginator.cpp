/*
 * Deals strips out to sheets one after another, with m_y as the running position on the last
 * sheet. Content opens a sheet when none is open, moves on when it fits the next sheet but not
 * this one, and is cut when it is too tall for either. Breaks only close the sheet, so the next
 * content opens one and two breaks in a row leave no blank page. Totals are filled in at the end.
 */
#include "platform/report/paginator.h"

namespace zepo::report {

namespace {

constexpr double tolerance = 0.01;

bool isBreak(const Strip& strip)
{
    return strip.kind == Strip::Kind::PageBreak || strip.kind == Strip::Kind::DocumentBreak;
}

/// The height of the first strip and of those that must share its page.
double keptHeight(std::span<const Strip> strips)
{
    double height = 0;
    for (const Strip& strip : strips) {
        if (isBreak(strip))
            break;
        // Gaps between kept strips count too: a kept title of 20, a gap of 5 and a row of 12 need
        // 37.
        height += strip.height;
        if (strip.kind == Strip::Kind::Content && !strip.keepWithNext)
            break;
    }
    return height;
}

bool isShape(const Piece& piece)
{
    return std::holds_alternative<Shape>(piece.item.content);
}

/// Takes off what fits above `limit`. Boxes are cut through; a line of text or a picture moves whole.
Strip cutOff(Strip& rest, double limit)
{
    // What moves on starts at `shift`: with a limit of 100 and a line of text from 95 to 107, the
    // next sheet begins with what stood at 95.
    double shift = limit;
    for (const Piece& piece : rest.pieces) {
        if (!isShape(piece) && piece.item.frame.bottom() > limit)
            shift = std::min(shift, piece.item.frame.top());
    }
    Strip top{.height = limit, .scope = rest.scope};
    if (shift <= tolerance)
        return top;
    for (Piece& piece : std::exchange(rest.pieces, {})) {
        QRectF& frame = piece.item.frame;
        if (frame.bottom() <= limit) {
            top.pieces.push_back(piece);
            continue;
        }
        if (isShape(piece) && frame.top() < shift) {
            top.pieces.push_back(piece);
            top.pieces.back().item.frame.setBottom(limit);
            frame.setTop(shift);
        }
        piece.moveDown(-shift);
        rest.pieces.push_back(piece);
    }
    rest.height -= shift;
    return top;
}

// Walks backwards, because the highest number of a document stands on its last sheet: numbers 1,
// 2, 3, 1, 2 get the totals 3, 3, 3, 2, 2.
void countPages(std::vector<Sheet>& sheets)
{
    int total = 0;
    for (auto sheet = sheets.rbegin(); sheet != sheets.rend(); ++sheet) {
        sheet->total = total = std::max(total, sheet->number);
        if (sheet->number == 1)
            total = 0;
    }
}

} // namespace

Paginator::Paginator(RoomOf roomOf, ReportListener& listener, int pass)
    : m_roomOf(std::move(roomOf)), m_listener(listener), m_pass(pass)
{}

std::vector<Sheet> Paginator::run(const Flow& flow, const Scope& scope) &&
{
    for (std::span<const Strip> rest = flow; !rest.empty(); rest = rest.subspan(1)) {
        switch (rest.front().kind) {
        case Strip::Kind::Content:
            addContent(rest);
            break;
        case Strip::Kind::Gap:
            m_y += rest.front().height;
            break;
        case Strip::Kind::Fill:
            addFill(rest.subspan(1));
            break;
        case Strip::Kind::DocumentBreak:
            m_nextNumber = 1;
            [[fallthrough]];
        case Strip::Kind::PageBreak:
            m_open = false;
            break;
        }
    }
    if (m_sheets.empty())
        openSheet({.scope = scope});
    countPages(m_sheets);
    return std::move(m_sheets);
}

void Paginator::addContent(std::span<const Strip> strips)
{
    Strip strip = strips.front();
    const double kept = keptHeight(strips);
    // Moving on helps only where a new sheet has the space; a taller strip is cut where it stands.
    const auto waitsForNextSheet = [&](double height) {
        return !fits(height) && fitsOnFreshSheet(strip, height);
    };
    // The test of the strip alone is for one whose kept followers need more than a sheet but that
    // can itself stay whole.
    if (!m_open || waitsForNextSheet(kept) || waitsForNextSheet(strip.height))
        openSheet(strip);
    if (strip.owner)
        m_listener.adjustObjectSize(*strip.owner, {m_pass, int(m_sheets.size())}, strip.height);

    while (!fits(strip.height)) {
        const double before = strip.height;
        const Strip top = cutOff(strip, m_room.bottom - m_y);
        if (m_fresh && strip.height == before)
            break; // a picture taller than the page
        put(top);
        openSheet(strip);
    }
    put(strip);
}

void Paginator::addFill(std::span<const Strip> following)
{
    double height = 0;
    for (auto strip = following.begin(); strip != following.end() && !isBreak(*strip); ++strip)
        height += strip->height;
    // With the bottom at 800 and 100 still to come before the next break, the position jumps to
    // 700.
    if (m_open && fits(height))
        m_y = m_room.bottom - height;
}

void Paginator::openSheet(const Strip& first)
{
    m_sheets.push_back({.number = m_nextNumber++, .first = first.scope, .last = first.scope});
    // Asked for once the sheet has its number and first scope; its total is still 0 here.
    m_room = m_roomOf(m_sheets.back());
    m_y = m_room.top;
    if (first.heading)
        put(*first.heading);
    // Set after the headings, since `put` clears m_fresh and the cutting loop needs it to know
    // that another sheet would not help.
    m_open = m_fresh = true;
    m_listener.doStatus("Připravuji sestavu: ", int(m_sheets.size()), 0);
}

void Paginator::put(const Strip& strip)
{
    Sheet& sheet = m_sheets.back();
    for (Piece piece : strip.pieces) {
        piece.moveDown(m_y);
        sheet.pieces.push_back(std::move(piece));
    }
    if (strip.scope)
        sheet.last = strip.scope;
    m_y += strip.height;
    m_fresh = false;
}

bool Paginator::fits(double height) const
{
    return m_y + height <= m_room.bottom + tolerance;
}

bool Paginator::fitsOnFreshSheet(const Strip& first, double height) const
{
    return height + (first.heading ? first.heading->height : 0) <= m_room.bottom - m_room.top;
}

} // namespace zepo::report
