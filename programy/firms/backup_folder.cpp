/*
 * Keeps the last used backup folder in a setting and builds the rows that show it, either for
 * reading only or for typing.
 */
#include "programy/firms/backup_folder.h"

#include "core/context.h"
#include "platform/short_path.h"
#include "programy/firms/browse_button.h"
#include "programy/framework/mscomdlg.h"

namespace zepo {
namespace {

const QString setting = "_ZalohyBezne";

} // namespace

QString usualBackupFolder(const Context& context)
{
    return context.oreg.regvalue(setting);
}

void rememberBackupFolder(const Context& context, const QString& folder)
{
    context.oreg.regvalue(setting, folder);
}

QString chooseBackupFolder(Pform& form, const QString& start)
{
    const QString folder = chooseFolder(form, "Vyberte adresář", start);
    // Cancelling gives an empty path, which must not overwrite the remembered folder.
    if (!folder.isEmpty())
        rememberBackupFolder(form.context(), folder);
    return folder;
}

QWidget& backupFolderRow(const Binder& ui, const QString& folder, const QString& buttonTip, Action choose)
{
    // The box reads `folder` by reference, so the string must outlive it. Only the text shown is
    // shortened; the folder itself stays whole.
    return row({"Adresář",
                ui.say([&folder] { return shortenedPath(folder, 60); })
                    .named("adresar")
                    .tip("Adresář s daty zálohy")
                    .wide(),
                browseButton(ui, buttonTip, std::move(choose))});
}

// Here the box takes `folder` unshortened, since a path cut for display could not be used as a
// folder.
QWidget& typedBackupFolderRow(const Binder& ui, QString& folder, const QString& buttonTip, Action choose)
{
    constexpr int longestPath = 4096;
    return row(
        {"&Adresář",
         ui.text(folder).limit(longestPath).chars(40).named("adresar").tip("Adresář s daty zálohy").wide(),
         browseButton(ui, buttonTip, std::move(choose))});
}

} // namespace zepo
