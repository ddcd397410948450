#pragma once

#include <QByteArray>
#include <QCollatorSortKey>
#include <QString>

#include <optional>

namespace zepo {

/// Czech alphabetical order: "ch" follows "h" and "č" follows "c". Negative when a comes first.
int czechCompare(QStringView a, QStringView b);
/// Keys that compare as `czechCompare` compares their texts, and faster, for sorting many texts.
QCollatorSortKey czechSortKey(const QString& text);

/// Upper case, letter for letter, so that the length stays.
QString upper(QString text);
QString trimRight(QString text);
/// Nothing but the digits 0 to 9, as a bank reads a figure; an empty text has no other character either.
bool isDigits(QStringView text);
/// A figure as a bank reads it: the blanks and then the zeros before its first other digit only fill its
/// places.
QString significantDigits(QStringView text);
/// A variable, specific or constant symbol as a bank compares it: "0000001707", "1707" and " 1707 " are one
/// symbol, and a symbol of zeros is none.
QString bankSymbol(QStringView symbol);
/// The count and its word as Czech counts it: "1 znak", "2 znaky" to "4 znaky", "0 znaků" and "5 znaků".
QString counted(qint64 count, const char* one, const char* few, const char* many);
/// "Příliš" gives "Prilis".
QString withoutDiacritics(const QString& text);

/// Whether the bytes are UTF-8 from end to end: no overlong form, surrogate or character beyond U+10FFFF.
bool isUtf8(QByteArrayView bytes);
/// Whether the text is one that the program stores as it stands: no NUL, which ends a text for many a reader
/// and which a restore refuses, and no half of a surrogate pair, which UTF-8 cannot hold and which would be
/// stored as another character.
bool isStorableText(QStringView text);

QString fromCp1250(const QByteArray& bytes);
struct DecodedText {
    QString text;
    /// Where bytes that are UTF-8 by all else they hold break it; the text is then empty.
    std::optional<qsizetype> damagedAt;
};
/// UTF-8 when the bytes begin with its byte-order mark, or are valid UTF-8 with a letter beyond ASCII of a
/// Latin script (as every Czech letter is); else code page 1250, whose letters seldom form such a letter of
/// UTF-8 ("ÝŠ" forms a Syriac one). The mark is left out. Bytes after the mark, or with more such letters of
/// UTF-8 than bytes that break it, are UTF-8 that was damaged: read as code page 1250 they would shift every
/// position after the letters.
DecodedText fromUtf8OrCp1250(QByteArrayView bytes);
/// A character that code page 1250 lacks loses its accent or, failing that, becomes "?".
QByteArray toCp1250(const QString& text);

} // namespace zepo
