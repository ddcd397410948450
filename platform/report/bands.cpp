/*
 * Turns a repeat and the rows of its query into strips, in two passes. `BandPlan` first walks the
 * rows recursively, one group level at a time, and lists the bands; `BandSetter` then sets them in
 * that order, and its `finish` puts the column heading before them. The plan has to be complete
 * before the setter starts, because the table setter is given all its lines at once. Bands and
 * waiting cells point into the `Repeat`, which has to outlive both.
 */
#include "platform/report/bands.h"

#include "platform/report/table_setter.h"

namespace zepo::report {

namespace {

struct Band {
    enum class Kind { PageBreak, Head, Detail, Totals, Foot };

    Kind kind;
    Scope scope;
    // Set for heads and feet, as `totals` is for totals; details and page breaks leave both null.
    const Node* node = nullptr;
    const TotalLine* totals = nullptr;
};

/// The bands in the order in which they print. Heads see their first row, totals and feet their last.
class BandPlan {
public:
    // Totals take row `end - 1`, so there must be at least one row; `setBands` returns early for
    // an empty result.
    BandPlan(const Repeat& repeat, const QueryResult& rows) : m_repeat(repeat), m_rows(rows)
    {
        const RowRange all{0, rows.size()};
        addLevel(0, all);
        if (repeat.totals)
            m_bands.push_back({Band::Kind::Totals, rows.at(all.end - 1, all), nullptr, &*repeat.totals});
    }

    [[nodiscard]] const std::vector<Band>& bands() const { return m_bands; }

private:
    // Splits the range by the group of this level and hands each part to `addGroup`, which comes
    // back here one level deeper. Past the last group the rows themselves become details. Rows A,
    // A, B under one group with head, foot and new page give head, detail, detail, foot, page
    // break, head, detail, foot.
    void addLevel(size_t level, RowRange range)
    {
        if (level == m_repeat.groups.size()) {
            for (qsizetype row = range.begin; row < range.end; ++row)
                m_bands.push_back({Band::Kind::Detail, m_rows.at(row, range)});
            return;
        }
        const Group& group = m_repeat.groups[level];
        // Only neighbouring rows end up in one part, so the query has to sort by the groups: A, B,
        // A makes three parts. The `do` takes the first row untested, so a part is never empty and
        // the loop moves on.
        for (RowRange part{range.begin, range.begin}; part.end < range.end; part.begin = part.end) {
            do
                ++part.end;
            while (part.end < range.end && m_rows.agree(part.begin, part.end, group.by));
            // The first part of a range gets no break, so the first inner group is not torn from
            // the head of the group around it.
            if (group.newPage && part.begin > range.begin)
                m_bands.push_back({Band::Kind::PageBreak, m_rows.at(part.begin, part)});
            addGroup(level, part);
        }
    }

    void addGroup(size_t level, RowRange range)
    {
        const Group& group = m_repeat.groups[level];
        if (group.head)
            m_bands.push_back({Band::Kind::Head, m_rows.at(range.begin, range), &*group.head});
        addLevel(level + 1, range);
        const Scope last = m_rows.at(range.end - 1, range);
        if (group.totals)
            m_bands.push_back({Band::Kind::Totals, last, nullptr, &*group.totals});
        if (group.foot)
            m_bands.push_back({Band::Kind::Foot, last, &*group.foot});
    }

    const Repeat& m_repeat;
    const QueryResult& m_rows;
    std::vector<Band> m_bands;
};

Flow keptWithNext(Flow flow)
{
    for (Strip& strip : flow)
        strip.keepWithNext = true;
    return flow;
}

// Passes over gaps and breaks at the end of the flow; without any content strip nothing is marked.
void keepLastWithNext(Flow& flow)
{
    const auto last = std::ranges::find(flow.rbegin(), flow.rend(), Strip::Kind::Content, &Strip::kind);
    if (last != flow.rend())
        last->keepWithNext = true;
}

class BandSetter {
public:
    /// `setting` has the scope of the whole query.
    BandSetter(const Repeat& repeat, const Setting& setting, const std::vector<Band>& bands)
        : m_repeat(repeat), m_setting(setting)
    {
        if (repeat.columns.empty())
            return;
        // The table gets its lines before the first of them is set, in printing order. Heads and
        // feet are composed apart from it.
        std::vector<TableSetter::Line> lines;
        for (const Band& band : bands) {
            if (band.kind == Band::Kind::Detail || band.kind == Band::Kind::Totals)
                lines.push_back({band.scope, band.totals});
        }
        m_table.emplace(repeat, setting, lines);
    }

