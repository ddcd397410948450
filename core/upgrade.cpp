#include "core/upgrade.h"

#include "core/event_log.h"
#include "core/open_firm.h"
#include "core/pairing.h"
#include "core/payable.h"
#include "core/rebuild.h"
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

/// Each goods card valued by the rule of this version, in which neither a transfer's in-row nor a return on
/// a sale counts among the acquisitions: a card of older data kept the value of the rule before until
/// something saved its movements again. The cards whose figures change are noted in the event log.
std::optional<Told> revalueStock(Context& draft)
{
    Database& db = draft.db();
    const QString figures = "SELECT cislo, zasoby, posl_porizeni, prum_porizeni, cca_porizeni FROM zbozi";
    QHash<QString, Record> before;
    for (Record& card : db.rows(figures))
        before.insert(card[f::cislo_text], std::move(card));
    rebuildStock(draft);
    qint64 changed = 0;
    for (const Record& card : db.rows(figures)) {
        const auto old = before.constFind(card[f::cislo_text]);
        if (old != before.cend() && old->values() == card.values())
            continue;
        logEvent(draft, "G", EventType::Changed, card[f::cislo_text]);
        ++changed;
    }
    if (changed == 0)
        return std::nullopt;
    logEvent(draft, "Přecenění zásob");
    return Told{"Zásoby všech karet zboží jsou oceněny znovu, i v uzavřených obdobích.",
                "Převodka ani vrácení prodaného zboží už nemění pořizovací cenu zásob.",
                QString("Karet zboží s jiným oceněním:  %1").arg(changed), "karet"};
}

/// Each open balance of a document in another currency kept in that currency, as the payments leave it: tax
/// records worked it out from the balance in crowns at the document's rate, so a document paid whole could
/// still owe cents of its currency once its rate was corrected. The documents whose balance changes are
/// noted in the event log. Double-entry books kept their balances so; they are derived from the journal.
std::optional<Told> recountForeignBalances(Context& draft)
{
    if (draft.isDoubleEntry())
        return std::nullopt;
    Database& db = draft.db();
    const auto balances = [&] {
        QHash<QString, QString> found;
        for (const Payable& payable : payables()) {
            if (payable.isContract())
                continue;
            const DocumentKind& kind = payable.kind;
            for (const Record& head :
                 db.rows(QString("SELECT doklad, cislo, zustatek FROM %1 WHERE mena <> ''")
                             .arg(kind.head->name())))
                found.insert(kind.letter + documentNumber(head), head[f::zustatek].toString());
        }
        return found;
    };
    const QHash<QString, QString> before = balances();
    if (before.isEmpty())
        return std::nullopt;
    prepocetUhrad(draft);
    qint64 changed = 0;
    for (const auto& [document, balance] : balances().asKeyValueRange()) {
        if (before.value(document) == balance)
            continue;
        logEvent(draft, document.left(1), EventType::Changed, document.mid(1));
        ++changed;
    }
    if (changed == 0)
        return std::nullopt;
    logEvent(draft, "Zůstatky dokladů v cizí měně");
    return Told{"Zůstatky dokladů v cizí měně jsou vedeny v jejich měně.",
                "Zůstatek v cizí měně se už neodvozuje ze zůstatku v korunách, který se nemění.",
                QString("Dokladů s jiným zůstatkem v cizí měně:  %1").arg(changed), "dokladů"};
}

/// What a version changes in data of an older one beyond the new schema and the derived books, which every
/// rebuild makes afresh. A step is applied once, to data older than its version.
struct UpgradeStep {
    const char* version;
    /// What the user is told of the change, or nothing when it changed nothing.
    std::optional<Told> (*apply)(Context& draft);
};

const UpgradeStep upgradeSteps[] = {
    {"9.17", revalueStock},
    {"9.17", recountForeignBalances},
};

} // namespace

