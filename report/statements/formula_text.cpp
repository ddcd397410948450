/*
 * Rewrites formulas as text, replacing only the characters concerned, without parsing the grammar.
 */
#include "report/statements/formula_text.h"

#include "programy/documents/printed_text.h"

#include <QRegularExpression>

namespace zepo {

// Replacing every r and u harms no name, since iif, max, min, int, and, not, sl and hv contain
// neither.
QString tidyFormula(const QString& typed)
{
    return redukcememo(typed.toLower().replace(u'r', u'ř').replace(u'u', u'ú'), 255);
}

QString withRowRenumbered(const QString& formula, qint64 from, qint64 to)
{
    // Blanks mean nothing even inside a number: "ř1 2" is row 12.
    static const QRegularExpression reference(R"(ř[\s\x{a0}]*([0-9](?:[\s\x{a0}]*[0-9])*))");
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : reference.globalMatch(formula)) {
        // Whole numbers are compared, so renumbering row 1 leaves "ř12" alone.
        if (match.captured(1).simplified().remove(u' ').toLongLong() != from)
            continue;
        result += formula.mid(copied, match.capturedStart(1) - copied) + QString::number(to);
        copied = match.capturedEnd(1);
    }
    return result + formula.mid(copied);
}

} // namespace zepo
