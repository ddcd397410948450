#include "programy/payments/statement_decoder.h"

#include "platform/date.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "programy/documents/series_balances.h"
#include "schema/fields.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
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

/// A line of a statement by its characters, so that a letter beyond the 16 bits of a QChar takes one place.
using Characters = QList<uint>;

struct Position {
    int start = 0;
    int length = 0;

    QString cut(const Characters& line) const
    {
        if (start < 1 || length <= 0 || start > line.size())
            return {};
        const qsizetype from = start - 1;
        const qsizetype taken = std::min<qsizetype>(length, line.size() - from);
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(line.constData()) + from, taken);
    }

    /// Whether the line holds all of it; a position that starts before the line says nothing.
    bool isWithin(const Characters& line) const { return start < 1 || length <= 0 || last() <= line.size(); }
    qsizetype last() const { return qsizetype(start) + length - 1; }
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

/// Digits with a sign before or after them, which says nothing of the direction, and blanks around them;
/// in hundredths when a decimal separator may stand among them. Nothing when the text is something else.
/// Among the digits a blank may only part the thousands ("1 234,50"); elsewhere, as in the zeros and digits
/// of "00001 23450", it stands for a digit lost. So does a blank after the digits of a field that is padded
/// with zeros from its first character, as the fixed fields of a bank format are: "00000001210 " is no 12,10;
/// and a blank after the digits of a field that has one before them too (" 0000121050 ").
std::optional<Decimal> readNumber(QString text, bool inHundredths)
{
    static const QRegularExpression number(
        R"(^( *)([+-]?)( *)([0-9]{1,3}(?: [0-9]{3})+|[0-9]*)(?:([.,])([0-9]*))?( *)([+-]?)( *)$)");
    for (QChar& character : text) {
        if (character.isSpace())
            character = u' ';
    }
    if (text.trimmed().isEmpty())
        return Decimal();
    const QRegularExpressionMatch match = number.match(text);
    QString whole = match.captured(4);
    const QString fraction = match.captured(6);
    const bool separated = match.capturedLength(5) > 0;
    const bool padded = text.startsWith(u'0') && whole.size() > 1;
    const bool blankBefore = match.capturedLength(1) > 0;
    if (!match.hasMatch() || (match.capturedLength(2) > 0 && match.capturedLength(8) > 0)
        || (padded && match.capturedLength(7) + match.capturedLength(9) > 0)
        || (blankBefore && match.capturedLength(7) > 0) || (whole.isEmpty() && fraction.isEmpty())
        || (separated && !inHundredths) || fraction.mid(2).contains(QRegularExpression("[1-9]")))
        return std::nullopt;

    Decimal value;
    whole.remove(u' ');
    for (const QChar digit : separated ? whole + fraction.left(2).leftJustified(2, u'0') : whole)
        value = value * 10 + digit.digitValue();
    return value;
}

QString shown(const QString& value)
{
    constexpr qsizetype longest = 60;
    QString text = value.size() > longest ? value.left(longest) + "…" : value;
    return text.replace(QRegularExpression(R"([\x00-\x1f\x7f-\x9f])"), "?");
}

/// The places that the definition reads of a row and of a header, and the more of the two.
struct Extents {
    qsizetype row = 0;
    qsizetype header = 0;
    qsizetype any = 0;
};

/// One line of a statement, as the rules read it.
class StatementLine {
public:
    StatementLine(const std::map<QString, Rule>& rules, Characters line, qsizetype number)
        : m_rules(rules), m_line(std::move(line)), m_number(number)
    {}

    bool isBlank() const
    {
        return std::ranges::all_of(m_line, [](uint character) { return QChar::isSpace(character); });
    }

    void checkKind() const
    {
        if (trimRight(nactihodnotu("Druh")) != u"P") {
            Message missing = definitionError("V souboru předpisu chybí definice druhu importu.");
            missing.footer = "Druh 'P'";
            refuse(missing, "Druh");
        }
    }

    bool isRow() const
    {
        const Rule marker = rule("RadekVypisu");
        return holds("RadekVypisu") || (!marker.position && marker.parameter.isEmpty());
    }

    bool isHeader() const { return rule("Hlavicka").position && holds("Hlavicka"); }

    StatementHeader header() const
    {
        StatementHeader header{.line = m_number};
        if (has("Ucet1") || has("Ucet2"))
            header.account = accountNumber(numeric("Ucet1", accountPart("Ucet1")) + '-'
                                           + numeric("Ucet2", accountPart("Ucet2")));
        if (has("StaryZustatek") || has("NovyZustatek")) {
            header.oldBalance = headerFigure("StaryZustatek");
            header.newBalance = headerFigure("NovyZustatek");
        }
        if (has("ObratDebet") || has("ObratKredit")) {
            header.debitTurnover = headerFigure("ObratDebet", true);
            header.creditTurnover = headerFigure("ObratKredit", true);
        }
        if (has("CisloVypisu"))
            header.number = symbol("CisloVypisu");
        header.date = date("DatumVypisu");
        date("DatumStarehoZustatku");
        return header;
    }

    /// Refuses a row that names another account as its own (`UcetPohybu`) than the header above it: it
    /// would be posted into the bank of that statement.
    void checkAccount(const StatementHeader& header) const
    {
        if (!has("UcetPohybu") || header.account.isEmpty())
            return;
        const QString written = accountPart("UcetPohybu");
        const QString own = accountNumber(numeric("UcetPohybu", written));
        if (own != header.account)
            refuse(
                statementError("Pohyb na řádku výpisu je z jiného účtu než výpis.",
                               QString("Pohyb je z účtu %1, výpis s hlavičkou na řádku %2 z účtu %3. Výpis "
                                       "je poškozený nebo spojený z více souborů, nic z něj nebylo načteno.")
                                   .arg(own.isEmpty() ? "0" : own)
                                   .arg(header.line)
                                   .arg(header.account)),
                "UcetPohybu", written);
    }

