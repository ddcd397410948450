/*
 * Checks theme colours, the drawing of two Qt widgets and the named icons by their visible result.
 * nactithema loads a theme that stays in force for the calls after it, so the tests that depend on
 * colours load one first. The colours are then read through themeColour or taken from the pixels
 * of a grabbed widget, while icons are rendered and compared as images.
 */
#include "platform/shipped.h"
#include "programy/framework/icons.h"
#include "programy/framework/theme.h"

#include <QLineEdit>
#include <QProgressBar>

#include <cmath>
#include <gmock/gmock.h>

namespace zepo {
namespace {

/// Luminance and contrast as the Web Content Accessibility Guidelines define them.
double luminance(const QColor& colour)
{
    const auto linear = [](double part) {
        return part <= 0.03928 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

double contrast(Barva text, Barva background)
{
    // Taking the larger of the ratio and its inverse makes the order of the two colours
    // irrelevant: black on white gives 0.05 / 1.05, so the inverse, 21, is returned.
    const double ratio = (luminance(themeColour(text)) + 0.05) / (luminance(themeColour(background)) + 0.05);
    return std::max(ratio, 1 / ratio);
}

TEST(Theme, TextIsReadableInEveryTheme)
{
    using enum Barva;
    const std::pair<Barva, Barva> pairs[]{
        {foreform, backform},        {foreform, backget},          {foreform, backgridselect},
        {foreform, uzavrenogridsay}, {foreselect, backselect},     {minussay, backgridsay},
        {muted, backform},           {accent, dialogcolortop},     {FontColor, MenuBackColor},
        {FontColor, titlebar},       {FontForeColor, shpBackColor}};
    for (const int theme : {4, 3, 2, 1}) {
        nactithema(theme);
        for (const auto& [text, background] : pairs)
            EXPECT_GE(contrast(text, background), 4.5)
                << "theme " << theme << ": " << int(text) << " on " << int(background);
    }
}

TEST(Theme, AnUnknownNumberIsSilver)
{
    nactithema(1);
    const QColor silver = themeColour(Barva::backscreen);
    // Another theme comes in between, so that the silver found after 7 cannot be left over from
    // theme 1.
    nactithema(2);
    EXPECT_NE(themeColour(Barva::backscreen), silver);
    nactithema(7);
    EXPECT_EQ(themeColour(Barva::backscreen), silver);
}

QImage picture(const QString& name)
{
    // One size and one pixel format for all pictures, because comparing two QImages compares their
    // formats too; the blank image below uses the same.
    return icon(name).pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(FlatStyle, APasswordShowsAnAsteriskForEveryCharacter)
{
    nactithema(1);
    QLineEdit password;
    password.setEchoMode(QLineEdit::Password);
    // The é takes two bytes in UTF-8 but is one character, hence five asterisks and not six.
    password.setText("tajné");
    EXPECT_EQ(password.displayText(), "*****");
}

TEST(FlatStyle, ABusyBarIsHatchedAndNeverLooksFull)
{
    nactithema(1);
    QProgressBar bar;
    // The percentage text would put its own colour into the middle row.
    bar.setTextVisible(false);
    bar.resize(240, 18);
    const auto middleRow = [&](int maximum, int value) {
        // A range from 0 to 0 is how Qt marks a bar as busy, so middleRow(0, 0) draws the hatched
        // state.
        bar.setRange(0, maximum);
        bar.setValue(value);
        const QImage image = bar.grab().toImage();
        QList<QRgb> row;
        for (int x = 4; x < image.width() - 4; ++x)
            row << image.pixel(x, image.height() / 2);
        return row;
    };
    const auto share = [](const QList<QRgb>& row, QRgb colour) {
        return double(row.count(colour)) / row.size();
    };
    const QList<QRgb> empty = middleRow(100, 0);
    const QList<QRgb> full = middleRow(100, 100);
    const QList<QRgb> busy = middleRow(0, 0);
    const QRgb groove = empty[empty.size() / 2];
    const QRgb done = full[full.size() / 2];
    // With equal colours the shares below would tell nothing, so the test stops here.
    ASSERT_NE(groove, done);
    EXPECT_GT(share(full, done), 0.9);
    // Diagonal stripes cover about half of a row and leave the rest of the groove showing.
    EXPECT_LT(share(busy, done), 0.6);
    EXPECT_GT(share(busy, groove), 0.3);
}

TEST(Icons, EveryNameHasAPictureAndEditorsShareTheirAgendas)
{
    constexpr Field<QString> nazev{"nazev"};
    QImage blank(16, 16, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    for (const Record& row : shippedTable("ikony", {nazev}))
        EXPECT_TRUE(!picture(row[nazev]).isNull() && picture(row[nazev]) != blank) << qPrintable(row[nazev]);

    EXPECT_TRUE(picture("fa_vydane_edit") == picture("fa_vydane"));
    // Without this, the equality above would also hold if both names fell back to the picture of
    // "zepo".
    EXPECT_FALSE(picture("fa_vydane") == picture("zepo"));
    EXPECT_TRUE(picture("unknown") == picture("zepo"));
}

} // namespace
} // namespace zepo
