#include "core/upgrade.h"

#include "core/open_firm.h"
#include "core/reorganisation.h"
#include "platform/folder_lock.h"
#include "platform/shipped.h"
#include "schema/builder.h"
#include "schema/firm_file.h"
#include "schema/tables.h"

namespace zepo {
namespace {

/// Nothing for a damaged firm. It must not keep the user from the others; opening it says what is wrong.
std::optional<QString> storedVersion(const Context& context, const FirmEntry& firm)
{
    try {
        return openFirmFile(firmFile(context.pathdata + '/' + firm.folder))
            ->scalar<QString>("SELECT verze FROM firma");
    } catch (const Error&) {
        return std::nullopt;
    }
}

Message newerDataMessage(const FirmEntry& firm, const QString& version)
{
    return {.instruction = "Chybná verze programu",
            .text = "Verze programu je nižší než verze databáze!\nProgram bude ukončen.",
            .expanded = "Nainstalujte novější verzi programu.",
            .buttons = Buttons::Zavrit,
            .icon = MessageIcon::Warning,
            .footer = QString("Verze programu:  %1\nVerze databáze firmy '%2':  %3")
                          .arg(dataVersion, firm.name, version.trimmed())};
}

void upgradeData(Context& draft)
{
    Database& db = draft.db();
    Transaction transaction(db);
    db.exec("UPDATE firma SET verze = ?", dataVersion);
    for (const Record& bank : shippedTable("vzor_banky", t::banky))
        db.exec("UPDATE banky SET swift = ?, uzavreno = ? WHERE kod = ? AND swift = ''", bank[f::swift],
                bank[f::uzavreno], bank[f::kod_cislo]);
    // Older data may lack the rates of 2010 to 2012; they come back closed, as no supply today bears them.
    db.exec("INSERT OR IGNORE INTO sazby_dph (sazba, typ, uzavreno) VALUES (10, 'S', 1), (20, 'Z', 1)");
    transaction.commit();
}

void upgrade(Context& context, const FirmEntry& firm)
{
    try {
        attachFirm(context, firm);
        if (const ExclusiveUse exclusive(*context.firmLock); exclusive) {
            context.dialogue().waitwind(
                QString("Aktualizuji data firmy '%1' na verzi %2.  Počkejte prosím...\n"
                        "Novinky a změny jsou popsány v nápovědě v sekci Historie.\n"
                        "Používáte-li program na více počítačích, instalujte aktualizaci na všech.")
                    .arg(firm.name, dataVersion));
            reorganizace(context, Reorganisation::Full, upgradeData);
        }
    } catch (const Error&) {
        // The firm keeps its old version, so the next start tries again.
    }
    context.dialogue().waitwind({});
    closeFirm(context);
}

} // namespace

bool updatedata(Context& context)
{
    closeFirm(context);
    std::vector<FirmEntry> outdated;
    for (const FirmEntry& firm : Konfig(context).firms()) {
        const QString version = storedVersion(context, firm).value_or(dataVersion);
        if (versionNumber(version) > versionNumber(dataVersion)) {
            context.messagebox(newerDataMessage(firm, version));
            return false;
        }
        if (versionNumber(version) < versionNumber(dataVersion))
            outdated.push_back(firm);
    }
    for (const FirmEntry& firm : outdated)
        upgrade(context, firm);
    return true;
}

} // namespace zepo
