#include "programy/payments/order_file.h"

#include "core/bank_account.h"
#include "core/pairing.h"
#include "platform/date.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "schema/fields.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace zepo {
namespace {

/// No bank has wider fields, and a mistyped width must not eat the memory.
constexpr int widestField = 9999;
constexpr int entrepreneurWidth = 80;
constexpr int prefixWidth = 6;
constexpr int basicWidth = 10;

const QString notWritten = " Soubor příkazu nebyl zapsán.";

/// A value in a message, which has room for some 250 characters on as few lines: a line end as an arrow,
/// and a long value cut.
QString shown(const QString& value)
{
    constexpr int longest = 34;
    QString text = QString(value).replace("\r\n", "↵").replace(u'\r', u'↵').replace(u'\n', u'↵');
    for (QChar& character : text) {
        if (character.category() == QChar::Other_Control)
            character = u' ';
    }
    return text.size() > longest ? text.left(longest - 1) + "…" : text;
}

const QString bodyMarker = "{tělo}";
const QStringList sectionMarkers{"{hlavička}", bodyMarker, "{patička}"};

/// What a command writes decides how a width may fit it and how its places are read back.
enum class Kind {
    Literal,
    LineEnd,
    Date,
    /// A name, which its field may cut.
    Text,
    /// A counter that only tells the lines apart, which its field may cut.
    Counter,
    /// An amount, a part of an account, a bank code, a symbol or the count: digits only.
    Number,
};

const std::map<QString, Kind> commandKinds{
    {"CRLF", Kind::LineEnd},           {"VYSTAVENO", Kind::Date},       {"SPLATNOST", Kind::Date},
    {"NAZEVFIRMY", Kind::Text},        {"NAZEVPRIJEMCE", Kind::Text},   {"RADEKPRIKAZU", Kind::Counter},
    {"SEKVENCNICISLO", Kind::Counter}, {"VARIABILNI", Kind::Number},    {"SPECIFICKY", Kind::Number},
    {"KONSTANTNI", Kind::Number},      {"UCETFIRMY", Kind::Number},     {"UCETFIRMY1", Kind::Number},
    {"UCETFIRMY2", Kind::Number},      {"KODBANKYFIRMY", Kind::Number}, {"UCETPRIJEMCE", Kind::Number},
    {"UCETPRIJEMCE1", Kind::Number},   {"UCETPRIJEMCE2", Kind::Number}, {"KODBANKYPRIJEMCE", Kind::Number},
    {"CASTKAKC", Kind::Number},        {"CASTKAHAL", Kind::Number},     {"SUMCASTKAKC", Kind::Number},
    {"SUMCASTKAHAL", Kind::Number},    {"POCETPRIKAZU", Kind::Number},
};

bool isFigure(Kind kind)
{
    return kind == Kind::Number || kind == Kind::Counter;
}

/// "(10)" repeats a value to ten places, "(10, L0)" pads it on the left with zeros and "(10, R)" on the
/// right with blanks.
struct Width {
    int places = 0;
    bool padded = false;
    bool left = false;
    QString filler;
};

struct Command {
    /// Upper-cased, as a message names it.
    QString line;
    Kind kind = Kind::Literal;
    /// Empty for a literal.
    QString word;
    QString literal;
    /// The pattern of a date.
    QString pattern;
    std::optional<Width> width;
    /// The literal that follows in the section, where a field without a width ends.
    QString followedBy;
    /// The command that follows in the section, empty for a literal or none, and its places where it has a
    /// width.
    QString nextWord;
    std::optional<int> nextPlaces;
};

struct Definition {
    std::vector<Command> header;
    std::vector<Command> body;
    std::vector<Command> footer;
};

Width widthOf(const QString& parameter, const QString& line)
{
    static const QRegularExpression shape(R"(^(\d+)\s*(?:,\s*([LR])(.*))?$)");
    const QRegularExpressionMatch parts = shape.match(parameter);
    if (!parts.hasMatch())
        throw UnknownCommand(line);
    bool isNumber = false;
    const int places = parts.captured(1).toInt(&isNumber);
    if (!isNumber || places > widestField)
        throw Error(
            QString("Šířka %1 v řádku předpisu „%2“ je větší, než pole může mít (nejvýše 9 999 míst).")
                .arg(shown(parts.captured(1)), shown(line))
            + notWritten);
    const QString filler = parts.captured(3);
    return {.places = places,
            .padded = !parts.captured(2).isEmpty(),
            .left = parts.captured(2) == u"L",
            .filler = filler.isEmpty() ? " " : filler};
}

/// Upper case as the file's code page has it: a letter whose capital the page lacks, as "µ", stays as it is
/// written rather than become a "?" in the file.
QString upperInCodePage(QString line)
{
    for (QChar& character : line) {
        const QString capital(character.toUpper());
        if (fromCp1250(toCp1250(capital)) == capital)
            character = capital[0];
    }
    return line;
}

QString patterned(QDate date, QString pattern)
{
    const auto digits = [date](const QString& format) {
        return date.toString(format).leftJustified(format.size());
    };
    if (pattern.isEmpty())
        pattern = "RRRRMMDD";
    pattern.replace("DD", digits("dd")).replace("MM", digits("MM"));
    return pattern.count(u'R') == 4 ? pattern.replace("RRRR", digits("yyyy"))
                                    : pattern.replace("RR", digits("yy"));
}

/// A date pattern that writes the whole date in digits: a letter left over, as of "YYYY" or "RRRRR", or a
/// year written three times, would go to the bank in place of the date.
QString soundPattern(const QString& pattern, const QString& line)
{
    static const QRegularExpression letter(R"(\p{L})");
    const qsizetype years = pattern.count(u'R');
    if (!patterned(QDate(2026, 6, 20), pattern).contains(letter) && (years == 0 || years == 2 || years == 4))
        return pattern;
    throw Error(QString("Vzor data „%1“ v řádku předpisu „%2“ nelze zapsat: den se píše DD, měsíc MM a rok "
                        "RRRR nebo RR, a jiná písmena vzor mít nesmí.")
                    .arg(shown(pattern), shown(line))
                + notWritten);
}

/// A text in quotes or a command, and a parameter in brackets; a line that is neither is refused whole,
/// lest a damaged one write something else than its author meant.
Command parsed(const QString& source)
{
    static const QRegularExpression shape(R"re(^(?:"([^()]*)"|([A-Z0-9]+))\s*(?:\(([^()]*)\))?$)re");
    Command command{.line = upperInCodePage(source)};
    const QRegularExpressionMatch parts = shape.match(command.line);
    if (!parts.hasMatch())
        throw UnknownCommand(command.line);
    command.word = parts.captured(2);
    command.literal = parts.captured(1);
    if (!command.word.isEmpty()) {
        const auto kind = commandKinds.find(command.word);
        if (kind == commandKinds.end())
            throw UnknownCommand(command.word);
        command.kind = kind->second;
    }
    const QString parameter = parts.captured(3).trimmed();
    if (command.kind == Kind::Date)
        command.pattern = soundPattern(parameter, command.line);
    else if (command.kind != Kind::LineEnd && !parameter.isEmpty())
        command.width = widthOf(parameter, command.line);
    return command;
}

std::vector<Command> section(const QStringList& definition, const QString& marker)
{
    QStringList lines;
    bool inside = false;
    for (const QString& line : definition) {
        if (inside && !line.startsWith(u'{')) {
            lines << line;
        } else if (inside) {
            inside = false;
        } else if (line == marker) {
            inside = true;
            lines.clear();
        }
    }
    std::vector<Command> commands;
    for (const QString& line : lines)
        commands.push_back(parsed(line));
    for (std::size_t i = 1; i < commands.size(); ++i) {
        if (commands[i].kind == Kind::Literal)
            commands[i - 1].followedBy = commands[i].literal;
        commands[i - 1].nextWord = commands[i].word;
        if (commands[i].width)
            commands[i - 1].nextPlaces = commands[i].width->places;
    }
    return commands;
}

Definition parsedDefinition(const QStringList& definition)
{
    for (const QString& line : definition) {
        if ((line.startsWith(u'{') || line.endsWith(u'}')) && !sectionMarkers.contains(line))
            throw UnknownCommand(line);
    }
    // Without its body a file would go to the bank without a single payment.
    if (!definition.contains(bodyMarker))
        throw Error("V souboru předpisu chybí oddíl " + bodyMarker + ".");
    return {section(definition, "{hlavička}"), section(definition, bodyMarker),
            section(definition, "{patička}")};
}

bool writesAny(const Definition& definition, QStringView stem)
{
    for (const auto* commands : {&definition.header, &definition.body, &definition.footer}) {
        if (std::ranges::any_of(*commands, [stem](const Command& c) { return c.word.startsWith(stem); }))
            return true;
    }
    return false;
}

bool writes(const Definition& definition, QStringView word)
{
    for (const auto* commands : {&definition.header, &definition.body, &definition.footer}) {
        if (std::ranges::any_of(*commands, [word](const Command& c) { return c.word == word; }))
            return true;
    }
    return false;
}

QString repeatedTo(const QString& text, qsizetype width)
{
    return width <= 0 ? QString() : text.repeated(width / text.size() + 1).left(width);
}

/// Between quotes that the definition opened, as around a field of CSV, a quote of the data is doubled so
/// that it cannot close the field.
QString escaped(const QString& value, bool quoted)
{
    return quoted ? QString(value).replace(u'"', "\"\"") : value;
}

/// The value in its places. A doubled quote takes two of them, and a cut never parts the two. An empty
/// text still takes its places, as blanks: a fixed field that wrote nothing would move every field after
/// it, and the bank would read the account from where the amount stands.
QString fitted(const QString& value, const std::optional<Width>& width, bool quoted)
{
    if (!width)
        return escaped(value, quoted);
    const qsizetype places = width->places;
    const QString source =
        width->padded || value.isEmpty() ? value : value.repeated(places / value.size() + 1);
    QString text;
    for (const QChar character : source) {
        const QString piece = escaped(character, quoted);
        if (text.size() + piece.size() > places)
            break;
        text += piece;
    }
    const QString padding = repeatedTo(width->padded ? width->filler : " ", places - text.size());
    return width->left ? padding + text : text + padding;
}

QString q_winxasc(const QString& name)
{
    return withoutDiacritics(name);
}

/// What the data hold, as the file will hold it: a character for each byte, so that a width counts what is
/// written, and a blank for each run of line breaks and other control characters, so that no value ends a
/// line or starts another.
QString clean(const QString& value)
{
    QString text;
    bool broken = false;
    for (const QChar character : fromCp1250(toCp1250(value))) {
        const bool control = character.category() == QChar::Other_Control;
        if (!control)
            text += character;
        else if (!broken)
            text += u' ';
        broken = control;
    }
    return text;
}

Money totalOf(const PaymentOrder& order)
{
    Money total;
    for (const Record& item : order.items)
        total += item.orEmpty(f::uhradit).rounded(2);
    return total;
}

/// The item as the user knows it: its document, as lists show it, and its payee, where it has them.
QString payee(const Record& item)
{
    QStringList names;
    if (const QString document = item.orEmpty(f::doklad); !document.trimmed().isEmpty())
        names << shownDocumentNumber(document).simplified();
    if (const QString name = item.orEmpty(f::firma_nazev).trimmed(); !name.isEmpty())
        names << shown(name);
    return names.isEmpty() ? QString() : " (" + names.join(", ") + ')';
}

/// Where a command writes, as a message names it.
QString rowName(qint64 counter, const Record& item)
{
    return QString("u položky %1%2").arg(counter).arg(payee(item));
}

/// No digit but 0, or none at all.
bool isZeros(QStringView digits)
{
    return std::ranges::all_of(digits, [](QChar digit) { return digit == u'0'; });
}

/// Blanks at the ends of a value are no part of it, unlike a tab or a line end.
QString withoutOuterBlanks(const QString& value)
{
    qsizetype from = 0;
    qsizetype to = value.size();
    while (from < to && value[from] == u' ')
        ++from;
    while (to > from && value[to - 1] == u' ')
        --to;
    return value.mid(from, to - from);
}

/// A symbol is at most ten digits and nothing else. A bank parts a line at its blanks, so that "1 03000558"
/// before the bank code 0800 would be read as the symbol 1, the bank 0300 and the constant symbol 0558;
/// and a letter, a slash or a quote would go into the places of a figure.
void requireSymbol(const QString& field, const QString& value, qint64 counter, const Record& item)
{
    constexpr int symbolDigits = 10;
    const QString symbol = withoutOuterBlanks(value);
    if (symbol.size() <= symbolDigits && isDigits(symbol))
        return;
    throw Error(QString("%1 „%2“ %3 nelze zapsat: symbol má nejvýše 10 číslic a nic jiného, ani mezeru, "
                        "kterou banka čte jako konec pole.")
                    .arg(field, shown(value), rowName(counter, item))
                + notWritten);
}

/// The account as the message names it: `whose`, the account and `after`.
QString accountNamed(const QString& account, const QString& whose, const QString& after)
{
    return QString("%1 „%2“%3").arg(whose, shown(account.trimmed()), after);
}

/// An account as a bank reads it: digits and at most one dash, a prefix of at most 6 digits and a number of
/// at most 10. The message names it as `whose`, the account and `after`; the bank's rules of its parts
/// follow from the table of figures.
void requireSoundAccount(const QString& account, const QString& whose, const QString& after)
{
    const QString number = withoutOuterBlanks(account);
    const QString named = accountNamed(account, whose, after);
    // "2000145399 0800" is the account 20001453990800 to a bank that drops the blank, and 2000145399 to one
    // that ends the field there.
    if (number.contains(u' '))
        throw Error(
            named
            + " má mezi číslicemi mezeru: kód banky za ní by banka přečetla jako část účtu. Zadejte ho "
              "v jeho vlastním poli."
            + notWritten);
    if (!isDomesticAccount(number))
        throw Error(named
                    + " nelze zapsat: předčíslí má nejvýše 6 číslic, číslo účtu 10, a mezi nimi smí stát jen "
                      "jedna pomlčka."
                    + notWritten);
    const AccountNumber parts = rozdelCisloUctu(number);
    // A bank reads the digits before a dash as the prefix, and so "19-1003" as the number 1003 with the
    // prefix 19; read as a number alone, which it is when a bank code rather follows the dash, it would be
    // 191003.
    if (const qsizetype dash = number.indexOf(u'-'); parts.prefix.isEmpty() && !isZeros(number.left(dash))) {
        const QString after = number.mid(dash + 1);
        throw Error(named
                    + (after.isEmpty()
                           ? QString(" nelze zapsat: za pomlčkou chybí číslo účtu.")
                           : QString(" nelze zapsat: za pomlčkou stojí jen „%1“, což může být číslo "
                                     "účtu i kód banky. Kód banky zadejte v jeho vlastním poli, "
                                     "číslo účtu doplňte zleva nulami na 10 číslic.")
                                 .arg(after))
                    + notWritten);
    }
}

/// What each command writes at the item in hand.
class Composer {
public:
    Composer(const PaymentOrder& order, QTime time)
        : m_order(order), m_sequence(time.hour() * 100 + time.minute())
    {
        setAmount("SUMCASTKA", totalOf(order));
        setAccount("FIRMY", order.cislo_uctu, order.kod_banky);
        m_values["NAZEVFIRMY"] =
            clean(q_winxasc(order.firma.trimmed() + ' ' + order.podnikatel.leftJustified(entrepreneurWidth)));
        m_values["POCETPRIKAZU"] = QString::number(order.items.size());
    }

