/*
 * Checks how Czech text, numbers and dates are sorted, decoded, parsed and formatted, in tests
 * that share no state. The functions refuse bad input in different ways, which the tests keep
 * apart: the decoder gives the place of the damage, the parser of cells throws an Error naming the
 * line, and the date functions return an empty optional.
 */
#include "platform/czech_words.h"
#include "platform/date.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "platform/shipped.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace zepo {

TEST(Text, SortsTheCzechWay)
{
    // In Czech "ch" is one letter that follows "h", so "Chalupa" comes after "Hora"; "č" and "ž"
    // follow "c" and "z", and capitals do not sort apart.
    QStringList words{"Chalupa", "Žák", "čaj", "Hora", "cukr", "", "Ivan", "zima"};
    std::ranges::sort(words, [](const QString& a, const QString& b) { return czechCompare(a, b) < 0; });
    EXPECT_EQ(words.join(u'|'), "|cukr|čaj|Hora|Chalupa|Ivan|zima|Žák");
}

TEST(Text, ConvertsCodePage1250)
{
    // The code page has no "à", which falls back to its plain letter, and nothing near the last
    // character, which becomes a question mark.
    EXPECT_EQ(toCp1250("Žluť € à 猫"), QByteArray("\x8Elu\x9D \x80 a ?"));
    EXPECT_EQ(fromCp1250("k\xF9\xF2"), "kůň");
}

TEST(Text, TellsUtf8FromCodePage1250)
{
    // The text is encoded in code page 1250 first, so getting it back proves that the decoder
    // chose that page; wrongly found damage shows up as its place.
    const auto read = [](const QString& text) {
        const DecodedText decoded = fromUtf8OrCp1250(toCp1250(text));
        return decoded.damagedAt ? QString("damaged at %1").arg(*decoded.damagedAt) : decoded.text;
    };
    // Code page 1250 whose "ÝŠ", "ÍŽ" and "ÝŽ" form valid UTF-8 of other scripts, more often than its other
    // letters break it.
    for (const QString text : {"VÝŠE", "VÝŠE VÝŠE VÝŠE čaj", "NÍŽE NÍŽE VÝŽIVNÉ", "Kůň"})
        EXPECT_EQ(read(text), text);
    // "Ž" takes two bytes and "l" and "u" one each, so "ť" begins at byte 4: the place reported
    // below is counted in bytes, not letters.
    const QString czech = "Žluťoučký kůň – „úpěl“ 5 €";
    EXPECT_EQ(fromUtf8OrCp1250(czech.toUtf8()).text, czech);
    // UTF-8 of Czech letters that one byte breaks is damaged, and says where.
    EXPECT_EQ(fromUtf8OrCp1250(czech.toUtf8().replace("\xc5\xa5", "\xc5x")).damagedAt, 4);
    // Letters of another script alone look like code page 1250; the statement import tries both.
    EXPECT_EQ(fromUtf8OrCp1250(QString("Иван").toUtf8()).text, fromCp1250(QString("Иван").toUtf8()));
}

TEST(Text, TellsUtf8ThroughoutFromBytesThatBreakIt)
{
    for (const char* sound : {"", "ASCII", "Žluťoučký kůň – 5 €", "\xf0\x9d\x84\x9e", "\xf4\x8f\xbf\xbf"})
        EXPECT_TRUE(isUtf8(sound)) << sound;
    // Broken at the end, a lone continuation, an overlong "/", a surrogate, beyond U+10FFFF, a byte never
    // used.
    for (const char* broken : {"Hu\xc3", "\x80", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80",
                               "\xf4\x90\x80\x80", "H\xc3(\xff", "\xfe"})
        EXPECT_FALSE(isUtf8(broken)) << QByteArray(broken).toHex().toStdString();
}

TEST(Text, ReadsQuotedCells)
{
    // The comment's lone quotation mark opens nothing, the blank line gives no row, and a "#" at
    // the start of a line inside quotes is content.
    const QList<QStringList> expected{{"a", "b"}, {"x, \"y\"\n#z", ""}};
    EXPECT_EQ(parseCsv("# it's \"a comment\na,b\r\n\n\"x, \"\"y\"\"\n#z\",\"\""), expected);
    // A file cut inside quotes is refused rather than read without its last line.
    const std::pair<const char*, int> cuts[] = {
        {"a,b\n\"x", 2}, {"a,b\n\nc,\"x\"\"\n", 3}, {"# \"\na,\"b\nc,d\n", 2}};
    for (const auto& [cut, line] : cuts) {
        try {
            parseCsv(cut);
            ADD_FAILURE() << cut;
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), QString("Text v uvozovkách na řádku %1 nemá konec.").arg(line)) << cut;
        }
    }
}

