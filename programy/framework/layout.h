#pragma once

#include <QString>

#include <vector>

class QKeyEvent;

class QLabel;
class QTabWidget;
class QWidget;

/// A form's layout as one nested expression:
///
///     setContent(pages({
///         {"&Obecné", "Obecné údaje", fields({
///             {"Firma", ui.text(f::firma)},
///             {"PSČ Město", ui.text(f::psc), ui.text(f::mesto)},
///             {"IČO", ui.text(f::ico), "DIČ", ui.text(f::dic).upper()},
///             {ui.check(f::uzavreno, "Uzavřeno")},
///         })},
///         {"Poz&námka", "Poznámky", ui.memo(f::poznamka)},
///     }));
///
/// Every function makes a widget, which the next one out takes over. Things keep their natural size and
/// gather at the top left; spare room goes to what asks for it (grids, memos, groups, wide() controls and
/// stretch()).
namespace zepo {

/// A widget, or a text that labels the widget after it and is hidden and disabled with it.
struct Item {
    Item(QWidget& widget) : widget(&widget) {}
    /// Null stands for nothing, so an item can be left out by a condition.
    Item(QWidget* widget) : widget(widget) {}
    Item(const char* label) : label(label) {}
    Item(QString label) : label(std::move(label)) {}

    QWidget* widget = nullptr;
    QString label;
};

/// A line of items. It is a type of its own so that `{"a", "b"}` cannot be read as a pair of iterators.
struct Items : std::vector<Item> {
    Items() = default;
    Items(std::initializer_list<Item> items) : std::vector<Item>(items) {}
};

struct Page {
    QString caption; ///< "&" marks the access key
    QString tip;
    Item content; ///< a null widget leaves the page out
};

/// Lines of labels and controls with the labels aligned. Each label starts a new pair of columns, controls
/// that follow one another share a cell, and a line without a label starts under the controls.
QWidget& fields(const std::vector<Items>& lines);
QWidget& row(const Items& items);
/// Blocks of fields side by side, set well apart. Each keeps its natural width, which its wide() controls
/// fill.
QWidget& panelRow(const Items& panels);
QWidget& column(const Items& items);
/// A titled box.
QWidget& group(const QString& title, QWidget& content);
/// The page frame, named "Pageframe1".
QTabWidget& pages(const std::vector<Page>& pages);
/// 1 for Ctrl+Tab, the next page, -1 for Ctrl+Shift+Tab, the previous one, 0 for any other key. A control
/// lets such a key pass to its form, which leaves the control before it turns the page.
int pageStep(const QKeyEvent& event);
/// Appends a page and returns it.
QWidget& addPage(QTabWidget& frame, const Page& page);

/// Takes the spare room of a row().
QWidget& stretch();
QLabel& label(const QString& text);
/// A subtitle; as the only item of a line of fields() it starts at the left edge.
QLabel& heading(const QString& text);
/// An explanation that wraps.
QLabel& note(const QString& text);

/// "&Uložit" without its access-key mark.
QString plainCaption(QString caption);

/// Names each control that the keyboard reaches and no label names: the box inside a composite control
/// after the whole, any other after its tip.
void nameControls(QWidget& root);

} // namespace zepo
