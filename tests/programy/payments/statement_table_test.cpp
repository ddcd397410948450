#include "core/firm_creation.h"
#include "platform/shipped.h"
#include "platform/text.h"
#include "programy/framework/grid.h"
#include "programy/payments/statement_decoder.h"
#include "report/catalogue.h"
#include "report/myrootlistener.h"
#include "report/print_job.h"
#include "tests/programy/payments/bank_files.h"
#include "tests/support/books.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"
#include "tests/support/program.h"

#include <QRegularExpression>

namespace zepo {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

DecodedStatement decodeShipped(const QString& statement)
{
    return decodeStatement(shippedDefinition("ABO.imp"), statement);
}

/// The shipped definition with the line of the keyword replaced, or left out when `line` is empty.
QStringList shippedWith(const QString& keyword, const QString& line = {})
{
    QStringList definition = shippedDefinition("ABO.imp");
    for (QString& each : definition) {
        if (each.startsWith(keyword + ' ') || each.startsWith(keyword + '('))
            each = line;
    }
    definition.removeAll(QString());
    return definition;
}

/// The movement with another code in the currency's field, 119th to 122nd character.
QString inCurrency(QString movement, const QString& code)
{
    return movement.replace(118, 4, code);
}

TEST(StatementTable, EveryKeywordThatTheHelpNamesIsKnownAndAMistypedOneRefusesTheDefinition)
{
    // The help's table of keywords is the user's list of them.
    const QString help = QString::fromUtf8(readFile(shippedPath("help/122-import_vypisy.md")));
    const QRegularExpression row(R"(^\| (`[A-Za-z0-9]+`(?:, `[A-Za-z0-9]+`)*) \|)",
                                 QRegularExpression::MultilineOption);
    QStringList named;
    for (auto match = row.globalMatch(help); match.hasNext();) {
        for (const QString& keyword : match.next().captured(1).split(", "))
            named << keyword.mid(1, keyword.size() - 2);
    }
    // Each of the decoder's and no other.
    QStringList known = definitionKeywords();
    known.sort();
    named.sort();
    EXPECT_EQ(named, known);
    for (const QString& keyword : named) {
        const DecodedStatement read = decodeStatement(definitionLines(keyword + " (0,0) \"\""), "x");
        ASSERT_TRUE(read.failure);
        EXPECT_NE(read.failure->text, "Soubor předpisu obsahuje neznámé klíčové slovo.")
            << keyword.toStdString();
    }

    // A keyword mistyped would read nothing, and the symbols would be taken as empty.
    for (const QString& line : {QString("Variabilny (62,10)"), QString("mena2 \"0203\""), QString("X")}) {
        QStringList definition = shippedDefinition("ABO.imp");
        definition.insert(3, line);
        const DecodedStatement read = decodeStatement(definition, gpcHeaderOf(0, 100) + gpcLine(2, 100, "1"));
        ASSERT_TRUE(read.failure) << line.toStdString();
        EXPECT_EQ(read.failure->text, "Soubor předpisu obsahuje neznámé klíčové slovo.");
        EXPECT_EQ(read.failure->footer, line);
        // The details name the keyword and say what to do with its line.
        EXPECT_EQ(read.failure->expanded,
                  "Klíčové slovo „" + line.section(QRegularExpression(R"([ "])"), 0, 0)
                      + "“ předpis nezná, pole z tohoto řádku by se nečetlo. Opravte řádek podle tabulky "
                        "klíčových slov v nápovědě, nebo jej z předpisu odstraňte.");
        EXPECT_THAT(read.rows, IsEmpty());
    }
    // Letter case does not matter.
    EXPECT_FALSE(
        decodeStatement(definitionLines("DRUH \"P\"\nkredit \"TRUE\"\ncastka (1,3)"), "100").failure);
}

TEST(StatementTable, WhatCarriesNoValueIsPassedOverAndWhatWouldReadWrongRefuses)
{
    const QString header = gpcHeaderOf(0, 121000);
    const QString movement = gpcLine(2, 121000, "12600001");
    const DecodedStatement sound = decodeShipped(header + movement);
    ASSERT_FALSE(sound.failure);
    const QStringList columns =
        show(sound.rows, {f::datum, f::protiucet, f::castka, f::variabilni, f::specificky, f::text, f::mena});
    // Counted from 0: the bank's document number, the constant symbol beside the bank's code, the value
    // date and the change code of a movement, and the day of the old balance of a header.
    const struct {
        bool inHeader;
        qsizetype at, length;
    } nothing[] = {{false, 35, 13}, {false, 71, 2},  {false, 77, 4},
                   {false, 91, 6},  {false, 117, 1}, {true, 39, 6}};
    for (const auto& [inHeader, at, length] : nothing) {
        const QString garbage = QString("x?#-").repeated(4).left(length);
        const QString file = inHeader ? QString(header).replace(at, length, garbage) + movement
                                      : header + QString(movement).replace(at, length, garbage);
        const DecodedStatement read = decodeShipped(file);
        ASSERT_FALSE(read.failure) << file.toStdString() << read.failure->expanded.toStdString();
        EXPECT_EQ(show(read.rows,
                       {f::datum, f::protiucet, f::castka, f::variabilni, f::specificky, f::text, f::mena}),
                  columns)
            << file.toStdString();
    }
    // A bank's own code where the currency stands, read as such.
    EXPECT_FALSE(decodeStatement(shippedWith("Mena", "DruhDat (119,4)"),
                                 header + QString(movement).replace(118, 4, "x?#-"))
                     .failure);

    // A damaged figure that carries a value refuses the file: the amount, the direction, the symbols, the
    // accounts, the bank's code, the currency and the due date.
    for (const auto& [at, length] : std::initializer_list<std::pair<qsizetype, qsizetype>>{
             {3, 16}, {19, 16}, {48, 12}, {60, 1}, {61, 10}, {73, 4}, {81, 10}, {118, 4}, {122, 6}}) {
        const QString file =
            header + QString(movement).replace(at, length, QString("x?#-").repeated(4).left(length));
        EXPECT_TRUE(decodeShipped(file).failure) << file.toStdString();
    }
}

TEST(StatementTable, ARecordOfAKindThatTheDefinitionDoesNotNameRefusesTheFile)
{
    const QString header = gpcHeaderOf(0, 100);
    const QString movement = gpcLine(2, 100, "1");
    // The texts of a movement are passed over, padded or not, and so is the end-of-file mark of an older
    // program.
    // A record of another kind that reads as no movement or header carries no value of the definition's,
    // and is passed over as well.
    for (const QString& texts :
         {QString("076ABCD0000000000000000000010062026Faktura 17\r\n"),
          QString("078Ing. Jan Novák").leftJustified(73) + "\r\n", QString("079Úhrada nájmu\r\n078\r\n"),
          QString("\x1a"), QString("077Zpráva\r\n"), QString("07\r\n"),
          QString("080") + QString(125, u'x') + "\r\n"}) {
        const DecodedStatement read = decodeShipped(header + movement + texts);
        EXPECT_FALSE(read.failure) << texts.toStdString() << read.failure->expanded.toStdString();
        EXPECT_EQ(read.rows.size(), 1);
    }
    // A record whose kind was damaged, but that reads as a movement or a header, would be passed over with
    // its movement.
    const struct {
        QString record;
        QString kind;
    } damaged[] = {
        {"0O5" + gpcLine(1, 100, "2").mid(3), "0O5"},
        {"085" + gpcLine(2, 100, "2").mid(3), "085"},
        {"0O4" + gpcHeaderOf(100, 100).mid(3), "0O4"},
    };
    for (const auto& [record, kind] : damaged) {
        const DecodedStatement read = decodeShipped(header + movement + record + gpcLine(2, 5, "3"));
        ASSERT_TRUE(read.failure) << record.toStdString();
        EXPECT_EQ(read.failure->text, "Řádek výpisu je záznam, který předpis nezná.");
        EXPECT_THAT(
            read.failure->expanded.toStdString(),
            testing::StartsWith(QString("Řádek 3 souboru výpisu, záznam „%1“.").arg(kind).toStdString()));
        EXPECT_THAT(read.rows, IsEmpty());
    }
    // A file of no record that the definition knows is told as a file of another format.
    EXPECT_EQ(decodeShipped("Datum;Částka;Protiúčet\r\n10.06.2026;100,00;19-2000145399/0800\r\n")
                  .failure.value()
                  .text,
              "Soubor neobsahuje žádný řádek výpisu podle vybraného předpisu.");
    // A definition that does not name the records that it passes over passes over every other.
    EXPECT_EQ(decodeStatement(shippedWith("JinyZaznam"), header + movement + "077Zpráva\r\n").rows.size(), 1);
    // Of a definition that marks no rows, every line is one but those of the kinds that it passes over.
    const QStringList unmarked =
        definitionLines("Druh \"P\"\nKredit \"TRUE\"\nCastka (1,6)\nJinyZaznam (1,5) \"Obrat,Konec\"");
    const DecodedStatement listed =
        decodeStatement(unmarked, "Obraty účtu 19-2000145399\n000150\n000200\nKonec");
    ASSERT_FALSE(listed.failure) << listed.failure->expanded.toStdString();
    EXPECT_THAT(show(listed.rows, {f::castka}), ElementsAre("1.5", "2"));
}

TEST(StatementTable, AMovementGluedBehindAShortTextRecordRefusesTheFile)
{
    const QString header = gpcHeaderOf(0, 300);
    const QString first = gpcLine(2, 100, "1");
    const QString glued = gpcLine(2, 200, "2");
    // The text lost its trailing blanks and its line end: the movement behind it was passed over with it.
    const struct {
        QString text, behind;
    } cases[] = {
        {"079Platba za fakturu", glued},
        {"078", glued},
        {QString("078Ing. Jan Novák").leftJustified(73), glued},
        {"076ABCD000000000000000000000010062026Faktura 17", glued},
        // A text that itself reads 075 is no movement; the one behind it is.
        {"078075", glued},
        {"079Z", gpcHeaderOf(300, 300)},
    };
    for (const auto& [text, behind] : cases) {
        const DecodedStatement read = decodeShipped(header + first + text + behind);
        ASSERT_TRUE(read.failure) << text.toStdString();
        EXPECT_EQ(read.failure->text, "Na řádku výpisu stojí dva záznamy.");
        EXPECT_THAT(read.failure->expanded.toStdString(),
                    HasSubstr(QString("Řádek 3 souboru výpisu má %1 znaků a od %2. znaku na něm začíná další "
                                      "záznam.")
                                  .arg(text.size() + 128)
                                  .arg(text.size() + 1)
                                  .toStdString()));
        EXPECT_THAT(read.rows, IsEmpty());
    }
    // On a line of its own the movement is read.
    EXPECT_EQ(decodeShipped(header + first + "079Platba za fakturu\r\n" + glued).rows.size(), 2);

    // A definition that names no kinds, as a user's copy of an earlier shipped one, passes over every line
    // that it does not read, and finds the movement glued behind one all the same; of lines of their own it
    // reads what it read, with line ends of either kind and without the last.
    const QString texts = "076ABCD000000000000000000000010062026Faktura 17\r\n078Ing. Jan Novák\r\n";
    QList<QStringList> kindless{shippedWith("JinyZaznam")};
    for (const QString version : {"1", "2", "3", "4", "5"})
        kindless << shippedDefinition("drivejsi/ABO.imp." + version);
    for (const QStringList& definition : kindless) {
        const DecodedStatement lost = decodeStatement(definition, header + first + "079Platba" + glued);
        ASSERT_TRUE(lost.failure) << definition.join(' ').toStdString();
        EXPECT_EQ(lost.failure->text, "Na řádku výpisu stojí dva záznamy.");
        EXPECT_THAT(lost.failure->expanded.toStdString(),
                    HasSubstr("od 10. znaku na něm začíná další záznam."));
        for (const QString& sound :
             {header + first + texts + glued,
              QString(header + first + texts + glued).replace("\r\n", "\n").trimmed()}) {
            const DecodedStatement read = decodeStatement(definition, sound);
            ASSERT_FALSE(read.failure) << read.failure->expanded.toStdString();
            EXPECT_THAT(show(read.rows, {f::castka, f::variabilni}), ElementsAre("1|1", "2|2"));
        }
    }
}

TEST(StatementTable, AMovementIsReadInItsCurrencyAndAskedAboutInAnotherThanTheBanks)
{
    const QString header = gpcHeaderOf(0, 300000);
    const QString crowns = gpcLine(2, 100000, "1");
    const QString pounds = inCurrency(gpcLine(2, 200000, "2"), "0826");
    const DecodedStatement read = decodeShipped(header + crowns + pounds);
    ASSERT_FALSE(read.failure) << read.failure->expanded.toStdString();
    EXPECT_THAT(show(read.rows, {f::castka, f::mena}), ElementsAre("1000|CZK", "2000|GBP"));
    EXPECT_EQ(read.currencies, (std::map<QString, qsizetype>{{"CZK", 2}, {"GBP", 3}}));

    const Message asked = otherCurrencyQuestion(read, "B", "CZK").value();
    EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(asked.instruction, "Výpis je v jiné měně, než má banka B.");
    EXPECT_EQ(asked.text, "Měna pohybů ve výpisu: GBP\nMěna banky B: CZK\nPohyby v GBP do banky B zaúčtovat "
                          "nelze.\n\nChcete výpis přesto načíst?");
    EXPECT_THAT(asked.expanded.toStdString(), HasSubstr("Pohyb v měně GBP je na řádku 3 souboru."));
    // Within what the message box shows, of the longest series code and a line number of six digits.
    QStringList many(99'999, "078");
    const Message far =
        otherCurrencyQuestion(decodeShipped(many.join("\r\n") + "\r\n" + header + pounds), "BBB", "CZK")
            .value();
    for (const QString& text : {far.instruction, far.text, far.expanded})
        EXPECT_LE(text.size(), 250) << text.toStdString();
    // Of a bank in pounds, the movement in crowns is the other one.
    EXPECT_THAT(otherCurrencyQuestion(read, "L", "GBP").value().text.toStdString(),
                testing::StartsWith("Měna pohybů ve výpisu: CZK\nMěna banky L: GBP"));
    EXPECT_FALSE(otherCurrencyQuestion(decodeShipped(gpcHeaderOf(0, 200000) + pounds), "L", "GBP"));

    // Zeros or blanks leave the movement in the account's currency; a code of no currency is a damaged line,
    // or a field that the bank fills otherwise, which its definition then reads as such.
    for (const QString none : {"0000", "    "}) {
        const DecodedStatement plain = decodeShipped(gpcHeaderOf(0, 100000) + inCurrency(crowns, none));
        ASSERT_FALSE(plain.failure) << none.toStdString();
        EXPECT_THAT(show(plain.rows, {f::mena}), ElementsAre(""));
        EXPECT_FALSE(otherCurrencyQuestion(plain, "L", "GBP"));
    }
    for (const QString code : {"0001", "1978", "02O3", " 203"}) {
        const DecodedStatement refused = decodeShipped(gpcHeaderOf(0, 100000) + inCurrency(crowns, code));
        ASSERT_TRUE(refused.failure) << code.toStdString();
        EXPECT_THAT(refused.failure->expanded.toStdString(),
                    HasSubstr(QString("pole Mena: „%1“").arg(code).toStdString()));
    }
    const QStringList otherField = shippedWith("Mena", "DruhDat (119,4)");
    const DecodedStatement kinds =
        decodeStatement(otherField, gpcHeaderOf(0, 100000) + inCurrency(crowns, "0001"));
    ASSERT_FALSE(kinds.failure) << kinds.failure->expanded.toStdString();
    EXPECT_THAT(show(kinds.rows, {f::mena}), ElementsAre(""));
    // The bank's own code carries no value, and whatever it holds is passed over.
    EXPECT_FALSE(decodeStatement(otherField, gpcHeaderOf(0, 100000) + inCurrency(crowns, "00O1")).failure);
}

TEST(StatementTable, ATurnoverSignIsReadAsTheBankThatWritesItMeansIt)
{
    // 1 000,00 out and 500,00 in; a bank writes "-" behind a debit turnover that is not 0.
    const QString movements = gpcLine(1, 100000, "1") + gpcLine(2, 50000, "2");
    const auto header = [](qint64 debits, QChar sign) {
        QString line = gpcHeaderOf(1000000, 950000, "0000001234567899", 12, "100626", {{debits, 50000}});
        line[89] = sign;
        return line;
    };
    // The shipped definition for such a bank differs from the other by that line alone.
    const QStringList minus = shippedDefinition("ABO_minus.imp");
    EXPECT_EQ(minus, shippedWith("ObratDebetZnamenko", "ObratDebetZnamenko  (90,1) \"-\""));
    const struct {
        QStringList definition;
        QString statement;
        bool asked;
    } cases[] = {
        {shippedDefinition("ABO.imp"), header(100000, u'0') + movements, false},
        {shippedDefinition("ABO.imp"), header(100000, u'-') + movements, true},
        {minus, header(100000, u'-') + movements, false},
        {minus, header(100000, u'0') + movements, false},
        // A movement lost is still asked about, and so is a turnover that the movements do not make.
        {minus, header(100000, u'-') + gpcLine(2, 50000, "2"), true},
        {minus, header(100000, u'+') + movements, true},
        {minus, header(100100, u'-') + movements, true},
    };
    for (const auto& [definition, statement, asked] : cases) {
        const DecodedStatement read = decodeStatement(definition, statement);
        ASSERT_FALSE(read.failure) << statement.toStdString();
        EXPECT_EQ(turnoverQuestion(read).has_value() || unbalancedQuestion(read).has_value(), asked)
            << statement.left(128).toStdString() << " "
            << definition.contains("ObratDebetZnamenko (90,1) \"-\"");
    }
    // The reversals that prevail, written "+" behind the debit turnover where "-" stands for its debits.
    const QString reversed = gpcLine(4, 100000, "1");
    QString prevailing = gpcHeaderOf(1000000, 1100000, "0000001234567899", 12, "100626", {{-100000, 0}});
    prevailing[89] = u'+';
    EXPECT_FALSE(turnoverQuestion(decodeStatement(minus, prevailing + reversed)));

    // Asked of a turnover whose sign is the other, the question says how a definition reads it so, within
    // what the message box shows of a line number of six digits.
    const Message other = turnoverQuestion(decodeShipped(QString("078\r\n").repeated(99'999)
                                                         + header(100000, u'-') + movements))
                              .value();
    EXPECT_THAT(other.expanded.toStdString(),
                HasSubstr("Hlavička na řádku 100000. Obrat debet se od pohybů liší"));
    EXPECT_LE(other.expanded.size(), 250);
}

TEST(StatementTable, ACounterAccountIsShownWithoutBlanksAndNoneAsNothing)
{
    const struct {
        QString rules, line, expected;
    } cases[] = {
        {"Protiucet1 (1,6)\nProtiucet2 (7,10)\nKodBanky (17,4)", "00770400776217610710",
         "7704-77621761 / 0710"},
        {"Protiucet1 (1,6)\nProtiucet2 (7,10)\nKodBanky (17,4)", "00000000776217610710", "77621761 / 0710"},
        {"Protiucet1 (1,6)\nProtiucet2 (7,10)\nKodBanky (17,4)", "00001900000001230800", "19-123 / 0800"},
        {"Protiucet (1,20)\nKodBanky (21,4)", "  0000019-20001453990800", "19-2000145399 / 0800"},
        {"Protiucet (1,20)\nProtiucet2 (21,4)", "000000000000000000000123", "123 /"},
        // A fee or a card payment has none, whether the bank writes its fields with zeros or blanks.
        {"Protiucet1 (1,6)\nProtiucet2 (7,10)\nKodBanky (17,4)", "00000000000000000000", ""},
        {"Protiucet1 (1,6)\nProtiucet2 (7,10)\nKodBanky (17,4)", "                0000", ""},
    };
    for (const auto& [rules, line, expected] : cases) {
        const DecodedStatement read = decodeStatement(
            definitionLines("Druh \"P\"\nKredit \"TRUE\"\nCastka (0,0) \"100\"\n" + rules), line);
        ASSERT_FALSE(read.failure) << line.toStdString() << read.failure->expanded.toStdString();
        EXPECT_EQ(show(read.rows, {f::protiucet}), QStringList{expected}) << line.toStdString();
    }
}

TEST(StatementTable, ASymbolLongerThanItsColumnRefusesTheFileAndATextIsCut)
{
    const struct {
        QString rules, line, shown;
    } cases[] = {
        // Leading zeros are no digits of the symbol.
        {"Variabilni (1,15)", "000001234567890", "1234567890||"},
        {"Specificky (1,12)", "001234567890", "|1234567890|"},
        // Cut to its column, the symbol would be another one.
        {"Variabilni (1,15)", "123456789012345", ""},
        {"Specificky (1,12)", "100000000001", ""},
        {"Popis (1,60)", QString(55, u'x') + "ABCDE", "||" + QString(50, u'x')},
    };
    for (const auto& [rules, line, shown] : cases) {
        const DecodedStatement read = decodeStatement(
            definitionLines("Druh \"P\"\nKredit \"TRUE\"\nCastka (0,0) \"100\"\n" + rules), line);
        if (shown.isEmpty()) {
            ASSERT_TRUE(read.failure) << line.toStdString();
            EXPECT_EQ(read.failure->text, "Symbol na řádku výpisu je delší, než program uchová.");
            EXPECT_THAT(
                read.failure->expanded.toStdString(),
                HasSubstr(QString("pole %1: „%2“").arg(rules.section(u' ', 0, 0), line).toStdString()));
            EXPECT_THAT(read.rows, IsEmpty());
        } else {
            ASSERT_FALSE(read.failure) << line.toStdString() << read.failure->expanded.toStdString();
            EXPECT_EQ(show(read.rows, {f::variabilni, f::specificky, f::text}), QStringList{shown});
        }
    }
}

TEST(StatementTable, AnAmountOfCrownsAndHellersApartHoldsNoMoreThan99Hellers)
{
    const struct {
        QString rules, line, amount;
    } cases[] = {
        {"Kredit (0,0) \"TRUE\"\nCastkaKc (1,6)\nCastkaHal (8,3)", "001234 005", "1234.05"},
        {"Kredit (0,0) \"TRUE\"\nCastkaKc (1,6)\nCastkaHal (8,3)", "001234 099", "1234.99"},
        // Read as hundredths and added, 123 would make 1 235,23 of what the bank wrote as 1 234 and 123.
        {"Kredit (0,0) \"TRUE\"\nCastkaKc (1,6)\nCastkaHal (8,3)", "001234 123", ""},
        {"Kredit (0,0) \"TRUE\"\nCastkaKc (1,6)\nCastkaHal (8,3)", "001234 100", ""},
        {"CastkaKreditKc (1,6)\nCastkaKreditHal (8,3)\nCastkaDebetKc (12,6)\nCastkaDebetHal (19,3)",
         "000000 000 000010 250", ""},
        {"CastkaKreditKc (1,6)\nCastkaKreditHal (8,3)\nCastkaDebetKc (12,6)\nCastkaDebetHal (19,3)",
         "000000 000 000010 025", "-10.25"},
    };
    for (const auto& [rules, line, amount] : cases) {
        const DecodedStatement read = decodeStatement(definitionLines("Druh \"P\"\n" + rules), line);
        if (amount.isEmpty()) {
            ASSERT_TRUE(read.failure) << line.toStdString();
            EXPECT_EQ(read.failure->text, "Haléře částky na řádku výpisu jsou víc než 99.");
            EXPECT_THAT(read.failure->expanded.toStdString(), HasSubstr("Hal: „"));
            EXPECT_THAT(read.rows, IsEmpty());
        } else {
            ASSERT_FALSE(read.failure) << line.toStdString() << read.failure->expanded.toStdString();
            EXPECT_EQ(read.rows.at(0)[f::castka].toString(2), amount) << line.toStdString();
        }
    }
}

TEST(StatementTable, ADayIsOneOfTheCalendar)
{
    const QStringList definition = definitionLines("Druh \"P\"\nKredit \"TRUE\"\nCastka (9,3)\n"
                                                   "Splatnost (1,8) \"DDMMRRRR\"");
    for (const QString day : {"01010001", "31129999"})
        EXPECT_FALSE(decodeStatement(definition, day + "100").failure) << day.toStdString();
    // There is no year 0000.
    for (const QString day : {"01010000", "29022026", "00012026"}) {
        const DecodedStatement read = decodeStatement(definition, day + "100");
        ASSERT_TRUE(read.failure) << day.toStdString();
        EXPECT_EQ(read.failure->text, "Datum na řádku výpisu není platné.") << day.toStdString();
    }
}

/// The import of statements in a firm whose bank B is in crowns, with a bank L in pounds.
class StatementImport : public testing::Test, public Program {
protected:
    StatementImport()
    {
        zakladniTabulky(context);
        db().exec("UPDATE druhdokladu SET cislo_uctu = '1234567899', kod_banky = 100 WHERE kod = 'B'");
        db().insert(
            make(t::druhdokladu, "modul=B|kod=L|popis=Účet v librách|mena=GBP|cislovat_p=1|cislovat_v=1"));
        user.open("import_vypisy");
    }

    void import(const QString& statement)
    {
        putFile(firm.scratch("vypis.gpc"), toCp1250(statement));
        user.click("Vybrat soubor");
        choosePath(user, firm.scratch("vypis.gpc"));
    }

    QStringList shown(const AnyField& field) const { return show(user.grid().rows(), {field}); }
};

TEST_F(StatementImport, AMovementInAnotherCurrencyIsAskedAboutAndNeverPostedAsCrowns)
{
    // 2 000,00 GBP to the account of the bank B, which is in crowns.
    const QString statement =
        gpcHeaderOf(0, 200000) + inCurrency(gpcLine(2, 200000, "12600001", "Platba v librách"), "0826");
    import(statement);
    const Message asked = user.message();
    user.snapshot("import_vypisy_mena");
    EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(asked.instruction, "Výpis je v jiné měně, než má banka B.");
    EXPECT_THAT(asked.text.toStdString(), HasSubstr("Měna pohybů ve výpisu: GBP\nMěna banky B: CZK"));
    user.press("Enter");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(user.grid().rows(), IsEmpty());

    // Read all the same, it cannot be posted into the bank B.
    import(statement);
    user.answer(Button::Ano);
    ASSERT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(shown(f::castka), ElementsAre("2000"));
    user.focus("Grid");
    user.press("Space");
    user.click("Zauctuj");
    const Message refused = user.answer(Button::Storno);
    EXPECT_EQ(refused.text, "Pohyb v GBP nelze zaúčtovat do banky B v CZK.");
    EXPECT_THAT(refused.expanded.toStdString(),
                HasSubstr("Částka 2 000,00 GBP by se zaúčtovala jako 2 000,00 CZK."));
    EXPECT_EQ(user.formName(), "import_vypisy");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("1"));

    // The bank in pounds takes it without a question; back to crowns is asked about, and Ne keeps pounds.
    user.fill("PcombBU", "L – Účet v librách");
    EXPECT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    user.fill("PcombBU", "B – Běžný účet");
    EXPECT_EQ(user.message().instruction, "Výpis je v jiné měně, než má banka B.");
    // Movements in pounds cannot go into the bank B, so the question does not offer to post them there.
    EXPECT_THAT(user.message().text.toStdString(),
                testing::EndsWith("Pohyby v GBP do banky B zaúčtovat nelze.\nChcete přesto zvolit banku B?"));
    user.answer(Button::Ne);
    EXPECT_THAT(user.text("PcombBU").toStdString(), testing::StartsWith("L "));
}

TEST_F(StatementImport, StatementsOfTwoAccountsAreAskedAboutInABankWithoutAnAccount)
{
    db().exec("UPDATE druhdokladu SET cislo_uctu = '' WHERE kod = 'B'");
    const QString statement = gpcHeaderOf(0, 100) + gpcLine(2, 100, "1")
                              + gpcHeaderOf(0, 200, "0000190000123457")
                              + onAccount(gpcLine(2, 200, "2"), "0000190000123457");
    import(statement);
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_dva_ucty");
    const Message asked = user.answer(Button::Ne);
    EXPECT_EQ(asked.instruction, "Soubor obsahuje výpisy více účtů.");
    EXPECT_THAT(asked.text.toStdString(), HasSubstr("Účty ve výpisu: 1234567899, 19-123457"));
    EXPECT_THAT(user.grid().rows(), IsEmpty());
    import(statement);
    user.answer(Button::Ano);
    EXPECT_THAT(shown(f::castka), ElementsAre("1", "2"));
}

TEST_F(StatementImport, AStatementWithMinusBehindItsDebitTurnoverIsReadByTheDefinitionOfItsBank)
{
    // 1 000,00 out, 500,00 in, "-" behind the debit turnover.
    QString header = gpcHeaderOf(1000000, 950000, "0000001234567899", 12, "100626", {{100000, 50000}});
    header[89] = u'-';
    const QString statement = header + gpcLine(1, 100000, "1") + gpcLine(2, 50000, "2");
    import(statement);
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_znamenko_obratu");
    const Message asked = user.answer(Button::Ne);
    EXPECT_EQ(asked.instruction, "Pohyby ve výpisu nesouhlasí s jeho obraty.");
    EXPECT_EQ(asked.expanded,
              "Hlavička na řádku 1. Obrat debet se od pohybů liší jen znaménkem: banka nejspíš píše za obrat "
              "znaménko toho, co dělá se zůstatkem. Zvolte předpis ABO_minus, nebo zapište za řádek "
              "ObratDebetZnamenko předpisu parametr \"-\".");
    EXPECT_THAT(user.grid().rows(), IsEmpty());

    user.fill("PREDPIS1", "ABO_minus – Výpis ABO (GPC), obrat debet se znaménkem -");
    import(statement);
    EXPECT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    user.snapshot("import_vypisy_abo_minus");
    EXPECT_THAT(shown(f::castka), ElementsAre("-1000", "500"));
    // A movement lost is asked about all the same.
    import(header + gpcLine(2, 50000, "2"));
    EXPECT_EQ(user.answer(Button::Ne).instruction, "Pohyby ve výpisu nesouhlasí s jeho zůstatky.");
    EXPECT_THAT(shown(f::castka), ElementsAre("-1000", "500"));
}

TEST_F(StatementImport, AMovementGluedBehindAShortTextIsRefusedAndTheStatementShownStays)
{
    import(gpcHeaderOf(0, 100) + gpcLine(2, 100, "1") + "078Platba za fakturu\r\n");
    ASSERT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    ASSERT_THAT(shown(f::variabilni), ElementsAre("1"));

    // The line end behind the text lost, and with it the trailing blanks of the text.
    import(gpcHeaderOf(0, 300) + gpcLine(2, 100, "1") + "079Platba za fakturu" + gpcLine(2, 200, "2"));
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_dva_zaznamy");
    const Message refused = user.answer(Button::Storno);
    EXPECT_EQ(refused.instruction, "Výpis nelze načíst.");
    EXPECT_EQ(refused.text, "Na řádku výpisu stojí dva záznamy.");
    EXPECT_THAT(refused.expanded.toStdString(),
                HasSubstr("Řádek 3 souboru výpisu má 148 znaků a od 21. znaku na něm začíná další záznam."));
    EXPECT_THAT(shown(f::variabilni), ElementsAre("1"));
}

TEST_F(StatementImport, ThePrintoutNamesTheBankAndTheCurrencyOfItsAmounts)
{
    const auto printed = [this] {
        const std::vector<Printout> offered = Catalogue().offeredFor("ImportVypisy", context);
        EXPECT_EQ(offered.size(), 1u);
        MyRootListener listener(context);
        const report::Pages pages = layOut(context,
                                           {.printout = offered.at(0),
                                            .formName = "ImportVypisy",
                                            .data = dynamic_cast<Printable&>(user.form()).printData()},
                                           listener);
        QStringList texts;
        for (const report::Item& item : pages.at(0).items) {
            if (const auto* text = std::get_if<report::Text>(&item.content))
                texts << text->text;
        }
        return texts;
    };
    import(gpcHeaderOf(0, 100) + gpcLine(2, 100, "1"));
    ASSERT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(printed(), Contains("Banka B – Běžný účet, částky v Kč"));

    // 2 000,00 in pounds were printed as a bare 2 000,00, which a reader takes for crowns.
    user.fill("PcombBU", "L – Účet v librách");
    user.answer(Button::Ano);
    user.fill("txtVypis", "7");
    import(gpcHeaderOf(0, 200000) + inCurrency(gpcLine(2, 200000, "12600001"), "0826"));
    ASSERT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(printed(),
                AllOf(Contains("Banka L – Účet v librách, výpis 7, částky v GBP"), Contains("2 000,00")));
}

} // namespace
} // namespace zepo
