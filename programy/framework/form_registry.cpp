/*
 * Keeps forms and procedures in two maps and checks a new name against both, so that a name leads
 * to one or the other.
 */
#include "programy/framework/form_registry.h"

#include "programy/framework/pform.h"

#include <stdexcept>

namespace zepo {

void FormRegistry::addFactory(const QString& name, Factory factory)
{
    requireUnused(name);
    m_factories.emplace(name, std::move(factory));
}

void FormRegistry::addProcedure(const QString& name, Procedure procedure)
{
    requireUnused(name);
    m_procedures.emplace(name, std::move(procedure));
}

bool FormRegistry::contains(const QString& name) const
{
    return m_factories.contains(name) || m_procedures.contains(name);
}

// Forms only, in the order of the map's keys; procedures are left out.
QStringList FormRegistry::formNames() const
{
    QStringList names;
    for (const auto& entry : m_factories)
        names << entry.first;
    return names;
}

// Throws for a procedure's name too, so contains() is not enough of a check beforehand;
// procedure() tells the two apart.
std::unique_ptr<Pform> FormRegistry::create(const Opening& opening) const
{
    const auto found = m_factories.find(opening.name);
    if (found == m_factories.end())
        throw std::logic_error("Formulář " + opening.name.toStdString() + " neexistuje.");
    return found->second(opening);
}

// The pointer leads into the map and stays valid when further names are registered.
const FormRegistry::Procedure* FormRegistry::procedure(const QString& name) const
{
    const auto found = m_procedures.find(name);
    return found == m_procedures.end() ? nullptr : &found->second;
}

void FormRegistry::requireUnused(const QString& name) const
{
    if (contains(name))
        throw std::logic_error("Formulář " + name.toStdString() + " je zaregistrován dvakrát.");
}

} // namespace zepo
