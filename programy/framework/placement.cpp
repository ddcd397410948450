/*
 * Stores window rectangles and splitter positions as text settings, one name for each form and
 * kind of value. Each reader checks what it finds, so a missing or damaged entry leads to no
 * rectangle or to the default height.
 */
#include "programy/framework/placement.h"

#include "platform/settings.h"

#include <QSplitter>

namespace zepo {
namespace {

constexpr int defaultLowerHeight = 140;
constexpr int smallestPart = 100;

QString settingName(const QString& form, const QString& what)
{
    return QString("%1/%2/%3").arg(placementGroup, form, what);
}

} // namespace

std::optional<QRect> getform(const Settings& oreg, const QString& form)
{
    const QStringList numbers = oreg.regvalue(settingName(form, "window")).split(' ');
    if (numbers.size() != 4)
        return std::nullopt;
    // toShort() gives 0 for text that is no number or lies beyond 32767. "10 20 800 600" is
    // accepted; "10 20 40000 600" gets width 0, is invalid and yields nothing.
    const QRect window(numbers[0].toShort(), numbers[1].toShort(), numbers[2].toShort(),
                       numbers[3].toShort());
    return window.isValid() ? std::optional(window) : std::nullopt;
}

void setform(Settings& oreg, const QString& form, const QRect& window)
{
    oreg.regvalue(
        settingName(form, "window"),
        QString("%1 %2 %3 %4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height()));
}

void getline(const Settings& oreg, const QString& form, QSplitter& splitter)
{
    const int stored = oreg.regvalue(settingName(form, "line")).toShort();
    splitter.setChildrenCollapsible(false);
    for (int part = 0; part < splitter.count(); ++part) {
        QWidget& widget = *splitter.widget(part);
        widget.setMinimumHeight(std::max(smallestPart, widget.minimumSizeHint().height()));
        // Only the first part takes up extra room when the form grows.
        splitter.setStretchFactor(part, part == 0 ? 1 : 0);
    }
    splitter.setSizes({smallestPart, stored > 0 ? stored : defaultLowerHeight});
}

// With fewer than two parts value(1) is 0, so nothing is stored and sizes()[1] is not reached.
void setline(Settings& oreg, const QString& form, const QSplitter& splitter)
{
    // A page that was never shown was never laid out.
    if (!splitter.testAttribute(Qt::WA_PendingResizeEvent) && splitter.sizes().value(1) > 0)
        oreg.regvalue(settingName(form, "line"), QString::number(splitter.sizes()[1]));
}

} // namespace zepo