std::vector<Told> upgradeData(Context& draft, const QString& fromVersion)
{
    Database& db = draft.db();
    Transaction transaction(db);
    db.exec("UPDATE firma SET verze = ?", dataVersion);
    for (const Record& bank : shippedTable("vzor_banky", t::banky))
        db.exec("UPDATE banky SET swift = ?, uzavreno = ? WHERE kod = ? AND swift = ''", bank[f::swift],
                bank[f::uzavreno], bank[f::kod_cislo]);
    // Older data may lack the rates of 2010 to 2012; they come back closed, as no supply today bears them.
    db.exec("INSERT OR IGNORE INTO sazby_dph (sazba, typ, uzavreno) VALUES (10, 'S', 1), (20, 'Z', 1)");
    // The steps reckon as the firm does, in its own currency: the draft has the state of whatever the program
    // had open, at a start none, and a restore's archive may be of another firm.
    loadFirmState(draft);
    std::vector<Told> told;
    for (const UpgradeStep& step : upgradeSteps) {
        if (versionNumber(fromVersion) < versionNumber(step.version)) {
            if (std::optional<Told> change = step.apply(draft))
                told.push_back(*change);
        }
    }
    transaction.commit();
    return told;
}

Message upgradeMessage(const QString& firm, const QString& fromVersion, const std::vector<Told>& told)
{
    QStringList texts{QString("Data firmy '%1' byla převedena na verzi %2.").arg(firm, dataVersion)};
    QStringList explained;
    QStringList counts{QString("Verze dat před převodem:  %1").arg(fromVersion.trimmed())};
    QStringList logged;
    for (const Told& change : told) {
        texts << change.text;
        explained << change.expanded;
        counts << change.count;
        logged << change.logged;
    }
    explained << QString("Čísla změněných %1 jsou v protokolu událostí, novinky v nápovědě v sekci Historie.")
                     .arg(logged.join(" a "));
    return {.instruction = "Převod dat na novou verzi",
            .text = texts.join(u'\n'),
            .expanded = explained.join(' '),
            .buttons = Buttons::OK,
            .icon = MessageIcon::Information,
            .footer = counts.join(u'\n')};
}

namespace {

void upgrade(Context& context, const FirmEntry& firm, const QString& version)
{
    std::vector<Told> told;
    try {
        attachFirm(context, firm);
        if (const ExclusiveUse exclusive(*context.firmLock); exclusive) {
            context.dialogue().waitwind(
                QString("Aktualizuji data firmy '%1' na verzi %2.  Počkejte prosím...\n"
                        "Novinky a změny jsou popsány v nápovědě v sekci Historie.\n"
                        "Používáte-li program na více počítačích, instalujte aktualizaci na všech.")
                    .arg(firm.name, dataVersion));
            // A rebuild refused after the steps ran in its draft has left the firm as it was.
            if (!reorganizace(context, Reorganisation::Full,
                              [&](Context& draft) { told = upgradeData(draft, version); }))
                told.clear();
        }
    } catch (const Error&) {
        // The firm keeps its old version, so the next start tries again.
    }
    context.dialogue().waitwind({});
    closeFirm(context);
    // Only once the new books are in place.
    if (!told.empty())
        context.messagebox(upgradeMessage(firm.name, version, told));
}

} // namespace

bool updatedata(Context& context)
{
    closeFirm(context);
    std::vector<std::pair<FirmEntry, QString>> outdated;
    for (const FirmEntry& firm : Konfig(context).firms()) {
        const QString version = storedVersion(context, firm).value_or(dataVersion);
        if (versionNumber(version) > versionNumber(dataVersion)) {
            context.messagebox(newerDataMessage(firm, version));
            return false;
        }
        if (versionNumber(version) < versionNumber(dataVersion))
            outdated.emplace_back(firm, version);
    }
    for (const auto& [firm, version] : outdated)
        upgrade(context, firm, version);
    return true;
}

} // namespace zepo
