#pragma once

#include <QByteArray>
#include <QCollatorSortKey>
#include <QString>

namespace zepo {

/// Czech alphabetical order: "ch" follows "h" and "č" follows "c". Negative when a comes first.
int czechCompare(QStringView a, QStringView b);
/// Keys that compare as `czechCompare` compares their texts, and faster, for sorting many texts.
QCollatorSortKey czechSortKey(const QString& text);

/// Upper case, letter for letter, so that the length stays.
QString upper(QString text);
QString trimRight(QString text);
/// "Příliš" gives "Prilis".
QString withoutDiacritics(const QString& text);

QString fromCp1250(const QByteArray& bytes);
/// UTF-8 when the bytes begin with its byte-order mark, or are valid UTF-8 with a letter beyond ASCII; else
/// code page 1250. The mark is left out.
QString fromUtf8OrCp1250(QByteArrayView bytes);
/// A character that code page 1250 lacks loses its accent or, failing that, becomes "?".
QByteArray toCp1250(const QString& text);

} // namespace zepo
