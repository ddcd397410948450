#pragma once

#include "core/context.h"
#include "platform/download.h"

// The update site, the setting "_WebAktualizace" (HTTPS unless it names the scheme), holds upd.txt, whose
// first line is the newest version, and the installers. Beside each lies <name>.sig, its Ed25519 signature in
// 64 bytes. The publisher's public key is the setting "_KlicAktualizace", in hexadecimal.

namespace zepo {

struct NewestVersion {
    QString version;
    /// For the user; empty when `version` is good.
    QString error;
};

/// Asks the update site. The version is digits with one point, safe in an address and a path.
NewestVersion readNewestVersion(const Context& context);
bool isNewerThanProgram(const QString& version);

/// The start-up's check, at most once in ten days. It leaves the newest version in "_WebVersion".
void testAktualizace(Context& context);

QString installerName(const QString& version);
/// An installer that the site lacks, one too small to be an installer, and one larger than any of the
/// program's are errors.
UrlSize readInstallerSize(const Context& context, const QString& name);

/// Fetches an installer with its signature to `path`, whose file name is that on the site. Gives an
/// empty text when it is there and genuine; one that is not genuine is deleted. The installer may be no
/// larger than `announced`, its size that `readInstallerSize` gave, and has the time that it takes on a slow
/// line.
QString downloadInstaller(const Context& context, const QString& path, qint64 announced,
                          const DownloadProgress& progress);

/// Starts `oschook.instaluj`, if there is one and it still passes the check.
bool startWaitingInstaller(const Context& context);

} // namespace zepo