    void setItem(const Record& item, qint64 counter)
    {
        setAmount("CASTKA", item.orEmpty(f::uhradit).rounded(2));
        setAccount("PRIJEMCE", item.orEmpty(f::cis_uctu), item.orEmpty(f::kod_banky));
        m_values["VARIABILNI"] = clean(item.orEmpty(f::variabilni)).trimmed();
        m_values["KONSTANTNI"] = QString::number(item.orEmpty(f::konst_symb));
        m_values["SPECIFICKY"] = clean(item.orEmpty(f::specificky)).trimmed();
        m_values["NAZEVPRIJEMCE"] = clean(q_winxasc(item.orEmpty(f::firma_nazev).trimmed())).trimmed();
        m_values["RADEKPRIKAZU"] = QString::number(counter);
        m_values["SEKVENCNICISLO"] = QString::number(m_sequence + counter);
    }

    /// The line written so far has opened a quote and not closed it.
    bool quoted() const { return m_quoted; }

    QString written(const Command& command)
    {
        switch (command.kind) {
        case Kind::LineEnd:
            m_quoted = false;
            return "\r\n";
        case Kind::Date:
            return patterned(command.word == u"VYSTAVENO" ? m_order.vystaveno : m_order.splatnost,
                             command.pattern);
        case Kind::Literal: {
            const QString literal = fitted(command.literal, command.width, false);
            m_quoted = m_quoted != (literal.count(u'"') % 2 == 1);
            return literal;
        }
        default:
            return fitted(m_values.at(command.word), command.width, m_quoted);
        }
    }

