/*
 * Writes amounts as text, either in figures with a currency symbol looked up in the table of
 * currencies or in Czech words.
 */
#include "core/amount_texts.h"

#include "core/context.h"
#include "platform/czech_words.h"
#include "platform/database.h"
#include "platform/picture.h"
#include "schema/tables.h"

namespace zepo {

QString vmene(const Context& context, Money amount, const QString& mena, const QString& picture,
              bool showZero)
{
    if (amount.isZero() && !showZero)
        return {};
    const QString number = picture.isEmpty() ? formatNumber(amount) : formatPicture(amount, picture);
    const QString code = mena.trimmed();
    if (code.isEmpty())
        return number + ' ' + context.oschook.menafirmy;

    const std::optional<Record> currency = context.db().find(t::meny, "mena = ?", code);
    // A code missing from the table is printed as it stands, behind the number.
    if (!currency)
        return number + ' ' + code;
    const QString symbol = (*currency)[f::zkratka].isEmpty() ? code : (*currency)[f::zkratka];
    return (*currency)[f::umisteni_pred] ? symbol + ' ' + number : number + ' ' + symbol;
}

QString slovy(Money amount)
{
    // Rounded before it is split, so that the hundredths carry over: 12.996 gives 13 and "00". An
    // amount such as -0.004 becomes zero here and so gets no "mínus".
    const Money size = amount.abs().rounded(2);
    const QString crowns = size.whole() == 0 ? "nula" : czechWords(size.whole());
    return (amount < 0 && !size.isZero() ? "mínus " : "") + crowns + ' ' + size.toString(2).right(2) + "/100";
}

} // namespace zepo