    /// Of a line that is neither a row nor a header, how many characters that are neither letters nor digits,
    /// as a byte-order mark or a blank, stand before a row or a header in it. The line would otherwise be
    /// passed over as a record that the definition does not read, and a header so hidden would put its
    /// movements under the statement before it.
    std::optional<qsizetype> markBeforeRecord() const
    {
        const Rule row = rule("RadekVypisu");
        const Rule header = rule("Hlavicka");
        for (qsizetype shift = 1; shift < m_line.size() && !QChar::isLetterOrNumber(m_line[shift - 1]);
             ++shift) {
            if ((row.position && holdsAt(row, shift)) || (header.position && holdsAt(header, shift)))
                return shift;
        }
        return std::nullopt;
    }

    /// Where, behind the places that the definition reads of the line's own record, another record begins
    /// with room for all of its places and each of its fields read as the definition says: two records on
    /// one line, whose line end was lost, of which the second would be passed over. A text behind the
    /// record that only happens to hold a marker is no record. So is the rest of a line that the definition
    /// does not read, as a header under a definition that reads none: the movement behind it is found too.
    std::optional<qsizetype> recordBehind(const Extents& extents) const
    {
        const Rule row = rule("RadekVypisu");
        const Rule header = rule("Hlavicka");
        const qsizetype from = isHeader() ? extents.header : isRow() ? extents.row : extents.any;
        const auto fits = [&](const Rule& marker, qsizetype room, qsizetype shift) {
            return marker.position && room > 0 && shift + room <= m_line.size() && holdsAt(marker, shift);
        };
        for (qsizetype shift = std::max<qsizetype>(from, 1); shift < m_line.size(); ++shift) {
            if (!fits(row, extents.row, shift) && !fits(header, extents.header, shift))
                continue;
            const StatementLine behind(m_rules, m_line.mid(shift), m_number);
            try {
                if (behind.isHeader() && fits(header, extents.header, shift))
                    behind.header();
                else if (behind.isRow() && fits(row, extents.row, shift))
                    behind.row();
                else
                    continue;
                return shift;
            } catch (const Unreadable&) {
            }
        }
        return std::nullopt;
    }

    /// What a reversal, which is read as a row of 0, does to the balance: that of a debit gives the money
    /// back, that of a credit takes it.
    Money reversal() const
    {
        if (holds("StornoDebet"))
            return writtenAmount("Castka");
        if (holds("StornoKredit"))
            return -writtenAmount("Castka");
        return {};
    }

    Record row() const
    {
        Record row(importTable());
        row.set(f::datum, date());
        if (holds("Kredit")) {
            setAmount(row, f::kredit, "Castka", writtenAmount("Castka"));
        } else if (holds("Debet")) {
            setAmount(row, f::debet, "Castka", writtenAmount("Castka"));
        } else if (!holds("StornoDebet") && !holds("StornoKredit")) {
            // The amount would go nowhere: a code that the definition does not know is a damaged line.
            if (readsDirection() && !readsSplitAmounts())
                refuseDirection();
            // Of two columns one may be blank; of a column of credits or debits alone, none.
            QStringList columns{"CastkaKredit", "CastkaDebet"};
            columns.removeIf([&](const QString& stem) { return amountFields(stem).isEmpty(); });
            if (!columns.isEmpty()
                && std::ranges::all_of(columns, [&](const QString& stem) { return isBlank(stem); }))
                refuseBlankAmount(columns.front());
            setAmount(row, f::kredit, "CastkaKredit", amount("CastkaKredit"));
            setAmount(row, f::debet, "CastkaDebet", amount("CastkaDebet"));
            // A movement goes one way; the document would take the two amounts added up.
            if (!row[f::kredit].isZero() && !row[f::debet].isZero())
                refuse(
                    statementError("Řádek výpisu má částku kreditu i debetu.",
                                   "Pohyb na účtu je buď kredit, nebo debet. Výpis neodpovídá předpisu, nic "
                                   "z něj nebylo načteno."),
                    "CastkaDebet", row[f::debet].toString(2));
        }
        row.set(f::castka, row[f::kredit] - row[f::debet])
            .set(f::protiucet, counterAccount())
            .set(f::variabilni, symbol("Variabilni"))
            .set(f::specificky, symbol("Specificky"))
            .set(f::text, nactihodnotu("Popis"));
        checkOtherFigures();
        return row;
    }

private:
    Rule rule(const QString& keyword) const
    {
        const auto found = m_rules.find(upper(keyword));
        return found == m_rules.end() ? Rule() : found->second;
    }

    bool has(const QString& keyword) const { return m_rules.contains(upper(keyword)); }

    bool isPositioned(const QString& keyword) const { return rule(keyword).position.has_value(); }

    /// Under a definition of a format that pads every figure with zeros on its left (`DoplnenoNulami`), a
    /// blank in a field that holds a digit stands for a digit lost: " 10626" is no 1 June 2026, nor
    /// " 012600001" the symbol 012600001, nor "001234567 " the symbol 1234567. A field of blanks alone
    /// holds no figure, as a symbol that a bank leaves out.
    void refuseLostDigit(const QString& keyword, const QString& value) const
    {
        static const QRegularExpression blank(R"(\s)");
        static const QRegularExpression digit("[0-9]");
        if (isPositioned(keyword) && holds("DoplnenoNulami") && value.contains(blank)
            && value.contains(digit))
            refuse(
                statementError("Na místě číslice na řádku výpisu je mezera.",
                               "Formát výpisu doplňuje čísla zleva nulami, mezera před číslicemi, mezi nimi "
                               "nebo za nimi je ztracená číslice. Výpis je poškozený, nic z něj nebylo "
                               "načteno."),
                keyword, value);
    }

