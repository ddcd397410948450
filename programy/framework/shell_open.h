#pragma once

#include <QUrl>

namespace zepo {

class Settings;

/// Hands an address to the desktop, which opens it in the program that belongs to it.
bool shellexecute(const QUrl& address);

/// What a user typed as a web address. It always leads to the browser, never to a file or a program.
QUrl webAddress(const QString& typed);
/// What a user typed as an e-mail address. It always leads to the mail client.
QUrl mailAddress(const QString& typed);

/// The host of the program's home page: the setting "_HomePage".
QString homePage(const Settings& oreg);

} // namespace zepo
