#include "core/firm_removal.h"

#include "core/open_firm.h"
#include "platform/folder_lock.h"
#include "schema/firm_file.h"

#include <QStandardPaths>

namespace zepo {
namespace {

/// `konfig` is shared and may say anything: only a real subfolder of the data folder is ever removed.
bool hasOwnFolder(const Context& context, const FirmEntry& firm)
{
    return QDir(context.pathdata)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
        .contains(firm.folder);
}

void forgetSettings(Settings& oreg, const FirmEntry& firm, const QString& folder)
{
    try {
        const auto ico = openFirmFile(firmFile(folder))->scalar<QString>("SELECT ico FROM firma");
        oreg.registerdelete(QString(firm.mode + ico).remove(u' '));
    } catch (const DatabaseError&) {
        // A damaged firm can be deleted too.
    }
}

} // namespace

void deleteFirm(Context& context, const FirmEntry& firm)
{
    if (!hasOwnFolder(context, firm))
        return Konfig(context).removeFirm(firm);

    const QString folder = context.pathdata + u'/' + firm.folder;
    const bool isOpen = folder == context.pathfirma;
    const auto lock = isOpen ? context.firmLock : std::make_shared<FolderLock>(folder);
    const ExclusiveUse alone(*lock);
    if (!alone)
        throw DatabaseError("S firmou pracuje jiný uživatel.", DatabaseError::notExclusive);

    Konfig(context).removeFirm(firm);
    if (isOpen)
        closeFirm(context);
    forgetSettings(context.oreg, firm, folder);
    // Without this folder Qt takes the current one for the trash.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (!QFile::moveToTrash(folder))
        QDir(folder).removeRecursively();
}

} // namespace zepo
