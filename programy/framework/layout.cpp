/*
 * Builds the contents of forms from lists of items, each a label, a control or another panel.
 * Every builder returns a new widget without a parent, so panels nest freely, and the one that
 * takes a panel in becomes its owner through Qt's layouts. widgetAt() holds the rules shared by
 * row(), column() and fields(): it makes the labels, ties each to the control after it and leaves
 * out items without a widget. nameControls() is meant for a finished tree, as it looks for names
 * among the parents.
 */
#include "programy/framework/layout.h"

#include "programy/framework/theme.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>

#include <span>

namespace zepo {
namespace {

constexpr int lineSpacing = 4;
constexpr int itemSpacing = 6;
constexpr int sectionSpacing = 8;
/// Sets a label off from the control before it.
constexpr int labelIndent = 10;

// A caption that is hidden and disabled together with its control. It watches the control's
// events, so a form only has to switch the control.
class FieldLabel : public QLabel {
public:
    FieldLabel(const QString& text, QWidget* control, bool first) : QLabel(text)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // A mere separator, such as "/" or "-", stays close to both neighbours.
        setContentsMargins(first || text.size() == 1 ? 0 : labelIndent, 0, 0, 0);
        if (!control)
            return;
        // Makes the underlined letter of the caption move the focus to the control.
        setBuddy(control);
        // A real caption always names the control; a separator does so only if the control has no
        // name yet.
        if (text.size() > 1 || control->accessibleName().isEmpty())
            control->setAccessibleName(plainCaption(text));
        // The filter reports only later changes, so the present state is copied right after. A
        // control that was never shown also counts as hidden, hence the test that somebody hid it
        // on purpose.
        control->installEventFilter(this);
        setEnabled(control->isEnabled());
        if (control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->isHidden())
            hide();
    }

protected:
    bool eventFilter(QObject* control, QEvent* event) override
    {
        // These events concern the control's own visibility. Plain show and hide events also come
        // when a whole window or tab page appears or goes away, and would switch the label
        // needlessly.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            setVisible(event->type() == QEvent::ShowToParent);
        else if (event->type() == QEvent::EnabledChange)
            setEnabled(static_cast<QWidget*>(control)->isEnabled());
        return false;
    }
};

// A control that holds several lines or grows in height; its label stays at the top and not at the
// middle.
bool isTall(const QWidget* widget)
{
    return widget
           && (widget->property("severalLines").toBool()
               || (widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag));
}

/// The widget for an item: null for an item that is left out, and for the label of one.
QWidget* widgetAt(const Items& items, std::size_t index)
{
    const Item& item = items[index];
    // A null label marks a control. An empty text that is not null still counts as a label.
    if (item.label.isNull())
        return item.widget;
    const Item* next = index + 1 < items.size() ? &items[index + 1] : nullptr;
    // The control after this label was left out, so the label goes as well.
    if (next && next->label.isNull() && !next->widget)
        return nullptr;
    // Every call makes a new label, so the builders ask only once for each item.
    auto* label = new FieldLabel(item.label, next ? next->widget : nullptr, index == 0);
    if (next && isTall(next->widget)) {
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        label->setContentsMargins(label->contentsMargins() + QMargins(0, 3, 0, 0));
    }
    return label;
}

template <class Layout>
Layout& newPanel(int spacing, Qt::Alignment gravity)
{
    // The new widget owns the layout; callers reach it again through parentWidget().
    auto* layout = new Layout(new QWidget);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    layout->setAlignment(gravity);
    return *layout;
}

/// A label with the controls that follow it.
struct Pair {
    QWidget* label = nullptr;
    std::vector<QWidget*> controls;
};

std::vector<Pair> pairsOf(const Items& line)
{
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < line.size(); ++i) {
        QWidget* widget = widgetAt(line, i);
        if (!widget)
            continue;
        // A caption longer than one character opens a pair, while a separator joins the controls
        // before it. So "Od", box, "-", box is one pair: the label "Od" and three controls. At the
        // start of a line even a separator is the label.
        const bool startsPair = line[i].label.size() > 1 || (i == 0 && !line[i].label.isNull());
        if (startsPair || pairs.empty())
            pairs.emplace_back();
        if (startsPair)
            pairs.back().label = widget;
        else
            pairs.back().controls.push_back(widget);
    }
    return pairs;
}