    /// A name may be cut to its field, and so may the counters that only tell the lines apart. An amount,
    /// an account, a bank or a symbol cut short would send another payment than the one ordered. Only a
    /// text may repeat itself to fill a width without a filler, and a figure takes a filler only on its
    /// left and only of zeros or blanks: a figure repeated or filled on its right is another figure.
    void requireFit(const Command& command) const
    {
        if (!command.width || !(isFigure(command.kind) || command.kind == Kind::Text))
            return;
        const Width& width = *command.width;
        const QString& value = m_values.at(command.word);
        const qsizetype size = escaped(value, m_quoted).size();
        const QString places =
            QString("%1 míst, která jí předpis dává v poli %2").arg(width.places).arg(command.word);
        if (size > width.places && command.kind == Kind::Number)
            throw Error(QString("Hodnota „%1“ se nevejde do %2.").arg(shown(value), places) + notWritten);
        if (size < width.places && !width.padded && command.kind != Kind::Text)
            throw Error(QString("Hodnota „%1“ nevyplní %2, a číslo se nesmí opakovat. Dejte šířce výplň, "
                                "například (%3, L0).")
                            .arg(shown(value), places)
                            .arg(width.places)
                        + notWritten);
        const bool soundFiller = width.left && (width.filler == u"0" || width.filler == u" ");
        if (size < width.places && width.padded && isFigure(command.kind) && !soundFiller)
            throw Error(
                QString("Hodnotu „%1“ v poli %2 nelze doplnit výplní „%3“ %4: číslo se doplňuje jen "
                        "zleva nulami nebo mezerami, například (%5, L0).")
                    .arg(shown(value), command.word, shown(width.filler), width.left ? "zleva" : "zprava")
                    .arg(width.places)
                + notWritten);
    }

private:
    void setAmount(const QString& stem, Money amount)
    {
        const QString digits = amount.toString(2);
        m_values[stem + "KC"] = digits.chopped(3);
        m_values[stem + "HAL"] = digits.right(2);
    }

    void setAccount(const QString& whose, const QString& account, qint64 bank)
    {
        const AccountNumber number = rozdelCisloUctu(clean(account));
        m_values["UCET" + whose] = number.whole();
        m_values["UCET" + whose + '1'] = number.prefix;
        m_values["UCET" + whose + '2'] = number.basic;
        m_values["KODBANKY" + whose] = QString::number(bank);
    }

