/*
 * Runs Qt's dialogs for opening a file, saving one and choosing a folder, and gives back the
 * chosen path. mscomdlg() sets the dialog up from the request, then hands it to shown(), or to
 * savedTo() when saving, which repeats shown() until the path is usable. The workspace is looked
 * up from the parent widget; while a dialog is open it is held in a Workspace::Waiting.
 */
#include "programy/framework/mscomdlg.h"

#include "core/context.h"
#include "programy/framework/workspace.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zepo {
namespace {

/// In Qt's form, with both letter cases, since banks name their files in capitals.
QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split('|', Qt::SkipEmptyParts);
    QStringList filters;
    // Takes the parts in pairs, so a description left without a pattern at the end is dropped.
    // "Obrázek|*.bmp;*.jpg" becomes "Obrázek (*.bmp *.jpg *.BMP *.JPG)"; a pattern without letters
    // is the same in both cases and stays once.
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        QStringList patterns = (parts[at + 1].toLower() + ';' + parts[at + 1].toUpper()).split(';');
        patterns.removeDuplicates();
        filters << QString("%1 (%2)").arg(parts[at], patterns.join(' '));
    }
    // The list is therefore never empty, which filters.first() in mscomdlg() relies on.
    return filters << "Všechny soubory (*.*) (*)";
}

Workspace* workspaceOf(QWidget& widget)
{
    for (QWidget* at = &widget; at; at = at->parentWidget()) {
        if (auto* workspace = qobject_cast<Workspace*>(at))
            return workspace;
    }
    return nullptr;
}

QString shown(QWidget& parent, QFileDialog& dialog)
{
    // Optional because the parent need not lie in a workspace; when it does, the wait ends on
    // return from here.
    std::optional<Workspace::Waiting> waiting;
    if (Workspace* workspace = workspaceOf(parent))
        waiting.emplace(*workspace);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

/// A file is saved only into a folder that exists: a typed path into a missing one is refused and the
/// dialog opens again, as a file to open must exist.
QString savedTo(QWidget& parent, QFileDialog& dialog)
{
    for (;;) {
        const QString path = shown(parent, dialog);
        const QFileInfo chosen(path);
        const Workspace* workspace = workspaceOf(parent);
        // An empty path means cancelled and must end the loop. Without a workspace there is
        // nothing to show the message with, so the path goes back as it is.
        if (path.isEmpty() || chosen.dir().exists() || !workspace)
            return path;
        workspace->context().messagebox(
            inputError("Složka " + QDir::toNativeSeparators(chosen.path()) + " neexistuje.",
                       "Soubor lze uložit jen do existující složky."));
        // Only the name is put back, without the missing folder, so the user need not type it
        // again.
        dialog.selectFile(chosen.fileName());
    }
}

} // namespace

QString mscomdlg(QWidget& parent, const FileRequest& request)
{
    const bool saving = request.type == FileRequest::PutFile || request.type == FileRequest::PutPict;
    const bool picture = request.type == FileRequest::GetPict || request.type == FileRequest::PutPict;
    const auto usual = picture ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation;

    QFileDialog dialog(parent.window(), saving ? "Uložit jako" : "Otevřít",
                       request.folder.isEmpty() ? cFolder(usual) : request.folder);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Hiding the details drops the last bracket of each filter, the one that nameFilters() adds
    // for Qt.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    // An index of 2 picks filters[1]; one outside the list falls back to the first filter.
    dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    dialog.selectFile(request.fileName);
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    if (!request.fileLabel.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, request.fileLabel);
    if (!request.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
    return saving ? savedTo(parent, dialog) : shown(parent, dialog);
}

QString chooseFolder(QWidget& parent, const QString& caption, const QString& folder)
{
    // Without a folder of its own the dialog would start wherever the program was started from.
    QFileDialog dialog(parent.window(), caption,
                       folder.isEmpty() ? cFolder(QStandardPaths::DocumentsLocation) : folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return shown(parent, dialog);
}

QString cFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    return !path.isEmpty() && QDir().mkpath(path) ? path : QString();
}

} // namespace zepo