    /// The fields that a row holds beside those that the import shows, read to know that the line is sound:
    /// the value date (of zeros or blanks where a bank gives none), the field of the constant symbol and the
    /// code of the currency or of the kind of data.
    void checkOtherFigures() const
    {
        static const QRegularExpression none("^(0+|\\s+)$");
        if (has("Valuta") && !(isPositioned("Valuta") && none.match(figure("Valuta")).hasMatch()))
            date("Valuta");
        for (const QString& keyword : {QStringLiteral("Konstantni"), QStringLiteral("Mena")}) {
            if (has(keyword))
                numeric(keyword, figure(keyword));
        }
    }

    /// Whether the line says by a field of its own which way the money went.
    bool readsDirection() const { return isPositioned("Kredit") || isPositioned("Debet"); }

    bool readsSplitAmounts() const
    {
        return std::ranges::any_of(std::initializer_list<QString>{"CastkaKredit", "CastkaDebet"},
                                   [&](const QString& stem) { return !amountFields(stem).isEmpty(); });
    }

    /// The keywords of an amount that the line holds.
    QStringList amountFields(const QString& stem) const
    {
        QStringList fields;
        for (const QString& keyword : {stem + "Kc", stem + "Hal", stem}) {
            if (isPositioned(keyword))
                fields << keyword;
        }
        return fields;
    }

    /// Whether the line holds an amount whose every field is blank: no figure is no amount of 0.
    bool isBlank(const QString& stem) const
    {
        const QStringList fields = amountFields(stem);
        return !fields.isEmpty() && std::ranges::all_of(fields, [&](const QString& keyword) {
            return std::ranges::all_of(figure(keyword), [](QChar c) { return c.isSpace(); });
        });
    }

    [[noreturn]] void refuseBlankAmount(const QString& stem) const
    {
        const QString keyword = amountFields(stem).value(0, stem);
        refuse(statementError("Částka na řádku výpisu chybí.",
                              "Pole částky je prázdné. Výpis je poškozený nebo neodpovídá předpisu, nic z "
                              "něj nebylo načteno."),
               keyword);
    }

    [[noreturn]] void refuseDirection() const
    {
        QStringList known;
        for (const auto& [keyword, meaning] : {std::pair{"Kredit", "příjem"},
                                               {"Debet", "výdaj"},
                                               {"StornoDebet", "storno výdaje"},
                                               {"StornoKredit", "storno příjmu"}}) {
            if (const Rule read = rule(keyword); read.position)
                known << QString("%1 „%2“").arg(meaning, read.parameter);
        }
        // Banks mark reversals by codes of their own; the definition says which.
        refuse(statementError("Řádek výpisu není příjem ani výdaj.",
                              QString("Předpis zná jen %1. Značí-li banka storna jinými kódy, zapište je do "
                                      "řádků StornoDebet a StornoKredit předpisu. Jinak je výpis poškozený.")
                                  .arg(known.join(", "))),
               isPositioned("Kredit") ? "Kredit" : "Debet");
    }

    /// The text of a figure, which must lie wholly within the line: one cut inside an amount would read
    /// fewer of its digits, and one cut before it nothing. A text may be short.
    QString figure(const QString& keyword) const
    {
        const auto [position, parameter] = rule(keyword);
        if (!position)
            return parameter;
        if (!position->isWithin(m_line))
            refuse(statementError(
                       "Řádek výpisu je zkrácený.",
                       QString("Řádek končí %1. znakem, ale pole %2 sahá podle předpisu od %3. do "
                               "%4. znaku. Výpis je neúplný nebo poškozený, nic z něj nebylo načteno.")
                           .arg(m_line.size())
                           .arg(keyword)
                           .arg(position->start)
                           .arg(position->last())),
                   keyword);
        return position->cut(m_line);
    }

    QString nactihodnotu(const QString& keyword) const
    {
        const auto [position, parameter] = rule(keyword);
        return position ? position->cut(m_line) : parameter;
    }

    bool holds(const QString& keyword) const
    {
        const Rule read = rule(keyword);
        return read.position ? holdsAt(read, 0) : read.parameter == yes;
    }

    /// Whether the field, as though `shift` characters stood before the line, holds the parameter, blanks
    /// around it aside and letter case ignored. It is asked at every place of a line, so it copies nothing.
    bool holdsAt(const Rule& read, qsizetype shift) const
    {
        const Position& position = *read.position;
        const QString& parameter = read.parameter;
        qsizetype from = position.start + shift - 1;
        qsizetype to = std::min<qsizetype>(from + std::max(position.length, 0), m_line.size());
        if (position.start < 1 || from >= to)
            return parameter.isEmpty();
        while (from < to && QChar::isSpace(m_line[from]))
            ++from;
        while (to > from && QChar::isSpace(m_line[to - 1]))
            --to;
        for (qsizetype i = 0; i < parameter.size(); ++i, ++from) {
            char32_t wanted = parameter[i].unicode();
            if (parameter[i].isHighSurrogate() && i + 1 < parameter.size()
                && parameter[i + 1].isLowSurrogate()) {
                wanted = QChar::surrogateToUcs4(parameter[i], parameter[i + 1]);
                ++i;
            }
            if (from == to || QChar::toUpper(m_line[from]) != QChar::toUpper(wanted))
                return false;
        }
        return from == to;
    }

    [[noreturn]] void refuse(Message message, const QString& keyword) const
    {
        refuse(std::move(message), keyword, nactihodnotu(keyword));
    }

    [[noreturn]] void refuse(Message message, const QString& keyword, const QString& value) const
    {
        const QString where =
            QString("Řádek %1 souboru výpisu, pole %2: „%3“.").arg(m_number).arg(keyword, shown(value));
        message.expanded = where + "\n" + message.expanded;
        throw Unreadable{message};
    }

