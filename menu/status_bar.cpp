/*
 * Shows messages, progress, open agendas, the firm and the year in one row. Two texts compete for
 * the message label: m_hint and m_notice, and showMessage() displays the notice while there is one
 * and the hint otherwise. Long work calls waitwind or progressbar and finishes with endProgress,
 * each of which repaints at once. Agenda buttons follow the workspace: stateChanged creates and
 * updates them, formClosed removes them. A left click on the firm or year panel goes to the
 * handler, a right click opens a card with details.
 */
#include "menu/status_bar.h"

#include "core/context.h"
#include "menu/items.h"
#include "menu/menu_button.h"
#include "menu/menu_handler.h"
#include "menu/rule.h"
#include "programy/framework/icons.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace zepo {
namespace {

/// A balloon above the panel. Esc or a click elsewhere closes it.
void showCard(QWidget& panel, const QString& title, const QStringList& lines)
{
    auto* card = new QFrame(panel.window(), Qt::Popup);
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->setFrameShape(QFrame::StyledPanel);
    setBackground(card, Barva::shpBackColor);
    (new QVBoxLayout(card))
        ->addWidget(new QLabel("<p style='white-space:pre'><b>" + title + "</b>\n"
                               + lines.join('\n').toHtmlEscaped() + "</p>"));
    // The position below needs the final size, so this comes before move().
    card->adjustSize();
    // Aligns the right edges and leaves six pixels between. For a panel 100 wide and a card of 260
    // by 120 the offset is (-160, -126).
    card->move(panel.mapToGlobal(QPoint(panel.width() - card->width(), -card->height() - 6)));
    card->show();
}

// Doubles each ampersand so that a button shows it instead of taking it for a shortcut mark: "A &
// B" becomes "A && B".
QString literal(QString caption)
{
    return caption.replace('&', "&&");
}

} // namespace

