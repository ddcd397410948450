#pragma once

#include "platform/report/listener.h"
#include "platform/report/strip.h"

#include <span>

namespace zepo::report {

/// A page with its body, still without header and footer.
struct Sheet {
    /// Within its document, from 1.
    int number = 1;
    /// The pages of its document.
    int total = 0;
    /// The data of its first and of its last strip.
    Scope first;
    Scope last;
    std::vector<Piece> pieces;
};

/// Deals strips out to pages.
class Paginator {
public:
    /// Where the body of a sheet may begin and end.
    struct Room {
        double top = 0;
        double bottom = 0;
    };
    using RoomOf = std::function<Room(const Sheet&)>;

    Paginator(RoomOf roomOf, ReportListener& listener, int pass);

    /// At least one sheet; `scope` is that of a report without strips.
    std::vector<Sheet> run(const Flow& flow, const Scope& scope) &&;

private:
    void addContent(std::span<const Strip> strips);
    void addFill(std::span<const Strip> following);
    void openSheet(const Strip& first);
    void put(const Strip& strip);
    [[nodiscard]] bool fits(double height) const;
    [[nodiscard]] bool fitsOnFreshSheet(const Strip& first, double height) const;

    RoomOf m_roomOf;
    ReportListener& m_listener;
    int m_pass;
    std::vector<Sheet> m_sheets;
    Room m_room;
    double m_y = 0;
    int m_nextNumber = 1;
    bool m_open = false;
    /// The open sheet holds nothing but column headings.
    bool m_fresh = true;
};

} // namespace zepo::report