    Decimal nacticislo(const QString& keyword, bool inHundredths = false) const
    {
        try {
            if (const std::optional<Decimal> number = readNumber(figure(keyword), inHundredths)) {
                refuseLostDigit(keyword, figure(keyword));
                return *number;
            }
        } catch (const ArithmeticError&) {
            refuse(definitionError("Částka na řádku výpisu je příliš velká. Předpis výpisu neodpovídá."),
                   keyword);
        }
        refuse(
            statementError(
                "Částka na řádku výpisu není číslo.",
                "Částka smí mít jen číslice, mezery a znaménko, v polích Castka, CastkaKredit a CastkaDebet "
                "také desetinnou čárku. Nic z výpisu nebylo načteno."),
            keyword);
    }

    /// Refuses an amount whose fields are all blank.
    Money writtenAmount(const QString& stem) const
    {
        if (isBlank(stem))
            refuseBlankAmount(stem);
        return amount(stem);
    }

    Money amount(const QString& stem) const
    {
        try {
            return nacticislo(stem + "Kc") + (nacticislo(stem + "Hal") + nacticislo(stem, true)) / 100;
        } catch (const ArithmeticError&) {
            refuse(definitionError("Částka na řádku výpisu je příliš velká. Předpis výpisu neodpovídá."),
                   stem);
        }
    }

    void setAmount(Record& row, Field<Money> field, const QString& stem, Money value) const
    {
        try {
            row.set(field, value);
        } catch (const ArithmeticError&) {
            refuse(definitionError("Částka na řádku výpisu je příliš velká. Předpis výpisu neodpovídá."),
                   stem, value.toString(2));
        }
    }

    QString symbol(const QString& keyword) const
    {
        return odstran_nuly(numeric(keyword, figure(keyword))).trimmed();
    }

    /// A symbol, a bank code and the parts of an account are digits, with blanks only around them; another
    /// character, or a blank that stands for a digit lost, is a damaged file, which would pair the payment
    /// with another document or none.
    QString numeric(const QString& keyword, const QString& value) const
    {
        static const QRegularExpression digits(R"(^\s*[0-9]*\s*$)");
        if (!digits.match(value).hasMatch())
            refuse(statementError(
                       "Číslo na řádku výpisu obsahuje jiné znaky než číslice.",
                       "Smí mít jen číslice a mezery před nimi nebo za nimi, pole Protiucet také "
                       "pomlčku, lomítko a písmena a mezery čísla IBAN. Nic z výpisu nebylo načteno."),
                   keyword, value);
        refuseLostDigit(keyword, value);
        return value;
    }

    /// A balance or a turnover of the header in hundredths, with its sign when the definition reads one: that
    /// of a balance is + or -, that of a turnover 0 (or +), or - where the reversals prevail.
    Money headerFigure(const QString& keyword, bool turnover = false) const
    {
        const QString what = turnover ? "Obrat" : "Zůstatek";
        if (isPositioned(keyword) && figure(keyword).trimmed().isEmpty())
            refuse(
                statementError(what + " v hlavičce výpisu chybí.",
                               QString("Pole %1 je prázdné. Výpis je poškozený nebo neodpovídá předpisu, nic "
                                       "z něj nebylo načteno.")
                                   .arg(turnover ? "obratu" : "zůstatku")),
                keyword);
        const Money value = nacticislo(keyword) / 100;
        const QString sign = keyword + "Znamenko";
        if (!has(sign))
            return value;
        const QString written = figure(sign).trimmed();
        if (written != u"+" && written != u"-" && !(turnover && written == u"0"))
            refuse(statementError(turnover ? "Znaménko obratu v hlavičce výpisu není 0, + ani -."
                                           : "Znaménko zůstatku v hlavičce výpisu není + ani -.",
                                  "Výpis je poškozený nebo neodpovídá předpisu, nic z něj nebylo načteno."),
                   sign);
        return written == u"-" ? -value : value;
    }

    /// Empty only when the definition gives none.
    /// The due date of a row, or the date of a statement in its header.
    QDate date(const QString& keyword = "Splatnost") const
    {
        const auto [position, pattern] = rule(keyword);
        if (!position && pattern.isEmpty())
            return {};
        const auto invalid = [&] {
            refuse(statementError("Datum na řádku výpisu není platné.",
                                  QString("Datum se čte podle vzoru %1. Výpis neodpovídá předpisu, nic z něj "
                                          "nebylo načteno.")
                                      .arg(pattern)),
                   keyword);
        };
        QString written = pattern;
        if (position) {
            // A pattern of another length than its field is the definition's fault, whatever the line.
            const auto wrongPattern = [&] {
                refuse(keyword == u"Splatnost"
                           ? inputError("Neplatná definice datumu splatnosti v souboru předpisu.",
                                        "V definičním souboru předpisu je chybně definováno datum splatnosti "
                                        "výpisu.")
                       : keyword == u"DatumVypisu"
                           ? inputError("Neplatná definice data výpisu v souboru předpisu.",
                                        "V definičním souboru předpisu je chybně definováno datum výpisu.")
                           : inputError("Neplatná definice data v souboru předpisu.",
                                        "V definičním souboru předpisu je chybně definováno datum " + keyword
                                            + "."),
                       keyword);
            };
            if (position->length != pattern.size())
                wrongPattern();
            const QString text = figure(keyword);
            if (text.size() != pattern.size())
                wrongPattern();
            std::map<QChar, QString> parts;
            for (qsizetype i = 0; i < text.size(); ++i)
                parts[pattern[i]] += text[i];
            // A day or a month may stand right-aligned; a blank after a digit, or in the year, is a digit
            // lost.
            static const QRegularExpression aligned("^ *[0-9]+$");
            static const QRegularExpression digits("^[0-9]+$");
            for (const QChar letter : {u'D', u'M', u'R'}) {
                if (!(letter == u'R' ? digits : aligned).match(parts[letter]).hasMatch())
                    invalid();
                parts[letter].remove(u' ');
            }
            written = parts[u'D'] + '.' + parts[u'M'] + '.' + parts[u'R'];
        }
        const QDate date = parseDate(written).value_or(QDate());
        if (!date.isValid())
            invalid();
        if (position)
            refuseLostDigit(keyword, figure(keyword));
        return date;
    }

