#include "platform/sql_session.h"

#include "platform/lock_wait.h"

#include <QScopeGuard>

#include <sqlite3.h>

namespace zepo {
namespace {

constexpr int mostRowsShown = 1000;

/// Splits at the semicolons that end a statement, not at those in texts, comments and triggers.
QList<QByteArray> statementsOf(const QString& script)
{
    QList<QByteArray> statements(1);
    for (const char character : script.toUtf8()) {
        statements.last() += character;
        if (character == ';' && sqlite3_complete(statements.last().constData()))
            statements.emplace_back();
    }
    return statements;
}

QString cellText(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_BLOB:
        return QString("(%1 B)").arg(sqlite3_column_bytes(statement, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    }
}

QString columnName(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(sqlite3_column_name(statement, column));
}

QString line(sqlite3_stmt* statement, QString (*textOf)(sqlite3_stmt*, int))
{
    QStringList cells;
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
        cells << textOf(statement, column);
    return cells.join(u" | ");
}

/// How the file is written, which every workstation of the firm relies on: a journal of another mode, say
/// WAL, fails on a network share, and an exclusive lock shuts the others out.
bool setsHowTheFileIsWritten(const QByteArray& name)
{
    return name == "journal_mode" || name == "synchronous" || name == "locking_mode";
}

/// What tells the firm's file for the program's, and SQLite how to read it: changed, no workstation opens
/// the firm, or SQLite reads its tables wrong.
bool marksTheFile(const QByteArray& name)
{
    return name == "application_id" || name == "user_version" || name == "schema_version"
           || name == "writable_schema";
}

/// What holds for every connection of the program, not the console's alone: the folders of temporary and
/// data files, and the bounds of the memory.
bool setsTheWholeProgram(const QByteArray& name)
{
    return name == "temp_store_directory" || name == "data_store_directory" || name == "soft_heap_limit"
           || name == "hard_heap_limit";
}

} // namespace

SqlSession::SqlSession(const QString& path) : m_db(path)
{
    // No ATTACH, on which VACUUM INTO rests too, and no writing to the schema behind SQLite's back. The
    // authorizer refuses ATTACH first, with a reason; the limit stands behind it.
    sqlite3_limit(m_db.handle(), SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_db_config(m_db.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_set_authorizer(m_db.handle(), &SqlSession::authorize, this);
}

int SqlSession::authorize(void* session, int action, const char* first, const char* second, const char*,
                          const char*)
{
    auto& self = *static_cast<SqlSession*>(session);
    QString& refusal = self.m_refusal;
    if (action == SQLITE_ATTACH) {
        // VACUUM attaches a temporary file of no name as it runs, VACUUM INTO the file it names.
        if (self.m_stepping && first && !*first)
            refusal =
                "Příkaz VACUUM konzola nespustí. Soubor firmy zhustí Optimalizace dat v nabídce Start › "
                "Údržba.";
        else
            refusal = "Konzola pracuje jen se souborem firmy: jiný soubor k němu připojit ani do jiného "
                      "souboru zapsat nelze.";
        return SQLITE_DENY;
    }
    // Given two arguments, it takes any number for the address of a tokenizer's code, which the next table
    // of full-text search then runs; given one, it tells where the program lies in memory.
    if (action == SQLITE_FUNCTION && second && qstricmp(second, "fts3_tokenizer") == 0) {
        refusal =
            "Funkci fts3_tokenizer konzola nespustí: pracuje přímo s pamětí programu a chybnou hodnotou "
            "by program shodila.";
        return SQLITE_DENY;
    }
    // It would run the code of any library that the text names.
    if (action == SQLITE_FUNCTION && second && qstricmp(second, "load_extension") == 0) {
        refusal = "Funkci load_extension konzola nespustí: program nezavádí kód z jiných souborů.";
        return SQLITE_DENY;
    }
    // A setting only read changes nothing, whatever its schema.
    if (action != SQLITE_PRAGMA || !second)
        return SQLITE_OK;
    const QByteArray name = QByteArray(first).toLower();
    if (setsHowTheFileIsWritten(name))
        refusal = "PRAGMA " + name
                  + " nelze v konzole měnit: způsob zápisu do souboru firmy určuje program, aby data zůstala "
                    "bezpečná pro všechny stanice, také na síťovém disku.";
    else if (marksTheFile(name))
        refusal = "PRAGMA " + name
                  + " nelze v konzole měnit: podle této hodnoty program pozná soubor firmy a SQLite jeho "
                    "tabulky; se změněnou by firmu neotevřela žádná stanice.";
    else if (setsTheWholeProgram(name))
        refusal = "PRAGMA " + name + " nelze v konzole měnit: platí pro celý program, nejen pro konzolu.";
    else
        return SQLITE_OK;
    return SQLITE_DENY;
}

SqlSession::Outcome SqlSession::run(const QString& script)
{
    Outcome outcome;
    for (const QByteArray& statement : statementsOf(script)) {
        try {
            runStatement(statement, outcome.output);
        } catch (const StatementError& error) {
            outcome.errors.push_back(error);
        } catch (const Error& error) {
            outcome.errors.emplace_back(error);
        }
    }
    if (m_db.inTransaction()) {
        m_db.exec("ROLLBACK");
        outcome.errors.emplace_back(
            Error("Transakce nebyla ukončena, její změny byly vráceny.", SQLITE_ABORT));
    }
    return outcome;
}

void SqlSession::runStatement(const QByteArray& sql, QStringList& output)
{
    sqlite3* handle = m_db.handle();
    const auto waited = qScopeGuard([] { LockWait::over(); });
    // VACUUM INTO attaches its file only as it runs, so a refusal may come at either step.
    const auto fail = [this, handle] {
        const QString words = QString::fromUtf8(sqlite3_errmsg(handle));
        if (!m_refusal.isEmpty())
            throw StatementError(Error(m_refusal, SQLITE_AUTH), words);
        const int code = sqlite3_extended_errcode(handle);
        throw DatabaseError::fromSqlite(code, words, DatabaseError::systemErrorOf(handle, code, m_db.path()));
    };

    sqlite3_stmt* statement = nullptr;
    m_refusal.clear();
    if (const int result = sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr);
        result != SQLITE_OK) {
        // A statement that SQLite cannot make out: a word misspelt, or a table or column that is not there.
        if (result == SQLITE_ERROR && m_refusal.isEmpty())
            throw StatementError(Error("Příkaz SQL je zapsán chybně.", SQLITE_ERROR),
                                 QString::fromUtf8(sqlite3_errmsg(handle)));
        fail();
    }
    if (!statement) // only blanks and comments
        return;
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, sqlite3_finalize);

    m_stepping = true;
    const auto stepped = qScopeGuard([this] { m_stepping = false; });
    const qint64 changesBefore = sqlite3_total_changes64(handle);
    if (sqlite3_column_count(statement) > 0)
        output << line(statement, columnName);
    for (int rows = 0, result = 0; (result = sqlite3_step(statement)) != SQLITE_DONE; ++rows) {
        if (result != SQLITE_ROW)
            fail();
        if (rows <= mostRowsShown)
            output << (rows < mostRowsShown ? line(statement, cellText) : "…");
        else if (sqlite3_stmt_readonly(statement))
            break;
    }
    if (sqlite3_total_changes64(handle) != changesBefore)
        output << QString("Změněno záznamů: %1").arg(sqlite3_changes(handle));
}

} // namespace zepo
