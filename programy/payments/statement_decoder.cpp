#include "programy/payments/statement_decoder.h"

#include "platform/date.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/iso_currencies.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "programy/documents/series_balances.h"
#include "schema/fields.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace zepo {
namespace {

constexpr int longestLine = 5000;
/// Of a domestic account, the number after the prefix.
constexpr qsizetype longestAccountNumber = 10;

/// Whether two accounts, as "19-2000145399", are one; of one that is only a number, only the numbers count.
bool isSameAccount(const QString& one, bool oneNumberOnly, const QString& other, bool otherNumberOnly)
{
    if (oneNumberOnly || otherNumberOnly)
        return one.section(u'-', -1) == other.section(u'-', -1);
    return one == other;
}
const QString yes = "TRUE";

/// Holds the longest counter-account whole: an IBAN of 34 characters written in groups of four, with the
/// slash and the bank's code after it.
constexpr int counterAccountWidth = 50;

const Table& importTable()
{
    // clang-format off
    static const Table table{"Import", {
        {f::prikaz, 1}, {f::datum}, {f::protiucet, counterAccountWidth}, {f::kredit, 14, 2}, {f::debet, 14, 2}, {f::castka},
        {f::variabilni, 12}, {f::specificky, 10}, {f::text, 50}, {f::parovano, 12}, {f::mena, 3},
    }};
    // clang-format on
    return table;
}

/// Which record of a statement a keyword reads.
enum class Part {
    /// None: the keyword is a setting of the definition, or names the records that it passes over.
    Definition,
    Movement,
    Header,
};

/// How the text of a field is read, and so what refuses it.
enum class Reading {
    /// The parameter itself, written before the first position.
    Setting,
    /// Whether the field holds the parameter, blanks around it aside and letter case ignored.
    Marker,
    /// Whether the field holds one of the kinds that the parameter lists.
    Kinds,
    /// A day by the pattern of the parameter; refused when it is none of the calendar.
    Date,
    /// Digits with a sign and blanks around them, of some a decimal separator; refused otherwise, or blank.
    Amount,
    /// A symbol, a code or a part of an account: digits with blanks only around them.
    Digits,
    /// A whole account: digits with a dash and a slash, or an IBAN.
    Account,
    /// The sign of a figure of the header: + or -, of a turnover also 0.
    Sign,
    /// An ISO 4217 numeric code of a currency, zeros or blanks for none.
    Currency,
    /// Anything; the line may end within it.
    Text,
    /// Nothing: the field carries no value that the program keeps, so whatever it holds is passed over. The
    /// keyword is known so that a definition may name the place, as the shipped ones do.
    None,
};

/// A keyword that a definition may name: which record it reads, how, and what its value is held against.
/// A keyword that is not here refuses the definition that names it. A field that a column of the row takes
/// as it is read is its row here and nothing more; the reading says what refuses it, and the help's table
/// of keywords names each of them.
///
/// The reader refuses only what would make a value wrong or unclear: an amount, a day, a direction, a
/// symbol, an account or a currency that it cannot read whole and for certain, and a record that reads as
/// a movement or a header but is of a kind that the definition does not name (`JinyZaznam`), whose
/// movement would be lost. What carries no value is passed over, whatever it holds and wherever it stands:
/// the places that no keyword names, the fields read as `Reading::None`, the kinds of record that
/// `JinyZaznam` lists, and a line of any other kind that reads as no record of the definition.
struct FieldRule {
    QString keyword;
    Part part;
    Reading reading;
    /// What the value is held against, or what it says.
    const char* use = "";
    /// The column of the row that takes the value as it is read, where it is one.
    const Field<QString>* into = nullptr;
};

// clang-format off
const std::vector<FieldRule> fieldRules{
    {"Druh",                  Part::Definition, Reading::Setting,  "must be P"},
    {"DoplnenoNulami",        Part::Definition, Reading::Setting,  "a blank among digits is a digit lost"},
    {"JinyZaznam",            Part::Definition, Reading::Kinds,    "records passed over; any other refuses"},
    {"RadekVypisu",           Part::Movement,   Reading::Marker,   "which lines are movements"},
    {"Splatnost",             Part::Movement,   Reading::Date,     "the row's day; the posting's year"},
    {"Kredit",                Part::Movement,   Reading::Marker,   "direction"},
    {"Debet",                 Part::Movement,   Reading::Marker,   "direction"},
    {"StornoDebet",           Part::Movement,   Reading::Marker,   "a reversal, for the balances"},
    {"StornoKredit",          Part::Movement,   Reading::Marker,   "a reversal, for the balances"},
    {"Castka",                Part::Movement,   Reading::Amount,   "the amount, in hundredths"},
    {"CastkaKc",              Part::Movement,   Reading::Amount,   "the amount's whole units"},
    {"CastkaHal",             Part::Movement,   Reading::Amount,   "the amount's hundredths"},
    {"CastkaKredit",          Part::Movement,   Reading::Amount,   "a column of credits"},
    {"CastkaKreditKc",        Part::Movement,   Reading::Amount,   "a column of credits"},
    {"CastkaKreditHal",       Part::Movement,   Reading::Amount,   "a column of credits"},
    {"CastkaDebet",           Part::Movement,   Reading::Amount,   "a column of debits"},
    {"CastkaDebetKc",         Part::Movement,   Reading::Amount,   "a column of debits"},
    {"CastkaDebetHal",        Part::Movement,   Reading::Amount,   "a column of debits"},
    {"Protiucet",             Part::Movement,   Reading::Account,  "shown"},
    {"Protiucet1",            Part::Movement,   Reading::Digits,   "shown"},
    {"Protiucet2",            Part::Movement,   Reading::Digits,   "shown"},
    {"KodBanky",              Part::Movement,   Reading::Digits,   "shown"},
    {"Variabilni",            Part::Movement,   Reading::Digits,   "pairing",                 &f::variabilni},
    {"Specificky",            Part::Movement,   Reading::Digits,   "shown",                   &f::specificky},
    {"Popis",                 Part::Movement,   Reading::Text,     "the row's text",          &f::text},
    {"UcetPohybu",            Part::Movement,   Reading::Digits,   "the header's account"},
    {"Valuta",                Part::Movement,   Reading::None,     "the value date; not kept"},
    {"Konstantni",            Part::Movement,   Reading::None,     "the constant symbol; not kept"},
    {"Mena",                  Part::Movement,   Reading::Currency, "the bank series' currency", &f::mena},
    {"DruhDat",               Part::Movement,   Reading::None,     "a bank's code of its own"},
    {"Hlavicka",              Part::Header,     Reading::Marker,   "which lines are headers"},
    {"Ucet1",                 Part::Header,     Reading::Digits,   "the bank series' account"},
    {"Ucet2",                 Part::Header,     Reading::Digits,   "the bank series' account"},
    {"DatumStarehoZustatku",  Part::Header,     Reading::None,     "the day of the old balance; not kept"},
    {"StaryZustatek",         Part::Header,     Reading::Amount,   "the movements; the statement before"},
    {"StaryZustatekZnamenko", Part::Header,     Reading::Sign,     "+ or -"},
    {"NovyZustatek",          Part::Header,     Reading::Amount,   "the movements; the statement after"},
    {"NovyZustatekZnamenko",  Part::Header,     Reading::Sign,     "+ or -"},
    {"ObratDebet",            Part::Header,     Reading::Amount,   "the debits"},
    {"ObratDebetZnamenko",    Part::Header,     Reading::Sign,     "as the definition says"},
    {"ObratKredit",           Part::Header,     Reading::Amount,   "the credits"},
    {"ObratKreditZnamenko",   Part::Header,     Reading::Sign,     "as the definition says"},
    {"CisloVypisu",           Part::Header,     Reading::Digits,   "a statement twice"},
    {"DatumVypisu",           Part::Header,     Reading::Date,     "a statement twice"},
};
// clang-format on

/// Of the keyword in any letter case; nothing for one that no definition may name.
const FieldRule* fieldRule(const QString& keyword)
{
    static const std::map<QString, const FieldRule*> byKeyword = [] {
        std::map<QString, const FieldRule*> rules;
        for (const FieldRule& rule : fieldRules)
            rules.emplace(upper(rule.keyword), &rule);
        return rules;
    }();
    const auto found = byKeyword.find(upper(keyword));
    return found == byKeyword.end() ? nullptr : found->second;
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

/// A position that reads a place of the line: a start from 1 and a length of at least 1, or the start 0 of a
/// constant.
bool isPlaceOfALine(const QString& position)
{
    const QString startText = position.section(u',', 0, 0).trimmed();
    if (startText == u"0")
        return true;
    bool isStart = false;
    bool isLength = false;
    const int start = startText.toInt(&isStart);
    const int length = position.section(u',', 1).trimmed().toInt(&isLength);
    return isStart && isLength && start >= 1 && length >= 1;
}

QString shown(const QString& value)
{
    constexpr qsizetype longest = 60;
    QString text = value.size() > longest ? value.left(longest) + "…" : value;
    return text.replace(QRegularExpression(R"([\x00-\x1f\x7f-\x9f])"), "?");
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
        // A keyword mistyped would read nothing, and the field it names would be taken as empty.
        static const QRegularExpression keyword("^[A-Za-z0-9]+");
        if (const QString named = keyword.match(line).captured(); !fieldRule(named)) {
            Message message = importError(
                "Soubor předpisu obsahuje neznámé klíčové slovo.",
                QString("Klíčové slovo „%1“ předpis nezná, pole z tohoto řádku by se nečetlo. Opravte "
                        "řádek podle tabulky klíčových slov v nápovědě, nebo jej z předpisu odstraňte.")
                    .arg(shown(named)));
            message.footer = line;
            return message;
        }
        // So would a position before the line, of no length, or of a number that no position holds.
        if (line.contains(u'(') && !isPlaceOfALine(line.section(u'(', 1).section(u')', 0, 0))) {
            Message message = importError(
                "Soubor předpisu obsahuje pozici, která na řádku výpisu není.",
                "Pozice pole se píše v závorce jako (začátek,délka): začátek je pořadí znaku na řádku výpisu "
                "od 1 a délka počet znaků, aspoň 1. Jen začátek 0, například (0,0), dělá z řádku konstantu, "
                "jejíž hodnota je text v uvozovkách.");
            message.footer = line;
            return message;
        }
    }
    // The prefix of the statement's account alone says nothing of whose it is, and the account would be
    // held against nothing.
    const auto names = [&](const QString& keyword) {
        return std::ranges::any_of(definition, [&](const QString& line) {
            return upper(line.section(QRegularExpression(R"([\s("])"), 0, 0)) == upper(keyword);
        });
    };
    if (names("Ucet1") && !names("Ucet2")) {
        Message message = importError(
            "Předpis čte z účtu výpisu jen předčíslí.",
            "Ucet1 čte předčíslí účtu v hlavičce, Ucet2 jeho číslo; bez čísla by se účet výpisu s účtem banky "
            "neporovnal. Doplňte do předpisu řádek Ucet2, nebo celý účet z jednoho pole čtěte řádkem Ucet2.");
        message.footer = "Ucet1";
        return message;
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

/// A figure as it is written: its digits, and the sign before or after them.
struct Number {
    Decimal value;
    /// -1 or +1 where a sign is written, else 0.
    int sign = 0;
    /// Whether a decimal separator stands among the digits.
    bool separated = false;
};

/// Digits with a sign before or after them and blanks around them; in hundredths when a decimal separator
/// may stand among them, and then, of `inUnits`, whole units when none does. Nothing when the text is
/// something else.
/// Among the digits a blank may only part the thousands ("1 234,50"); elsewhere, as in the zeros and digits
/// of "00001 23450", it stands for a digit lost. So does a blank after the digits of a field that is padded
/// with zeros from its first character, as the fixed fields of a bank format are: "00000001210 " is no 12,10;
/// and a blank after the digits of a field that has one before them too (" 0000121050 ").
std::optional<Number> readNumber(QString text, bool inHundredths, bool inUnits = false)
{
    static const QRegularExpression number(
        R"(^( *)([+-]?)( *)([0-9]{1,3}(?: [0-9]{3})+|[0-9]*)(?:([.,])([0-9]*))?( *)([+-]?)( *)$)");
    for (QChar& character : text) {
        if (character.isSpace())
            character = u' ';
    }
    if (text.trimmed().isEmpty())
        return Number();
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

    Number read{.separated = separated};
    whole.remove(u' ');
    for (const QChar digit : separated ? whole + fraction.left(2).leftJustified(2, u'0') : whole)
        read.value = read.value * 10 + digit.digitValue();
    if (inHundredths && inUnits && !separated)
        read.value = read.value * 100;
    const QString sign = match.captured(2) + match.captured(8);
    if (!read.value.isZero() && !sign.isEmpty())
        read.sign = sign == u"-" ? -1 : 1;
    return read;
}

/// The places that the definition reads of a row and of a header.
struct Extents {
    qsizetype row = 0;
    qsizetype header = 0;
};

/// One line of a statement, as the rules read it.
class StatementLine {
public:
    /// Of `inUnits`, an amount of the fields that may hold a decimal separator is in whole units where it
    /// holds none, as the file writes others with one.
    StatementLine(const std::map<QString, Rule>& rules, Characters line, qsizetype number,
                  bool inUnits = false)
        : m_rules(rules), m_line(std::move(line)), m_number(number), m_inUnits(inUnits)
    {}

    /// Blanks, or the end-of-file mark (Ctrl+Z) with which an older program ends a text.
    bool isBlank() const
    {
        constexpr uint endOfFile = 0x1a;
        return std::ranges::all_of(
            m_line, [](uint character) { return QChar::isSpace(character) || character == endOfFile; });
    }

    void checkKind() const
    {
        if (trimRight(nactihodnotu("Druh")) != u"P") {
            Message missing = definitionError("V souboru předpisu chybí definice druhu importu.");
            missing.footer = "Druh 'P'";
            refuse(missing, "Druh");
        }
    }

    /// Without a marker every line is a row, but for those that the definition passes over by their kind.
    bool isRow() const
    {
        const Rule marker = rule("RadekVypisu");
        return holds("RadekVypisu") || (!marker.position && marker.parameter.isEmpty() && !isOtherRecord());
    }

    bool isHeader() const { return rule("Hlavicka").position && holds("Hlavicka"); }

    /// Whether the definition names the records that it passes over (`JinyZaznam`), so that a line of any
    /// other kind is refused: a record whose kind was damaged would be passed over with its movement.
    bool readsKinds() const { return rule("JinyZaznam").position.has_value(); }

    /// Whether the line is a record that the definition passes over, as the texts of a movement.
    bool isOtherRecord() const
    {
        const Rule other = rule("JinyZaznam");
        return other.position
               && std::ranges::any_of(other.parameter.split(u',', Qt::SkipEmptyParts),
                                      [&](const QString& kind) {
                                          return holdsAt(Rule{other.position, kind.trimmed()}, 0);
                                      });
    }

    /// Whether the line, whatever its kind, reads as a movement or a header of the definition: a record whose
    /// kind was damaged, and whose money would be lost if it were passed over. A line that reads as neither
    /// carries no value of the definition's.
    bool readsAsRecord() const
    {
        try {
            row();
            return true;
        } catch (const Unreadable&) {
        }
        try {
            if (rule("Hlavicka").position) {
                header();
                return true;
            }
        } catch (const Unreadable&) {
        }
        return false;
    }

    /// The kind of record that the line is, where the definition reads it.
    QString kind() const { return nactihodnotu("JinyZaznam"); }

    StatementHeader header() const
    {
        StatementHeader header{.line = m_number};
        if (has("Ucet1")) {
            header.account = accountNumber(numeric("Ucet1", accountPart("Ucet1")) + '-'
                                           + numeric("Ucet2", accountPart("Ucet2")));
        } else if (has("Ucet2")) {
            // One field: the number alone, or of more than its ten places the prefix and the number.
            const QString written = numeric("Ucet2", accountPart("Ucet2"));
            header.account = accountNumber(written);
            header.numberOnly = written.size() <= longestAccountNumber;
        }
        // What the definition does not read is no figure of 0, which would be asked about as the header's.
        const auto figureIfRead = [&](const QString& keyword, bool turnover = false) {
            return has(keyword) ? std::optional(headerFigure(keyword, turnover)) : std::nullopt;
        };
        header.oldBalance = figureIfRead("StaryZustatek");
        header.newBalance = figureIfRead("NovyZustatek");
        // The change of the balance, and the one before it that the next follows on from, take both.
        if (!header.oldBalance || !header.newBalance)
            header.oldBalance = header.newBalance = std::nullopt;
        header.debitTurnover = figureIfRead("ObratDebet", true);
        header.creditTurnover = figureIfRead("ObratKredit", true);
        if (has("CisloVypisu"))
            header.number = symbol("CisloVypisu");
        header.date = date("DatumVypisu");
        return header;
    }

    /// Refuses a row that names another account as its own (`UcetPohybu`) than the header above it: it
    /// would be posted into the bank of that statement. A header whose account is of zeros names none, and
    /// no movement of an account stands under it, as no question of the bank's account is asked of it.
    void checkAccount(const StatementHeader& header) const
    {
        if (!has("UcetPohybu") || !(has("Ucet1") || has("Ucet2")))
            return;
        const QString written = accountPart("UcetPohybu");
        const QString own = ownAccount();
        if (!isSameAccount(own, false, header.account, header.numberOnly))
            refuse(
                statementError("Pohyb na řádku výpisu je z jiného účtu než výpis.",
                               QString("Pohyb je z účtu %1, výpis s hlavičkou na řádku %2 z účtu %3. Výpis "
                                       "je poškozený nebo spojený z více souborů, nic z něj nebylo načteno.")
                                   .arg(own.isEmpty() ? "0" : own)
                                   .arg(header.line)
                                   .arg(header.account.isEmpty() ? "0" : header.account)),
                "UcetPohybu", written);
    }

    /// The account whose movement the row is, as "19-2000145399"; empty where the definition reads none or
    /// the field is of zeros.
    QString ownAccount() const
    {
        return has("UcetPohybu") ? accountNumber(numeric("UcetPohybu", accountPart("UcetPohybu")))
                                 : QString();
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
    /// record that only happens to hold a marker is no record. Of a line that the definition passes over, a
    /// text that lost its trailing blanks or a header under a definition that reads none, nothing is read:
    /// a record may begin right after its kind, or after the line's first character where the definition
    /// names no kinds, and the movement there is found too.
    std::optional<qsizetype> recordBehind(const Extents& extents) const
    {
        const Rule row = rule("RadekVypisu");
        const Rule header = rule("Hlavicka");
        const qsizetype from = isHeader()        ? extents.header
                               : isRow()         ? extents.row
                               : isOtherRecord() ? rule("JinyZaznam").position->last()
                                                 : 1;
        const auto fits = [&](const Rule& marker, qsizetype room, qsizetype shift) {
            return marker.position && room > 0 && shift + room <= m_line.size() && holdsAt(marker, shift);
        };
        for (qsizetype shift = std::max<qsizetype>(from, 1); shift < m_line.size(); ++shift) {
            if (!fits(row, extents.row, shift) && !fits(header, extents.header, shift))
                continue;
            const StatementLine behind(m_rules, m_line.mid(shift), m_number, m_inUnits);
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

    /// The amounts of a movement that may be written with a decimal separator, by keyword, of those that read
    /// as a figure other than 0: whether the separator stands in it, and whether it is padded with zeros on
    /// its left, as a field in hundredths is.
    struct Scale {
        QString keyword;
        QString text;
        bool separated = false;
        bool padded = false;
    };
    std::vector<Scale> scales() const
    {
        static const QRegularExpression padded(R"(^\s*[+-]?\s*0[0-9])");
        std::vector<Scale> scales;
        for (const QString stem : {"Castka", "CastkaKredit", "CastkaDebet"}) {
            if (!isPositioned(stem))
                continue;
            const QString text = nactihodnotu(stem);
            try {
                if (const std::optional<Number> read = readNumber(text, true); read && !read->value.isZero())
                    scales.push_back({stem, text, read->separated, padded.match(text).hasMatch()});
            } catch (const ArithmeticError&) {
            }
        }
        return scales;
    }

    /// What a reversal, which is read as a row of 0, does to the balance: that of a debit gives the money
    /// back, that of a credit takes it.
    Money reversal() const
    {
        if (holds("StornoDebet"))
            return writtenAmount("Castka", 1);
        if (holds("StornoKredit"))
            return -writtenAmount("Castka", -1);
        return {};
    }

    Record row() const
    {
        Record row(importTable());
        row.set(f::datum, date());
        if (holds("Kredit")) {
            setAmount(row, f::kredit, "Castka", writtenAmount("Castka", 1));
        } else if (holds("Debet")) {
            setAmount(row, f::debet, "Castka", writtenAmount("Castka", -1));
        } else if (!holds("StornoDebet") && !holds("StornoKredit")) {
            // The amount would go nowhere: a code that the definition does not know is a damaged line.
            if (readsDirection() && (!readsSplitAmounts() || amountReadApart()))
                refuseDirection();
            // So would that of a definition that reads no direction, on every line.
            if (!readsDirection() && !amountFields("Castka").isEmpty())
                refuseNoDirection();
            // Of two columns one may be blank; of a column of credits or debits alone, none.
            QStringList columns{"CastkaKredit", "CastkaDebet"};
            columns.removeIf([&](const QString& stem) { return amountFields(stem).isEmpty(); });
            if (!columns.isEmpty()
                && std::ranges::all_of(columns, [&](const QString& stem) { return isBlank(stem); }))
                refuseBlankAmount(columns.front());
            setAmount(row, f::kredit, "CastkaKredit", amount("CastkaKredit", 1));
            setAmount(row, f::debet, "CastkaDebet", amount("CastkaDebet", -1));
            // A movement goes one way; the document would take the two amounts added up.
            if (!row[f::kredit].isZero() && !row[f::debet].isZero())
                refuse(
                    statementError("Řádek výpisu má částku kreditu i debetu.",
                                   "Pohyb na účtu je buď kredit, nebo debet. Výpis neodpovídá předpisu, nic "
                                   "z něj nebylo načteno."),
                    "CastkaDebet", row[f::debet].toString(2));
        }
        row.set(f::castka, row[f::kredit] - row[f::debet]).set(f::protiucet, counterAccount());
        for (const FieldRule& field : fieldRules) {
            if (field.part == Part::Movement && field.into)
                row.set(*field.into, fitting(field, valueOf(field)));
        }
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

    /// The same of a field of digits and blanks alone, before it is refused for other characters: under such
    /// a definition no blank may stand in it, and the refusal of a blank among digits would say otherwise.
    void refuseLostDigitFirst(const QString& keyword, const QString& value) const
    {
        static const QRegularExpression digitsAndBlanks(R"(^[0-9\s]*$)");
        if (digitsAndBlanks.match(value).hasMatch())
            refuseLostDigit(keyword, value);
    }

    /// The text of a field that a column of the row takes as it is read.
    QString valueOf(const FieldRule& field) const
    {
        switch (field.reading) {
        case Reading::Digits:
            return symbol(field.keyword);
        case Reading::Text:
            return nactihodnotu(field.keyword);
        case Reading::Currency:
            return currency();
        default:
            throw Error("No column takes a field read so: " + field.keyword);
        }
    }

    /// Refuses a symbol longer than its column, which would cut it into another symbol, and so pair or post
    /// the payment with another document. A text is cut to its column, as it is only shown and described.
    QString fitting(const FieldRule& field, const QString& value) const
    {
        const int width = importTable().column(*field.into).width;
        if (field.reading == Reading::Digits && width > 0 && value.size() > width)
            refuse(
                statementError("Symbol na řádku výpisu je delší, než program uchová.",
                               QString("Symbol má %1 číslic, program jich uchová nejvýš %2; zkrácený by "
                                       "spároval platbu s jiným dokladem. Výpis neodpovídá předpisu, nic z "
                                       "něj nebylo načteno.")
                                   .arg(value.size())
                                   .arg(width)),
                field.keyword, value);
        return value;
    }

    /// The movement's currency by its ISO 4217 numeric code, "GBP" of 0826; empty when the definition reads
    /// none or the bank writes zeros or blanks, which leave the currency of the account. A code that names
    /// no currency is a damaged line, or a bank that writes another figure there, which its definition then
    /// reads as `DruhDat`.
    QString currency() const
    {
        static const QRegularExpression none("^(0*|\\s*)$");
        if (!has("Mena"))
            return {};
        const QString written = numeric("Mena", figure("Mena"));
        if (none.match(written).hasMatch())
            return {};
        const std::optional<QString> code = currencyOfIsoNumber(written.trimmed().toInt());
        if (!code)
            refuse(statementError("Kód měny na řádku výpisu není kód žádné měny.",
                                  "Pole Mena má číselný kód měny podle ISO 4217, koruna je 0203, euro 0978. "
                                  "Píše-li banka na to místo jiný údaj, zapište v předpisu místo řádku Mena "
                                  "řádek DruhDat se stejnou pozicí. Jinak je výpis poškozený, nic z něj "
                                  "nebylo načteno."),
                   "Mena", written);
        return *code;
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

    /// Whether the line holds an amount of no column of its own, which only a direction makes a credit or a
    /// debit.
    bool amountReadApart() const { return !amountFields("Castka").isEmpty() && !amount("Castka").isZero(); }

    [[noreturn]] void refuseNoDirection() const
    {
        Message message = importError(
            "Předpis čte částku pohybu, ale ne jeho směr.",
            "Částka z polí Castka, CastkaKc a CastkaHal je příjmem jen podle řádku Kredit a výdajem jen podle "
            "řádku Debet předpisu. Předpis je nečte z výpisu a jejich konstanta neplatí (platí jen s "
            "parametrem TRUE, velkými písmeny), takže by každý pohyb měl částku 0. Doplňte do předpisu "
            "řádky Kredit a Debet s pozicí znaku, podle kterého banka směr píše, nebo čtěte příjmy a výdaje "
            "v polích CastkaKredit a CastkaDebet. Nic z výpisu nebylo načteno.");
        refuse(message, amountFields("Castka").front());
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

    /// A figure with its sign.
    Number nacticislo(const QString& keyword, bool inHundredths = false) const
    {
        try {
            refuseLostDigitFirst(keyword, figure(keyword));
            if (const std::optional<Number> number = readNumber(figure(keyword), inHundredths, m_inUnits)) {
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

    /// Refuses an amount whose fields are all blank. `sign` is that of the direction in which the line
    /// moves the money: +1 in, -1 out.
    Money writtenAmount(const QString& stem, int sign) const
    {
        if (isBlank(stem))
            refuseBlankAmount(stem);
        return amount(stem, sign);
    }

    /// The amount of the fields of the stem, without its sign. A sign written in a field is read: one that
    /// says the money went the other way than the line's direction, `sign`, would make of a credit a debit
    /// or a reversal, and of a debit a credit, so it refuses the line; dropped, it would post the money the
    /// wrong way. Of 0 any sign stands.
    Money amount(const QString& stem, int sign = 0) const
    {
        try {
            // Hundredths of 100 or more are no hundredths: added up, "1234" and "123" would make 1 235,23.
            const Number hundredths = nacticislo(stem + "Hal");
            if (hundredths.value >= Decimal(100))
                refuse(statementError("Haléře částky na řádku výpisu jsou víc než 99.",
                                      "Pole haléřů má nejvýš dvě platné číslice. Výpis je poškozený nebo "
                                      "neodpovídá předpisu, nic z něj nebylo načteno."),
                       stem + "Hal");
            const Number units = nacticislo(stem + "Kc");
            const Number whole = nacticislo(stem, true);
            for (const auto& [part, keyword] :
                 {std::pair{units, stem + "Kc"}, {hundredths, stem + "Hal"}, {whole, stem}}) {
                if (part.sign != 0 && sign != 0 && part.sign != sign)
                    refuseSign(keyword, sign);
            }
            return units.value + (hundredths.value + whole.value) / 100;
        } catch (const ArithmeticError&) {
            refuse(definitionError("Částka na řádku výpisu je příliš velká. Předpis výpisu neodpovídá."),
                   stem);
        }
    }

    [[noreturn]] void refuseSign(const QString& keyword, int sign) const
    {
        refuse(statementError("Znaménko částky na řádku výpisu odporuje směru pohybu.",
                              QString("Pohyb je podle předpisu %1, částka má ale znaménko „%2“, může to být "
                                      "%3 i storno. Nic z výpisu nebylo načteno.")
                                  .arg(sign > 0 ? "příjem" : "výdaj", sign > 0 ? "-" : "+",
                                       sign > 0 ? "výdaj" : "příjem")),
               keyword);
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
        refuseLostDigitFirst(keyword, value);
        if (!digits.match(value).hasMatch())
            refuse(statementError(
                       "Číslo na řádku výpisu obsahuje jiné znaky než číslice.",
                       "Smí mít jen číslice a mezery před nimi nebo za nimi, pole Protiucet také "
                       "pomlčku, lomítko a písmena a mezery čísla IBAN. Nic z výpisu nebylo načteno."),
                   keyword, value);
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
        const Number number = nacticislo(keyword);
        const Money value = number.value / 100;
        const QString sign = keyword + "Znamenko";
        // A sign in the figure's own field is the figure's, where no field of its sign stands apart.
        if (!has(sign))
            return number.sign < 0 ? -value : value;
        const QString written = figure(sign).trimmed();
        if (written != u"+" && written != u"-" && !(turnover && written == u"0"))
            refuse(statementError(turnover ? "Znaménko obratu v hlavičce výpisu není 0, + ani -."
                                           : "Znaménko zůstatku v hlavičce výpisu není + ani -.",
                                  "Výpis je poškozený nebo neodpovídá předpisu, nic z něj nebylo načteno."),
                   sign);
        // A bank may write behind a turnover the sign of what it does to the balance, "-" behind the debits;
        // the parameter of the sign's line then names the sign that stands for the turnover as it is.
        const bool minusForItself = turnover && rule(sign).parameter == u"-";
        const Money signedValue = (minusForItself ? written == u"+" : written == u"-") ? -value : value;
        // Of two signs that differ neither says which the figure is.
        if (number.sign != 0 && (number.sign < 0) != (signedValue < Money()))
            refuse(statementError(turnover
                                      ? "Znaménko obratu v hlavičce výpisu odporuje jeho poli znaménka."
                                      : "Znaménko zůstatku v hlavičce výpisu odporuje jeho poli znaménka.",
                                  QString("Pole %1 má znaménko %2, pole %3 znaménko „%4“. Nic z výpisu "
                                          "nebylo načteno.")
                                      .arg(keyword, number.sign < 0 ? "-" : "+", sign, written)),
                   keyword);
        return signedValue;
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
            refuseLostDigitFirst(keyword, text);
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
        if (!isCalendarDay(date))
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
        static const QRegularExpression leadingZeros("^0+");
        // Sixteen digits in one field are the prefix and the number of a domestic account, as the format
        // writes them apart: "0000350000123457" is 35-123457, not 350000123457.
        static const QRegularExpression prefixAndNumber("^[0-9]{11,16}$");
        QString account = prefixAndNumber.match(whole.trimmed()).hasMatch()
                              ? accountNumber(whole)
                              : whole.trimmed().remove(leadingZeros);
        if (account.isEmpty()) {
            // An account without a prefix stands where the number of one with a prefix does.
            const QString prefix =
                numeric("Protiucet1", accountPart("Protiucet1")).trimmed().remove(leadingZeros);
            account = (prefix.isEmpty() ? QString() : prefix + '-')
                      + numeric("Protiucet2", accountPart("Protiucet2")).trimmed().remove(leadingZeros);
        }
        const QString bank = numeric("KodBanky", figure("KodBanky"));
        // A fee, a card payment or cash has no counter-account, however the bank fills the fields.
        if (account.isEmpty())
            return {};
        return account + " / " + bank;
    }

    const std::map<QString, Rule>& m_rules;
    Characters m_line;
    /// From 1, in the file.
    qsizetype m_number;
    bool m_inUnits;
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

/// The places that a record of each kind takes, to the last that any of its keywords reads.
Extents extentsOf(const std::map<QString, Rule>& rules)
{
    Extents extents;
    for (const auto& [keyword, rule] : rules) {
        const FieldRule& field = *fieldRule(keyword);
        if (rule.position && rule.position->start >= 1 && rule.position->length > 0
            && field.reading != Reading::Kinds) {
            qsizetype& extent = field.part == Part::Header ? extents.header : extents.row;
            extent = std::max(extent, rule.position->last());
        }
    }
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
    // The end-of-file mark with which an older program ends a text stands before a record where a file was
    // joined behind one that it ends; shown, it would be a question mark.
    constexpr uint endOfFile = 0x1a;
    if (std::all_of(start.begin(), start.begin() + mark,
                    [](uint character) { return character == endOfFile; }))
        return statementError(
            "Soubor výpisu obsahuje značku konce souboru uprostřed.",
            QString("Řádek %1 souboru výpisu.\nZnačka konce souboru (Ctrl+Z), kterou starší programy končí "
                    "text, stojí před záznamem. Uprostřed bývá tam, kde byly spojeny dva soubory. Načtěte "
                    "každý výpis zvlášť.")
                .arg(line));
    return statementError(
        "Před záznamem na řádku výpisu stojí jiné znaky.",
        QString("Řádek %1 souboru výpisu: „%2“, znaků před záznamem: %3.\nZáznam výpisu začíná prvním "
                "znakem řádku. Výpis je poškozený nebo neodpovídá předpisu, nic z něj nebylo načteno.")
            .arg(line)
            .arg(shown(QString::fromUcs4(reinterpret_cast<const char32_t*>(start.constData()), start.size())))
            .arg(mark));
}

Message unknownRecord(qsizetype line, const QString& kind, const QString& known)
{
    return statementError(
        "Řádek výpisu je záznam, který předpis nezná.",
        QString(
            "Řádek %1 souboru výpisu, záznam „%2“.\nPředpis přeskakuje záznamy %3 (JinyZaznam). Tento "
            "záznam se čte jako pohyb nebo hlavička, ale je jiného druhu: je poškozený a pohyb v něm by se "
            "ztratil. Nic z výpisu nebylo načteno.")
            .arg(line)
            .arg(shown(kind), known));
}

/// Whether the amounts that may hold a decimal separator are in whole units where they hold none: where
/// another amount of the file holds one, "1234" beside "1234,50" is 1 234,00, not 12,34. An amount padded
/// with zeros is written in hundredths, as a field of a bank format is; beside one with a separator it
/// would be read a hundred times larger or smaller, and the file is refused.
bool amountsInUnits(const std::map<QString, Rule>& rules, const QStringList& lines)
{
    struct Seen {
        qsizetype line = 0;
        QString keyword;
        QString text;
    };
    std::optional<Seen> separated;
    std::optional<Seen> padded;
    for (qsizetype number = 0; number < lines.size() && !(separated && padded); ++number) {
        const StatementLine line(rules, lines[number].toUcs4(), number + 1);
        if (line.isBlank() || line.isHeader() || !line.isRow())
            continue;
        for (const StatementLine::Scale& scale : line.scales()) {
            std::optional<Seen>& seen = scale.separated ? separated : padded;
            if (!seen && (scale.separated || scale.padded))
                seen = Seen{number + 1, scale.keyword, scale.text};
        }
    }
    if (separated && padded) {
        const auto where = [](const Seen& seen) {
            return QString("Řádek %1 souboru výpisu, pole %2: „%3“.")
                .arg(seen.line)
                .arg(seen.keyword, shown(seen.text));
        };
        throw Unreadable{statementError(
            "Částky výpisu jsou zapsány dvojím způsobem.",
            QString("%1\n%2\nČástka doplněná nulami je v haléřích, s desetinnou čárkou v korunách. Výpis "
                    "neodpovídá předpisu, nic z něj nebylo načteno.")
                .arg(where(*padded), where(*separated)))};
    }
    return separated.has_value();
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
    std::optional<Message> unknown;
    try {
        const bool inUnits = amountsInUnits(rules, lines);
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
            const StatementLine line(rules, characters, number + 1, inUnits);
            if (line.isBlank())
                continue;
            line.checkKind();
            // A record behind a mark is told as such, not as a second record on the line.
            if (!line.isHeader() && !line.isRow()) {
                if (const std::optional<qsizetype> mark = line.markBeforeRecord())
                    throw Unreadable{recordAfterMark(number + 1, characters.mid(0, *mark + 10), *mark)};
            }
            if (const std::optional<qsizetype> second = line.recordBehind(extents))
                throw Unreadable{twoRecords(number + 1, characters.size(), *second)};
            if (line.isHeader()) {
                decoded.headers.push_back(line.header());
            } else if (line.isRow()) {
                const Record row = line.row();
                const Money reversal = line.reversal();
                if (!row[f::mena].isEmpty())
                    decoded.currencies.try_emplace(row[f::mena], number + 1);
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
                } else {
                    if (readsHeaders && decoded.unheadedRows++ == 0)
                        decoded.firstUnheadedLine = number + 1;
                    const QString account = line.ownAccount();
                    if (!account.isEmpty()
                        && std::ranges::find(decoded.unheadedAccounts, account,
                                             &std::pair<QString, qsizetype>::first)
                               == decoded.unheadedAccounts.end())
                        decoded.unheadedAccounts.emplace_back(account, number + 1);
                }
                decoded.rows.push_back(row);
            } else if (line.readsKinds() && !line.isOtherRecord() && !unknown && line.readsAsRecord()) {
                unknown = unknownRecord(number + 1, line.kind(), rules.at("JINYZAZNAM").parameter);
            }
        }
        // A file of another format holds no record that the definition knows, and is told as such.
        if (unknown && !decoded.rows.empty())
            throw Unreadable{*unknown};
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
        decoded.unheadedAccounts.clear();
        decoded.currencies.clear();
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

QStringList definitionKeywords()
{
    QStringList keywords;
    for (const FieldRule& rule : fieldRules)
        keywords << rule.keyword;
    return keywords;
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
    constexpr qsizetype longestNumber = longestAccountNumber;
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

std::pair<QDate, qint64> dayAndNumber(const StatementHeader* header)
{
    return {header->date, header->number.toLongLong()};
}

/// Statements of one day and number, as a bank that numbers every statement 000 gives several, in the order
/// in which their balances follow on from the statement before them and from each other, whatever order the
/// file lists them in. Of those that follow on from none, the file's order holds.
void chainByBalances(std::vector<const StatementHeader*>& headers)
{
    for (auto from = headers.begin(); from != headers.end();) {
        const auto to = std::find_if(from, headers.end(), [&](const StatementHeader* header) {
            return dayAndNumber(header) != dayAndNumber(*from);
        });
        if (to - from > 1) {
            const std::vector<const StatementHeader*> run(from, to);
            // By the balance each begins with, and of equal ones in the file's order.
            std::multimap<Money, std::size_t> byStart;
            std::vector<std::multimap<Money, std::size_t>::iterator> entries(run.size(), byStart.end());
            std::set<Money> ends;
            for (std::size_t i = 0; i < run.size(); ++i) {
                if (run[i]->oldBalance)
                    entries[i] = byStart.emplace(*run[i]->oldBalance, i);
                if (run[i]->newBalance)
                    ends.insert(*run[i]->newBalance);
            }
            // Those whose balance follows on from no other of them begin a chain.
            std::vector<std::size_t> starts;
            for (std::size_t i = 0; i < run.size(); ++i) {
                if (!run[i]->oldBalance || !ends.contains(*run[i]->oldBalance))
                    starts.push_back(i);
            }
            std::set<std::size_t> left;
            for (std::size_t i = 0; i < run.size(); ++i)
                left.insert(i);
            const StatementHeader* last = from == headers.begin() ? nullptr : *std::prev(from);
            auto start = starts.begin();
            for (auto place = from; place != to; ++place) {
                std::optional<std::size_t> next;
                if (last && last->newBalance) {
                    const auto follower = byStart.lower_bound(*last->newBalance);
                    if (follower != byStart.end() && follower->first == *last->newBalance)
                        next = follower->second;
                }
                while (!next && start != starts.end()) {
                    if (left.contains(*start))
                        next = *start;
                    ++start;
                }
                if (!next)
                    next = *left.begin();
                left.erase(*next);
                if (entries[*next] != byStart.end())
                    byStart.erase(entries[*next]);
                *place = last = run[*next];
            }
        }
        from = to;
    }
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
            return dayAndNumber(a) < dayAndNumber(b);
        });
        chainByBalances(headers);
    }
    return accounts;
}

} // namespace

std::optional<Message> otherAccountQuestion(const DecodedStatement& statement, const QString& series,
                                            const QString& seriesAccount, const QString& ask)
{
    // Where the file names an account: the header of a statement, or a movement under none.
    struct Named {
        QString account;
        qsizetype line;
        const StatementHeader* header;
        bool numberOnly = false;

        bool isOf(const Named& other) const
        {
            return isSameAccount(account, numberOnly, other.account, other.numberOnly);
        }
    };
    std::vector<Named> named;
    for (const StatementHeader& header : statement.headers) {
        if (!header.account.isEmpty())
            named.push_back({header.account, header.line, &header, header.numberOnly});
    }
    for (const auto& [account, line] : statement.unheadedAccounts)
        named.push_back({account, line, nullptr});
    std::ranges::stable_sort(named, {}, &Named::line);
    const auto nameOf = [](const Named& place) {
        return place.header ? capitalized(statementName(*place.header))
                            : QString("Pohyb bez hlavičky na řádku %1 souboru").arg(place.line);
    };
    const auto where = [](const Named& place) {
        return QString(place.header ? "Hlavička výpisu je na řádku %1 souboru."
                                    : "Pohyb je na řádku %1 souboru.")
            .arg(place.line);
    };

    const QString expected = accountNumber(seriesAccount);
    if (expected.isEmpty()) {
        // Without an account of the series none is the other one, but of two accounts in one file the
        // movements of one or the other would go into a bank that is not theirs.
        if (named.empty())
            return std::nullopt;
        const Named& first = named.front();
        const auto second =
            std::ranges::find_if(named, [&](const Named& place) { return !place.isOf(first); });
        if (second == named.end())
            return std::nullopt;
        const QString lines =
            first.header && second->header
                ? QString("Hlavičky výpisů jsou na řádcích %1 a %2 souboru.")
                      .arg(first.line)
                      .arg(second->line)
                : QString("Účty uvádějí řádky %1 a %2 souboru.").arg(first.line).arg(second->line);
        return question(
            "Soubor obsahuje výpisy více účtů.",
            QString("Účty ve výpisu: %1, %2\nBanka %3 nemá zapsaný účet, pohyby všech účtů by se "
                    "zaúčtovaly do ní.\n\n%4")
                .arg(first.account, second->account, series, ask),
            QString("%1 Zapište k řadě %2 v číselníku dokladů číslo jejího účtu, nebo načtěte výpis každého "
                    "účtu zvlášť.")
                .arg(lines, series));
    }
    std::vector<const Named*> others;
    for (const Named& place : named) {
        if (!isSameAccount(place.account, place.numberOnly, expected, false))
            others.push_back(&place);
    }
    if (others.empty())
        return std::nullopt;
    const Named& first = *others.front();
    const auto otherStatements =
        std::ranges::count_if(others, [](const Named* place) { return place->header; });
    const QString more =
        otherStatements > 1 ? QString("Výpisů jiného účtu v souboru: %1\n").arg(otherStatements) : QString();
    return question("Výpis je z jiného účtu, než má banka " + series + ".",
                    QString("%1\nÚčet ve výpisu: %2\nÚčet banky %3: %4\n%5\n%6")
                        .arg(nameOf(first), first.account, series, seriesAccount.trimmed(), more, ask),
                    QString("%1 Pohyby jiného účtu by se zaúčtovaly do banky %2. Vyberte v poli Banka řadu "
                            "účtu, z něhož výpis je, nebo výpis účtu %3.")
                        .arg(where(first), series, seriesAccount.trimmed()));
}

std::optional<Message> otherCurrencyQuestion(const DecodedStatement& statement, const QString& series,
                                             const QString& seriesCurrency, const QString& ask)
{
    for (const auto& [currency, line] : statement.currencies) {
        if (currency == seriesCurrency)
            continue;
        // The posting refuses such a movement, so the question says so rather than what would become of it.
        return question(
            "Výpis je v jiné měně, než má banka " + series + ".",
            QString("Měna pohybů ve výpisu: %1\nMěna banky %2: %3\nPohyby v %1 do banky %2 "
                    "zaúčtovat nelze.\n\n%4")
                .arg(currency, series, seriesCurrency, ask),
            QString("Pohyb v měně %1 je na řádku %2 souboru. Do banky %3 se částky účtují v %4 bez "
                    "přepočtu, pohyb v %1 by se tak zaúčtoval jako stejná částka v %4, proto jej "
                    "do ní zaúčtovat nelze. Vyberte v poli Banka řadu účtu v %1.")
                .arg(currency)
                .arg(line)
                .arg(series, seriesCurrency));
    }
    return std::nullopt;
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
        if ((!header.debitTurnover || *header.debitTurnover == header.debits)
            && (!header.creditTurnover || *header.creditTurnover == header.credits))
            continue;
        // Of the turnovers that the definition reads.
        QString figures;
        if (header.debitTurnover)
            figures += QString("Obrat debet podle hlavičky: %1\nVýdaje ve výpisu: %2\n")
                           .arg(formatNumber(*header.debitTurnover), formatNumber(header.debits));
        if (header.creditTurnover)
            figures += QString("Obrat kredit podle hlavičky: %1\nPříjmy ve výpisu: %2\n")
                           .arg(formatNumber(*header.creditTurnover), formatNumber(header.credits));
        // A bank may write behind a turnover the sign of what it does to the balance; its definition says so.
        QString advice =
            "Obrat debet jsou výdaje bez storen výdajů, obrat kredit příjmy bez storen příjmů. Chybějí-li "
            "pohyby, které se navzájem ruší, zůstatky souhlasí, ale obraty ne. Stáhněte výpis z banky znovu.";
        for (const auto& [turnover, sum, name, keyword] :
             {std::tuple{header.debitTurnover, header.debits, "debet", "ObratDebetZnamenko"},
              {header.creditTurnover, header.credits, "kredit", "ObratKreditZnamenko"}}) {
            if (turnover && !sum.isZero() && *turnover == -sum) {
                advice =
                    QString("Obrat %1 se od pohybů liší jen znaménkem: banka nejspíš píše za obrat znaménko "
                            "toho, co dělá se zůstatkem. Zvolte předpis ABO_minus, nebo zapište za řádek "
                            "%2 předpisu parametr \"-\".")
                        .arg(name, keyword);
                break;
            }
        }
        return question("Pohyby ve výpisu nesouhlasí s jeho obraty.",
                        QString("%1\n%2\nVýpis je neúplný nebo poškozený. Chcete jej přesto načíst?")
                            .arg(capitalized(statementName(header)), figures),
                        QString("Hlavička na řádku %1. %2").arg(header.line).arg(advice));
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