    /// Some banks write the digits of an account in an order of their own; the parameter lists it.
    QString accountPart(const QString& keyword) const
    {
        const auto [position, order] = rule(keyword);
        const QString text = figure(keyword);
        if (!position || order.isEmpty())
            return text;

        QStringList places = order.split(u',');
        places.removeLast();
        QString picked;
        for (const QString& place : places)
            picked += Position{place.toInt(), 1}.cut(text.toUcs4());
        return picked;
    }

    QString counterAccount() const
    {
        // An IBAN begins with its country and check digits, and may be written in groups; a domestic
        // account is digits with a dash before the number and a slash before the bank, where a blank
        // between two digits, or a letter, stands for a digit lost.
        static const QRegularExpression iban(R"(^\s*[A-Za-z]{2}[0-9]{2}[0-9A-Za-z\s]*$)");
        static const QRegularExpression domestic(R"(^[0-9\s/-]*$)");
        static const QRegularExpression lostDigit(R"([0-9]\s+[0-9])");
        const QString whole = accountPart("Protiucet");
        if (!iban.match(whole).hasMatch()
            && (!domestic.match(whole).hasMatch() || lostDigit.match(whole).hasMatch()))
            numeric("Protiucet", whole);
        QString account = odstran_nuly(whole.trimmed());
        if (account.trimmed().isEmpty()) {
            // An account without a prefix stands where the number of one with a prefix does.
            static const QRegularExpression significant("[1-9]");
            const QString prefix = odstran_nuly(numeric("Protiucet1", accountPart("Protiucet1")));
            account = (prefix.contains(significant) ? prefix + '-' : QString(prefix.size() + 1, u' '))
                      + odstran_nuly(numeric("Protiucet2", accountPart("Protiucet2")));
        }
        return account + " / " + numeric("KodBanky", figure("KodBanky"));
    }

    const std::map<QString, Rule>& m_rules;
    Characters m_line;
    /// From 1, in the file.
    qsizetype m_number;
};

Message withoutLineEnds(qsizetype line, qsizetype length)
{
    return statementError(
        "Soubor výpisu nemá konce řádků.",
        QString("Řádek %1 souboru výpisu má %2 znaků, víc než %3.\nVýpis banky má každý záznam na řádku "
                "zvlášť; soubor bez konců řádků nebo s jinými konci řádků nelze načíst. Stáhněte výpis "
                "z banky znovu.")
            .arg(line)
            .arg(formatNumber(Decimal(length), 0), formatNumber(Decimal(longestLine), 0)));
}

Message twoRecords(qsizetype line, qsizetype length, qsizetype second)
{
    return statementError(
        "Na řádku výpisu stojí dva záznamy.",
        QString(
            "Řádek %1 souboru výpisu má %2 znaků a od %3. znaku na něm začíná další záznam.\nVýpis banky má "
            "každý záznam na řádku zvlášť; záznam za jiným by se nenačetl. Stáhněte výpis z banky znovu.")
            .arg(line)
            .arg(formatNumber(Decimal(length), 0))
            .arg(second + 1));
}

/// The keywords of a statement's header; the others read its rows.
const QStringList headerKeywords{"HLAVICKA",      "UCET1",
                                 "UCET2",         "DATUMSTAREHOZUSTATKU",
                                 "STARYZUSTATEK", "STARYZUSTATEKZNAMENKO",
                                 "NOVYZUSTATEK",  "NOVYZUSTATEKZNAMENKO",
                                 "OBRATDEBET",    "OBRATDEBETZNAMENKO",
                                 "OBRATKREDIT",   "OBRATKREDITZNAMENKO",
                                 "CISLOVYPISU",   "DATUMVYPISU"};

/// The places that a record of each kind takes, to the last that any of its keywords reads.
Extents extentsOf(const std::map<QString, Rule>& rules)
{
    Extents extents;
    for (const auto& [keyword, rule] : rules) {
        if (rule.position && rule.position->start >= 1 && rule.position->length > 0) {
            qsizetype& extent = headerKeywords.contains(keyword) ? extents.header : extents.row;
            extent = std::max(extent, rule.position->last());
        }
    }
    extents.any = std::max(extents.row, extents.header);
    return extents;
}

Message markInside(qsizetype line)
{
    return statementError(
        "Soubor výpisu obsahuje značku kódování uprostřed.",
        QString("Řádek %1 souboru výpisu.\nZnačka kódování (BOM) smí stát jen na začátku souboru. Uprostřed "
                "bývá tam, kde byly spojeny dva soubory, a zakryla by záznam, který za ní stojí. Načtěte "
                "každý výpis zvlášť.")
            .arg(line));
}

Message notText(qsizetype line)
{
    return statementError("Soubor výpisu není text v kódování Windows-1250 ani UTF-8.",
                          QString("Řádek %1 souboru výpisu obsahuje nulový bajt, který text v kódování "
                                  "Windows-1250 ani UTF-8 nemá. Tak vypadá výpis nebo jeho část v kódování "
                                  "UTF-16, jehož záznamy nelze poznat. Uložte výpis znovu v kódování "
                                  "Windows-1250 nebo UTF-8.")
                              .arg(line));
}

Message recordAfterMark(qsizetype line, const Characters& start, qsizetype mark)
{
    return statementError(
        "Před záznamem na řádku výpisu stojí jiné znaky.",
        QString("Řádek %1 souboru výpisu: „%2“, znaků před záznamem: %3.\nZáznam výpisu začíná prvním "
                "znakem řádku. Výpis je poškozený nebo neodpovídá předpisu, nic z něj nebylo načteno.")
            .arg(line)
            .arg(shown(QString::fromUcs4(reinterpret_cast<const char32_t*>(start.constData()), start.size())))
            .arg(mark));
}

