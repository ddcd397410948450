#include "platform/files.h"

#include "core/bank_account.h"
#include "core/restore.h"
#include "platform/cabinet.h"
#include "platform/picture.h"
#include "platform/shipped.h"
#include "platform/text.h"
#include "platform/workbook.h"
#include "programy/codelists/rate_download.h"
#include "programy/firms/installation.h"
#include "programy/framework/grid.h"
#include "programy/framework/guarded_application.h"
#include "programy/payments/definition_file.h"
#include "programy/payments/order_file.h"
#include "programy/payments/statement_decoder.h"
#include "programy/payments/statement_posting.h"
#include "report/statements/exchange_file.h"
#include "report/statements/statement.h"
#include "schema/fields.h"
#include "schema/refill.h"
#include "schema/tables.h"
#include "tests/programy/payments/bank_files.h"
#include "tests/support/file_dialog.h"
#include "tests/support/http_server.h"
#include "tests/support/price_list.h"
#include "tests/support/show.h"
#include "tools/faults/audit.h"
#include "tools/faults/confinement.h"
#include "tools/faults/foreign_documents.h"
#include "tools/faults/reading.h"
#include "tools/faults/trials.h"
#include "tools/faults/workstation.h"
#include "tools/faults/xls_price_lists.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QtEndian>

#include <zip.h>

