/*
 * Gives the documents of one module new consecutive numbers from a date on, then carries the
 * change over to the rows that refer to them. renumberModule() walks the module's series and runs
 * a Sequence for each, or two for the cash desk, where receipts and payments are told apart by
 * p_v. All runs fill one shared map of old to new numbers. Only when it is complete are references
 * rewritten, so each is translated at most once, even where 5 became 6 and 6 became 5.
 */
#include "programy/codelists/renumbering.h"

#include "core/event_log.h"
#include "core/pairing.h"
#include "core/payable.h"

#include <QHash>
#include <QSet>

namespace zepo {
namespace {

constexpr auto untyped = EventType(u' ');
constexpr Field<QString> reference{"reference"};

/// From the old documentNumber() to the new one.
using NewNumbers = QHash<QString, QString>;

// Years 1961 to 2060 keep their order: 1999 gives 9,900,000 and 2024 gives 12,400,000, as
// two-digit years up to 60 have 100 added.
qint64 yearBase(int year)
{
    const int twoDigits = year % 100;
    return (twoDigits > 60 ? twoDigits : twoDigits + 100) * qint64(100'000);
}

/// The documents that draw their numbers from one run: a series, or one direction of a cash desk.
class Sequence {
public:
    // The narrowing is spliced into the SQL as it stands, so it must be a condition written in
    // code, never user input.
    Sequence(Database& db, const DocumentKind& kind, const QString& doklad, const QString& narrowing,
             QDate from)
        : m_db(db), m_kind(kind), m_doklad(doklad), m_narrowing(narrowing), m_from(from)
    {}

    void renumber(qint64 start, NewNumbers& newNumbers) const
    {
        qint64 next = firstNumber(std::max<qint64>(start, 1));
        QSet<qint64> held;
        // Documents outside the range keep their numbers, so these must be skipped. Numbers below
        // the first one cannot collide, since next only grows. Without yearly numbering the range
        // is everything and the set stays empty.
        for (const Record& other : select("NOT " + inRange() + " AND cislo >= " + QString::number(next)))
            held << other[f::cislo];

        for (const Record& head :
             select(inRange() + " ORDER BY " + date() + (isYearly() ? ", cislo" : "") + ", rowid")) {
            // With 12400018 next and 12400019 held, two documents get 12400018 and 12400020.
            while (held.contains(next))
                ++next;
            m_db.exec("UPDATE " + m_kind.head->name() + " SET cislo = ? WHERE spojeni = ?", next,
                      head[f::spojeni]);
            // Of two documents with one old number, the first takes what refers to it.
            if (const QString old = documentNumber(head); !newNumbers.contains(old))
                newNumbers[old] = documentNumber(m_doklad, next);
            ++next;
        }
    }

private:
    bool isYearly() const { return m_kind.numbering == Numbering::Yearly; }
    QString date() const { return (m_kind == kinds::im ? f::zarazeno : m_kind.date).name(); }
    QString inRange() const { return isYearly() ? "(" + date() + " BETWEEN :od AND :konec)" : "TRUE"; }

    Records select(const QString& condition) const
    {
        return m_db.rows("SELECT doklad, cislo, spojeni FROM " + m_kind.head->name()
                             + " WHERE doklad = :doklad AND " + m_narrowing + " AND " + condition,
                         Bindings()
                             .set("doklad", m_doklad)
                             .set("zacatek", firstDayOfYear(m_from.year()))
                             .set("od", m_from)
                             .set("konec", lastDayOfYear(m_from.year())));
    }

    // Yearly numbering continues after the highest number used earlier in the same year: if that
    // is 12400017, the result is 12400018. With no earlier document, a start of 1 gives 12400001.
    qint64 firstNumber(qint64 start) const
    {
        if (!isYearly())
            return start;
        const Records highest =
            select(date() + " >= :zacatek AND " + date() + " < :od ORDER BY cislo DESC LIMIT 1");
        return std::max(yearBase(m_from.year()) + start, highest.empty() ? 0 : highest.front()[f::cislo] + 1);
    }

    Database& m_db;
    const DocumentKind& m_kind;
    QString m_doklad;
    QString m_narrowing;
    QDate m_from;
};

/// Every row is read before any is written, so documents may swap their numbers.
void redirect(Database& db, const Table& table, const AnyField& field, const QString& prefix,
              const NewNumbers& newNumbers)
{
    // The pattern demands at least one character after the prefix, so empty references are passed
    // over.
    const QString select = "SELECT rowid AS id, %2 AS reference FROM %1 WHERE %2 GLOB ? || '?*'";
    const QString update = QString("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table.name(), field.name());
    for (const Record& row : db.rows(select.arg(table.name(), field.name()), prefix)) {
        // A reference missing from the map yields an empty string and stays untouched.
        if (const QString number = newNumbers.value(row[reference].mid(prefix.size())); !number.isEmpty())
            db.exec(update, prefix + number, row[f::id]);
    }
}

void redirectReferences(Database& db, const DocumentKind& kind, const NewNumbers& newNumbers)
{
    if (kind == kinds::dodaci)
        redirect(db, t::fa_vydane_m, f::dodaci, "", newNumbers);
    if (!findPayable(kind))
        return;
    // Payments store the kind's letter before the document number; it is cut off for the lookup
    // and put back on writing.
    for (const Table* payments : {&t::denik_m, &t::pokladna_r, &t::banka_r, &t::interni_r})
        redirect(db, *payments, f::parovano, kind.letter, newNumbers);
}

} // namespace

void renumberModule(Context& context, const QString& modul, QDate from)
{
    Database& db = context.db();
    const bool inCashJournal = !context.isDoubleEntry() && QString("PBI").contains(modul);
    // The module must be one that findKind() knows, as its result is dereferenced unchecked.
    const DocumentKind& kind = inCashJournal ? kinds::denik : *findKind(modul);

    NewNumbers newNumbers;
    for (const Record& series : db.select(t::druhdokladu, "modul = ?", modul)) {
        const auto renumber = [&](const QString& direction, const Field<qint64>& start) {
            Sequence(db, kind, series[f::kod], direction, from).renumber(series[start], newNumbers);
        };
        if (modul == u"P") {
            renumber("p_v = 'P'", f::cislovat_p);
            renumber("p_v <> 'P'", f::cislovat_v);
        } else {
            renumber("TRUE", f::cislovat_p);
        }
    }
    redirectReferences(db, kind, newNumbers);
    logEvent(context, modul, untyped, "Přečíslování r." + QString::number(from.year()));
}

} // namespace zepo