/// The decoding of a text, and the line at which it failed.
std::pair<DecodedStatement, qsizetype> decodeText(const QStringList& definition, const QString& statement)
{
    if (std::optional<Message> fault = unreadableLine(definition))
        return {{.failure = fault}, 0};
    const std::map<QString, Rule> rules = parseRules(definition);
    const auto header = rules.find("HLAVICKA");
    const bool readsHeaders = header != rules.end() && header->second.position;
    const Extents extents = extentsOf(rules);
    DecodedStatement decoded;
    // A mark of the text's encoding may stand at its start, and only there.
    const QString text = statement.startsWith(QChar::ByteOrderMark) ? statement.mid(1) : statement;
    const QStringList lines = QString(text).replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n');
    qsizetype number = 0;
    try {
        for (; number < lines.size(); ++number) {
            // A line is read whole: a piece of it could begin as a record of its own.
            const Characters characters = lines[number].toUcs4();
            if (characters.size() > longestLine)
                throw Unreadable{withoutLineEnds(number + 1, characters.size())};
            if (characters.contains(QChar::ByteOrderMark))
                throw Unreadable{markInside(number + 1)};
            // Text in these code pages holds no NUL; UTF-16 holds one beside every letter of ASCII, so that
            // no record of it is known as one.
            if (characters.contains(0))
                throw Unreadable{notText(number + 1)};
            const StatementLine line(rules, characters, number + 1);
            if (line.isBlank())
                continue;
            line.checkKind();
            if (const std::optional<qsizetype> second = line.recordBehind(extents))
                throw Unreadable{twoRecords(number + 1, characters.size(), *second)};
            if (line.isHeader()) {
                decoded.headers.push_back(line.header());
            } else if (line.isRow()) {
                const Record row = line.row();
                const Money reversal = line.reversal();
                if (!decoded.headers.empty()) {
                    StatementHeader& header = decoded.headers.back();
                    line.checkAccount(header);
                    try {
                        header.movements += row[f::castka] + reversal;
                        header.debits += row[f::debet] - (reversal > Money() ? reversal : Money());
                        header.credits += row[f::kredit] + (reversal < Money() ? reversal : Money());
                    } catch (const ArithmeticError&) {
                        Message tooLarge =
                            statementError("Součet částek výpisu je příliš velký.",
                                           "Předpis výpisu neodpovídá, nic z něj nebylo načteno.");
                        tooLarge.expanded =
                            QString("Řádek %1 souboru výpisu.\n").arg(number + 1) + tooLarge.expanded;
                        throw Unreadable{tooLarge};
                    }
                } else if (readsHeaders && decoded.unheadedRows++ == 0) {
                    decoded.firstUnheadedLine = number + 1;
                }
                decoded.rows.push_back(row);
            } else if (const std::optional<qsizetype> mark = line.markBeforeRecord()) {
                throw Unreadable{recordAfterMark(number + 1, characters.mid(0, *mark + 10), *mark)};
            }
        }
        if (decoded.rows.empty())
            throw Unreadable{statementError(
                "Soubor neobsahuje žádný řádek výpisu podle vybraného předpisu.",
                "Vybraný předpis v souboru nenašel žádný pohyb na účtu. Soubor je výpis v jiném formátu, než "
                "předpis popisuje, výpis bez pohybů, nebo není uložen jako text po řádcích v kódování "
                "Windows-1250 či UTF-8. Vyberte jiný soubor nebo jiný předpis.")};
    } catch (const Unreadable& unreadable) {
        // A file that cannot be read whole gives nothing, so that no half of it is posted.
        decoded.rows.clear();
        decoded.headers.clear();
        decoded.unheadedRows = decoded.firstUnheadedLine = 0;
        decoded.failure = unreadable.message;
    }
    return {decoded, number};
}

} // namespace

DecodedStatement decodeStatement(const QStringList& definition, const QString& statement)
{
    return decodeText(definition, statement).first;
}

DecodedStatement decodeStatementFile(const QStringList& definition, const QByteArray& file)
{
    const auto lineAt = [&](qsizetype offset) {
        const QByteArrayView before = QByteArrayView(file).first(offset);
        return before.count('\n') + before.count('\r') - before.count("\r\n") + 1;
    };
    // Read as code page 1250, a mark of UTF-8 would be three letters.
    if (const qsizetype mark = file.indexOf("\xef\xbb\xbf", 1); mark > 0)
        return {.failure = markInside(lineAt(mark))};
    const DecodedText text = fromUtf8OrCp1250(file);
    if (!text.damagedAt) {
        // Without a byte-order mark the code page is a guess: bytes of code page 1250 may happen to be valid
        // UTF-8 of Latin letters, and UTF-8 of letters of another script only looks like code page 1250.
        // Either read wrong shifts every place after the letters. What reads under the definition only in
        // the other is read so; of two refusals the one that read further is told.
        auto [decoded, failedAt] = decodeText(definition, text.text);
        if (decoded.failure && !file.startsWith("\xef\xbb\xbf")) {
            const QString cp1250 = fromCp1250(file);
            const QString other = cp1250 != text.text                  ? cp1250
                                  : QByteArrayView(file).isValidUtf8() ? QString::fromUtf8(file)
                                                                       : text.text;
            if (other != text.text) {
                auto [read, otherFailedAt] = decodeText(definition, other);
                if (!read.failure || otherFailedAt > failedAt)
                    return read;
            }
        }
        return decoded;
    }
    const qsizetype line = lineAt(*text.damagedAt);
    Message damaged = statementError(
        "Soubor výpisu je poškozený.",
        QString("Řádek %1 souboru výpisu.\nVýpis je uložen v kódování UTF-8 a tento řádek v něm není platný "
                "text. Stáhněte výpis z banky znovu, nic z něj nebylo načteno.")
            .arg(line));
    return {.failure = damaged};
}