    void add(const Band& band)
    {
        // Cells that still wait belong before this band, so a line is set even when it is not
        // full. With three across and four details the fourth stands alone.
        if (band.kind != Band::Kind::Detail)
            closeLine();
        switch (band.kind) {
        case Band::Kind::PageBreak:
            m_flow.push_back({.kind = Strip::Kind::PageBreak, .scope = band.scope});
            break;
        case Band::Kind::Head:
            append(m_flow, keptWithNext(compose(*band.node, in(band.scope))));
            break;
        case Band::Kind::Detail:
            addDetail(band.scope);
            break;
        case Band::Kind::Totals:
            // Ties the totals to the content above them, so that they do not start a page by
            // themselves.
            keepLastWithNext(m_flow);
            append(m_flow, m_table->line({band.scope, band.totals}));
            break;
        case Band::Kind::Foot:
            append(m_flow, compose(*band.node, in(band.scope)));
            break;
        }
    }

    // To be called once, after the last band, because it gives the collected strips away.
    Flow finish()
    {
        closeLine();
        Flow flow = m_table ? keptWithNext(m_table->heading()) : Flow();
        if (!flow.empty()) {
            const auto heading = std::make_shared<const Strip>(merged(flow));
            for (Strip& strip : flow)
                strip.scope = m_setting.scope;
            // All strips share one merged copy of the heading. Those from a repeat nested in a
            // detail may have a heading already and keep it.
            for (Strip& strip : m_flow) {
                if (!strip.heading)
                    strip.heading = heading;
            }
        }
        append(flow, std::move(m_flow));
        return flow;
    }

private:
    [[nodiscard]] Setting in(const Scope& scope) const
    {
        Setting setting = m_setting;
        setting.scope = scope;
        return setting;
    }

    // The gap only separates: nothing is added at the start of the flow.
    void addGap(const Scope& scope)
    {
        if (m_repeat.gap > 0 && !m_flow.empty())
            m_flow.push_back({.kind = Strip::Kind::Gap, .height = m_repeat.gap, .scope = scope});
    }

    void addDetail(const Scope& scope)
    {
        if (m_repeat.across > 1 && m_repeat.each)
            return addAcross(scope);
        if (m_repeat.documents)
            m_flow.push_back({.kind = Strip::Kind::DocumentBreak, .scope = scope});
        addGap(scope);
        // Composed before the table line is added, because the line is kept with the next strip
        // only if something stands below it.
        Flow below = m_repeat.each ? compose(*m_repeat.each, in(scope)) : Flow();
        if (m_table)
            append(m_flow, below.empty() ? m_table->line({scope}) : keptWithNext(m_table->line({scope})));
        append(m_flow, std::move(below));
    }

    void addAcross(const Scope& scope)
    {
        // A cell and the gap behind it take one pitch. A width of 190 with a gap of 10 and two
        // across gives a pitch of 100 and cells 90 wide, at 0 and 100.
        const double pitch = (m_setting.width + m_repeat.gap) / m_repeat.across;
        // A detail that is not shown gives a null node, which still takes its place in the line.
        Cell cell{shownNode(*m_repeat.each, scope), in(scope)};
        cell.setting.left += pitch * double(m_line.size());
        cell.setting.width = pitch - m_repeat.gap;
        m_line.push_back(cell);
        if (std::ssize(m_line) == m_repeat.across)
            closeLine();
    }

    void closeLine()
    {
        if (m_line.empty())
            return;
        addGap(m_line.front().setting.scope);
        m_flow.push_back(sideBySide(m_line));
        // `sideBySide` sets no scope, so the line takes that of its first detail.
        m_flow.back().scope = m_line.front().setting.scope;
        m_line.clear();
    }

    const Repeat& m_repeat;
    Setting m_setting;
    std::optional<TableSetter> m_table;
    Flow m_flow;
    /// Detail bands that wait to stand side by side.
    std::vector<Cell> m_line;
};

} // namespace

Flow setBands(const Repeat& repeat, const Setting& setting)
{
    const QueryResult rows = setting.scope.query(repeat.query);
    Setting whole = setting;
    // Row 0 is asked for even when the result is empty, because `repeat.empty` is composed with
    // this scope too.
    whole.scope = rows.at(0, {0, rows.size()});
    if (rows.size() == 0)
        return repeat.empty ? compose(*repeat.empty, whole) : Flow();

    Flow flow = repeat.head ? compose(*repeat.head, whole) : Flow();
    keepLastWithNext(flow);

    const BandPlan plan(repeat, rows);
    BandSetter setter(repeat, whole, plan.bands());
    for (const Band& band : plan.bands())
        setter.add(band);
    append(flow, setter.finish());

    if (repeat.summary) {
        // The summary sees the last row, whereas the head saw the first; both span all rows.
        whole.scope = rows.at(rows.size() - 1, {0, rows.size()});
        append(flow, compose(*repeat.summary, whole));
    }
    return flow;
}

} // namespace zepo::report
