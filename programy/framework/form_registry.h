#pragma once

#include "programy/framework/opening.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace zepo {

class Pform;

/// Every form and program command by its name, so that no agenda has to include another.
/// Registering a name twice, or asking for an unknown one, throws std::logic_error.
class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<Pform>(const Opening&)>;
    using Procedure = std::function<Value(const Opening&)>;

    /// `registry.add<StrediskaEdit>("strediska_edit")`; further arguments follow the Opening into the
    /// constructor.
    template <class Form, class... Extra>
    void add(const QString& name, Extra... extra)
    {
        addFactory(name,
                   [extra...](const Opening& opening) { return std::make_unique<Form>(opening, extra...); });
    }

    /// A factory may return null: the form declines to open.
    void addFactory(const QString& name, Factory factory);
    /// A command with no form of its own ("reorganizace"); it is opened and called like a form.
    void addProcedure(const QString& name, Procedure procedure);

    bool contains(const QString& name) const;
    QStringList formNames() const;

    std::unique_ptr<Pform> create(const Opening& opening) const;
    /// Null when the name is not a procedure's.
    const Procedure* procedure(const QString& name) const;

private:
    void requireUnused(const QString& name) const;

    std::map<QString, Factory> m_factories;
    std::map<QString, Procedure> m_procedures;
};

} // namespace zepo
