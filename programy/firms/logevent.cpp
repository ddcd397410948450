#include "programy/firms/logevent.h"

#include "core/konfig.h"
#include "core/modules.h"
#include "programy/framework/dialogy.h"
#include "programy/framework/saving.h"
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

/// Asks which events to delete.
class Msgevent : public Dialogy {
public:
    explicit Msgevent(Workspace& workspace)
        : Dialogy({workspace, "msgevent"}, {"Prohlížeč událostí", "Smazat událost",
                                            "Vyberte události které se mají smazat", "logevent"}),
          m_date(context().today().addDays(-1))
    {
        setHelpId(138);
        setWindowStyle({.closeBox = false,
                        .resizable = false,
                        .remembered = false,
                        .characters = windowStyle().characters});
        okButton().setText("&Smazat");
        cancelButton().setText("Storno");
        const Choices scopes =
            numbered({"Vybraná událost (na které stojí kurzor)", "Všechny před datem", "Všechny události",
                      "Všechny události mimo dokladů (prázdný modul)"});
        setBody(column({ui.options(m_scope, scopes).named("optUdalosti"),
                        fields({{"Před datem", ui.date(m_date).named("Pdatabox").enabledWhen([this] {
                                     return m_scope == BeforeDate;
                                 })}})}));
    }

    bool covers(const Record& event, const Record& current) const
    {
        switch (m_scope) {
        case Current:
            return event[f::id] == current[f::id];
        case BeforeDate:
            return event[f::datum_cas].date() < m_date;
        case WithoutModule:
            return event[f::modul].isEmpty();
        default:
            return m_scope == All;
        }
    }

private:
    enum Scope { Current = 1, BeforeDate, All, WithoutModule };

    int m_scope = Current;
    QDate m_date;
};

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
    if (!Konfig(context()).isAdministrator(context().oschook.iduser)) {
        messagebox(
            {.instruction = "Smazat událost",
             .text = "Mazat události může jen administrátor.",
             .expanded =
                 "Pokud používáte program zabezpečený jménem a heslem, může události mazat jen administrátor.",
             .buttons = Buttons::Storno});
        return false;
    }
    Msgevent choice(workspace());
    return choice.ask() && ulozittabulky(context(), [&] {
               for (const Record& event : grid().rows()) {
                   if (choice.covers(event, current))
                       db().exec("DELETE FROM event WHERE id = ?", event[f::id]);
               }
           });
}

} // namespace zepo
