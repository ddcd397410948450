/*
 * Keeps named texts in an INI file through `QSettings`, either in the user's own file or in one at
 * a given path.
 */
#include "platform/settings.h"

#include <QSettings>

namespace zepo {

Settings::Settings()
    : m_store(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "zepo", "Zepo9"))
{}

Settings::Settings(const QString& path) : m_store(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

// Defined here because the header only declares `QSettings`, and deleting it needs the whole type.
Settings::~Settings() = default;

QString Settings::regvalue(const QString& name) const
{
    return m_store->value(name).toString();
}

void Settings::regvalue(const QString& name, const QString& text)
{
    m_store->setValue(name, text);
}

void Settings::registerdelete(const QString& name)
{
    m_store->remove(name);
}

} // namespace zepo
