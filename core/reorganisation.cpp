#include "core/reorganisation.h"

#include "core/backup.h"
#include "core/event_log.h"
#include "core/open_firm.h"
#include "core/rebuild.h"
#include "platform/folder_lock.h"
#include "platform/snapshot.h"
#include "schema/firm_file.h"
#include "schema/refill.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace zepo {
namespace {

constexpr int daysOfEventsKept = 365;

void copyData(Context& draft, const QString& sourcePath)
{
    const Progress progress(draft.dialogue(), "Obnovuji strukturu dat");
    const QDateTime eventsAfter = draft.today().addDays(-daysOfEventsKept).startOfDay();
    kopieZalohy(draft.db(), sourcePath, eventsAfter, [&](const Table& table, int percent) {
        draft.dialogue().progressbar(
            "Obnovuji tabulku  " + table.name().left(1).toUpper() + table.name().mid(1), percent);
    });
}

void deriveBooks(Context& draft)
{
    const Progress progress(draft.dialogue(), "Optimalizuji data");
    Transaction transaction(draft.db());
    loadFirmState(draft);
    rebuildStock(draft);
    if (draft.isDoubleEntry()) {
        aktDenik(draft);
    } else {
        draft.db().exec("UPDATE druhdokladu SET ucet = ''");
        prepocetUhrad(draft);
    }
    transaction.commit();
}

bool refuse(const Context& context, const QString& expanded, const QString& footer = {})
{
    context.messagebox({.instruction = "Chyba optimalizace",
                        .text = "Nelze provést optimalizaci.",
                        .expanded = expanded,
                        .buttons = Buttons::Storno,
                        .icon = MessageIcon::Error,
                        .footer = footer});
    return false;
}

} // namespace

bool reorganizace(Context& context, Reorganisation mode, const Amendment& amend)
{
    const ExclusiveUse exclusive(*context.firmLock);
    if (!exclusive)
        return refuse(
            context,
            "Zřejmě používá program další uživatel, nepodařilo se otevřít data pro výhradní použití.");
    if (mode != Reorganisation::NoZaloha && !zalohovat(context))
        return false;
    try {
        if (mode == Reorganisation::Full)
            context.konfig().exec("VACUUM");
        // Logged in the draft, so that a full disk cannot fail the log after the books were replaced.
        rebuildFirmFrom(context, context.db().path(), [&](Context& draft) {
            if (amend)
                amend(draft);
            if (mode == Reorganisation::Full)
                logEvent(draft, "Optimalizace");
        });
    } catch (const Error& error) {
        return refuse(context, ("Data firmy zůstala beze změny. " + storageAdvice(error)).trimmed(),
                      error.text());
    }
    return true;
}

QString draftFile(const QString& folder)
{
    return folder + "/DATA.new.sqlite";
}

void removeAbandonedDraft(const QString& folder)
{
    const QString draft = draftFile(folder);
    const QString journal = draft + "-journal";
    if (!QFileInfo::exists(draft) && !QFileInfo::exists(journal))
        return;
    try {
        // A draft is made only by a program that holds the firm exclusively, and none can while this lock
        // holds it shared.
        const FolderLock shared(folder);
        QFile::remove(journal);
        QFile::remove(draft);
    } catch (const Error&) {
        // Another program holds the firm for itself, or the folder cannot be written: the draft waits.
    }
}

void rebuildFirmFrom(Context& context, const QString& sourcePath, const Amendment& amend, WorkBound* bound)
{
    const QString draftPath = draftFile(context.pathfirma);
    const auto removeDraft = qScopeGuard([&] { QFile::remove(draftPath); });

    Context draft(context.oreg, context.dialogue());
    draft.oschook = context.oschook;
    draft.clock = context.clock;
    draft.obdobirok = context.obdobirok;
    draft.setFirmDatabase(createFirmFile(draftPath));
    draft.db().execScript("PRAGMA synchronous = OFF; PRAGMA trusted_schema = OFF");
    if (bound)
        bound->watch(draft.db());

    try {
        copyData(draft, sourcePath);
    } catch (const UncopiedTable& error) {
        throw DamagedSource(error, error.table());
    } catch (const DatabaseError& error) {
        // The draft has just been built, so what is damaged is the source, which the quick check before
        // may have passed: it does not read every index.
        if (error.storage() == Storage::Damaged)
            throw DamagedSource(error);
        throw;
    }
    if (amend)
        amend(draft);
    if (bound)
        bound->stopIfWanted();
    deriveBooks(draft);
    if (bound)
        bound->stopIfWanted();
    Progress progress(context.dialogue(), "Zapisuji data firmy");
    overwrite(context.db(), draft.db(), [&](int percent) {
        if (bound)
            bound->stopIfWanted();
        progress.advance(percent, 100);
    });
}

} // namespace zepo
