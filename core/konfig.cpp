/*
 * Keeps firms, users and rights as rows of one table, told apart by `typ`, and turns them into
 * entries for the callers. A right points to its firm by name and mode and to its user by login
 * id, so a change of any of these has to reach the rights as well. `openKonfig` makes the table in
 * an empty file and hands the connection to the context.
 */
#include "core/konfig.h"

#include "platform/text.h"
#include "schema/builder.h"
#include "schema/fields.h"

#include <QFileInfo>

namespace zepo {
namespace {

// typ          u1           u2             u3             u4        ucto
// F (firm)     name         folder         hidden                   mode
// U (user)     name         password hash  administrator  login id
// P (right)    firm's name  "Ano"                         login id  firm's mode
constexpr Field<QString> u1{"u1"};
constexpr Field<QString> u2{"u2"};
constexpr Field<bool> u3{"u3"};
constexpr Field<QString> u4{"u4"};
constexpr Field<QString> ucto{"ucto"};

const Table konfig{
    "konfig", {{f::typ, 1}, {u1, 80}, {u2}, {u3}, {.field = u4, .width = 20, .upperCase = true}, {ucto, 2}}};

QString konfigFile(const QString& pathdata)
{
    return pathdata + "/konfig.sqlite";
}

FirmEntry firmOf(const Record& record)
{
    return {record[u1], record[ucto], record[u2], record[u3]};
}

UserEntry userOf(const Record& record)
{
    return {record[u4], record[u1], record[u2], record[u3]};
}

template <typename Entry>
std::vector<Entry> entries(Database& db, const QString& where, Entry (*entryOf)(const Record&))
{
    std::vector<Entry> list;
    for (const Record& record : db.select(konfig, where))
        list.push_back(entryOf(record));
    return list;
}

Record newRecord(const QString& kind)
{
    return Record(konfig).set(f::typ, kind);
}

} // namespace

std::vector<FirmEntry> Konfig::firms() const
{
    return entries(m_db, "typ = 'F' ORDER BY rowid", firmOf);
}

std::vector<FirmEntry> Konfig::firmsByName() const
{
    return entries(m_db, "typ = 'F' ORDER BY u1 COLLATE czech, ucto", firmOf);
}

std::optional<FirmEntry> Konfig::findFirm(const QString& name, const QString& mode) const
{
    const auto record = m_db.find(konfig, "typ = 'F' AND u1 = ? AND ucto = ?", name, mode);
    return record ? std::optional(firmOf(*record)) : std::nullopt;
}

std::optional<FirmEntry> Konfig::firmAt(const QString& pathfirma) const
{
    // Only the last part of the path counts: "/data/firma1" looks for the folder "firma1". With a
    // slash at the end that part would be empty.
    const auto record = m_db.find(konfig, "typ = 'F' AND u2 = ?", QFileInfo(pathfirma).fileName());
    return record ? std::optional(firmOf(*record)) : std::nullopt;
}

void Konfig::addFirm(const FirmEntry& firm)
{
    m_db.insert(
        newRecord("F").set(u1, firm.name).set(u2, firm.folder).set(u3, firm.hidden).set(ucto, firm.mode));
}

void Konfig::renameFirm(const FirmEntry& firm, const QString& name)
{
    // Without a condition on `typ` this renames the firm and the rights to it together, so nobody
    // loses access. User rows are written without `ucto`, so a user who bears the firm's name is
    // not touched.
    m_db.exec("UPDATE konfig SET u1 = ? WHERE u1 = ? AND ucto = ?", konfig.column(u1).fitted(name), firm.name,
              firm.mode);
}

void Konfig::removeFirm(const FirmEntry& firm)
{
    // Takes the rights along. Left behind, they would hold for a later firm of the same name and
    // mode.
    m_db.exec("DELETE FROM konfig WHERE u1 = ? AND ucto = ?", firm.name, firm.mode);
}

bool Konfig::hasUsers() const
{
    return m_db.exists("SELECT 1 FROM konfig WHERE typ = 'U'");
}

std::vector<UserEntry> Konfig::users() const
{
    return entries(m_db, "typ = 'U' ORDER BY u4 COLLATE czech", userOf);
}

std::optional<UserEntry> Konfig::findUser(const QString& id) const
{
    // The column is declared upper case, so the id is raised to match: "admin " finds ADMIN.
    const auto record = m_db.find(konfig, "typ = 'U' AND u4 = ?", upper(trimRight(id)));
    return record ? std::optional(userOf(*record)) : std::nullopt;
}

void Konfig::saveUser(const UserEntry& user, const std::vector<FirmEntry>& rights, const QString& formerId)
{
    // The former user and rights are deleted before the new ones are written, so all steps must be
    // committed together. `rights` replaces the whole former set.
    Transaction transaction(m_db);
    removeUser(formerId);
    m_db.insert(newRecord("U")
                    .set(u1, user.name)
                    .set(u2, user.passwordHash)
                    .set(u3, user.administrator)
                    .set(u4, user.id));
    for (const FirmEntry& firm : rights)
        grant(user.id, firm);
    transaction.commit();
}

void Konfig::removeUser(const QString& id)
{
    // Compares the id as given, without the folding that `findUser` does, so it has to be the
    // stored form.
    m_db.exec("DELETE FROM konfig WHERE typ IN ('U', 'P') AND u4 = ?", id);
}

void Konfig::grant(const QString& userId, const FirmEntry& firm)
{
    m_db.insert(newRecord("P").set(u1, firm.name).set(u2, "Ano").set(u4, userId).set(ucto, firm.mode));
}

bool Konfig::hasRight(const QString& userId, const FirmEntry& firm) const
{
    // Tells only that a right is recorded. What its `u2` says and whether the user is an
    // administrator count in `mayOpen`.
    return m_db.exists("SELECT 1 FROM konfig WHERE typ = 'P' AND u4 = ? AND u1 = ? AND ucto = ?", userId,
                       firm.name, firm.mode);
}

bool Konfig::mayOpen(const QString& userId, const FirmEntry& firm) const
{
    return isAdministrator(userId)
           || m_db.exists(
               "SELECT 1 FROM konfig WHERE typ = 'P' AND u4 = ? AND u1 = ? AND ucto = ? AND u2 = 'Ano'",
               userId, firm.name, firm.mode);
}

bool Konfig::isAdministrator(const QString& userId) const
{
    // While no user is recorded, every id counts as administrator, even an empty one.
    return !hasUsers() || findUser(userId).value_or(UserEntry()).administrator;
}

bool konfigExists(const QString& pathdata)
{
    return !pathdata.isEmpty() && QFileInfo::exists(konfigFile(pathdata));
}

void openKonfig(Context& context)
{
    auto db = std::make_shared<Database>(konfigFile(context.pathdata), Database::Mode::Create);
    const auto isEmpty = [&] { return !db->exists("SELECT 1 FROM sqlite_schema"); };
    if (isEmpty()) {
        Transaction transaction(*db);
        if (isEmpty()) { // another workstation may have been quicker
            createTable(*db, konfig);
            // The index covers user rows alone, because the rights repeat their user's `u4`, once
            // for each firm.
            db->exec("CREATE UNIQUE INDEX konfig__login ON konfig (u4) WHERE typ = 'U'");
        }
        transaction.commit();
    }
    // Handed over last, so the context does not get a connection whose table is still to be made.
    context.setKonfigDatabase(std::move(db));
}

} // namespace zepo
