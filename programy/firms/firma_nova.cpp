/*
 * Leads the user through creating a firm, or through attaching a data folder, which may turn out
 * to hold an installation already. The kind page branches: a bookkeeping type jumps to the firm's
 * details, the data folder choice goes to the folder page. Entries of the firm pages gather in
 * m_firma through m_entries, while the wizard's own choices live in plain members bound through
 * ui. Steps with a check call it before the wizard goes on, and the last one, create(), builds the
 * firm and remembers it for the chooser. On a first start the wizard opens on the folder page and
 * closes once the folder is attached.
 */
#include "programy/firms/firma_nova.h"

#include "core/firm_creation.h"
#include "programy/firms/browse_button.h"
#include "programy/firms/installation.h"
#include "programy/firms/vat_status.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"
#include "schema/tables.h"

#include <QScopeGuard>

namespace zepo {
namespace {

const QString essential = "Základní údaj nutný pro funkci programu.";

// Builds an ordinary input error and replaces only its instruction line, so that the heading names
// the choice that is missing.
Message refusal(const QString& instruction, const QString& text, const QString& expanded = {},
                const QString& footer = {})
{
    Message message = inputError(text, expanded, footer);
    message.instruction = instruction;
    return message;
}

// Tips are matched to options by position from zero, so the list must follow the order of the
// options and must not be longer than their number.
Poptiongroup& withTips(Poptiongroup& group, const QStringList& tips)
{
    for (int i = 0; i < tips.size(); ++i)
        group.option(i).setToolTip(tips[i]);
    return group;
}

} // namespace

// Two arguments mean a first start. The flag is const and decides the first page, the Back button,
// the wording in cancel() and what follows the attaching of a folder.
FirmaNova::FirmaNova(const Opening& opening)
    : Pruvodce(opening), m_firstStart(arguments().size() == 2), m_firma(t::firma), m_entries(*this, m_firma)
{
    setWindowTitle("Nová firma");
    setHelpId(134);
    // Since April 2019 the tax in a price that includes it is worked out by the rate itself.
    m_firma.set(f::platcedph, 1).set(f::koeficient, false);
    backButton().tip("Zpět na předchozí stranu").setEnabled(!m_firstStart);

    // The order of these calls must agree with the Step enumeration: kind is 1, folder 2, firm 3.
    // A step inserted among them would shift the numbers used by showPage() and zpet().
    addStep("ZALOŽENÍ NOVÉHO ÚČETNICTVÍ", kindPage());
    addStep("Umístění adresáře s datovým skladem", folderPage(), [this] { return attachFolder(); });
    addStep("Údaje o firmě", firmPage(), [this] { return checkFirm(); });
    addStep("Daň z přidané hodnoty", vatStatusControls(*this, m_entries, m_firma));
    addStep("Bankovní spojení a zápis v rejstříku", bankPage());
    addStep("Založení firmy", finishPage(), [this] { return create(); });
    // While the firm is being created both buttons disappear, so the user can't start a second
    // step during the work.
    onRefresh([this] {
        nextButton().setVisible(!m_creating);
        if (m_creating)
            backButton().hide();
    });
}

void FirmaNova::started()
{
    if (m_firstStart)
        showFolderPage();
}

QWidget& FirmaNova::kindPage()
{
    auto& kinds = ui.options(
        m_kind, numbered({"Daňová evidence (jednoduché účetnictví)", "Účetnictví (podvojné)",
                          "Účetnictví pro neziskové organizace (podvojné)", "Vybrat datový adresář"}));
    withTips(kinds.named("typ"),
             {"Vytvořit firmu s jednoduchým účetnictvím", "Vytvořit firmu s podvojným účetnictvím",
              "Vytvořit firmu s podvojným účetnictvím pro neziskové org.",
              "Připojí adresář s datovým skladem"});
    return column({label("Zvolte požadovaný typ účetnictví"), kinds});
}

QWidget& FirmaNova::folderPage()
{
    // Each change of location replaces m_folder with the proposal for it, including a path picked
    // earlier by hand.
    auto& location = ui.options(m_location, numbered({"Na lokálním počítači", "Vybrat adresář ručně"}))
                         .named("umisteni")
                         .onChange([this] { proposeFolder(); });
    withTips(location, {"Doporučené umístění adresáře na lokálním počítači",
                        "Vyberte adresář, například sdílená data na síťovém disku"});
    const auto browse = [this] {
        m_folder = chooseFolder(*this, "Datový sklad", m_folder);
        refresh();
    };
    // Browsing is enabled for the manual location only; the local one works with the proposed
    // folder.
    return column({
        note("Vyberte adresář ve kterém\njsou/budou uložena data programu."),
        location,
        row({ui.say(m_folder).named("cesta").chars(40).wide().tip("Cesta k datovému skladu"),
             browseButton(ui, "Vyberte cestu k datovému skladu", browse).enabledWhen([this] {
                 return m_location == Manual;
             })}),
    });
}

QWidget& FirmaNova::firmPage()
{
    // These fields are bound to the record of the new firm, unlike the controls made through ui,
    // which are bound to members of the wizard.
    const Binder& box = m_entries;
    return fields({
        {"Název firmy", box.text(f::firma_nazev).limit(40).wide().tip("Název firmy")},
        {box.text(f::podnikatel).limit(40).wide().tip("Název firmy")},
        {"Adresa", box.text(f::adresa).limit(40).wide()},
        {"PSČ Město", box.text(f::psc).picture("999 99").tip("PSČ"),
         box.text(f::mesto).limit(40).chars(24).wide().tip("Město")},
        {"IČO", box.text(f::ico).picture("##########"), "DIČ",
         box.text(f::dic).upper().tip("Daňové identifikační číslo")},
        {"Telefon", box.text(f::telefon).chars(20).tip("Telefon"), "Fax",
         box.text(f::fax).chars(20).tip("Fax")},
        {"E-mail", box.text(f::e_mail).chars(40).wide().tip("e-mailová adresa")},
        {"Web", box.text(f::web).chars(40).wide().tip("Webové stránky")},
    });
}

QWidget& FirmaNova::bankPage()
{
    const Binder& box = m_entries;
    const QString registration = "Údaj o zápisu v obch.registru / živnost.úřadě";
    return fields({
        {"Název peněžního ústavu", box.text(f::pen_ustav).limit(25).chars(25).tip("Název peněžního ústavu")},
        {"Číslo účtu", box.text(f::cislo_uctu).tip("Číslo bankovního účtu")},
        {"Kód banky", box.number(f::kod_banky).picture("@LZ 9999").tip("Kód banky")},
        {"Specifický", box.text(f::specificky).tip("Specifický symbol")},
        {"Údaj o zápisu", box.text(f::zapis1).limit(60).chars(40).wide().tip(registration)},
        {box.text(f::zapis2).limit(60).chars(40).wide().tip(registration)},
    });
}

QWidget& FirmaNova::finishPage()
{
    QLabel& ready =
        note("Průvodce přidáním nové firmy zjistil všechny potřebné údaje pro založení nové firmy.\n"
             "Tlačítkem dokončit vytvoříte v programu novou účetní jednotku.\n\n"
             "Kromě zadaného IČO a zvoleného typu účetnictví můžete všechny údaje kdykoliv změnit v "
             "'Nastavení firmy'.");
    QLabel& working = label("Vytvářím prostředí pro novou firmu");
    setLook(&working, Look::Strong);
    // Both texts sit on the same page and exchange places by m_creating, which create() sets and
    // then refreshes.
    showWhen(ready, [this] { return !m_creating; });
    showWhen(working, [this] { return m_creating; });
    QWidget& page = column({ready, working});
    // At its natural size the page would cut off the wrapped text.
    page.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ready.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ready.setAlignment(Qt::AlignTop);
    page.layout()->setAlignment({});
    return page;
}

// Replaces the plain step forward on the kind page alone. m_kind is 0 until something is chosen,
// and then the user stays. The value 4 leads to the folder page, while 1 to 3 skip it and go to
// page 3.
void FirmaNova::dalsi()
{
    if (page() != KindPage)
        Pruvodce::dalsi();
    else if (m_kind == 0) {
        messagebox(refusal("Typ účetnictví", "Musíte vybrat typ účetnictví."));
        // Back on the choice that is missing, so that the arrow keys make it.
        focusFirst();
    } else if (m_kind == DataFolder)
        showFolderPage();
    else
        showPage(FirmPage);
}

void FirmaNova::zpet()
{
    // The folder and firm pages were both reached from the kind page, so 2 and 3 return to 1. From
    // page 4 on it is one step back, for example 5 to 4.
    showPage(page() <= FirmPage ? KindPage : page() - 1);
}

void FirmaNova::cancel()
{
    // With an empty first argument the program can go on without this wizard, so it closes without
    // a question. In the other cases the user is warned that the program will end.
    if (!m_firstStart && arguments()[0].isEmpty())
        return zavrit();

    const QString unless = m_firstStart
                               ? "Pokud nevyberete adresář datového skladu, bude program ukončen."
                               : "Pokud nezadáte data nutná pro vytvoření firmy, bude program ukončen.";
    Message sure = question("Chyba zadaných údajů", unless + "\nChcete program ukončit?", essential);
    sure.icon = MessageIcon::Warning;
    if (messagebox(sure) == Button::Ano)
        zavrit();
}

void FirmaNova::showFolderPage()
{
    // The location must be set before proposeFolder(), which reads it. A known data folder is
    // offered as the manual choice, otherwise the local proposal is used.
    m_location = context().pathdata.isEmpty() ? Local : Manual;
    proposeFolder();
    showPage(FolderPage);
}

void FirmaNova::proposeFolder()
{
    m_folder = m_location == Local
                   ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Zepo9"
                   : context().pathdata;
}

bool FirmaNova::attachFolder()
{
    // The path is normalised first because it is compared with the current one below;
    // "D:/data//firm/" becomes "D:/data/firm".
    const QString folder = QDir::cleanPath(m_folder.trimmed());
    // mkpath() creates missing folders and also succeeds for an existing one, so the test of
    // writing always looks at a folder that exists.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        messagebox(refusal(
            "Datový sklad", "Musíte vybrat umístění datového adresáře.",
            "Datový sklad musí být umístěn v adresáři buď na lokálním počítači, nebo ve sdíleném adresáři na síti (datovém serveru).",
            folder.isEmpty() ? QString() : "Do adresáře " + folder + " nelze zapisovat."));
        return false;
    }

    // This must be asked before the switch, which sets up the basic tables in the folder and could
    // make a new folder look like an old installation.
    const bool existed = konfigExists(folder);
    // The folder in use already needs no switch, except on a first start.
    if ((m_firstStart || folder != context().pathdata) && !switchInstallation(folder))
        return false;
    // A folder with an installation has its firms, so there is nothing to create and the wizard
    // ends. Only a new folder outside a first start returns true and lets the wizard continue to
    // the firm's details.
    if (existed || m_firstStart)
        zavrit();
    return !isClosed();
}

