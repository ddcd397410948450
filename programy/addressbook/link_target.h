#pragma once

#include <QUrl>

// What the text of a link leads to.

namespace zepo {

class Context;

/// A path from the root or on a drive: one whose file can be looked for.
bool isFilePath(const QString& url);

/// A file, a web address or an e-mail address, as the desktop takes it.
QUrl linkTarget(const QString& url);

/// False for a file that is not there, and then the user has been told.
bool requireLinkedFile(const Context& context, const QString& url);

void openLink(const Context& context, const QString& url);

/// The text before its last slash of either kind.
QString folderOf(const QString& url);

/// Replaces the folder wherever it occurs and in any letter case; an empty one occurs nowhere.
QString withFolderChanged(QString url, const QString& from, const QString& to);

} // namespace zepo
