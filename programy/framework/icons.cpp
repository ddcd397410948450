/*
 * Finds the picture for a name and gives it the theme's colours. The shipped table is read once,
 * at the first request, and ties each name to a shape and a tint; a shape is either a shipped
 * drawing or one from the Breeze theme. A picture with a tint is wrapped in an icon engine that
 * recolours the shape whenever it is drawn and keeps the results in Qt's pixmap cache.
 */
#include "programy/framework/icons.h"

#include "platform/shipped.h"
#include "programy/framework/theme.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QStyle>

namespace zepo {
namespace {

struct Picture {
    QIcon shape;
    QString tint; ///< empty: the picture has its own colours
};

// A tint that is not in the list gives the form's text colour, so any other word in the table
// means "like the text".
QColor tintColour(const QString& tint)
{
    struct Shades {
        QRgb onLight, onDark;
    };
    static const QHash<QString, Shades> shades{{"blue", {0x1f62bd, 0x79b0f7}},
                                               {"green", {0x177d45, 0x62cf92}},
                                               {"orange", {0xb85f00, 0xf5b35c}},
                                               {"red", {0xc22a2a, 0xff8a80}},
                                               {"violet", {0x7446bd, 0xbfa0f5}}};
    if (!shades.contains(tint))
        return themeColour(Barva::foreform);
    return isDarkTheme() ? shades[tint].onDark : shades[tint].onLight;
}

/// Paints the shape of another icon in one colour.
class TintedIcon : public QIconEngine {
public:
    TintedIcon(QIcon shape, QColor colour) : m_shape(std::move(shape)), m_colour(colour) {}

    // QIcon calls this when a shared icon has to be separated from its copies.
    QIconEngine* clone() const override { return new TintedIcon(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Asks for device pixels: a 16 pixel rectangle at a ratio of 1.5 gets a pixmap of 24,
        // which is drawn back into the 16.
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The disabled and selected colours are asked of the theme at each drawing, while m_colour
        // stays as it was when the icon was made.
        const QColor colour = mode == QIcon::Disabled   ? themeColour(Barva::FontDisableColor)
                              : mode == QIcon::Selected ? themeColour(Barva::foreselect)
                                                        : m_colour;
        // The key holds the final colour and not the mode, so modes that share a colour share one
        // pixmap.
        const QString key =
            QString("tinted %1 %2 %3").arg(m_shape.cacheKey()).arg(size.width()).arg(colour.rgb());
        QPixmap result;
        if (size.isEmpty() || QPixmapCache::find(key, &result))
            return result;

        result = QPixmap(size);
        // A new pixmap has undefined contents, and the recolouring below relies on everything
        // outside the shape being transparent.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        // Some shapes come in a small size only, but can be drawn for a denser screen.
        const QSize natural = m_shape.actualSize(size).expandedTo({1, 1});
        // A shape of 16 wanted at 48 is requested at a ratio of 3 and fills the whole pixmap; at
        // 24 it is painted directly. The minimum of 1 above keeps an empty shape from dividing by
        // zero.
        if (natural.width() * 2 <= size.width())
            painter.drawPixmap(result.rect(), m_shape.pixmap(natural, qreal(size.width()) / natural.width()));
        else
            m_shape.paint(&painter, result.rect());
        // Replaces the colour wherever the shape has ink and keeps its transparency, so smooth
        // edges stay smooth.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(result.rect(), colour);
        painter.end();
        QPixmapCache::insert(key, result);
        return result;
    }

private:
    QIcon m_shape;
    QColor m_colour;
};

/// The theme's drawing for 16 pixels, at any size: its larger ones are often other pictures, in full colour.
QIcon themeShape(const QString& name)
{
    for (const QString& root : QIcon::themeSearchPaths()) {
        // The first folder that has the file wins, so the order of the kinds matters.
        for (const char* kind : {"actions", "places", "devices", "status"}) {
            if (const QString file = root + "/breeze/" + kind + "/16/" + name + ".svg"; QFile::exists(file))
                return QIcon(file);
        }
    }
    return QIcon::fromTheme(name);
}

QHash<QString, Picture> readPictures()
{
    // Without a desktop session Qt knows neither the icon folders nor a theme.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths()
                               + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                           QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");

    constexpr Field<QString> nazev{"nazev"};
    constexpr Field<QString> ikona{"ikona"};
    constexpr Field<QString> barva{"barva"};
    QHash<QString, Picture> pictures;
    // Comes after the theme is set up, because themeShape() goes through the search paths and
    // falls back on the theme. If a name is repeated, the later row replaces the earlier one.
    for (const Record& row : shippedTable("ikony", {nazev, ikona, barva})) {
        const QString source = row[ikona];
        const QIcon shape =
            source.endsWith(".svg") ? QIcon(shippedPath("bmp/" + source)) : themeShape(source);
        pictures.insert(row[nazev], {shape, row[barva]});
    }
    return pictures;
}

Picture findPicture(const QString& name)
{
    // Never destroyed: icons must not outlive the application object, and a static would.
    static const auto& pictures = *new QHash<QString, Picture>(readPictures());
    // The name is put in lower case before the lookup, so a table name with a capital letter would
    // never be found. A stem without "_" becomes empty and ends the loop.
    for (QString stem = name.toLower(); !stem.isEmpty(); stem = stem.section('_', 0, -2))
        if (pictures.contains(stem))
            return pictures[stem];
    return pictures["zepo"];
}

} // namespace

QIcon icon(const QString& name)
{
    const Picture picture = findPicture(name);
    return picture.tint.isEmpty() ? picture.shape
                                  : QIcon(new TintedIcon(picture.shape, tintColour(picture.tint)));
}

// The colour applies only to a picture that has a tint; one with its own colours comes back
// unchanged.
QIcon icon(const QString& name, const QColor& colour)
{
    const Picture picture = findPicture(name);
    return picture.tint.isEmpty() ? picture.shape : QIcon(new TintedIcon(picture.shape, colour));
}

int iconPixels(int pixels)
{
    constexpr int usualSmallIcon = 16;
    // Multiplying first keeps the fraction: with small icons of 24, 10 becomes 10 * 24 / 16 = 15,
    // whereas 24 / 16 alone would be cut to 1.
    return pixels * QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) / usualSmallIcon;
}

} // namespace zepo
