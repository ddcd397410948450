#include "programy/firms/logevent.h"

#include "core/konfig.h"
#include "core/modules.h"
#include "programy/firms/administrator.h"
#include "programy/framework/saving.h"
#include "programy/framework/small_dialogs.h"
#include "schema/fields.h"

namespace zepo {
namespace {

constexpr Field<QString> typa{"typa"};

const View pevent{
    "pevent",
    "SELECT datum, popis, uzivatel, typ, modul, "
    "CASE typ WHEN 'N' THEN 'Nový' WHEN 'E' THEN 'Změna' WHEN 'D' THEN 'Vymazán' ELSE '' END AS typa, id "
    "FROM event WHERE {where}",
    "datum, id"};

} // namespace

Logevent::Logevent(const Opening& opening)
    : ListForm(opening, {.caption = "Prohlížeč událostí",
                         .helpId = 138,
                         .view = pevent,
                         .key = f::id,
                         .columns = {col(f::datum_cas, "Datum Čas", 19).sorted(), col(f::modul, "Modul", 24),
                                     col(typa, "Typ", 9), col(f::popis, "Popis", 30).stretch(),
                                     col(f::uzivatel, "Uživatel", 12)},
                         .start = Grid::Step::Last})
{
    offerDelete([this](const Record& current) { return deleteEvents(current); });
    connect(this, &Pform::activated, this, [this] { setZmenenVyber(false); });
}

std::optional<Records> Logevent::readRows(const ListCondition& condition)
{
    Records events = pevent.read(db(), condition);
    for (Record& event : events)
        event.set(f::modul, moduleName(event[f::modul]));
    return events;
}

bool Logevent::deleteEvents(const Record& current)
{
    if (!administratorOnly(context(), "Smazat událost", "Mazat události", "může události mazat"))
        return false;
    Msgevent choice(workspace());
    return choice.ask() && ulozittabulky(context(), [&] {
               for (const Record& event : grid().rows()) {
                   if (choice.covers(event, current))
                       db().exec("DELETE FROM event WHERE id = ?", event[f::id]);
               }
           });
}

} // namespace zepo
