/*
 * Turns short texts into records and documents, stores them through the program's own document
 * code and shows what the database then holds. The turnovers can be had in two ways, from the
 * stored table and added up anew from the journal. Both come as sorted texts of the same shape, so
 * a test can compare the two lists directly.
 */
#include "tests/support/books.h"

namespace zepo {

Record& change(Record& record, const QString& values)
{
    // Empty parts are skipped, so an empty text leaves the record as it was.
    for (const QString& pair : values.split(u'|', Qt::SkipEmptyParts)) {
        const std::string name = pair.section(u'=', 0, 0).toStdString();
        const AnyField& field = record.table()->column(std::string_view(name)).field;
        // Takes everything after the first "=", so a value may contain that sign itself.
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
    // Rows are numbered from 1 by position, and this number replaces an id given in the text.
    for (const QString& row : rows)
        document.rows.push_back(make(*kind.rows, row).set(f::id, std::ssize(document.rows) + 1));
    return document;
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
    // The caller's document is replaced by the stored one, so a further save starts from what was
    // written.
    document = storeDocument(context, kind, document);
}

DocumentData Books::reload(const DocumentKind& kind, const DocumentData& document) const
{
    return loadDocument(db(), kind, document.head[kind.key]).value();
}

QStringList Books::list(const Table& table, const std::vector<AnyField>& fields, const QString& where) const
{
    // The order is appended to the condition, so `where` cannot bring an ORDER BY of its own.
    return show(db().select(table, where + " ORDER BY rowid"), fields);
}

QStringList Books::journal() const
{
    return list(t::denik, {f::madati, f::dal, f::castkacz, f::popis});
}

QStringList storedTurnovers(Database& db)
{
    QStringList rows =
        show(db.select(t::obraty, "1"), {f::ucet, f::mesic, f::uzaverka, f::obratmd, f::obratdal, f::pocet});
    rows.sort();
    return rows;
}

qint64 firstStoredKey(Database& db, const DocumentKind& kind)
{
    return db.scalar<qint64>(
        QString("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1").arg(kind.key.name(), kind.head->name()));
}

QStringList journalTurnovers(Database& db)
{
    struct Sums {
        Money debit;
        Money credit;
        qint64 sides = 0;
    };
    std::map<std::tuple<QString, QString, bool>, Sums> sums;
    for (const Record& line : db.select(t::denik, "1")) {
        const QString month = line[f::datum].isValid() ? line[f::datum].toString("yyyy-MM") : QString();
        // The same mark that sets uzaverka in the stored table keeps these sums apart from the
        // ordinary ones of the month.
        const bool closing = line[f::modul] == u"_";
        Sums& debit = sums[{line[f::madati], month, closing}];
        debit.debit += line[f::castkacz];
        ++debit.sides;
        // With one account on both sides this is the same entry as above: a line of 7 on 211 and
        // 211 gives 7 on each side and two sides.
        Sums& credit = sums[{line[f::dal], month, closing}];
        credit.credit += line[f::castkacz];
        ++credit.sides;
    }
    QStringList rows;
    for (const auto& [key, sum] : sums) {
        const auto& [ucet, month, closing] = key;
        // Going through a record of obraty gives the values the same text form as the stored rows.
        rows << show(Record(t::obraty)
                         .set(f::ucet, ucet)
                         .set(f::mesic, month)
                         .set(f::uzaverka, closing)
                         .set(f::obratmd, sum.debit)
                         .set(f::obratdal, sum.credit)
                         .set(f::pocet, sum.sides),
                     {f::ucet, f::mesic, f::uzaverka, f::obratmd, f::obratdal, f::pocet});
    }
    // The map's order is not that of the texts: 602 comes before 602010 as a key, but "602010|"
    // sorts before "602|".
    rows.sort();
    return rows;
}

QString Books::balance(const DocumentKind& kind, const DocumentData& document) const
{
    // Reads the head from the database again, since a later payment may have changed it after
    // `document` was loaded.
    return show(reload(kind, document).head, {f::zustatek, f::zustatekcz, f::zaplaceno});
}

} // namespace zepo