StatusBar::StatusBar(MenuHandler& handler)
    : m_handler(handler),
      m_working(new QLabel),
      m_message(new QLabel),
      m_progress(new QProgressBar),
      m_agendaRow(new QHBoxLayout),
      m_firm(addPanel("panelFirma", "firma", "OtevriFirmu")),
      m_year(addPanel("panelObdobi", "obdobi", "obdobi"))
{
    setObjectName("StatusBar");
    setBackground(this, Barva::dialogcolorbottom);
    const int character = fontMetrics().averageCharWidth();
    m_working->setPixmap(icon("pracuji").pixmap(iconPixels(16)));
    m_message->setObjectName("statusMessage");
    m_message->setTextFormat(Qt::PlainText);
    m_message->setMinimumWidth(character * 20);
    // A long text must not widen the window; showMessage() sets the minimum width instead.
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_message->setIndent(3);
    m_progress->setAccessibleName("Průběh");
    m_progress->setFixedSize(character * 32, fontMetrics().height() + 2);
    m_firm->setMaximumWidth(character * 42);
    m_agendaRow->setSpacing(1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(5, 2, 5, 2);
    row->setSpacing(4);
    row->addWidget(m_working);
    row->addWidget(m_message, 1);
    row->addWidget(m_progress);
    row->addLayout(m_agendaRow);
    row->addWidget(makeRule(Qt::Vertical));
    row->addWidget(m_firm);
    row->addWidget(m_year);
    // Keeps the row as high as the year panel even while both panels are still hidden.
    row->addStrut(m_year->sizeHint().height());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(makeRule(Qt::Horizontal));
    column->addLayout(row);
    // Sets the idle state. It activates the layout, so it has to follow the creation of column.
    endProgress();

    connect(m_firm, &QWidget::customContextMenuRequested, this, &StatusBar::showFirmCard);
    connect(m_year, &QWidget::customContextMenuRequested, this, &StatusBar::showYearCard);
    connect(&handler.workspace(), &Workspace::stateChanged, this, &StatusBar::showAgendas);
    connect(&handler.workspace(), &Workspace::formClosed, this, [this](const Pform* form) {
        // The hint may describe a control that went with the form.
        showHint({});
        // take() yields null for a form that has no button. The button is hidden at once but
        // deleted later, as closing may have been started from its own right-click handler.
        if (MenuButton* button = m_agendas.take(form)) {
            button->hide();
            button->deleteLater();
        }
    });
}

// Returns the panel hidden; showFirmName and showYear bring it up once there is something to show.
MenuButton* StatusBar::addPanel(const QString& name, const QString& picture, const QString& procedure)
{
    auto* panel = new MenuButton(MenuButton::Shape::Item, this);
    panel->setObjectName(name);
    panel->setIcon(icon(picture));
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    panel->hide();
    connect(panel, &MenuButton::clicked, this, [this, procedure] {
        m_handler.chooseLater(items::form({}, procedure, {}).when(items::noFormOpen));
    });
    return panel;
}

void StatusBar::showHint(const QString& text)
{
    m_hint = text;
    showMessage();
}

// An empty text ends the notice and brings back the last hint.
void StatusBar::waitwind(const QString& text)
{
    m_notice = text;
    showMessage();
    // Work does not return to the event loop, which would otherwise paint this.
    layout()->activate();
    repaint();
}

void StatusBar::progressbar(const QString& caption, int percent)
{
    // A range of 0 to 0 makes QProgressBar show its busy state.
    m_progress->setMaximum(percent < 0 ? 0 : 100);
    m_progress->setValue(percent);
    m_progress->show();
    waitwind(caption.isEmpty() ? m_notice : caption);
}

void StatusBar::endProgress()
{
    m_progress->hide();
    waitwind({});
}

void StatusBar::showMessage()
{
    m_working->setVisible(!m_notice.isEmpty());
    const QString text = m_notice.isEmpty() ? m_hint : m_notice;
    m_message->setText(text);
    // A hint of usual length is read whole; the captions of the agendas give way to it.
    const int character = fontMetrics().averageCharWidth();
    const int whole = m_message->fontMetrics().horizontalAdvance(text) + m_message->indent() + character;
    // With characters 7 wide the limits are 140 and 315: a text of 200 gets 200 + 3 + 7 = 210, one
    // of 400 is held at 315, and an empty one gets 140.
    m_message->setMinimumWidth(std::clamp(whole, character * 20, character * 45));
}

void StatusBar::showFirmName(const QString& name)
{
    m_firm->setCaption(literal(name.trimmed()));
    m_firm->setVisible(!name.isEmpty());
}

void StatusBar::showYear()
{
    const Context& context = m_handler.workspace().context();
    // With ultimodatum set and obdobirok 2026 the caption is "Ultimo 2026".
    m_year->setCaption((context.ultimodatum ? "Ultimo " : "") + QString::number(context.obdobirok));
    m_year->show();
}

void StatusBar::showAgendas()
{
    const Workspace& workspace = m_handler.workspace();
    for (Pform* form : workspace.forms()) {
        if (form->kind() != Pform::Kind::Agenda)
            continue;
        // A reference into the hash: a new form gets a null slot, which addAgenda's result then
        // fills. addAgenda must not touch m_agendas, or the reference could dangle.
        MenuButton*& button = m_agendas[form];
        if (!button)
            button = addAgenda(*form);
        button->setCaption(literal(form->windowTitle()));
        button->setToolTip(form->windowTitle());
        // Relative to the workspace, so a hidden main window does not uncheck the button.
        button->setChecked(form->isVisibleTo(&workspace));
    }
}

MenuButton* StatusBar::addAgenda(Pform& form)
{
    auto* button = new MenuButton;
    button->setObjectName("panel_" + form.name());
    button->setIcon(form.windowIcon());
    button->setCheckable(true);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    // With many agendas open the captions give way and the pictures stay.
    button->setMinimumWidth(button->sizeHint().width());
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_agendaRow->addWidget(button);

    Workspace& workspace = m_handler.workspace();
    // The form is the context object, so the connection ends with it and the captured reference is
    // not used after its destruction.
    connect(button, &MenuButton::clicked, &form, [this, &workspace, &form] {
        workspace.activate(form);
        // The click has toggled the checkable button, so the checks are set again from what is
        // visible.
        showAgendas();
    });
    connect(button, &QWidget::customContextMenuRequested, &form, [&workspace, &form] {
        // A right click closes the agenda, except while a modal form is open.
        if (!workspace.hasModal())
            form.cancel();
    });
    return button;
}

void StatusBar::showFirmCard()
{
    const Context& context = m_handler.workspace().context();
    // Empty without an open firm or without a row in the table; then no card appears.
    const std::optional<Record> firma =
        context.hasFirm() ? context.db().first("SELECT * FROM firma") : std::nullopt;
    if (!firma)
        return;
    const auto text = [&](const Field<QString>& field) { return (*firma)[field].trimmed(); };

    QStringList lines{text(f::firma_nazev)};
    if (!text(f::podnikatel).isEmpty())
        lines << text(f::podnikatel);
    lines << text(f::adresa) << text(f::psc) + ' ' + text(f::mesto) << QString();
    if (!text(f::dic).isEmpty())
        lines << "DIČ: " + text(f::dic);
    lines << "IČO: " + text(f::ico);
    // showCard escapes the lines but inserts the title as markup, so database text belongs in the
    // lines.
    showCard(*m_firm, text(f::ucetnictvi) == "JÚ" ? "Daňová evidence" : "Podvojné účetnictví", lines);
}

void StatusBar::showYearCard()
{
    const Context& context = m_handler.workspace().context();
    QStringList lines{"Účetní rok " + QString::number(context.obdobirok)};
    if (context.ultimodatum)
        lines << "Ultimo období";
    showCard(*m_year, "Účetní období", lines);
}

} // namespace zepo
