#include "programy/payments/statement_decoder.h"

#include "platform/date.h"
#include "platform/error.h"
#include "platform/text.h"
#include "programy/documents/series_balances.h"
#include "programy/payments/definition_file.h"
#include "schema/fields.h"

#include <QRegularExpression>

#include <map>

namespace zepo {
namespace {

constexpr int longestLine = 5000;
const QString yes = "TRUE";

const Table& importTable()
{
    // clang-format off
    static const Table table{"Import", {
        {f::prikaz, 1}, {f::datum}, {f::protiucet, 25}, {f::kredit, 14, 2}, {f::debet, 14, 2}, {f::castka},
        {f::variabilni, 12}, {f::specificky, 10}, {f::text, 50}, {f::parovano, 12},
    }};
    // clang-format on
    return table;
}

struct Position {
    int start = 0;
    int length = 0;

    QString cut(const QString& line) const
    {
        return start >= 1 && length > 0 ? line.mid(start - 1, length) : QString();
    }
};

/// Nothing for the start 0, which makes constants.
std::optional<Position> parsePosition(const QString& text)
{
    const QString start = text.section(u',', 0, 0).trimmed();
    if (start == u"0")
        return std::nullopt;
    return Position{start.toInt(), text.section(u',', 1).toInt()};
}

struct Rule {
    /// Without one the value is the parameter.
    std::optional<Position> position;
    QString parameter;
};

/// By keyword in capitals.
std::map<QString, Rule> parseRules(const QStringList& definition)
{
    std::map<QString, Rule> rules;
    std::optional<Position> inForce;
    for (const QString& line : definition) {
        const bool positioned = line.contains(u'(');
        if (positioned)
            inForce = parsePosition(line.section(u'(', 1).section(u')', 0, 0));
        const QString keyword = line.section(positioned ? u'(' : u'"', 0, 0).trimmed();
        const QString parameter = line.count(u'"') >= 2 ? line.section(u'"', 1, 1).trimmed() : QString();
        rules.try_emplace(upper(keyword), Rule{inForce, parameter});
    }
    return rules;
}

/// The first line that is not a keyword, optionally followed by a position in brackets and a parameter in
/// quotes. A damaged line would otherwise read a field from nowhere, or not at all.
std::optional<Message> unreadableLine(const QStringList& definition)
{
    static const QRegularExpression readable(
        R"(^[A-Za-z][A-Za-z0-9]*\s*(\(\s*[-+]?\d+\s*,\s*[-+]?\d+\s*\))?\s*("[^"]*")?$)");
    for (const QString& line : definition) {
        if (!readable.match(line).hasMatch()) {
            Message message = definitionError("Soubor předpisu obsahuje chybný řádek.");
            message.footer = line;
            return message;
        }
    }
    return std::nullopt;
}

QString odstran_nuly(QString text)
{
    for (qsizetype i = 0; i < text.size() && text[i] == u'0'; ++i)
        text[i] = u' ';
    return text;
}

/// Ends the decoding.
struct Unreadable {
    Message message;
};

/// One line of a statement, as the rules read it.
class StatementLine {
public:
    StatementLine(const std::map<QString, Rule>& rules, QString line)
        : m_rules(rules), m_line(std::move(line))
    {}

    bool isRow() const
    {
        if (trimRight(nactihodnotu("Druh")) != u"P") {
            Message missing = definitionError("V souboru předpisu chybí definice druhu importu.");
            missing.footer = "Druh 'P'";
            throw Unreadable{missing};
        }
        const Rule marker = rule("RadekVypisu");
        return holds("RadekVypisu") || (!marker.position && marker.parameter.isEmpty());
    }

    Record row() const
    {
        Record row(importTable());
        row.set(f::datum, date());
        if (holds("Kredit"))
            row.set(f::kredit, amount("Castka"));
        else if (holds("Debet"))
            row.set(f::debet, amount("Castka"));
        else
            row.set(f::kredit, amount("CastkaKredit")).set(f::debet, amount("CastkaDebet"));
        return row.set(f::castka, row[f::kredit] - row[f::debet])
            .set(f::protiucet, counterAccount())
            .set(f::variabilni, symbol("Variabilni"))
            .set(f::specificky, symbol("Specificky"))
            .set(f::text, nactihodnotu("Popis"));
    }

private:
    Rule rule(const QString& keyword) const
    {
        const auto found = m_rules.find(upper(keyword));
        return found == m_rules.end() ? Rule() : found->second;
    }

