#include "programy/firms/uzivatele_edit.h"

#include "platform/password.h"
#include "programy/framework/binder.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/saving.h"

namespace zepo {
namespace {

constexpr Field<QString> firmTitle{"firma"};
constexpr Field<QString> pravo{"pravo"};

GridColumns rightColumns()
{
    return {
        col(firmTitle, "Firma", 40).readOnly().stretch(),
        col(pravo, "Právo", 8)
            .tip("Povolení / Zakázání spuštěn")
            .choices(Choices{{"Ano", "Ano"}, {"Ne", "Ne"}}),
    };
}

} // namespace

UzivateleEdit::UzivateleEdit(const Opening& opening) : Editace(opening)
{
    setWindowTitle("Uživatel");
    setHelpId(138);
    load();

    Binder ui(*this);
    const auto passwordBox = [&](QString& text, const QString& name) -> QWidget& {
        return ui.text(text).password().limit(18).chars(20).named(name).tip("Přihlašovací heslo uživatele");
    };
    QWidget& account = fields({
        {"ID uživatele",
         ui.text(m_user.id).upper().limit(20).chars(20).named("u4").tip("Přihlašovací ID uživatele")},
        {"Jméno", ui.text(m_user.name).limit(80).chars(40).wide().named("u1").tip("Jméno uživatele")},
        {"Heslo", passwordBox(m_password, "heslo")},
        {"Znovu heslo", passwordBox(m_passwordAgain, "znovu")},
        {ui.check(m_user.administrator, "Administrátor")
             .named("u3")
             .tip(
                 "Administrátor má právo přidávat, měnit uživatele. V systému musí být nejméně jeden uživatel s administrátorským přístupem.")},
    });
    auto* rights = new EditGrid(*this, "prava", rightColumns(), m_prava);
    rights->setPreferredRows(5);
    setBody(column({account, rights}));
}

void UzivateleEdit::load()
{
    const Konfig konfig(context());
    if (param1() == u"E") {
        m_formerId = param2().as<QString>();
        const auto stored = konfig.findUser(m_formerId);
        if (!stored)
            throw Error("Uživatele mezitím někdo vymazal.");
        m_user = *stored;
    } else {
        m_user.administrator = !konfig.hasUsers();
    }

    m_firms = konfig.firms();
    for (const FirmEntry& firm : m_firms) {
        const bool granted = !m_formerId.isEmpty() && konfig.hasRight(m_formerId, firm);
        m_prava.push_back(
            Record().put(firmTitle, firm.mode + " - " + firm.name).put(pravo, granted ? "Ano" : "Ne"));
    }
}

bool UzivateleEdit::refuse(const QString& control, const Message& message)
{
    focusOn(*findChild<QWidget*>(control));
    messagebox(message);
    return false;
}

bool UzivateleEdit::check()
{
    const Konfig konfig(context());
    if (m_user.id.isEmpty())
        return refuse(
            "u4",
            inputError(
                "Není zadáno ID uživatele",
                "ID uživatele je v kombinaci s heslem přístupovým kódem ke spuštění účetnictví firmy."));
    if (m_user.id != m_formerId && konfig.findUser(m_user.id))
        return refuse("u4",
                      inputError("Uživatel s tímto ID již existuje.",
                                 "ID uživatele musí být unikátní, nemůže se opakovat. Zvolte jiné ID."));
    if (m_password != m_passwordAgain)
        return refuse(
            "heslo",
            inputError(
                "Heslo nebylo zadána 2x stejně",
                "Heslo musíte zadat dvakrát naprosto stejně. Tím si program ověří, že nedošlo k překlepu."));
    if (m_user.administrator)
        return true;

    const auto isOtherAdministrator = [this](const UserEntry& user) {
        return user.administrator && user.id != m_formerId;
    };
    if (std::ranges::none_of(konfig.users(), isOtherAdministrator))
        return refuse(
            "u3",
            inputError("Alespoň jeden uživatel musí mít administrátorská práva.",
                       "Jen administrátor může nastavovat přístupová práva ostatním uživatelům programu."));
    if (m_formerId != context().oschook.iduser)
        return true;

    Message sure =
        question("Administrátorská práva", "Rušíte si administrátorská práva.\nChcete pokračovat ?",
                 "Již nebudete moci upravovat přístupová práva ostatním uživatelům do programu.");
    sure.icon = MessageIcon::Delete;
    return messagebox(sure) == Button::Ano;
}

std::vector<FirmEntry> UzivateleEdit::grantedFirms() const
{
    std::vector<FirmEntry> granted;
    for (std::size_t i = 0; i < m_firms.size(); ++i) {
        if (m_user.administrator || m_prava[i][pravo] == u"Ano")
            granted.push_back(m_firms[i]);
    }
    return granted;
}

void UzivateleEdit::ulozit()
{
    m_user.id = m_user.id.trimmed();
    if (!check())
        return;

    UserEntry user = m_user;
    if (m_formerId.isEmpty() || !m_password.isEmpty())
        user.passwordHash = edheslo::hash(m_password);
    if (!ulozittabulky(context(), context().konfig(),
                       [&] { Konfig(context()).saveUser(user, grantedFirms(), m_formerId); }))
        return;

    // The first user is logged in at once, and a user who renames himself stays logged in.
    if (QString& iduser = context().oschook.iduser; iduser.isEmpty() || iduser == m_formerId)
        iduser = user.id;
    closeWith(user.id);
}

} // namespace zepo
