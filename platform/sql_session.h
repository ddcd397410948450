#pragma once

#include "platform/database.h"

#include <QStringList>

namespace zepo {

/// A connection for SQL that a person types. It can reach no other file, it holds no lock between two
/// runs, and it leaves the journal mode, `synchronous` and `locking_mode` as the program set them, and
/// also the settings that hold for the whole program: the folders of temporary files and the bounds of
/// SQLite's memory, and the marks by which the program and SQLite know the file. Nor can it hand SQLite an
/// address of code to run, or load a library's.
class SqlSession {
public:
    /// Why a statement failed, in Czech, and where the text is the program's own, SQLite's words too.
    struct StatementError {
        Error error;
        QString details;
    };

    struct Outcome {
        /// The rows of queries and the counts of changed rows, as lines of text.
        QStringList output;
        std::vector<StatementError> errors;
    };

    explicit SqlSession(const QString& path);
    SqlSession(const SqlSession&) = delete;
    SqlSession& operator=(const SqlSession&) = delete;

    /// Runs every statement, also those after one that fails. A transaction that the script leaves
    /// open is rolled back, which counts as an error.
    Outcome run(const QString& script);

private:
    void runStatement(const QByteArray& sql, QStringList& output);
    static int authorize(void* session, int action, const char* first, const char* second, const char*,
                         const char*);

    Database m_db;
    /// Why the statement being prepared or run was refused.
    QString m_refusal;
    /// The statement has been prepared and runs.
    bool m_stepping = false;
};

} // namespace zepo
