/*
 * Points the environment at a temporary home before the application reads it: ToolHome is the
 * first base class, so its constructor runs ahead of GuardedApplication's.
 */
#include "tests/support/tool_application.h"

#include <QNetworkProxy>

namespace zepo {

ToolHome::ToolHome()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(m_home.path()));
    qputenv("CUPS_SERVER", QFile::encodeName(m_home.filePath("no-printer")));
}

ToolApplication::ToolApplication(int& argc, char** argv) : GuardedApplication(argc, argv)
{
    // A proxy on this computer's port 1, where normally nothing listens, refuses requests before
    // they reach the network.
    QNetworkProxy::setApplicationProxy({QNetworkProxy::HttpProxy, "127.0.0.1", 1});
}

} // namespace zepo
