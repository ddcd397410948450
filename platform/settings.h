#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace zepo {

/// Named texts that are kept between runs, for one user of one computer. A "/" in a name makes a
/// group. Nothing here fails: what was never stored is the empty text.
class Settings {
public:
    /// The user's settings, under XDG_CONFIG_HOME.
    Settings();
    explicit Settings(const QString& path);
    ~Settings();

    QString regvalue(const QString& name) const;
    void regvalue(const QString& name, const QString& text);
    /// Deletes the value, or the group with all that is in it.
    void registerdelete(const QString& name);

private:
    std::unique_ptr<QSettings> m_store;
};

} // namespace zepo
