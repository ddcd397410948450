/*
 * Wraps each paragraph of a text separately and then joins the lines, dropping superfluous blank
 * ones on the way.
 */
#include "programy/documents/printed_text.h"

#include "platform/text.h"

#include <QStringList>

namespace zepo {
namespace {

/// Breaks at blanks, or inside a word that is longer than a line.
QStringList wrapped(QString paragraph, int width)
{
    QStringList lines;
    while (paragraph.size() > width) {
        // The search starts at index `width`, so a line may fill the width exactly: with width 5
        // "abcde fg" gives "abcde" and "fg". A blank at index 0 is refused, because cutting there
        // would never shorten the paragraph.
        const qsizetype blank = paragraph.lastIndexOf(u' ', width);
        const qsizetype end = blank > 0 ? blank : width;
        lines << trimRight(paragraph.left(end));
        paragraph = paragraph.mid(end).trimmed();
    }
    return lines << paragraph;
}

} // namespace

QString redukcememo(const QString& text, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        for (const QString& line : wrapped(trimRight(paragraph), width)) {
            if (!line.isEmpty() || (!lines.isEmpty() && !lines.last().isEmpty()))
                lines << line;
        }
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace zepo
