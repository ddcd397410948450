#pragma once

#include "core/context.h"

#include <optional>
#include <vector>

namespace zepo {

/// A firm is known by its name and mode together.
struct FirmEntry {
    QString name;
    /// "JÚ" or "PÚ".
    QString mode;
    /// The name of its folder in the data folder.
    QString folder;
    /// Listed in the chooser only while Ctrl is held.
    bool hidden = false;

    bool operator==(const FirmEntry&) const = default;
};

struct UserEntry {
    /// The login id, in upper case.
    QString id;
    QString name;
    /// From `edheslo::hash`.
    QString passwordHash;
    bool administrator = false;
};

/// The firms, users and rights of an installation, which its workstations share. Each change is
/// written at once and whole. While there are no users, everybody may do everything.
class Konfig {
public:
    explicit Konfig(const Context& context) : m_db(context.konfig()) {}

    /// In the order in which they were added.
    std::vector<FirmEntry> firms() const;
    std::vector<FirmEntry> firmsByName() const;
    std::optional<FirmEntry> findFirm(const QString& name, const QString& mode) const;
    /// The firm whose folder is `pathfirma`.
    std::optional<FirmEntry> firmAt(const QString& pathfirma) const;
    void addFirm(const FirmEntry& firm);
    /// The rights to the firm follow it, here and in `removeFirm`.
    void renameFirm(const FirmEntry& firm, const QString& name);
    void removeFirm(const FirmEntry& firm);

    bool hasUsers() const;
    /// By login id.
    std::vector<UserEntry> users() const;
    std::optional<UserEntry> findUser(const QString& id) const;
    /// Adds the user, or changes the one who had `formerId`, with rights to exactly these firms.
    /// Another user's id throws `DatabaseError` 1884.
    void saveUser(const UserEntry& user, const std::vector<FirmEntry>& rights, const QString& formerId = {});
    void removeUser(const QString& id);

    void grant(const QString& userId, const FirmEntry& firm);
    /// Whether the user has a right to the firm on record, whatever it says.
    bool hasRight(const QString& userId, const FirmEntry& firm) const;
    bool mayOpen(const QString& userId, const FirmEntry& firm) const;
    bool isAdministrator(const QString& userId) const;

private:
    Database& m_db;
};

bool konfigExists(const QString& pathdata);

/// Opens konfig.sqlite in the context's `pathdata`, and creates it when there is none.
void openKonfig(Context& context);

} // namespace zepo
