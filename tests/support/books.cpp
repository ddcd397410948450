#include "tests/support/books.h"

namespace zepo {

Record& change(Record& record, const QString& values)
{
    for (const QString& pair : values.split(u'|', Qt::SkipEmptyParts)) {
        const std::string name = pair.section(u'=', 0, 0).toStdString();
        const AnyField& field = record.table()->column(std::string_view(name)).field;
        record.setValue(field, Value::parse(pair.section(u'=', 1), field.type()).value());
    }
    return record;
}

Record make(const Table& table, const QString& values)
{
    Record record(table);
    return change(record, values);
}

DocumentData make(const DocumentKind& kind, const QString& head, const QStringList& rows)
{
    DocumentData document{make(*kind.head, head)};
    for (const QString& row : rows)
        document.rows.push_back(make(*kind.rows, row).set(f::id, std::ssize(document.rows) + 1));
    return document;
}

QString show(const Record& record, const std::vector<AnyField>& fields)
{
    QStringList cells;
    for (const AnyField& field : fields) {
        const Value& value = record.value(field);
        if (field.type() == FieldType::Decimal)
            cells << value.as<Decimal>().toString();
        else
            cells << (value.isText() ? value.as<QString>() : QString::number(value.as<qint64>()));
    }
    return cells.join(u'|');
}

QStringList show(const Records& records, const std::vector<AnyField>& fields)
{
    QStringList lines;
    for (const Record& record : records)
        lines << show(record, fields);
    return lines;
}

Books::Books(Mode mode) : TestFirm(mode)
{
    add(t::adresar, "cislo=1|firma=Alfa");
    add(t::adresar, "cislo=2|firma=Beta");
    add(t::zbozi, "cislo=A|nazev=Šroub");
    add(t::zbozi, "cislo=B|nazev=Matice");
}

DocumentData Books::save(const DocumentKind& kind, const QString& head, const QStringList& rows)
{
    return storeDocument(context, kind, make(kind, head, rows));
}

void Books::save(const DocumentKind& kind, DocumentData& document)
{
    document = storeDocument(context, kind, document);
}

DocumentData Books::reload(const DocumentKind& kind, const DocumentData& document) const
{
    return loadDocument(db(), kind, document.head[kind.key]).value();
}

QStringList Books::list(const Table& table, const std::vector<AnyField>& fields, const QString& where) const
{
    return show(db().select(table, where + " ORDER BY rowid"), fields);
}

QStringList Books::journal() const
{
    return list(t::denik, {f::madati, f::dal, f::castkacz, f::popis});
}

QString Books::balance(const DocumentKind& kind, const DocumentData& document) const
{
    return show(reload(kind, document).head, {f::zustatek, f::zustatekcz, f::zaplaceno});
}

} // namespace zepo