TEST(Picture, PlacesNumbersAndTexts)
{
    // The half is rounded away from zero: 1234.565 gives 1234,57.
    EXPECT_EQ(formatPicture(-1234.565_d, u"@ZR 999 999 999 999.99"), "-1 234,57");
    EXPECT_EQ(formatPicture(-123_d, u"999 999.99"), "-123,00");
    EXPECT_EQ(formatPicture(0.004_d, u"@ZR 999.99"), "");
    // Digits fill the places from the right, and a separator with no digit before it is dropped,
    // as the 7 below shows.
    EXPECT_EQ(formatPicture(10900001, u"999 99999"), "109 00001");
    EXPECT_EQ(formatPicture(7, u"999 99999"), "7");
    EXPECT_EQ(formatPicture(100, u"@L 9999"), "0100");
    // A number with more digits than the picture has places keeps them all.
    EXPECT_EQ(formatPicture(12345, u"99.9"), "12345,0");
    EXPECT_EQ(formatPicture(QString("311010"), u"999 999"), "311 010");
    EXPECT_EQ(formatPicture(QString("311"), u"@R 999 99"), "311");
    EXPECT_EQ(formatPicture(QString("1ab2345"), u"!!! 9999"), "1AB 2345");
    // "F", "V" and the space fill the three "!" places; the picture's own space follows, hence two
    // in a row.
    EXPECT_EQ(formatPicture(QString("FV 12600077"), u"!!! 999 99999"), "FV  126 00077");
}

TEST(CzechWords, DeclinesTheOrders)
{
    // The form follows the noun counted: 2 alone is "dvě", but 2 000 begins with "dva" and 2 000
    // 000 000 with "dvě".
    const std::pair<quint64, const char*> cases[]{
        {1, "jedna"},
        {2, "dvě"},
        {119, "jednostodevatenáct"},
        {1'000, "jedentisíc"},
        {2'345, "dvatisícetřistačtyřicetpět"},
        {21'022, "dvacetjednatisícdvacetdva"},
        {5'000'200, "pětmilionůdvěstě"},
        {2'001'000'000, "dvěmiliardyjedenmilion"},
    };
    for (const auto& [number, words] : cases)
        EXPECT_EQ(czechWords(number), words);
}

TEST(Date, ReadsWhatPeopleType)
{
    // Years of two digits turn at 60: 59 is 2059, while 60 is 1960.
    EXPECT_EQ(parseDate("1.2.59"), QDate(2059, 2, 1));
    EXPECT_EQ(parseDate("010260"), QDate(1960, 2, 1));
    EXPECT_EQ(parseDate("31. 12. 2026"), QDate(2026, 12, 31));
    // A day and month need the year passed beside them; without it the same text is refused below.
    EXPECT_EQ(parseDate("5.3.", 2024), QDate(2024, 3, 5));
    // A field holding only its separators counts as left empty, a null date, which differs from
    // the nullopt of unreadable text.
    EXPECT_EQ(parseDate("  .  ."), QDate());
    for (const QString text : {"29.2.2025", "5.3.", "1.1.202", "zítra"})
        EXPECT_EQ(parseDate(text), std::nullopt) << qPrintable(text);
}

TEST(Date, TheCalendarHoldsTheDaysTheProgramCanShow)
{
    EXPECT_EQ(calendarDay(u"2024-02-29"), QDate(2024, 2, 29));
    EXPECT_EQ(calendarDay(u"0001-01-01"), QDate(1, 1, 1));
    EXPECT_EQ(calendarDay(u"9999-12-31"), QDate(9999, 12, 31));
    for (const char16_t* text :
         {u"0000-01-01", u"0000-03-01", u"2025-02-29", u"2026-13-01", u"2026-00-10", u"2026-1-01",
          u"2026-01-01 ", u" 2026-01-01", u"2026/01/01", u"+202-01-01", u""})
        EXPECT_EQ(calendarDay(text), std::nullopt) << QString::fromUtf16(text).toStdString();
    // QDate has no year 0 but accepts the years -1 and 10000, so checking its validity alone would
    // let those two through.
    EXPECT_FALSE(isCalendarDay(QDate(0, 1, 1)));
    EXPECT_FALSE(isCalendarDay(QDate(-1, 1, 1)));
    EXPECT_FALSE(isCalendarDay(QDate(10000, 1, 1)));

    // Only one space may part day and time, and the seconds are required.
    EXPECT_EQ(calendarTime(u"2026-12-30 23:59:59"), QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59)));
    for (const char16_t* text : {u"0000-01-01 10:00:00", u"2026-12-30 24:00:00", u"2026-12-30 12:60:00",
                                 u"2026-12-30 12:00:60", u"2026-12-30T12:00:00", u"2026-12-30 12:00"})
        EXPECT_EQ(calendarTime(text), std::nullopt) << QString::fromUtf16(text).toStdString();
}

} // namespace zepo
