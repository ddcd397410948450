#include "programy/firms/uzivatele.h"

#include "core/konfig.h"
#include "programy/framework/binder.h"
#include "programy/framework/grid.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"

#include <QHeaderView>

namespace zepo {
namespace {

constexpr Field<QString> loginId{"u4"};
constexpr Field<QString> userName{"u1"};
constexpr Field<bool> administrator{"u3"};

GridColumns userColumns()
{
    return {
        col(loginId, "ID uživatele", 20)
            .tip("ID uživatele pod kterým se bude spolu s heslem přihlašovat do programu"),
        col(userName, "Jméno uživatele", 30).stretch(),
        col(administrator, "Admin", 6)
            .tip("Uživatel s administrátorským právem může ostatním měnit přístupová práva"),
    };
}

} // namespace

Uzivatele::Uzivatele(const Opening& opening)
    : Pform(opening, Kind::Modal), m_grid(new Grid(*this, "Grid", userColumns()))
{
    setWindowTitle("Uživatelé");
    setHelpId(138);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    const auto hasRows = [this] { return m_grid->hasRows(); };
    offer(Command::tcmdnew, [this] { tcmdnew(); });
    offer(Command::tcmdedit, [this] {
        if (jeadmin())
            edit({"E", m_grid->current()[loginId]});
    }).when(hasRows);
    offer(Command::tcmddelete, [this] { tcmddelete(); }).when(hasRows);
    offerPrint();

    Binder ui(*this);
    const auto button = [&](const QString& caption, const QString& picture, Command command) -> QWidget& {
        return ui.button(caption, [this, command] { tcmd(command); })
            .picture(picture)
            .enabledWhen([this, command] { return ecmd(command); });
    };
    setContent(column(
        {m_grid, row({button("&Nový", "new", Command::tcmdnew), button("&Změna", "edit", Command::tcmdedit),
                      button("&Vymazat", "delete", Command::tcmddelete), stretch(),
                      stornoButton(*this, "Zavřít")})}));
    load(context().oschook.iduser);
}

PrintData Uzivatele::printData()
{
    return {.list = m_grid->rows(),
            .current = m_grid->currentRow(),
            .fields = {loginId, userName, administrator}};
}

void Uzivatele::load(const QString& current)
{
    Records rows;
    for (const UserEntry& user : Konfig(context()).users())
        rows.push_back(
            Record().put(loginId, user.id).put(userName, user.name).put(administrator, user.administrator));
    m_grid->setRows(std::move(rows));
    m_grid->locate(loginId, current);
    refresh();
}

bool Uzivatele::jeadmin()
{
    if (Konfig(context()).isAdministrator(context().oschook.iduser))
        return true;
    messagebox({.instruction = "Přístupová práva",
                .text = "Upravovat přístupová práva může jen administrátor.",
                .buttons = Buttons::Storno,
                .icon = MessageIcon::Error});
    return false;
}

void Uzivatele::tcmdnew()
{
    if (!jeadmin())
        return;
    if (!Konfig(context()).hasUsers()) {
        messagebox(
            {.instruction = "Nový uživatel",
             .text =
                 "Zavedením uživatelů, bude program při každém spuštění vyžadovat jméno a heslo uživatele.",
             .expanded =
                 "První zadaný uživatel má administrátorská práva, může tedy ihned zadávat další uživatele.",
             .icon = MessageIcon::Information});
    }
    if (!isClosed())
        edit({"N"});
}

void Uzivatele::edit(const Arguments& arguments)
{
    if (const Value saved = workspace().call("uzivatele_edit", arguments); !saved.isEmpty())
        load(saved.as<QString>());
}

void Uzivatele::tcmddelete()
{
    if (!jeadmin())
        return;
    Konfig konfig(context());
    QString& iduser = context().oschook.iduser;
    const QString id = m_grid->current()[loginId];
    if (id == iduser && konfig.users().size() > 1) {
        messagebox(
            {.instruction = "Vymazat uživatele",
             .text = "Nemůžete vymazat právě přihlášeného uživatele.",
             .expanded =
                 "Sám sebe z číselníku uživatelů nemůžete odebrat dokud existují v číselníku ještě další uživatelé. Svoje ID můžete vymazat až jako posledního uživatele v číselníku.",
             .buttons = Buttons::Storno,
             .icon = MessageIcon::Delete});
        return;
    }

    Message sure = question(
        "Vymazat uživatele", "Opravdu vymazat uživatele ?",
        "Vymazáním všech uživatelů, přestane program při spuštění vyžadovat přihlašovací jméno a heslo!", id);
    sure.icon = MessageIcon::Delete;
    if (messagebox(sure) != Button::Ano
        || !ulozittabulky(context(), context().konfig(), [&] { konfig.removeUser(id); }))
        return;
    if (!konfig.hasUsers())
        iduser.clear();
    load({});
}

} // namespace zepo
