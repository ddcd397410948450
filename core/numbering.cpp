#include "core/numbering.h"

#include "platform/date.h"

namespace zepo {
namespace {

/// The stored documents, other than `head`, that draw their numbers from the same run.
class Series {
public:
    Series(Database& db, const DocumentKind& kind, const Record& head)
        : m_db(db), m_kind(kind), m_head(head), m_modul(kind == kinds::denik ? head[f::modul] : kind.letter)
    {}

    bool holds(const Record& other) const
    {
        return other[f::doklad] == m_head[f::doklad] && (!isCashDesk() || other[f::p_v] == m_head[f::p_v]);
    }

    qint64 nextNumber() const
    {
        const qint64 highest = highestNumber();
        qint64 number = highest > 0 ? highest + 1 : firstNumber();
        while (m_db.exists(select() + " AND cislo = :cislo", bindings().set("cislo", number)))
            ++number;
        return number;
    }

private:
    bool isCashDesk() const { return m_modul == u"P"; }
    bool isYearly() const { return m_kind.numbering == Numbering::Yearly; }
    int year() const { return m_head[m_kind.date].year(); }

    QString select() const
    {
        const QString sql =
            "SELECT cislo FROM " + m_kind.head->name() + " WHERE doklad = :doklad AND spojeni <> :self";
        return isCashDesk() ? sql + " AND p_v = :p_v" : sql;
    }

    Bindings bindings() const
    {
        return Bindings()
            .set("doklad", m_head[f::doklad])
            .set("self", m_head[f::spojeni])
            .set("p_v", m_head.orEmpty(f::p_v));
    }

    qint64 highestNumber() const
    {
        // The plus keeps SQLite off the index of dates: walking the series down from its highest
        // number meets the current year at once.
        const QString inYear =
            isYearly() ? " AND +" + m_kind.date.name() + " BETWEEN :od AND :do" : QString();
        return m_db.scalar<qint64>(
            select() + inYear + " ORDER BY cislo DESC LIMIT 1",
            bindings().set("od", firstDayOfYear(year())).set("do", lastDayOfYear(year())));
    }

    qint64 firstNumber() const
    {
        const Field<qint64> field = isCashDesk() && m_head[f::p_v] == u"V" ? f::cislovat_v : f::cislovat_p;
        const auto series = m_db.find(t::druhdokladu, "kod = ? AND modul = ?", m_head[f::doklad], m_modul);
        const qint64 start = series ? (*series)[field] : 0;
        // 0 would mean "not numbered yet".
        return isYearly() ? firstNumberOfYear(year(), start) : std::max<qint64>(start, 1);
    }

    Database& m_db;
    const DocumentKind& m_kind;
    const Record& m_head;
    /// An entry of the cash journal takes a cash, bank or internal series.
    QString m_modul;
};

} // namespace

void cislo(Database& db, const DocumentKind& kind, Record& head, const Record* stored)
{
    if (kind.numbering == Numbering::None)
        return;
    const Series series(db, kind, head);
    if (head[f::cislo] == 0 || (stored && !series.holds(*stored)))
        head.set(f::cislo, series.nextNumber());
}

qint64 firstNumberOfYear(int year, qint64 start)
{
    // The leading 1 of the years 00 to 59 sorts them after the nineties.
    const qint64 number = year % 100 * 100'000 + start;
    return number < 6'000'000 ? number + 10'000'000 : number;
}

} // namespace zepo
