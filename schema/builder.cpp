#include "schema/builder.h"

#include "schema/firm_file.h"
#include "schema/indexes.h"
#include "schema/relations.h"
#include "schema/tables.h"
#include "schema/triggers.h"

namespace zepo {
namespace {

QString columnDefinition(const Column& column)
{
    const Value empty = Value::empty(column.field.type());
    const char* storage = empty.isInteger() ? "INTEGER NOT NULL DEFAULT 0"
                          : empty.isText()  ? "TEXT NOT NULL DEFAULT ''"
                                            : "BLOB NOT NULL DEFAULT x''";
    return QString("\"%1\" %2").arg(column.field.name(), storage);
}

QString indexDefinition(const Table& table, const std::vector<AnyField>& fields)
{
    QStringList names;
    for (const AnyField& field : fields)
        names << field.name();
    return QString("INDEX %1__%2 ON %1 (%3)").arg(table.name(), names.join(u'_'), names.join(u", "));
}

bool isIndexed(const Table& table, const AnyField& field)
{
    return (!table.key().empty() && table.key().front() == field)
           || std::ranges::any_of(searchIndexes(), [&](const Index& index) {
                  return index.table == &table && index.fields.front() == field;
              });
}

/// An index that only the triggers need is partial: blank fields cost nothing to write, and no
/// query is lured into searching by a currency or a VAT rate.
void createIndexes(Database& db)
{
    for (const Index& index : searchIndexes())
        db.execScript("CREATE " + indexDefinition(*index.table, index.fields));
    for (const Relation& relation : relations()) {
        if (!isIndexed(*relation.child, relation.field))
            db.execScript("CREATE " + indexDefinition(*relation.child, {relation.field}) + " WHERE "
                          + namesParent(relation, relation.field.name()));
    }
}

} // namespace

void createTable(Database& db, const Table& table)
{
    QStringList columns;
    for (const Column& column : table.columns())
        columns << columnDefinition(column);
    db.execScript(QString("CREATE TABLE %1 (\n  %2\n) STRICT").arg(table.name(), columns.join(u",\n  ")));
    if (!table.key().empty())
        db.execScript("CREATE UNIQUE " + indexDefinition(table, table.key()));
}

std::vector<const Table*> tablesOfVersion(const QString& version)
{
    // A table that is not listed has been there from the first version.
    static const std::pair<const Table*, const char*> added[] = {{&t::obraty, "9.16"}};
    std::vector<const Table*> tables;
    for (const Table* table : firmTables()) {
        const auto* since = std::ranges::find(added, table, &std::pair<const Table*, const char*>::first);
        if (since == std::end(added) || versionNumber(since->second) <= versionNumber(version))
            tables.push_back(table);
    }
    return tables;
}

void buildFirmDatabase(Database& db)
{
    Transaction transaction(db);
    db.execScript("PRAGMA application_id = " + QString::number(firmApplicationId));
    for (const Table* table : firmTables())
        createTable(db, *table);
    createIndexes(db);
    for (const Table* table : firmTables()) {
        for (const QString& trigger : triggersOf(*table))
            db.execScript(trigger);
    }
    transaction.commit();
}

} // namespace zepo