    QString nactihodnotu(const QString& keyword) const
    {
        const auto [position, parameter] = rule(keyword);
        return position ? position->cut(m_line) : parameter;
    }

    bool holds(const QString& keyword) const
    {
        const auto [position, parameter] = rule(keyword);
        return position ? upper(position->cut(m_line).trimmed()) == upper(parameter) : parameter == yes;
    }

    Decimal nacticislo(const QString& keyword) const
    {
        Decimal number;
        for (const QChar character : nactihodnotu(keyword)) {
            if (character >= u'0' && character <= u'9')
                number = number * 10 + character.digitValue();
        }
        return number;
    }

    Money amount(const QString& stem) const
    {
        return nacticislo(stem + "Kc") + (nacticislo(stem + "Hal") + nacticislo(stem)) / 100;
    }

    QString symbol(const QString& keyword) const { return odstran_nuly(nactihodnotu(keyword)).trimmed(); }

    QDate date() const
    {
        const auto [position, pattern] = rule("Splatnost");
        if (!position)
            return parseDate(pattern).value_or(QDate());

        const QString text = position->cut(m_line);
        if (text.size() != pattern.size())
            throw Unreadable{
                inputError("Neplatná definice datumu splatnosti v souboru předpisu.",
                           "V definičním souboru předpisu je chybně definováno datum splatnosti výpisu.")};
        std::map<QChar, QString> parts;
        for (qsizetype i = 0; i < text.size(); ++i)
            parts[pattern[i]] += text[i];
        return parseDate(QString(parts[u'D'] + '.' + parts[u'M'] + '.' + parts[u'R']).remove(u' '))
            .value_or(QDate());
    }

    /// Some banks write the digits of an account in an order of their own; the parameter lists it.
    QString accountPart(const QString& keyword) const
    {
        const auto [position, order] = rule(keyword);
        const QString text = nactihodnotu(keyword);
        if (!position || order.isEmpty())
            return text;

        QStringList places = order.split(u',');
        places.removeLast();
        QString picked;
        for (const QString& place : places)
            picked += Position{place.toInt(), 1}.cut(text);
        return picked;
    }

    QString counterAccount() const
    {
        QString account = odstran_nuly(accountPart("Protiucet").trimmed());
        if (account.trimmed().isEmpty())
            account = odstran_nuly(accountPart("Protiucet1")) + '-' + odstran_nuly(accountPart("Protiucet2"));
        return account + " / " + nactihodnotu("KodBanky");
    }

    const std::map<QString, Rule>& m_rules;
    QString m_line;
};

} // namespace

DecodedStatement decodeStatement(const QStringList& definition, const QString& statement)
{
    if (std::optional<Message> fault = unreadableLine(definition))
        return {.failure = fault};
    const std::map<QString, Rule> rules = parseRules(definition);
    DecodedStatement decoded;
    try {
        for (const QString& text : splitLines(statement, longestLine)) {
            const StatementLine line(rules, text);
            if (!text.trimmed().isEmpty() && line.isRow())
                decoded.rows.push_back(line.row());
        }
    } catch (const Unreadable& unreadable) {
        decoded.failure = unreadable.message;
    } catch (const ArithmeticError&) {
        decoded.failure =
            definitionError("Částka na řádku výpisu je příliš velká. Předpis výpisu neodpovídá.");
    }
    return decoded;
}

Message importError(const QString& text, const QString& expanded)
{
    Message message = inputError(text, expanded);
    message.instruction = "Zaúčtování bankovního výpisu";
    return message;
}

Message definitionError(const QString& text)
{
    return importError(
        text,
        "Soubor předpisu je definiční soubor, který říká programu jak má importovaný elektronický výpis dekódovat. Uživatel si jej může upravovat podle potřeby.");
}

} // namespace zepo
