/*
 * Lists the firms the current user may see and turns the chosen row into the open firm. fill()
 * builds m_firms and the list widget in the same order, so the current row is also the index into
 * m_firms, which choose() and tcmddelete() rely on. Enter, a double click and Esc all end in
 * choose(), which checks the bookkeeping mode and the right to open before it touches the firm
 * that is open now. Deletion runs through mayDelete() first and then fills the list again, because
 * the row numbers have changed.
 */
#include "programy/firms/firma.h"

#include "core/firm_removal.h"
#include "core/open_firm.h"
#include "programy/firms/installation.h"
#include "programy/framework/binder.h"
#include "programy/framework/dialog_bands.h"
#include "programy/framework/guarded_application.h"
#include "programy/framework/icons.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

#include <QListWidget>
#include <QScopeGuard>

namespace zepo {
namespace {

// refuse() compares with "greater than", so the dialog survives three refusals and closes on the
// fourth.
constexpr int refusalsAllowed = 3;

Message aboutDeleting(const QString& text)
{
    return {.instruction = "Vymazat firmu",
            .text = text,
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Delete};
}

/// Asks for room for all its rows; the workspace keeps the window within bounds.
class FirmList : public QListWidget {
public:
    QSize sizeHint() const override
    {
        // The height is reserved for at least seven rows. In an empty list sizeHintForRow(0) is
        // -1, and the icon height then stands in for the row height.
        return {fontMetrics().averageCharWidth() * 56,
                std::max(count(), 7) * std::max(sizeHintForRow(0), iconSize().height()) + 2 * frameWidth()};
    }
};

} // namespace

Firma::Firma(const Opening& opening) : Pform(opening, Kind::Modal), m_list(new FirmList)
{
    setWindowTitle("Otevřít firmu");
    setHelpId(172);
    setWindowStyle({.remembered = false});
    setNavratovykod(false);

    m_list->setObjectName("firmy");
    m_list->setAccessibleName("Firmy");
    m_list->setToolTip("Vyberte firmu k otevření");
    m_list->setStatusTip("Vyberte a otevřete účetnictví firmy");
    m_list->setIconSize(QSize(1, 1) * iconPixels(28));
    // The queued connection lets the list finish its own double-click handling before choose()
    // runs, since choose() may close the form that holds the list.
    connect(
        m_list, &QListWidget::itemDoubleClicked, this, [this] { choose(); }, Qt::QueuedConnection);

    Binder ui(*this);
    auto& open = ui.button("&Otevřít", [this] { choose(); }).picture("open");
    auto& remove = ui.button("&Vymazat", [this] { tcmd(Command::tcmddelete); })
                       .picture("delete")
                       .tip("Vymaže označenou firmu i s jejími daty");
    // Without a focus policy the button takes no focus by click or Tab, so the keyboard stays with
    // the list.
    remove.setFocusPolicy(Qt::NoFocus);
    setContent(bands({band(Look::DialogMiddle, *m_list), buttonBand({remove, stretch(), open})}), false);
    setDefaultButton(open);
    offer(Command::tcmdvybrat, [this] { choose(); });
    // The condition matters because tcmddelete() reads the current row with at(), which throws
    // when there is no firm.
    offer(Command::tcmddelete, [this] { tcmddelete(); }).when([this] { return !m_firms.empty(); });
    fill();
}

// Rebuilds everything from the configuration, so it serves both the first display and the state
// after a deletion. Ctrl is read anew each time, so hidden firms can appear or vanish between two
// fillings.
void Firma::fill()
{
    const Konfig konfig(context());
    const QString& user = context().oschook.iduser;
    // A key that has been down since before the program started has sent it no event.
    m_showsHidden = (QGuiApplication::keyboardModifiers() | QGuiApplication::queryKeyboardModifiers())
                        .testFlag(Qt::ControlModifier);
    m_firms = konfig.firmsByName();
    // A hidden firm stays only while Ctrl is held. The check of rights is skipped when no user is
    // set.
    std::erase_if(m_firms, [&](const FirmEntry& firm) {
        return (firm.hidden && !m_showsHidden) || (!user.isEmpty() && !konfig.hasRight(user, firm));
    });

    m_list->clear();
    for (const FirmEntry& firm : m_firms) {
        const bool taxRecords = firm.mode == u"JÚ";
        auto* item = new QListWidgetItem(icon(taxRecords ? "ju" : "pu"), firm.name.trimmed(), m_list);
        item->setToolTip(taxRecords ? "Daňová evidence" : "Podvojné účetnictví");
    }
    // The firm opened or created last, else the one open now, else the first.
    const auto offered = std::ranges::find_if(
        m_firms, [&](const FirmEntry& firm) { return isRememberedFirm(context(), firm); });
    const auto open = konfig.firmAt(context().pathfirma);
    const auto current = std::ranges::find(m_firms, open ? *open : FirmEntry{});
    // If the remembered firm is at index 2 and the open one at index 0, row 2 is selected. With an
    // empty list row 0 doesn't exist and there is no current row, which is why choose() tests
    // m_firms first.
    m_list->setCurrentRow(offered != m_firms.end()   ? int(offered - m_firms.begin())
                          : current != m_firms.end() ? int(current - m_firms.begin())
                                                     : 0);
}

// The guard closes the form only if choose() throws. After a normal return it is dismissed, so a
// refusal or a held firm leaves the dialog on the screen.
void Firma::cancel()
{
    // A firm that cannot be opened must not keep the user here for good.
    auto giveUp = qScopeGuard([this] { zavrit(); });
    choose();
    giveUp.dismiss();
}

void Firma::choose()
{
    if (m_firms.empty())
        return zavrit();
    const FirmEntry firm = m_firms.at(m_list->currentRow());
    if (firm.mode != u"JÚ" && firm.mode != u"PÚ") {
        messagebox(inputError(
            "Firma nemá nastavení Jednoduché/Podvojné účetnictví!",
            "Bez identifikace o jaký typ účetnictví se jedná, nemůže program nastavit odpovídající prostředí a vazby mezi daty."));
        return zavrit();
    }
    const Konfig konfig(context());
    if (!konfig.mayOpen(context().oschook.iduser, firm))
        return refuse(firm);

    // With no open firm the optional is empty and differs from any entry, so the firm is attached.
    // Choosing the firm that is already open skips both the logout and the attaching.
    if (konfig.firmAt(context().pathfirma) != firm) {
        logOut(context());
        try {
            attachFirm(context(), firm);
        } catch (const FirmHeld& error) {
            // The chooser stays, whatever key chose, so that the user can choose again. The firm that
            // stays open has been logged out of, and choosing it again is a login.
            context().oschook.uctfirma.clear();
            messagebox(procOnError(error));
            return;
        }
        // The two modes of one firm have the same identity line, and the second must count as a login too.
        context().oschook.uctfirma.clear();
    }
    rememberFirm(context(), firm);
    if (arguments().empty()) {
        otevrifirmu(context());
        workspace().call("OtevriObdobi", {context().obdobirok});
    }
    closeWith(true);
}

// m_refusals is not reset while the dialog lives, so refusals for different firms add up: the
// values 1, 2 and 3 only show the message, 4 also closes.
void Firma::refuse(const FirmEntry& firm)
{
    const bool last = ++m_refusals > refusalsAllowed;
    messagebox(noRightToFirm(firm, last));
    if (last)
        zavrit();
}

void Firma::tcmddelete()
{
    // A copy is taken because fill() replaces the entries of m_firms further down.
    const FirmEntry firm = m_firms.at(m_list->currentRow());
    if (!mayDelete(firm))
        return;
    deleteFirm(context(), firm);
    workspace().call("OtevriObdobi", {context().obdobirok});
    fill();
    refresh();
    focusOn(*m_list);
}

bool Firma::mayDelete(const FirmEntry& firm)
{
    const Konfig konfig(context());
    if (!konfig.isAdministrator(context().oschook.iduser)) {
        messagebox(aboutDeleting("Smazat firmu může jen uživatel s administrátorským přístupovým právem!"));
        return false;
    }
    // Counts the configured firms, not the rows of the list. With one visible and two hidden firms
    // the count is 1 and deletion is refused, but with Ctrl held at the last filling it is 3 and
    // the question follows.
    if (std::ranges::count_if(konfig.firms(),
                              [&](const FirmEntry& each) { return m_showsHidden || !each.hidden; })
        < 2) {
        messagebox(aboutDeleting("V programu musí zůstat nejméně jedna firma!"));
        return false;
    }
    Message sure = question(
        "Vymazat firmu", "Opravdu chcete vymazat firmu ?",
        "Chystáte se vymazat firmu! Tato akce je nevratná. Vymažou se i všechna data firmy!", firm.name);
    sure.icon = MessageIcon::Delete;
    return messagebox(sure) == Button::Ano;
}

} // namespace zepo