QHBoxLayout* cellOf(std::span<QWidget* const> controls)
{
    auto* cell = new QHBoxLayout;
    cell->setSpacing(itemSpacing);
    for (QWidget* control : controls)
        cell->addWidget(control);
    return cell;
}

bool startsAtEdge(const Pair& pair)
{
    // A pair without a label was opened by a control, so front() exists.
    return !pair.label && pair.controls.front()->property("startsAtEdge").toBool();
}

void pad(QWidget& container, QWidget& content)
{
    auto* box = new QVBoxLayout(&container);
    box->setContentsMargins(sectionSpacing, sectionSpacing, sectionSpacing, sectionSpacing);
    box->addWidget(&content);
}

} // namespace

QWidget& fields(const std::vector<Items>& lines)
{
    // Each pair takes two grid columns, one for the label and one for the controls, which lines up
    // the labels of all lines. The lines are read in full first, because the number of columns
    // depends on the longest.
    auto& grid = newPanel<QGridLayout>(lineSpacing, Qt::AlignTop | Qt::AlignLeft);
    grid.setHorizontalSpacing(sectionSpacing);
    std::vector<std::vector<Pair>> table;
    int columns = 2;
    for (const Items& line : lines) {
        table.push_back(pairsOf(line));
        columns = std::max(columns, 2 * int(table.back().size()));
    }
    for (int line = 0; line < int(table.size()); ++line) {
        int at = 0;
        for (const Pair& pair : table[line]) {
            if (pair.label)
                grid.addWidget(pair.label, line, at);
            const int first = startsAtEdge(pair) ? at : at + 1;
            // The last pair takes all columns that remain: if the longest line has three pairs, a
            // line with one puts its label in column 0 and its controls over columns 1 to 5. The
            // comparison is of addresses, so the loop has to take the pairs by reference.
            const int end = &pair == &table[line].back() ? columns : at + 2;
            grid.addLayout(cellOf(pair.controls), line, first, 1, end - first, Qt::AlignLeft);
            at += 2;
        }
    }
    return *grid.parentWidget();
}

QWidget& row(const Items& items)
{
    auto& box = newPanel<QHBoxLayout>(sectionSpacing, Qt::AlignLeft);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (QWidget* widget = widgetAt(items, i))
            box.addWidget(widget);
    }
    return *box.parentWidget();
}

QWidget& panelRow(const Items& panels)
{
    for (const Item& panel : panels) {
        // Keeps a panel from growing wider than its contents ask for.
        if (panel.widget)
            panel.widget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }
    QWidget& result = row(panels);
    result.layout()->setSpacing(2 * labelIndent);
    return result;
}

QWidget& column(const Items& items)
{
    auto& box = newPanel<QVBoxLayout>(sectionSpacing, Qt::AlignTop);
    for (std::size_t i = 0; i < items.size(); ++i) {
        QWidget* widget = widgetAt(items, i);
        if (!widget)
            continue;
        // The label stands above its control here, so the indent meant for a label beside one is
        // taken back.
        if (!items[i].label.isNull())
            widget->setContentsMargins({});
        box.addWidget(widget);
    }
    return *box.parentWidget();
}

QWidget& group(const QString& title, QWidget& content)
{
    auto* box = new QGroupBox(title);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pad(*box, content);
    return *box;
}

namespace {

/// Leaves Ctrl+Tab to the form, which leaves the control first; Qt's own turn would lose what was typed.
class PageFrame : public QTabWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // An ignored key goes on to the parent widget, and so reaches the form.
        if (pageStep(*event) != 0)
            event->ignore();
        else
            QTabWidget::keyPressEvent(event);
    }
};

} // namespace

