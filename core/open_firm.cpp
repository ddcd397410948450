/*
 * Opens and closes the firm that the context works with. `attachFirm` gets the database and the
 * lock; `loadFirmState` then copies the firm's record into `oschook`, which `otevrifirmu` does as
 * well before it decides whether to log the login. The caption joins the firm's name with the
 * accounting year, so both `loadFirmState` and `otevriObdobi` renew it.
 */
#include "core/open_firm.h"

#include "core/event_log.h"
#include "platform/folder_lock.h"
#include "schema/firm_file.h"
#include "schema/tables.h"

namespace zepo {
namespace {

// Reads the name afresh from the database, so it needs an attached firm. A firm "Novák" in 2026
// gives "Novák 2026:  ".
void updateCaption(Context& context)
{
    const auto name = context.db().scalar<QString>("SELECT firma FROM firma");
    context.oschook.hlavickaprogramu = name.trimmed() + ' ' + QString::number(context.obdobirok) + ":  ";
}

void loadCurrency(Context& context, Record& firma)
{
    Database& db = context.db();
    // Must come before the code is read below, so that a blank currency already counts as CZK.
    if (firma[f::mena].isEmpty())
        db.update(firma.set(f::mena, "CZK"));

    const QString code = firma[f::mena];
    const auto currency = db.find(t::meny, "mena = ?", code);
    // OR IGNORE lets this pass quietly when another workstation has added the currency since the
    // look-up.
    if (!currency)
        db.exec("INSERT OR IGNORE INTO meny (mena) VALUES (?)", code);
    const QString symbol = currency ? (*currency)[f::zkratka].trimmed() : QString();
    // A currency that has no symbol, or was added just now, is shown by its code.
    context.oschook.menafirmy = symbol.isEmpty() ? code.trimmed() : symbol;
    context.oschook.menafirmykod = code;
}

} // namespace

void openFirm(Context& context, const FirmEntry& firm)
{
    attachFirm(context, firm);
    otevrifirmu(context);
}

void attachFirm(Context& context, const FirmEntry& firm)
{
    const QString folder = context.pathdata + '/' + firm.folder;
    // Looked at before the lock is made, so that a folder without a firm stays as it is.
    std::shared_ptr<Database> db = openFirmFile(firmFile(folder));
    // Attaching the open firm again keeps the lock it already has.
    if (!context.firmLock || folder != context.pathfirma) {
        try {
            // The old lock is let go only once the new one exists, so a failure leaves the open
            // firm locked as before.
            context.firmLock = std::make_shared<FolderLock>(folder);
        } catch (const DatabaseError& error) {
            if (error.number() != DatabaseError::notExclusive)
                throw;
            throw FirmHeld(QString("S daty firmy %1 právě pracuje jiný uživatel nebo program: zálohuje je, "
                                   "obnovuje nebo optimalizuje.")
                               .arg(firm.name.trimmed()));
        }
    }
    // The context moves to the new firm only now, when nothing can fail any more for want of the
    // file or the lock.
    context.setFirmDatabase(std::move(db));
    context.pathfirma = folder;
    context.oschook.typucetnictvi = firm.mode;
}

void closeFirm(Context& context)
{
    // The context gives up the database before the lock, so it does not hold the books open
    // without one.
    context.setFirmDatabase(nullptr);
    context.firmLock.reset();
    context.pathfirma.clear();
    // The emptied text differs from that of any firm, so opening the same firm again logs a new
    // "LOGIN".
    context.oschook.uctfirma.clear();
    context.oschook.hlavickaprogramu = ScreenHook().hlavickaprogramu;
}

void otevrifirmu(Context& context)
{
    // The text of name, `podnikatel` and IČO stands for the firm; when a reload leaves it the
    // same, nothing is logged.
    const QString previous = context.oschook.uctfirma;
    loadFirmState(context);
    if (context.oschook.uctfirma == previous)
        return;
    try {
        logEvent(context, "LOGIN");
    } catch (const Error& error) {
        // The books can still be looked at, and a full disk is no reason to keep the user from them.
        if (error.storage() != Storage::Full)
            throw;
        context.messagebox(
            {.instruction = "Na disku není místo",
             .text = "Firmu si můžete prohlížet, ale dokud na disku neuvolníte místo, nelze v ní nic uložit.",
             .expanded = "Na disku s daty firmy došlo volné místo, takže program do ní nezapsal ani vaše "
                         "přihlášení. Uvolněte na něm místo, například smažte staré zálohy nebo nepotřebné "
                         "soubory.",
             .buttons = Buttons::OK,
             .icon = MessageIcon::Warning,
             .footer = error.text()});
    }
}

void loadFirmState(Context& context)
{
    // The condition "1" is true for every row, as the firm's data are read as a single record.
    auto found = context.db().find(t::firma, "1");
    if (!found)
        throw Error("V databázi chybí údaje firmy.");
    Record& firma = *found;

    ScreenHook& hook = context.oschook;
    hook.platcedph = int(firma[f::platcedph]);
    // A blank picture falls back to the default of a fresh `ScreenHook`.
    hook.countkonto = firma[f::countkonto].isEmpty() ? ScreenHook().countkonto : firma[f::countkonto];
    hook.uctfirma = firma[f::firma_nazev].trimmed() + "  " + firma[f::podnikatel].trimmed()
                    + "   IČO: " + firma[f::ico].leftJustified(t::firma.column(f::ico).width);
    loadCurrency(context, firma);
    updateCaption(context);
}

void otevriObdobi(Context& context, int year)
{
    context.obdobirok = year > 0 ? year : context.today().year();
    if (!context.isDoubleEntry())
        context.ultimodatum = false;
    // Without a firm there is no name to read; `loadFirmState` makes the caption once one is
    // attached.
    if (context.hasFirm())
        updateCaption(context);
}

} // namespace zepo
