/*
 * Takes account numbers apart, checks them and builds the bank details of the firm or of a
 * document series. `rozdelCisloUctu` splits a text into prefix and basic number, and both the
 * silent `isDomesticAccount` and the asking `kontCislaUctu` rest on it. Both match the pattern
 * first, because the split itself does not look for foreign characters.
 */
#include "core/bank_account.h"

#include "platform/text.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QRegularExpression>

namespace zepo {
namespace {

constexpr int prefixWidth = 6;
constexpr int basicWidth = 10;

Record bankConnection(Database& db, const QString& series)
{
    const QString select = "SELECT cislo_uctu, kod_banky, specificky, iban, swift, ";
    // A series gives its `popis` under the name `pen_ustav`, so callers read the same fields in
    // both cases. An unknown series gives an empty record and not the firm's account.
    const std::optional<Record> found =
        series.isEmpty()
            ? db.first(select + "pen_ustav FROM firma")
            : db.first(select + "popis AS pen_ustav FROM druhdokladu WHERE kod = ? AND modul = 'B'", series);
    return found.value_or(Record(t::firma));
}

const QRegularExpression& digitsBlanksAndOneDash()
{
    // An empty text matches too. The split fills it up with zeros, so it also passes the checks in
    // `kontCislaUctu`.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern("[0-9 ]*-?[0-9 ]*"));
    return pattern;
}

/// Zeros before a figure only fill its places: "0000019" is the prefix 19, and "02000145399" the number
/// 2000145399. Only those beyond the width go, so that no other digit is ever dropped.
QString withinWidth(QString digits, qsizetype width)
{
    while (digits.size() > width && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

} // namespace

bool passesModulo11(const QString& digits, int width)
{
    if (digits.size() > width)
        return false;
    // The weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 from the right are the powers of two modulo 11.
    int remainder = 0;
    // For "19" the remainder is 1 and then 2 * 1 + 9 = 11, which is 0, so it passes. An empty text
    // leaves it at 0, so an account without a prefix passes as well.
    for (const QChar digit : digits)
        remainder = (2 * remainder + digit.digitValue()) % 11;
    return remainder == 0;
}

QString AccountNumber::whole() const
{
    // The basic number is filled to ten places so that the prefix keeps its position: 19 and 123
    // give "190000000123".
    return prefix.isEmpty() ? basic : prefix + basic.rightJustified(basicWidth, u'0');
}

bool AccountNumber::isDomestic() const
{
    return prefix.size() <= prefixWidth && basic.size() <= basicWidth && isDigits(prefix) && isDigits(basic);
}

AccountNumber rozdelCisloUctu(const QString& text)
{
    QString number = QString(text).remove(u' ');
    if (!number.contains(u'-')) {
        // Without a dash the last ten places are the basic number: "192000145399" becomes
        // "0000192000145399" and then "000019-2000145399".
        number = number.rightJustified(prefixWidth + basicWidth, u'0');
        number.insert(number.size() - basicWidth, u'-');
    }

    // What follows a real separator is never as short as a bank code.
    const qsizetype dash = number.indexOf(u'-');
    // At most four characters after the dash are taken for the end of the number and not for a
    // basic number: "123456-0100" has no prefix and the basic number 1234560100, whereas
    // "19-2000145399" is split at its dash.
    const qsizetype prefixEnd = number.size() - dash - 1 > 4 ? dash : 0;
    return {withinWidth(number.left(prefixEnd), prefixWidth),
            withinWidth(number.mid(prefixEnd).remove(u'-'), basicWidth)};
}

bool isDomesticAccount(const QString& text)
{
    return digitsBlanksAndOneDash().match(text).hasMatch() && rozdelCisloUctu(text).isDomestic();
}

namespace {

/// What keeps a number of digits from being an account that banks take; empty when nothing does.
QString accountFault(const AccountNumber& number)
{
    // The lengths are tested first because `passesModulo11` also refuses a part that is too long,
    // and the message would then speak of a mistyped digit.
    if (number.prefix.size() > prefixWidth)
        return QString("Předčíslí účtu může mít nejvýše %1 číslic, zadané jich má %2.")
            .arg(prefixWidth)
            .arg(number.prefix.size());
    if (number.basic.size() > basicWidth)
        return QString("Číslo účtu za předčíslím může mít nejvýše %1 číslic, zadané jich má %2.")
            .arg(basicWidth)
            .arg(number.basic.size());
    // Shown without the zeros that only fill its places.
    const auto checkFailed = [](const QString& part, QString digits) {
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        return part + " „" + digits
               + "“ neprojde kontrolou modulo 11, kterou banky čísla účtů ověřují: nejspíš je v "
                 "něm překlep nebo přehozené číslice.";
    };
    if (!passesModulo11(number.prefix, prefixWidth))
        return checkFailed("Předčíslí účtu", number.prefix);
    if (!passesModulo11(number.basic, basicWidth))
        return checkFailed("Číslo účtu", number.basic);
    return {};
}

} // namespace

bool kontCislaUctu(Context& context, const QString& text)
{
    const QString wrong = "Špatně zadané číslo účtu.";
    if (!digitsBlanksAndOneDash().match(text).hasMatch()) {
        context.messagebox(inputError(
            wrong,
            "Číslo může obsahovat jen číslice, mezery a maximálně jednu pomlčku na oddělení předčíslí účtu."));
        return false;
    }
    // Wrong characters were refused outright above. A wrong length or check sum only raises a
    // question, and the user's answer is the result.
    const QString fault = accountFault(rozdelCisloUctu(text));
    return fault.isEmpty()
           || context.confirm(question("Chyba zadaných údajů", wrong + "\nChcete jej přesto uložit?", fault));
}

QString bankovniUcet(Database& db, const QString& series)
{
    const Record bank = bankConnection(db, series);
    QString line = bank[f::cislo_uctu].trimmed();
    // The code is stored as a number, so its leading zeros are put back: 100 is printed as "0100".
    // Zero means that there is no code.
    if (bank[f::kod_banky] != 0)
        line += " / " + QString::number(bank[f::kod_banky]).rightJustified(4, u'0');
    if (!bank[f::specificky].isEmpty())
        line += " spec. " + bank[f::specificky];
    // The line is 50 characters long in every case: a shorter one is filled with blanks and a
    // longer one is cut.
    return line.leftJustified(50, u' ', true);
}

QString bankovniUstav(Database& db, const QString& series)
{
    return bankConnection(db, series)[f::pen_ustav];
}

QString bankovniIban(Database& db, const QString& series)
{
    const Record bank = bankConnection(db, series);
    // Only a series without an IBAN gives an empty text. For the firm the separator is there even
    // when both parts are empty.
    if (!series.isEmpty() && bank[f::iban].isEmpty())
        return {};
    return bank[f::iban].trimmed() + " / " + bank[f::swift];
}

} // namespace zepo
