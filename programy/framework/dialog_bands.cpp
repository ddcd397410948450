/*
 * Builds the bands of a dialog: band() puts margins and a look around a content widget, headBand()
 * and buttonBand() prepare that content, and bands() stacks the results. The widgets are made
 * without a parent, so the caller must put them into a layout or a form that takes them over.
 */
#include "programy/framework/dialog_bands.h"

#include "programy/framework/icons.h"
#include "programy/framework/theme.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>

namespace zepo {
namespace {

constexpr int margin = 16;

} // namespace

QWidget& band(Look look, QWidget& content)
{
    auto* result = new QWidget;
    const int vertical = look == Look::DialogTop ? margin : 10;
    auto* box = new QVBoxLayout(result);
    box->setContentsMargins(margin, vertical, margin, vertical);
    box->addWidget(&content);
    setLook(result, look);
    return *result;
}

QWidget& headBand(const QIcon& picture, QLabel& instruction, const Items& below)
{
    setLook(&instruction, Look::Heading);
    Items texts = below;
    texts.insert(texts.begin(), instruction);
    // The picture is null for a null icon, so row() has to cope with an item that is not there.
    QWidget& head = row({pictureLabel(picture, 32), column(texts)});
    head.layout()->setSpacing(margin - 2);
    return band(Look::DialogTop, head);
}

QWidget& buttonBand(const Items& buttons)
{
    QWidget& result = band(Look::DialogBottom, row(buttons));
    // The height is fixed, so extra room goes to the other bands.
    result.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return result;
}

QWidget& bands(const Items& bands)
{
    QWidget& result = column(bands);
    // Any spacing would show as a gap between the bands.
    result.layout()->setSpacing(0);
    result.layout()->setAlignment({});
    return result;
}

QWidget* pictureLabel(const QIcon& picture, int size)
{
    if (picture.isNull())
        return nullptr;
    auto* result = new QLabel;
    const int side = iconPixels(size);
    // Asks for the picture in device pixels, so it stays sharp on a scaled screen: a side of 32 at
    // a ratio of 2 asks for 64.
    result->setPixmap(picture.pixmap(QSize(side, side), result->devicePixelRatio()));
    result->setAlignment(Qt::AlignTop);
    result->setFixedWidth(side);
    return result;
}

} // namespace zepo