DecodedStatement readStatementFile(const QStringList& definition, const QString& path)
{
    // A year of a busy account takes a few megabytes in the longest of the bank formats.
    constexpr qint64 largest = 16LL << 20;
    // A definition that cannot be read is refused before any file: the refusal is of the definition alone.
    if (std::optional<Message> fault = unreadableLine(definition))
        return {.failure = fault};
    DecodedStatement statement;
    try {
        if (QFileInfo(path).size() > largest)
            statement.failure =
                statementError("Soubor výpisu je příliš velký.",
                               "Elektronický výpis banky nemá víc než 16 MB. Vyberte soubor výpisu.");
        else
            statement = decodeStatementFile(definition, readFile(path));
    } catch (const Error& error) {
        statement.failure = statementError(error.text(), "Soubor výpisu se nepodařilo přečíst.");
    }
    // The form goes on showing the statement read before, so a refusal of the file says which file it is
    // about, under what else its footer says. "Soubor výpisu", as a refusal of the definition's may speak
    // of the definition's file.
    if (statement.failure) {
        QString& footer = statement.failure->footer;
        if (!footer.isEmpty())
            footer += u'\n';
        footer += "Soubor výpisu " + QDir::toNativeSeparators(path);
    }
    return statement;
}

QString direction(const Record& row)
{
    return row[f::kredit].isZero() ? "V" : "P";
}

QString accountNumber(const QString& account)
{
    static const QRegularExpression blanks(R"(\s)");
    static const QRegularExpression digits("^[0-9]*-?[0-9]*$");
    static const QRegularExpression leadingZeros("^0+");
    // A Czech IBAN holds the bank's code and then the prefix and the number, sixteen digits.
    static const QRegularExpression iban("^CZ[0-9]{6}([0-9]{16})$",
                                         QRegularExpression::CaseInsensitiveOption);
    // Without a slash, four digits after a blank are the bank's code: "1234567899 0100".
    static const QRegularExpression bankAfterBlank(R"(^\s*([0-9][0-9\s-]*[0-9])\s+[0-9]{4}\s*$)");
    QString text = account.section(u'/', 0, 0);
    if (const QRegularExpressionMatch code = bankAfterBlank.match(text); code.hasMatch())
        text = code.captured(1);
    text.remove(blanks);
    if (const QRegularExpressionMatch czech = iban.match(text); czech.hasMatch())
        text = czech.captured(1);
    if (!digits.match(text).hasMatch())
        return {};
    // The number has at most ten digits; before them, a prefix written without its dash.
    constexpr qsizetype longestNumber = 10;
    const bool dashed = text.contains(u'-');
    QString prefix = dashed ? text.section(u'-', 0, 0) : text.chopped(std::min(text.size(), longestNumber));
    QString number = dashed ? text.section(u'-', -1) : text.right(longestNumber);
    prefix.remove(leadingZeros);
    number.remove(leadingZeros);
    if (number.isEmpty())
        return {};
    return prefix.isEmpty() ? number : prefix + '-' + number;
}

namespace {

/// "výpis č. 12 z 10.06.2026" of what the definition reads, else by the line of its header.
QString statementName(const StatementHeader& header)
{
    QString name = "výpis";
    if (!header.number.isEmpty())
        name += " č. " + header.number;
    if (header.date.isValid())
        name += " z " + formatDate(header.date);
    return header.number.isEmpty() && !header.date.isValid()
               ? name + QString(" na řádku %1 souboru").arg(header.line)
               : name;
}

QString headerLines(const StatementHeader& earlier, const StatementHeader& later)
{
    return QString("Hlavičky výpisů jsou na řádcích %1 a %2 souboru.").arg(earlier.line).arg(later.line);
}

QString capitalized(QString text)
{
    text[0] = text[0].toUpper();
    return text;
}

/// The statements of each account in the order of their dates and numbers, the accounts in the order in
/// which the file has them.
std::vector<std::vector<const StatementHeader*>> byAccount(const DecodedStatement& statement)
{
    std::vector<std::vector<const StatementHeader*>> accounts;
    for (const StatementHeader& header : statement.headers) {
        auto same = std::ranges::find_if(
            accounts, [&](const auto& headers) { return headers.front()->account == header.account; });
        if (same == accounts.end())
            accounts.push_back({&header});
        else
            same->push_back(&header);
    }
    for (auto& headers : accounts) {
        std::ranges::stable_sort(headers, [](const StatementHeader* a, const StatementHeader* b) {
            return std::pair(a->date, a->number.toLongLong()) < std::pair(b->date, b->number.toLongLong());
        });
    }
    return accounts;
}

} // namespace

std::optional<Message> otherAccountQuestion(const DecodedStatement& statement, const QString& series,
                                            const QString& seriesAccount, const QString& ask)
{
    const QString expected = accountNumber(seriesAccount);
    std::vector<const StatementHeader*> others;
    for (const StatementHeader& header : statement.headers) {
        if (!expected.isEmpty() && !header.account.isEmpty() && header.account != expected)
            others.push_back(&header);
    }
    if (others.empty())
        return std::nullopt;
    const StatementHeader& first = *others.front();
    const QString more =
        others.size() > 1 ? QString("Výpisů jiného účtu v souboru: %1\n").arg(others.size()) : QString();
    return question("Výpis je z jiného účtu, než má banka " + series + ".",
                    QString("%1\nÚčet ve výpisu: %2\nÚčet banky %3: %4\n%5\n%6")
                        .arg(capitalized(statementName(first)), first.account, series,
                             seriesAccount.trimmed(), more, ask),
                    QString("Hlavička výpisu je na řádku %1 souboru. Pohyby jiného účtu by se zaúčtovaly do "
                            "banky %2. Vyberte v poli Banka řadu účtu, z něhož výpis je, nebo výpis účtu %3.")
                        .arg(first.line)
                        .arg(series, seriesAccount.trimmed()));
}

