/*
 * Lays a report out on pages with the help of `compose`, `Paginator` and the listener. `Run`
 * composes the body once and paginates that same flow for each pass, so the second pagination
 * starts from unchanged strips. While paginating, `roomOn` sets a sheet's header and footer to
 * learn the room left between them, and `paginate` then sets both again to place them around the
 * body. `render` turns the pieces into page items and asks the listener about those that have an
 * owner.
 */
#include "platform/report/engine.h"

#include "platform/report/composer.h"
#include "platform/report/field_writer.h"
#include "platform/report/paginator.h"

namespace zepo::report {

namespace {

// Such a shape can still have an owner, so `render` drops it only after the listener has been
// asked.
bool isInvisible(const Item& item)
{
    const auto* shape = std::get_if<Shape>(&item.content);
    return shape && shape->pen.pattern == Pen::Pattern::None && !shape->fill.isValid();
}

bool hasOwnedPiece(const std::vector<Sheet>& sheets)
{
    return std::ranges::any_of(
        sheets, [](const Sheet& sheet) { return std::ranges::any_of(sheet.pieces, &Piece::owner); });
}

class Run {
public:
    Run(const Layout& layout, DataSource& source, ReportListener& listener)
        : m_layout(layout),
          m_listener(listener),
          m_writer(layout, source, listener),
          m_area(QRectF(QPointF(), layout.paper).marginsRemoved(layout.margins)),
          m_setting(Setting{.scope = Scope(source, m_writer),
                            .listener = &listener,
                            .left = m_area.left(),
                            .width = m_area.width()}
                        .with(layout.look))
    {}

    Pages pages()
    {
        const Flow body = compose(m_layout.body, m_setting);
        std::vector<Sheet> sheets = paginate(body, 0);
        // Without user data the listener can change nothing, and the first pass stands.
        if (hasOwnedPiece(sheets)) {
            // The returned pages are discarded: the call is made for the listener, which gets pass
            // 0 and the place of the owned pieces.
            render(std::move(sheets), 0);
            sheets = paginate(body, 1);
        }
        return render(std::move(sheets), 1);
    }

private:
    [[nodiscard]] Strip pageBand(const Node& node, const Sheet& sheet, const Scope& scope) const
    {
        Setting setting = m_setting;
        // `pages` never falls below the sheet's own number: number 3 with total 0 is set as 3.
        setting.scope = scope.with({{"page", sheet.number}, {"pages", std::max(sheet.total, sheet.number)}});
        return merged(compose(node, setting));
    }

    [[nodiscard]] Paginator::Room roomOn(const Sheet& sheet) const
    {
        // With an area from 40 to 800, a header of 30 and a footer of 20, the body may run from 70
        // to 780.
        const Paginator::Room room{m_area.top() + pageBand(m_layout.pageHeader, sheet, sheet.first).height,
                                   m_area.bottom()
                                       - pageBand(m_layout.pageFooter, sheet, sheet.first).height};
        if (room.bottom - room.top < m_setting.font.lineHeight())
            throw LayoutError("na stránce nezbývá místo pro obsah");
        return room;
    }

    [[nodiscard]] std::vector<Sheet> paginate(const Flow& body, int pass) const
    {
        const auto roomOf = [this](const Sheet& sheet) { return roomOn(sheet); };
        std::vector<Sheet> sheets = Paginator(roomOf, m_listener, pass).run(body, m_setting.scope);
        for (Sheet& sheet : sheets) {
            Strip whole;
            whole.add(pageBand(m_layout.pageHeader, sheet, sheet.first), m_area.top());
            // Offset 0, because the body was dealt into a room already measured in page
            // coordinates.
            whole.add({.pieces = std::move(sheet.pieces)}, 0);
            const Strip footer = pageBand(m_layout.pageFooter, sheet, sheet.last);
            whole.add(footer, m_area.bottom() - footer.height);
            sheet.pieces = std::move(whole.pieces);
        }
        return sheets;
    }

    Pages render(std::vector<Sheet> sheets, int pass)
    {
        Pages pages;
        for (Sheet& sheet : sheets) {
            Page& page = pages.emplace_back(Page{int(pages.size()) + 1, m_layout.paper});
            m_listener.doStatus("Sestavuji: ", page.number, int(sheets.size()));
            for (Piece& piece : std::exchange(sheet.pieces, {})) {
                // A piece without an owner is always drawn and never reaches the listener; a false
                // answer from the listener drops the piece.
                const bool drawn =
                    !piece.owner || m_listener.render(*piece.owner, {pass, page.number}, piece.ownerTop);
                if (drawn && !isInvisible(piece.item))
                    page.items.push_back(std::move(piece.item));
            }
        }
        return pages;
    }

    const Layout& m_layout;
    ReportListener& m_listener;
    FieldWriter m_writer;
    QRectF m_area;
    // Declared last because its initialiser uses `m_writer` and `m_area`, and members are
    // initialised in order of declaration.
    Setting m_setting;
};

} // namespace

Pages runReport(const Layout& layout, DataSource& source, ReportListener& listener)
{
    // Without a declared type, `FieldWriter::formatOf` would throw for these whole numbers unless
    // the layout had a format of the same name.
    source.declare("page", FieldType::Integer);
    source.declare("pages", FieldType::Integer);
    return Run(layout, source, listener).pages();
}

} // namespace zepo::report
