/*
 * Runs the same small scenario over the whole list of relations: one parent row, one child row
 * that holds its key, then an update or delete of the parent. The expected outcome is worked out
 * from the relation's own rules, so a new relation is tested without new code. The scenarios share
 * one database in memory and rely on a rollback after each relation to start from empty tables.
 * The last test does the same for the links in odkazy.
 */
#include "schema/builder.h"
#include "schema/relations.h"
#include "schema/tables.h"
#include "schema/triggers.h"

namespace zepo {
namespace {

struct Relations : testing::Test {
    Relations() { buildFirmDatabase(db); }

    // The number takes the type of the relation's field, 7 or "7", so that it compares equal to
    // the value read back from the child.
    static Value key(const Relation& relation, int number)
    {
        return relation.field.type() == FieldType::Text ? Value(QString::number(number)) : Value(number);
    }

    /// A parent with the key and a child that holds it. Gives the parent's key column.
    QString addFamily(const Relation& relation, const Value& key)
    {
        const QString column = relation.parent->key().front().name();
        db.exec("INSERT INTO " + relation.parent->name() + " DEFAULT VALUES");
        // There is no WHERE, so the parent table must hold no other row. The key is set before the
        // child exists, which keeps this update from being carried or refused.
        db.exec("UPDATE " + relation.parent->name() + " SET " + column + " = ?", key);
        db.exec("INSERT INTO " + relation.child->name() + " (" + relation.field.name() + ") VALUES (?)", key);
        return column;
    }

    /// Null when the child is gone.
    Value childValue(const Relation& relation)
    {
        const auto child = db.find(*relation.child, "1");
        // A null Value differs from a blank key, so a deleted child is not mistaken for one whose
        // key is empty.
        return child ? child->value(relation.field) : Value();
    }

    // Gives the kind of trigger that refused the statement, or None when it went through. An error
    // with a number other than 1539 fails the test, so a mistake in the SQL does not pass for a
    // refusal.
    DatabaseError::Trigger refusalOf(const QString& sql, const auto&... values)
    {
        try {
            db.exec(sql, values...);
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.number(), 1539);
            return error.trigger();
        }
        return DatabaseError::Trigger::None;
    }

    void forEachRelation(const std::function<void(const Relation&)>& check)
    {
        for (const Relation& relation : relations()) {
            SCOPED_TRACE((relation.child->name() + '.' + relation.field.name()).toStdString());
            // Undoes the rows of this relation before the next one, which may use the same tables.
            // The trace above names the child and field in a failure.
            const Transaction rolledBack(db);
            check(relation);
        }
    }

