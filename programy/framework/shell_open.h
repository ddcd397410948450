#pragma once

#include <QUrl>

namespace zepo {

class Settings;

/// Hands an address to the desktop, which opens it in the program that belongs to it. False where no
/// program takes it.
bool shellexecute(const QUrl& address);
/// Opens the address with this opener, which ends at once with an error where no program takes it.
bool openWith(const QString& opener, const QUrl& address);

/// What a user typed as a web address. It always leads to the browser, never to a file or a program.
QUrl webAddress(const QString& typed);
/// What a user typed as an e-mail address. It always leads to the mail client.
QUrl mailAddress(const QString& typed);

/// A page of somebody else's site. Its host is a setting, because sites move.
struct WebPage {
    const char* setting;
    const char* defaultHost;
    const char* path;

    QString host(const Settings& oreg) const;
    QString address(const Settings& oreg) const { return host(oreg) + path; }
};

inline constexpr WebPage vatNumberCheck{
    "_WebVies", "ec.europa.eu", "/taxation_customs/vies/lang.do?fromWhichPage=vieshome&selectedLanguage=CS"};

/// The host of the program's home page: the setting "_HomePage".
QString homePage(const Settings& oreg);

} // namespace zepo
