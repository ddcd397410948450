#pragma once

#include "platform/database.h"

#include <QStringList>

namespace zepo {

/// A connection for SQL that a person types. It can reach no other file, and it holds no lock
/// between two runs.
class SqlSession {
public:
    struct Outcome {
        /// The rows of queries and the counts of changed rows, as lines of text.
        QStringList output;
        std::vector<Error> errors;
    };

    explicit SqlSession(const QString& path);

    /// Runs every statement, also those after one that fails. A transaction that the script leaves
    /// open is rolled back, which counts as an error.
    Outcome run(const QString& script);

private:
    void runStatement(const QByteArray& sql, QStringList& output);

    Database m_db;
};

} // namespace zepo
