#include "programy/firms/backup_folder.h"

#include "core/context.h"
#include "programy/framework/mscomdlg.h"

namespace zepo {
namespace {

const QString setting = "_ZalohyBezne";

/// Both ends of a long path say more than its middle.
QString shortened(const QString& path)
{
    constexpr int width = 60;
    constexpr int head = 15;
    return path.size() <= width ? path : path.left(head) + "…" + path.right(width - head - 1);
}

} // namespace

QString usualBackupFolder(const Context& context)
{
    return context.oreg.regvalue(setting);
}

QString chooseBackupFolder(Pform& form, const QString& start)
{
    const QString folder = chooseFolder(form, "Vyberte adresář", start);
    if (!folder.isEmpty())
        form.context().oreg.regvalue(setting, folder);
    return folder;
}

QWidget& backupFolderRow(const Binder& ui, const QString& folder, const QString& buttonTip, Action choose)
{
    Pcommand& button = ui.button("...", std::move(choose)).tip(buttonTip);
    button.setAccessibleName(buttonTip);
    button.setFixedWidth(button.sizeHint().height());
    return row(
        {"Adresář",
         ui.say([&folder] { return shortened(folder); }).named("adresar").tip("Adresář s daty zálohy").wide(),
         button});
}

} // namespace zepo
