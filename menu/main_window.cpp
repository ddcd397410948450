/*
 * Builds the window from the command bar, the workspace and the status bar, and passes on what
 * happens in one to the others. The bars, the desktop, the hot keys and the right-click menus
 * share one MenuHandler. Signals of the workspace lead to the title and to popups, those of the
 * dialogue to the status bar. showFirm() pulls the firm's state from the context, so whoever
 * changes that state has to call it.
 */
#include "menu/main_window.h"

#include "core/context.h"
#include "menu/hot_keys.h"
#include "menu/items.h"
#include "menu/menu_handler.h"
#include "menu/menu_tool_bar.h"
#include "menu/obrazovka.h"
#include "menu/right_click_menus.h"
#include "menu/status_bar.h"
#include "programy/framework/icons.h"
#include "programy/framework/pform.h"
#include "programy/framework/window_dialogue.h"
#include "programy/framework/workspace.h"
#include "schema/builder.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QScreen>

namespace zepo {
namespace {

const QString programTitle = "ZEPO - daňová evidence a účetnictví";
// The placement is read and written under this one key; under another name a stored placement
// would no longer be found.
const QString placementName = "_Screen";

} // namespace

// The handler is built on the workspace, and the bar, the desktop and the status bar on the
// handler. Members are initialised in the order the class declares them, so that order matters.
MainWindow::MainWindow(Context& context, const FormRegistry& registry)
    : m_workspace(new Workspace(context, registry, this)),
      m_dialogue(std::make_unique<WindowDialogue>(*m_workspace)),
      m_handler(new MenuHandler(*m_workspace, this)),
      m_bar(new MenuToolBar(*m_handler)),
      m_desktop(new Obrazovka(*m_handler)),
      m_status(new StatusBar(*m_handler))
{
    setObjectName("Zepo9");
    setWindowTitle(programTitle + " - verze " + dataVersion);
    setWindowIcon(icon("zepo"));
    setMinimumSize(790, 500);
    m_workspace->setDesktop(m_desktop);
    m_workspace->setFocus();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_workspace, 1);
    column->addWidget(m_status);

    // The active form is dereferenced without a test: the condition given to the hot key below
    // rules out that no form is open.
    const auto openFormMenu = [this](Workspace& workspace) {
        // The statements' own menu is for the right click only.
        const Pform& form = *workspace.activeForm();
        const QString name = form.rightClickMenu();
        // At the focus, as Shift+F10 opens it: the mouse may be anywhere, and on Wayland it is not known.
        const QWidget* at = form.focusWidget() ? form.focusWidget() : &form;
        showRightClickMenu(name == "rightsestavy" ? "rightmenu" : name, at->mapToGlobal(at->rect().center()));
    };
    MenuItems hotKeys = m_bar->hotKeyItems();
    hotKeys.push_back(
        MenuItem{.run = openFormMenu}.when(std::not_fn(items::noFormOpen)).withKey("Ctrl+F1").overModal());
    new HotKeys(*m_handler, *m_bar, std::move(hotKeys));

    connect(m_workspace, &Workspace::rightClickMenuWanted, this, [this](const Pform* form, QPoint position) {
        showRightClickMenu(form->rightClickMenu(), position);
    });
    connect(m_workspace, &Workspace::stateChanged, this, &MainWindow::showActiveForm);
    // showActiveForm() returns early without an active form, so the title and icon of the last
    // closed form are taken back here.
    connect(m_workspace, &Workspace::formClosed, this, [this] {
        if (!m_workspace->activeForm()) {
            setWindowTitle(programTitle);
            setWindowIcon(icon("zepo"));
        }
    });
    connectDialogue();
}

MainWindow::~MainWindow()
{
    // Closing forms still find the bars, and the hot keys do not outlive the workspace.
    m_workspace->closeAll();
    // A deleted child leaves its parent's list, so it is not deleted twice. The dialogue goes
    // next, as a member, and the workspace it was built on goes after it, with the QWidget base.
    delete m_bar;
}

void MainWindow::connectDialogue()
{
    connect(m_dialogue.get(), &WindowDialogue::working, m_status, &StatusBar::waitwind);
    connect(m_dialogue.get(), &WindowDialogue::progressed, m_status, &StatusBar::progressbar);
    connect(m_dialogue.get(), &WindowDialogue::progressEnded, m_status, &StatusBar::endProgress);
}

void MainWindow::showFirm()
{
    const Context& context = m_workspace->context();
    showFirmName(context.hasFirm() ? context.db().scalar<QString>("SELECT firma FROM firma") : QString());
    m_status->showYear();
    m_desktop->vypocti();
    m_bar->refresh();
    showActiveForm();
}

void MainWindow::showFirmName(const QString& name)
{
    m_status->showFirmName(name);
}

void MainWindow::selectFirstTab()
{
    m_bar->clickTab(0);
}

void MainWindow::showActiveForm()
{
    const Pform* active = m_workspace->activeForm();
    if (!active || active->isModalForm())
        return;
    const QString title = m_workspace->context().oschook.hlavickaprogramu + active->windowTitle();
    if (title != windowTitle()) {
        setWindowTitle(title);
        setWindowIcon(active->windowIcon());
    }
}

void MainWindow::showRightClickMenu(const QString& name, QPoint position)
{
    m_handler->showPopup(name, rightClickItems(name), position);
}

void MainWindow::restorePlacement()
{
    const QString stored = m_workspace->context().oreg.regvalue(placementName);
    // With nothing usable stored, restoreGeometry() returns false and the window gets 1280 x 800,
    // but at most 90 % of the available screen: 1366 x 768 gives 1229 x 691.
    if (!restoreGeometry(QByteArray::fromBase64(stored.toLatin1())))
        resize(QSize(1280, 800).boundedTo(screen()->availableSize() * 0.9));
}

void MainWindow::storePlacement() const
{
    m_workspace->context().oreg.regvalue(placementName, QString::fromLatin1(saveGeometry().toBase64()));
}

bool MainWindow::event(QEvent* event)
{
    // Status tips of child widgets travel up through their parents to this window. Returning true
    // ends their way here.
    if (event->type() != QEvent::StatusTip)
        return QWidget::event(event);
    m_status->showHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The event itself never closes the window; leaving takes the same way as choosing the item
    // from a menu.
    event->ignore();
    m_handler->chooseLater(items::konec());
}

} // namespace zepo