    const PaymentOrder& m_order;
    int m_sequence;
    bool m_quoted = false;
    /// What each command stands for at the item in hand.
    std::map<QString, QString> m_values;
};

/// Runs the commands of a definition over one item after another: the header and the footer with the
/// first item, the body with each.
template <typename Step>
void walk(const Definition& definition, const PaymentOrder& order, Composer& composer, Step&& step)
{
    const Record first = order.items.empty() ? Record() : order.items.front();
    composer.setItem(first, 0);
    for (const Command& command : definition.header)
        step(command, first, QString("v hlavičce"));
    qint64 counter = 0;
    for (const Record& item : order.items) {
        composer.setItem(item, ++counter);
        const QString row = rowName(counter, item);
        for (const Command& command : definition.body)
            step(command, item, row);
    }
    composer.setItem(first, counter);
    for (const Command& command : definition.footer)
        step(command, first, QString("v patičce"));
}

/// Two sound accounts that a bank reads as one.
bool isSameAccount(const QString& one, const QString& other)
{
    const AccountNumber a = rozdelCisloUctu(clean(one));
    const AccountNumber b = rozdelCisloUctu(clean(other));
    return significantDigits(a.prefix) == significantDigits(b.prefix)
           && significantDigits(a.basic) == significantDigits(b.basic);
}

/// A figure of the order, worked out from the order itself rather than from what was written.
struct Ordered {
    QString figure;
    /// An account that no field can hold whole, which no place can give back.
    bool writable = true;
};

Ordered orderedFigure(const QString& word, const PaymentOrder& order, const Record& item)
{
    const auto crowns = [](Money amount) { return Ordered{QString::number(amount.rounded(2).whole())}; };
    const auto hellers = [](Money amount) {
        return Ordered{QString::number(amount.rounded(2).abs().raw() / 100 % 100)};
    };
    const auto account = [&word](const QString& text) -> Ordered {
        const AccountNumber number = rozdelCisloUctu(text);
        if (!isDomesticAccount(text))
            return {text.trimmed(), false};
        if (word.endsWith(u'1'))
            return {number.prefix};
        if (word.endsWith(u'2'))
            return {number.basic};
        return {number.prefix + number.basic.rightJustified(basicWidth, u'0')};
    };
    const Money amount = item.orEmpty(f::uhradit);
    if (word == u"CASTKAKC")
        return crowns(amount);
    if (word == u"CASTKAHAL")
        return hellers(amount);
    if (word == u"SUMCASTKAKC")
        return crowns(totalOf(order));
    if (word == u"SUMCASTKAHAL")
        return hellers(totalOf(order));
    if (word.startsWith(u"UCETFIRMY"))
        return account(order.cislo_uctu);
    // No place can give back a payee's account or bank that the order lacks.
    if (word.startsWith(u"UCETPRIJEMCE"))
        return item.orEmpty(f::cis_uctu).trimmed().isEmpty() ? Ordered{{}, false}
                                                             : account(item.orEmpty(f::cis_uctu));
    if (word == u"KODBANKYFIRMY")
        return {QString::number(order.kod_banky)};
    if (word == u"KODBANKYPRIJEMCE")
        return item.orEmpty(f::kod_banky) == 0 ? Ordered{{}, false}
                                               : Ordered{QString::number(item.orEmpty(f::kod_banky))};
    if (word == u"KONSTANTNI")
        return {QString::number(item.orEmpty(f::konst_symb))};
    if (word == u"VARIABILNI")
        return {clean(item.orEmpty(f::variabilni)).trimmed()};
    if (word == u"SPECIFICKY")
        return {clean(item.orEmpty(f::specificky)).trimmed()};
    return {QString::number(order.items.size())};
}

// The bank's rules of the figures of an order, as a table: the export holds the order to them before the file
// is composed, and the read-back each figure that the bank would read from the file.

/// Whose a figure is.
enum class Whose { Payer, Payee, Order };

/// What a figure is checked against besides its digits and its range.
enum class Against { Nothing, Modulo11, BankCodes };

constexpr qint64 unbounded = std::numeric_limits<qint64>::max();
constexpr qint64 tenDigits = 9'999'999'999;

/// The bank's rule of one figure. `commands` write it, the first as the order holds it; an amount is written
/// by two, its crowns and its hellers, and is held to its rule in hellers. The whole account writes both
/// parts of it. `digits` is the most digits that it has (0: as many as its width holds), `least` and `most`
/// are its range. The rule holds where the definition writes a command that begins with `stem`, or in every
/// definition when that is empty.
struct FigureRule {
    QStringList commands;
    QString stem;
    Whose whose;
    int digits;
    qint64 least;
    qint64 most;
    Against against;
    /// As a message names what the order lacks when the figure is below its least.
    const char* lacking;
    /// The commands, as the help writes them, of which the body must write one for every item: a bank
    /// pays no item without them. Empty where the body may leave the figure out.
    const char* ofEveryItem = "";
};

// clang-format off
const FigureRule figureRules[] = {
    {{"CASTKAKC", "CASTKAHAL"}, {}, Whose::Payee, 0, 1, unbounded, Against::Nothing, "částku",
     "CastkaKc a CastkaHal"},
    {{"VARIABILNI"}, {}, Whose::Payee, 10, 0, tenDigits, Against::Nothing, ""},
    {{"SPECIFICKY"}, {}, Whose::Payee, 10, 0, tenDigits, Against::Nothing, ""},
    {{"KONSTANTNI"}, {}, Whose::Payee, 10, 0, tenDigits, Against::Nothing, ""},
    {{"UCETPRIJEMCE1", "UCETPRIJEMCE"}, "UCETPRIJEMCE", Whose::Payee, 6, 0, 999'999, Against::Modulo11, ""},
    {{"UCETPRIJEMCE2", "UCETPRIJEMCE"}, "UCETPRIJEMCE", Whose::Payee, 10, 1, tenDigits, Against::Modulo11,
     "číslo účtu příjemce", "UcetPrijemce"},
    {{"KODBANKYPRIJEMCE"}, "KODBANKYPRIJEMCE", Whose::Payee, 4, 1, 9999, Against::BankCodes,
     "kód banky příjemce", "KodBankyPrijemce"},
    {{"UCETFIRMY1", "UCETFIRMY"}, "UCETFIRMY", Whose::Payer, 6, 0, 999'999, Against::Modulo11, ""},
    {{"UCETFIRMY2", "UCETFIRMY"}, "UCETFIRMY", Whose::Payer, 10, 1, tenDigits, Against::Modulo11,
     "číslo vašeho účtu, ze kterého se platí"},
    {{"KODBANKYFIRMY"}, "KODBANKYFIRMY", Whose::Payer, 4, 1, 9999, Against::BankCodes, "kód banky vašeho účtu"},
    {{"SUMCASTKAKC", "SUMCASTKAHAL"}, "SUMCASTKA", Whose::Order, 0, 1, unbounded, Against::Nothing, "částku"},
    {{"POCETPRIKAZU"}, "POCETPRIKAZU", Whose::Order, 0, 1, unbounded, Against::Nothing, "položku"},
};
// clang-format on

/// An amount with the places that it has beyond the hellers, as 0,004.
QString withItsPlaces(Money amount)
{
    QString text = formatNumber(amount, 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

bool isAmount(const FigureRule& rule)
{
    return rule.commands.size() == 2 && rule.commands[1].endsWith(u"HAL");
}

bool isAccountPart(const FigureRule& rule)
{
    return rule.against == Against::Modulo11;
}

/// How a figure breaks its rule.
enum class Breach { None, NoFigure, Below, Above, CheckDigits, UnknownBank, ClosedBank };

/// `figure` is the digits as the bank reads them, an amount in hellers.
Breach breachOf(const FigureRule& rule, const QString& figure, const BankCodes& banks)
{
    // A qint64 holds 18 digits whatever they are.
    constexpr int mostDigits = 18;
    const QString digits = significantDigits(figure);
    if (!isDigits(figure) || digits.size() > (rule.digits > 0 ? rule.digits : mostDigits))
        return Breach::NoFigure;
    const qint64 value = digits.isEmpty() ? 0 : digits.toLongLong();
    if (value < rule.least)
        return Breach::Below;
    if (value > rule.most)
        return Breach::Above;
    if (rule.against == Against::Modulo11 && !passesModulo11(digits, rule.digits))
        return Breach::CheckDigits;
    if (rule.against == Against::BankCodes) {
        const auto bank = banks.find(value);
        if (bank == banks.end())
            return Breach::UnknownBank;
        if (bank->second.uzavreno)
            return Breach::ClosedBank;
    }
    return Breach::None;
}

/// A figure of the order as its rule takes it: digits, and an amount in hellers.
QString figureOf(const FigureRule& rule, const PaymentOrder& order, const Record& item)
{
    const auto hellers = [](Money amount) { return QString::number(amount.rounded(2).raw() / 100); };
    if (rule.commands.front() == u"CASTKAKC")
        return hellers(item.orEmpty(f::uhradit));
    if (rule.commands.front() == u"SUMCASTKAKC")
        return hellers(totalOf(order));
    return orderedFigure(rule.commands.front(), order, item).figure;
}

bool appliesTo(const FigureRule& rule, const Definition& definition)
{
    return rule.stem.isEmpty() || writesAny(definition, rule.stem);
}

/// Whether the body writes the figure of a rule for every item: a command that begins with its stem, or
/// one of its commands where it has none.
bool bodyWrites(const FigureRule& rule, const Definition& definition)
{
    return std::ranges::any_of(definition.body, [&rule](const Command& command) {
        return rule.stem.isEmpty() ? rule.commands.contains(command.word)
                                   : command.word.startsWith(rule.stem);
    });
}

/// A definition whose body leaves out what a bank pays an item by composes a file that pays nothing, or
/// pays the header's figures for every item: each item would go out marked as printed and stay unpaid.
void requireFiguresOfEveryItem(const Definition& definition)
{
    QStringList lacking;
    QStringList commands;
    for (const FigureRule& rule : figureRules) {
        if (*rule.ofEveryItem == '\0' || bodyWrites(rule, definition))
            continue;
        lacking << rule.lacking;
        commands << rule.ofEveryItem;
    }
    if (lacking.isEmpty())
        return;
    const auto listed = [](QStringList words, const char* last) {
        const QString end = words.takeLast();
        return words.isEmpty() ? end : words.join(", ") + last + end;
    };
    throw Error(QString("Předpis v oddílu %1 nezapisuje u položek %2: bez toho banka platby neprovede. "
                        "Doplňte tam %3 %4.")
                    .arg(bodyMarker, listed(lacking, " ani "),
                         commands.size() > 1 || commands.front().contains(u' ') ? "příkazy" : "příkaz",
                         listed(commands, " a "))
                + notWritten);
}

QString bankName(const BankCodes& banks, qint64 code)
{
    const auto bank = banks.find(code);
    // Short, lest the message outgrow what its box shows.
    constexpr int longest = 24;
    const QString name = bank == banks.end() ? QString() : bank->second.popis.trimmed();
    if (name.isEmpty())
        return QString::number(code);
    return QString("%1 (%2)").arg(code).arg(name.size() > longest ? name.left(longest - 1) + "…" : name);
}

/// Holds the order to the rules of its figures of `whose`, at the item in hand (its `counter`, 0 for the
/// payer and the order): first whether each is there and within its range, then what it is checked against.
void requireRules(const Definition& definition, const PaymentOrder& order, Whose whose, const Record& item,
                  qint64 counter)
{
    const QString series =
        order.banka.isEmpty() ? QString("Příkaz nemá") : "Bankovní řada " + order.banka + " nemá";
    const QString inSeries = order.banka.isEmpty() ? QString() : " v bankovní řadě " + order.banka;
    const QString where = whose == Whose::Payee ? ' ' + rowName(counter, item) : inSeries;
    // An item without a document is the single order, which has nothing else to pay, and whose bank code is
    // typed in the order itself.
    const bool ofDocument = !item.orEmpty(f::doklad).trimmed().isEmpty();
    const QString orLeaveOut = ofDocument ? QString(", nebo položku vyřaďte") : QString();
    const QString fixIt =
        whose != Whose::Payee ? QString(" Opravte kód u bankovní řady v číselníku Druhy dokladů.")
        : ofDocument          ? QString(" Opravte kód v dokladu či v adresáři, nebo položku vyřaďte.")
                              : QString(" Opravte kód banky v příkazu.");
    const QString account = whose == Whose::Payee ? item.orEmpty(f::cis_uctu) : order.cislo_uctu;
    const QString accountWhose = whose == Whose::Payee ? "Číslo účtu příjemce" : "Číslo vašeho účtu";
    for (const bool against : {false, true}) {
        for (const FigureRule& rule : figureRules) {
            if (rule.whose != whose || !appliesTo(rule, definition))
                continue;
            const QString figure = figureOf(rule, order, item);
            const Breach breach = breachOf(rule, figure, order.banky);
            const bool checked = breach == Breach::CheckDigits || breach == Breach::UnknownBank
                                 || breach == Breach::ClosedBank;
            if (breach == Breach::None || checked != against)
                continue;
            const qint64 code = significantDigits(figure).toLongLong();
            switch (breach) {
            case Breach::Below:
                if (isAmount(rule) && whose == Whose::Payee) {
                    const Money amount = item.orEmpty(f::uhradit);
                    const bool exact = amount == amount.rounded(2);
                    throw Error(QString("Položka %1%2 nemá co uhradit: její částka je %3%4. Příkaz k úhradě "
                                        "platí jen kladné částky: doplňte ji%5.")
                                    .arg(counter)
                                    .arg(payee(item), exact ? formatNumber(amount) : withItsPlaces(amount),
                                         exact ? QString() : ", na haléře 0,00", orLeaveOut)
                                + notWritten);
                }
                if (whose == Whose::Payee) {
                    // Only where the account is missing: an item with an account and an IBAN but no bank code
                    // lacks the code.
                    const QString iban = item.orEmpty(f::iban).trimmed();
                    const bool noAccount =
                        isZeros(QString(item.orEmpty(f::cis_uctu)).remove(u' ').remove(u'-'));
                    if (!iban.isEmpty() && noAccount)
                        throw Error(
                            QString("Položka %1%2 nemá číslo účtu příjemce, %3 jen IBAN %4. Ten tuzemský "
                                    "příkaz nenese: zaplaťte ji zahraniční platbou, nebo doplňte účet.")
                                .arg(counter)
                                .arg(payee(item), ofDocument ? "doklad má" : "příkaz má", shown(iban))
                            + notWritten);
                    throw Error(QString("Položka %1%2 nemá %3. Doplňte ho%4.")
                                    .arg(counter)
                                    .arg(payee(item), rule.lacking,
                                         ofDocument ? QString(", nebo položku z příkazu vyřaďte") : QString())
                                + notWritten);
                }
                if (whose == Whose::Payer)
                    throw Error(series + ' ' + rule.lacking
                                + ". Doplňte ho u bankovní řady v číselníku Druhy "
                                  "dokladů."
                                + notWritten);
                throw Error(QString("Příkaz nemá žádnou %1.").arg(rule.lacking) + notWritten);
            case Breach::NoFigure:
            case Breach::Above:
                throw Error(QString("Pole %1%2 nelze zapsat: „%3“ má víc číslic, než banka v poli čte.")
                                .arg(rule.commands.front(), where, shown(figure))
                            + notWritten);
            case Breach::CheckDigits:
                throw Error(
                    accountNamed(account, accountWhose, where)
                    + QString(" neprojde kontrolou modulo 11, kterou banky čísla účtů ověřují: v %1 je "
                              "nejspíš překlep.")
                          .arg(rule.commands.front().endsWith(u'1') ? "předčíslí" : "čísle účtu")
                    + notWritten);
            case Breach::UnknownBank:
                throw Error(QString("Kód banky %1 %2%3 není v číselníku Bankovní směrové kódy.")
                                .arg(code)
                                .arg(whose == Whose::Payee ? "příjemce" : "vašeho účtu", where)
                            + fixIt + notWritten);
            case Breach::ClosedBank:
                throw Error(QString("Banka %1 %2%3 je v číselníku Bankovní směrové kódy uzavřená.")
                                .arg(bankName(order.banky, code),
                                     whose == Whose::Payee ? "příjemce" : "vašeho účtu", where)
                            + fixIt + notWritten);
            case Breach::None:
                break;
            }
        }
    }
}

/// An order as the bank will read it, before anything is composed: an account cut or misread, or a symbol
/// that runs into the next field, would send the money elsewhere; an amount of another currency would be
/// paid as so many of the firm's; a negative amount is no payment, and an item of nothing a bank refuses.
/// How each figure is read comes first, and then the bank's rules of the figures.
void requireSoundOrder(const Definition& definition, const PaymentOrder& order)
{
    requireFiguresOfEveryItem(definition);
    requireFirmCurrency(order.items, order.mena, notWritten);
    // A domestic order carries its amounts without their currency, and a bank reads them in that of the
    // account that pays: 500,50 Kč paid from an account in euros could leave as 500,50 EUR.
    if (const QString account = order.menaUctu.trimmed();
        !account.isEmpty() && account.compare(order.mena.trimmed(), Qt::CaseInsensitive) != 0)
        throw Error(
            QString("%1 vede účet v měně %2. Tuzemský příkaz nese jen částky bez měny a z účtu v %2 "
                    "by je banka mohla zaplatit v %2 místo v %3. Vyberte bankovní řadu účtu v %3.")
                .arg(order.banka.isEmpty() ? QString("Bankovní řada") : "Bankovní řada " + order.banka,
                     shown(account), order.mena.trimmed())
            + notWritten);
    const Record none;
    if (writesAny(definition, u"UCETFIRMY"))
        requireSoundAccount(order.cislo_uctu, "Číslo vašeho účtu",
                            order.banka.isEmpty() ? QString() : " v bankovní řadě " + order.banka);
    requireRules(definition, order, Whose::Payer, none, 0);
    const bool payeeAccounts = writesAny(definition, u"UCETPRIJEMCE");
    qint64 counter = 0;
    for (const Record& item : order.items) {
        ++counter;
        const Money amount = item.orEmpty(f::uhradit);
        // Shown with the places it has, lest a fraction of a heller read as a negative 0,00.
        if (amount < 0)
            throw Error(
                QString("Položka %1%2 má zápornou částku %3. Příkaz k úhradě platí jen kladné částky.")
                    .arg(counter)
                    .arg(payee(item), formatNumber(amount, amount == amount.rounded(2) ? 2 : 4))
                + notWritten);
        requireSymbol("Variabilní symbol", item.orEmpty(f::variabilni), counter, item);
        requireSymbol("Specifický symbol", item.orEmpty(f::specificky), counter, item);
        requireSymbol("Konstantní symbol", QString::number(item.orEmpty(f::konst_symb)), counter, item);
        if (payeeAccounts)
            requireSoundAccount(item.orEmpty(f::cis_uctu), "Číslo účtu příjemce",
                                ' ' + rowName(counter, item));
        requireRules(definition, order, Whose::Payee, item, counter);
        // The account that pays is no payee: a supplier's account mistyped as the firm's own would leave
        // the invoice unpaid, and a bank refuses such an item, some the whole file.
        if (payeeAccounts && isSameAccount(item.orEmpty(f::cis_uctu), order.cislo_uctu)
            && item.orEmpty(f::kod_banky) == order.kod_banky)
            throw Error(QString("Položka %1%2 platí na účet %3/%4, ze kterého se platí%5. %6")
                            .arg(counter)
                            .arg(payee(item), shown(order.cislo_uctu.trimmed()),
                                 QString::number(order.kod_banky).rightJustified(4, u'0'),
                                 order.banka.isEmpty() ? QString() : " v bankovní řadě " + order.banka,
                                 item.orEmpty(f::doklad).trimmed().isEmpty()
                                     ? QString("Opravte číslo účtu příjemce v příkazu.")
                                     : QString("Opravte číslo účtu příjemce v dokladu či v adresáři, nebo "
                                               "položku vyřaďte."))
                        + notWritten);
    }
    requireRules(definition, order, Whose::Order, order.items.empty() ? none : order.items.front(), 0);
    // A date left empty would be written as blanks, where the bank reads the day to pay on or the day of
    // the order.
    for (const auto& [word, date, name] : {std::tuple{u"SPLATNOST", order.splatnost, "datum splatnosti"},
                                           std::tuple{u"VYSTAVENO", order.vystaveno, "datum vystavení"}}) {
        if (writes(definition, word) && !isCalendarDay(date))
            throw Error(QString("Příkaz nemá %1, které předpis zapisuje: banka by místo něj přečetla mezery. "
                                "Doplňte ho v příkazu.")
                            .arg(name)
                        + notWritten);
    }
}

/// Why the bank would not take a figure that it reads from the file.
QString breachRead(Breach breach, const FigureRule& rule, const QString& figure, const BankCodes& banks)
{
    switch (breach) {
    case Breach::NoFigure:
    case Breach::Above:
        return "a to má víc číslic, než banka v poli čte";
    case Breach::Below:
        return isAmount(rule) ? "a platbu bez částky banka odmítne"
                              : "a to pole nesmí být prázdné ani nulové";
    case Breach::CheckDigits:
        return "a to neprojde kontrolou modulo 11";
    case Breach::UnknownBank:
        return "a ten kód v číselníku Bankovní směrové kódy není";
    case Breach::ClosedBank:
        return QString("a banka %1 je v číselníku Bankovní směrové kódy uzavřená")
            .arg(bankName(banks, significantDigits(figure).toLongLong()));
    case Breach::None:
        break;
    }
    return {};
}

/// Reads a composed file by the places and widths of its definition, as the bank will.
class ReadBack {
public:
    ReadBack(QString file, const PaymentOrder& order)
        : m_file(std::move(file)), m_order(order), m_banks(order.banky)
    {}

    void read(const Command& command, const QString& written, bool quoted, const Ordered& ordered,
              const Record& item, const QString& row)
    {
        const qsizetype places = command.width ? command.width->places : written.size();
        const QString found = m_file.mid(m_at, places);
        // A field without a width ends, outside quotes, where the separator that follows it begins, as in a
        // line of CSV: a name "Alfa, s.r.o." before a comma would be two fields, and each field after it
        // would be read from the one before. A text of the definition's own is written as its author meant,
        // as two commas for a column left empty.
        if (command.kind != Kind::Literal && !command.width && !quoted && isSeparator(command.followedBy)) {
            const qsizetype end = m_file.indexOf(command.followedBy.front(), m_at);
            if (end >= 0 && end < m_at + places)
                differs(command.word.isEmpty() ? command.line : command.word, row,
                        m_file.mid(m_at, end - m_at), written);
        }
        if (command.kind == Kind::Number && !command.width)
            requireEndOfDigits(command, row, written);
        m_at += places;
        if (command.kind == Kind::Number) {
            const QString figure = significantDigits(quoted ? QString(found).replace("\"\"", "\"") : found);
            const QString wanted = significantDigits(ordered.figure);
            if (!ordered.writable && ordered.figure.isEmpty())
                throw Error(QString("Soubor by neodpovídal příkazu: v poli %1 %2 by banka přečetla „%3“, ale "
                                    "příkaz tu nic neudává.")
                                .arg(shown(command.word), row, shown(found))
                            + notWritten);
            // A blank parts the field, and a bank reads no letter as a digit.
            if (!isDigits(figure))
                throw Error(
                    QString("Soubor by neodpovídal příkazu: v poli %1 %2 by banka přečetla „%3“, a to "
                            "není číslo.")
                        .arg(shown(command.word), row, shown(found))
                    + notWritten);
            if (!ordered.writable || figure != wanted)
                differs(command.word, row, found, wanted.isEmpty() ? "0" : ordered.figure);
            requireRead(command.word, figure, found, item, row);
        } else if (found != written) {
            differs(command.word.isEmpty() ? command.line : command.word, row, found, written);
        }
    }

    void finish() const
    {
        if (m_at < m_file.size())
            throw Error(QString("Soubor by neodpovídal příkazu: za jeho posledním polem by zbylo „%1“.")
                            .arg(shown(m_file.mid(m_at)))
                        + notWritten);
        // An amount is read whole from its crowns and its hellers: a definition that writes only one of them
        // pays 100,00 for 100,50, or 0,50.
        for (const auto& [at, amount] : m_amounts) {
            const FigureRule& rule = figureRules[at.first];
            const qint64 read = amount.crowns.value_or(0) * 100 + amount.hellers.value_or(0);
            if (read != amount.ordered) {
                const bool sum = rule.whose == Whose::Order;
                throw Error(
                    QString("Soubor by neodpovídal příkazu: předpis zapisuje z %1 %2 %3 jen %4, takže "
                            "by banka %5 %6. Doplňte do předpisu příkaz %7.")
                        .arg(sum ? "celkové částky" : "částky", formatNumber(hellersAsMoney(amount.ordered)),
                             at.second, amount.crowns ? "koruny" : "haléře",
                             sum ? "přečetla součet" : "zaplatila", formatNumber(hellersAsMoney(read)),
                             commandAsWritten(amount.crowns ? rule.commands[1] : rule.commands[0]))
                    + notWritten);
            }
            if (const Breach breach = breachOf(rule, QString::number(read), m_banks); breach != Breach::None)
                throw Error(QString("Soubor by neodpovídal příkazu: v poli %1 %2 by banka přečetla částku "
                                    "„%3“, %4.")
                                .arg(amount.fields.join(" a "), at.second, formatNumber(hellersAsMoney(read)),
                                     breachRead(breach, rule, {}, m_banks))
                            + notWritten);
        }
    }

private:
    /// The crowns and the hellers of an amount as the file gives them, each where it is written; every copy
    /// of a part is held to the order on its own.
    struct Amount {
        std::optional<qint64> crowns;
        std::optional<qint64> hellers;
        /// In hellers.
        qint64 ordered = 0;
        QStringList fields;
    };

    static Money hellersAsMoney(qint64 hellers) { return Money::fromRaw(hellers * 100); }

    /// "SUMCASTKAHAL" as the help writes it, "SumCastkaHal".
    static QString commandAsWritten(const QString& word)
    {
        return QString(word.startsWith(u"SUM") ? "Sum" : "") + "Castka"
               + (word.endsWith(u"HAL") ? "Hal" : "Kc");
    }

    /// Holds a figure read to the rules of the figures that its command writes: the whole account to those
    /// of its prefix and its number.
    void requireRead(const QString& word, const QString& figure, const QString& found, const Record& item,
                     const QString& row)
    {
        for (std::size_t at = 0; at < std::size(figureRules); ++at) {
            const FigureRule& rule = figureRules[at];
            if (!rule.commands.contains(word))
                continue;
            if (isAmount(rule)) {
                Amount& amount = m_amounts[{at, row}];
                const qint64 part = figure.isEmpty() ? 0 : figure.toLongLong();
                (word.endsWith(u"HAL") ? amount.hellers : amount.crowns) = part;
                amount.ordered = figureOf(rule, m_order, item).toLongLong();
                if (!amount.fields.contains(word))
                    amount.fields << word;
                continue;
            }
            QString part = figure;
            if (isAccountPart(rule) && !rule.commands.front().endsWith(word.back()))
                part = rule.commands.front().endsWith(u'1')
                           ? figure.chopped(std::min<qsizetype>(figure.size(), basicWidth))
                           : figure.right(basicWidth);
            if (const Breach breach = breachOf(rule, part, m_banks); breach != Breach::None)
                throw Error(QString("Soubor by neodpovídal příkazu: v poli %1 %2 by banka přečetla „%3“, %4.")
                                .arg(shown(word), row, shown(found), breachRead(breach, rule, part, m_banks))
                            + notWritten);
        }
    }

    /// A figure without a width ends where its digits do, and a bank reads a digit that follows it as one of
    /// its own: "77" before the constant symbol "0308" is the symbol 770308, and 12,00 before the variable
    /// symbol 77 the amount 1 200,77. Only two figures read together as one: the crowns of an amount and its
    /// two digits of hellers, the amount in hellers, and the prefix of an account and its number of ten
    /// digits, the whole account. A field that holds anything but digits is told by what reads the figure.
    void requireEndOfDigits(const Command& command, const QString& row, const QString& written) const
    {
        qsizetype end = m_at;
        while (end < m_file.size() && m_file[end] >= u'0' && m_file[end] <= u'9')
            ++end;
        const qsizetype own = m_at + written.size();
        const auto joins = [&](QStringView last, QStringView next, int places) {
            return command.word.endsWith(last)
                   && command.nextWord == command.word.chopped(last.size()) + next.toString()
                   && command.nextPlaces.value_or(places) == places && end == own + places;
        };
        if (end <= own || joins(u"KC", u"HAL", 2) || joins(u"1", u"2", basicWidth))
            return;
        throw Error(QString("Soubor by neodpovídal příkazu: pole %1 %2 nemá šířku a hned za ním stojí další "
                            "číslice, takže by banka přečetla „%3“ místo „%4“. Dejte poli šířku s výplní, "
                            "nebo za ně do předpisu zapište oddělovač.")
                        .arg(command.word, row, shown(m_file.mid(m_at, end - m_at)), shown(written))
                    + notWritten);
    }

    static bool isSeparator(const QString& literal)
    {
        return literal.startsWith(u',') || literal.startsWith(u'|');
    }

    [[noreturn]] static void differs(const QString& field, const QString& row, const QString& found,
                                     const QString& ordered)
    {
        throw Error(QString("Soubor by neodpovídal příkazu: v poli %1 %2 by banka přečetla „%3“ místo „%4“.")
                        .arg(shown(field), row, shown(found), shown(ordered))
                    + notWritten);
    }

    QString m_file;
    const PaymentOrder& m_order;
    const BankCodes& m_banks;
    qsizetype m_at = 0;
    /// Of each item, or of the whole order, by the rule and the row.
    std::map<std::pair<std::size_t, QString>, Amount> m_amounts;
};

/// A definition that writes one part of an account and not the other pays another account: 35-1234562
/// written as its number alone is the account 1234562, which has no prefix. `command` is the stem of the
/// commands as the help writes them; the message names the account as `whose`, the account and `after`,
/// and `section` as the place where the part is to be added. The definition holds only the sections in
/// which both parts must stand.
void requireWholeAccount(const Definition& definition, const QString& command, const QString& account,
                         const QString& whose, const QString& after, const QString& section)
{
    const QString stem = command.toUpper();
    const bool prefix = writes(definition, stem + '1');
    if (writes(definition, stem) || prefix == writes(definition, stem + '2'))
        return;
    const AccountNumber parts = rozdelCisloUctu(clean(account));
    if (isZeros(prefix ? parts.basic : parts.prefix))
        return;
    const QString basic = significantDigits(parts.basic);
    const QString part = prefix ? QString("předčíslí, bez čísla účtu %1").arg(basic)
                                : QString("číslo účtu %1 bez předčíslí %2, takže by banka platila na účet %1")
                                      .arg(basic, significantDigits(parts.prefix));
    throw Error(QString("Soubor by neodpovídal příkazu: předpis zapisuje z %1 „%2“%3 jen %4. Doplňte do "
                        "%5 příkaz %6%7.")
                    .arg(whose, shown(account.trimmed()), after, part, section, command, prefix ? "2" : "1")
                + notWritten);
}

void readBack(const Definition& definition, const PaymentOrder& order, QTime time, const QByteArray& file)
{
    Composer composer(order, time);
    ReadBack reader(fromCp1250(file), order);
    walk(definition, order, composer, [&](const Command& command, const Record& item, const QString& row) {
        const bool quoted = composer.quoted();
        const Ordered ordered =
            command.kind == Kind::Number ? orderedFigure(command.word, order, item) : Ordered();
        reader.read(command, composer.written(command), quoted, ordered, item, row);
    });
    reader.finish();
    requireFiguresOfEveryItem(definition);
    requireWholeAccount(definition, "UcetFirmy", order.cislo_uctu, "vašeho účtu",
                        order.banka.isEmpty() ? QString() : " v bankovní řadě " + order.banka, "předpisu");
    // Each item's account is whole in its own line: a prefix in the body and the number in the header would
    // pay every item to the first item's number.
    const Definition body{.body = definition.body};
    qint64 counter = 0;
    for (const Record& item : order.items) {
        ++counter;
        requireWholeAccount(body, "UcetPrijemce", item.orEmpty(f::cis_uctu), "účtu příjemce",
                            ' ' + rowName(counter, item), "oddílu " + bodyMarker);
    }
}

} // namespace

BankCodes bankCodes(const Records& banky)
{
    BankCodes codes;
    for (const Record& bank : banky)
        codes[bank[f::kod_cislo]] = {.popis = bank[f::popis], .uzavreno = bank[f::uzavreno]};
    return codes;
}

void requireFirmCurrency(const Records& items, const QString& firmCurrency, const QString& ending)
{
    qint64 counter = 0;
    for (const Record& item : items) {
        ++counter;
        const QString currency = item.orEmpty(f::mena).trimmed();
        if (currency.isEmpty() || currency.compare(firmCurrency.trimmed(), Qt::CaseInsensitive) == 0)
            continue;
        throw Error(QString("Položka %1%2 je v měně %3: %4 %3. Tuzemský příkaz nese jen částku bez měny a "
                            "banka by ji zaplatila v %5. Zaplaťte ji zahraniční platbou.")
                        .arg(counter)
                        .arg(payee(item), shown(currency), formatNumber(item.orEmpty(f::uhradit)),
                             firmCurrency.trimmed())
                    + ending);
    }
}

QByteArray composeOrderFile(const QStringList& lines, const PaymentOrder& order, QTime time)
{
    const Definition definition = parsedDefinition(lines);
    requireSoundOrder(definition, order);
    Composer composer(order, time);
    QString text;
    walk(definition, order, composer, [&](const Command& command, const Record&, const QString&) {
        composer.requireFit(command);
        text += composer.written(command);
    });
    const QByteArray file = toCp1250(text);
    readBack(definition, order, time, file);
    return file;
}

void readOrderFileBack(const QStringList& lines, const PaymentOrder& order, QTime time,
                       const QByteArray& file)
{
    readBack(parsedDefinition(lines), order, time, file);
}

} // namespace zepo