    Database db{":memory:", Database::Mode::Create};
};

using enum DatabaseError::Trigger;

TEST_F(Relations, ComeInFourKinds)
{
    using Rules = std::pair<Rule, Rule>;
    std::map<Rules, int> counts;
    for (const Relation& relation : relations()) {
        ++counts[{relation.onUpdate, relation.onDelete}];
        EXPECT_EQ(relation.child->column(relation.field).field.type(), relation.parent->key().front().type());
    }
    using enum Rule;
    // The whole map is compared, so a relation with a fifth pair of rules fails the test as well.
    // The four counts add up to 210 relations, and adding one means raising the count of its kind.
    EXPECT_EQ(counts, (std::map<Rules, int>{{{Cascade, Restrict}, 161},
                                            {{Cascade, Cascade}, 16},
                                            {{Cascade, Ignore}, 21},
                                            {{Restrict, Restrict}, 12}}));
}

TEST_F(Relations, AChangedKeyIsCarriedOrRefused)
{
    forEachRelation([&](const Relation& relation) {
        const QString column = addFamily(relation, key(relation, 7));
        const QString update = "UPDATE " + relation.parent->name() + " SET " + column + " = ?";
        const bool isRefused = relation.onUpdate == Rule::Restrict;

        // Writing the same key again is no change and must pass even where changes are refused.
        EXPECT_EQ(refusalOf(update, key(relation, 7)), None);
        EXPECT_EQ(refusalOf(update, key(relation, 8)), isRefused ? Update : None);
        // A refused update leaves 7 on the child; a carried one gives it 8.
        EXPECT_EQ(childValue(relation), key(relation, isRefused ? 7 : 8));
    });
}

TEST_F(Relations, ADeleteIsCarriedRefusedOrIgnored)
{
    forEachRelation([&](const Relation& relation) {
        addFamily(relation, key(relation, 7));

        EXPECT_EQ(refusalOf("DELETE FROM " + relation.parent->name()),
                  relation.onDelete == Rule::Restrict ? Delete : None);
        // Under Ignore the parent is gone and the child still holds 7, the same value as after a
        // refusal, so only the check above tells the two apart.
        EXPECT_EQ(childValue(relation), relation.onDelete == Rule::Cascade ? Value() : key(relation, 7));
    });
}

TEST_F(Relations, ABlankKeyHasNoChildrenButRateZeroHas)
{
    forEachRelation([&](const Relation& relation) {
        const Value blank = Value::empty(relation.field.type());
        const QString column = addFamily(relation, blank);
        // For sazby_dph a zero is a real key, so its children hold the parent in place. For other
        // parents a blank key means that nothing is referred to.
        const bool isRate = relation.parent == &t::sazby_dph;
        {
            // Brings the parent back after the delete, because the update below needs it.
            const Transaction rolledBack(db);
            EXPECT_EQ(refusalOf("DELETE FROM " + relation.parent->name()), isRate ? Delete : None);
            EXPECT_EQ(childValue(relation), blank);
        }
        EXPECT_EQ(
            refusalOf("UPDATE " + relation.parent->name() + " SET " + column + " = ?", key(relation, 8)),
            isRate ? Update : None);
        // The parent went from blank to 8 where this was allowed, but a blank child must not be
        // drawn along.
        EXPECT_EQ(childValue(relation), blank);
    });
}

TEST_F(Relations, ChildrenAreFoundThroughAnIndex)
{
    forEachRelation([&](const Relation& relation) {
        const QString field = relation.field.name();
        // SQLite's plan begins with SEARCH when it can go to the rows through a key or index, and
        // with SCAN when it reads the whole table.
        const auto plan = db.first(QString("EXPLAIN QUERY PLAN SELECT 1 FROM %1 WHERE %2 = ? AND %3")
                                       .arg(relation.child->name(), field, namesParent(relation, field)),
                                   key(relation, 7));
        EXPECT_TRUE((*plan)[Field<QString>("detail")].startsWith("SEARCH"));
    });
}

TEST_F(Relations, AUsedCurrencyKeepsItsRates)
{
    db.execScript("INSERT INTO meny (mena) VALUES ('EUR'); INSERT INTO kurzy (mena) VALUES ('EUR');"
                  "INSERT INTO adresar (mena) VALUES ('EUR')");
    // The currency has children in two tables. The refused delete must be undone as a whole, so
    // the rate is still there afterwards.
    EXPECT_EQ(refusalOf("DELETE FROM meny"), Delete);
    EXPECT_TRUE(db.exists("SELECT 1 FROM kurzy"));
}

TEST_F(Relations, LinksFromAndToARecordFollowIt)
{
    // The loop below would pass on an empty list, so the number of owners is fixed first.
    ASSERT_EQ(linkOwners().size(), 19);
    const auto links = [&] {
        // The inner query puts the links in the order of writing, which makes the joined text
        // predictable.
        return db.scalar<QString>(
            "SELECT group_concat(spojeni || '>' || dspojeni, ' ') FROM (SELECT * FROM odkazy ORDER BY id)");
    };
    for (const LinkOwner& owner : linkOwners()) {
        SCOPED_TRACE(owner.modul);
        const Transaction rolledBack(db);
        const QString column = owner.table->key().front().name();
        db.exec("INSERT INTO " + owner.table->name() + " (" + column + ") VALUES (7)");
        // One link leads from record 7, one leads to it, and the third belongs to record 1 of the
        // same module. The quoted '?' is a module of its own and not a parameter; ?1 is bound once
        // and used three times.
        db.exec(
            "INSERT INTO odkazy (modul, spojeni, dmodul, dspojeni) VALUES (?1, 7, '?', 7), ('?', 7, ?1, 7), (?1, 1, '?', 7)",
            QChar(owner.modul));

        db.exec("UPDATE " + owner.table->name() + " SET " + column + " = 8");
        // Only the ends that name this module change. The 7 at the other end of the first link
        // belongs to module '?' and stays.
        EXPECT_EQ(links(), "8>7 7>8 1>7");
        db.exec("DELETE FROM " + owner.table->name());
        // The delete takes both links of record 8 and spares the one from record 1.
        EXPECT_EQ(links(), "1>7");
    }
}

} // namespace
} // namespace zepo
