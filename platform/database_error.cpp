#include "platform/database_error.h"

#include <sqlite3.h>

namespace zepo {

DatabaseError DatabaseError::fromSqlite(int code, const QString& message)
{
    const auto explained = [&](const QString& text) { return QString("%1 (%2)").arg(text, message); };

    if (code == SQLITE_CONSTRAINT_TRIGGER) {
        const Trigger trigger = message.startsWith(u"delete")   ? Trigger::Delete
                                : message.startsWith(u"update") ? Trigger::Update
                                                                : Trigger::Insert;
        return {explained("Záznam má návaznost na jiné záznamy."), triggerFailed, trigger};
    }
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return {explained("Záznam s tímto klíčem již existuje."), duplicateKey};

    const int primary = code & 0xff;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {"Data právě používá jiný uživatel.", inUse, Trigger::None, Storage::Busy};
    case SQLITE_NOTADB:
        return {"Soubor není databází programu ZEPO.", primary, Trigger::None, Storage::Damaged};
    case SQLITE_CORRUPT:
        return {"Databáze je poškozená. Obnovte data ze zálohy.", primary, Trigger::None, Storage::Damaged};
    case SQLITE_FULL:
        return {"Na disku není dost místa.", primary, Trigger::None, Storage::Full};
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return {"Do databáze nelze zapisovat. Soubor nebo jeho složka je jen pro čtení.", primary,
                Trigger::None, Storage::ReadOnly};
    case SQLITE_CANTOPEN:
        return {
            "Soubor databáze nelze otevřít. Zkontrolujte, že existuje a že do jeho složky smíte zapisovat.",
            primary, Trigger::None, Storage::CannotOpen};
    case SQLITE_IOERR:
        return {explained("Čtení z disku nebo zápis na disk se nezdařil."), primary, Trigger::None,
                Storage::InputOutput};
    default:
        return {explained("Databáze příkaz odmítla."), primary};
    }
}

} // namespace zepo
