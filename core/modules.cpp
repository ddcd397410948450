/*
 * Reads the shipped table of modules once and answers look-ups by letter from the sorted list.
 */
#include "core/modules.h"

#include "platform/shipped.h"
#include "schema/fields.h"

namespace zepo {
namespace {

std::vector<Module> readModules()
{
    constexpr Field<QString> alias{"alias"};
    constexpr Field<qint64> razeni{"razeni"};
    std::vector<Module> result;
    for (const Record& row : shippedTable("modul", {f::modul, f::nazev, alias, f::druh, razeni}))
        result.push_back({row[f::modul], row[f::nazev], row[alias], row[f::druh], row[razeni]});
    // The sort is not stable, so rows with an equal `razeni` have no fixed order.
    std::ranges::sort(result, {}, &Module::razeni);
    return result;
}

} // namespace

const std::vector<Module>& modules()
{
    // Filled at the first call and never changed afterwards, so the pointers from `findModule`
    // stay valid.
    static const std::vector<Module> all = readModules();
    return all;
}

const Module* findModule(const QString& letter)
{
    const auto found = std::ranges::find(modules(), letter, &Module::modul);
    return found == modules().end() ? nullptr : &*found;
}

QString moduleName(const QString& letter)
{
    const Module* found = findModule(letter);
    return found ? found->nazev : QString();
}

} // namespace zepo