// Moves the program to another data folder. Any early return or exception before the guard is
// dismissed ends the program through "konec".
bool FirmaNova::switchInstallation(const QString& folder)
{
    // Between two installations there is nothing to go on with.
    auto endProgram = qScopeGuard([this] { workspace().call("konec"); });
    // The old installation is left while the context still points to it; only then is the path
    // replaced, the tables prepared and the folder stored in the settings.
    leaveInstallation(context());
    context().pathdata = folder;
    zakladniTabulky(context());
    context().oreg.regvalue(dataFolderSetting, folder);
    if (!m_firstStart) {
        workspace().call("OtevriObdobi", {context().obdobirok});
        if (!enterInstallation(workspace()))
            return false;
    }
    endProgram.dismiss();
    return true;
}

bool FirmaNova::checkFirm()
{
    // The field gets the focus before the message is shown, so the user is in the right place once
    // it is closed.
    if (const auto error = firmNameError(context(), m_firma[f::firma_nazev], mode())) {
        focusField(f::firma_nazev);
        messagebox(*error);
        return false;
    }
    if (m_firma[f::ico].trimmed().isEmpty()) {
        focusField(f::ico);
        messagebox(inputError("Není zadáno IČO firmy!", essential));
        return false;
    }
    return true;
}

bool FirmaNova::create()
{
    // Another workstation may have taken the name meanwhile.
    if (!checkFirm()) {
        showPage(FirmPage);
        return false;
    }
    // The flag must be set before refresh(), which swaps the texts and hides the buttons.
    // repaint() draws at once, because the creation that follows keeps the event loop from doing
    // it. The guard resets the flag on success and on an exception alike.
    m_creating = true;
    const auto restore = qScopeGuard([this] {
        m_creating = false;
        refresh();
    });
    refresh();
    repaint();
    // The chooser that follows offers the new firm.
    rememberFirm(
        context(),
        createFirm(context(), m_firma.set(f::ucetnictvi, mode()).set(f::neziskova, m_kind == NonProfit)));
    return true;
}

} // namespace zepo
