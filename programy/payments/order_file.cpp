#include "programy/payments/order_file.h"

#include "core/bank_account.h"
#include "platform/text.h"
#include "schema/fields.h"

#include <QRegularExpression>

#include <map>

namespace zepo {
namespace {

/// No bank has wider fields, and a mistyped width must not eat the memory.
constexpr int widestField = 9999;
constexpr int entrepreneurWidth = 80;

const QString bodyMarker = "{tělo}";
const QStringList sectionMarkers{"{hlavička}", bodyMarker, "{patička}"};

QStringList section(const QStringList& definition, const QString& marker)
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
    return lines;
}

/// An empty text still takes its places, as blanks: a fixed field that wrote nothing would move every field
/// after it, and the bank would read the account from where the amount stands.
QString repeatedTo(const QString& text, qsizetype width)
{
    return text.isEmpty() ? QString(width, u' ') : text.repeated(width / text.size() + 1).left(width);
}

/// "10" repeats the value up to that width, "10, L0" pads it on the left and "10, R" with blanks on the
/// right.
QString fitted(const QString& value, const QString& parameter)
{
    if (parameter.isEmpty())
        return value;
    const int width = std::clamp(parameter.section(u',', 0, 0).toInt(), 0, widestField);
    if (!parameter.contains(u',') || value.size() >= width)
        return repeatedTo(value, width);

    const QString side = parameter.section(u',', 1).trimmed();
    const QString padding = repeatedTo(side.size() > 1 ? side.mid(1) : " ", width - value.size());
    return side.startsWith(u'L') ? padding + value : value + padding;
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

/// Runs the commands of a definition over one item after another.
class Composer {
public:
    Composer(const PaymentOrder& order, QTime time)
        : m_order(order), m_sequence(time.hour() * 100 + time.minute())
    {
        Money total;
        for (const Record& item : order.items)
            total += item[f::uhradit].rounded(2);
        setAmount("SUMCASTKA", total);
        setAccount("FIRMY", order.cislo_uctu, order.kod_banky);
        m_values["NAZEVFIRMY"] =
            clean(q_winxasc(order.firma.trimmed() + ' ' + order.podnikatel.leftJustified(entrepreneurWidth)));
        m_values["POCETPRIKAZU"] = QString::number(order.items.size());
    }

    QString write(const QStringList& commands, const Record& item, qint64 counter)
    {
        setItem(item, counter);
        QString text;
        for (const QString& command : commands)
            text += interpret(upper(command));
        return text;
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

    /// A text in quotes or a command, and a parameter in brackets; a line that is neither is refused whole,
    /// lest a damaged one write something else than its author meant.
    QString interpret(const QString& line)
    {
        static const QRegularExpression command(R"re(^(?:"([^()]*)"|([A-Z0-9]+))\s*(?:\(([^()]*)\))?$)re");
        static const QRegularExpression width(R"(^(\d+\s*(,\s*[LR].*)?)?$)");
        const QRegularExpressionMatch parts = command.match(line);
        if (!parts.hasMatch())
            throw UnknownCommand(line);
        const QString word = parts.captured(2);
        const QString parameter = parts.captured(3).trimmed();
        if (word == u"CRLF") {
            m_quoted = false;
            return "\r\n";
        }
        if (word == u"VYSTAVENO")
            return patterned(m_order.vystaveno, parameter);
        if (word == u"SPLATNOST")
            return patterned(m_order.splatnost, parameter);
        if (!width.match(parameter).hasMatch())
            throw UnknownCommand(line);
        if (word.isEmpty()) {
            const QString literal = fitted(parts.captured(1), parameter);
            m_quoted = m_quoted != (literal.count(u'"') % 2 == 1);
            return literal;
        }
        // Between quotes that the definition opened, as around a field of CSV, a quote of the data is doubled
        // so that it cannot close the field.
        if (const auto value = m_values.find(word); value != m_values.end()) {
            requireFit(word, value->second, parameter);
            const QString text = fitted(value->second, parameter);
            return m_quoted ? QString(text).replace(u'"', "\"\"") : text;
        }
        throw UnknownCommand(word);
    }

    /// A name may be cut to its field, and so may the counters that only tell the lines apart. An amount,
    /// an account, a bank or a symbol cut short would send another payment than the one ordered. Only a
    /// text may repeat itself to fill a width without a filler: a figure repeated is another figure.
    static void requireFit(const QString& word, const QString& value, const QString& parameter)
    {
        static const QStringList texts{"NAZEVFIRMY", "NAZEVPRIJEMCE"};
        static const QStringList mayBeCut = texts + QStringList{"RADEKPRIKAZU", "SEKVENCNICISLO"};
        if (parameter.isEmpty())
            return;
        const int width = parameter.section(u',', 0, 0).toInt();
        const bool cut = value.size() > width && !mayBeCut.contains(word);
        const bool repeated = value.size() < width && !parameter.contains(u',') && !texts.contains(word);
        if (cut)
            throw Error(QString("Hodnota „%1“ se nevejde do %2 míst, která jí předpis dává v poli %3. Soubor "
                                "příkazu nebyl zapsán.")
                            .arg(value)
                            .arg(width)
                            .arg(word));
        if (repeated)
            throw Error(QString("Hodnota „%1“ nevyplní %2 míst, která jí předpis dává v poli %3, a číslo se "
                                "nesmí opakovat. Dejte šířce výplň, například (%2, L0). Soubor příkazu nebyl "
                                "zapsán.")
                            .arg(value)
                            .arg(width)
                            .arg(word));
    }

    const PaymentOrder& m_order;
    int m_sequence;
    /// The line written so far has opened a quote and not closed it.
    bool m_quoted = false;
    /// What each command stands for at the item in hand.
    std::map<QString, QString> m_values;
};

} // namespace

QByteArray composeOrderFile(const QStringList& definition, const PaymentOrder& order, QTime time)
{
    for (const QString& line : definition) {
        if ((line.startsWith(u'{') || line.endsWith(u'}')) && !sectionMarkers.contains(line))
            throw UnknownCommand(line);
    }
    // Without its body a file would go to the bank without a single payment.
    if (!definition.contains(bodyMarker))
        throw Error("V souboru předpisu chybí oddíl " + bodyMarker + ".");
    Composer composer(order, time);
    const Record first = order.items.empty() ? Record() : order.items.front();
    const QStringList body = section(definition, bodyMarker);

    qint64 counter = 0;
    QString text = composer.write(section(definition, "{hlavička}"), first, counter);
    for (const Record& item : order.items)
        text += composer.write(body, item, ++counter);
    return toCp1250(text + composer.write(section(definition, "{patička}"), first, counter));
}

} // namespace zepo
