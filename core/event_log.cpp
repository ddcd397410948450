/*
 * Gives an event up to two effects: a record in the event table, which `logevent` can switch off,
 * and an entry in `otevrenefirmy`, which it cannot. Only events with a type have the second.
 */
#include "core/event_log.h"

#include "schema/fields.h"
#include "schema/tables.h"

#include <QDir>

namespace zepo {
namespace {

void writeEvent(Context& context, const QString& modul, const QString& typ, const QString& popis)
{
    if (!context.oschook.logevent)
        return;
    context.db().insert(Record(t::event)
                            .set(f::datum_cas, context.clock.now())
                            .set(f::modul, modul)
                            .set(f::typ, typ)
                            .set(f::popis, popis)
                            .set(f::uzivatel, context.oschook.iduser));
}

void markFirmChanged(Context& context)
{
    // Relative to the data folder, the form in which a firm's entry names its folder too, so that
    // one firm is listed once.
    const QString folder = QDir(context.pathdata).relativeFilePath(context.pathfirma);
    if (!context.oschook.otevrenefirmy.contains(folder))
        context.oschook.otevrenefirmy << folder;
}

} // namespace

void logEvent(Context& context, const QString& modul, EventType typ, const QString& popis)
{
    // The enumerator's value is the very character stored, so changing one would no longer match
    // the events already logged.
    writeEvent(context, modul, QChar(char16_t(typ)), popis);
    markFirmChanged(context);
}

void logEvent(Context& context, const QString& popis)
{
    writeEvent(context, {}, {}, popis);
}

bool zmenenDoklad(Context& context, const Record& record, const QString& modul, const QString& popis)
{
    if (!record.isNew() && !record.changed())
        return false;
    logEvent(context, modul, record.isNew() ? EventType::Created : EventType::Changed, popis);
    return true;
}

} // namespace zepo
