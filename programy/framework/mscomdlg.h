#pragma once

#include <QStandardPaths>
#include <QString>

class QWidget;

namespace zepo {

struct FileRequest {
    enum Type { GetFile, GetPict, PutFile, PutPict };

    Type type = GetFile;
    /// Descriptions and patterns in turn: "Obrázek (*.bmp;*.jpg)|*.bmp;*.jpg". All files are always offered
    /// last.
    QString filter;
    QString fileName;
    /// By default the user's documents or pictures.
    QString folder;
    /// Counted from 1.
    int filterIndex = 1;
    // In place of the dialog's usual texts.
    QString caption = {};
    QString fileLabel = {};
    QString acceptLabel = {};
};

/// The system's open or save dialog. Empty when cancelled. Saving does not ask before an existing file.
QString mscomdlg(QWidget& parent, const FileRequest& request);

/// Empty when cancelled.
QString chooseFolder(QWidget& parent, const QString& caption, const QString& folder);

/// A special folder of the user, made if need be; empty when the system cannot give it.
QString cFolder(QStandardPaths::StandardLocation location);

} // namespace zepo
