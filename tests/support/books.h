#pragma once

#include "core/document_store.h"
#include "tests/support/printers.h"
#include "tests/support/show.h"
#include "tests/support/test_firm.h"

#include <gmock/gmock.h>

namespace zepo {

using testing::ElementsAre;
using testing::IsEmpty;

/// A record of `table` from "name=value" pairs with "|" between them: "ucet=602010|zaklad=100".
Record make(const Table& table, const QString& values);
/// A new document from such texts for its head and its rows.
DocumentData make(const DocumentKind& kind, const QString& head, const QStringList& rows = {});
/// Sets further values.
Record& change(Record& record, const QString& values);

/// The stored turnovers as "ucet|mesic|uzaverka|obratmd|obratdal|pocet", sorted.
QStringList storedTurnovers(Database& db);
/// The same, added up here from the journal lines themselves.
QStringList journalTurnovers(Database& db);

/// The key of the first stored document of the kind; 0 where there is none.
qint64 firstStoredKey(Database& db, const DocumentKind& kind);

/// A firm with the partners 1 "Alfa" and 2 "Beta" and the goods "A" and "B".
class Books : public TestFirm {
public:
    explicit Books(Mode mode = DoubleEntry);

    void add(const Table& table, const QString& values) const { db().insert(make(table, values)); }
    DocumentData save(const DocumentKind& kind, const QString& head, const QStringList& rows = {});
    /// Saves a document and keeps it as written.
    void save(const DocumentKind& kind, DocumentData& document);
    DocumentData reload(const DocumentKind& kind, const DocumentData& document) const;

    /// The table's rows in the order in which they were written.
    QStringList list(const Table& table, const std::vector<AnyField>& fields,
                     const QString& where = "1") const;
    /// "madati|dal|castkacz|popis" of every line.
    QStringList journal() const;
    /// "zustatek|zustatekcz|zaplaceno" as stored now.
    QString balance(const DocumentKind& kind, const DocumentData& document) const;
};

} // namespace zepo
