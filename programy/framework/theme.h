#pragma once

#include <QColor>

class QWidget;

namespace zepo {

/// The rows of the shipped colour table `barvy`.
enum class Barva {
    foreform,        ///< text of forms and controls
    backform,        ///< background of forms
    backget,         ///< background of input controls
    foreselect,      ///< selected text
    backselect,      ///< background of selected text and list items
    backgridsay,     ///< read-only grids and display boxes
    backgridget,     ///< editable grids
    backgridselect,  ///< a grid's current row; its text stays `foreform`
    minussay,        ///< negative amounts
    uzavrenogridsay, ///< rows of closed entries and of other years' documents
    backscreen,      ///< the desktop behind the agendas
    dialogcolortop,
    dialogcolormiddle,
    dialogcolorbottom,
    accent,   ///< focus, the default button, links
    muted,    ///< secondary text
    border,   ///< outlines of controls and windows
    gridline, ///< hairlines between rows and groups
    titlebar, ///< title of a modal form; its text is `FontColor`
    MenuBackColor,
    FontColor, ///< text on `MenuBackColor` and `titlebar`
    FontDisableColor,
    FontForeColor,
    FontBackColor,
    shpBackColor,
    shpBorderColor,
    StartBackColor,
    PopupIconBack,
};

/// Gives the whole application the style, font and colours of a theme: 1 silver, 2 blue, 3 black,
/// 4 grey; any other number is silver. Call it before widgets are made.
void nactithema(int colortheme);

/// A colour of the current theme.
QColor themeColour(Barva colour);

/// Whether the current theme has light text on a dark background.
bool isDarkTheme();

/// The colour that lies `share` (0 to 1) of the way from one colour to another.
QColor blend(const QColor& from, const QColor& to, double share);

/// The parts a widget can play, so that no form needs to hold a colour or a font.
enum class Look {
    Heading, ///< larger text in the accent colour
    Strong,
    Muted,
    Error,
    Primary, ///< the button that confirms a form
    DialogTop,
    DialogMiddle,
    DialogBottom,
    TitleBar,
};

void setLook(QWidget* widget, Look look);

/// Fills a widget's background with a theme colour. Its children show through to it.
void setBackground(QWidget* widget, Barva colour);

} // namespace zepo
