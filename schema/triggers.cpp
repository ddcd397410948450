/*
 * Builds the SQL text of a table's triggers; nothing is executed here. `triggersOf` puts together
 * the drawing of a key, the defaults and balances of `denik`, and the consequences of deleting a
 * row or changing its key. Those consequences come from walking `relations()` and `linkOwners()`,
 * which point at tables by address, so a copy of a `Table` would match none of them.
 */
#include "schema/triggers.h"

#include "schema/balances.h"
#include "schema/keys.h"
#include "schema/relations.h"
#include "schema/tables.h"

namespace zepo {
namespace {

enum class Event { Update, Delete };

// Only the first key column counts, and the table must have a key, since `front()` of an empty
// list is undefined.
QString keyOf(const Table& table)
{
    return table.key().front().name();
}

// Statements come without a closing semicolon, as the join and the template add them.
QString trigger(const QString& name, const QString& occasion, const QStringList& statements)
{
    return QString("CREATE TRIGGER %1 %2 BEGIN\n  %3;\nEND").arg(name, occasion, statements.join(u";\n  "));
}

/// The children of the row that fired the trigger.
QString childCondition(const Relation& relation)
{
    const QString field = relation.field.name();
    // A new row has key 0 until its counter number is written, and that write fires the update
    // trigger. Without the second condition, every child that names no parent would be attached to
    // the new row.
    return QString("%1 = OLD.%2 AND %3").arg(field, keyOf(*relation.parent), namesParent(relation, field));
}

// `RAISE` is evaluated once a child row is found; with no children the SELECT is empty and the
// change goes through. A refused delete in `zbozi` because of `zbpol_r` would read `delete zbozi:
// zbpol_r.zbozi`.
QString refusal(const Relation& relation, Event event)
{
    return QString("SELECT RAISE(ABORT, '%1 %2: %3.%4') FROM %3 WHERE %5")
        .arg(event == Event::Delete ? "delete" : "update", relation.parent->name(), relation.child->name(),
             relation.field.name(), childCondition(relation));
}

QString cascade(const Relation& relation, Event event)
{
    if (event == Event::Delete)
        return QString("DELETE FROM %1 WHERE %2").arg(relation.child->name(), childCondition(relation));
    return QString("UPDATE %1 SET %2 = NEW.%3 WHERE %4")
        .arg(relation.child->name(), relation.field.name(), keyOf(*relation.parent),
             childCondition(relation));
}

/// Both the links that a record owns and those that point at it follow the record.
QStringList linkStatements(const LinkOwner& owner, Event event)
{
    const QString action =
        event == Event::Delete ? "DELETE FROM odkazy" : "UPDATE odkazy SET %1spojeni = NEW.%2";
    // The first argument picks the side of the link: "" gives `spojeni` and `modul`, the owner,
    // and "d" gives `dspojeni` and `dmodul`, the target. A key of 0 is left out because it belongs
    // to a row still waiting for its number.
    const QString statement = action + " WHERE %1spojeni = OLD.%2 AND %1modul = '%3' AND OLD.%2 <> 0";
    const QString letter = QChar(owner.modul);
    return {statement.arg("", keyOf(*owner.table), letter), statement.arg("d", keyOf(*owner.table), letter)};
}

QStringList consequences(const Table& table, Event event)
{
    QStringList refusals;
    QStringList changes;
    for (const Relation& relation : relations()) {
        const Rule rule = event == Event::Delete ? relation.onDelete : relation.onUpdate;
        if (relation.parent == &table && rule == Rule::Restrict)
            refusals << refusal(relation, event);
        else if (relation.parent == &table && rule == Rule::Cascade)
            changes << cascade(relation, event);
    }
    for (const LinkOwner& owner : linkOwners()) {
        if (owner.table == &table)
            changes << linkStatements(owner, event);
    }
    // Refusals run first, since a cascade could remove the very rows that a refusal looks for.
    return refusals + changes;
}

QString keyDefault(const Table& table)
{
    // The counter is advanced first and then read: if it moves from 41 to 42, the row gets 42. The
    // row is found by `rowid` because its key is still 0. A row inserted with a key of its own
    // keeps it.
    const QString assignment =
        "UPDATE %1 SET %2 = (SELECT posl_cislo FROM cisla WHERE alias_tab = '%1') WHERE rowid = NEW.rowid";
    return trigger("newid_" + table.name(),
                   QString("AFTER INSERT ON %1 WHEN NEW.%2 = 0").arg(table.name(), keyOf(table)),
                   {advanceCounterSql(table), assignment.arg(table.name(), keyOf(table))});
}

/// A journal line takes the open-item mark of its account from the chart.
QString openItemDefault(const AnyField& mark, const AnyField& account)
{
    // For an account that is not in the chart this yields NULL, the WHEN condition is then not
    // true, and the mark stays empty.
    const QString saldo = "(SELECT saldo FROM osnova WHERE ucet = NEW." + account.name() + ")";
    return trigger("urci_" + mark.name(),
                   QString("AFTER INSERT ON denik WHEN NEW.%1 = '' AND %2 <> ''").arg(mark.name(), saldo),
                   {QString("UPDATE denik SET %1 = %2 WHERE rowid = NEW.rowid").arg(mark.name(), saldo)});
}

} // namespace

QString namesParent(const Relation& relation, const QString& value)
{
    // In `sazby_dph` 0 is a key like any other, so only a negative value names no parent.
    if (relation.parent == &t::sazby_dph)
        return value + " >= 0";
    return value + (relation.field.type() == FieldType::Text ? " <> ''" : " <> 0");
}

QStringList triggersOf(const Table& table)
{
    QStringList triggers;
    if (hasCounter(table))
        triggers << keyDefault(table);
    if (&table == &t::denik)
        triggers << openItemDefault(f::saldom, f::madati) << openItemDefault(f::saldod, f::dal)
                 << balanceTriggers();

    // A trigger needs at least one statement in its body, so none is created for a table without
    // consequences.
    if (const QStringList statements = consequences(table, Event::Delete); !statements.isEmpty())
        triggers << trigger("ri_delete_" + table.name(), "AFTER DELETE ON " + table.name(), statements);
    if (const QStringList statements = consequences(table, Event::Update); !statements.isEmpty()) {
        // An editor may write the key back unchanged. Without the WHEN condition, such a save
        // would be refused for any parent that has restricted children.
        const QString occasion = "AFTER UPDATE OF %2 ON %1 WHEN NEW.%2 <> OLD.%2";
        triggers << trigger("ri_update_" + table.name(), occasion.arg(table.name(), keyOf(table)),
                            statements);
    }
    return triggers;
}

} // namespace zepo