int pageStep(const QKeyEvent& event)
{
    if (!(event.modifiers() & Qt::ControlModifier))
        return 0;
    // Qt reports Shift+Tab as a key of its own, Backtab, so Ctrl+Shift+Tab gives -1.
    return event.key() == Qt::Key_Tab ? 1 : event.key() == Qt::Key_Backtab ? -1 : 0;
}

QTabWidget& pages(const std::vector<Page>& pages)
{
    auto* frame = new PageFrame;
    frame->setObjectName("Pageframe1");
    // Neither the frame nor its tabs take the focus, so Tab moves among the controls alone.
    frame->setFocusPolicy(Qt::NoFocus);
    frame->tabBar()->setFocusPolicy(Qt::NoFocus);
    // As after Tab, typing replaces what the box holds and does not go in front of it.
    QObject::connect(frame, &QTabWidget::currentChanged, frame, [frame] {
        auto* box = qobject_cast<QLineEdit*>(frame->focusWidget());
        if (box && box->isVisible())
            box->selectAll();
    });
    // Qt gives the focus to a page's first option, where a blank would undo the stored choice.
    QObject::connect(frame, &QTabWidget::currentChanged, frame, [frame] {
        const auto* option = qobject_cast<QRadioButton*>(frame->focusWidget());
        // Only when an option really has the focus and its group has a choice; a group with
        // nothing checked is left as it is.
        if (option && option->hasFocus() && option->group() && option->group()->checkedButton())
            option->group()->checkedButton()->setFocus(Qt::TabFocusReason);
    });
    for (const Page& page : pages) {
        // A page without content gets no tab, so a tab's index can be lower than the page's
        // position in the list.
        if (page.content.widget)
            addPage(*frame, page);
    }
    return *frame;
}

QWidget& addPage(QTabWidget& frame, const Page& page)
{
    auto* sheet = new QWidget;
    sheet->setStatusTip(page.tip);
    pad(*sheet, *page.content.widget);
    frame.setTabToolTip(frame.addTab(sheet, page.caption), page.tip);
    return *sheet;
}

QWidget& stretch()
{
    // Takes the spare width of a row and so pushes the items after it to the right.
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return *gap;
}

QLabel& label(const QString& text)
{
    auto* result = new QLabel(text);
    result->setTextFormat(Qt::PlainText);
    return *result;
}

QLabel& heading(const QString& text)
{
    QLabel& result = label(text);
    // fields() reads this property and starts the text in the label's column, in line with the
    // captions.
    result.setProperty("startsAtEdge", true);
    result.setContentsMargins(0, lineSpacing, 0, 0);
    setLook(&result, Look::Strong);
    return result;
}

QLabel& note(const QString& text)
{
    QLabel& result = label(text);
    result.setProperty("startsAtEdge", true);
    result.setWordWrap(true);
    QSizePolicy policy = result.sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    result.setSizePolicy(policy);
    return result;
}

void nameControls(QWidget& root)
{
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        // Passes over whatever Tab cannot reach, whatever has a name already, and buttons whose
        // text names them.
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->accessibleName().isEmpty()
            || (button && !button->text().isEmpty()))
            continue;
        QString name;
        QWidget* outer = widget->parentWidget();
        // Looks at most two parents up, and never at the root, so that a box inside a compound
        // control gets that control's name.
        for (int level = 0; level < 2 && outer && outer != &root && name.isEmpty(); ++level) {
            name = outer->accessibleName();
            outer = outer->parentWidget();
        }
        // A tool tip may hold markup, which has no place in a spoken name.
        if (name.isEmpty())
            name = QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText();
        widget->setAccessibleName(plainCaption(name.trimmed()));
    }
}

QString plainCaption(QString caption)
{
    // The search goes on behind the removed character, so a doubled one survives once: "&Uložit"
    // becomes "Uložit" and "A && B" becomes "A & B".
    for (qsizetype at = caption.indexOf('&'); at >= 0; at = caption.indexOf('&', at + 1))
        caption.remove(at, 1);
    return caption;
}

} // namespace zepo