std::optional<Message> unbalancedQuestion(const DecodedStatement& statement)
{
    for (const StatementHeader& header : statement.headers) {
        if (!header.oldBalance || !header.newBalance)
            continue;
        const Money change = *header.newBalance - *header.oldBalance;
        if (change == header.movements)
            continue;
        return question(
            "Pohyby ve výpisu nesouhlasí s jeho zůstatky.",
            QString("%1\nZměna zůstatku podle hlavičky: %2\nPříjmy bez výdajů ve výpisu: %3\nRozdíl: %4\n\n"
                    "Výpis může být neúplný nebo poškozený. Chcete jej přesto načíst?")
                .arg(capitalized(statementName(header)), formatNumber(change), formatNumber(header.movements),
                     formatNumber(change - header.movements)),
            QString(
                "Hlavička na řádku %1: počáteční zůstatek %2, konečný %3. Storno výdaje se přičítá, storno "
                "příjmu odečítá. Některé banky vydávají jen vybrané pohyby dne se zůstatky celého dne; jinak "
                "stáhněte výpis z banky znovu.")
                .arg(header.line)
                .arg(formatNumber(*header.oldBalance), formatNumber(*header.newBalance)));
    }
    return std::nullopt;
}

std::optional<Message> turnoverQuestion(const DecodedStatement& statement)
{
    for (const StatementHeader& header : statement.headers) {
        if (!header.debitTurnover || !header.creditTurnover
            || (*header.debitTurnover == header.debits && *header.creditTurnover == header.credits))
            continue;
        return question(
            "Pohyby ve výpisu nesouhlasí s jeho obraty.",
            QString("%1\nObrat debet podle hlavičky: %2\nVýdaje ve výpisu: %3\nObrat kredit podle hlavičky: "
                    "%4\nPříjmy ve výpisu: %5\n\nVýpis je neúplný nebo poškozený. Chcete jej přesto načíst?")
                .arg(capitalized(statementName(header)), formatNumber(*header.debitTurnover),
                     formatNumber(header.debits), formatNumber(*header.creditTurnover),
                     formatNumber(header.credits)),
            QString(
                "Hlavička na řádku %1. Obrat debet jsou výdaje bez storen výdajů, obrat kredit příjmy bez "
                "storen příjmů. Chybějí-li pohyby, které se navzájem ruší, zůstatky souhlasí, ale obraty "
                "ne. Stáhněte výpis z banky znovu.")
                .arg(header.line));
    }
    return std::nullopt;
}

std::optional<Message> sequenceQuestion(const DecodedStatement& statement)
{
    for (const auto& headers : byAccount(statement)) {
        for (std::size_t i = 1; i < headers.size(); ++i) {
            const StatementHeader& earlier = *headers[i - 1];
            const StatementHeader& later = *headers[i];
            // Some banks number every statement 000: two of one day are the same only with the same balances.
            const bool named = !later.number.isEmpty() || later.date.isValid();
            if (named && later.number == earlier.number && later.date == earlier.date
                && later.oldBalance == earlier.oldBalance && later.newBalance == earlier.newBalance)
                return question(
                    "Soubor obsahuje jeden výpis dvakrát.",
                    QString("%1%2 je v souboru dvakrát.\n\nJeho pohyby by se zaúčtovaly dvakrát. "
                            "Chcete soubor přesto načíst?")
                        .arg(capitalized(statementName(earlier)),
                             earlier.account.isEmpty() ? QString() : " účtu " + earlier.account),
                    headerLines(earlier, later)
                        + " Soubor nejspíš vznikl spojením dvou stažených výpisů. Vyberte soubor, ve kterém je "
                          "každý výpis jen jednou, nebo stáhněte výpisy z banky znovu.");
            if (earlier.newBalance && later.oldBalance && *later.oldBalance != *earlier.newBalance)
                return question(
                    "Zůstatky výpisů v souboru na sebe nenavazují.",
                    QString("%1 končí zůstatkem %2.\n%3 začíná zůstatkem %4.\n\nNěkterý výpis mezi nimi "
                            "chybí nebo je v souboru dvakrát. Chcete soubor přesto načíst?")
                        .arg(capitalized(statementName(earlier)), formatNumber(*earlier.newBalance),
                             capitalized(statementName(later)), formatNumber(*later.oldBalance)),
                    headerLines(earlier, later)
                        + " Počáteční zůstatek výpisu je konečný zůstatek výpisu téhož účtu před ním. "
                          "Stáhněte výpisy z banky znovu.");
        }
    }
    return std::nullopt;
}

std::optional<Message> unheadedQuestion(const DecodedStatement& statement)
{
    if (statement.unheadedRows == 0)
        return std::nullopt;
    return question(
        "Pohyby výpisu nestojí pod jeho hlavičkou.",
        QString("Pohybů bez hlavičky: %1\n\nHlavička s účtem a zůstatky chybí nebo je poškozená, proto nelze "
                "ověřit, z jakého účtu výpis je a zda je úplný. Chcete jej přesto načíst?")
            .arg(statement.unheadedRows),
        QString(
            "Řádek %1 souboru výpisu je první z nich. Vybraný předpis čte hlavičku výpisu (Hlavicka), za "
            "kterou následují pohyby; výpis bez ní je poškozený nebo neúplný. Stáhněte jej z banky znovu.")
            .arg(statement.firstUnheadedLine));
}

Message importError(const QString& text, const QString& expanded)
{
    Message message = inputError(text, expanded);
    message.instruction = "Zaúčtování bankovního výpisu";
    return message;
}

Message statementError(const QString& text, const QString& expanded)
{
    // The box bears the import's title; its headline says what became of the file.
    Message message = inputError(text, expanded);
    message.instruction = "Výpis nelze načíst.";
    return message;
}

Message definitionError(const QString& text)
{
    return importError(
        text,
        "Soubor předpisu je definiční soubor, který říká programu jak má importovaný elektronický výpis dekódovat. Uživatel si jej může upravovat podle potřeby.");
}

} // namespace zepo
