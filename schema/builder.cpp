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

/// What a version added to the tables of the first one: a table, or a column of a table that was there.
struct Addition {
    const Table* table;
    /// None for the whole table.
    const char* column;
    const char* version;
};

const Addition additions[] = {{&t::obraty, nullptr, "9.16"}};

/// What is not listed has been there from the first version.
bool isInVersion(const Table& table, QStringView column, const QString& version)
{
    return std::ranges::all_of(additions, [&](const Addition& addition) {
        return addition.table != &table || (addition.column && column != QLatin1StringView(addition.column))
               || versionNumber(addition.version) <= versionNumber(version);
    });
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
    std::vector<const Table*> tables;
    for (const Table* table : firmTables()) {
        if (isInVersion(*table, {}, version))
            tables.push_back(table);
    }
    return tables;
}

std::vector<AnyField> columnsOfVersion(const Table& table, const QString& version)
{
    std::vector<AnyField> columns;
    for (const Column& column : table.columns()) {
        if (isInVersion(table, column.field.name(), version))
            columns.push_back(column.field);
    }
    return columns;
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