namespace zepo {
namespace {

/// The details of a refusal name the line of the file.
bool namesLine(const Verdict& verdict, int line)
{
    const QRegularExpression number("(^|\\D)" + QString::number(line) + "(\\D|$)");
    // The footer names the file too, whose path may hold any number.
    static const QRegularExpression file("(^|\n)Soubor výpisu [^\n]*");
    return std::ranges::any_of(verdict.told, [&](const Message& message) {
        return (message.expanded + ' ' + QString(message.footer).remove(file)).contains(number);
    });
}

QString utf8WithMark(const QString& text)
{
    return QString(QChar::ByteOrderMark) + text;
}

// ---------------------------------------------------------------------------------------------------------
// Statements

/// One movement of a statement, as the bank wrote it.
struct Movement {
    int code = 2;
    qint64 hellers = 0;
    QString symbol;
    QString text;
    QDate day;
    /// Its own account, as a record 075 writes it.
    QString account;
};

const QString counterAccount = "19-2000145399 / 0800";

/// The figures of a row: everything but its text.
const std::vector<AnyField> figureFields{f::datum, f::castka, f::protiucet, f::variabilni, f::specificky};

Record rowOf(const Movement& movement)
{
    const Money amount = Decimal::fromRaw(movement.hellers * 100);
    return Record()
        .put(f::datum, movement.day)
        .put(f::castka, movement.code == 1 ? -amount : amount)
        .put(f::protiucet, counterAccount)
        .put(f::variabilni, movement.symbol)
        .put(f::specificky, QString("77"))
        .put(f::text, movement.text);
}

std::vector<Movement> someMovements(Random& random, const QString& account)
{
    static const QString texts[] = {"Žluťoučký kůň", "Úhrada faktury", "Nájem kanceláře",
                                    "Příjem",        "Platba",         "Záloha č. 7"};
    std::vector<Movement> movements(random.between(1, 6));
    for (Movement& movement : movements) {
        movement.code = random.between(1, 2);
        movement.hellers = qint64(random.between(1, 99'999)) * random.between(1, 10'000);
        movement.symbol = QString::number(random.between(1, 999'999'999));
        movement.text = random.oneOf(texts);
        movement.day = QDate(2026, 1, 1).addDays(random.between(0, 364));
        movement.account = account;
    }
    return movements;
}

/// The same movements as those of another account.
std::vector<Movement> ofAccount(std::vector<Movement> movements, const QString& account)
{
    for (Movement& movement : movements)
        movement.account = account;
    return movements;
}

QString lineOf(const Movement& movement)
{
    return gpcLine(movement.code, movement.hellers, movement.symbol, movement.text,
                   movement.day.toString("ddMMyy"), movement.account);
}

/// The turnovers that the movements make.
GpcTurnovers turnoversOf(const std::vector<Movement>& movements)
{
    GpcTurnovers turnovers;
    for (const Movement& movement : movements)
        (movement.code == 1 ? turnovers.debits : turnovers.credits) += movement.hellers;
    return turnovers;
}

/// Where the fields that the shipped definition reads lie in a line, counted from 0.
struct Span {
    int from, to;
    bool contains(int at) const { return at >= from && at <= to; }
};
constexpr Span recordType{0, 2}, amountField{48, 59}, dateField{122, 127}, textField{97, 116};
/// The movement's own account, the counter-account, the amount, the variable symbol, the bank's code, the
/// specific symbol, the currency and the due date: every figure that carries a value, which the format
/// pads with zeros. The document number, the constant symbol, the value date and the change code carry no
/// value that the program keeps, and are passed over whatever they hold.
const Span numberFields[] = {{3, 18},  {19, 34}, amountField, {61, 70},
                             {73, 76}, {81, 90}, {118, 121},  dateField};

/// A statement file and what the program must make of it.
struct StatementCase {
    QString label;
    QByteArray bytes;
    /// The movements that must be read, in order.
    std::vector<Movement> rows;
    bool mayRefuse = false;
    bool mustRefuse = false;
    /// The line whose damage must be named, counted from 1.
    int line = 0;
    bool textsKept = true;
    /// What a refusal must say in its instruction or text, when it is known.
    QString told;
    /// The definition that reads it.
    QString definition = "ABO";
};

/// The account of the bank series that the import offers first, as a record 074 writes it.
QString gpcAccountOfBank(Database& db)
{
    const QString account =
        db.scalar<QString>("SELECT cislo_uctu FROM druhdokladu WHERE modul = 'B' AND NOT uzavreno "
                           "ORDER BY kod COLLATE czech LIMIT 1");
    const QString number = accountNumber(account);
    const QString prefix = number.contains(u'-') ? number.section(u'-', 0, 0) : QString();
    return prefix.rightJustified(6, u'0') + number.section(u'-', -1).rightJustified(10, u'0');
}

/// A header of the account whose balance the movements change, with the turnovers that they make unless
/// others are given.
QString gpcHeaderFor(const std::vector<Movement>& movements, const QString& account, Random& random,
                     std::optional<GpcTurnovers> turnovers = std::nullopt)
{
    const qint64 before = qint64(random.between(-99'999, 999'999)) * random.between(1, 10'000);
    qint64 after = before;
    for (const Movement& movement : movements)
        after += movement.code == 1 ? -movement.hellers : movement.hellers;
    return gpcHeaderOf(before, after, account, 12, "100626", turnovers.value_or(turnoversOf(movements)));
}

/// The round tells which field the letters go into, so that the short run already meets both. Whatever
/// makes a movement vanish, or adds one, is then asked about, since the movements no longer add up to the
/// change of the balance: the question names the header's line.
StatementCase statementCase(Damage damage, Random& random, const QString& account, int round = 0,
                            bool minusDebits = false)
{
    const std::vector<Movement> movements = someMovements(random, account);
    // As a bank writes it that puts "-" behind a debit turnover that is not 0.
    const auto header = [&](QString line) {
        if (minusDebits && line[89] == u'0' && line.mid(75, 14).contains(QRegularExpression("[1-9]")))
            line[89] = u'-';
        return line;
    };
    QStringList lines{header(gpcHeaderFor(movements, account, random))};
    for (const Movement& movement : movements)
        lines << lineOf(movement);
    StatementCase c{.label = nameOf(damage), .rows = movements};
    const auto unbalanced = [&](bool vanishes) {
        c.mustRefuse = c.mayRefuse = true;
        // Without its only movement, the file has none to post.
        const bool none = vanishes && movements.size() == 1;
        c.line = none ? 0 : 1;
        c.told =
            none ? "Soubor neobsahuje žádný řádek výpisu" : "Pohyby ve výpisu nesouhlasí s jeho zůstatky.";
    };
    const int item = random.between(0, int(movements.size()) - 1);
    QString& line = lines[item + 1];
    c.line = item + 2;
    // A record of a kind that the definition does not name is refused naming its line, unless the file then
    // holds no movement at all.
    const auto unknownKind = [&] {
        c.mustRefuse = c.mayRefuse = true;
        if (movements.size() == 1) {
            c.line = 0;
            c.told = "Soubor neobsahuje žádný řádek výpisu";
        } else {
            c.told = "Řádek výpisu je záznam, který předpis nezná.";
        }
    };
    const auto encoded = [&] { return toCp1250(lines.join(QString())); };

    switch (damage) {
    case Damage::None:
        c.bytes = encoded();
        break;
    case Damage::Bytes: {
        const int at = random.between(0, 127);
        QByteArray bytes = toCp1250(line);
        bytes[at] = foreignByte(random, bytes[at]);
        line = fromCp1250(bytes);
        c.label += QString(" at %1 of line %2").arg(at + 1).arg(c.line);
        c.bytes = encoded();
        c.textsKept = !textField.contains(at);
        if (recordType.contains(at)) {
            unknownKind();
        } else if (std::ranges::any_of(numberFields, [&](Span span) { return span.contains(at); })) {
            // No byte of these is a digit, and a blank anywhere in a figure padded with zeros is a digit
            // lost.
            c.mayRefuse = c.mustRefuse = true;
        } else if (at == 60) {
            // Neither a debit nor a credit, nor the reversal of one.
            c.mayRefuse = c.mustRefuse = true;
            c.told = "Řádek výpisu není příjem ani výdaj.";
        }
        break;
    }
    case Damage::Cut: {
        const int at = random.between(0, 127);
        line = line.left(at) + "\r\n";
        c.label += QString(" at %1 of line %2").arg(at).arg(c.line);
        c.bytes = encoded();
        c.mayRefuse = c.mustRefuse = true;
        if (at == 0)
            unbalanced(true);
        else if (at <= recordType.to)
            // What is left of the record reads as none, and carries no value: the movement is lost, and
            // the balances tell it.
            unbalanced(true);
        break;
    }
    case Damage::Doubled: {
        const int which = random.between(0, int(lines.size()) - 1);
        // A movement twice, or the header twice: the statement twice, the first copy without movements.
        lines.insert(which, lines[which]);
        c.label += QString(" line %1").arg(which + 1);
        c.bytes = encoded();
        unbalanced(false);
        if (which == 0)
            c.told = "Soubor obsahuje jeden výpis dvakrát.";
        break;
    }
    case Damage::Letters: {
        const Span field = round / (int(Damage::Huge) + 1) % 2 == 0 ? amountField : dateField;
        const int at = random.between(field.from, field.to);
        line[at] = letterForDigit(random);
        c.label += QString(" at %1 of line %2").arg(at + 1).arg(c.line);
        c.bytes = encoded();
        c.mayRefuse = c.mustRefuse = true;
        break;
    }
    case Damage::CodePage: {
        const bool marked = random.chance(50);
        c.label += marked ? " UTF-8 with a mark" : " UTF-8";
        const QString text = lines.join(QString());
        c.bytes = (marked ? utf8WithMark(text) : text).toUtf8();
        break;
    }
    case Damage::Empty:
        c.rows.clear();
        c.mayRefuse = true;
        break;
    case Damage::Huge: {
        // Several megabytes: many statements in one file, each following on from the one before, or a line
        // without end.
        const bool longLine = random.chance(50);
        QString body = lines.join(QString());
        c.mayRefuse = true;
        if (longLine) {
            body.insert(int(lines[0].size()), QString(6'000'000, u'x') + "\r\n");
            c.label += " with a line of 6 MB";
            c.mustRefuse = true;
            c.line = 2;
            c.told = "Soubor výpisu nemá konce řádků.";
        } else {
            body.clear();
            std::vector<Movement> all;
            qint64 balance = 0;
            for (int copy = 0; copy < 2000; ++copy) {
                const qint64 before = balance;
                QString statement;
                for (const Movement& movement : movements) {
                    statement += lineOf(movement);
                    balance += movement.code == 1 ? -movement.hellers : movement.hellers;
                }
                body += header(gpcHeaderOf(before, balance, account, copy % 999 + 1,
                                           QDate(2020, 1, 1).addDays(copy).toString("ddMMyy"),
                                           turnoversOf(movements)))
                        + statement;
                all.insert(all.end(), movements.begin(), movements.end());
            }
            c.rows = all;
            c.label += " of 2000 statements";
        }
        c.bytes = toCp1250(body);
        break;
    }
    }
    return c;
}

Verdict importStatement(ReadingBench& bench, const QString& definition, const QString& path)
{
    bench.context.oreg.regvalue("ImportVypisy.TYPIMP", definition);
    bench.user.closeEverything();
    bench.user.open("import_vypisy");
    Verdict verdict;
    bench.user.click("Vybrat soubor");
    choosePath(bench.user, path);
    bench.answerAll(verdict);
    return verdict;
}

/// What the list shows against what the file holds.
void judgeStatement(ReadingBench& bench, const StatementCase& c, const Verdict& verdict,
                    const QByteArray& firm)
{
    const QString label = "statement " + c.label;
    const Records shown = bench.user.grid().rows();
    const bool postable = bench.user.isEnabled("Zauctuj");
    bench.expectSameFirm(firm, verdict, label);
    if (verdict.refused()) {
        bench.expectClear(verdict, label);
        expect(c.mayRefuse, label + ": a sound file is refused: " + verdict.said());
        expect(shown.empty() && !postable,
               label + QString(": %1 rows of a refused file are listed").arg(shown.size()));
        if (c.mustRefuse && c.line > 0)
            expect(namesLine(verdict, c.line),
                   label + QString(": the refusal does not name the line %1: ").arg(c.line) + verdict.said());
        if (!c.told.isEmpty())
            expect(std::ranges::any_of(
                       verdict.told,
                       [&](const Message& m) { return (m.instruction + m.text).contains(c.told); }),
                   label + ": the user is not told \"" + c.told + "\": " + verdict.said());
        return;
    }
    expect(!c.mustRefuse, label + ": read without a word: " + show(shown, figureFields).join(" ; "));
    Records expected;
    for (const Movement& movement : c.rows)
        expected.push_back(rowOf(movement));
    const QStringList found = show(shown, figureFields);
    const QStringList wanted = show(expected, figureFields);
    expect(found == wanted, label + ": read as\n    " + found.mid(0, 8).join("\n    ") + "\ninstead of\n    "
                                + wanted.mid(0, 8).join("\n    "));
    if (c.textsKept)
        expect(show(shown, {f::text}) == show(expected, {f::text}),
               label + ": the texts read as " + show(shown, {f::text}).mid(0, 8).join(", "));
    expect(postable == !shown.empty(), label + ": the rows can be posted: " + QString::number(postable));
}

/// Imports the statement of the case with the definition through the form, and judges what the user sees.
void tryStatement(ReadingBench& bench, const QString& label, const StatementCase& c,
                  const QString& definition)
{
    const QByteArray firm = bench.firmBytes();
    const QString path = bench.input("vypis.gpc");
    writeFile(path, c.bytes);
    bench.watch(label, [&] { judgeStatement(bench, c, importStatement(bench, definition, path), firm); });
}

void tryStatement(ReadingBench& bench, const StatementCase& c)
{
    tryStatement(bench, "statement " + c.label, c, c.definition);
}

/// A definition of the user's own, whose amount is the last field of a line, as "1 234,50".
const char* const ownDefinition = R"(;Vlastní výpis
Druh "P"
RadekVypisu (1,3) "075"
Splatnost (4,6) "DDMMRR"
Debet (10,1) "1"
Kredit (10,1) "2"
Variabilni (11,10)
Protiucet1 (21,6)
Protiucet2 (27,10)
KodBanky (37,4)
Specificky (41,10)
Popis (51,20)
Castka (71,15)
)";

QString ownLineOf(const Movement& movement, const QString& amount)
{
    return "075" + movement.day.toString("ddMMyy") + QString::number(movement.code)
           + movement.symbol.rightJustified(10, u'0') + "000019200014539908000000000077"
           + movement.text.leftJustified(20) + amount.rightJustified(15) + "\r\n";
}

QString ownLineOf(const Movement& movement)
{
    return ownLineOf(movement, formatNumber(Decimal::fromRaw(movement.hellers * 100)));
}

constexpr int trapKinds = 20;

/// A record of the texts of a movement, 076, 078 or 079, whose trailing blanks are lost when `cut`.
QString textRecord(Random& random, bool cut)
{
    static const QString kinds[] = {"076", "078", "079"};
    static const QString texts[] = {"Faktura 2026/17", "Úhrada nájmu", "Ing. Jan Novák", "Z", "075"};
    const QString record = random.oneOf(kinds) + random.oneOf(texts);
    return (cut ? record : record.leftJustified(73)) + (cut ? QString() : QString("\r\n"));
}

/// The faults that no damage of a byte makes: a line of the definition above cut inside its amount, a
/// statement of another account, a movement whose record type is damaged, and a header whose record type
/// is damaged, or that is missing, above a movement so damaged, or whose account, balance or sign holds a
/// letter; turnovers that the movements do not make, a movement of another account than its header's, a
/// blank for a digit of a movement's figure; and a sound statement of that definition; a movement glued
/// behind a text record that lost its trailing blanks, and text records on lines of their own; a movement in
/// another currency than the bank's `currency`; a header with "-" behind its debit turnover under the
/// definition that reads it so, whole or with a movement lost; a movement of another account under a
/// definition that reads no header.
StatementCase trapCase(int kind, Random& random, const QString& account, const QString& currency)
{
    std::vector<Movement> movements = someMovements(random, account);
    // One movement more, so that the statement has one left when one is damaged.
    movements.push_back(movements.front());
    QString text;
    StatementCase c{.rows = movements, .mayRefuse = true, .mustRefuse = true, .line = 1};
    const int item = random.between(0, int(movements.size()) - 1);
    switch (kind % trapKinds) {
    case 3:
        c.label = "of its own";
        c.mayRefuse = c.mustRefuse = false;
        [[fallthrough]];
    case 0: {
        c.definition = "VLASTNI";
        for (const Movement& movement : movements)
            text += ownLineOf(movement);
        if (!c.mustRefuse)
            break;
        QStringList lines = text.split("\r\n");
        const int at = random.between(71, 84);
        lines[item] = lines[item].left(at);
        text = lines.join("\r\n");
        c.label = QString("of its own cut at %1 of line %2").arg(at).arg(item + 1);
        c.line = item + 1;
        c.told = "Řádek výpisu je zkrácený.";
        break;
    }
    case 1: {
        QString other = account;
        const int at = random.between(6, 15);
        other[at] = QChar(u'0' + (other[at].digitValue() + random.between(1, 9)) % 10);
        text = gpcHeaderFor(movements, other, random);
        for (const Movement& movement : ofAccount(movements, other))
            text += lineOf(movement);
        c.label = "of the account " + other;
        c.told = "Výpis je z jiného účtu";
        break;
    }
    case 2:
        text = gpcHeaderFor(movements, account, random);
        for (int i = 0; i < std::ssize(movements); ++i)
            text += i == item ? "0O5" + lineOf(movements[i]).mid(3) : lineOf(movements[i]);
        c.label = QString("with the record type 0O5 on line %1").arg(item + 2);
        c.line = item + 2;
        c.told = "Řádek výpisu je záznam, který předpis nezná.";
        break;
    case 15: {
        // A text record that lost its trailing blanks and its line end, with a movement or a header behind
        // it.
        text = gpcHeaderFor(movements, account, random);
        for (int i = 0; i < std::ssize(movements); ++i)
            text += (i == item ? textRecord(random, true) : QString()) + lineOf(movements[i]);
        c.label = QString("with a movement glued behind a text on line %1").arg(item + 2);
        c.line = item + 2;
        c.told = "Na řádku výpisu stojí dva záznamy.";
        break;
    }
    case 16: {
        // Text records on lines of their own, padded or not, are passed over.
        text = gpcHeaderFor(movements, account, random);
        for (const Movement& movement : movements) {
            text += lineOf(movement);
            for (int texts = random.between(0, 2); texts > 0; --texts)
                text += random.chance(50) ? textRecord(random, false) : textRecord(random, true) + "\r\n";
        }
        c.label = "with text records";
        c.mayRefuse = c.mustRefuse = false;
        break;
    }
    case 17: {
        // A movement in another currency than the bank's, which would be posted as its own.
        static const std::pair<QString, QString> codes[] = {
            {"0826", "GBP"}, {"0840", "USD"}, {"0978", "EUR"}};
        auto [number, code] = random.oneOf(codes);
        if (code == currency)
            std::tie(number, code) = codes[0].second == currency ? codes[1] : codes[0];
        text = gpcHeaderFor(movements, account, random);
        for (int i = 0; i < std::ssize(movements); ++i)
            text += i == item ? lineOf(movements[i]).replace(118, 4, number) : lineOf(movements[i]);
        c.label = QString("with a movement in %1 on line %2").arg(code).arg(item + 2);
        c.line = item + 2;
        c.told = "Výpis je v jiné měně, než má banka";
        break;
    }
    case 18: {
        // "-" behind the debit turnover, read as the definition says; a movement lost is still asked about.
        c.definition = "ABO_minus";
        const bool lost = random.chance(50);
        QString header = gpcHeaderFor(movements, account, random);
        if (turnoversOf(movements).debits > 0)
            header[89] = u'-';
        text = header;
        for (int i = 0; i < std::ssize(movements); ++i) {
            if (!lost || i != item)
                text += lineOf(movements[i]);
        }
        c.label = QString("with - behind its debit turnover%1")
                      .arg(lost ? QString(", line %1 lost").arg(item + 2) : "");
        c.mayRefuse = c.mustRefuse = lost;
        c.told = lost ? "Pohyby ve výpisu nesouhlasí" : QString();
        break;
    }
    case 5: {
        // The header's figures are read whole, as a movement's are.
        constexpr Span headerFigures[] = {{3, 18}, {45, 74}};
        const Span field = random.oneOf(headerFigures);
        const int at = random.between(field.from, field.to);
        text = gpcHeaderFor(movements, account, random);
        text[at] = letterForDigit(random);
        for (const Movement& movement : movements)
            text += lineOf(movement);
        c.label = QString("with a letter at %1 of its header").arg(at + 1);
        break;
    }
    case 6: {
        // Under a definition that reads no header, a line without ends could be read in pieces, and of two
        // records on one line the second would be passed over.
        c.definition = "VLASTNI";
        if (random.chance(50)) {
            const int joined = std::min(item, int(movements.size()) - 2);
            for (int i = 0; i < std::ssize(movements); ++i)
                text += i == joined ? ownLineOf(movements[i]).chopped(2) : ownLineOf(movements[i]);
            c.label = QString("of its own with two records on line %1").arg(joined + 1);
            c.line = joined + 1;
            c.told = "Na řádku výpisu stojí dva záznamy.";
            break;
        }
        while (text.size() <= 5000) {
            for (const Movement& movement : movements)
                text += ownLineOf(movement).chopped(2);
        }
        c.label = QString("of its own without line ends, %1 characters").arg(text.size());
        c.told = "Soubor výpisu nemá konce řádků.";
        break;
    }
    case 7: {
        // An accounting code that is no debit, credit or reversal.
        static const QString codes[] = {"3", "0", " ", "6", "9", "K", "+"};
        const QString code = random.oneOf(codes);
        text = gpcHeaderFor(movements, account, random);
        for (int i = 0; i < std::ssize(movements); ++i)
            text += i == item ? lineOf(movements[i]).replace(60, 1, code) : lineOf(movements[i]);
        c.label = QString("with the accounting code '%1' on line %2").arg(code).arg(item + 2);
        c.line = item + 2;
        c.told = "Řádek výpisu není příjem ani výdaj.";
        break;
    }
    case 8: {
        // An amount of blanks, in the shipped definition or in one of the user's own.
        const bool own = random.chance(50);
        c.definition = own ? "VLASTNI" : "ABO";
        if (!own)
            text = gpcHeaderFor(movements, account, random);
        for (int i = 0; i < std::ssize(movements); ++i) {
            const QString line = own ? ownLineOf(movements[i]) : lineOf(movements[i]);
            text += i != item ? line
                    : own     ? ownLineOf(movements[i], QString())
                              : QString(line).replace(48, 12, QString(12, u' '));
        }
        c.label = QString("with an amount of blanks on line %1%2")
                      .arg(item + (own ? 1 : 2))
                      .arg(own ? " of its own" : "");
        c.line = item + (own ? 1 : 2);
        c.told = "Částka na řádku výpisu chybí.";
        break;
    }
    case 9: {
        // A mark or other characters before a record of the second statement, whose account is another one.
        static const QString marks[] = {QString(QChar::ByteOrderMark), " ", "\x1a", "\u00a0", "  ", "\x01"};
        const QString mark = random.oneOf(marks);
        const bool utf8 = mark == QChar::ByteOrderMark;
        // Without a mark at its start, a file of no letter beyond ASCII reads as code page 1250, where the
        // mark is three letters.
        const bool markedStart = random.chance(50);
        if (utf8 && !markedStart) {
            for (Movement& movement : movements)
                movement.text = "Platba";
        }
        QString other = account;
        other[9] = QChar(u'0' + (other[9].digitValue() + 1) % 10);
        const QString first = gpcHeaderFor(movements, account, random) + lineOf(movements.front());
        QString second = gpcHeaderFor(movements, other, random);
        for (const Movement& movement : ofAccount(movements, other))
            second += lineOf(movement);
        const bool beforeHeader = random.chance(50);
        const qsizetype at = beforeHeader ? 0 : second.indexOf("\r\n") + 2;
        c.line = beforeHeader ? 3 : 4;
        second.insert(at, mark);
        c.bytes = !utf8         ? toCp1250(first + second)
                  : markedStart ? utf8WithMark(first + second).toUtf8()
                                : (first + second).toUtf8();
        c.label = QString("with U+%1 before line %2%3")
                      .arg(mark.front().unicode(), 4, 16, QChar(u'0'))
                      .arg(c.line)
                      .arg(utf8 && !markedStart ? " only" : "");
        c.told = utf8              ? "Soubor výpisu obsahuje značku kódování uprostřed."
                 : mark == u"\x1a" ? "Soubor výpisu obsahuje značku konce souboru uprostřed."
                                   : "Před záznamem na řádku výpisu stojí jiné znaky.";
        return c;
    }
    case 10: {
        // Two statements of one account: the same one twice, one whose balances do not follow on from the
        // other's, or two that follow on, which are read whole.
        const int variant = random.between(0, 2);
        const qint64 start = qint64(random.between(-99'999, 999'999)) * random.between(1, 10'000);
        qint64 balance = start;
        QString statement;
        for (const Movement& movement : movements) {
            statement += lineOf(movement);
            balance += movement.code == 1 ? -movement.hellers : movement.hellers;
        }
        const qint64 next = variant == 1   ? balance + random.between(1, 99'999)
                            : variant == 0 ? start
                                           : balance;
        const qint64 change = balance - start;
        const GpcTurnovers turnovers = turnoversOf(movements);
        text = gpcHeaderOf(start, balance, account, 12, "100626", turnovers) + statement
               + gpcHeaderOf(next, next + change, account, variant == 0 ? 12 : 13,
                             variant == 0 ? "100626" : "110626", turnovers)
               + statement;
        c.rows.insert(c.rows.end(), movements.begin(), movements.end());
        const QString names[] = {"twice", "whose balances do not follow on", "that follow on"};
        c.label = "of two statements " + names[variant];
        c.told = variant == 0 ? "Soubor obsahuje jeden výpis dvakrát."
                              : "Zůstatky výpisů v souboru na sebe nenavazují.";
        c.mayRefuse = c.mustRefuse = variant != 2;
        if (variant == 2)
            c.told.clear();
        break;
    }
    case 11: {
        // A second statement joined behind the first in UTF-16: its records would be passed over as records
        // that the definition does not read, and the first, which agrees with its header, read alone.
        QString statement = gpcHeaderFor(movements, account, random);
        for (const Movement& movement : movements)
            statement += lineOf(movement);
        const bool littleEndian = random.chance(50);
        c.bytes = toCp1250(statement) + inUtf16(statement, littleEndian);
        c.line = int(movements.size()) + 2;
        c.label = QString("with a statement in UTF-16 %1 behind it").arg(littleEndian ? "LE" : "BE");
        c.told = "Soubor výpisu není text v kódování Windows-1250 ani UTF-8.";
        return c;
    }
    case 12: {
        // Two movements that cancel each other missing: the balances agree with the rest, the turnovers not.
        GpcTurnovers turnovers = turnoversOf(movements);
        const qint64 lost = qint64(random.between(1, 99'999)) * random.between(1, 100);
        turnovers.debits += lost;
        turnovers.credits += lost;
        text = gpcHeaderFor(movements, account, random, turnovers);
        for (const Movement& movement : movements)
            text += lineOf(movement);
        c.label = "whose turnovers miss two movements that cancel";
        c.told = "Pohyby ve výpisu nesouhlasí s jeho obraty.";
        break;
    }
    case 13: {
        // A movement of another account under the header, which would be posted into this bank.
        QString other = account;
        const int at = random.between(6, 15);
        other[at] = QChar(u'0' + (other[at].digitValue() + random.between(1, 9)) % 10);
        text = gpcHeaderFor(movements, account, random);
        for (int i = 0; i < std::ssize(movements); ++i)
            text += lineOf(i == item ? ofAccount({movements[i]}, other).front() : movements[i]);
        c.label = QString("with a movement of the account %1 on line %2").arg(other).arg(item + 2);
        c.line = item + 2;
        c.told = "Pohyb na řádku výpisu je z jiného účtu než výpis.";
        break;
    }
    case 19: {
        // Under a definition that reads no header, a movement of another account than the bank's names it as
        // its own: held against the bank's account as a header's would be.
        QString other = account;
        const int at = random.between(6, 15);
        other[at] = QChar(u'0' + (other[at].digitValue() + random.between(1, 9)) % 10);
        for (int i = 0; i < std::ssize(movements); ++i)
            text += lineOf(i == item ? ofAccount({movements[i]}, other).front() : movements[i]);
        c.definition = "BEZHLAVICKY";
        c.label =
            QString("without headers, with a movement of the account %1 on line %2").arg(other).arg(item + 1);
        c.line = item + 1;
        c.told = "Výpis je z jiného účtu";
        break;
    }
    case 14: {
        // A blank for a digit of a figure of a movement, before its digits, among them or after them, is told
        // as such wherever it stands: as a blank before them, which another reader would take for a figure
        // aligned right, so one among them, which the refusal of a character that is no digit would allow.
        const Span field = random.oneOf(numberFields);
        const int at = random.between(field.from, field.to);
        text = gpcHeaderFor(movements, account, random);
        for (int i = 0; i < std::ssize(movements); ++i) {
            QString line = lineOf(movements[i]);
            if (i == item)
                line[at] = u' ';
            text += line;
        }
        c.label = QString("with a blank for a digit at %1 of line %2").arg(at + 1).arg(item + 2);
        c.line = item + 2;
        c.told = "Na místě číslice na řádku výpisu je mezera.";
        break;
    }
    default: {
        // The header's own record type damaged, or the header gone; the movement after it may be lost too.
        // Movements without a header are asked about, a record of a kind that the definition does not name
        // refuses the file.
        const bool gone = random.chance(50);
        text = gone ? QString() : "0O4" + gpcHeaderFor(movements, account, random).mid(3);
        for (int i = 0; i < std::ssize(movements); ++i)
            text += i == item && item > 0 ? "0O5" + lineOf(movements[i]).mid(3) : lineOf(movements[i]);
        c.label = QString(gone ? "without a header" : "with the record type 0O4")
                  + (item > 0 ? QString(" and 0O5 on line %1").arg(item + (gone ? 1 : 2)) : QString());
        const bool unheaded = gone && item == 0;
        c.line = unheaded || !gone ? 1 : item + 1;
        c.told = unheaded ? "Pohyby výpisu nestojí pod jeho hlavičkou."
                          : "Řádek výpisu je záznam, který předpis nezná.";
        break;
    }
    }
    c.bytes = toCp1250(text);
    return c;
}

void readStatementTraps(ReadingBench& bench, int rounds)
{
    const QString account = gpcAccountOfBank(bench.context.db());
    const QString currency = bankCurrency(
        bench.context,
        bench.context.db().scalar<QString>(
            "SELECT kod FROM druhdokladu WHERE modul = 'B' AND NOT uzavreno ORDER BY kod COLLATE czech LIMIT 1"));
    writeFile(bench.dataFolder() + "/VLASTNI.imp", toCp1250(ownDefinition));
    // The shipped definition without the lines of the header, which stand last in it.
    const QString shipped = QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/ABO.imp")));
    writeFile(bench.dataFolder() + "/BEZHLAVICKY.imp", toCp1250(shipped.left(shipped.indexOf("\nHlavicka"))));
    // Each kind at least once.
    for (int round = 0; round < std::max(rounds, trapKinds); ++round)
        tryStatement(bench, trapCase(round, bench.random, account, currency));
    QFile::remove(bench.dataFolder() + "/VLASTNI.imp");
    QFile::remove(bench.dataFolder() + "/BEZHLAVICKY.imp");
}

void readStatements(ReadingBench& bench, int rounds)
{
    const QString account = gpcAccountOfBank(bench.context.db());
    for (const QFileInfo& shipped :
         QDir(shippedPath("databaze/vzor_prikaz")).entryInfoList({"*.imp"}, QDir::Files)) {
        const bool minus = shipped.completeBaseName() == u"ABO_minus";
        expect(shipped.completeBaseName() == u"ABO" || minus,
               "no sample statement for the shipped definition " + shipped.fileName());
        for (int round = 0; round < rounds; ++round) {
            const StatementCase c = statementCase(damageOfRound(round), bench.random, account, round, minus);
            tryStatement(bench, "statement " + c.label, c, shipped.completeBaseName());
        }
    }
    readStatementTraps(bench, rounds);
}

// ---------------------------------------------------------------------------------------------------------
// Import definitions: damaged copies of the shipped one read a sound statement.

/// The part of a line before its comment.
int codeLength(const QString& line)
{
    const qsizetype comment = line.indexOf(u';');
    return int(comment < 0 ? line.size() : comment);
}

/// The places of these characters in the code of the lines, outside the texts in quotes, whose characters
/// are what they say. The quotes count.
std::vector<std::pair<int, int>> placesOf(const QStringList& lines, const QString& characters)
{
    std::vector<std::pair<int, int>> places;
    for (int l = 0; l < lines.size(); ++l) {
        // In a text of quotes one more stays a text.
        if (lines[l].left(codeLength(lines[l])).count(u'"') > 2)
            continue;
        bool quoted = false;
        for (int at = 0; at < codeLength(lines[l]); ++at) {
            const QChar c = lines[l][at];
            if (c == u'"')
                quoted = !quoted;
            if ((!quoted || c == u'"') && characters.contains(c))
                places.emplace_back(l, at);
        }
    }
    return places;
}

/// Places inside a pair of brackets or quotes, where a cut leaves it open. A text runs from the first quote
/// of its line to the last, so a line cut behind a later quote, as `"",""` to `"","`, is another text.
std::vector<std::pair<int, int>> openingCuts(const QStringList& lines)
{
    std::vector<std::pair<int, int>> places;
    for (int l = 0; l < lines.size(); ++l) {
        bool inside = false;
        QChar closing;
        for (int at = 0; at < codeLength(lines[l]); ++at) {
            const QChar c = lines[l][at];
            if (inside && c == closing)
                inside = false;
            else if (!inside && (c == u'(' || c == u'"')) {
                inside = true;
                closing = c == u'(' ? u')' : u'"';
            }
            const bool closesAnotherText = c == u'"' && lines[l].left(at + 1).count(u'"') > 1;
            if (inside && !closesAnotherText)
                places.emplace_back(l, at + 1);
        }
    }
    return places;
}

/// The digits of the numbers in brackets: positions, lengths and widths, but not the filling of "(10, L0)".
std::vector<std::pair<int, int>> numberPlaces(const QStringList& lines)
{
    std::vector<std::pair<int, int>> places;
    for (int l = 0; l < lines.size(); ++l) {
        bool quoted = false;
        bool bracketed = false;
        QChar before;
        for (int at = 0; at < codeLength(lines[l]); ++at) {
            const QChar c = lines[l][at];
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && (c == u'(' || c == u')'))
                bracketed = c == u'(';
            else if (bracketed && c.isDigit() && (before == u'(' || before == u','))
                places.emplace_back(l, at);
            if (!c.isDigit() && c != u' ')
                before = c;
        }
    }
    return places;
}

/// A damaged definition, and whether the program may take it as it is; a refusal is always fine.
struct DefinitionCase {
    QString label;
    QByteArray bytes;
};

DefinitionCase definitionCase(const QString& utf8, Damage damage, Random& random, bool lineDoublingKeeps)
{
    QStringList lines = utf8.split(u'\n');
    DefinitionCase c{.label = nameOf(damage)};
    const auto encoded = [&] { return toCp1250(lines.join(u'\n')); };
    const auto pick = [&](const std::vector<std::pair<int, int>>& places) {
        return places.empty() ? std::pair{0, 0} : random.oneOf(places);
    };
    switch (damage) {
    case Damage::None:
        c.bytes = encoded();
        break;
    case Damage::Bytes: {
        const auto [l, at] = pick(placesOf(lines, "(),\"{}"));
        lines[l][at] = QChar(uchar(foreignByte(random, char(lines[l][at].unicode()))));
        if (lines[l][at] == u';' || lines[l][at] == u'"')
            lines[l][at] = u'#';
        c.label += QString(" at %1 of line %2").arg(at + 1).arg(l + 1);
        c.bytes = encoded();
        break;
    }
    case Damage::Cut: {
        const auto [l, at] = pick(openingCuts(lines));
        lines[l] = lines[l].left(at);
        c.label += QString(" at %1 of line %2").arg(at).arg(l + 1);
        c.bytes = encoded();
        break;
    }
    case Damage::Doubled: {
        const int l = random.between(0, int(lines.size()) - 1);
        if (lineDoublingKeeps)
            lines.insert(l, lines[l]);
        c.label += QString(" line %1").arg(l + 1);
        c.bytes = encoded();
        break;
    }
    case Damage::Letters: {
        const auto [l, at] = pick(numberPlaces(lines));
        lines[l][at] = letterForDigit(random);
        c.label += QString(" at %1 of line %2").arg(at + 1).arg(l + 1);
        c.bytes = encoded();
        break;
    }
    case Damage::CodePage:
        c.label += " UTF-8";
        c.bytes = lines.join(u'\n').toUtf8();
        break;
    case Damage::Empty:
        break;
    case Damage::Huge:
        c.label += " with 2 MB of comments";
        lines.insert(1, QString("; ") + QString(2'000'000, u'x'));
        c.bytes = encoded();
        break;
    }
    return c;
}

QString shippedText(const QString& name)
{
    return QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/" + name)));
}

/// The shipped definition without its lines of the direction, or with a constant one of no TRUE in capitals:
/// every movement would be one of nothing. The first movement, on the line after the header, is refused.
void readWithoutDirection(ReadingBench& bench, bool lowerCaseConstant)
{
    QStringList lines = shippedText("ABO.imp").split(u'\n');
    lines.removeIf(
        [](const QString& line) { return line.startsWith("Kredit ") || line.startsWith("Debet "); });
    if (lowerCaseConstant)
        lines.insert(1, "Kredit (0,0) \"true\"");
    StatementCase c = statementCase(Damage::None, bench.random, gpcAccountOfBank(bench.context.db()));
    c.label = lowerCaseConstant ? "import definition with a constant credit of \"true\""
                                : "import definition without the lines of the direction";
    c.mustRefuse = c.mayRefuse = true;
    c.line = 2;
    c.told = "Předpis čte částku pohybu, ale ne jeho směr.";
    writeFile(bench.dataFolder() + "/ZKOUSKA.imp", toCp1250(lines.join(u'\n')));
    tryStatement(bench, c.label, c, "ZKOUSKA");
}

void readImportDefinitions(ReadingBench& bench, int rounds)
{
    const QString definition = shippedText("ABO.imp");
    for (int round = 0; round < rounds; ++round) {
        const Damage damage = damageOfRound(round);
        const DefinitionCase c = definitionCase(definition, damage, bench.random, true);
        const QString label = "import definition " + c.label;
        StatementCase statement =
            statementCase(Damage::None, bench.random, gpcAccountOfBank(bench.context.db()));
        statement.label = label;
        // A definition saved in UTF-8 is the same definition.
        statement.mayRefuse = damage != Damage::None && damage != Damage::CodePage;
        writeFile(bench.dataFolder() + "/ZKOUSKA.imp", c.bytes);
        tryStatement(bench, label, statement, "ZKOUSKA");
        if (round % 2 == 0)
            readWithoutDirection(bench, round % 4 == 0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Export definitions: the payment order that the shipped ones write, or a refusal.

/// Digits that pass the modulo-11 check of banks, the first of them no 0, as a prefix or a number of a
/// sound account.
QString checkedDigits(Random& random, int count)
{
    for (;;) {
        const QString digits = QString::number(random.between(1, 9)) + random.digits(count - 1);
        if (passesModulo11(digits, count))
            return digits;
    }
}

/// The list of bank codes that a new firm starts from, with the closed banks that older firms keep.
const BankCodes& shippedBanks()
{
    static const BankCodes banks = bankCodes(shippedTable("vzor_banky", t::banky));
    return banks;
}

PaymentOrder sampleOrder(Random& random)
{
    PaymentOrder order{.splatnost = QDate(2026, 6, 20),
                       .vystaveno = QDate(2026, 6, 15),
                       .cislo_uctu = "1234567899",
                       .kod_banky = 100,
                       .firma = "Žába s.r.o.",
                       .podnikatel = "Jan Novák",
                       .banky = shippedBanks()};
    for (int item = random.between(1, 4); item > 0; --item)
        order.items.push_back(
            Record()
                .put(f::uhradit, Decimal::fromRaw(qint64(random.between(1, 9'999'999)) * 100))
                .put(f::cis_uctu, "19-" + checkedDigits(random, random.between(5, 8)))
                .put(f::kod_banky, qint64(800))
                .put(f::firma_nazev, QString("Dodavatel %1").arg(item))
                .put(f::variabilni, QString::number(random.between(1, 99'999)))
                .put(f::konst_symb, qint64(308))
                .put(f::specificky, QString()));
    return order;
}

/// Writes the order as the export form does; an error is what the user reads.
std::variant<QByteArray, QString> writeOrder(const QString& definitionPath, const PaymentOrder& order)
{
    try {
        const std::optional<QStringList> definition = readDefinition(definitionPath);
        if (!definition)
            return QString("Soubor předpisu se nepodařilo otevřít.");
        return composeOrderFile(*definition, order, QTime(14, 5));
    } catch (const Error& error) {
        return error.text();
    }
}

/// An order whose figures now fill the widths of the shipped definitions exactly and now fall short of them.
PaymentOrder orderOfAllLengths(Random& random)
{
    PaymentOrder order = sampleOrder(random);
    if (random.chance(50))
        order.cislo_uctu = checkedDigits(random, 6) + "-" + checkedDigits(random, 10);
    order.kod_banky = random.oneOf(std::array{100, 800, 2010, 5500});
    for (Record& item : order.items) {
        if (random.chance(50))
            item.set(f::cis_uctu, checkedDigits(random, 6) + "-" + checkedDigits(random, 10));
        if (random.chance(50))
            item.set(f::variabilni, "1" + random.digits(9));
        if (random.chance(50))
            item.set(f::specificky, "1" + random.digits(9));
        if (random.chance(50))
            item.set(f::uhradit,
                     Decimal::fromRaw(qint64(random.between(100'000'000, 999'999'999)) * 100'000));
        item.set(f::kod_banky, qint64(random.oneOf(std::array{100, 800, 2010, 5500})))
            .set(f::konst_symb, qint64(random.oneOf(std::array{8, 308, 1178})));
    }
    return order;
}

/// A figure of a shipped definition whose width loses its filler, as "(10, L0)" becomes "(10)", or takes one
/// on its right or of other characters, as "(10, R0)" or "(10, L12)": the file is the one that the sound
/// filler writes where the figure fills its width exactly, and else it is refused, naming the field. Repeated
/// or filled so, a figure would be another one, and the read-back of the file catches what the checks of
/// the widths might let through.
void writeWithAnotherFiller(ReadingBench& bench, const QString& name)
{
    static const QRegularExpression padded(
        R"(^\s*((?:UcetFirmy|UcetPrijemce|KodBanky|SumCastka|Castka|Variabilni|Konstantni|Specificky|)"
        R"(PocetPrikazu|RadekPrikazu|SekvencniCislo)\w*)\s*\((\d+),\s*L0\))",
        QRegularExpression::CaseInsensitiveOption);
    QStringList lines = shippedText(name).split(u'\n');
    std::vector<qsizetype> figures;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (padded.match(lines[line]).hasMatch())
            figures.push_back(line);
    }
    if (figures.empty())
        return;
    const qsizetype line = bench.random.oneOf(figures);
    const QRegularExpressionMatch figure = padded.match(lines[line]);
    const QString field = figure.captured(1).toUpper();
    const QString width = bench.random.oneOf(std::array{"%1)", "%1, R0)", "%1, R)", "%1, L12)", "%1, L 0)"});
    lines[line].replace(figure.capturedStart(2), figure.capturedEnd(0) - figure.capturedStart(2),
                        width.arg(figure.captured(2)));
    const QString label = name + " with " + lines[line].trimmed() + " for the filler of " + field;
    const PaymentOrder order = orderOfAllLengths(bench.random);
    const QString sound = bench.input("sound.exp");
    writeFile(sound, toCp1250(shippedText(name)));
    const QString changed = bench.input("changed.exp");
    writeFile(changed, toCp1250(lines.join(u'\n')));
    bench.watch(label, [&] {
        const auto wanted = writeOrder(sound, order);
        expect(std::holds_alternative<QByteArray>(wanted), label + ": the shipped definition is refused");
        const auto found = writeOrder(changed, order);
        if (const auto* refusal = std::get_if<QString>(&found))
            expect(refusal->contains("v poli " + field) && refusal->contains("nebyl zapsán"),
                   label + ": refused with " + *refusal);
        else
            expect(std::get<QByteArray>(found) == std::get<QByteArray>(wanted),
                   label + ": writes without a word\n    " + fromCp1250(std::get<QByteArray>(found)).left(400)
                       + "\ninstead of\n    " + fromCp1250(std::get<QByteArray>(wanted)).left(400));
    });
}

/// The order is never written by the definition, and the refusal names what `named` holds.
void expectRefusal(ReadingBench& bench, const QString& label, const QString& definitionPath,
                   const PaymentOrder& order, const QString& named)
{
    bench.watch(label, [&] {
        const auto found = writeOrder(definitionPath, order);
        if (const auto* refusal = std::get_if<QString>(&found))
            expect(refusal->contains(named) && refusal->contains("nebyl zapsán"),
                   label + ": refused with " + *refusal);
        else
            expect(false, label + ": writes without a word\n    "
                              + fromCp1250(std::get<QByteArray>(found)).left(400));
    });
}

/// An account that no field of a bank holds whole: more digits than a prefix and a number have, or a
/// character that is none of them. Cut or misread, it would send the payment to another account.
QString accountTooLong(Random& random)
{
    switch (random.between(0, 4)) {
    case 0:
        return "1" + random.digits(random.between(16, 21));
    case 1:
        return "1" + random.digits(random.between(6, 9)) + "-" + random.digits(10);
    case 2:
        return random.digits(random.between(1, 6)) + "-1" + random.digits(random.between(10, 12));
    case 3:
        return "1" + random.digits(random.between(4, 9)) + "/0100";
    default:
        return random.digits(3) + "-" + random.digits(3) + QChar(u'a' + random.between(0, 25))
               + random.digits(3);
    }
}

/// An order with such an account, the payer's or an item's, is never written, and the refusal names the
/// account and the item.
void writeToAnAccountTooLong(ReadingBench& bench, const QString& name)
{
    PaymentOrder order = sampleOrder(bench.random);
    const QString account = accountTooLong(bench.random);
    const int row = bench.random.between(0, int(order.items.size()));
    QString named;
    if (row == 0) {
        order.cislo_uctu = account;
        named = "vašeho účtu „" + account + "“";
    } else {
        order.items[row - 1].set(f::cis_uctu, account);
        named = QString("„%1“ u položky %2").arg(account).arg(row);
    }
    const QString label =
        QString("%1 to the account %2 of %3").arg(name, account, row == 0 ? "the payer" : "an item");
    const QString definition = bench.input("sound.exp");
    writeFile(definition, toCp1250(shippedText(name)));
    expectRefusal(bench, label, definition, order, named);
}

/// A date of a shipped definition whose pattern leaves a letter, as "YYYY", or writes the year three times:
/// the letters would go to the bank in place of the date, so the file is refused, naming the pattern.
void writeWithAnOddDatePattern(ReadingBench& bench, const QString& name)
{
    static const QRegularExpression dated(R"((Splatnost|Vystaveno)\s*\(([^)]*)\))",
                                          QRegularExpression::CaseInsensitiveOption);
    QString text = shippedText(name);
    const QRegularExpressionMatch date = dated.match(text);
    if (!date.hasMatch())
        return;
    const QString pattern = bench.random.oneOf(
        std::array{"DD.MM.YYYY", "DDMMRRR", "D.M.RRRR", "DD.MM.RRRRR", "RRRRMMDD RR", "MM/DD/YY", "DDMMRX"});
    text.replace(date.capturedStart(2), date.capturedLength(2), pattern);
    const QString label = QString("%1 with the date pattern %2").arg(name, pattern);
    const QString definition = bench.input("changed.exp");
    writeFile(definition, toCp1250(text));
    const PaymentOrder order = sampleOrder(bench.random);
    expectRefusal(bench, label, definition, order, QString("Vzor data „%1“").arg(pattern));
}

/// A definition of the user's own that writes CSV without quotes, and a payee's name or symbol that holds its
/// separator: the bank would part the field there and read each field after it from the one before, so the
/// file is refused, naming the field. The column that the definition leaves empty, with two separators of its
/// own, is no such field.
void writeWithASeparatorInAField(ReadingBench& bench)
{
    const QString separator = bench.random.oneOf(std::array{",", "|"});
    const QString definition =
        QString("{tělo}\nNazevPrijemce\n\"%1\"\nVariabilni\n\"%1\"\n\"%1\"\nUcetPrijemce\n\"%1\"\n"
                "KodBankyPrijemce(4, L0)\n\"%1\"\nCastkaKc\n\".\"\nCastkaHal\nCRLF")
            .arg(separator);
    PaymentOrder order = sampleOrder(bench.random);
    const int row = bench.random.between(1, int(order.items.size()));
    const bool inName = bench.random.chance(50);
    Record& item = order.items[row - 1];
    if (inName)
        item.set(f::firma_nazev, "Alfa" + separator + " s.r.o.");
    else
        item.set(f::variabilni, "12" + separator + "34");
    const QString field = inName ? "NAZEVPRIJEMCE" : "VARIABILNI";
    const QString label =
        QString("a definition of CSV without quotes with %1 in %2 of item %3").arg(separator, field).arg(row);
    const QString path = bench.input("own.exp");
    writeFile(path, toCp1250(definition));
    // A symbol holds digits alone, which its own check finds before the separator.
    expectRefusal(bench, label, path, order,
                  inName ? QString("v poli %1 u položky %2").arg(field).arg(row)
                         : QString("Variabilní symbol „12%1“ u položky %2 (").arg(separator + "34").arg(row));
}

/// An order with an item that lacks the payee's account or bank, or one paid from a series without its own,
/// is never written: as zeros, they would send the payment to the account 0 at the bank 0, or from it. An
/// account of zeros is none.
void writeWithoutAPayeesAccount(ReadingBench& bench, const QString& name)
{
    PaymentOrder order = sampleOrder(bench.random);
    order.banka = "B";
    const int row = bench.random.between(1, int(order.items.size()));
    const QString noAccount =
        bench.random.oneOf(std::array{"", " ", "   ", "0", "000000-0000000000", "19-0000000000"});
    const bool writesPayersBank = shippedText(name).contains("KodBankyFirmy", Qt::CaseInsensitive);
    QString named;
    QString label;
    switch (bench.random.between(0, writesPayersBank ? 3 : 2)) {
    case 0:
        order.items[row - 1].set(f::cis_uctu, noAccount);
        named = QString("Položka %1 (%2) nemá číslo účtu příjemce")
                    .arg(row)
                    .arg(order.items[row - 1][f::firma_nazev]);
        label = QString("%1 to item %2 without its account „%3“").arg(name).arg(row).arg(noAccount);
        break;
    case 1:
        order.items[row - 1].set(f::kod_banky, qint64(0));
        named = QString("Položka %1 (%2) nemá kód banky příjemce")
                    .arg(row)
                    .arg(order.items[row - 1][f::firma_nazev]);
        label = QString("%1 to item %2 without its bank").arg(name).arg(row);
        break;
    case 2:
        order.cislo_uctu = noAccount;
        named = "Bankovní řada B nemá číslo vašeho účtu";
        label = QString("%1 from a series without its account „%2“").arg(name, noAccount);
        break;
    default:
        order.kod_banky = 0;
        named = "Bankovní řada B nemá kód banky vašeho účtu";
        label = QString("%1 from a series without its bank").arg(name);
        break;
    }
    const QString definition = bench.input("sound.exp");
    writeFile(definition, toCp1250(shippedText(name)));
    expectRefusal(bench, label, definition, order, named);
}

/// A definition of the user's own that writes one part of an account without the other: 19-2000145399
/// written by its number alone is the account 2000145399, another one. The file is refused, naming the
/// account and the command to add; an account without a prefix passes such a definition.
void writeAnAccountInPart(ReadingBench& bench)
{
    PaymentOrder order = sampleOrder(bench.random);
    order.banka = "B";
    const bool payer = bench.random.chance(30);
    const bool numberOnly = bench.random.chance(70);
    const QString stem = payer ? "UcetFirmy" : "UcetPrijemce";
    QString definition = "{tělo}\n" + stem + (numberOnly ? "2(10, L0)" : "1(6, L0)")
                         + "\nKodBankyPrijemce(4, L0)\nCastkaKc(12, L0)\nCastkaHal\nCRLF";
    if (payer) {
        order.cislo_uctu = checkedDigits(bench.random, 2) + '-' + checkedDigits(bench.random, 10);
        definition.append("\nUcetPrijemce(16, L0)");
    }
    // A payee's other part in the header or the footer is written once, and the items' lines still lack it.
    const QString elsewhere =
        payer ? QString() : bench.random.oneOf(std::array{"", "{hlavička}", "{patička}"});
    if (!elsewhere.isEmpty())
        definition.append('\n' + elsewhere + '\n' + stem + (numberOnly ? "1(6, L0)" : "2(10, L0)")
                          + "\nCRLF");
    const QString account = payer ? order.cislo_uctu : order.items.front()[f::cis_uctu];
    const QString label =
        QString("a definition that writes only the %1 of the %2 account %3%4")
            .arg(numberOnly ? "number" : "prefix", payer ? "payer's" : "payee's", account,
                 elsewhere.isEmpty() ? QString() : " in its body, the other part in " + elsewhere);
    const QString path = bench.input("own.exp");
    writeFile(path, toCp1250(definition));
    const QString whose = payer ? QString("z vašeho účtu „%1“ v bankovní řadě B").arg(account)
                                : QString("z účtu příjemce „%1“ u položky 1 (%2)")
                                      .arg(account, order.items.front()[f::firma_nazev]);
    expectRefusal(bench, label, path, order,
                  QString("předpis zapisuje %1 jen %2").arg(whose, numberOnly ? "číslo účtu" : "předčíslí"));
    if (!numberOnly)
        return;
    // Without prefixes, the same definition writes the file.
    for (Record& item : order.items)
        item.set(f::cis_uctu, checkedDigits(bench.random, bench.random.between(5, 10)));
    order.cislo_uctu = checkedDigits(bench.random, 10);
    bench.watch(label + " when no account has a prefix", [&] {
        const auto found = writeOrder(path, order);
        if (const auto* refusal = std::get_if<QString>(&found))
            expect(false, label + " when no account has a prefix: refused with " + *refusal);
    });
}

/// A shipped definition whose body has lost what a bank pays an item by: its amount, the payee's account or
/// bank, some of them moved to the header. Such a file paid nobody, or the first item's figures once, and
/// every item went out marked as printed. The export refuses it, naming each figure that the body lacks.
void writeABodyWithoutWhatABankPays(ReadingBench& bench, const QString& name)
{
    struct Figure {
        QRegularExpression line;
        QString what;
        QString lacking;
    };
    static const Figure figures[] = {
        {QRegularExpression(R"(^\s*Castka(Kc|Hal)\b)", QRegularExpression::CaseInsensitiveOption), "amount",
         "částku"},
        {QRegularExpression(R"(^\s*UcetPrijemce)", QRegularExpression::CaseInsensitiveOption), "account",
         "číslo účtu příjemce"},
        {QRegularExpression(R"(^\s*KodBankyPrijemce)", QRegularExpression::CaseInsensitiveOption),
         "bank code", "kód banky příjemce"},
    };
    std::array<bool, std::size(figures)> dropped{};
    while (std::ranges::none_of(dropped, std::identity()))
        for (bool& drop : dropped)
            drop = bench.random.chance(40);
    const bool toHeader = bench.random.chance(50);
    QStringList body;
    QStringList moved;
    QStringList lines = shippedText(name).split(u'\n');
    bool inBody = false;
    for (const QString& line : lines) {
        if (line.trimmed().startsWith(u'{'))
            inBody = line.trimmed().startsWith(u"{tělo}");
        bool drop = false;
        for (std::size_t at = 0; at < std::size(figures); ++at)
            drop = drop || (inBody && dropped[at] && figures[at].line.match(line).hasMatch());
        (drop ? moved : body) << line;
    }
    if (toHeader) {
        const qsizetype header = body.indexOf(QRegularExpression(R"(^\s*\{hlavička\})"));
        for (const QString& line : moved)
            body.insert(header < 0 ? 0 : header + 1, line);
        if (header < 0)
            body.prepend("{hlavička}");
    }
    QStringList lacking;
    QStringList what;
    for (std::size_t at = 0; at < std::size(figures); ++at) {
        if (dropped[at]) {
            lacking << figures[at].lacking;
            what << figures[at].what;
        }
    }
    const QString label = QString("%1 whose body writes no payee's %2%3")
                              .arg(name, what.join(", "), toHeader ? " but its header does" : "");
    const QString path = bench.input("body.exp");
    writeFile(path, toCp1250(body.join(u'\n')));
    const PaymentOrder order = sampleOrder(bench.random);
    expectRefusal(bench, label, path, order,
                  "Předpis v oddílu {tělo} nezapisuje u položek " + lacking.front());
    for (const QString& figure : lacking)
        expectRefusal(bench, label, path, order, figure);
}

/// What the export wrote before it refused such orders, read back against the order it was written for: an
/// account cut to its first 16 digits, the payer's or an item's, or a bank code, an amount or a variable
/// symbol filled on its right with zeros to the width that the definition gives it. Those bytes are the
/// sound file of another order, and the read-back refuses them, naming the field.
void readBackWhatAFaultWrote(ReadingBench& bench, const QString& name)
{
    static const QRegularExpression filled(R"(^\s*(KodBankyPrijemce|CastkaKc|Variabilni)\s*\((\d+), L0\))",
                                           QRegularExpression::CaseInsensitiveOption);
    std::vector<QRegularExpressionMatch> figures;
    for (const QString& line : shippedText(name).split(u'\n')) {
        if (const QRegularExpressionMatch figure = filled.match(line); figure.hasMatch())
            figures.push_back(figure);
    }
    PaymentOrder order = sampleOrder(bench.random);
    const int row = bench.random.between(0, int(order.items.size()));
    const bool accountCut = figures.empty() || row == 0 || bench.random.chance(50);
    // Its first 16 digits, which the cut wrote, are a sound account of their own.
    const QString tooLong = checkedDigits(bench.random, 6) + checkedDigits(bench.random, 10)
                            + bench.random.digits(bench.random.between(1, 5));
    if (accountCut && row == 0)
        order.cislo_uctu = tooLong;
    else if (accountCut)
        order.items[row - 1].set(f::cis_uctu, tooLong);
    PaymentOrder written = order;
    QString field;
    QString label;
    if (accountCut) {
        const QString account = row == 0 ? order.cislo_uctu : order.items[row - 1][f::cis_uctu];
        const QString cut = account.left(6) + '-' + account.mid(6, 10);
        if (row == 0)
            written.cislo_uctu = cut;
        else
            written.items[row - 1].set(f::cis_uctu, cut);
        field = row == 0 ? "UCETFIRMY" : "UCETPRIJEMCE";
        label = QString("%1 read back for the account %2 written as %3").arg(name, account, cut);
    } else {
        const QRegularExpressionMatch figure = bench.random.oneOf(figures);
        field = figure.captured(1).toUpper();
        const int width = figure.captured(2).toInt();
        Record& item = written.items[row - 1];
        const auto rightFilled = [width](const QString& digits) { return digits.leftJustified(width, u'0'); };
        if (field == u"KODBANKYPRIJEMCE") {
            // A bank of that code, lest the list of bank codes refuse the order before it is written.
            item.set(f::kod_banky, rightFilled(QString::number(item[f::kod_banky])).toLongLong());
            written.banky[item[f::kod_banky]] = {.popis = "Banka"};
        } else if (field == u"CASTKAKC") {
            // At least a crown, since zeros that follow a 0 leave it 0.
            const Money amount = item[f::uhradit] + Money(1);
            order.items[row - 1].set(f::uhradit, amount);
            item.set(f::uhradit,
                     Money::fromRaw(rightFilled(QString::number(amount.whole())).toLongLong() * Money::scale
                                    + amount.raw() % Money::scale));
        } else {
            item.set(f::variabilni, rightFilled(item[f::variabilni]));
        }
        label = QString("%1 read back for %2 of item %3 filled on its right").arg(name, field).arg(row);
    }
    const QString definition = bench.input("sound.exp");
    writeFile(definition, toCp1250(shippedText(name)));
    bench.watch(label, [&] {
        const auto file = writeOrder(definition, written);
        expect(std::holds_alternative<QByteArray>(file), label + ": the other order is not written");
        if (!std::holds_alternative<QByteArray>(file))
            return;
        try {
            readOrderFileBack(*readDefinition(definition), order, QTime(14, 5), std::get<QByteArray>(file));
            expect(false, label + ": read back as the order\n    "
                              + fromCp1250(std::get<QByteArray>(file)).left(400));
        } catch (const Error& error) {
            expect(error.text().contains("v poli ") && error.text().contains(field)
                       && error.text().contains("nebyl zapsán"),
                   label + ": refused with " + error.text());
        }
    });
}

// Orders that a bank would read otherwise than they mean: an item in another currency, which the file
// would pay as crowns, and symbols and accounts holding blanks, letters or line ends, where a bank parts a
// line into its fields at the blanks. The export refuses each; the read-back catches what it would write.

/// A value as a message shows it: a line end as an arrow, another control character as a blank.
QString inMessage(const QString& value)
{
    QString text = QString(value).replace("\r\n", "↵").replace(u'\r', u'↵').replace(u'\n', u'↵');
    for (QChar& character : text) {
        if (character.category() == QChar::Other_Control)
            character = u' ';
    }
    return text;
}

/// A symbol that is no figure of at most ten digits, as a user may type or paste it.
QString misreadSymbol(Random& random)
{
    const QString digits = QString::number(random.between(1, 9)) + random.digits(random.between(2, 8));
    const qsizetype at = random.between(1, int(digits.size()) - 1);
    switch (random.between(0, 5)) {
    case 0:
        return QString(digits).insert(at, random.oneOf(std::array{" ", "  ", "\t"}));
    case 1:
        return QString(digits).insert(at, random.oneOf(std::array{"\n", "\r\n", "\r"}));
    case 2:
        return QString(digits).replace(at, 1, letterForDigit(random));
    case 3:
        return random.oneOf(std::array{"FV2026/15", "Жук", "12\"34", "12-34", "1,5", "+77"});
    case 4:
        return QString::number(random.between(1, 9)) + random.digits(10);
    default:
        return digits + random.oneOf(std::array{"\n", "\r\n", "\x1a"});
    }
}

/// A sound account given with a blank, a letter or a line end amid its digits, with a digit mistyped, or with
/// a prefix before a dash and only a few digits after it.
/// The second tells what the refusal says of it.
std::pair<QString, QString> misreadAccount(Random& random)
{
    const QString basic = checkedDigits(random, random.between(6, 10));
    const QString prefix = checkedDigits(random, random.between(2, 6));
    const QString account = random.chance(50) ? prefix + '-' + basic : basic;
    const QString noAccount = "nelze zapsat: předčíslí má nejvýše";
    const qsizetype at = random.between(1, int(account.size()) - 1);
    switch (random.between(0, 4)) {
    case 0:
        // The bank code after a blank, or the prefix before one.
        return {random.chance(50) ? basic + ' ' + random.oneOf(std::array{"0800", "0100", "0300", "5500"})
                                  : prefix + ' ' + basic,
                "má mezi číslicemi mezeru"};
    case 1:
        return {QString(account).insert(at, random.oneOf(std::array{"\n", "\r\n", "\t"})), noAccount};
    case 2: {
        // One digit changed always changes the remainder by 11.
        QString typed = account;
        const qsizetype digit = typed[at] == u'-' ? at + 1 : at;
        typed[digit] = QChar(u'0' + (typed[digit].digitValue() + random.between(1, 9)) % 10);
        return {typed, "neprojde kontrolou modulo 11"};
    }
    case 3:
        // A bank reads the prefix before the dash, and the number after it; as the number alone, "19-1003"
        // would be 191003.
        return {prefix + '-' + checkedDigits(random, random.between(2, 4)),
                "nelze zapsat: za pomlčkou stojí jen"};
    default:
        return {QString(account).replace(at, 1, letterForDigit(random)), noAccount};
    }
}

/// The export is refused, and the refusal holds each of `named`.
void expectRefusalNaming(ReadingBench& bench, const QString& label, const QString& definitionPath,
                         const PaymentOrder& order, const QStringList& named)
{
    bench.watch(label, [&] {
        const auto found = writeOrder(definitionPath, order);
        if (const auto* refusal = std::get_if<QString>(&found))
            expect(std::ranges::all_of(named, [&](const QString& part) { return refusal->contains(part); })
                       && refusal->contains("nebyl zapsán"),
                   label + ": refused with " + *refusal + "\n    instead of naming " + named.join(" … "));
        else
            expect(false, label + ": writes without a word\n    "
                              + fromCp1250(std::get<QByteArray>(found)).left(400));
    });
}

/// The file that the export wrote for a sound symbol, with the symbol's digits changed in place to one of
/// the same length that holds a blank or a letter, as the export once wrote such a symbol: read back
/// against the order of that symbol, it is refused, naming the field.
void readBackASymbolThatIsNoFigure(ReadingBench& bench, const QString& name)
{
    PaymentOrder order = sampleOrder(bench.random);
    const int row = bench.random.between(1, int(order.items.size()));
    const bool variable = bench.random.chance(50);
    const Field<QString> field = variable ? f::variabilni : f::specificky;
    // Ten digits that stand nowhere else in the file.
    const QString sound = "90" + bench.random.digits(8);
    QString misread = sound;
    misread[bench.random.between(2, 8)] =
        bench.random.chance(50) ? QChar(u' ') : letterForDigit(bench.random);
    order.items[row - 1].set(field, sound);
    const QString definition = bench.input("sound.exp");
    writeFile(definition, toCp1250(shippedText(name)));
    const QString label = QString("%1 read back for the symbol %2 of item %3 written as „%4“")
                              .arg(name, variable ? "VS" : "SS")
                              .arg(row)
                              .arg(misread);
    bench.watch(label, [&] {
        const auto file = writeOrder(definition, order);
        expect(std::holds_alternative<QByteArray>(file), label + ": the sound order is not written");
        if (!std::holds_alternative<QByteArray>(file))
            return;
        const QString text = fromCp1250(std::get<QByteArray>(file));
        // Rarely the ten digits stand in another field too, and then no place is the symbol's alone.
        if (text.count(sound) != 1)
            return;
        PaymentOrder written = order;
        written.items[row - 1].set(field, misread);
        try {
            readOrderFileBack(*readDefinition(definition), written, QTime(14, 5),
                              toCp1250(QString(text).replace(sound, misread)));
            expect(false, label + ": read back as the order");
        } catch (const Error& error) {
            expect(error.text().contains(
                       QString("v poli %1 u položky %2").arg(variable ? "VARIABILNI" : "SPECIFICKY").arg(row))
                       && error.text().contains("nebyl zapsán"),
                   label + ": refused with " + error.text());
        }
    });
}

void writeWhatABankWouldMisread(ReadingBench& bench, const QString& name)
{
    PaymentOrder order = sampleOrder(bench.random);
    const int row = bench.random.between(1, int(order.items.size()));
    Record& item = order.items[row - 1];
    const QString payee = QString("u položky %1 (%2)").arg(row).arg(item[f::firma_nazev]);
    QString label;
    QStringList named;
    switch (bench.random.between(0, 3)) {
    case 0: {
        const QString currency = bench.random.oneOf(std::array{"EUR", "HUF", "USD", "PLN"});
        item.put(f::mena, currency);
        label = QString("%1 with item %2 in %3").arg(name).arg(row).arg(currency);
        named << QString("Položka %1 (%2) je v měně %3: %4 %3.")
                     .arg(row)
                     .arg(item[f::firma_nazev], currency, formatNumber(item[f::uhradit]));
        break;
    }
    case 1: {
        const QString symbol = misreadSymbol(bench.random);
        const int which = bench.random.between(0, 2);
        if (which == 2)
            item.set(f::konst_symb,
                     symbol.size() > 10 && isDigits(symbol) ? symbol.toLongLong() : qint64(-1));
        else
            item.set(which == 0 ? f::variabilni : f::specificky, symbol);
        const QString field =
            std::array{"Variabilní symbol", "Specifický symbol", "Konstantní symbol"}[std::size_t(which)];
        const QString value = which == 2 ? QString::number(item[f::konst_symb]) : symbol;
        label = QString("%1 with the %2 „%3“ of item %4").arg(name, field, inMessage(value)).arg(row);
        named << QString("%1 „%2").arg(field, inMessage(value).left(20)) << payee + " nelze zapsat";
        break;
    }
    default: {
        const auto [account, fault] = misreadAccount(bench.random);
        const bool payer = bench.random.chance(30);
        if (payer)
            order.cislo_uctu = account;
        else
            item.set(f::cis_uctu, account);
        label = QString("%1 to the account „%2“ of %3")
                    .arg(name, inMessage(account), payer ? "the payer" : "an item");
        named
            << QString("„%1“%2 %3").arg(inMessage(account.trimmed()), payer ? QString() : ' ' + payee, fault);
        break;
    }
    }
    const QString definition = bench.input("sound.exp");
    writeFile(definition, toCp1250(shippedText(name)));
    expectRefusalNaming(bench, label, definition, order, named);
    readBackASymbolThatIsNoFigure(bench, name);
}

/// Orders that a bank refuses: an item of nothing (typed 0, or a remainder under half a heller), and a bank
/// code, the payer's or an item's, that the list of bank codes lacks or marks closed. The export refuses
/// each, naming the item, the amount or the code; and the file that it would have written for them, read
/// back against the order, is refused naming the field.
void writeAnItemOfNothingOrToABankThatIsNone(ReadingBench& bench, const QString& name)
{
    PaymentOrder order = sampleOrder(bench.random);
    order.banka = "B";
    const int row = bench.random.between(1, int(order.items.size()));
    Record& item = order.items[row - 1];
    const QString payee = QString("u položky %1 (%2)").arg(row).arg(item[f::firma_nazev]);
    const bool writesPayersBank = shippedText(name).contains("KodBankyFirmy", Qt::CaseInsensitive);
    // Banks that are none, and two that the shipped list marks closed.
    const qint64 bank = bench.random.oneOf(std::array{1234, 6100, 2400, 9999, 1});
    const QString said = shippedBanks().contains(bank)
                             ? QString("Banka %1 (%2)").arg(bank).arg(shippedBanks().at(bank).popis)
                             : QString("Kód banky %1").arg(bank);
    const QString inList = shippedBanks().contains(bank) ? "je v číselníku Bankovní směrové kódy uzavřená"
                                                         : "není v číselníku Bankovní směrové kódy";
    QString label;
    QStringList named;
    QString field;
    switch (bench.random.between(0, writesPayersBank ? 2 : 1)) {
    case 0: {
        const Money nothing = bench.random.oneOf(std::array{0_d, 0.004_d, 0.0001_d, 0.0049_d});
        item.set(f::uhradit, nothing);
        label = QString("%1 with item %2 of %3").arg(name).arg(row).arg(nothing.toString());
        named
            << QString("Položka %1 (%2) nemá co uhradit: její částka je ").arg(row).arg(item[f::firma_nazev]);
        field = "CASTKAKC";
        break;
    }
    case 1:
        item.set(f::kod_banky, bank);
        label = QString("%1 with item %2 to the bank %3").arg(name).arg(row).arg(bank);
        named << QString("%1 příjemce %2 %3").arg(said, payee, inList);
        field = "KODBANKYPRIJEMCE";
        break;
    default:
        order.kod_banky = bank;
        label = QString("%1 from the bank %2").arg(name).arg(bank);
        named << QString("%1 vašeho účtu v bankovní řadě B %2").arg(said, inList);
        field = "KODBANKYFIRMY";
        break;
    }
    const QString definition = bench.input("sound.exp");
    writeFile(definition, toCp1250(shippedText(name)));
    expectRefusalNaming(bench, label, definition, order, named);

    // What the export wrote for a bank before it refused it: the file of the same order against a list that
    // names the bank, read back against the list as it is.
    if (field == u"CASTKAKC")
        return;
    PaymentOrder listed = order;
    listed.banky[bank] = {.popis = "Banka"};
    bench.watch(label + " read back", [&] {
        const auto file = writeOrder(definition, listed);
        expect(std::holds_alternative<QByteArray>(file),
               label + ": the order of a listed bank is not written");
        if (!std::holds_alternative<QByteArray>(file))
            return;
        try {
            readOrderFileBack(*readDefinition(definition), order, QTime(14, 5), std::get<QByteArray>(file));
            expect(false, label + ": read back as the order");
        } catch (const Error& error) {
            expect(error.text().contains("v poli " + field)
                       && error.text().contains("v číselníku Bankovní směrové kódy")
                       && error.text().contains("nebyl zapsán"),
                   label + ": refused with " + error.text());
        }
    });
}

void readExportDefinitions(ReadingBench& bench, int rounds)
{
    const QStringList names = QDir(shippedPath("databaze/vzor_prikaz")).entryList({"*.exp"}, QDir::Files);
    for (int round = 0; round < rounds; ++round) {
        const QString name = names[round % names.size()];
        const Damage damage = damageOfRound(round / int(names.size()));
        // A doubled line writes its item twice, as the definition then says.
        const DefinitionCase c = definitionCase(shippedText(name), damage, bench.random, false);
        const QString label = name + ' ' + c.label;
        const PaymentOrder order = sampleOrder(bench.random);
        const QString sound = bench.input("sound.exp");
        writeFile(sound, toCp1250(shippedText(name)));
        const QString damaged = bench.input("damaged.exp");
        writeFile(damaged, c.bytes);
        bench.watch(label, [&] {
            const auto wanted = writeOrder(sound, order);
            expect(std::holds_alternative<QByteArray>(wanted), label + ": the shipped definition is refused");
            const auto found = writeOrder(damaged, order);
            if (const auto* refusal = std::get_if<QString>(&found))
                // A doubled line is left as it was: the definition would then say to write it twice. One
                // saved in UTF-8 is the same definition.
                expect(c.bytes != readFile(sound) && damage != Damage::CodePage && !refusal->isEmpty(),
                       label + ": refused with " + *refusal);
            else
                expect(std::get<QByteArray>(found) == std::get<QByteArray>(wanted),
                       label + ": writes without a word\n    "
                           + fromCp1250(std::get<QByteArray>(found)).left(400) + "\ninstead of\n    "
                           + fromCp1250(std::get<QByteArray>(wanted)).left(400));
        });
        writeWithAnotherFiller(bench, name);
        writeToAnAccountTooLong(bench, name);
        writeWithoutAPayeesAccount(bench, name);
        writeWithAnOddDatePattern(bench, name);
        writeWithASeparatorInAField(bench);
        writeAnAccountInPart(bench);
        writeABodyWithoutWhatABankPays(bench, name);
        readBackWhatAFaultWrote(bench, name);
        writeWhatABankWouldMisread(bench, name);
        writeAnItemOfNothingOrToABankThatIsNone(bench, name);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Exchange rates: the lists come from a server on this machine.

struct DayRates {
    QDate day;
    QStringList rates;
};

const QStringList quoted{"1 EUR", "100 HUF", "1 USD", "1 XDR"};
const QString unknownName = "MMF: ZPČ";

struct RateCase {
    QString label;
    QByteArray yearly;
    QByteArray daily;
    std::vector<DayRates> days;
    bool mayRefuse = false;
    bool mustRefuse = false;
};

QString rateText(Random& random)
{
    return QString::number(random.between(1, 400)) + ','
           + QString::number(random.between(0, 999)).rightJustified(3, u'0');
}

/// How a sound copy of a list may be written: the bank's line ends or another system's, a mark of UTF-8, a
/// separator or blanks after the last field of each line, blank lines between, the last line with or without
/// its line end. Whatever the shape, a sound list reads the same and a damaged one is refused.
struct RateListShape {
    QString lineEnd;
    bool marked = false;
    QString afterLine;
    bool blankLines = false;
    bool lastEnded = true;

    static RateListShape any(Random& random)
    {
        static const QString afterLines[] = {"", "", "|", " ", " \t", "| "};
        RateListShape shape;
        shape.lineEnd = random.chance(50) ? "\n" : "\r\n";
        shape.marked = random.chance(30);
        shape.afterLine = random.oneOf(afterLines);
        shape.blankLines = random.chance(20);
        shape.lastEnded = random.chance(70);
        return shape;
    }

    QString label() const
    {
        QStringList said{lineEnd == "\n" ? "LF" : "CRLF"};
        if (marked)
            said << "a mark of UTF-8";
        if (!afterLine.isEmpty())
            said << "\"" + QString(afterLine).replace(u'\t', "<TAB>") + "\" after each line";
        if (blankLines)
            said << "blank lines between";
        if (!lastEnded)
            said << "no end of the last line";
        return said.join(", ");
    }

    QString written(const QStringList& lines, Random& random, bool cutAtTheEnd = false) const
    {
        QString text = marked ? QString(QChar(0xfeff)) : QString();
        for (qsizetype at = 0; at < lines.size(); ++at) {
            const bool last = at == lines.size() - 1;
            // A list cut inside its last line has lost what came after the cut.
            text += lines[at] + (last && cutAtTheEnd ? QString() : afterLine);
            if (!last || (lastEnded && !cutAtTheEnd))
                text += lineEnd;
            if (!last && blankLines && random.chance(30))
                text += random.chance(50) ? lineEnd : " " + lineEnd;
        }
        return text;
    }
};

RateCase rateCase(Damage damage, Random& random)
{
    RateCase c{.label = nameOf(damage)};
    QDate day(2026, 1, 2);
    for (int count = random.between(1, 6); count > 0; --count) {
        DayRates rates{.day = day};
        for (qsizetype column = 0; column < quoted.size(); ++column)
            rates.rates << rateText(random);
        c.days.push_back(rates);
        day = day.addDays(random.between(1, 20));
    }
    QStringList lines{"Datum|" + quoted.join(u'|')};
    for (const DayRates& rates : c.days)
        lines << rates.day.toString("dd.MM.yyyy") + '|' + rates.rates.join(u'|');
    QString daily = c.days.front().day.toString("dd.MM.yyyy")
                    + " #1\nzemě|měna|množství|kód|kurz\n"
                      "EMU|euro|1|EUR|24,170\nMMF|ZPČ|1|XDR|"
                    + c.days.front().rates.back() + '\n';
    const int line = random.between(1, int(lines.size()) - 1);
    QString& damaged = lines[line];
    bool cutAtTheEnd = false;
    const auto digitAt = [&](const QString& text) {
        std::vector<int> places;
        for (int at = int(text.indexOf(u'|')); at < text.size(); ++at) {
            if (text[at].isDigit())
                places.push_back(at);
        }
        return random.oneOf(places);
    };
    switch (damage) {
    case Damage::None:
        break;
    case Damage::Bytes: {
        const int at = random.between(0, int(damaged.size()) - 1);
        damaged[at] = QChar(uchar(foreignByte(random, char(damaged[at].unicode()))));
        c.label += QString(" at %1 of line %2").arg(at + 1).arg(line + 1);
        c.mayRefuse = c.mustRefuse = true;
        break;
    }
    case Damage::Cut: {
        std::vector<int> bars;
        for (int at = 0; at < damaged.size(); ++at) {
            if (damaged[at] == u'|')
                bars.push_back(at + random.between(0, 1));
        }
        // The list itself may be cut inside its last line, be it inside the last figure; at least a
        // character of it is lost.
        cutAtTheEnd = line == lines.size() - 1 && random.chance(50);
        damaged = damaged.left(
            cutAtTheEnd ? random.between(int(damaged.lastIndexOf(u'|')) + 1, int(damaged.size()) - 1)
                        : random.oneOf(bars));
        c.label += QString(" line %1: %2").arg(line + 1).arg(damaged);
        c.mayRefuse = c.mustRefuse = true;
        break;
    }
    case Damage::Doubled:
        lines.insert(line, damaged);
        c.label += QString(" line %1").arg(line + 1);
        c.mayRefuse = true;
        break;
    case Damage::Letters: {
        const int at = digitAt(damaged);
        damaged[at] = random.chance(30) ? QChar(u' ') : letterForDigit(random);
        c.label += QString(" at %1 of line %2: %3").arg(at + 1).arg(line + 1).arg(damaged);
        c.mayRefuse = c.mustRefuse = true;
        break;
    }
    case Damage::CodePage:
        c.label += " (the daily list in code page 1250)";
        break;
    case Damage::Empty:
        lines.clear();
        c.days.clear();
        c.mayRefuse = c.mustRefuse = true;
        break;
    case Damage::Huge: {
        const QStringList once = lines.mid(1);
        while (lines.size() < 100'000)
            lines += once;
        c.label += " with 100 000 lines";
        c.mayRefuse = true;
        break;
    }
    }
    RateListShape shape = RateListShape::any(random);
    if (damage == Damage::Huge) {
        c.yearly = (lines.join("\r\n") + "\r\n").toUtf8();
    } else {
        c.label += " (" + shape.label() + ")";
        c.yearly = shape.written(lines, random, cutAtTheEnd).toUtf8();
    }
    // The mark of UTF-8 says nothing of a list in code page 1250.
    shape.marked = shape.marked && damage != Damage::CodePage;
    const QString dailyText = shape.written(daily.split(u'\n', Qt::SkipEmptyParts), random);
    c.daily = damage == Damage::CodePage ? toCp1250(dailyText) : dailyText.toUtf8();
    return c;
}

QStringList storedRates(Database& db)
{
    return show(db.select(t::kurzy, "1 ORDER BY datum, mena"),
                {f::mena, f::datum, f::jednotka_kurzu, f::kurz});
}

/// Rates as `show` writes them, by day and then by code.
QStringList byDay(QStringList rates)
{
    std::ranges::sort(rates, {}, [](const QString& r) { return r.section(u'|', 1, 1) + r.left(3); });
    return rates;
}

/// The rates of the case's days, by day.
QStringList ratesOf(const RateCase& c)
{
    Records wanted;
    for (const DayRates& rates : c.days) {
        for (qsizetype column = 0; column < quoted.size(); ++column)
            wanted.push_back(Record()
                                 .put(f::mena, quoted[column].section(u' ', 1))
                                 .put(f::datum, rates.day)
                                 .put(f::jednotka_kurzu, quoted[column].section(u' ', 0, 0).toLongLong())
                                 .put(f::kurz, Decimal::parse(rates.rates[column]).value()));
    }
    return byDay(show(wanted, {f::mena, f::datum, f::jednotka_kurzu, f::kurz}));
}

/// A sound list is taken, and as the bank gave it: every rate of its days, and nothing else.
void expectRatesTaken(ReadingBench& bench, const RateCase& c, const Verdict& verdict, const QString& label)
{
    expect(!verdict.refused(), label + ": a sound list is refused: " + verdict.said());
    const QStringList expected = ratesOf(c);
    const QStringList found = byDay(storedRates(bench.context.db()));
    expect(found == expected, label + ": stored\n    " + found.mid(0, 12).join("\n    ")
                                  + "\ninstead of\n    " + expected.mid(0, 12).join("\n    "));
}

/// A list that is refused leaves the firm as it was, the user told why in words that hold `told`, where it
/// is given.
void expectRatesRefused(ReadingBench& bench, const QByteArray& firm, const Verdict& verdict,
                        const QString& label, const QString& told = {})
{
    expect(verdict.refused(),
           label + ": taken without a word: " + storedRates(bench.context.db()).mid(0, 8).join(", "));
    expect(told.isEmpty() || verdict.said().contains(told), label + ": not told as such: " + verdict.said());
    bench.expectClear(verdict, label);
    bench.expectSameFirm(firm, verdict, label);
}

/// A body in chunks of random sizes, as servers of generated pages send it.
QByteArray inChunks(const QByteArray& body, Random& random)
{
    QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    for (qsizetype at = 0; at < body.size();) {
        const qsizetype size = std::min<qsizetype>(random.between(1, 200), body.size() - at);
        chunked += QByteArray::number(size, 16) + "\r\n" + body.mid(at, size) + "\r\n";
        at += size;
    }
    return chunked + "0\r\n\r\n";
}

/// The body packed by gzip, as a server sends it that compresses what it was asked to send as it is.
QByteArray gzipped(const QByteArray& body)
{
    quint32 crc = 0xffffffff;
    for (const char byte : body) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
    }
    // qCompress gives the length, the zlib head, the deflated bytes and the zlib check.
    const QByteArray deflated = qCompress(body).mid(6).chopped(4);
    QByteArray tail(8, '\0');
    qToLittleEndian(~crc, tail.data());
    qToLittleEndian(quint32(body.size()), tail.data() + 4);
    return QByteArray::fromHex("1f8b0800000000000003") + deflated + tail;
}

/// An answer whose body is `body` packed by gzip, with `field` in its head beside the length.
QByteArray gzippedAnswer(const QByteArray& field, const QByteArray& body)
{
    const QByteArray packed = gzipped(body);
    return "HTTP/1.1 200 OK\r\n" + field + "\r\nContent-Length: " + QByteArray::number(packed.size())
           + "\r\n\r\n" + packed;
}

/// Servers of the bank's lists that answer a byte every few seconds, or without end. The program gives up on
/// each by its deadline or its bound and says so, and stores nothing.
void readRatesFromBadServers(ReadingBench& bench, int rounds)
{
    using namespace std::chrono_literals;
    enum Kind {
        DrippedHead,
        DrippedBody,
        Flood,
        UnannouncedFlood,
        FloodWithinBound,
        DrippedDaily,
        Silent,
        EndlessHandshake
    };
    constexpr int kinds = EndlessHandshake + 1;
    // The program's own minute and half a minute of silence, shortened so that the trial keeps to its time.
    constexpr TransferLimits limits{.largest = rateListLimits.largest, .deadline = 5s, .silence = 2s};
    HttpServer bank;
    // A server that takes the connection and never says a word, not even to end the handshake of TLS.
    QTcpServer mute;
    mute.listen(QHostAddress::LocalHost);
    QList<QTcpSocket*> held;
    QObject::connect(&mute, &QTcpServer::newConnection, [&] { held << mute.nextPendingConnection(); });
    bench.context.oreg.regvalue("_WebCNB", bank.url().toString(QUrl::RemovePath));
    const QString lists = "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/";
    const QString yearly = lists + "rok.txt?rok=2026";
    const QByteArray list = "Datum|1 EUR\n02.01.2026|24,170\n";
    const QByteArray head =
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(list.size()) + "\r\n\r\n";
    for (int round = 0; round < std::max(kinds, rounds / 8); ++round) {
        const auto interval = std::chrono::milliseconds(bench.random.between(2000, 4000));
        QString label = QString("rates from a server that ");
        switch (Kind(round % kinds)) {
        case DrippedHead:
            bank.drip(yearly, {}, head + list, interval);
            label += QString("sends its answer a byte every %1 ms").arg(interval.count());
            break;
        case DrippedBody:
            bank.drip(yearly, head, list, interval);
            label += QString("sends the list a byte every %1 ms").arg(interval.count());
            break;
        case Flood:
            bank.flood(yearly, "HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\n" + list);
            label += "announces 4 GB and sends without end";
            break;
        case UnannouncedFlood:
            bank.flood(yearly, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + list);
            label += "sends without end and announces no length";
            break;
        case FloodWithinBound:
            bank.flood(yearly, "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(limits.largest)
                                   + "\r\n\r\n" + list);
            label += "announces 2 MB and sends without end";
            break;
        case DrippedDaily: {
            // The yearly list comes whole; the daily one that names the new currency does not.
            bench.context.db().execScript("DELETE FROM meny WHERE mena = 'XDR'");
            const QByteArray withNewCurrency = "Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n";
            bank.serve(yearly, withNewCurrency);
            const QByteArray daily = "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nMMF|ZPČ|1|XDR|30,120\n";
            bank.drip(lists + "denni_kurz.txt?date=02.01.2026",
                      "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(daily.size()) + "\r\n\r\n",
                      daily, interval);
            label += QString("sends the daily list a byte every %1 ms").arg(interval.count());
            break;
        }
        case Silent:
        case EndlessHandshake:
            break;
        }
        const Kind kind = Kind(round % kinds);
        const bool isMute = kind == Silent || kind == EndlessHandshake;
        if (isMute) {
            bench.context.oreg.regvalue("_WebCNB",
                                        QString(kind == Silent ? "http" : "https")
                                            + "://127.0.0.1:" + QString::number(mute.serverPort()));
            label += kind == Silent ? "takes the connection and says nothing"
                                    : "takes the connection and never ends the handshake of TLS";
        }
        const QByteArray firm = bench.firmBytes();
        bench.watch(label, [&] {
            QElapsedTimer clock;
            clock.start();
            const Verdict verdict =
                bench.perform([&] { downloadRates(bench.context, {.year = 2026}, limits); });
            const qint64 took = clock.elapsed();
            // What the user reads says how far the connection came.
            const QString told = !isMute ? QString()
                                 : kind == Silent
                                     ? "Server neodpovídá: 2 s nic neposlal"
                                     : "Server nedokončil navázání šifrovaného spojení (TLS) ani za 2 s";
            expectRatesRefused(bench, firm, verdict, label, told);
            expect(took < limits.deadline.count() + 5000,
                   label + QString(": the program gave up after %1 ms").arg(took));
        });
        if (isMute)
            bench.context.oreg.regvalue("_WebCNB", bank.url().toString(QUrl::RemovePath));
    }
}

/// Servers that send the list in chunks or until they close the connection, as servers of generated pages
/// do: the list is taken. Servers that redirect without end, compress the list unasked (naming the coding or
/// not), cut its chunks short or frame them with a size that is no hexadecimal number: the program refuses
/// it in words that the user can read, with no byte that is not text, and stores nothing.
void readRatesFromOtherServers(ReadingBench& bench, int rounds)
{
    enum Kind {
        Chunked,
        UntilClosed,
        RedirectLoop,
        Compressed,
        PackedUnnamed,
        CutChunks,
        DamagedChunkSize,
        FoldedHead,
        ProxysCopy,
        LongHead
    };
    constexpr int kinds = LongHead + 1;
    HttpServer bank;
    Database& db = bench.context.db();
    bench.context.oreg.regvalue("_WebCNB", bank.url().toString(QUrl::RemovePath));
    const QString lists = "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/";
    const QString yearly = lists + "rok.txt?rok=2026";
    const auto redirectTo = [](const QString& path) {
        return "HTTP/1.1 302 Found\r\nLocation: " + path.toUtf8() + "\r\nContent-Length: 0\r\n\r\n";
    };
    for (int round = 0; round < std::max(kinds, rounds / 8); ++round) {
        db.execScript("DELETE FROM kurzy; DELETE FROM meny WHERE mena = 'XDR'");
        const RateCase c = rateCase(Damage::None, bench.random);
        bank.serve(lists + "denni_kurz.txt?date=" + c.days.front().day.toString("dd.MM.yyyy"), c.daily);
        const Kind kind = Kind(round % kinds);
        QString label = "rates from a server that ";
        switch (kind) {
        case Chunked:
            bank.serveRaw(yearly, inChunks(c.yearly, bench.random));
            label += "sends the list in chunks";
            break;
        case UntilClosed:
            bank.serveRaw(yearly, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + c.yearly);
            label += "sends the list until it closes the connection";
            break;
        case RedirectLoop: {
            const QString again = yearly + "&znovu";
            bank.serveRaw(yearly, redirectTo(again));
            bank.serveRaw(again, redirectTo(yearly));
            label += "redirects the request in a circle";
            break;
        }
        case Compressed:
            bank.serveRaw(yearly, gzippedAnswer("Content-Encoding: gzip", c.yearly));
            label += "compresses the list unasked";
            break;
        case PackedUnnamed:
            bank.serveRaw(yearly, gzippedAnswer("Content-Type: application/gzip", c.yearly));
            label += "sends the list packed without naming the coding";
            break;
        case CutChunks: {
            // Before the last chunk, or within the line end that closes the answer.
            const QByteArray whole = inChunks(c.yearly, bench.random);
            const bool beforeLast = bench.random.between(0, 1) == 0;
            bank.serveRaw(yearly, whole.chopped(beforeLast ? 5 : bench.random.between(1, 2)));
            label += beforeLast ? "cuts the list before its last chunk" : "cuts the list's closing line end";
            break;
        }
        case DamagedChunkSize: {
            static const QByteArray sizes[] = {"zz", "0x10", "-10", "1 0", "+10", "1.5", ""};
            const QByteArray size = sizes[bench.random.between(0, int(std::size(sizes)) - 1)];
            // One of the chunks after the first, so that what comes before it reads as a shorter list; the
            // answer is otherwise sound.
            const QByteArray whole = inChunks(c.yearly, bench.random);
            qsizetype at = whole.indexOf("\r\n\r\n") + 4;
            for (int chunk = bench.random.between(1, 5); chunk > 0 && whole.indexOf("\r\n", at) >= 0;
                 --chunk) {
                const qsizetype sizeEnd = whole.indexOf("\r\n", at);
                const qsizetype length = whole.mid(at, sizeEnd - at).toLongLong(nullptr, 16);
                if (length == 0)
                    break;
                at = sizeEnd + 2 + length + 2;
            }
            bank.serveRaw(yearly, whole.left(at) + size + whole.mid(whole.indexOf("\r\n", at)));
            label += "frames a chunk with the size \"" + QString::fromLatin1(size) + '"';
            break;
        }
        case FoldedHead:
        case ProxysCopy: {
            // A field folded onto further lines, which reads with a blank for each fold; the copy that a
            // proxy passes on says so by its status.
            QByteArray fold = "X-Folded: a";
            for (int lines = bench.random.between(1, 4); lines > 0; --lines)
                fold += "\r\n" + QByteArray(bench.random.between(1, 3), bench.random.chance(50) ? ' ' : '\t')
                        + 'b';
            const QByteArray status = kind == ProxysCopy ? "203 Non-Authoritative Information" : "200 OK";
            bank.serveRaw(yearly, "HTTP/1.1 " + status + "\r\n" + fold + "\r\nContent-Length: "
                                      + QByteArray::number(c.yearly.size()) + "\r\n\r\n" + c.yearly);
            label += kind == ProxysCopy ? "passes the list on as a proxy's copy"
                                        : "folds a field of its head onto further lines";
            break;
        }
        case LongHead: {
            const int length = bench.random.between(65 << 10, 200 << 10);
            bank.serveRaw(yearly, "HTTP/1.1 200 OK\r\nX-Padding: " + QByteArray(length, 'a')
                                      + "\r\nContent-Length: " + QByteArray::number(c.yearly.size())
                                      + "\r\n\r\n" + c.yearly);
            label += QString("sends a head of %1 bytes").arg(length);
            break;
        }
        }
        const QByteArray firm = bench.firmBytes();
        bench.watch(label, [&] {
            const Verdict verdict = bench.perform([&] { downloadRates(bench.context, {.year = 2026}); });
            if (kind == Chunked || kind == UntilClosed || kind == FoldedHead || kind == ProxysCopy)
                return expectRatesTaken(bench, c, verdict, label);
            expectRatesRefused(bench, firm, verdict, label,
                               kind == RedirectLoop ? redirectLoop
                               : kind == LongHead   ? longHead
                                                    : QString());
            static const QRegularExpression noText("[\\x00-\\x09\\x0b-\\x1f\\x7f]");
            for (const Message& message : verdict.told)
                expect(!(message.text + message.expanded + message.footer).contains(noText),
                       label + ": the user reads bytes that are no text: " + verdict.said());
        });
    }
}

/// Servers that send the list until they close the connection and end it otherwise than by its close: a
/// reset breaks it off, wherever it happens to be; over TLS the notice of TLS ends it while TCP stays open,
/// or TCP ends it without that notice. Only the list that the server closes as its protocol closes is taken,
/// and at once, also where a reset follows that close before the program reads a byte; a list that a reset
/// or a bare TCP close ends is refused, even where it reads as a whole one.
void readRatesCutOrNotified(ReadingBench& bench, int rounds)
{
    using Close = HttpServer::Close;
    enum Kind {
        ResetInList,
        ResetAtItsEnd,
        ResetAfterClose,
        NoticeOfTls,
        ResetOverTls,
        CloseWithoutNotice,
        ResetAfterLength,
        NamedElsewhere
    };
    constexpr int kinds = NamedElsewhere + 1;
    HttpServer plain;
    HttpServer secure(HttpServer::Security::Tls);
    // Trusted too, its common name the server's, its alternative name another's. Its certificate has the
    // subject of the other's, so that only the one asked is trusted at a time.
    HttpServer impostor(HttpServer::Security::Tls, HttpServer::Certificate::NamedElsewhere);
    std::optional<TrustedServer> trusted;
    Database& db = bench.context.db();
    const QString lists = "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/";
    const QString yearly = lists + "rok.txt?rok=2026";
    for (int round = 0; round < std::max(kinds, rounds / 8); ++round) {
        db.execScript("DELETE FROM kurzy; DELETE FROM meny WHERE mena = 'XDR'");
        const RateCase c = rateCase(Damage::None, bench.random);
        const Kind kind = Kind(round % kinds);
        HttpServer& bank = kind == ResetInList || kind == ResetAtItsEnd || kind == ResetAfterClose ? plain
                           : kind == NamedElsewhere                                                ? impostor
                                                                                                   : secure;
        trusted.reset();
        trusted.emplace(bank);
        bench.context.oreg.regvalue("_WebCNB", bank.url().toString(QUrl::RemovePath));
        bank.serve(lists + "denni_kurz.txt?date=" + c.days.front().day.toString("dd.MM.yyyy"), c.daily);
        const QByteArray untilClosed = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        QString label = "rates from a server that ";
        bool isTaken = false;
        switch (kind) {
        case ResetInList: {
            const int cut = bench.random.between(1, int(c.yearly.size()) - 1);
            bank.serveRaw(yearly, untilClosed + c.yearly.left(cut), Close::Reset);
            label += QString("resets the connection after %1 of %2 bytes of the list")
                         .arg(cut)
                         .arg(c.yearly.size());
            break;
        }
        case ResetAtItsEnd:
            bank.serveRaw(yearly, untilClosed + c.yearly, Close::Reset);
            label += "resets the connection after the whole list";
            break;
        case ResetAfterClose:
            bank.serveRaw(yearly, untilClosed + c.yearly, Close::ResetAfterClose);
            label += "closes the connection after the whole list and resets it before it is read";
            isTaken = true;
            break;
        case NoticeOfTls:
            bank.serveRaw(yearly, untilClosed + c.yearly, Close::NoticeOnly);
            label += "ends the list by the notice of TLS and keeps TCP open";
            isTaken = true;
            break;
        case ResetOverTls: {
            const int cut = bench.random.between(1, int(c.yearly.size()));
            bank.serveRaw(yearly, untilClosed + c.yearly.left(cut), Close::Reset);
            label += QString("resets the TLS connection after %1 of %2 bytes of the list")
                         .arg(cut)
                         .arg(c.yearly.size());
            break;
        }
        case CloseWithoutNotice:
            bank.serveRaw(yearly, untilClosed + c.yearly, Close::WithoutNotice);
            label += "closes TCP under TLS without its notice after the whole list";
            break;
        case ResetAfterLength:
            bank.serveRaw(yearly,
                          "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(c.yearly.size())
                              + "\r\n\r\n" + c.yearly,
                          Close::Reset);
            label += "resets the TLS connection after a list of announced length";
            isTaken = true;
            break;
        case NamedElsewhere:
            bank.serve(yearly, c.yearly);
            label += "shows a certificate whose alternative name is another server's";
            break;
        }
        const QByteArray firm = bench.firmBytes();
        bench.watch(label, [&] {
            QElapsedTimer clock;
            clock.start();
            const Verdict verdict = bench.perform([&] { downloadRates(bench.context, {.year = 2026}); });
            // Nothing more can come in any of these: a reader that waits on holds the user for nothing.
            const qint64 took = clock.elapsed();
            expect(took < 5000, label + QString(": the program waited %1 ms").arg(took));
            if (isTaken)
                return expectRatesTaken(bench, c, verdict, label);
            expectRatesRefused(bench, firm, verdict, label,
                               kind == NamedElsewhere ? "je vystaven pro jiný server (banka.example)"
                                                      : "Přenos nebyl dokončen");
        });
    }
}

/// Lists that look sound and that the reader's rules refuse: a rate with more places than the program keeps,
/// which rounded would convert otherwise than the bank said; a day of year 0000; a daily list of a later day
/// than asked, or one that quotes the new currency for other units than the yearly list; a return amid a
/// rate, which dropped would make another rate of it. And one that they take as it stands: a rate whose
/// places beyond the four kept are zeros.
void readRatesByTheirRules(ReadingBench& bench, int rounds)
{
    enum Kind { FivePlaces, ZeroPlaces, YearZero, LaterDaily, OtherUnits, ReturnAmidRate };
    constexpr int kinds = ReturnAmidRate + 1;
    HttpServer bank;
    Database& db = bench.context.db();
    bench.context.oreg.regvalue("_WebCNB", bank.url().toString(QUrl::RemovePath));
    const QString lists = "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/";
    for (int round = 0; round < std::max(kinds, rounds / 8); ++round) {
        db.execScript("DELETE FROM kurzy; DELETE FROM meny WHERE mena = 'XDR'");
        RateCase c = rateCase(Damage::None, bench.random);
        const Kind kind = Kind(round % kinds);
        const int day = bench.random.between(0, int(c.days.size()) - 1);
        const int column = bench.random.between(0, int(quoted.size()) - 1);
        QString& rate = c.days[day].rates[column];
        QString label = "rates ";
        QString told;
        switch (kind) {
        case FivePlaces:
            rate += QString::number(bench.random.between(0, 9)) + QString::number(bench.random.between(1, 9));
            label += QString("with the rate %1 of five places").arg(rate);
            told = QString("kurs „%1“ má víc desetinných míst").arg(rate);
            break;
        case ZeroPlaces:
            rate += QString(bench.random.between(1, 4), u'0');
            label += QString("with the rate %1, its places beyond four zeros").arg(rate);
            break;
        case YearZero:
            label += "with a day of year 0000";
            told = "není den";
            break;
        case LaterDaily:
            c.daily.replace(
                c.days.front().day.toString("dd.MM.yyyy #1").toUtf8(),
                c.days.front().day.addDays(bench.random.between(1, 5)).toString("dd.MM.yyyy #1").toUtf8());
            label += "whose daily list is of a later day";
            told = "pozdějšího, než o jaký program žádal";
            break;
        case OtherUnits:
            c.daily.replace("|1|XDR|", "|100|XDR|");
            label += "whose daily list quotes the new currency for 100 units";
            told = "měna XDR má množství 100";
            break;
        case ReturnAmidRate:
            // Within the rate, so that it ends no line even where the rate ends one.
            rate.insert(bench.random.between(1, int(rate.size()) - 1), u'\r');
            label += QString("with a return amid the rate %1").arg(QString(rate).replace(u'\r', "<CR>"));
            told = "není kurs";
            break;
        }
        QStringList lines{"Datum|" + quoted.join(u'|')};
        for (const DayRates& rates : c.days)
            lines << rates.day.toString("dd.MM.yyyy") + '|' + rates.rates.join(u'|');
        if (kind == YearZero)
            lines[day + 1].replace(6, 4, "0000");
        c.yearly = (lines.join("\r\n") + "\r\n").toUtf8();
        bank.serve(lists + "rok.txt?rok=2026", c.yearly);
        bank.serve(lists + "denni_kurz.txt?date=" + c.days.front().day.toString("dd.MM.yyyy"), c.daily);
        const QByteArray firm = bench.firmBytes();
        bench.watch(label, [&] {
            const Verdict verdict = bench.perform([&] { downloadRates(bench.context, {.year = 2026}); });
            if (kind == ZeroPlaces)
                return expectRatesTaken(bench, c, verdict, label);
            expectRatesRefused(bench, firm, verdict, label, told);
        });
    }
}

void readRates(ReadingBench& bench, int rounds)
{
    HttpServer bank;
    Database& db = bench.context.db();
    bench.context.oreg.regvalue("_WebCNB", bank.url().toString(QUrl::RemovePath));
    const QString lists = "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/";
    const auto clear = [&] { db.execScript("DELETE FROM kurzy; DELETE FROM meny WHERE mena = 'XDR'"); };
    for (int round = 0; round < rounds; ++round) {
        clear();
        const RateCase c = rateCase(damageOfRound(round), bench.random);
        const QString label = "rates " + c.label;
        bank.serve(lists + "rok.txt?rok=2026", c.yearly);
        if (!c.days.empty())
            bank.serve(lists + "denni_kurz.txt?date=" + c.days.front().day.toString("dd.MM.yyyy"), c.daily);
        const QByteArray firm = bench.firmBytes();
        bench.watch(label, [&] {
            const Verdict verdict = bench.perform([&] { downloadRates(bench.context, {.year = 2026}); });
            if (verdict.refused()) {
                bench.expectClear(verdict, label);
                expect(c.mayRefuse, label + ": a sound list is refused: " + verdict.said());
                bench.expectSameFirm(firm, verdict, label);
                return;
            }
            expect(!c.mustRefuse, label + ": taken without a word: " + storedRates(db).mid(0, 8).join(", "));
            expectRatesTaken(bench, c, verdict, label);
            // The currency that the firm lacked comes with its name from the daily list.
            if (!c.days.empty()) {
                const QString name = db.scalar<QString>("SELECT nazev FROM meny WHERE mena = 'XDR'");
                expect(name == unknownName, label + ": the daily list names the new currency " + name);
            }
        });
    }
    readRatesFromBadServers(bench, rounds);
    readRatesFromOtherServers(bench, rounds);
    readRatesCutOrNotified(bench, rounds);
    readRatesByTheirRules(bench, rounds);
}

// ---------------------------------------------------------------------------------------------------------
// Workbooks: the price list that two other programs wrote, read as the goods import reads it.

/// A text, or a figure; a cell that holds none refuses the import.
struct KnownCell {
    int row, column;
    std::variant<QString, std::optional<Decimal>> value;
};

/// The second sheet of the price list, cell by cell; every other cell of it is empty.
const KnownCell priceList[] = {
    {3, 1, "Číslo"},
    {3, 2, "Název"},
    {3, 3, "Cena"},
    {4, 1, "8594001234567"},
    {4, 2, "Žlutý kůň"},
    {4, 3, std::optional<Decimal>(1234.5_d)},
    {5, 1, "12,6"},
    {5, 2, ""},
    {5, 3, std::optional<Decimal>(-2.0001_d)},
    {6, 1, ""},
    {6, 2, ""},
    {6, 3, ""},
    {7, 1, "a-1"},
    {7, 2, ""},
    {7, 3, std::optional<Decimal>()},
    {8, 1, ""},
    {8, 2, "Název"},
    {8, 3, std::optional<Decimal>(2469)},
};

/// The names, the lengths of sheets and the cells that differ from the known ones.
int differences(const Workbook& book)
{
    const QStringList names = book.sheetNames();
    int wrong = int(std::ranges::count_if(QStringList{"Úvod", "Ceník"},
                                          [&](const QString& name) { return !names.contains(name); }));
    wrong += int(std::max<qsizetype>(0, names.size() - 2));
    if (names.size() < 2)
        return wrong;
    wrong += book.sheet(0).lastRow() != 0;
    const Worksheet sheet = book.sheet(1);
    wrong += sheet.lastRow() != 8;
    return wrong + int(std::ranges::count_if(priceList, [&](const KnownCell& cell) {
               const SheetCell found = sheet.at(cell.row, cell.column);
               if (const auto* text = std::get_if<QString>(&cell.value))
                   return found.text() != *text;
               return found.figure() != std::get<std::optional<Decimal>>(cell.value);
           }));
}

QByteArray hugeSheet(int rows)
{
    QByteArray xml =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    xml.reserve(qsizetype(rows) * 48 + 100);
    for (int row = 1; row <= rows; ++row) {
        const QByteArray r = QByteArray::number(row);
        xml += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"n\"><v>1</v></c></row>";
    }
    return xml + "</sheetData></worksheet>";
}

/// The book with its second sheet replaced.
QByteArray withSheet(const QString& path, const QByteArray& sheet, const QString& into)
{
    QFile::remove(into);
    QFile::copy(path, into);
    QFile(into).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    zip_t* archive = zip_open(QFile::encodeName(into).constData(), 0, nullptr);
    zip_source_t* source = zip_source_buffer(archive, sheet.constData(), zip_uint64_t(sheet.size()), 0);
    zip_file_replace(archive, zip_name_locate(archive, "xl/worksheets/sheet2.xml", 0), source, 0);
    zip_close(archive);
    return readFile(into);
}

// Price lists as web shops and other programs export them, imported through the goods import's form.

/// Columns A to E: code, name, net price, VAT rate and group.
struct PriceListCase {
    QString label;
    QStringList rows;
    /// The cells that a refusal must name; none for a list that is read.
    QStringList faultyCells;
    /// By code, what a list that is read stores.
    std::map<QString, Decimal> prices;
    /// Past the last row of the older format, some lists.
    int firstRow = 2;
    /// A text of the sheet's part that replaces another, as a damaged file gives a row or a cell twice.
    std::optional<std::pair<QByteArray, QByteArray>> sheetChange;
};

/// As some programs write texts, with each accent a character of its own.
QString decomposed(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D);
}

/// The price list with a text of its sheet replaced.
void changeSheet(const QString& path, const std::pair<QByteArray, QByteArray>& change)
{
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
    const char* name = "xl/worksheets/sheet1.xml";
    zip_stat_t entry;
    expect(archive && zip_stat(archive, name, 0, &entry) == 0, "the price list has no sheet");
    QByteArray sheet(qsizetype(entry.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    expect(zip_fread(file, sheet.data(), entry.size) == zip_int64_t(entry.size), "the sheet does not read");
    zip_fclose(file);
    expect(sheet.count(change.first) == 1, "the sheet does not hold " + QString(change.first) + " once");
    sheet.replace(change.first, change.second);
    zip_source_t* source = zip_source_buffer(archive, sheet.constData(), zip_uint64_t(sheet.size()), 0);
    zip_file_replace(archive, entry.index, source, 0);
    expect(zip_close(archive) == 0, "the price list cannot be written");
}

/// A price as the user reads it, written as a number or as a text that is wholly one.
QString soundPrice(Decimal price, Random& random)
{
    const QString point = price.toString(2);
    QString comma = QString(point).replace(u'.', u',');
    const QChar blank = random.chance(50) ? u' ' : QChar(0xA0);
    for (qsizetype at = comma.indexOf(u',') - 3; at > (comma.startsWith(u'-') ? 1 : 0); at -= 3)
        comma.insert(at, blank);
    // A number in a format of crowns, or of the Czech locale alone, is a price in crowns.
    const QString forms[] = {"n:" + point,     point,        comma,       "f:" + point,
                             price.toString(), "k:" + point, "l:" + point};
    return random.oneOf(forms);
}

/// A price that is not wholly a number, or a cell that holds none.
QString faultyPrice(Decimal price, Random& random)
{
    const QString point = price.toString(2);
    QString misread = point;
    misread[random.between(0, int(misread.size()) - 1)] = letterForDigit(random);
    const qint64 whole = price.whole();
    const QString thousands =
        QString("%1.%2,%3").arg(whole / 1000).arg(whole % 1000, 3, 10, QChar(u'0')).arg(point.right(2));
    const QString forms[] = {
        thousands,
        QString(thousands).replace(u'.', u'#').replace(u',', u'.').replace(u'#', u','),
        misread,
        point + " Kč",
        "e:#DIV/0!",
        "e:#N/A",
        "b:1",
        "d:46082",
        "f:" + point + " Kč",
        "- " + point,
        "=:A2*2",
        "_:A2*1.1",
        // A price in euros, which a card would keep as crowns.
        "€:" + point,
    };
    return random.oneOf(forms);
}

/// A cell that holds no text, for a column that is read as one.
QString faultyText(Random& random)
{
    return random.oneOf(std::array{"e:#N/A", "e:#REF!", "b:1", "b:0", "d:46082", "=:B2", "_:B2"});
}

PriceListCase priceListCase(int round, bool isVatPayer, Random& random)
{
    PriceListCase c;
    const int count = random.between(2, 6);
    const char* const rates[] = {"21", "n:21", "n:12"};
    // Rows on both sides of the last row of the older format.
    if (random.chance(25))
        c.firstRow = 65'536 - count / 2;
    for (int row = 0; row < count; ++row) {
        const QString code = QString("ČK%1-%2").arg(round).arg(row);
        const Decimal price = Decimal::fromRaw(qint64(random.between(0, 3'000'000)) * 100);
        c.prices[code] = price;
        // 36 letters, and more than the 40 characters of a name once each accent is one of its own.
        const QString name = "Žluťoučký kůň úpěl ďábelské ódy " + QString::number(row);
        c.rows << (random.chance(50) ? decomposed(code) : code) + '|'
                      + (random.chance(50) ? decomposed(name) : name) + '|' + soundPrice(price, random) + '|'
                      + (isVatPayer ? random.oneOf(rates) : "");
    }
    const int at = random.between(0, count - 1);
    QStringList cells = c.rows[at].split(u'|');
    while (cells.size() < 5)
        cells << QString();
    const int sheetRow = at + c.firstRow;
    switch (round % 5) {
    case 0:
        c.label = QString("price list of %1 sound rows").arg(count);
        return c;
    case 1:
        if (isVatPayer && random.chance(25)) {
            const char* const faultyRates[] = {"21 %", "21%", "e:#VALUE!", "b:0"};
            cells[3] = random.oneOf(faultyRates);
            c.faultyCells << "D" + QString::number(sheetRow);
        } else if (random.chance(33)) {
            // The code, the name or the group.
            const int field = random.oneOf(std::array{0, 1, 4});
            cells[field] = faultyText(random);
            c.faultyCells << QString("AB  E"[field]) + QString::number(sheetRow);
            c.label = "price list with the text " + cells[field];
            break;
        } else {
            cells[2] = faultyPrice(c.prices[cells[0]], random);
            c.faultyCells << "C" + QString::number(sheetRow);
        }
        c.label = "price list with the figure " + cells[c.faultyCells[0].startsWith(u'D') ? 3 : 2];
        break;
    case 2: {
        const int field = random.between(0, 2);
        if (field == 0)
            cells[0] = "DL-000000000000001" + QString::number(at);
        else if (field == 1)
            cells[1] = QString("Židle kuchyňská s opěradlem ").repeated(2).left(random.between(41, 56));
        else
            cells[4] = random.oneOf(std::array{"Nábytek", "Kancelář", "NABYTEK"});
        c.faultyCells << QString("ABE"[field]) + QString::number(sheetRow);
        c.label = "price list with the long text " + cells[field == 2 ? 4 : field];
        break;
    }
    case 3: {
        // A row, a cell or a cell's value twice, or a cell in another row: one of them would be lost.
        const int row = c.firstRow + random.between(1, count - 1);
        const QByteArray earlier = QByteArray::number(row - 1);
        const QByteArray later = QByteArray::number(row);
        switch (random.between(0, 5)) {
        case 5: {
            // Merged areas that overlap: which of them gave the shared cell its content would depend on
            // their order.
            const QByteArray first = "B" + earlier + ":C" + later;
            const QByteArray second = "C" + later + ":D" + later;
            c.sheetChange = {"</sheetData>", "</sheetData><mergeCells><mergeCell ref=\"" + first
                                                 + "\"/><mergeCell ref=\"" + second + "\"/></mergeCells>"};
            c.faultyCells << first << second;
            break;
        }
        case 4: {
            // A tab in a code, written as XML writes what it cannot carry: read as it stands, the code
            // would be another.
            const QString code = c.rows[row - c.firstRow].section(u'|', 0, 0);
            const auto written = [](const QString& text) {
                return ">" + text.toHtmlEscaped().toUtf8() + "</t>";
            };
            c.sheetChange = {written(code), written(code.left(2) + "_x0009_" + code.mid(2))};
            c.faultyCells << "A" + later;
            break;
        }
        case 0:
            c.sheetChange = {"<row r=\"" + later + "\">", "<row r=\"" + earlier + "\">"};
            c.faultyCells << "řádek " + earlier;
            break;
        case 1:
            c.sheetChange = {"<c r=\"B" + later + "\"", "<c r=\"A" + later + "\""};
            c.faultyCells << "A" + later;
            break;
        case 2: {
            // The name is a text of its own, which a number beside it in a cell of numbers would lose; an
            // inline text is the cell's whatever value it writes beside it.
            const QByteArray name = "<c r=\"B" + later + "\" t=\"inlineStr\">";
            c.sheetChange = {name, "<c r=\"B" + later + "\"><v>0</v>"};
            c.faultyCells << "B" + later;
            break;
        }
        default:
            c.sheetChange = {"<c r=\"B" + later + "\"", "<c r=\"B" + earlier + "\""};
            c.faultyCells << "B" + earlier;
            break;
        }
        c.label = "price list whose sheet has " + c.sheetChange->second + " for " + c.sheetChange->first;
        return c;
    }
    default: {
        const int other = (at + random.between(1, count - 1)) % count;
        // The import compares codes as it stores them: in capitals, composed, without the blanks around them.
        const QString code = c.rows[other].section(u'|', 0, 0);
        cells[0] =
            random.oneOf(std::array{code, " " + code.toLower(), code + " ", decomposed(code.toLower())});
        c.faultyCells << "A" + QString::number(std::min(at, other) + c.firstRow)
                      << "A" + QString::number(std::max(at, other) + c.firstRow);
        c.label = "price list with the code " + cells[0].trimmed() + " twice";
        break;
    }
    }
    c.rows[at] = cells.join(u'|');
    return c;
}

/// The list read through the form, as the user reads it.
void importPriceList(ReadingBench& bench, int round)
{
    const bool isVatPayer = bench.context.isVatPayer();
    const PriceListCase c = priceListCase(round, isVatPayer, bench.random);
    const QString path = bench.input("cenik-obchodu.xlsx");
    writePriceList(path, c.rows, c.firstRow);
    if (c.sheetChange)
        changeSheet(path, *c.sheetChange);
    const QByteArray before = bench.firmBytes();
    bench.watch(c.label, [&] {
        Verdict verdict;
        const auto [refusedOnChoice, done] = bench.importGoods(path, verdict, [&] {
            const QString columns = isVatPayer ? "ABCDE" : "ABC";
            const char* fields[] = {"zb_cislo", "zb_nazev", "zb_prod_zaklad", "zb_dph_proc", "zb_skupina"};
            for (int column = 0; column < columns.size(); ++column)
                bench.user.fill(fields[column], columns[column]);
            if (!isVatPayer)
                bench.user.fill("zb_skupina", "E");
        });
        expect(!refusedOnChoice, c.label + ": the file is refused when it is chosen: " + verdict.said());
        if (!c.faultyCells.isEmpty()) {
            bench.expectRefused(done, before, verdict, c.label);
            for (const QString& cell : c.faultyCells)
                bench.expectNamesCell(verdict, cell, c.label);
            return;
        }
        expect(done, c.label + ": a sound list is refused: " + verdict.said());
        if (!done)
            return;
        expect(verdict.told[0].footer.startsWith(QString("Nové karty: %1\n").arg(c.prices.size())),
               c.label + ": the import tells " + verdict.told[0].footer);
        for (const auto& [code, price] : c.prices) {
            const std::optional<Record> card = bench.context.db().find(t::zbozi, "cislo = ?", code);
            expect(card && (*card)[f::prod_zaklad] == price,
                   c.label + ": " + code + " is stored with the price "
                       + (card ? (*card)[f::prod_zaklad].toString() : QString("none")) + " for "
                       + price.toString());
        }
    });
}

// Price lists whose parts hold what the user never sees: a document type, rows outside the sheet's data, or
// a declaration of another encoding than their bytes are in.

/// The part of the archive, read whole.
QByteArray partOf(const QString& path, const char* name)
{
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    zip_stat_t entry;
    expect(archive && zip_stat(archive, name, 0, &entry) == 0, QString("the price list has no ") + name);
    QByteArray part(qsizetype(entry.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    expect(zip_fread(file, part.data(), entry.size) == zip_int64_t(entry.size), "the part does not read");
    zip_fclose(file);
    zip_discard(archive);
    return part;
}

void replacePart(const QString& path, const char* name, const QByteArray& part)
{
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
    zip_source_t* source = zip_source_buffer(archive, part.constData(), zip_uint64_t(part.size()), 0);
    expect(archive && zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) >= 0,
           "the part cannot be replaced");
    expect(zip_close(archive) == 0, "the price list cannot be written");
}

struct HostilePartsCase {
    QString label;
    /// What the refusal must say, or nothing for a list that is read.
    QString refusal;
    /// By code, the cards that the list makes, and what the user never sees.
    std::map<QString, QString> names;
    QStringList unseen;
};

HostilePartsCase hostileParts(const QString& path, int round, Random& random)
{
    HostilePartsCase c;
    QStringList rows;
    const int count = random.between(1, 4);
    for (int row = 0; row < count; ++row) {
        const QString code = QString("SK%1-%2").arg(round).arg(row);
        c.names[code] = QString("Žluťoučký kůň %1").arg(row);
        rows << code + '|' + c.names[code] + '|' + QString::number(random.between(1, 999));
    }
    writePriceList(path, rows);
    const char* const parts[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                                 "xl/styles.xml"};
    const char* part = random.oneOf(parts);
    QByteArray xml = partOf(path, part);
    switch (round % 4) {
    case 0: {
        // An entity of the document type: "1&ext;2" was a price of 12.
        const QByteArray root = xml.mid(1, xml.indexOf(' ') - 1);
        xml.prepend(R"(<?xml version="1.0"?><!DOCTYPE )" + root
                    + R"( [<!ENTITY ext SYSTEM "file:///etc/hostname">]>)");
        if (part == parts[0])
            xml.replace("<c r=\"C2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">",
                        "<c r=\"C2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">1&ext;");
        c.label = QString("price list with a document type in ") + part;
        c.refusal = QString(part) + " má definici typu dokumentu";
        break;
    }
    case 1: {
        // Declared in an encoding that its bytes are not in: the names would be stored as other letters.
        const char* const encodings[] = {"ISO-8859-1", "windows-1250", "ISO-8859-2", "US-ASCII"};
        const char* encoding = random.oneOf(encodings);
        xml.prepend(QByteArray(R"(<?xml version="1.0" encoding=")") + encoding + "\"?>");
        c.label = QString("price list with %1 declared in %2").arg(part, encoding);
        c.refusal = QString("%1 je zapsaná v kódování %2").arg(part, encoding);
        break;
    }
    case 2: {
        // The encodings that the package takes, with their declarations or without them.
        const bool declared = random.chance(50);
        const char* encoding = random.oneOf(std::array{"UTF-16", "UTF-16LE", "UTF-16BE", "UTF-8"});
        const QString text =
            (declared ? QString(R"(<?xml version="1.0" encoding="%1"?>)").arg(encoding) : QString())
            + QString::fromUtf8(xml);
        QStringEncoder encoder(std::string_view(encoding) == "UTF-16" ? "UTF-16LE" : encoding,
                               QStringEncoder::Flag::WriteBom);
        xml = encoder(text);
        c.label = QString("price list with %1 in %2%3").arg(part, encoding, declared ? "" : " undeclared");
        break;
    }
    default: {
        // Rows that the user never sees: inside the sheet's properties, and of an extension.
        part = parts[0];
        xml = partOf(path, part);
        const QString hidden = QString("SKRYTY%1").arg(round);
        const auto row = [&](const QByteArray& prefix, int number) {
            const QByteArray r = QByteArray::number(number);
            return "<" + prefix + "row r=\"" + r + "\"><" + prefix + "c r=\"A" + r + "\" t=\"inlineStr\"><"
                   + prefix + "is><" + prefix + "t>" + hidden.toUtf8() + r + "</" + prefix + "t></" + prefix
                   + "is></" + prefix + "c><" + prefix + "c r=\"B" + r + "\" t=\"inlineStr\"><" + prefix
                   + "is><" + prefix + "t>Skrytá</" + prefix + "t></" + prefix + "is></" + prefix + "c></"
                   + prefix + "row>";
        };
        const int below = count + 2 + random.between(0, 3);
        const QByteArray ext =
            "<extLst><ext uri=\"{78C0D931-6437-407d-A8EE-F0AAD7539E65}\" xmlns:x=\"urn:other\">"
            "<x:sheetData>"
            + row("x:", below) + "</x:sheetData>" + row("x:", below + 1) + "</ext></extLst>";
        const int where = random.between(0, 2);
        if (where == 0)
            xml.replace("<sheetData>", "<sheetPr>" + row("", below) + "</sheetPr><sheetData>");
        else if (where == 1)
            xml.replace("</worksheet>", ext + "</worksheet>");
        else
            xml.replace("</sheetData>", "<row xmlns=\"urn:other\" r=\"" + QByteArray::number(below)
                                            + "\"><c r=\"A" + QByteArray::number(below)
                                            + "\" t=\"inlineStr\"><is><t>" + hidden.toUtf8()
                                            + QByteArray::number(below) + "</t></is></c></row></sheetData>");
        c.unseen << hidden + QString::number(below) << hidden + QString::number(below + 1);
        c.label = QString("price list with rows outside its data, %1")
                      .arg(std::array{"in sheetPr", "in extLst", "of another namespace"}[where]);
        break;
    }
    }
    replacePart(path, part, xml);
    return c;
}

/// The list read through the form, which either refuses it naming the part or imports what the user sees.
void importHostileParts(ReadingBench& bench, int round)
{
    const QString path = bench.input("cenik-casti.xlsx");
    const HostilePartsCase c = hostileParts(path, round, bench.random);
    const QByteArray before = bench.firmBytes();
    bench.watch(c.label, [&] {
        Verdict verdict;
        const bool done = bench
                              .importGoods(path, verdict,
                                           [&] {
                                               bench.user.fill("zb_cislo", "A");
                                               bench.user.fill("zb_nazev", "B");
                                               bench.user.fill("zb_prod_zaklad", "C");
                                           })
                              .done;
        if (!c.refusal.isEmpty()) {
            bench.expectRefused(done, before, verdict, c.label);
            expect(verdict.said().contains(c.refusal),
                   c.label + ": the refusal does not say " + c.refusal + ": " + verdict.said());
            return;
        }
        expect(done, c.label + ": a sound list is refused: " + verdict.said());
        for (const auto& [code, name] : c.names) {
            const std::optional<Record> card = bench.context.db().find(t::zbozi, "cislo = ?", code);
            expect(card && (*card)[f::nazev] == name, c.label + ": " + code + " is stored with the name "
                                                          + (card ? (*card)[f::nazev] : QString("none")));
        }
        for (const QString& code : c.unseen)
            expect(!bench.context.db().find(t::zbozi, "cislo = ?", code),
                   c.label + ": the unseen row " + code + " made a card");
    });
}

void readWorkbooks(ReadingBench& bench, int rounds)
{
    const QString folder = QDir(shippedPath("databaze")).canonicalPath() + "/../tests/platform/workbooks/";
    for (int round = 0; round < rounds; ++round) {
        importHostileParts(bench, round);
        const QString format = round % 2 ? "xlsx" : "xls";
        const QByteArray sound = readFile(folder + "cenik." + format);
        Damage damage = damageOfRound(round / 2);
        // No letters or code pages in these; more bytes instead.
        if (damage == Damage::Letters || damage == Damage::CodePage)
            damage = Damage::Bytes;
        QString label = format + ' ' + nameOf(damage);
        QByteArray bytes = sound;
        int hugeRows = 0;
        switch (damage) {
        case Damage::Bytes:
            bytes = changedBytes(bytes, bench.random.between(1, 4), bench.random);
            break;
        case Damage::Cut:
            bytes = cutShort(bytes, bench.random);
            label += QString(" to %1 bytes").arg(bytes.size());
            break;
        case Damage::Doubled:
            bytes = doubledPiece(bytes, bench.random);
            break;
        case Damage::Empty:
            bytes.clear();
            break;
        case Damage::Huge:
            if (format == u"xlsx") {
                hugeRows = 3'000'000;
                bytes = withSheet(folder + "cenik.xlsx", hugeSheet(hugeRows), bench.input("huge.xlsx"));
                label += QString(" with a sheet of %1 MB in %2 kB")
                             .arg(48 * hugeRows >> 20)
                             .arg(bytes.size() >> 10);
            } else {
                bytes += QByteArray(60 << 20, '\0');
                label += " with 60 MB behind";
            }
            break;
        default:
            break;
        }
        const QString path = bench.input("cenik." + format);
        writeFile(path, bytes);
        bench.watch(label, [&] {
            std::optional<QString> refusal;
            int wrong = 0;
            int rows = 0;
            try {
                const std::unique_ptr<Workbook> book = Workbook::open(path);
                if (hugeRows > 0)
                    rows = book->sheet(1).lastRow();
                else
                    wrong = differences(*book);
            } catch (const Error& error) {
                refusal = error.text();
            }
            if (refusal) {
                expect(damage != Damage::None, label + ": a sound book is refused: " + *refusal);
                return;
            }
            if (hugeRows > 0)
                expect(rows == hugeRows, label + QString(": %1 rows of %2").arg(rows).arg(hugeRows));
            // A changed byte of a text that many cells share, or of a format, changes them all, and nothing
            // in the old format can tell: such a book needs only to be read within time and memory.
            else if (format != u"xls" || damage != Damage::Bytes)
                expect(wrong == 0, label + QString(": %1 cells read wrong").arg(wrong));
        });
        importPriceList(bench, round);
        importXlsPriceList(bench, round);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The exchange file of user statements

struct ExchangeCase {
    QString label;
    QByteArray bytes;
};

const std::vector<AnyField> exchanged{f::radek,      f::sloupec,   f::kod,     f::popis,
                                      f::obdobi,     f::typ_cislo, f::cinnost, f::opravkovy_filtr,
                                      f::danovy,     f::stredisko, f::zakazka, f::tisknout,
                                      f::novastrana, f::vzorec,    f::poznamka};

/// A cabinet of the two members, each changed by `change`.
QByteArray cabinetOf(const QString& path, const std::function<QByteArray(QByteArray)>& change)
{
    const QByteArray table = readCabinetEntry(path, "Sestava.dbf").value();
    const QByteArray memos = readCabinetEntry(path, "Sestava.fpt").value();
    const QString other = path + ".new";
    writeCabinet(other, {{"Sestava.dbf", change(table)}, {"Sestava.fpt", change(memos)}});
    const QByteArray bytes = readFile(other);
    QFile::remove(other);
    return bytes;
}

void readExchangeFiles(ReadingBench& bench, int rounds)
{
    Database& db = bench.context.db();
    const Records heads = statementHeads(db);
    expect(!heads.empty(), "the sample firm has no statement");
    const QString folder = bench.input("sestavy");
    QDir().mkpath(folder);
    for (int round = 0; round < rounds; ++round) {
        const Records records = statementRecords(db, bench.random.oneOf(heads)[f::sestava]);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        writeExchangeFile(folder, records);
        const QString path = QDir(folder).entryInfoList(QDir::Files).value(0).filePath();
        const QByteArray sound = readFile(path);
        const Damage damage = damageOfRound(round);
        ExchangeCase c{.label = "exchange file " + nameOf(damage), .bytes = sound};
        Random& random = bench.random;
        switch (damage) {
        case Damage::None:
            break;
        case Damage::Bytes:
            c.bytes = changedBytes(sound, random.between(1, 3), random);
            break;
        case Damage::Cut:
            c.bytes =
                random.chance(50)
                    ? cutShort(sound, random)
                    : cabinetOf(path, [&](const QByteArray& member) { return cutShort(member, random); });
            break;
        case Damage::Doubled:
            c.bytes = cabinetOf(path, [](const QByteArray& member) -> QByteArray {
                QJsonArray lines = QJsonDocument::fromJson(member).array();
                lines.append(lines.last());
                return QJsonDocument(lines).toJson();
            });
            break;
        case Damage::Letters:
            c.bytes = cabinetOf(path, [&](QByteArray member) {
                // Digits of numbers, not of texts.
                std::vector<int> digits;
                bool inText = false;
                for (int at = 0; at < member.size(); ++at) {
                    if (member[at] == '"' && (at == 0 || member[at - 1] != '\\'))
                        inText = !inText;
                    else if (!inText && std::isdigit(uchar(member[at])))
                        digits.push_back(at);
                }
                if (!digits.empty())
                    member[random.oneOf(digits)] = char(letterForDigit(random).unicode());
                return member;
            });
            break;
        case Damage::CodePage:
            c.bytes =
                cabinetOf(path, [](const QByteArray& member) { return toCp1250(QString::fromUtf8(member)); });
            break;
        case Damage::Empty:
            c.bytes.clear();
            break;
        case Damage::Huge:
            c.label += " of 400 MB";
            c.bytes = cabinetOf(path, [](const QByteArray& member) {
                return member.left(member.size() - 2) + QByteArray(400 << 20, ' ') + "]\n";
            });
            break;
        }
        writeFile(path, c.bytes);
        const QByteArray firm = bench.firmBytes();
        bench.watch(c.label, [&] {
            std::optional<Records> read;
            try {
                read = readExchangeFile(path);
            } catch (const CabinetError&) {
            }
            expect(bench.firmBytes() == firm, c.label + ": the firm has changed");
            const bool refused = !read || std::ranges::none_of(*read, isStatementHead);
            if (refused) {
                expect(damage != Damage::None, c.label + ": a sound file is refused");
                return;
            }
            const QStringList found = show(*read, exchanged);
            const QStringList wanted = show(records, exchanged);
            expect(found == wanted, c.label + ": read as\n    " + found.mid(0, 6).join("\n    ")
                                        + "\ninstead of\n    " + wanted.mid(0, 6).join("\n    "));
        });
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pictures of goods cards and the firm's logo

/// A picture in GIF, which Qt can read but not write: codes of nine bits, with a clear code often enough that
/// the table never needs wider ones.
QByteArray gifOf(const QImage& image)
{
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QByteArray gif = "GIF89a";
    const auto word = [&](int value) {
        gif += char(value & 0xff);
        gif += char(value >> 8);
    };
    word(indexed.width());
    word(indexed.height());
    gif += char(0xf7);
    gif += '\0';
    gif += '\0';
    for (int i = 0; i < 256; ++i) {
        const QRgb rgb = i < indexed.colorCount() ? indexed.color(i) : 0;
        gif += char(qRed(rgb));
        gif += char(qGreen(rgb));
        gif += char(qBlue(rgb));
    }
    gif += ',';
    word(0);
    word(0);
    word(indexed.width());
    word(indexed.height());
    gif += '\0';
    gif += char(8);
    QByteArray codes;
    quint32 bits = 0;
    int filled = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << filled;
        for (filled += 9; filled >= 8; filled -= 8, bits >>= 8)
            codes += char(bits & 0xff);
    };
    int sinceClear = 0;
    put(256);
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x) {
            if (++sinceClear == 250) {
                put(256);
                sinceClear = 1;
            }
            put(indexed.pixelIndex(x, y));
        }
    }
    put(257);
    if (filled > 0)
        codes += char(bits & 0xff);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += '\0';
    gif += ';';
    return gif;
}

QByteArray pictureIn(const char* format, Random& random)
{
    QImage image(random.between(1, 120), random.between(1, 120), QImage::Format_RGB32);
    image.fill(QColor(random.between(0, 255), random.between(0, 255), random.between(0, 255)));
    for (int stroke = 0; stroke < 20; ++stroke)
        image.setPixel(random.between(0, image.width() - 1), random.between(0, image.height() - 1),
                       qRgb(random.between(0, 255), random.between(0, 255), random.between(0, 255)));
    if (qstrcmp(format, "GIF") == 0)
        return gifOf(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

struct PictureHolder {
    QString name;
    std::vector<const char*> formats;
    QString table;
    QString field;
    /// Opens the editor on its page of the picture.
    std::function<void(User&)> open;
};

void readPictures(ReadingBench& bench, int rounds)
{
    Database& db = bench.context.db();
    const QString card = db.scalar<QString>("SELECT cislo FROM zbozi ORDER BY cislo LIMIT 1");
    expect(!card.isEmpty(), "the sample firm has no goods card");
    const PictureHolder holders[] = {
        {"goods card",
         {"BMP", "GIF", "JPG"},
         "zbozi",
         "obrazek",
         [card](User& user) {
             user.open("zbozi_edit", {"E", card});
             user.click("Obrázek");
         }},
        {"logo",
         {"BMP"},
         "firma",
         "logo",
         [](User& user) {
             user.open("firma_edit");
             user.click("Logo");
         }},
    };
    for (int round = 0; round < rounds; ++round) {
        const PictureHolder& holder = holders[round % 2];
        const char* format = bench.random.oneOf(holder.formats);
        const QByteArray sound = pictureIn(format, bench.random);
        Damage damage = damageOfRound(round / 2);
        if (damage == Damage::Letters || damage == Damage::CodePage)
            damage = Damage::Bytes;
        QByteArray bytes = sound;
        QString label = holder.name + ' ' + format + ' ' + nameOf(damage);
        switch (damage) {
        case Damage::Bytes: {
            // Beyond the first bytes, which tell the format.
            const int count = bench.random.between(1, 6);
            for (int i = 0; i < count && bytes.size() > 4; ++i) {
                const int at = bench.random.between(3, int(bytes.size()) - 1);
                bytes[at] = anyByte(bench.random, bytes[at]);
            }
            break;
        }
        case Damage::Cut:
            bytes = bytes.left(bench.random.between(2, std::max(2, int(bytes.size()) - 1)));
            break;
        case Damage::Doubled:
            bytes = doubledPiece(bytes, bench.random);
            break;
        case Damage::Empty:
            bytes.clear();
            break;
        case Damage::Huge:
            // What the header says is far more than the file holds.
            if (format == std::string_view("BMP")) {
                qToLittleEndian<qint32>(30'000, bytes.data() + 18);
                qToLittleEndian<qint32>(30'000, bytes.data() + 22);
                label += " of 30000 × 30000";
            } else {
                bytes += QByteArray(30 << 20, '\x55');
                label += " with 30 MB behind";
            }
            break;
        default:
            break;
        }
        const QString path = bench.input(QString("obrazek.") + format);
        writeFile(path, bytes);
        db.exec(QString("UPDATE %1 SET %2 = X''").arg(holder.table, holder.field));
        bench.watch(label, [&] {
            bench.user.closeEverything();
            const QByteArray before = bench.firmBytes();
            holder.open(bench.user);
            bench.user.click("Import");
            choosePath(bench.user, path);
            Verdict verdict;
            bench.answerAll(verdict);
            if (verdict.refused()) {
                bench.expectClear(verdict, label);
                expect(damage != Damage::None, label + ": a sound picture is refused: " + verdict.said());
                bench.user.closeEverything();
                bench.expectSameFirm(before, verdict, label);
                return;
            }
            bench.user.click("Uložit");
            bench.answerAll(verdict);
            const QByteArray stored =
                holder.table == u"zbozi"
                    ? db.scalar<QByteArray>("SELECT obrazek FROM zbozi WHERE cislo = ?", card)
                    : db.scalar<QByteArray>("SELECT logo FROM firma");
            expect(stored == bytes,
                   label + QString(": %1 bytes stored of %2").arg(stored.size()).arg(bytes.size()));
            expect(!QImage::fromData(bytes).isNull(),
                   label + ": a picture that cannot be shown is stored without a word");
        });
    }
}

// ---------------------------------------------------------------------------------------------------------
// Backup archives, restored over the open firm

/// The archive with its database changed by SQL.
QByteArray alteredArchive(const QString& archive, const QString& script, const QByteArray& ownerEntry,
                          const QString& scratch)
{
    const QString file = scratch + "/DATA.sqlite";
    QFile::remove(file);
    writeFile(file, readCabinetEntry(archive, "DATA.sqlite").value());
    {
        Database db(file);
        db.execScript(script);
    }
    const QString packed = scratch + "/altered.cab";
    writeCabinet(packed, {{"firma.txt", ownerEntry}, {"DATA.sqlite", readFile(file)}});
    const QByteArray bytes = readFile(packed);
    QFile::remove(packed);
    QFile::remove(file);
    return bytes;
}

/// An archive whose database lacks a column that its version has, or whose extra table has a generated
/// column, or a constraint that would take long to test.
struct HostileArchive {
    QString label;
    QByteArray bytes;
    /// Restored, without its extra table; refused as damaged otherwise.
    bool isRestored = false;
};

/// The database of a sound archive less a column of one of its tables: one that no index, trigger or
/// constraint names, as nothing else can be dropped.
HostileArchive archiveWithoutAColumn(const QString& sound, const QByteArray& owner, const QString& scratch,
                                     Random& random)
{
    const QString file = scratch + "/columns.sqlite";
    writeFile(file, readCabinetEntry(sound, "DATA.sqlite").value());
    Database db(file);
    for (;;) {
        const Table& table = *random.oneOf(firmTables());
        const Column& column = table.columns()[size_t(random.between(0, int(table.columns().size()) - 1))];
        if (table.columns().size() < 2
            || !db.exists("SELECT 1 FROM sqlite_schema WHERE name = ?", table.name()))
            continue;
        const QString drop = QString("ALTER TABLE %1 DROP COLUMN %2").arg(table.name(), column.field.name());
        try {
            db.exec(drop);
        } catch (const DatabaseError&) {
            continue;
        }
        QFile::remove(file);
        return {"without the column " + table.name() + '.' + column.field.name(),
                alteredArchive(sound, drop, owner, scratch)};
    }
}

/// The rows are written before the column or the constraint is declared, which changes nothing stored. A
/// column computes a long text, or searches a text of 3 MB for one of 1.5 MB, which takes a minute in one
/// step of SQLite; a constraint that searches so is not tested, as the program makes none.
HostileArchive archiveThatComputes(const QString& sound, const QByteArray& owner, const QString& scratch,
                                   Random& random)
{
    const auto declared = [&](const QString& rows, const QString& definition) {
        return alteredArchive(sound,
                              QString("CREATE TABLE navic (a TEXT, b TEXT, n INTEGER); %1; PRAGMA "
                                      "writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE "
                                      "navic (a TEXT, b TEXT, n INTEGER, %2)' WHERE name = 'navic'")
                                  .arg(rows, definition),
                              owner, scratch);
    };
    const QString searched =
        "INSERT INTO navic (a, b) VALUES (hex(zeroblob(1500000)), hex(zeroblob(750000)) || '1')";
    switch (random.between(0, 2)) {
    case 0:
        return {"with a generated column that searches long",
                declared(searched, "g INTEGER AS (instr(a, b)) NOT NULL")};
    case 1:
        return {"with a constraint that searches long", declared(searched, "CHECK (instr(a, b) >= 0)"), true};
    default:
        break;
    }
    const bool isLong = random.chance(50);
    const int rows = isLong ? 100'000 : 1;
    const int bytes = isLong ? 1'000'000 : 150'000'000;
    return {
        QString("with a generated column of %1 MB in each of %2 rows").arg(2 * bytes / 1'000'000).arg(rows),
        declared(QString("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %1) "
                         "INSERT INTO navic (n) SELECT %2 FROM r")
                     .arg(rows)
                     .arg(bytes),
                 "g TEXT AS (hex(zeroblob(n))) CHECK (g <> '''')")};
}

/// The database of a sound archive with one value of a restored table of another type than the program
/// writes in its column, as a database made by hand may hold: its table keeps values as they are given, and
/// no trigger of the program's relations stands in the way. A value that equals another row's key, as 25.0
/// does 25, replaces that row rather than stopping the trial.
HostileArchive archiveWithAForeignValue(const QString& sound, const QByteArray& owner, const QString& scratch,
                                        Random& random)
{
    const QString file = scratch + "/types.sqlite";
    writeFile(file, readCabinetEntry(sound, "DATA.sqlite").value());
    std::vector<const Table*> filled;
    {
        Database db(file);
        for (const Table* table : firmTables()) {
            if (isCopied(*table) && table != &t::event && db.exists("SELECT 1 FROM " + table->name()))
                filled.push_back(table);
        }
    }
    QFile::remove(file);
    const Table& table = *random.oneOf(filled);
    const Column& column = random.oneOf(table.columns());
    const std::vector<QString> foreign = [&]() -> std::vector<QString> {
        switch (column.field.type()) {
        case FieldType::Text:
            return {"12345", "X'00'"};
        case FieldType::Date:
            return {"20260611", "'10.06.2026'", "'2026-06-11 10:00:00'"};
        case FieldType::DateTime:
            return {"'2026-06-11T10:00:00'", "'2026-06-11'"};
        case FieldType::Blob:
            return {"'obrázek'", "1"};
        default:
            return {"25.0", "'25'", "NULL"};
        }
    }();
    const QString value = random.oneOf(foreign);
    const QString script =
        QString(
            "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(replace(replace(replace("
            "replace(sql, ') STRICT', ')'), ' INTEGER ', ' '), ' TEXT ', ' '), ' BLOB ', ' '), ' NOT NULL', '') "
            "WHERE name = '%1'; DELETE FROM sqlite_schema WHERE type = 'trigger'; PRAGMA writable_schema = RESET; "
            "UPDATE OR REPLACE %1 SET \"%2\" = %3 "
            "WHERE rowid = (SELECT max(rowid) FROM %1)")
            .arg(table.name(), column.field.name(), value);
    return {QString("with %1 in %2.%3").arg(value, table.name(), column.field.name()),
            alteredArchive(sound, script, owner, scratch)};
}

/// The database of a sound archive with a value that its column's type allows and the program never writes
/// there: a day off the calendar, or a text that is not UTF-8 or holds a NUL. The table is STRICT as the
/// program makes it; only the triggers of its relations are dropped, lest they refuse the change.
HostileArchive archiveOffTheCalendarOrNotUtf8(const QString& sound, const QByteArray& owner,
                                              const QString& scratch, Random& random)
{
    const QString file = scratch + "/values.sqlite";
    writeFile(file, readCabinetEntry(sound, "DATA.sqlite").value());
    std::vector<std::pair<const Table*, const AnyField*>> columns;
    {
        Database db(file);
        for (const Table* table : firmTables()) {
            if (!isCopied(*table) || table == &t::event || !db.exists("SELECT 1 FROM " + table->name()))
                continue;
            for (const Column& column : table->columns()) {
                if (column.field.type() == FieldType::Text || column.field.type() == FieldType::Date
                    || column.field.type() == FieldType::DateTime)
                    columns.emplace_back(table, &column.field);
            }
        }
    }
    QFile::remove(file);
    const auto [table, field] = random.oneOf(columns);
    const std::vector<QString> values = [&]() -> std::vector<QString> {
        switch (field->type()) {
        // SQLite's calendar has a year 0000, and the program's has not.
        case FieldType::Date:
            return {"'2026-02-30'", "'2026-02-29'", "'2026-04-31'", "'2025-11-31'",
                    "'2026-06-00'", "'0000-01-01'", "'0000-03-01'"};
        case FieldType::DateTime:
            return {"'2026-02-30 10:00:00'", "'2026-06-11 24:00:00'", "'0000-12-31 10:00:00'"};
        default:
            return {"CAST(x'48C328FF' AS TEXT)", "CAST(x'C0AF' AS TEXT)", "CAST(x'EDA080' AS TEXT)",
                    "'Al' || char(0) || 'fa'"};
        }
    }();
    const QString value = random.oneOf(values);
    const QString script =
        QString("PRAGMA writable_schema = ON; DELETE FROM sqlite_schema WHERE type = 'trigger'; "
                "PRAGMA writable_schema = RESET; "
                "UPDATE %1 SET \"%2\" = %3 WHERE rowid = (SELECT max(rowid) FROM %1)")
            .arg(table->name(), field->name(), value);
    return {QString("with %1 in %2.%3").arg(value, table->name(), field->name()),
            alteredArchive(sound, script, owner, scratch)};
}

/// The database of a sound archive with a value of its column's type beyond what the column keeps: a text
/// longer than its width, a number wider than its width or of more places than it keeps.
HostileArchive archiveBeyondItsColumn(const QString& sound, const QByteArray& owner, const QString& scratch,
                                      Random& random)
{
    const QString file = scratch + "/widths.sqlite";
    writeFile(file, readCabinetEntry(sound, "DATA.sqlite").value());
    std::vector<std::pair<const Table*, QString>> changes;
    {
        Database db(file);
        for (const Table* table : firmTables()) {
            if (!isCopied(*table) || table == &t::event || !db.exists("SELECT 1 FROM " + table->name()))
                continue;
            for (const Column& column : table->columns()) {
                const QString name = column.field.name();
                if (column.field.type() == FieldType::Text && column.width > 0)
                    changes.emplace_back(table,
                                         QString("\"%1\" = '%2'").arg(name, QString(column.width + 1, u'ž')));
                else if (column.field.type() == FieldType::Integer && column.width > 0 && column.width < 18)
                    changes.emplace_back(table,
                                         QString("\"%1\" = 1%2").arg(name, QString(column.width, u'0')));
                else if (column.field.type() == FieldType::Decimal && column.decimals < Decimal::places)
                    changes.emplace_back(table, QString("\"%1\" = 1").arg(name));
            }
        }
    }
    QFile::remove(file);
    // Amounts that each fit their column and whose turnover does not.
    if (random.chance(25))
        changes = {{&t::fa_vydane_r, "zakladcz = 9223372036854775807"}};
    const auto [table, change] = random.oneOf(changes);
    const QString script =
        QString("PRAGMA writable_schema = ON; DELETE FROM sqlite_schema WHERE type = 'trigger'; "
                "PRAGMA writable_schema = RESET; "
                "UPDATE %1 SET %2 WHERE rowid = (SELECT max(rowid) FROM %1)")
            .arg(table->name(), change);
    return {QString("with %1 in %2").arg(change.left(60), table->name()),
            alteredArchive(sound, script, owner, scratch)};
}

/// A sound archive whose database is in WAL mode, or that carries a log or a journal beside it, or whose
/// database has been renamed.
HostileArchive archiveWithALog(const QString& sound, const QByteArray& owner, const QString& scratch,
                               Random& random)
{
    if (random.chance(20)) {
        const QString packed = scratch + "/renamed.cab";
        writeCabinet(packed, {{"firma.txt", owner},
                              {"DATA.sqlite.old", readCabinetEntry(sound, "DATA.sqlite").value()}});
        const QByteArray bytes = readFile(packed);
        QFile::remove(packed);
        return {"with its database renamed", bytes};
    }
    if (random.chance(50))
        return {"in WAL mode", alteredArchive(sound, "PRAGMA journal_mode = WAL", owner, scratch)};
    const QString entry =
        random.oneOf(std::vector<QString>{"DATA.sqlite-wal", "DATA.sqlite-shm", "DATA.sqlite-journal"});
    const QString packed = scratch + "/logged.cab";
    writeCabinet(packed, {{"firma.txt", owner},
                          {"DATA.sqlite", readCabinetEntry(sound, "DATA.sqlite").value()},
                          {entry, "changes not yet written"}});
    const QByteArray bytes = readFile(packed);
    QFile::remove(packed);
    return {"with the entry " + entry, bytes};
}

/// A restore rebuilds the journal and with it the numbers of its lines, which `expectSoundBooks` checks; the
/// rest is as it was archived, a template without rows among it.
Contents documentsOf(Database& db)
{
    Contents contents = contentsOf(db);
    contents.removeIf(
        [](const QString& line) { return line.startsWith(u"denik: ") || line.startsWith(u"cisla: "); });
    return contents;
}

void readArchives(ReadingBench& bench, int rounds)
{
    Context& context = bench.context;
    const QString sound = firstBackup(context);
    const QByteArray soundBytes = readFile(sound);
    const QByteArray owner = readCabinetEntry(sound, "firma.txt").value();
    const QString path = QFileInfo(sound).dir().filePath(QFileInfo(sound).completeBaseName() + "9_1.cab");
    const QString scratch = bench.input("scratch");
    QDir().mkpath(scratch);
    Contents archived;
    {
        const QString file = scratch + "/archived.sqlite";
        writeFile(file, readCabinetEntry(sound, "DATA.sqlite").value());
        Database db(file);
        archived = documentsOf(db);
    }
    constexpr int damageKinds = int(Damage::Huge) + 1;
    for (int round = 0; round < rounds; ++round) {
        const Damage damage = damageOfRound(round);
        Random& random = bench.random;
        QByteArray bytes = soundBytes;
        QString label = "archive ";
        bool mayRestore = true;
        // Refused as a damaged archive, and not as an unsuitable one.
        bool damaged = false;
        switch (damage) {
        case Damage::None:
            label += "whole";
            break;
        case Damage::Bytes: {
            const int count = random.between(1, 3);
            bytes = changedBytes(bytes, count, random);
            label += QString("with %1 bytes changed").arg(count);
            break;
        }
        case Damage::Cut:
            bytes = cutShort(bytes, random);
            label += QString("cut to %1 of %2 bytes").arg(bytes.size()).arg(soundBytes.size());
            // What still begins as an archive is a damaged backup.
            damaged = bytes.startsWith("MSCF");
            break;
        case Damage::Doubled:
            bytes = doubledPiece(bytes, random);
            label += "with a piece doubled";
            break;
        case Damage::Letters:
            label += "of another firm";
            bytes = alteredArchive(sound, "UPDATE firma SET ico = '99999999', firma = 'Cizí firma s.r.o.'",
                                   "CIZI_FIRMA", scratch);
            mayRestore = false;
            break;
        case Damage::CodePage:
            if (round / damageKinds % 6 == 0) {
                label += "without the address book";
                bytes = alteredArchive(sound, "DROP TABLE adresar", owner, scratch);
            } else {
                const auto made = round / damageKinds % 6 == 1   ? archiveWithoutAColumn
                                  : round / damageKinds % 6 == 2 ? archiveWithAForeignValue
                                  : round / damageKinds % 6 == 3 ? archiveOffTheCalendarOrNotUtf8
                                  : round / damageKinds % 6 == 4 ? archiveBeyondItsColumn
                                                                 : archiveWithALog;
                const HostileArchive hostile = made(sound, owner, scratch, random);
                label += hostile.label;
                bytes = hostile.bytes;
                damaged = true;
            }
            mayRestore = false;
            break;
        case Damage::Empty:
            label += "empty";
            bytes.clear();
            break;
        case Damage::Huge:
            if (round / damageKinds % 2 == 1) {
                const HostileArchive hostile = archiveThatComputes(sound, owner, scratch, random);
                label += hostile.label;
                bytes = hostile.bytes;
                damaged = !hostile.isRestored;
                mayRestore = hostile.isRestored;
                break;
            }
            label += "of 400 MB unpacked";
            {
                const QString packed = scratch + "/huge.cab";
                writeCabinet(packed, {{"firma.txt", owner}, {"DATA.sqlite", QByteArray(400 << 20, '\0')}});
                bytes = readFile(packed);
                QFile::remove(packed);
            }
            break;
        }
        writeFile(path, bytes);
        const QByteArray firm = bench.firmBytes();
        bench.watch(label, [&] {
            RestoreResult result = RestoreResult::NotRestored;
            const Verdict verdict =
                bench.perform([&] { result = obnovit(context, path, [](const QString&) {}); });
            if (result != RestoreResult::Restored) {
                bench.expectClear(verdict, label);
                expect(damage != Damage::None,
                       label + ": a sound archive is not restored: " + verdict.said());
                expect(verdict.refused() || result == RestoreResult::NotRestored,
                       label + ": not restored without a word");
                expect(!damaged || verdict.said().contains("Záloha je poškozená."),
                       label + ": not refused as damaged: " + verdict.said());
                // A damaged backup is not mended by another start, and the user reads no English.
                expect(!verdict.said().contains("proveďte zálohu") && !verdict.said().contains("Expected"),
                       label + ": advice that does not fit: " + verdict.said());
                bench.expectSameFirm(firm, verdict, label);
                return;
            }
            expect(mayRestore, label + ": restored without a word");
            expectSame(documentsOf(context.db()), archived,
                       label + ": the restored firm is not the archived one");
            expectSoundBooks(context);
        });
        QFile::remove(path);
    }
}

struct ReaderKind {
    const char* name;
    void (*read)(ReadingBench&, int rounds);
};

constexpr ReaderKind readerKinds[] = {
    {"statements", readStatements},       {"rates", readRates},
    {"workbooks", readWorkbooks},         {"pictures", readPictures},
    {"archives", readArchives},           {"exchange", readExchangeFiles},
    {"imports", readImportDefinitions},   {"exports", readExportDefinitions},
    {"currencies", readForeignDocuments},
};

/// Tells each fault that the reader met and, after a crash or a hang, the last lines before it.
bool hasSurvived(Worker& worker)
{
    const QStringList said = worker.hearOut();
    const QString reader = worker.arguments().value(5);
    if (worker.hasSucceeded()) {
        say(reader + ": no fault");
        return true;
    }
    // A finding may go on in indented lines.
    bool telling = false;
    for (const QString& line : said) {
        if (line.startsWith(u"FOUND: "))
            say(reader + ": " + line.mid(7));
        else if (telling && line.startsWith(u"    "))
            say(line);
        telling = line.startsWith(u"FOUND: ") || (telling && line.startsWith(u"    "));
    }
    // A reader that stopped short says why, after the file that it was reading.
    static const QRegularExpression faultCount("^FAILED: [0-9]+ faults in [0-9]+ files$");
    const QString last = said.value(said.size() - 1);
    if (last.startsWith(u"FAILED: ") && !faultCount.match(last).hasMatch()) {
        say(QString("%1: %2\n    after %3").arg(reader, last.mid(8), said.value(said.size() - 2)));
        return false;
    }
    if (!last.startsWith(u"FAILED: ")) {
        constexpr int lastLines = 6;
        constexpr int longestReport = 40;
        const qsizetype report = said.indexOf(QRegularExpression("=====+|.*runtime error:.*"));
        const qsizetype from = std::max<qsizetype>(0, (report < 0 ? said.size() : report) - lastLines);
        say(QString("%1: ended with %2 after\n    %3")
                .arg(reader)
                .arg(worker.exitCode())
                .arg(said.mid(from, longestReport).join(u"\n    ")));
    }
    return false;
}

} // namespace

void tryFiles(const Trial& trial)
{
    QStringList readers = trial.forms;
    if (readers.isEmpty()) {
        for (const ReaderKind& kind : readerKinds)
            readers << kind.name;
    }
    const SampleFolder sample;
    const QTemporaryDir homes;
    qputenv("TMPDIR", QFile::encodeName(homes.path()));
    int failures = 0;
    for (const QString& reader : readers) {
        Worker worker("reader",
                      Assignment{sample.path(), sample.firms().front(), reader, trial.seed, trial.rounds});
        failures += !hasSurvived(worker);
    }
    expect(failures == 0, QString("%1 readers of outside files have met a fault").arg(failures));
    say(QString("%1 readers, %2 files for each").arg(readers.size()).arg(trial.rounds));
}

void readAtRandom(const Assignment& assignment, int argc, char** argv)
{
    const auto* kind =
        std::ranges::find(readerKinds, assignment.task, [](const ReaderKind& k) { return QString(k.name); });
    if (kind == std::end(readerKinds))
        throw Finding("no reader " + assignment.task);
    // A confined process cannot remove its own folder; the trial's does.
    QTemporaryDir root;
    root.setAutoRemove(false);
    const QString home = root.filePath("home");
    QDir().mkpath(home);
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    moveInto(home);
    GuardedApplication application(argc, argv);
    QObject::connect(&application, &GuardedApplication::failed, [](const Message& message) {
        say("unexpected error: " + message.text);
        std::_Exit(1);
    });
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    const QString data = root.filePath("data");
    copyFolder(assignment.pathdata, data);
    const QString settings = home + "/settings.ini";
    Settings(settings).regvalue(dataFolderSetting, data);
    Random random(assignment.seed + assignment.task);
    RunningProgram program(settings, assignment.firm.name);
    ReadingBench bench(program, root.path(), random);
    // The reader of old workbooks may start a process of its own.
    confineTo(root.path(), Running::allowed);
    kind->read(bench, assignment.rounds);
    expect(bench.findings() == 0,
           QString("%1 faults in %2 files").arg(bench.findings()).arg(assignment.rounds));
    say("end");
}

} // namespace zepo
