/*
 * Compares, trims and converts texts, and decides which encoding some bytes are in. The decoder
 * walks the bytes with `utf8Sequence`, weighs the accented letters it finds against the bytes that
 * break UTF-8, and falls back on the table of code page 1250. The same table serves in both
 * directions: a byte from 128 up is its index plus 128. Nothing here throws; a failed decoding is
 * told by the position in its result.
 */
#include "platform/text.h"

#include <QCollator>

#include <algorithm>
#include <array>

namespace zepo {
namespace {

/// The characters of the bytes 128 to 255.
constexpr std::array<char16_t, 128> cp1250UpperHalf{
    0x20ac, 0x0081, 0x201a, 0x0083, 0x201e, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015a,
    0x0164, 0x017d, 0x0179, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203a, 0x015b, 0x0165, 0x017e, 0x017a, 0x00a0, 0x02c7, 0x02d8, 0x0141, 0x00a4, 0x0104, 0x00a6,
    0x00a7, 0x00a8, 0x00a9, 0x015e, 0x00ab, 0x00ac, 0x00ad, 0x00ae, 0x017b, 0x00b0, 0x00b1, 0x02db, 0x0142,
    0x00b4, 0x00b5, 0x00b6, 0x00b7, 0x00b8, 0x0105, 0x015f, 0x00bb, 0x013d, 0x02dd, 0x013e, 0x017c, 0x0154,
    0x00c1, 0x00c2, 0x0102, 0x00c4, 0x0139, 0x0106, 0x00c7, 0x010c, 0x00c9, 0x0118, 0x00cb, 0x011a, 0x00cd,
    0x00ce, 0x010e, 0x0110, 0x0143, 0x0147, 0x00d3, 0x00d4, 0x0150, 0x00d6, 0x00d7, 0x0158, 0x016e, 0x00da,
    0x0170, 0x00dc, 0x00dd, 0x0162, 0x00df, 0x0155, 0x00e1, 0x00e2, 0x0103, 0x00e4, 0x013a, 0x0107, 0x00e7,
    0x010d, 0x00e9, 0x0119, 0x00eb, 0x011b, 0x00ed, 0x00ee, 0x010f, 0x0111, 0x0144, 0x0148, 0x00f3, 0x00f4,
    0x0151, 0x00f6, 0x00f7, 0x0159, 0x016f, 0x00fa, 0x0171, 0x00fc, 0x00fd, 0x0163, 0x02d9};

const QCollator& czechCollator()
{
    // One collator for each thread: making one is costly, and an object of this class may not be
    // used by several threads at once.
    thread_local const QCollator collator{QLocale(QLocale::Czech)};
    return collator;
}

} // namespace

int czechCompare(QStringView a, QStringView b)
{
    return czechCollator().compare(a, b);
}

QCollatorSortKey czechSortKey(const QString& text)
{
    return czechCollator().sortKey(text);
}

QString upper(QString text)
{
    // One character maps to one, so "ß" stays as it is, where `QString::toUpper` would make "SS"
    // of it and lengthen the text.
    for (QChar& character : text)
        character = character.toUpper();
    return text;
}

QString trimRight(QString text)
{
    while (!text.isEmpty() && std::as_const(text).back().isSpace())
        text.chop(1);
    return text;
}

bool isDigits(QStringView text)
{
    return std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString significantDigits(QStringView text)
{
    // Blanks are skipped first and zeros second, and neither again: "  0070" gives "70", "000"
    // gives an empty text, and "00 12" keeps the blank before its 12.
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    while (at < text.size() && text[at] == u'0')
        ++at;
    return text.mid(at).toString();
}

QString bankSymbol(QStringView symbol)
{
    return significantDigits(symbol.trimmed());
}

QString counted(qint64 count, const char* one, const char* few, const char* many)
{
    // The sign does not matter to the word: -1 takes `one`, while 0 and 22 take `many`.
    const qint64 size = count < 0 ? -count : count;
    return QString("%1 %2").arg(count).arg(size == 1 ? one : size >= 2 && size <= 4 ? few : many);
}

QString withoutDiacritics(const QString& text)
{
    // Decomposition splits "ř" into "r" and a combining mark, which is then removed. A letter that
    // has no decomposition, such as "ł", stays as it is.
    return text.normalized(QString::NormalizationForm_D).removeIf([](QChar character) {
        return character.isMark();
    });
}

QString fromCp1250(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    // The byte must be unsigned: as a signed `char`, one above 127 would be negative, pass for
    // ASCII and never reach the table.
    for (const unsigned char byte : bytes)
        text += QChar(byte < 128 ? char16_t(byte) : cp1250UpperHalf[byte - 128]);
    return text;
}

namespace {

/// The length of the UTF-8 sequence at the start of the bytes, 0 when none begins there.
qsizetype utf8Sequence(QByteArrayView bytes)
{
    // Past the end it reads 0, which is no continuation byte, so a sequence cut short yields 0.
    // Empty input would count as a sequence of length 1; the callers pass at least one byte.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? quint8(bytes[i]) : quint8(0); };
    const quint8 lead = byte(0);
    // The leads that yield 0 are continuation bytes (0x80 to 0xbf), 0xc0 and 0xc1, which could
    // only begin overlong forms, and those from 0xf5 on, which lie beyond Unicode.
    const qsizetype length = lead < 0x80   ? 1
                             : lead < 0xc2 ? 0
                             : lead < 0xe0 ? 2
                             : lead < 0xf0 ? 3
                             : lead < 0xf5 ? 4
                                           : 0;
    // The second byte excludes overlong forms, surrogates and what lies beyond U+10FFFF.
    const quint8 low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
    const quint8 high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
    if (length > 1 && (byte(1) < low || byte(1) > high))
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    }
    return length;
}

/// Whether the UTF-8 sequence is a letter or a sign of a text in a Latin script: an accented letter, a dash,
/// a quote or the euro. Bytes of code page 1250 seldom make one: "ÝŠ" makes the Syriac U+074A, "ÍŽ" a
/// combining mark, while every Czech letter of UTF-8 is one.
bool isLatinTextSequence(QByteArrayView sequence)
{
    const auto bits = [&](qsizetype i, int count) {
        return char32_t(quint8(sequence[i]) & ((1 << count) - 1));
    };
    // The euro, e2 82 ac, gives 0x2000 + 0x80 + 0x2c = 0x20ac, which is in the second range below.
    // A sequence of one or four bytes gives 0 and so never counts as a letter.
    const char32_t point = sequence.size() == 2   ? bits(0, 5) << 6 | bits(1, 6)
                           : sequence.size() == 3 ? bits(0, 4) << 12 | bits(1, 6) << 6 | bits(2, 6)
                                                  : 0;
    return (point >= 0xa0 && point <= 0x17f) || (point >= 0x2010 && point <= 0x20cf);
}

} // namespace

bool isStorableText(QStringView text)
{
    return !text.contains(QChar(0)) && text.isValidUtf16();
}

bool isUtf8(QByteArrayView bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        if (quint8(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const qsizetype length = utf8Sequence(bytes.sliced(at));
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

DecodedText fromUtf8OrCp1250(QByteArrayView bytes)
{
    const QByteArrayView mark("\xef\xbb\xbf");
    const bool marked = bytes.startsWith(mark);
    if (marked)
        bytes = bytes.sliced(mark.size());
    qsizetype letters = 0;
    qsizetype broken = 0;
    std::optional<qsizetype> firstBroken;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = utf8Sequence(bytes.sliced(at));
        if (length == 0) {
            ++broken;
            firstBroken = firstBroken.value_or(at);
            // Only the one byte is passed over, so that the walk finds its step again at the next
            // sound sequence.
            ++at;
        } else {
            letters += length > 1 && isLatinTextSequence(bytes.sliced(at, length));
            at += length;
        }
    }
    // Two letters against one broken byte are damaged UTF-8; one against one is taken for code
    // page 1250. The position counts from the start of the input, so the mark's three bytes are
    // added back.
    if (firstBroken && (marked || letters > broken))
        return {.damagedAt = *firstBroken + (marked ? mark.size() : 0)};
    if (marked || (letters > 0 && !firstBroken))
        return {.text = QString::fromUtf8(bytes)};
    // Plain ASCII without a mark ends here too, and reads the same in either encoding.
    return {.text = fromCp1250(bytes.toByteArray())};
}

QByteArray toCp1250(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Composed first, so that "c" followed by a combining caron is found in the table as the one
    // character "č".
    for (const QChar character : text.normalized(QString::NormalizationForm_C)) {
        if (character.unicode() < 128) {
            bytes += character.toLatin1();
        } else if (const auto found = std::ranges::find(cp1250UpperHalf, character.unicode());
                   found != cp1250UpperHalf.end()) {
            bytes += char(128 + (found - cp1250UpperHalf.begin()));
        } else {
            // "ā" is not in the table and becomes "a". What does not come down to a single ASCII
            // character becomes "?".
            const QString plain = withoutDiacritics(character);
            bytes += plain.size() == 1 && plain[0].unicode() < 128 ? plain[0].toLatin1() : '?';
        }
    }
    return bytes;
}

} // namespace zepo
