/*
 * Turns one column of the shipped colour table into the application's palette and the looks of
 * single widgets. nactithema() fills a shared array of colours, and the rest reads it through
 * themeColour(), so the array has to be loaded before a palette is built. setForeground() and
 * setBackground() copy colours into a widget's own palette, which therefore keeps them when
 * another theme is loaded later.
 */
#include "programy/framework/theme.h"

#include "platform/shipped.h"
#include "programy/framework/flat_style.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include <array>

namespace zepo {
namespace {

/// In the order of `Barva`.
constexpr std::array colourNames{
    "foreform",       "backform",         "backget",           "foreselect",        "backselect",
    "backgridsay",    "backgridget",      "backgridselect",    "minussay",          "uzavrenogridsay",
    "backscreen",     "dialogcolortop",   "dialogcolormiddle", "dialogcolorbottom", "accent",
    "muted",          "border",           "gridline",          "titlebar",          "MenuBackColor",
    "FontColor",      "FontDisableColor", "FontForeColor",     "FontBackColor",     "shpBackColor",
    "shpBorderColor", "StartBackColor",   "PopupIconBack"};
// PopupIconBack is 27, so 28 names are needed. This catches a missing name but not two swapped
// ones, which would exchange their colours.
static_assert(colourNames.size() == static_cast<size_t>(Barva::PopupIconBack) + 1);

using Colours = std::array<QColor, colourNames.size()>;

// Themes 2 to 4 take the index one below: 3 gives index 2, `cerny`. Any other number, such as 0 or
// 7, falls back to index 0.
Field<QString> themeColumn(int colortheme)
{
    constexpr std::array columns{"stribrny", "modry", "cerny", "sedy"};
    return Field<QString>(columns[colortheme >= 2 && colortheme <= 4 ? colortheme - 1 : 0]);
}

// "255,128,0" gives an orange. A cell without exactly three parts, an empty one included, gives an
// invalid QColor; a part that is no number counts as 0.
QColor parseColour(const QString& cell)
{
    const QStringList parts = cell.split(',');
    return parts.size() == 3 ? QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()) : QColor();
}

Colours readColours(int colortheme)
{
    constexpr Field<QString> promenna{"promenna"};
    const Field<QString> column = themeColumn(colortheme);
    QHash<QString, QString> cells;
    for (const Record& row : shippedTable("barvy", {promenna, column}))
        cells[row[promenna]] = row[column];

    Colours colours;
    // Cells are looked up by name, so the order of the table's rows does not matter. A name
    // without a row yields an empty cell and so an invalid colour.
    std::ranges::transform(colourNames, colours.begin(),
                           [&](const char* name) { return parseColour(cells.value(name)); });
    return colours;
}

Colours& currentColours()
{
    // Loaded with theme 1 on first use, so themeColour() has an answer even before nactithema()
    // runs.
    static Colours colours = readColours(1);
    return colours;
}

QPalette themePalette()
{
    const QColor text = themeColour(Barva::foreform);
    const QColor window = themeColour(Barva::backform);
    const QColor base = themeColour(Barva::backget);
    const QColor border = themeColour(Barva::border);

    // In a dark theme buttons are lifted slightly off the form: a channel of 30 with text at 230
    // becomes 30 + 200 * 0.08 = 46.
    QPalette palette(text, isDarkTheme() ? blend(window, text, 0.08) : base, base, border, border, text,
                     themeColour(Barva::minussay), base, window);
    palette.setColor(QPalette::AlternateBase, blend(base, window, 0.5));
    palette.setColor(QPalette::Midlight, themeColour(Barva::gridline));
    palette.setColor(QPalette::Highlight, themeColour(Barva::backselect));
    palette.setColor(QPalette::HighlightedText, themeColour(Barva::foreselect));
    palette.setColor(QPalette::Link, themeColour(Barva::accent));
    palette.setColor(QPalette::LinkVisited, themeColour(Barva::accent));
    palette.setColor(QPalette::PlaceholderText, themeColour(Barva::muted));
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, themeColour(Barva::FontDisableColor));
    for (const auto role : {QPalette::Base, QPalette::Button})
        palette.setColor(QPalette::Disabled, role, window);
    return palette;
}

void setForeground(QWidget* widget, Barva colour)
{
    QPalette palette = widget->palette();
    // Disabled is left out so that a disabled widget keeps its own text colour.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, themeColour(colour));
    widget->setPalette(palette);
}

void setFont(QWidget* widget, double scale, bool bold)
{
    QFont font = widget->font();
    // Scaling from the application's font, not the widget's, keeps repeated calls from growing the
    // text: 9 points times 4/3 is 12 each time.
    font.setPointSizeF(QApplication::font().pointSizeF() * scale);
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

void nactithema(int colortheme)
{
    currentColours() = readColours(colortheme);
    QApplication::setStyle(new FlatStyle);
    QApplication::setFont(QFont("Liberation Sans", 9));
    QApplication::setPalette(themePalette());
    // Tool tips have a palette of their own, which the application's does not replace.
    QToolTip::setPalette(QApplication::palette());
}

QColor themeColour(Barva colour)
{
    return currentColours()[static_cast<size_t>(colour)];
}

bool isDarkTheme()
{
    return themeColour(Barva::backform).lightness() < themeColour(Barva::foreform).lightness();
}

QColor blend(const QColor& from, const QColor& to, double share)
{
    const auto between = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return {between(from.red(), to.red()), between(from.green(), to.green()),
            between(from.blue(), to.blue())};
}

void setLook(QWidget* widget, Look look)
{
    switch (look) {
    case Look::Heading:
        setFont(widget, 4.0 / 3, false);
        return setForeground(widget, Barva::accent);
    case Look::Strong:
        return setFont(widget, 1, true);
    case Look::Muted:
        return setForeground(widget, Barva::muted);
    case Look::Error:
        return setForeground(widget, Barva::minussay);
    case Look::Primary:
        return FlatStyle::makePrimary(widget);
    case Look::DialogTop:
        return setBackground(widget, Barva::dialogcolortop);
    case Look::DialogMiddle:
        return setBackground(widget, Barva::dialogcolormiddle);
    case Look::DialogBottom:
        return setBackground(widget, Barva::dialogcolorbottom);
    case Look::TitleBar:
        setBackground(widget, Barva::titlebar);
        return setForeground(widget, Barva::FontColor);
    }
}

void setBackground(QWidget* widget, Barva colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, themeColour(colour));
    widget->setPalette(palette);
    // A child widget does not fill its background by default: the role picks the palette entry,
    // and the flag below makes it painted.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

} // namespace zepo
