#include "platform/shipped.h"
#include "platform/text.h"
#include "programy/documents/series_balances.h"
#include "programy/payments/order_file.h"
#include "programy/payments/statement_decoder.h"
#include "schema/tables.h"
#include "tests/programy/payments/bank_files.h"
#include "tests/support/books.h"
#include "tests/support/files.h"

#include <QTemporaryDir>

#include <random>

namespace zepo {
namespace {

using testing::HasSubstr;

DecodedStatement decode(const QString& rules, const QString& statement)
{
    return decodeStatement(definitionLines("Druh \"P\"\n" + rules), statement);
}

TEST(StatementDecoder, ReadsTheMovementsOfAGpcFile)
{
    const DecodedStatement decoded = decodeStatement(
        shippedDefinition("ABO.imp"), gpcHeader + gpcLine(2, 121050, "12600001", "Žluťoučký kůň") + "  \r\n"
                                          + gpcLine(1, 5, "") + gpcLine(2, 7, "").replace(19, 6, "000000"));
    EXPECT_FALSE(decoded.failure);
    EXPECT_THAT(show(decoded.rows,
                     {f::datum, f::protiucet, f::kredit, f::debet, f::variabilni, f::specificky, f::text}),
                ElementsAre("2026-06-10|19-2000145399 / 0800|1210.5|0|12600001|77|Žluťoučký kůň",
                            "2026-06-10|19-2000145399 / 0800|0|0.05||77|Platba",
                            "2026-06-10|2000145399 / 0800|0.07|0||77|Platba"));
}

TEST(StatementDecoder, FollowsTheDefinitionLanguage)
{
    const struct {
        QString rules, line;
        AnyField field;
        QString expected;
    } cases[] = {
        {"Popis (2,3)\nVariabilni", "x012y", f::variabilni, "12"},
        {"popis\t( 1 , 2 ) ; first\nPOPIS (3,2)", "abcd", f::text, "ab"},
        {"Kredit \"TRUE\"\nCastka (1,1)\nPopis (0,0) \" stálý \"", "1", f::text, "stálý"},
        {"Variabilni (1,4)", " 007", f::variabilni, "007"},
        {"Debet \"TRUE\"\nCastkaKc (1,6)\nCastkaHal (8,1)", "-1 234,5", f::debet, "1234.05"},
        {"Debet (1,2) \"ab\"\nCastka (3,3)", "AB123", f::castka, "-1.23"},
        {"CastkaKredit (1,3)\nCastkaDebetKc (4,1)", "5000", f::castka, "5"},
        {"CastkaKredit (1,3)\nCastkaDebetKc (4,1)", "0002", f::castka, "-2"},
        {"Splatnost (1,10) \"RRRR-MM-DD\"", "2009-07-15", f::datum, "2009-07-15"},
        {"Splatnost (1,8) \"DD.MM.RR\"", "15.07.60", f::datum, "1960-07-15"},
        {"Splatnost \"1.2.2026\"", "x", f::datum, "2026-02-01"},
        {"KodBanky \"0100\"\nProtiucet (1,3) \"3,9,1,2\"", "123", f::protiucet, "31 / 0100"},
        {"Protiucet (1,14)", "19-123456/0800", f::protiucet, "19-123456/0800 /"},
        {"Protiucet (1,24)", "CZ65 0800 0000 1920 0014", f::protiucet, "CZ65 0800 0000 1920 0014 /"},
        // The longest IBAN, whole.
        {"Protiucet (1,38)\nKodBanky (40,4)", "MT84 MALT 0110 0001 2345 MTLC AST0 01S 0800", f::protiucet,
         "MT84 MALT 0110 0001 2345 MTLC AST0 01S / 0800"},
    };
    for (const auto& [rules, line, field, expected] : cases)
        EXPECT_EQ(show(decode(rules, line).rows, {field}), QStringList{expected}) << rules.toStdString();
}

TEST(StatementDecoder, ReadsAmountsWrittenWithBlanksSignsAndADecimalSeparator)
{
    // A sign that agrees with the direction is read; the direction is the definition's.
    const struct {
        QString field, direction, expected;
    } cases[] = {
        {"1 234,50", "Kredit", "1234.5"},
        {"1 234,5", "Kredit", "1234.5"},
        {"-1234.5", "Debet", "-1234.5"},
        {"1234,500", "Kredit", "1234.5"},
        {"\u00a0123450-", "Debet", "-1234.5"},
        {",05", "Kredit", "0.05"},
        {"+ 000123450", "Kredit", "1234.5"},
        {"12 345 678,9", "Kredit", "12345678.9"},
        {"-1\u00a0234,50", "Debet", "-1234.5"},
        {"0,50", "Kredit", "0.5"},
        {"-0", "Kredit", "0"},
    };
    for (const auto& [field, direction, expected] : cases) {
        const DecodedStatement decoded =
            decode(direction + " \"TRUE\"\nCastka (1,12)", field.leftJustified(12) + "|");
        EXPECT_FALSE(decoded.failure) << field.toStdString();
        EXPECT_EQ(show(decoded.rows, {f::castka}), QStringList{expected}) << field.toStdString();
    }
}

TEST(StatementDecoder, ReadsTheSignOfAFigureOrRefusesTheLine)
{
    // A sign against the direction would make a credit of a debit, or of a reversal; dropped, the money
    // would be posted the wrong way.
    const QString against = "Znaménko částky na řádku výpisu odporuje směru pohybu.";
    const struct {
        QString rules, line, details;
    } refused[] = {
        {"Kredit \"TRUE\"\nCastka (1,8)", "-1234,50", "pole Castka: „-1234,50“."},
        {"Debet \"TRUE\"\nCastka (1,8)", "+1234,50", "pole Castka: „+1234,50“."},
        {"Kredit \"TRUE\"\nCastkaKc (1,5)\nCastkaHal (6,3)", " 123450-", "pole CastkaHal: „50-“."},
        {"CastkaKredit (1,6)\nCastkaDebet (7,6)", "-12,50      ", "pole CastkaKredit: „-12,50“."},
        {"CastkaKredit (1,6)\nCastkaDebet (7,6)", "      +12,50", "pole CastkaDebet: „+12,50“."},
        {"Kredit (1,1) \"K\"\nStornoKredit (1,1) \"S\"\nCastka (2,6)", "S+12,50", "pole Castka: „+12,50“."},
    };
    for (const auto& [rules, line, details] : refused) {
        const DecodedStatement decoded = decode(rules, line);
        ASSERT_TRUE(decoded.failure) << line.toStdString();
        EXPECT_EQ(decoded.failure->text, against) << line.toStdString();
        EXPECT_EQ(decoded.failure->expanded.section(u'\n', 0, 0).toStdString(),
                  "Řádek 1 souboru výpisu, " + details.toStdString());
        EXPECT_LE(decoded.failure->expanded.size(), 250) << decoded.failure->expanded.toStdString();
    }
    EXPECT_EQ(show(decode("CastkaKredit (1,6)\nCastkaDebet (7,6)", "       -12,5").rows, {f::castka}),
              QStringList{"-12.5"});

    // A balance of a definition that reads no sign apart takes the sign of its field; beside a field of its
    // sign it must say the same.
    const QString header = "Kredit \"TRUE\"\nHlavicka (1,1) \"H\"\nRadekVypisu (1,1) \"M\"\nCastka (2,6)\n"
                           "StaryZustatek (2,8)\nNovyZustatek (10,8)";
    const DecodedStatement balances = decode(header, "H-0010000+0005000\nM015000");
    ASSERT_FALSE(balances.failure) << balances.failure->expanded.toStdString();
    ASSERT_EQ(balances.headers.size(), 1);
    EXPECT_EQ(balances.headers[0].oldBalance, Money(-100));
    EXPECT_EQ(balances.headers[0].newBalance, Money(50));
    EXPECT_FALSE(unbalancedQuestion(balances));
    const QString signs = header + "\nStaryZustatekZnamenko (18,1)\nNovyZustatekZnamenko (19,1)";
    const DecodedStatement agreeing = decode(signs, "H-0010000 0005000-+\nM015000");
    ASSERT_FALSE(agreeing.failure) << agreeing.failure->expanded.toStdString();
    EXPECT_EQ(agreeing.headers[0].oldBalance, Money(-100));
    const Message contrary = decode(signs, "H-0010000 0005000++\nM015000").failure.value();
    EXPECT_EQ(contrary.text, "Znaménko zůstatku v hlavičce výpisu odporuje jeho poli znaménka.");
    EXPECT_THAT(contrary.expanded.toStdString(),
                testing::StartsWith("Řádek 1 souboru výpisu, pole StaryZustatek: „-0010000“."));
}

TEST(StatementDecoder, ReadsAColumnOfAmountsAtOneScale)
{
    // "1234" beside "1234,50" is whole crowns, not 12,34.
    const QString rules = "Kredit \"TRUE\"\nCastka (1,10)";
    const DecodedStatement mixed = decode(rules, "   1234,50\n      1234\n         7");
    ASSERT_FALSE(mixed.failure) << mixed.failure->expanded.toStdString();
    EXPECT_THAT(show(mixed.rows, {f::castka}), ElementsAre("1234.5", "1234", "7"));
    // Without a separator anywhere the column is in hundredths.
    EXPECT_THAT(show(decode(rules, "    123450\n      1234").rows, {f::castka}),
                ElementsAre("1234.5", "12.34"));
    // A separator in one column of a movement makes the other column's amounts whole crowns too.
    EXPECT_THAT(
        show(decode("CastkaKredit (1,8)\nCastkaDebet (9,8)", " 1234,50        \n            1234").rows,
             {f::castka}),
        ElementsAre("1234.5", "-1234"));
    // A figure padded with zeros is in hundredths as a bank format writes it; beside one with a separator
    // neither scale is sure.
    const Message refused = decode(rules, "0000123450\n   1234,50").failure.value();
    EXPECT_EQ(refused.text, "Částky výpisu jsou zapsány dvojím způsobem.");
    EXPECT_THAT(refused.expanded.toStdString(),
                testing::StartsWith("Řádek 1 souboru výpisu, pole Castka: „0000123450“.\nŘádek 2 souboru "
                                    "výpisu, pole Castka: „   1234,50“."));
    EXPECT_TRUE(refused.expanded.size() <= 250) << refused.expanded.toStdString();
    EXPECT_THAT(decode(rules, "0000123450\n   1234,50").rows, IsEmpty());
}

TEST(StatementDecoder, RefusesAWholeFileWithAFieldThatIsNoAmountOrNoDate)
{
    const QString wrongAmount = "Částka na řádku výpisu není číslo.";
    const QString wrongDate = "Datum na řádku výpisu není platné.";
    const QString wrongNumber = "Číslo na řádku výpisu obsahuje jiné znaky než číslice.";
    // The format pads its figures with zeros, so that a blank among their digits is told as a digit lost.
    const QString lostDigit = "Na místě číslice na řádku výpisu je mezera.";
    const struct {
        QString line, text, details;
    } cases[] = {
        {gpcLine(2, 121000, "1").replace(48, 12, "0000001210O0"), wrongAmount,
         "Řádek 3 souboru výpisu, pole Castka: „0000001210O0“."},
        {gpcLine(2, 121000, "1").replace(48, 12, "00012,34,500"), wrongAmount,
         "pole Castka: „00012,34,500“."},
        {gpcLine(2, 121000, "1").replace(48, 12, "0000012-3450"), wrongAmount, "pole Castka"},
        {gpcLine(2, 121000, "1").replace(48, 12, "-00001234,5-"), wrongAmount, "pole Castka"},
        {gpcLine(2, 121000, "1").replace(48, 12, "         -  "), wrongAmount, "pole Castka"},
        // A digit lost to a blank: 12 100,00 would be read as 1 210,00. Only the thousands stand apart.
        {gpcLine(2, 121000, "1").replace(48, 12, "000001 10000"), lostDigit, "pole Castka: „000001 10000“."},
        {gpcLine(2, 121000, "1").replace(48, 12, "00000121\u00a0000"), wrongAmount, "pole Castka"},
        // The last digit lost: 121,00 would be read as 12,10.
        {gpcLine(2, 121000, "1").replace(48, 12, "00000001210 "), lostDigit, "pole Castka: „00000001210 “."},
        {gpcLine(2, 1, "1", "x", "321326"), wrongDate, "Řádek 3 souboru výpisu, pole Splatnost: „321326“."},
        {gpcLine(2, 1, "1", "x", "1006a6"), wrongDate, "pole Splatnost: „1006a6“."},
        {gpcLine(2, 1, "1", "x", "1.0626"), wrongDate, "pole Splatnost"},
        {gpcLine(2, 1, "1", "x", "      "), wrongDate, "pole Splatnost"},
        {gpcLine(2, 1, "1", "x", "290225"), wrongDate, "pole Splatnost"},
        // A digit lost to a blank: the 10th would be read as the 1st, 2026 as 2002.
        {gpcLine(2, 1, "1", "x", "1 0626"), lostDigit, "pole Splatnost: „1 0626“."},
        {gpcLine(2, 1, "1", "x", "10062 "), lostDigit, "pole Splatnost: „10062 “."},
        {gpcLine(2, 1, "1", "x", "1006 6"), lostDigit, "pole Splatnost"},
        {gpcLine(2, 1, "1").left(124), "Řádek výpisu je zkrácený.", "Řádek 3 souboru výpisu, pole Splatnost"},
        // A symbol, an account or a bank code with a character that is no digit pairs with no document or
        // with another one.
        {gpcLine(2, 1, "913689:2"), wrongNumber, "Řádek 3 souboru výpisu, pole Variabilni: „00913689:2“."},
        {gpcLine(2, 1, "1").replace(81, 10, "V000000077"), wrongNumber, "pole Specificky: „V000000077“."},
        {gpcLine(2, 1, "1").replace(73, 4, "{800"), wrongNumber, "pole KodBanky: „{800“."},
        {gpcLine(2, 1, "1").replace(23, 1, "O"), wrongNumber, "pole Protiucet1: „0000O9“."},
        {gpcLine(2, 1, "1").replace(30, 1, "\u00e1"), wrongNumber, "pole Protiucet2"},
        // A blank stands for a digit lost, in a symbol, an account or a bank code as in an amount.
        {gpcLine(2, 1, "126 0001"), lostDigit, "pole Variabilni: „00126 0001“."},
        {gpcLine(2, 1, "1").replace(25, 10, "200 145399"), lostDigit, "pole Protiucet2: „200 145399“."},
        {gpcLine(2, 1, "1").replace(73, 4, "08 0"), lostDigit, "pole KodBanky: „08 0“."},
        {gpcLine(2, 1, "1").replace(81, 10, "0000 00077"), lostDigit, "pole Specificky"},
        {gpcLine(2, 121050, "1").replace(48, 12, " 0000121050 "), lostDigit, "pole Castka: „ 0000121050 “."},
    };
    for (const auto& [line, text, details] : cases) {
        const DecodedStatement decoded =
            decodeStatement(shippedDefinition("ABO.imp"), gpcHeader + gpcLine(2, 5, "1") + line);
        ASSERT_TRUE(decoded.failure) << line.toStdString();
        EXPECT_EQ(decoded.failure->text, text) << line.toStdString();
        EXPECT_THAT(decoded.failure->expanded.toStdString(), HasSubstr(details.toStdString()));
        // The message box shows 250 characters of each text.
        EXPECT_LE(decoded.failure->expanded.size(), 250) << decoded.failure->expanded.toStdString();
        EXPECT_TRUE(decoded.rows.empty());
    }

    for (const char* lost : {"1 23,50", "12 34 567", "1  234"})
        EXPECT_TRUE(decode("Kredit \"TRUE\"\nCastka (1,10)", lost).failure) << lost;
    const QString parts = "CastkaKc (1,8)\nCastkaHal (9,2)";
    EXPECT_EQ(decode("Kredit \"TRUE\"\n" + parts, "   12,5050").failure.value().expanded.section(u'\n', 0, 0),
              "Řádek 1 souboru výpisu, pole CastkaKc: „   12,50“.");
    EXPECT_TRUE(decode("Splatnost \"31.2.2026\"", "x").failure);
    // A credit and a debit on one row would be posted as their sum while the grid shows their difference.
    const Message both = decode("CastkaKredit (1,3)\nCastkaDebetKc (4,1)", "5002").failure.value();
    EXPECT_EQ(both.text, "Řádek výpisu má částku kreditu i debetu.");
    EXPECT_EQ(both.expanded.section(u'\n', 0, 0), "Řádek 1 souboru výpisu, pole CastkaDebet: „2.00“.");
    // So is a sum of the movements under a header that no amount holds: 9 224 times 99 999 999 999,00.
    const QString sumRules =
        "Kredit \"TRUE\"\nHlavicka (1,1) \"H\"\nRadekVypisu (1,1) \"M\"\nCastkaKc (2,11)";
    EXPECT_EQ(decode(sumRules, "H\n" + QString("M99999999999\n").repeated(9224))
                  .failure.value()
                  .expanded.section(u'\n', 0, 0),
              "Řádek 9225 souboru výpisu.");
    EXPECT_FALSE(decode(sumRules, "H\n" + QString("M99999999999\n").repeated(9223)).failure);
    // More than the grid's amount can hold is the definition's fault too, and says where.
    EXPECT_EQ(decode("Kredit \"TRUE\"\nCastkaKc (1,14)", "99999999999999")
                  .failure.value()
                  .expanded.section(u'\n', 0, 0),
              "Řádek 1 souboru výpisu, pole Castka: „99999999999999.00“.");
    EXPECT_EQ(show(decode("Splatnost (1,6) \"DDMMRR\"", " 10626").rows, {f::datum}),
              QStringList{"2026-06-01"});
}

TEST(StatementDecoder, ReadsAWholeCounterAccountOnlyWithAllItsDigits)
{
    // A blank between two digits, or a letter, of a domestic account stands for a digit lost; an IBAN is
    // written in groups, and a foreign one holds letters.
    const std::pair<QString, QString> read[] = {
        {"19-2000145399/0800", "19-2000145399/0800 /"},
        {"  2000145399 / 0800", "2000145399 / 0800 /"},
        // Whole: cut, an IBAN would show another account.
        {"CZ65 0800 0000 1920 0014 5399", "CZ65 0800 0000 1920 0014 5399 /"},
        {"GB29 NWBK 6016 1331 9268 19", "GB29 NWBK 6016 1331 9268 19 /"},
        // The prefix and the number in one field of digits, as the format writes them apart.
        {"0000350000123457", "35-123457 /"},
        {"0000000000123457", "123457 /"},
        {"1234567899", "1234567899 /"},
    };
    for (const auto& [line, expected] : read) {
        const DecodedStatement decoded = decode("Protiucet (1,30)", "\n" + line.leftJustified(30));
        ASSERT_FALSE(decoded.failure) << line.toStdString();
        EXPECT_EQ(show(decoded.rows, {f::protiucet}), QStringList{expected});
    }
    for (const QString line : {"19-200 145399", "200014539 9/0800", "19-2000I45399", "O19-2000145399"}) {
        const DecodedStatement decoded = decode("Protiucet (1,30)", "\n" + line.leftJustified(30));
        ASSERT_TRUE(decoded.failure) << line.toStdString();
        EXPECT_EQ(decoded.failure->text, "Číslo na řádku výpisu obsahuje jiné znaky než číslice.");
        EXPECT_EQ(decoded.failure->expanded.section(u'\n', 0, 0),
                  "Řádek 2 souboru výpisu, pole Protiucet: „" + line.leftJustified(30) + "“.");
        EXPECT_LE(decoded.failure->expanded.size(), 250) << decoded.failure->expanded.toStdString();
    }
}

TEST(StatementDecoder, RefusesAFigureThatItsLineCutsShort)
{
    const QString cut = "Řádek výpisu je zkrácený.";
    const struct {
        QString rules, line, details;
    } cases[] = {
        // The amount is the last field: 985,40 would be read as 9,85 or 0,98, or as nothing.
        {"Kredit \"TRUE\"\nPopis (1,5)\nCastka (6,10)", "Nájem    985", "pole Castka: „    985“."},
        {"Kredit \"TRUE\"\nPopis (1,5)\nCastka (6,10)", "Nájem    98", "pole Castka: „    98“."},
        {"Kredit \"TRUE\"\nPopis (1,5)\nCastka (6,10)", "Nájem", "pole Castka: „“."},
        // 1 210,50 would be read as 1 210,00.
        {"Kredit \"TRUE\"\nCastkaKc (1,7)\nCastkaHal (8,2)", "   1210", "pole CastkaHal: „“."},
        {"CastkaKredit (1,10)", "      98", "pole CastkaKredit: „      98“."},
        {"Splatnost (1,6) \"DDMMRR\"", "10062", "pole Splatnost: „10062“."},
        {"Variabilni (1,10)", "00000077", "pole Variabilni: „00000077“."},
        {"Specificky (1,10)", "0000000", "pole Specificky: „0000000“."},
        {"KodBanky (1,4)", "080", "pole KodBanky: „080“."},
        {"Protiucet1 (1,6)\nProtiucet2 (7,10)", "000019200014539", "pole Protiucet2: „200014539“."},
        {"Protiucet (1,13)", "19-20001453", "pole Protiucet: „19-20001453“."},
    };
    for (const auto& [rules, line, details] : cases) {
        const DecodedStatement decoded = decode(rules, "\n" + line);
        ASSERT_TRUE(decoded.failure) << line.toStdString();
        EXPECT_EQ(decoded.failure->text, cut) << line.toStdString();
        EXPECT_EQ(decoded.failure->expanded.section(u'\n', 0, 0).toStdString(),
                  "Řádek 2 souboru výpisu, " + details.toStdString());
        EXPECT_TRUE(decoded.rows.empty());
    }
    // A text may be short, as a line whose trailing blanks were trimmed is; a figure that ends with its line
    // is whole.
    EXPECT_EQ(
        show(decode("Kredit \"TRUE\"\nCastka (1,6)\nPopis (7,20)", "012100Nájem").rows, {f::text, f::kredit}),
        QStringList{"Nájem|121"});
    // A pattern as long as its field is the definition's fault, whatever the line.
    for (const QString line : {"10062026", "1006"})
        EXPECT_EQ(decode("Splatnost (1,8) \"DDMMRR\"", line).failure.value().text,
                  "Neplatná definice datumu splatnosti v souboru předpisu.");
}

TEST(StatementDecoder, SaysThatAFileHoldsNoLineOfTheDefinition)
{
    for (const QByteArray& file : {QByteArray(), toCp1250(gpcHeader + "\r\n")}) {
        const DecodedStatement decoded = decodeStatementFile(shippedDefinition("ABO.imp"), file);
        ASSERT_TRUE(decoded.failure) << file.left(40).toStdString();
        EXPECT_EQ(decoded.failure->text, "Soubor neobsahuje žádný řádek výpisu podle vybraného předpisu.");
        EXPECT_TRUE(decoded.rows.empty());
    }
    // Without its line ends, the header and its movements are records on one line.
    const QString statement = gpcHeader + gpcLine(2, 121050, "12600001") + gpcLine(1, 500, "12600002");
    EXPECT_EQ(decodeStatementFile(shippedDefinition("ABO.imp"), toCp1250(QString(statement).remove("\r\n")))
                  .failure.value()
                  .text,
              "Na řádku výpisu stojí dva záznamy.");
}

TEST(StatementDecoder, RefusesAFileOrAPartOfItInUtf16)
{
    // Joined behind another, a statement of another account in UTF-16 was passed over as records that the
    // definition does not read.
    const QString first = gpcHeaderOf(0, 100) + gpcLine(2, 100, "1");
    const QString second = gpcHeaderOf(0, 200, "0000190000123457", 13, "110626") + gpcLine(2, 200, "2");
    const struct {
        QByteArray file;
        int line;
    } cases[] = {
        {inUtf16(first), 1},
        {toCp1250(first) + inUtf16(second), 3},
        {first.toUtf8() + inUtf16(second, false), 3},
        {toCp1250(first + "078Žluťoučký kůň\r\n") + inUtf16(second), 4},
    };
    for (const auto& [file, line] : cases) {
        const DecodedStatement decoded = decodeStatementFile(shippedDefinition("ABO.imp"), file);
        ASSERT_TRUE(decoded.failure) << file.toHex().left(80).toStdString();
        EXPECT_EQ(decoded.failure->text, "Soubor výpisu není text v kódování Windows-1250 ani UTF-8.");
        EXPECT_THAT(decoded.failure->expanded.toStdString(),
                    testing::StartsWith(QString("Řádek %1 souboru výpisu").arg(line).toStdString()));
        EXPECT_LE(decoded.failure->expanded.size(), 250);
        EXPECT_THAT(decoded.rows, IsEmpty());
    }
}

TEST(StatementDecoder, ReadsInCodePage1250WhatOnlyHappensToBeUtf8)
{
    // "ÝŠ" and "ÍŽ" are bytes DD 8A and CD 8E, valid UTF-8 of two other letters: read so, each would shift
    // the fields after it by one place.
    for (const QString text : {"ÝŠ", "ÍŽ", "ÝŠ ÍŽ"}) {
        const QString statement = gpcHeader + gpcLine(2, 121050, "12600001", text) + gpcLine(1, 500, "7");
        const DecodedStatement decoded =
            decodeStatementFile(shippedDefinition("ABO.imp"), toCp1250(statement));
        EXPECT_FALSE(decoded.failure) << text.toStdString();
        EXPECT_THAT(show(decoded.rows, {f::datum, f::castka, f::text}),
                    ElementsAre("2026-06-10|1210.5|" + text, "2026-06-10|-5|Platba"));
        // A fault of the file is told as it is, and the definition is not blamed for the code page.
        const DecodedStatement faulty =
            decodeStatementFile(shippedDefinition("ABO.imp"),
                                toCp1250(QString(statement).replace("0000000005001", "00000000O5001")));
        ASSERT_TRUE(faulty.failure);
        EXPECT_EQ(faulty.failure->text, "Částka na řádku výpisu není číslo.");
        EXPECT_EQ(faulty.failure->expanded.section(u'\n', 0, 0),
                  "Řádek 3 souboru výpisu, pole Castka: „00000000O500“.");
    }
}

TEST(StatementDecoder, ReadsEachCodePageInWhichAloneTheStatementReads)
{
    // Windows-1250 whose "ÝŠ" form valid UTF-8 three times and whose "č" breaks it once.
    const QString cp1250 = gpcHeaderOf(0, 4) + gpcLine(2, 1, "1", "VÝŠE NAJMU")
                           + gpcLine(2, 1, "2", "VÝŠE ZALOHY") + gpcLine(2, 1, "3", "VÝŠE")
                           + gpcLine(2, 1, "4", "čaj");
    // UTF-8 without its mark, whose only letters are of another script.
    const QString utf8 = gpcHeaderOf(0, 1) + gpcLine(2, 1, "1", "Иван Петренко");
    for (const QByteArray& file : {toCp1250(cp1250), utf8.toUtf8()})
        EXPECT_FALSE(decodeStatementFile(shippedDefinition("ABO.imp"), file).failure) << file.toStdString();
    EXPECT_THAT(show(decodeStatementFile(shippedDefinition("ABO.imp"), toCp1250(cp1250)).rows, {f::text}),
                ElementsAre("VÝŠE NAJMU", "VÝŠE ZALOHY", "VÝŠE", "čaj"));
    EXPECT_THAT(show(decodeStatementFile(shippedDefinition("ABO.imp"), utf8.toUtf8()).rows, {f::text}),
                ElementsAre("Иван Петренко"));
}

QStringList headersOf(const DecodedStatement& decoded)
{
    QStringList headers;
    for (const StatementHeader& header : decoded.headers)
        headers << QString("%1|%2|%3|%4|%5|%6|%7")
                           .arg(header.line)
                           .arg(header.account, header.number, header.date.toString(Qt::ISODate),
                                header.oldBalance.value_or(-1).toString(),
                                header.newBalance.value_or(-1).toString(), header.movements.toString())
                       + QString("|%1 %2|%3 %4")
                             .arg(header.debitTurnover.value_or(-1).toString(), header.debits.toString(),
                                  header.creditTurnover.value_or(-1).toString(), header.credits.toString());
    return headers;
}

TEST(StatementDecoder, ReadsTheHeaderOfEachStatementWithWhatItsMovementsAddUpTo)
{
    // A reversal is read as a row of 0, and counts as the format says: that of a debit (4) gives the money
    // back, that of a credit (5) takes it. The debit turnover is the debits less their reversals, the
    // credit turnover the credits less theirs; a turnover is negative where the reversals prevail.
    const QString first = gpcHeaderOf(-100000, 126050, "0000192000145399", 12, "100626", {{-9500, 116550}})
                          + onAccount(gpcLine(2, 121050, "1") + gpcLine(1, 500, "2") + gpcLine(4, 10000, "3")
                                          + gpcLine(5, 4500, "4"),
                                      "0000192000145399");
    const QString second = gpcHeaderOf(126050, 0, "0000001234567899", 7, "300626") + gpcLine(1, 126050, "5");
    const DecodedStatement decoded = decodeStatement(shippedDefinition("ABO.imp"), first + second);
    ASSERT_FALSE(decoded.failure) << decoded.failure->expanded.toStdString();
    EXPECT_THAT(headersOf(decoded),
                ElementsAre("1|19-2000145399|12|2026-06-10|-1000|1260.5|1260.5|-95 -95|1165.5 1165.5",
                            "6|1234567899|7|2026-06-30|1260.5|0|-1260.5|1260.5 1260.5|0 0"));
    EXPECT_FALSE(turnoverQuestion(decoded));
    // Two movements that cancel each other missing: the balances agree, the turnovers do not.
    const DecodedStatement partial =
        decodeStatement(shippedDefinition("ABO.imp"),
                        gpcHeaderOf(1000000, 900000, "0000001234567899", 12, "100626", {{200000, 100000}})
                            + gpcLine(1, 100000, "1"));
    EXPECT_FALSE(unbalancedQuestion(partial));
    const Message turnovers = turnoverQuestion(partial).value();
    EXPECT_EQ(turnovers.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(turnovers.text, "Výpis č. 12 z 10.06.2026\nObrat debet podle hlavičky: 2 000,00\n"
                              "Výdaje ve výpisu: 1 000,00\nObrat kredit podle hlavičky: 1 000,00\n"
                              "Příjmy ve výpisu: 0,00\n\nVýpis je neúplný nebo poškozený. Chcete jej přesto "
                              "načíst?");
    EXPECT_THAT(show(decoded.rows, {f::castka, f::variabilni}),
                ElementsAre("1210.5|1", "-5|2", "0|3", "0|4", "-1260.5|5"));

    // Its figures are read whole or refuse the file, as those of a movement do.
    const QString movement = gpcLine(2, 100, "1");
    const struct {
        QString header, text, details;
    } damaged[] = {
        {gpcHeader.left(59) + "x" + gpcHeader.mid(60), "Znaménko zůstatku v hlavičce výpisu není + ani -.",
         "Řádek 1 souboru výpisu, pole StaryZustatekZnamenko: „x“."},
        {gpcHeader.left(50) + "O" + gpcHeader.mid(51), "Částka na řádku výpisu není číslo.",
         "pole StaryZustatek: „00000O00000000“."},
        {gpcHeader.left(12) + " " + gpcHeader.mid(13), "Na místě číslice na řádku výpisu je mezera.",
         "pole Ucet2: „123 567899“."},
        {gpcHeader.left(12) + "x" + gpcHeader.mid(13),
         "Číslo na řádku výpisu obsahuje jiné znaky než číslice.", "pole Ucet2: „123x567899“."},
        {gpcHeader.left(70) + "\r\n", "Řádek výpisu je zkrácený.", "pole NovyZustatek: „0000000000“."},
        {gpcHeader.left(80) + "I" + gpcHeader.mid(81), "Částka na řádku výpisu není číslo.",
         "pole ObratDebet: „00000I00000000“."},
        {gpcHeader.left(104) + "+" + gpcHeader.mid(105), "", ""},
        {gpcHeader.left(104) + "x" + gpcHeader.mid(105), "Znaménko obratu v hlavičce výpisu není 0, + ani -.",
         "Řádek 1 souboru výpisu, pole ObratKreditZnamenko: „x“."},
        {gpcHeader.left(90) + QString(14, u' ') + gpcHeader.mid(104), "Obrat v hlavičce výpisu chybí.",
         "pole ObratKredit"},
        // The day of the old balance carries no value that the program keeps, and is passed over.
        {gpcHeader.left(41) + "O" + gpcHeader.mid(42), "", ""},
        {gpcHeader.left(39) + "310226" + gpcHeader.mid(45), "", ""},
        // The format pads each figure with zeros: a blank before its digits is a digit lost.
        {gpcHeader.left(45) + " " + gpcHeader.mid(46), "Na místě číslice na řádku výpisu je mezera.",
         "pole StaryZustatek: „ 0000000000000“."},
        {gpcHeader.left(105) + " 12" + gpcHeader.mid(108), "Na místě číslice na řádku výpisu je mezera.",
         "pole CisloVypisu: „ 12“."},
    };
    for (const auto& [header, text, details] : damaged) {
        const DecodedStatement refused = decodeStatement(shippedDefinition("ABO.imp"), header + movement);
        if (text.isEmpty()) {
            EXPECT_FALSE(refused.failure) << header.toStdString();
            continue;
        }
        ASSERT_TRUE(refused.failure) << header.toStdString();
        EXPECT_EQ(refused.failure->text, text);
        EXPECT_THAT(refused.failure->expanded.toStdString(), HasSubstr(details.toStdString()));
    }

    // A definition that reads no header reads the movements as before.
    QStringList withoutHeader = shippedDefinition("ABO.imp");
    withoutHeader.removeIf([](const QString& line) {
        return QRegularExpression(
                   "^(Hlavicka|Ucet|StaryZustatek|NovyZustatek|CisloVypisu|DatumVypisu|JinyZaznam)")
            .match(line)
            .hasMatch();
    });
    const DecodedStatement plain = decodeStatement(withoutHeader, first);
    EXPECT_THAT(plain.headers, IsEmpty());
    EXPECT_THAT(show(plain.rows, {f::castka}), ElementsAre("1210.5", "-5", "0", "0"));

    // A definition of the user's own that reads one turnover and one balance: what it does not read is no
    // figure of 0 to be asked about. The turnover it reads is held against the movements, the balance alone
    // against nothing.
    QStringList some = shippedDefinition("ABO.imp");
    some.removeIf([](const QString& line) {
        return QRegularExpression("^(ObratDebet|NovyZustatek)").match(line).hasMatch();
    });
    const QString credited = gpcHeaderOf(1000000, 1121000) + gpcLine(2, 121000, "1");
    const DecodedStatement partly = decodeStatement(some, credited);
    ASSERT_FALSE(partly.failure) << partly.failure->expanded.toStdString();
    EXPECT_THAT(headersOf(partly), ElementsAre("1|1234567899|12|2026-06-10|-1|-1|1210|-1 0|1210 1210"));
    EXPECT_FALSE(unbalancedQuestion(partly));
    EXPECT_FALSE(turnoverQuestion(partly));
    EXPECT_FALSE(sequenceQuestion(
        decodeStatement(some, credited + gpcHeaderOf(500, 121500, "0000001234567899", 13, "110626")
                                  + gpcLine(2, 121000, "2"))));
    const Message missing = turnoverQuestion(decodeStatement(some, credited + gpcLine(2, 500, "2"))).value();
    EXPECT_EQ(missing.text,
              "Výpis č. 12 z 10.06.2026\nObrat kredit podle hlavičky: 1 210,00\n"
              "Příjmy ve výpisu: 1 215,00\n\nVýpis je neúplný nebo poškozený. Chcete jej přesto "
              "načíst?");
}

TEST(StatementDecoder, AsksOfAStatementOfAnotherAccountOrWithMovementsThatMissItsBalances)
{
    const auto decoded = [](const QString& statement) {
        return decodeStatement(shippedDefinition("ABO.imp"), statement);
    };
    const DecodedStatement other = decoded(gpcHeaderOf(0, 100, "0000190000123457")
                                           + onAccount(gpcLine(2, 100, "1"), "0000190000123457"));
    // Prefix and number compare without their leading zeros and the bank's code.
    // A blank may stand for the slash before the bank's code.
    for (const QString same :
         {"19-123457", "000019-0000123457/0100", " 19 - 123457 ", "190000123457", "0000190000123457/0800",
          "CZ65 0800 0000 1900 0012 3457", "19-123457 0100", "190000123457 0800 "})
        EXPECT_FALSE(otherAccountQuestion(other, "B", same)) << same.toStdString();
    EXPECT_FALSE(otherAccountQuestion(other, "B", ""));
    // A series without an account takes the statements of one account, but of two the movements of one or
    // the other would go into a bank that is not theirs.
    const QString crowns = gpcHeaderOf(0, 100) + gpcLine(2, 100, "1");
    EXPECT_FALSE(otherAccountQuestion(
        decoded(crowns + gpcHeaderOf(100, 300, "0000001234567899", 13) + gpcLine(2, 200, "2")), "B", ""));
    const Message several =
        otherAccountQuestion(decoded(crowns + gpcHeaderOf(0, 100, "0000190000123457")
                                     + onAccount(gpcLine(2, 100, "2"), "0000190000123457")),
                             "BBB", "", "Chcete jeho pohyby přesto účtovat do banky BBB?")
            .value();
    EXPECT_EQ(several.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(several.instruction, "Soubor obsahuje výpisy více účtů.");
    EXPECT_EQ(several.text,
              "Účty ve výpisu: 1234567899, 19-123457\nBanka BBB nemá zapsaný účet, pohyby všech "
              "účtů by se zaúčtovaly do ní.\n\nChcete jeho pohyby přesto účtovat do banky BBB?");
    EXPECT_THAT(several.expanded.toStdString(),
                testing::StartsWith("Hlavičky výpisů jsou na řádcích 1 a 3 souboru. Zapište k řadě BBB"));
    for (const QString another :
         {"123457", "19123457", "190123457", "CZ65 0800 0000 0000 0012 3457", "19 123457", "19 - 1234"})
        EXPECT_TRUE(otherAccountQuestion(other, "B", another)) << another.toStdString();
    const Message asked = otherAccountQuestion(other, "B", "1234567899").value();
    EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(asked.instruction, "Výpis je z jiného účtu, než má banka B.");
    EXPECT_THAT(asked.text.toStdString(), HasSubstr("Účet ve výpisu: 19-123457\nÚčet banky B: 1234567899"));
    EXPECT_FALSE(unbalancedQuestion(other));

    // The second movement lost with its line: 12,00 is missing.
    const DecodedStatement missing =
        decoded(gpcHeaderOf(5000, 2750) + gpcLine(2, 950, "1") + gpcLine(5, 2000, "3"));
    ASSERT_FALSE(missing.failure);
    EXPECT_THAT(show(missing.rows, {f::variabilni}), ElementsAre("1", "3"));
    const Message unbalanced = unbalancedQuestion(missing).value();
    EXPECT_EQ(unbalanced.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(unbalanced.text, "Výpis č. 12 z 10.06.2026\nZměna zůstatku podle hlavičky: -22,50\n"
                               "Příjmy bez výdajů ve výpisu: -10,50\nRozdíl: -12,00\n\n"
                               "Výpis může být neúplný nebo poškozený. Chcete jej přesto načíst?");
    EXPECT_EQ(unbalanced.expanded,
              "Hlavička na řádku 1: počáteční zůstatek 50,00, konečný 27,50. Storno výdaje se přičítá, "
              "storno příjmu odečítá. Některé banky vydávají jen vybrané pohyby dne se zůstatky celého dne; "
              "jinak stáhněte výpis z banky znovu.");
    EXPECT_FALSE(otherAccountQuestion(missing, "B", "1234567899"));
    EXPECT_FALSE(unheadedQuestion(missing));

    // Movements under no header, the header missing or, under a definition that does not name the records
    // that it passes over, its record type damaged, have neither an account nor balances to be held against:
    // a movement lost beside them would go unnoticed.
    const QString movements = gpcLine(2, 950, "1") + gpcLine(1, 1200, "2");
    QStringList passingAll = shippedDefinition("ABO.imp");
    passingAll.removeIf([](const QString& line) { return line.startsWith("JinyZaznam"); });
    const struct {
        QString statement;
        qsizetype rows, line;
        QStringList definition;
    } unheaded[] = {
        {"0O4" + gpcHeaderOf(0, -250).mid(3) + movements, 2, 2, passingAll},
        {movements, 2, 1, shippedDefinition("ABO.imp")},
        {movements + gpcHeaderOf(0, 950) + gpcLine(2, 950, "3"), 2, 1, shippedDefinition("ABO.imp")},
    };
    for (const auto& [statement, rows, line, definition] : unheaded) {
        const DecodedStatement read = decodeStatement(definition, statement);
        ASSERT_FALSE(read.failure) << statement.toStdString();
        const Message asked = unheadedQuestion(read).value();
        EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
        EXPECT_EQ(asked.instruction, "Pohyby výpisu nestojí pod jeho hlavičkou.");
        EXPECT_THAT(asked.text.toStdString(),
                    HasSubstr(QString("Pohybů bez hlavičky: %1\n").arg(rows).toStdString()));
        EXPECT_EQ(asked.expanded.section(u'.', 0, 0),
                  QString("Řádek %1 souboru výpisu je první z nich").arg(line));
    }
    EXPECT_FALSE(unheadedQuestion(decoded(gpcHeaderOf(0, -250) + movements)));
    // A definition that reads no header asks nothing of them.
    EXPECT_FALSE(unheadedQuestion(decode("RadekVypisu (1,3) \"075\"\nCastka (49,12)", movements)));

    // But it holds the account that a movement names as its own against the bank's, as a header's would be.
    const QString own = "Kredit \"TRUE\"\nRadekVypisu (1,3) \"075\"\nUcetPohybu (4,16)\nCastka (49,12)";
    const DecodedStatement mixed =
        decode(own, movements + onAccount(gpcLine(2, 300, "3"), "0000190000123457"));
    ASSERT_FALSE(mixed.failure) << mixed.failure->expanded.toStdString();
    EXPECT_FALSE(otherAccountQuestion(decode(own, movements), "B", "1234567899"));
    EXPECT_FALSE(otherAccountQuestion(decode(own, movements), "B", ""));
    const Message foreign = otherAccountQuestion(mixed, "B", "1234567899").value();
    EXPECT_EQ(foreign.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(foreign.instruction, "Výpis je z jiného účtu, než má banka B.");
    EXPECT_THAT(foreign.text.toStdString(),
                testing::StartsWith("Pohyb bez hlavičky na řádku 3 souboru\nÚčet ve výpisu: 19-123457\nÚčet "
                                    "banky B: 1234567899"));
    EXPECT_THAT(foreign.expanded.toStdString(), testing::StartsWith("Pohyb je na řádku 3 souboru."));
    const Message two = otherAccountQuestion(mixed, "B", "").value();
    EXPECT_EQ(two.instruction, "Soubor obsahuje výpisy více účtů.");
    EXPECT_THAT(two.text.toStdString(), testing::StartsWith("Účty ve výpisu: 1234567899, 19-123457\n"));
    EXPECT_THAT(two.expanded.toStdString(), testing::StartsWith("Účty uvádějí řádky 1 a 3 souboru."));
}

TEST(StatementDecoder, HoldsAHeadersAccountReadInPartOrInOneFieldAgainstTheBanks)
{
    // The shipped definition with the header's account read otherwise.
    const auto reading = [](const QString& account) {
        QStringList definition = shippedDefinition("ABO.imp");
        definition.removeIf(
            [](const QString& line) { return line.startsWith("Ucet1") || line.startsWith("Ucet2"); });
        definition.append(account.split(u'\n'));
        return definition;
    };
    const QString statement =
        gpcHeaderOf(0, 100, "0000192000145399") + onAccount(gpcLine(2, 100, "1"), "0000192000145399");

    // The number alone is held against the bank's number: only another number is another account.
    const DecodedStatement number = decodeStatement(reading("Ucet2 (10,10)"), statement);
    ASSERT_FALSE(number.failure) << number.failure->expanded.toStdString();
    for (const QString same : {"19-2000145399", "2000145399", "000019-2000145399/0800"})
        EXPECT_FALSE(otherAccountQuestion(number, "B", same)) << same.toStdString();
    EXPECT_EQ(otherAccountQuestion(number, "B", "19-1234567899").value().instruction,
              "Výpis je z jiného účtu, než má banka B.");
    // Its movements' own accounts are held against it so too.
    EXPECT_EQ(decodeStatement(reading("Ucet2 (10,10)"),
                              statement + onAccount(gpcLine(2, 100, "2"), "0000191234567899"))
                  .failure.value()
                  .text,
              "Pohyb na řádku výpisu je z jiného účtu než výpis.");

    // One field of sixteen places holds the prefix too.
    const DecodedStatement whole = decodeStatement(reading("Ucet2 (4,16)"), statement);
    ASSERT_FALSE(whole.failure) << whole.failure->expanded.toStdString();
    EXPECT_FALSE(otherAccountQuestion(whole, "B", "19-2000145399"));
    EXPECT_TRUE(otherAccountQuestion(whole, "B", "2000145399"));

    // The prefix alone would hold the account against nothing.
    const Message prefix = decodeStatement(reading("Ucet1 (4,6)"), statement).failure.value();
    EXPECT_EQ(prefix.text, "Předpis čte z účtu výpisu jen předčíslí.");
    EXPECT_THAT(prefix.expanded.toStdString(), HasSubstr("Doplňte do předpisu řádek Ucet2"));
    EXPECT_LE(prefix.expanded.size(), 250);
}

TEST(StatementDecoder, ReadsAnAccountWhoseDigitsTheBankWritesInAnotherOrder)
{
    // The help's example: the ten digits of the number before the six of the prefix.
    const QString order = "\"11,12,13,14,15,16,1,2,3,4,5,6,7,8,9,10,\"";
    QStringList internal = shippedDefinition("ABO.imp");
    internal.removeIf([](const QString& line) {
        return QRegularExpression("^(UcetPohybu|Protiucet1|Protiucet2|Ucet1|Ucet2)\\b")
            .match(line)
            .hasMatch();
    });
    internal << "UcetPohybu (4,16) " + order << "Protiucet (20,16) " + order << "Ucet2 (4,16) " + order;
    // The account 19-2000145399 from the account 35-123457.
    const QString statement =
        gpcHeaderOf(0, 100, "2000145399000019")
        + onAccount(gpcLine(2, 100, "1"), "2000145399000019").replace(19, 16, "0000123457000035");

    const DecodedStatement decoded = decodeStatement(internal, statement);
    ASSERT_FALSE(decoded.failure) << decoded.failure->expanded.toStdString();
    ASSERT_EQ(decoded.headers.size(), 1);
    EXPECT_EQ(decoded.headers[0].account, "19-2000145399");
    EXPECT_EQ(show(decoded.rows, {f::protiucet}), QStringList{"35-123457 / 0800"});
    EXPECT_FALSE(otherAccountQuestion(decoded, "B", "19-2000145399"));
    // Read in the order of the shipped definition it is another account.
    EXPECT_TRUE(
        otherAccountQuestion(decodeStatement(shippedDefinition("ABO.imp"), statement), "B", "19-2000145399"));
}

TEST(StatementDecoder, RefusesAMovementOfNoDirectionThatItsDefinitionKnowsOrWithoutAnAmount)
{
    // Under the shipped definition a movement is a debit (1), a credit (2) or the reversal of one (4, 5);
    // another code, or an amount of blanks, would be read as a movement of 0.
    const QString notAMovement = "Řádek výpisu není příjem ani výdaj.";
    const QString noAmount = "Částka na řádku výpisu chybí.";
    const QString sound = gpcLine(2, 121000, "1");
    const struct {
        QString line, text, details;
    } cases[] = {
        {QString(sound).replace(60, 1, "3"), notAMovement, "Řádek 3 souboru výpisu, pole Kredit: „3“."},
        {QString(sound).replace(60, 1, "0"), notAMovement, "pole Kredit: „0“."},
        {QString(sound).replace(60, 1, " "), notAMovement, "pole Kredit: „ “."},
        {QString(sound).replace(60, 1, "C"), notAMovement, "pole Kredit: „C“."},
        {QString(sound).replace(48, 12, QString(12, u' ')), noAmount,
         "Řádek 3 souboru výpisu, pole Castka: „"},
        {gpcLine(4, 0, "1").replace(48, 12, QString(12, u' ')), noAmount, "pole Castka"},
    };
    for (const auto& [line, text, details] : cases) {
        const DecodedStatement decoded =
            decodeStatement(shippedDefinition("ABO.imp"), gpcHeader + gpcLine(2, 5, "1") + line);
        ASSERT_TRUE(decoded.failure) << line.toStdString();
        EXPECT_EQ(decoded.failure->instruction, "Výpis nelze načíst.");
        EXPECT_EQ(decoded.failure->text, text) << line.toStdString();
        EXPECT_THAT(decoded.failure->expanded.toStdString(), HasSubstr(details.toStdString()));
        EXPECT_THAT(decoded.rows, IsEmpty());
    }
    EXPECT_THAT(decodeStatement(shippedDefinition("ABO.imp"), gpcHeader + QString(sound).replace(60, 1, "3"))
                    .failure.value()
                    .expanded.toStdString(),
                HasSubstr("Předpis zná jen příjem „2“, výdaj „1“, storno výdaje „4“, storno příjmu „5“. "
                          "Značí-li banka storna jinými kódy, zapište je do řádků StornoDebet a StornoKredit "
                          "předpisu."));
    // A bank that marks the reversal of a debit by 3 and that of a credit by 4 is read as its definition
    // is told.
    QStringList otherCodes = shippedDefinition("ABO.imp");
    otherCodes.replaceInStrings(QRegularExpression(R"(^StornoDebet.*)"), R"(StornoDebet (61,1) "3")");
    otherCodes.replaceInStrings(QRegularExpression(R"(^StornoKredit.*)"), R"(StornoKredit (61,1) "4")");
    const DecodedStatement reversals = decodeStatement(
        otherCodes, gpcHeaderOf(0, 0, "0000001234567899", 12, "100626", {{-500, -700}})
                        + QString(gpcLine(2, 500, "1")).replace(60, 1, "3") + gpcLine(4, 700, "2"));
    ASSERT_FALSE(reversals.failure) << reversals.failure->expanded.toStdString();
    EXPECT_THAT(headersOf(reversals), ElementsAre("1|1234567899|12|2026-06-10|0|0|-2|-5 -5|-7 -7"));

    // A definition of the user's own is held to what it says: the earlier one read no reversal.
    const DecodedStatement earlier =
        decodeStatement(shippedDefinition("drivejsi/ABO.imp.1"), gpcLine(2, 5, "1") + gpcLine(4, 100, "2"));
    ASSERT_TRUE(earlier.failure);
    EXPECT_EQ(earlier.failure->text, notAMovement);
    EXPECT_THAT(earlier.failure->expanded.toStdString(),
                HasSubstr("Řádek 2 souboru výpisu, pole Kredit: „4“."));
    const struct {
        QString rules, line, details;
    } own[] = {
        {"Kredit \"TRUE\"\nCastka (1,12)", QString(12, u' ') + "|", "pole Castka: „            “."},
        {"Debet (1,1) \"D\"\nCastkaKc (2,6)\nCastkaHal (8,2)", "D        |", "pole CastkaKc: „      “."},
        {"CastkaKredit (1,5)\nCastkaDebet (6,5)", "          |", "pole CastkaKredit: „     “."},
        // A column of credits alone, or of debits alone, has no other amount to stand for it.
        {"CastkaKredit (1,5)\nPopis (6,3)", "     abc", "pole CastkaKredit: „     “."},
        {"CastkaDebetKc (1,5)\nCastkaDebetHal (6,2)\nPopis (8,3)", "       abc",
         "pole CastkaDebetKc: „     “."},
        {"Hlavicka (1,1) \"H\"\nRadekVypisu (1,1) \"M\"\nStaryZustatek (2,5)\nNovyZustatek (7,5)",
         "H     00000", "pole StaryZustatek: „     “."},
    };
    for (const auto& [rules, line, details] : own) {
        const DecodedStatement decoded = decode(rules, "\n" + line);
        ASSERT_TRUE(decoded.failure) << rules.toStdString();
        EXPECT_THAT(decoded.failure->text.toStdString(), testing::EndsWith("chybí."));
        EXPECT_EQ(decoded.failure->expanded.section(u'\n', 0, 0).toStdString(),
                  "Řádek 2 souboru výpisu, " + details.toStdString());
    }
    // Either of two columns may be blank, and so may the hellers beside the crowns.
    EXPECT_EQ(show(decode("CastkaKredit (1,5)\nCastkaDebet (6,5)", "     00120|").rows, {f::castka}),
              QStringList{"-1.2"});
    EXPECT_EQ(
        show(decode("Kredit \"TRUE\"\nCastkaKc (1,6)\nCastkaHal (8,2)", "    12   |").rows, {f::castka}),
        QStringList{"12"});
}

TEST(StatementDecoder, RefusesAnAmountThatNoDirectionTakes)
{
    // Without a direction of its own the amount of a line would go nowhere, and the movement be one of 0:
    // a definition that reads none, one whose constant is no TRUE, and a line of a code that the definition
    // does not know beside its columns of credits and debits.
    const QString columns = "Kredit (7,1) \"C\"\nDebet (7,1) \"D\"\nCastka (1,6)\nCastkaKredit (8,5)\n"
                            "CastkaDebet (13,5)";
    const struct {
        QString rules, line, text, field;
    } cases[] = {
        {"Castka (1,6)", "000150", "Předpis čte částku pohybu, ale ne jeho směr.", "Castka: „000150“"},
        {"CastkaKc (1,4)\nCastkaHal (5,2)", "000150", "Předpis čte částku pohybu, ale ne jeho směr.",
         "CastkaKc: „0001“"},
        {"Kredit \"true\"\nCastka (1,3)", "123", "Předpis čte částku pohybu, ale ne jeho směr.",
         "Castka: „123“"},
        {columns, "000150X     00020", "Řádek výpisu není příjem ani výdaj.", "Kredit: „X“"},
    };
    for (const auto& [rules, line, text, field] : cases) {
        const DecodedStatement decoded = decode(rules, line);
        ASSERT_TRUE(decoded.failure) << rules.toStdString();
        EXPECT_EQ(decoded.failure->text, text) << rules.toStdString();
        EXPECT_THAT(decoded.failure->expanded.toStdString(),
                    HasSubstr("Řádek 1 souboru výpisu, pole " + field.toStdString()));
        EXPECT_THAT(decoded.rows, IsEmpty());
    }
    // A direction read, or a constant one, takes the amount; a line of no code takes its columns when it has
    // no amount apart from them.
    EXPECT_EQ(show(decode("Kredit \"TRUE\"\nCastka (1,6)", "000150").rows, {f::castka}), QStringList{"1.5"});
    EXPECT_EQ(show(decode(columns, "000150D").rows, {f::castka}), QStringList{"-1.5"});
    EXPECT_EQ(show(decode(columns, "000000X00300     ").rows, {f::castka}), QStringList{"3"});
}

TEST(StatementDecoder, ReadsEachLineWholeAndRefusesOneWithoutLineEnds)
{
    // A thousand movements without line ends, under a definition that reads no header: pieces of the line
    // could begin as a movement.
    const QStringList earlier = shippedDefinition("drivejsi/ABO.imp.1");
    QString joined;
    for (int i = 1; i <= 1000; ++i)
        joined += gpcLine(2, i, QString::number(i)).chopped(2);
    for (const QString& statement : {joined, gpcHeader + joined + "\r\n"}) {
        const DecodedStatement decoded = decodeStatement(shippedDefinition("ABO.imp"), statement);
        ASSERT_TRUE(decoded.failure);
        EXPECT_EQ(decoded.failure->text, "Soubor výpisu nemá konce řádků.");
        EXPECT_THAT(decoded.failure->expanded.toStdString(),
                    HasSubstr(QString("souboru výpisu má 128 000 znaků, víc než 5 000.").toStdString()));
        EXPECT_EQ(decodeStatement(earlier, statement).failure.value().text,
                  "Soubor výpisu nemá konce řádků.");
    }
    // Two records whose line end was lost: the second was passed over without a word where no header could
    // miss its amount.
    for (const QString& statement :
         {gpcLine(2, 100, "1").chopped(2) + gpcLine(2, 200, "2"),
          gpcLine(2, 100, "1").chopped(2) + gpcLine(1, 300, "3").chopped(2) + "  " + gpcLine(2, 200, "2")}) {
        const DecodedStatement decoded = decodeStatement(earlier, statement);
        ASSERT_TRUE(decoded.failure) << statement.toStdString();
        EXPECT_EQ(decoded.failure->text, "Na řádku výpisu stojí dva záznamy.");
        EXPECT_THAT(decoded.failure->expanded.toStdString(),
                    HasSubstr("a od 129. znaku na něm začíná další záznam"));
        EXPECT_THAT(decoded.rows, IsEmpty());
    }
    // So is a movement behind a record that the definition does not read, as the header under one that reads
    // none; and a header written without the blanks that end it holds its movement, or the next header, as
    // near behind it as it ends.
    QString shortHeader = gpcHeaderOf(0, 300).chopped(2);
    while (shortHeader.endsWith(u' '))
        shortHeader.chop(1);
    const QStringList shipped = shippedDefinition("ABO.imp");
    for (const auto& [definition, statement, second] :
         {std::tuple{earlier, gpcHeader.chopped(2) + gpcLine(2, 100, "1") + gpcLine(2, 200, "2"), 129},
          {shipped, shortHeader + gpcLine(2, 100, "1") + gpcLine(2, 200, "2"), 115},
          {shipped,
           gpcHeaderOf(0, 100) + gpcLine(2, 100, "1").chopped(2) + shortHeader + "\r\n"
               + gpcLine(2, 200, "2"),
           129}}) {
        const DecodedStatement decoded = decodeStatement(definition, statement);
        ASSERT_TRUE(decoded.failure) << statement.toStdString();
        EXPECT_EQ(decoded.failure->text, "Na řádku výpisu stojí dva záznamy.");
        EXPECT_THAT(
            decoded.failure->expanded.toStdString(),
            HasSubstr(QString("a od %1. znaku na něm začíná další záznam").arg(second).toStdString()));
    }
    EXPECT_EQ(decodeStatement(shipped, shortHeader + "\r\n" + gpcLine(2, 300, "1")).rows.size(), 1);
    // A record may hold its marker among the places that the definition does not read, where no record fits
    // behind it or what follows the marker is none.
    EXPECT_EQ(decodeStatement(earlier, gpcLine(2, 100, "1").chopped(2) + "075 a další text\r\n").rows.size(),
              1);
    const QString letter = "Kredit \"TRUE\"\nRadekVypisu (1,1) \"D\"\nCastka (2,6)";
    EXPECT_EQ(show(decode(letter, "D000100 Platba DPH za duben 2026\r\n").rows, {f::castka}),
              QStringList{"1"});
    EXPECT_EQ(decode(letter, "D000100D000200\r\n").failure.value().text,
              "Na řádku výpisu stojí dva záznamy.");

    // The bound is far above any bank's line, and a line up to it is read whole.
    const QString rules = "Kredit \"TRUE\"\nCastka (1,6)\nPopis (7,4994)";
    EXPECT_EQ(show(decode(rules, "000100" + QString(4994, u'x')).rows, {f::castka}), QStringList{"1"});
    EXPECT_TRUE(decode(rules, "000100" + QString(4995, u'x')).failure);
}

TEST(StatementDecoder, RefusesARecordHiddenBehindAMarkOrOtherCharacters)
{
    // The second statement is of another account: behind a mark its movements would fall under the first
    // header, and no question would ask of them.
    const QString first = gpcHeaderOf(0, 100) + gpcLine(2, 100, "1");
    const QString second = gpcHeaderOf(0, 200, "0000190000123457", 13, "110626") + gpcLine(2, 200, "2");
    const QString mark(QChar::ByteOrderMark);
    const struct {
        QByteArray file;
        QString text;
    } cases[] = {
        {(first + mark + second).toUtf8(), "Soubor výpisu obsahuje značku kódování uprostřed."},
        {(mark + first + mark + second).toUtf8(), "Soubor výpisu obsahuje značku kódování uprostřed."},
        {(first + gpcLine(2, 100, "3", "Plat" + mark + "ba")).toUtf8(),
         "Soubor výpisu obsahuje značku kódování uprostřed."},
        // Read as code page 1250, the mark is three letters.
        {first.toUtf8() + "\xef\xbb\xbf" + toCp1250(second + "Žluťoučký"),
         "Soubor výpisu obsahuje značku kódování uprostřed."},
        {toCp1250(first + " " + second), "Před záznamem na řádku výpisu stojí jiné znaky."},
        // The end-of-file mark of an older program ends a file that another was joined behind.
        {toCp1250(first + "\x1a\x1a" + second), "Soubor výpisu obsahuje značku konce souboru uprostřed."},
        {toCp1250(first + "\x1a " + second), "Před záznamem na řádku výpisu stojí jiné znaky."},
        {toCp1250(first + "\u00a0" + gpcLine(2, 100, "3")),
         "Před záznamem na řádku výpisu stojí jiné znaky."},
    };
    for (const auto& [file, text] : cases) {
        const DecodedStatement decoded = decodeStatementFile(shippedDefinition("ABO.imp"), file);
        ASSERT_TRUE(decoded.failure) << file.toStdString();
        EXPECT_EQ(decoded.failure->text, text) << file.toStdString();
        EXPECT_THAT(decoded.failure->expanded.toStdString(), testing::StartsWith("Řádek 3 souboru výpisu"));
        EXPECT_THAT(decoded.rows, IsEmpty());
    }
    EXPECT_EQ(
        decodeStatement(shippedDefinition("ABO.imp"), mark + first + gpcLine(2, 1, "3", "Plat" + mark + "ba"))
            .failure.value()
            .expanded.section(u'\n', 0, 0),
        "Řádek 3 souboru výpisu.");
    // A record that the definition passes over is passed over, as is a mark at the start of the file, and a
    // line of another kind that reads as no movement or header carries no value and is passed over too.
    const QString other = "078" + QString(" 075 ").repeated(20) + "\r\n";
    QStringList passingAll = shippedDefinition("ABO.imp");
    passingAll.removeIf([](const QString& line) { return line.startsWith("JinyZaznam"); });
    for (const auto& [definition, file] :
         {std::pair{shippedDefinition("ABO.imp"), (mark + first + other).toUtf8()},
          {passingAll, toCp1250(first + "#" + other)}}) {
        const DecodedStatement decoded = decodeStatementFile(definition, file);
        EXPECT_FALSE(decoded.failure) << file.toStdString();
        EXPECT_EQ(decoded.rows.size(), 1);
    }
    EXPECT_EQ(decodeStatementFile(shippedDefinition("ABO.imp"), toCp1250(first + "#" + other)).rows.size(),
              1);
}

TEST(StatementDecoder, AsksOfAStatementGivenTwiceOrOfBalancesThatDoNotFollowOn)
{
    const auto decoded = [](const QString& statement) {
        const DecodedStatement read = decodeStatement(shippedDefinition("ABO.imp"), statement);
        EXPECT_FALSE(read.failure) << statement.toStdString();
        return read;
    };
    const QString twelfth = gpcHeaderOf(10000, 11000) + gpcLine(2, 1000, "1");
    const QString thirteenth =
        gpcHeaderOf(11000, 10500, "0000001234567899", 13, "110626") + gpcLine(1, 500, "2");
    const QString other =
        gpcHeaderOf(0, 700, "0000190000123457", 12) + onAccount(gpcLine(2, 700, "3"), "0000190000123457");

    // Two downloads joined: each copy agrees with its own balances.
    const Message twice = sequenceQuestion(decoded(twelfth + thirteenth + twelfth)).value();
    EXPECT_EQ(twice.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(twice.instruction, "Soubor obsahuje jeden výpis dvakrát.");
    EXPECT_THAT(twice.text.toStdString(),
                testing::StartsWith("Výpis č. 12 z 10.06.2026 účtu 1234567899 je v souboru dvakrát."));
    EXPECT_THAT(twice.expanded.toStdString(),
                testing::StartsWith("Hlavičky výpisů jsou na řádcích 1 a 5 souboru."));
    EXPECT_FALSE(unbalancedQuestion(decoded(twelfth + thirteenth + twelfth)));

    // A statement missing between two: the 13th's new balance is not the 15th's old one.
    const QString fifteenth = gpcHeaderOf(9000, 9000, "0000001234567899", 15, "150626");
    const Message gap = sequenceQuestion(decoded(twelfth + thirteenth + fifteenth)).value();
    EXPECT_EQ(gap.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(gap.instruction, "Zůstatky výpisů v souboru na sebe nenavazují.");
    EXPECT_THAT(gap.text.toStdString(),
                testing::StartsWith("Výpis č. 13 z 11.06.2026 končí zůstatkem 105,00.\n"
                                    "Výpis č. 15 z 15.06.2026 začíná zůstatkem 90,00."));
    EXPECT_THAT(gap.expanded.toStdString(),
                testing::StartsWith("Hlavičky výpisů jsou na řádcích 3 a 5 souboru."));
    // Without the number and the date, a statement is named by the line of its header.
    QStringList balancesOnly = shippedDefinition("ABO.imp");
    balancesOnly.removeIf(
        [](const QString& line) { return line.startsWith("CisloVypisu") || line.startsWith("DatumVypisu"); });
    EXPECT_THAT(
        sequenceQuestion(decodeStatement(balancesOnly, twelfth + fifteenth)).value().text.toStdString(),
        testing::StartsWith("Výpis na řádku 1 souboru končí zůstatkem 110,00.\n"
                            "Výpis na řádku 3 souboru začíná zůstatkem 90,00."));

    // Statements that follow on, in whatever order the file has them, and those of another account.
    for (const QString& statement : {twelfth + thirteenth, thirteenth + twelfth, twelfth + other + thirteenth,
                                     twelfth + gpcHeaderOf(11000, 11000, "0000001234567899", 12, "100726")})
        EXPECT_FALSE(sequenceQuestion(decoded(statement))) << statement.toStdString();
    // Statements of one day that a bank numbers all 000 follow on by their balances, in whatever order the
    // file lists them; one between them missing is still asked about, and so is one given twice.
    const auto numbered000 = [](qint64 before, qint64 after, const QString& symbol) {
        return gpcHeaderOf(before, after, "0000001234567899", 0) + gpcLine(2, after - before, symbol);
    };
    const QString first = numbered000(0, 1000, "1"), second = numbered000(1000, 2000, "2"),
                  third = numbered000(2000, 3000, "3");
    for (const QString& statement : {third + second + first, second + first + third, second + third + first})
        EXPECT_FALSE(sequenceQuestion(decoded(statement))) << statement.toStdString();
    EXPECT_EQ(sequenceQuestion(decoded(third + first)).value().instruction,
              "Zůstatky výpisů v souboru na sebe nenavazují.");
    EXPECT_EQ(sequenceQuestion(decoded(second + first + second)).value().instruction,
              "Soubor obsahuje jeden výpis dvakrát.");

    // The other account's question names the statement it is about, and how many more there are.
    const Message another = otherAccountQuestion(decoded(twelfth + other + other), "B", "1234567899").value();
    EXPECT_THAT(another.text.toStdString(),
                testing::StartsWith("Výpis č. 12 z 10.06.2026\nÚčet ve výpisu: 19-123457\n"
                                    "Účet banky B: 1234567899\nVýpisů jiného účtu v souboru: 2\n"));
    EXPECT_THAT(another.expanded.toStdString(),
                testing::StartsWith("Hlavička výpisu je na řádku 3 souboru."));
}

TEST(StatementDecoder, AsksItsQuestionsWithinWhatTheMessageBoxShows)
{
    // The message box shows 250 characters of each text; the largest balances and the longest account make
    // the longest questions.
    const qint64 largest = 99'999'999'999'999;
    const QString account = "9999999999999999";
    QString lines = QString("078\r\n").repeated(99'990);
    const qint64 largestMovement = 999'999'999'999;
    lines += gpcHeaderOf(-largest, 0, account, 999, "311226", {{largest, largest}})
             + gpcLine(2, largestMovement, "1", "Platba", "100626", account);
    lines += gpcHeaderOf(largest, largest, account, 999, "311226", {{-largest, -largest}})
             + gpcLine(1, largestMovement, "2", "Platba", "100626", account);
    const DecodedStatement decoded = decodeStatement(shippedDefinition("ABO.imp"), lines);
    ASSERT_FALSE(decoded.failure) << decoded.failure->expanded.toStdString();
    // The same two a day apart, whose balances do not follow on.
    const std::optional<Message> apart = sequenceQuestion(
        decodeStatement(shippedDefinition("ABO.imp"),
                        QString(lines).replace(lines.lastIndexOf("999311226"), 9, "998301226")));
    ASSERT_TRUE(apart);
    EXPECT_EQ(apart->instruction, "Zůstatky výpisů v souboru na sebe nenavazují.");
    const QString series = "999 999-9999999998/0100 Účet v cizí měně";
    for (const std::optional<Message>& asked :
         {otherAccountQuestion(decoded, "BBB", series, "Chcete jeho pohyby přesto účtovat do banky BBB?"),
          unbalancedQuestion(decoded), turnoverQuestion(decoded), sequenceQuestion(decoded), apart,
          unheadedQuestion(decodeStatement(shippedDefinition("ABO.imp"), lines.mid(lines.indexOf("075"))))}) {
        ASSERT_TRUE(asked);
        for (const QString& text : {asked->instruction, asked->text, asked->expanded})
            EXPECT_LE(text.size(), 250) << text.toStdString();
    }
}

TEST(StatementDecoder, ReadsAStatementSavedAsUtf8ByItsCharacters)
{
    const QString statement = gpcHeader + gpcLine(2, 121050, "12600001", "Žluťoučký kůň úpěl");
    const QByteArray bom = "\xef\xbb\xbf";
    for (const QByteArray& file : {toCp1250(statement), statement.toUtf8(), bom + statement.toUtf8()}) {
        const DecodedStatement decoded = decodeStatementFile(shippedDefinition("ABO.imp"), file);
        EXPECT_FALSE(decoded.failure) << file.toStdString();
        EXPECT_THAT(show(decoded.rows, {f::datum, f::kredit, f::variabilni, f::text}),
                    ElementsAre("2026-06-10|1210.5|12600001|Žluťoučký kůň úpěl"));
    }
    // Not UTF-8, though "VÝŠ" happens to be, or no letter beyond ASCII: code page 1250.
    const QStringList text = definitionLines("Druh \"P\"\nPopis (1,9)");
    EXPECT_EQ(show(decodeStatementFile(text, toCp1250("VÝŠE čaj")).rows, {f::text}), QStringList{"VÝŠE čaj"});
    EXPECT_EQ(show(decodeStatementFile(text, "Ab\xc3").rows, {f::text}), QStringList{"AbĂ"});
}

TEST(StatementDecoder, RefusesAStatementInUtf8ThatIsDamaged)
{
    // Read as code page 1250, each of the four letters would shift the due date by one place, so that
    // "0203" of the currency and the day would make the valid date 2 March 2010.
    const QString statement =
        gpcHeader + gpcLine(2, 121050, "12600001", "Žluťoučký") + gpcLine(2, 500, "12600002", "Žluťoučký");
    QByteArray cut = "\xef\xbb\xbf" + statement.toUtf8();
    cut.chop(3);
    QByteArray changed = statement.toUtf8();
    changed[changed.lastIndexOf("\xc5\xa5") + 1] = 'x';
    for (const auto& [file, line] :
         {std::pair{cut + "\xc5", 3}, {changed, 3}, {"\xef\xbb\xbf\x8a\xe8\x61", 1}}) {
        const DecodedStatement decoded = decodeStatementFile(shippedDefinition("ABO.imp"), file);
        ASSERT_TRUE(decoded.failure) << file.toStdString();
        EXPECT_EQ(decoded.failure->text, "Soubor výpisu je poškozený.");
        EXPECT_EQ(decoded.failure->expanded.section(u'\n', 0, 0),
                  QString("Řádek %1 souboru výpisu.").arg(line));
        EXPECT_TRUE(decoded.rows.empty());
    }
}

TEST(StatementDecoder, RefusesAFileLargerThanAnyStatement)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath("vypis.gpc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(17 << 20));
    file.close();
    EXPECT_EQ(readStatementFile(shippedDefinition("ABO.imp"), file.fileName()).failure.value().text,
              "Soubor výpisu je příliš velký.");
    EXPECT_EQ(
        readStatementFile(shippedDefinition("ABO.imp"), folder.filePath("none")).failure.value().instruction,
        "Výpis nelze načíst.");
}

TEST(DefinitionFile, IsReadOnlyAtTheSizeOfADefinition)
{
    const QTemporaryDir folder;
    putFile(folder.filePath("a.imp"), toCp1250(";Moje banka\r\nDruh \"P\" ; druh"));
    QFile large(folder.filePath("b.imp"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.write(toCp1250(";Velký\n")) > 0
                && large.resize(64 << 20));
    large.close();

    std::vector<QString> described;
    for (const DefinitionFile& definition : listDefinitions(folder.path(), "imp"))
        described.push_back(definition.nazev + ' ' + definition.popis);
    EXPECT_THAT(described, ElementsAre("a Moje banka", "b Velký"));
    EXPECT_EQ(readDefinition(folder.filePath("a.imp")), QStringList{"Druh \"P\""});
    EXPECT_FALSE(readDefinition(large.fileName()));
}

TEST(DefinitionFile, ReadsALongCommentAsOneAndALongCommandInPieces)
{
    // The rest of a description or a note past 254 characters is no command: the statement was refused as
    // of an unknown keyword, the order as of an unknown command.
    const QString note = QString("Poznámka o účtu ").repeated(20);
    EXPECT_EQ(definitionLines(";" + note + "\r\nDruh \"P\"\t; " + note + "\nPopis (1,9) ;" + note),
              QStringList({"Druh \"P\"", "Popis (1,9)"}));
    EXPECT_FALSE(decodeStatement(definitionLines(";" + note + "\n" + shippedDefinition("ABO.imp").join('\n')),
                                 gpcHeader + gpcLine(2, 100, "1"))
                     .failure);
    // A command is still read in pieces of 254 characters.
    const QString literal = '"' + QString(300, u'x') + '"';
    EXPECT_EQ(definitionLines(literal + " ; konec"), QStringList({literal.left(254), literal.mid(254)}));
}

TEST(DefinitionFile, IsReadInUtf8AsAnEditorMaySaveIt)
{
    // Read as code page 1250, the description showed "VĂ˝pis", and the body "{tÄ›lo}" was not found.
    const QTemporaryDir folder;
    const QString text = ";Výpis Česká banka\r\n{tělo}\r\n\"Č\"\r\nRadekVypisu (1,3) \"Příjem\"";
    putFile(folder.filePath("a.exp"), toCp1250(text));
    putFile(folder.filePath("b.exp"), text.toUtf8());
    putFile(folder.filePath("c.exp"), "\xef\xbb\xbf" + text.toUtf8());
    std::vector<QString> described;
    for (const DefinitionFile& definition : listDefinitions(folder.path(), "exp")) {
        described.push_back(definition.nazev + ' ' + definition.popis);
        EXPECT_EQ(readDefinition(definition.path),
                  QStringList({"{tělo}", "\"Č\"", "RadekVypisu (1,3) \"Příjem\""}))
            << definition.nazev.toStdString();
    }
    EXPECT_THAT(described, ElementsAre("a Výpis Česká banka", "b Výpis Česká banka", "c Výpis Česká banka"));

    // UTF-8 that an editor damaged in the third line is not read as code page 1250, marked or not.
    QByteArray damaged = text.toUtf8();
    damaged.insert(damaged.indexOf("\"Č\"") + 2, '\xc4');
    for (const QByteArray& bytes : {damaged, "\xef\xbb\xbf" + damaged}) {
        putFile(folder.filePath("d.exp"), bytes);
        try {
            readDefinition(folder.filePath("d.exp"));
            ADD_FAILURE() << "read";
        } catch (const Error& error) {
            EXPECT_THAT(error.text().toStdString(), HasSubstr("jeho řádek 3 v něm není platný text"));
        }
    }
}

TEST(StatementDecoder, StopsAtAFaultAndKeepsNoRows)
{
    const DecodedStatement cut =
        decodeStatement(shippedDefinition("ABO.imp"), gpcLine(2, 1, "1") + gpcLine(2, 2, "2").left(70));
    EXPECT_TRUE(cut.rows.empty());
    EXPECT_EQ(cut.failure.value().text, "Řádek výpisu je zkrácený.");
    EXPECT_THAT(cut.failure.value().expanded.toStdString(), HasSubstr("Řádek 2 souboru výpisu"));

    EXPECT_EQ(decodeStatement(definitionLines("Popis (1,1)\nDruh \"P\""), "x").failure.value().footer,
              "Druh 'P'");
    EXPECT_TRUE(decode("CastkaKredit (1,30)", QString(30, u'9')).failure);
}

TEST(StatementDecoder, RefusesADefinitionLineThatItCannotRead)
{
    const QString statement = gpcHeader + gpcLine(2, 100, "1");
    for (const QString line : {"Kredit      (61,1) #2\"", "Specificky  (82,1O)",
                               "Splatnost   (123x6) \"DDMMRR\"", "Protiucet2  (26,10", "Popis       (98,2",
                               "Castka (49,12) x", "RadekVypisu (1,3) \"075", "Castka (,12)", "(49,12)"}) {
        const DecodedStatement decoded = decodeStatement(shippedDefinition("ABO.imp") << line, statement);
        ASSERT_TRUE(decoded.failure) << line.toStdString();
        EXPECT_EQ(decoded.failure->text, "Soubor předpisu obsahuje chybný řádek.");
        EXPECT_EQ(decoded.failure->footer, line);
        EXPECT_THAT(decoded.rows, IsEmpty());
    }
}

TEST(StatementDecoder, RefusesAPositionThatNamesNoPlaceOfTheLine)
{
    // A start before the line, a length of nothing or a number that fits no position reads an empty symbol,
    // and the movement goes unpaired.
    const QString statement = gpcHeader + gpcLine(2, 100, "12600001");
    for (const QString position :
         {"(-62,10)", "(62,0)", "(62,-10)", "(00,10)", "(99999999999,10)", "(62,99999999999)", "(+0,0)"}) {
        QStringList definition = shippedDefinition("ABO.imp");
        const auto variable = std::ranges::find_if(
            definition, [](const QString& line) { return line.startsWith(u"Variabilni"); });
        ASSERT_NE(variable, definition.end());
        *variable = "Variabilni " + position;
        const DecodedStatement decoded = decodeStatement(definition, statement);
        ASSERT_TRUE(decoded.failure) << position.toStdString();
        EXPECT_EQ(decoded.failure->text, "Soubor předpisu obsahuje pozici, která na řádku výpisu není.");
        EXPECT_THAT(decoded.failure->expanded.toStdString(),
                    HasSubstr("začátek je pořadí znaku na řádku výpisu od 1 a délka počet znaků, aspoň 1"));
        EXPECT_EQ(decoded.failure->footer, *variable);
        EXPECT_THAT(decoded.rows, IsEmpty());
    }
    // The start 0 makes a constant, whatever the length.
    QStringList definition = shippedDefinition("ABO.imp");
    *std::ranges::find_if(definition, [](const QString& line) { return line.startsWith(u"Variabilni"); }) =
        "Variabilni (0,0) \"77\"";
    const DecodedStatement constant = decodeStatement(definition, statement);
    ASSERT_FALSE(constant.failure) << constant.failure->text.toStdString();
    EXPECT_THAT(show(constant.rows, {f::variabilni}), ElementsAre("77"));
}

Record item(Money amount, const QString& account = "35-1234562")
{
    return Record()
        .put(f::uhradit, amount)
        .put(f::cis_uctu, account)
        .put(f::kod_banky, 800)
        .put(f::firma_nazev, "Žába");
}

/// The list of bank codes that a new firm starts from, with the closed banks that older firms keep.
const BankCodes& shippedBanks()
{
    static const BankCodes banks = bankCodes(shippedTable("vzor_banky", t::banky));
    return banks;
}

QString compose(const QString& definition, const Records& items = {item(1234.5_d)})
{
    const PaymentOrder order{.splatnost = {2024, 3, 5},
                             .vystaveno = {2024, 3, 1},
                             .cislo_uctu = "1234567899",
                             .kod_banky = 100,
                             .firma = "Já",
                             .podnikatel = "Sám",
                             .items = items,
                             .banky = shippedBanks()};
    return fromCp1250(composeOrderFile(definitionLines(definition), order, {14, 5}));
}

/// What a bank pays each item by, written after what a case shows: "|350001234562/0800|1234,50" for
/// item(1234.5_d).
const QString paidBy =
    "\n\"|\"\nUcetPrijemce\n\"/\"\nKodBankyPrijemce(4, L0)\n\"|\"\nCastkaKc\n\",\"\nCastkaHal";
/// The same without the account, for a case that writes it: "|0800|1234,50".
const QString bankAndAmount = "\n\"|\"\nKodBankyPrijemce(4, L0)\n\"|\"\nCastkaKc\n\",\"\nCastkaHal";
/// And without the amount, for a case that writes that: "|350001234562/0800".
const QString accountAndBank = "\n\"|\"\nUcetPrijemce\n\"/\"\nKodBankyPrijemce(4, L0)";

TEST(OrderFile, FollowsTheDefinitionLanguage)
{
    const std::pair<QString, QString> cases[] = {
        {"UcetPrijemce1(6, L0)\nUcetPrijemce2(10, L0)\nkodbankyprijemce(4, L0)\nCastkaKc\nCastkaHal\nCRLF(3)",
         "00003500012345620800123450\r\n"},
        {"UcetPrijemce\n\"/\"\nUcetFirmy1\nUcetFirmy2", "350001234562/0000001234567899"},
        {"NazevPrijemce(10)", "ZabaZabaZa"},
        {"NazevPrijemce(7, R-+)\nNazevPrijemce(2, L0)\nNazevPrijemce(5, L)", "Zaba-+-Za Zaba"},
        {"NazevFirmy(8)", "Ja Sam  "},
        {"\"č \"\n\" \"(2)\n\"\"\"", "Č   \""},
        // The code page has no capital of µ.
        {"\"µm\"", "µM"},
        {"Splatnost\nSplatnost(dd.mm.rr)\nVystaveno(DD.MM)", "2024030505.03.2401.03"},
        {"SekvencniCislo\nKonstantni", "14060"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(compose("{tělo}\n" + body + paidBy), expected + "|350001234562/0800|1234,50")
            << body.toStdString();
    EXPECT_THROW(compose("{tělo}\n{patička}\nNeco(1)"), UnknownCommand);
}

TEST(OrderFile, RefusesALineThatItCannotRead)
{
    for (const QString line :
         {"\"x\"(abc)", "(5)", "\"ab;c\"", "\"ab", "CastkaKc(1O, L0)", "UcetFirmy2(10x L0)",
          "CastkaKc(12, X0)", "CastkaKc(12, L0", "CastkaKc(12)x", "Splatnost(DD.MM", "{tělo#", "{Tělo}"})
        EXPECT_THROW(compose("{tělo}\nCastkaKc\n" + line), UnknownCommand) << line.toStdString();
    // Without a body no item would be written.
    for (const QString definition : {"", "{hlavička}\n\"UHL1\"", "{tÄ›lo}\nCastkaKc"})
        EXPECT_THROW(compose(definition), Error) << definition.toStdString();
}

TEST(OrderFile, WritesEachSectionFromItsLastMarker)
{
    const QString definition =
        "Neco\n{patička}\n\"x\"\n{tělo}\nCastkaKc\nCRLF\n{hlavička} ; a\nRadekPrikazu\nCRLF\n{patička}\n"
        "RadekPrikazu\n{tělo}\nCastkaKc"
        + paidBy + "\nCRLF";
    EXPECT_EQ(compose(definition, {item(7), item(8)}),
              "0\r\n7|350001234562/0800|7,00\r\n8|350001234562/0800|8,00\r\n2");
}

TEST(OrderFile, RoundsEachItemOnceSoThatTheSumIsThatOfTheItems)
{
    EXPECT_EQ(compose("{tělo}\nCastkaKc\nCastkaHal\n\" \"\nUcetPrijemce(16, L0)\nKodBankyPrijemce(4, L0)\n"
                      "\" \"\n{patička}\nSumCastkaKc\nSumCastkaHal",
                      {item(10.999_d), item(0.005_d), item(0.005_d), item(0.494_d)}),
              "1100 00003500012345620800 001 00003500012345620800 001 00003500012345620800 "
              "049 00003500012345620800 1151");
}

TEST(OrderFile, KeepsEveryValueWithinItsFieldAndItsLine)
{
    const Record quoted = item(1234.5_d).put(f::firma_nazev, "Alfa \"Beta\", s.r.o.");
    const Record hostile = item(99999)
                               .put(f::firma_nazev, "Zlý\r\n05.03.2024,\"\",0100,99999.00")
                               .put(f::variabilni, "77")
                               .put(f::specificky, "12");
    EXPECT_EQ(compose(shippedDefinition("CSV.exp").join('\n'), {quoted, hostile}),
              "SPLATNOST,UCET_PLATCE,UCET_PRIJEMCE,KOD_BANKY,CASTKA,VS,KS,SS,PRIJEMCE\r\n"
              "05.03.2024,\"000000-1234567899\",\"000035-0001234562\",0800,1234.50,\"\",0000,\"\","
              "\"Alfa \"\"Beta\"\", s.r.o.\"\r\n"
              "05.03.2024,\"000000-1234567899\",\"000035-0001234562\",0800,99999.00,\"77\",0000,\"12\","
              "\"Zly 05.03.2024,\"\"\"\",0100,99999.00\"\r\n");

    const QStringList lines =
        compose(shippedDefinition("ABO.exp").join('\n'), {hostile, item(1)}).split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[3], "000035-0001234562 000009999900 0000000077 08000000 0000000012");
    EXPECT_EQ(lines[4], "000035-0001234562 000000000100 0000000000 08000000 0000000000");
    EXPECT_EQ(compose("{tělo}\nNazevPrijemce(4, L0)\n\"|\"\nNazevPrijemce(2)" + paidBy,
                      {item(1).put(f::firma_nazev, "a😀b")}),
              "a??b|a?|350001234562/0800|1,00");
}

TEST(OrderFile, RefusesAnAmountAnAccountOrASymbolThatItsFieldWouldCut)
{
    // Cut to its ten places, 12 345 678 901 Kč would go out as 1 234 567 890 Kč.
    const QString abo = shippedDefinition("ABO.exp").join('\n');
    const std::pair<const char*, Record> tooWide[] = {
        {"amount", item(12345678901_d)},
        {"account", item(1, "35-12345678901")},
        {"prefix", item(1, "1234567-1234567")},
        {"variable symbol", item(1).put(f::variabilni, "12345678901")},
        {"specific symbol", item(1).put(f::specificky, "12345678901")},
    };
    for (const auto& [what, wide] : tooWide)
        EXPECT_THROW(compose(abo, {item(1), wide}), Error) << what;
    // The widest that fit, and a name, which its field may cut.
    EXPECT_NO_THROW(compose(abo, {item(9999999999.99_d, "123457-1234567899")
                                      .put(f::variabilni, "1234567890")
                                      .put(f::firma_nazev, QString(80, u'x'))}));
}

TEST(OrderFile, NeverRepeatsAFigureToFillItsWidth)
{
    // Repeated, 500,50 Kč to 19-2000145399/0800 with the symbol 77 would go out as 5 005 005 005,50 Kč to
    // 200014539920, bank 8008, with the symbol 7777777777.
    const Record order = item(500.5_d, "19-2000145399").put(f::variabilni, "77").put(f::konst_symb, 8);
    const std::pair<const char*, const char*> repeated[] = {
        {"CastkaKc(10)", "CASTKAKC"},
        {"Variabilni(10)", "VARIABILNI"},
        {"KodBankyPrijemce(4)", "KODBANKYPRIJEMCE"},
        {"UcetPrijemce2(12)", "UCETPRIJEMCE2"},
        {"UcetPrijemce1(6)", "UCETPRIJEMCE1"},
        {"Konstantni(4)", "KONSTANTNI"},
        {"Specificky(10)", "SPECIFICKY"},
        {"SumCastkaKc(12)", "SUMCASTKAKC"},
        {"PocetPrikazu(3)", "POCETPRIKAZU"},
        {"RadekPrikazu(6)", "RADEKPRIKAZU"},
        {"SekvencniCislo(6)", "SEKVENCNICISLO"},
    };
    for (const auto& [line, field] : repeated) {
        try {
            compose(QString("{tělo}\n") + line + paidBy, {order});
            ADD_FAILURE() << line << " was written";
        } catch (const UnknownCommand&) {
            ADD_FAILURE() << line << " was taken for an unknown command";
        } catch (const Error& error) {
            EXPECT_THAT(error.text().toStdString(), HasSubstr(std::string("v poli ") + field)) << line;
            EXPECT_THAT(error.text().toStdString(), HasSubstr("nebyl zapsán")) << line;
        }
    }
    // A figure that fills its width exactly, a filler, and a text, which may still repeat.
    EXPECT_EQ(
        compose("{tělo}\nCastkaKc(3)\nCastkaHal(2)\nUcetPrijemce1(2)\nUcetPrijemce2(10)\nCastkaKc(6, L0)\n"
                "NazevPrijemce(6)\n\"-\"(3)"
                    + paidBy,
                {order}),
        "50050192000145399000500ZabaZa---|192000145399/0800|500,50");
}

/// The refusal that an export ends in, or nothing when it writes its file; the order is checked against the
/// shipped list of bank codes.
std::string refusalOf(const QString& definition, PaymentOrder order)
{
    order.banky = shippedBanks();
    // Its days are no case of these.
    if (order.splatnost.isNull())
        order.splatnost = {2024, 3, 5};
    if (order.vystaveno.isNull())
        order.vystaveno = {2024, 3, 1};
    try {
        composeOrderFile(definitionLines(definition), order, {14, 5});
        return {};
    } catch (const UnknownCommand& unknown) {
        return "unknown command " + unknown.text().toStdString();
    } catch (const Error& error) {
        return error.text().toStdString();
    }
}

std::string refusalOf(const QString& definition, const Records& items, const QString& payer = "1234567899")
{
    return refusalOf(definition, PaymentOrder{.splatnost = {2024, 3, 5},
                                              .vystaveno = {2024, 3, 1},
                                              .cislo_uctu = payer,
                                              .kod_banky = 100,
                                              .items = items});
}

TEST(OrderFile, RefusesADefinitionWhoseBodyWritesNotWhatABankPaysEachItemBy)
{
    // Each of these went out, its items marked as printed, with no payment a bank could make of them: the
    // header's sum alone, the amount of the first item alone, items without an account or a bank.
    const std::pair<QString, const char*> cases[] = {
        {"{hlavička}\nSumCastkaKc\n{tělo}\nNazevPrijemce\nCRLF",
         "nezapisuje u položek částku, číslo účtu příjemce ani kód banky příjemce: bez toho banka platby "
         "neprovede. Doplňte tam příkazy CastkaKc a CastkaHal, UcetPrijemce a KodBankyPrijemce."},
        {"{hlavička}\nCastkaKc\nCastkaHal\n{tělo}\nUcetPrijemce\n\"/\"\nKodBankyPrijemce",
         "nezapisuje u položek částku: bez toho banka platby neprovede. Doplňte tam příkazy CastkaKc a "
         "CastkaHal."},
        {"{tělo}\nKodBankyPrijemce(4, L0)\nCastkaKc(6, L0)\nCastkaHal(2, L0)",
         "nezapisuje u položek číslo účtu příjemce: bez toho banka platby neprovede. Doplňte tam příkaz "
         "UcetPrijemce."},
        {"{tělo}\nUcetPrijemce(16, L0)\nCastkaKc(6, L0)\nCastkaHal(2, L0)",
         "nezapisuje u položek kód banky příjemce: bez toho banka platby neprovede. Doplňte tam příkaz "
         "KodBankyPrijemce."},
        {"{hlavička}\nKodBankyPrijemce(4, L0)\n{tělo}\nUcetPrijemce1(6, L0)\nUcetPrijemce2(10, L0)\n"
         "CastkaHal(2, L0)",
         "nezapisuje u položek kód banky příjemce"},
        {"{hlavička}\n\"UHL1\"\n{tělo}\n{patička}\nSumCastkaKc\nSumCastkaHal",
         "nezapisuje u položek částku, číslo účtu příjemce ani kód banky příjemce"},
    };
    for (const auto& [definition, says] : cases) {
        const std::string refusal = refusalOf(definition, {item(1), item(2)});
        EXPECT_THAT(refusal, HasSubstr(std::string("Předpis v oddílu {tělo} ") + says))
            << definition.toStdString();
        EXPECT_THAT(refusal, testing::EndsWith("Soubor příkazu nebyl zapsán.")) << definition.toStdString();
    }
    // The account written whole or by its parts, and an amount by its crowns alone where it has no hellers.
    EXPECT_EQ(compose("{tělo}\nUcetPrijemce1(6, L0)\nUcetPrijemce2(10, L0)\nKodBankyPrijemce(4, L0)\n"
                      "CastkaKc(6, L0)",
                      {item(7)}),
              "0000350001234562"
              "0800"
              "000007");
    // A file composed elsewhere is read back by the same rule.
    const PaymentOrder order{.splatnost = {2024, 3, 5}, .items = {item(7)}, .banky = shippedBanks()};
    try {
        readOrderFileBack(definitionLines("{tělo}\nNazevPrijemce"), order, {14, 5}, "Zaba");
        ADD_FAILURE() << "read back";
    } catch (const Error& error) {
        EXPECT_THAT(error.text().toStdString(), HasSubstr("Předpis v oddílu {tělo} nezapisuje"));
    }
}

TEST(OrderFile, NeverCutsAnAccountNorReadsOneThatIsNoAccount)
{
    const QString parts =
        "{tělo}\nUcetPrijemce1(6, L0)\n\"-\"\nUcetPrijemce2(10, L0)" + bankAndAmount + "\nCRLF";
    // Cut, these went out as 123456-7890123456, as the first 16 digits, and as 34567/0100.
    for (const QString account :
         {"12345678901234567", "1234567890123456789012", "1234567/0100", "1234567-2000145399",
          "19-12345678901", "19-2000145399/0800", "19--2000145399", "19-20001453a9", "19-2000145399\t"}) {
        for (const QString& definition : {parts, "{tělo}\nUcetPrijemce2(10, L0)" + bankAndAmount,
                                          "{tělo}\nUcetPrijemce" + bankAndAmount}) {
            const std::string refusal =
                refusalOf(definition, {item(1), item(2, account).put(f::firma_nazev, "Beta")});
            EXPECT_THAT(refusal, HasSubstr("„" + account.trimmed().toStdString() + "“ u položky 2 (Beta)"))
                << account.toStdString();
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << account.toStdString();
        }
    }
    EXPECT_THAT(refusalOf("{tělo}\nUcetFirmy2(10, L0)" + paidBy, {item(1)}, "12345678901234567"),
                HasSubstr("vašeho účtu „12345678901234567“"));
    // Nor is a payee's account taken unread where the definition does not write it: such a definition pays
    // nobody.
    EXPECT_THAT(refusalOf("{tělo}\nKodBankyPrijemce(4, L0)\nCastkaKc", {item(1, "1234567/0100")}),
                HasSubstr("nezapisuje u položek číslo účtu příjemce"));

    // Zeros beyond the width only fill a part: these were refused as too long, though they name
    // 19-2000145399.
    const std::pair<QString, QString> written[] = {
        {"2000145399", "000000-2000145399"},        {" 19-2000145399 ", "000019-2000145399"},
        {"123457-2000145399", "123457-2000145399"}, {"0000019-2000145399", "000019-2000145399"},
        {"19-02000145399", "000019-2000145399"},    {"0000019-002000145399", "000019-2000145399"},
    };
    for (const auto& [account, file] : written)
        EXPECT_EQ(compose(parts, {item(1, account)}), file + "|0800|1,00\r\n") << account.toStdString();
    // Whoever reads the whole number from its right finds the same prefix and number.
    EXPECT_EQ(compose("{tělo}\nUcetPrijemce(16, L0)" + bankAndAmount, {item(1)}),
              "0000350001234562|0800|1,00");
}

TEST(OrderFile, RefusesAPaymentWithoutThePayeesAccountOrBank)
{
    // Written as zeros, each went out as a payment to the account 000000-0000000000 at the bank 0000.
    const QString abo = shippedDefinition("ABO.exp").join('\n');
    const std::pair<Record, const char*> cases[] = {
        {item(2, ""), "Položka 2 (Beta) nemá číslo účtu příjemce."},
        {item(2, "   "), "Položka 2 (Beta) nemá číslo účtu příjemce."},
        {item(2, "0"), "Položka 2 (Beta) nemá číslo účtu příjemce."},
        {item(2, "19-0000000000"), "Položka 2 (Beta) nemá číslo účtu příjemce."},
        {item(2).put(f::kod_banky, 0), "Položka 2 (Beta) nemá kód banky příjemce."},
    };
    for (const auto& [payment, says] : cases) {
        for (const QString& definition : {abo, shippedDefinition("CSV.exp").join('\n')}) {
            const std::string refusal =
                refusalOf(definition, {item(1), Record(payment).put(f::firma_nazev, "Beta")});
            EXPECT_THAT(refusal, HasSubstr(says)) << says;
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << says;
        }
    }
    // A definition that writes neither is refused as paying nobody, whatever the payment.
    EXPECT_THAT(refusalOf("{tělo}\nCastkaKc", {item(1, "").put(f::kod_banky, 0)}),
                HasSubstr("nezapisuje u položek číslo účtu příjemce ani kód banky příjemce"));

    // Nor does a file pay from the account 000000-0000000000 at the bank 0000, when the bank series that
    // pays has neither.
    const QString csv = shippedDefinition("CSV.exp").join('\n');
    const std::tuple<PaymentOrder, const char*, QStringList> payers[] = {
        {{.kod_banky = 100, .banka = "B", .items = {item(1)}},
         "Bankovní řada B nemá číslo vašeho účtu",
         {abo, csv}},
        {{.cislo_uctu = "000000-0000000000", .kod_banky = 100, .banka = "B", .items = {item(1)}},
         "Bankovní řada B nemá číslo vašeho účtu",
         {abo, csv}},
        {{.cislo_uctu = "1234567899", .banka = "B", .items = {item(1)}},
         "Bankovní řada B nemá kód banky",
         {abo}},
    };
    for (const auto& [order, says, definitions] : payers) {
        for (const QString& definition : definitions) {
            const std::string refusal = refusalOf(definition, order);
            EXPECT_THAT(refusal, HasSubstr(says)) << says;
            EXPECT_THAT(refusal, HasSubstr("Doplňte ho u bankovní řady v číselníku Druhy dokladů.")) << says;
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << says;
        }
    }
    // The shipped CSV writes no bank code of the payer, and a definition that writes no account of the payer
    // takes any.
    EXPECT_EQ(refusalOf(shippedDefinition("CSV.exp").join('\n'),
                        PaymentOrder{.cislo_uctu = "1234567899", .items = {item(1)}}),
              "");
    EXPECT_EQ(refusalOf("{tělo}" + paidBy, PaymentOrder{.items = {item(1)}}), "");
}

TEST(OrderFile, RefusesADefinitionThatWritesOnlyAPartOfAnAccount)
{
    // Written by its number alone, 35-1234562 went out as the account 1234562, which has no prefix.
    // And by its prefix alone, any account went out as none.
    const std::pair<QString, const char*> payees[] = {
        {"{tělo}\nUcetPrijemce2(10, L0)" + bankAndAmount + "\nCRLF",
         "předpis zapisuje z účtu příjemce „35-1234562“ u položky 2 (Beta) jen číslo účtu 1234562 bez "
         "předčíslí 35, takže by banka platila na účet 1234562. Doplňte do oddílu {tělo} příkaz "
         "UcetPrijemce1."},
        {"{tělo}\nUcetPrijemce1(6, L0)" + bankAndAmount + "\nCRLF",
         "předpis zapisuje z účtu příjemce „1234562“ u položky 1 (Žába) jen předčíslí, bez čísla účtu "
         "1234562. Doplňte do oddílu {tělo} příkaz UcetPrijemce2."},
        // The other part in the header or the footer is written once, and the items' lines lack it.
        {"{hlavička}\nUcetPrijemce1(6, L0)\nCRLF\n{tělo}\nUcetPrijemce2(10, L0)" + bankAndAmount + "\nCRLF",
         "předpis zapisuje z účtu příjemce „35-1234562“ u položky 2 (Beta) jen číslo účtu 1234562 bez "
         "předčíslí 35, takže by banka platila na účet 1234562. Doplňte do oddílu {tělo} příkaz "
         "UcetPrijemce1."},
        {"{hlavička}\nUcetPrijemce(16, L0)\nCRLF\n{tělo}\nUcetPrijemce1(6, L0)" + bankAndAmount + "\nCRLF",
         "u položky 1 (Žába) jen předčíslí, bez čísla účtu 1234562. Doplňte do oddílu {tělo} příkaz "
         "UcetPrijemce2."},
        {"{tělo}\nUcetPrijemce1(6, L0)" + bankAndAmount + "\nCRLF\n{patička}\nUcetPrijemce2(10, L0)",
         "u položky 1 (Žába) jen předčíslí, bez čísla účtu 1234562. Doplňte do oddílu {tělo} příkaz "
         "UcetPrijemce2."},
    };
    for (const auto& [definition, says] : payees) {
        const std::string refusal =
            refusalOf(definition, {item(1, "1234562"), item(2).put(f::firma_nazev, "Beta")});
        EXPECT_THAT(refusal, HasSubstr(says)) << definition.toStdString();
        EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << definition.toStdString();
    }
    const PaymentOrder payer{
        .cislo_uctu = "19-2000145399", .kod_banky = 800, .banka = "B", .items = {item(1, "1234562")}};
    EXPECT_THAT(
        refusalOf("{hlavička}\nUcetFirmy2(10, L0)\n{tělo}\nUcetPrijemce2(10, L0)" + bankAndAmount, payer),
        HasSubstr("předpis zapisuje z vašeho účtu „19-2000145399“ v bankovní řadě B jen číslo účtu "
                  "2000145399 bez předčíslí 19"));
    // An account without a prefix, or with one of zeros, is whole in its number.
    EXPECT_EQ(compose("{tělo}\nUcetPrijemce2(10, L0)" + bankAndAmount + "\n\"|\"",
                      {item(1, "1234562"), item(2, "000000-1234562")}),
              "0001234562|0800|1,00|0001234562|0800|2,00|");
}

TEST(OrderFile, RefusesADefinitionThatWritesOnlyTheCrownsOrTheHellersOfAnAmount)
{
    // Each was written: 100,50 Kč went out as 100 Kč, or as 50 hellers, and the total of 101,50 as 101.
    const std::pair<QString, const char*> definitions[] = {
        {"{tělo}\nCastkaKc(10, L0)" + accountAndBank + "\nCRLF",
         "předpis zapisuje z částky 100,50 u položky 1 (Beta) jen koruny, takže by banka zaplatila 100,00. "
         "Doplňte do předpisu příkaz CastkaHal."},
        {"{tělo}\nCastkaHal" + accountAndBank + "\nCRLF",
         "předpis zapisuje z částky 100,50 u položky 1 (Beta) jen haléře, takže by banka zaplatila 0,50. "
         "Doplňte do předpisu příkaz CastkaKc."},
        {"{tělo}\nCastkaKc\n\",\"\nCastkaHal" + accountAndBank + "\nCRLF\n{patička}\nSumCastkaKc(12, L0)",
         "předpis zapisuje z celkové částky 101,50 v patičce jen koruny, takže by banka přečetla součet "
         "101,00. Doplňte do předpisu příkaz SumCastkaHal."},
    };
    for (const auto& [definition, says] : definitions) {
        const std::string refusal =
            refusalOf(definition, {item(100.5_d).put(f::firma_nazev, "Beta"), item(1)});
        EXPECT_THAT(refusal, HasSubstr(says)) << definition.toStdString();
        EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << definition.toStdString();
    }
    // Whole crowns are the whole amount, and a part written twice is still the one amount.
    EXPECT_EQ(compose("{tělo}\nCastkaKc" + accountAndBank + "\n\" \"\n{patička}\nSumCastkaKc",
                      {item(100), item(1)}),
              "100|350001234562/0800 1|350001234562/0800 101");
    EXPECT_EQ(compose("{tělo}\nCastkaKc\n\",\"\nCastkaHal\n\"|\"\nCastkaKc\nCastkaHal" + accountAndBank,
                      {item(100.5_d)}),
              "100,50|10050|350001234562/0800");
}

TEST(OrderFile, RefusesAnAccountWhoseDashABankReadsOtherwise)
{
    // A bank reads "19-1003" as the number 1003 with the prefix 19; read as the number alone, as if a bank
    // code followed the dash, it went out as 000000-0000191003, which passes the banks' check too.
    for (const QString& definition :
         {shippedDefinition("ABO.exp").join('\n'), shippedDefinition("CSV.exp").join('\n')}) {
        const std::pair<QString, QString> cases[] = {
            {"19-1003", "za pomlčkou stojí jen „1003“, což může být číslo účtu i kód banky"},
            {"000019-1003", "za pomlčkou stojí jen „1003“"},
            {"123456-0800", "za pomlčkou stojí jen „0800“"},
            {"19-", "za pomlčkou chybí číslo účtu"},
        };
        for (const auto& [account, says] : cases) {
            const std::string refusal =
                refusalOf(definition, {item(1), item(2, account).put(f::firma_nazev, "Beta")});
            EXPECT_THAT(refusal,
                        HasSubstr(QString("Číslo účtu příjemce „%1“ u položky 2 (Beta) nelze zapsat: %2")
                                      .arg(account, says)
                                      .toStdString()));
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << account.toStdString();
        }
        EXPECT_THAT(
            refusalOf(
                definition,
                PaymentOrder{.cislo_uctu = "19-1003", .kod_banky = 100, .banka = "B", .items = {item(1)}}),
            HasSubstr("Číslo vašeho účtu „19-1003“ v bankovní řadě B nelze zapsat: za pomlčkou stojí"));
    }
    // Where the bank and the file read the same number: no prefix before the dash, or one of zeros, and the
    // number filled with zeros.
    const QString parts =
        "{tělo}\nUcetPrijemce1(6, L0)\n\"-\"\nUcetPrijemce2(10, L0)" + bankAndAmount + "\nCRLF";
    const std::pair<QString, QString> written[] = {
        {"-1003", "000000-0000001003"},
        {"0-1003", "000000-0000001003"},
        {"19-0000001003", "000019-0000001003"},
        {"19-01003", "000019-0000001003"},
    };
    for (const auto& [account, file] : written)
        EXPECT_EQ(compose(parts, {item(1, account)}), file + "|0800|1,00\r\n") << account.toStdString();
}

TEST(OrderFile, RefusesAnItemInAnotherCurrencyThanTheFirms)
{
    // The domestic formats carry no currency: 500,50 EUR went out as 500,50 Kč, a twenty-fifth of the debt,
    // and 500,50 HUF as sixteen times its worth.
    for (const QString& definition :
         {shippedDefinition("ABO.exp").join('\n'), shippedDefinition("CSV.exp").join('\n')}) {
        for (const QString currency : {"EUR", "HUF"}) {
            const Record foreign = item(500.5_d).put(f::mena, currency).put(f::firma_nazev, "Beta");
            const std::string refusal =
                refusalOf(definition, {item(1), Record(foreign).put(f::doklad, "FP 12600007")});
            EXPECT_THAT(refusal,
                        HasSubstr(QString("Položka 2 (FP 126 00007, Beta) je v měně %1: 500,50 %1. Tuzemský")
                                      .arg(currency)
                                      .toStdString()));
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán"));
        }
    }
    // The firm's own currency, by its code or by none.
    const QString abo = shippedDefinition("ABO.exp").join('\n');
    EXPECT_EQ(refusalOf(abo, {item(1).put(f::mena, "CZK"), item(2).put(f::mena, "")}), "");
    // A firm that keeps its books in euros pays euros by them, and not crowns.
    const PaymentOrder euros{.cislo_uctu = "1234567899",
                             .kod_banky = 100,
                             .mena = "EUR",
                             .items = {item(1).put(f::mena, "EUR"), item(2).put(f::mena, "CZK")}};
    EXPECT_THAT(refusalOf(abo, euros), HasSubstr("Položka 2 (Žába) je v měně CZK: 2,00 CZK."));
}

TEST(OrderFile, RefusesASymbolThatIsAnythingButTenDigitsAtMost)
{
    // A bank parts an item line at its blanks: the symbol "1 03000558" went out as the symbol 1, the bank
    // 0300 and the constant symbol 0558, "12 34" as the specific symbol 12 and a message "34"; letters,
    // slashes and quotes went into the places of a figure, and the CSV held eleven digits.
    struct Case {
        Field<QString> field;
        const char* named;
        QString value;
        const char* shown;
    };
    const Field<QString> vs = f::variabilni;
    const Case cases[] = {
        {vs, "Variabilní symbol", "1 03000558", "1 03000558"},
        {vs, "Variabilní symbol", "1234 5678", "1234 5678"},
        {vs, "Variabilní symbol", "12\n34", "12↵34"},
        {vs, "Variabilní symbol", "12\r\n34", "12↵34"},
        {vs, "Variabilní symbol", "77\t", "77 "},
        {vs, "Variabilní symbol", "FV2026/15", "FV2026/15"},
        {vs, "Variabilní symbol", "Жук", "Жук"},
        {vs, "Variabilní symbol", "12\"34", "12\"34"},
        {vs, "Variabilní symbol", "12345678901", "12345678901"},
        {vs, "Variabilní symbol", "\u0661\u0662", "\u0661\u0662"},
        {f::specificky, "Specifický symbol", "12 34", "12 34"},
        {f::specificky, "Specifický symbol", "e\u0301", "e\u0301"},
    };
    // In every definition, also in one that writes no symbol.
    for (const QString& definition : {shippedDefinition("ABO.exp").join('\n'),
                                      shippedDefinition("CSV.exp").join('\n'), "{tělo}" + paidBy}) {
        for (const Case& c : cases) {
            const std::string refusal =
                refusalOf(definition, {item(1), item(2).put(f::firma_nazev, "Beta").put(c.field, c.value)});
            EXPECT_THAT(
                refusal,
                HasSubstr(
                    QString("%1 „%2“ u položky 2 (Beta) nelze zapsat").arg(c.named, c.shown).toStdString()))
                << c.shown;
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << c.shown;
        }
        for (const qint64 constant : {qint64(-1), qint64(12345678901)})
            EXPECT_THAT(refusalOf(definition, {item(1).put(f::konst_symb, constant)}),
                        HasSubstr(QString("Konstantní symbol „%1“ u položky 1 (Žába) nelze zapsat")
                                      .arg(constant)
                                      .toStdString()));
    }
    // Blanks at the ends are no part of a symbol; ten digits fill its field.
    EXPECT_EQ(compose("{tělo}\nVariabilni(10, L0)\n\"|\"\nSpecificky(10, L0)" + paidBy,
                      {item(1).put(f::variabilni, " 77 ").put(f::specificky, "1234567890")}),
              "0000000077|1234567890|350001234562/0800|1,00");
}

TEST(OrderFile, RefusesAnAccountWithABlankAmidItsDigitsOrOneThatFailsTheBanksCheck)
{
    // A bank code after a blank became a part of the account: "2000145399 0800" went out as
    // 002000-1453990800, and the bank series' own "1234567899 0100" as 001234-5678990100.
    const QString abo = shippedDefinition("ABO.exp").join('\n');
    for (const QString& definition : {abo, shippedDefinition("CSV.exp").join('\n')}) {
        for (const QString account : {"2000145399 0800", "19 2000145399", "19- 2000145399"}) {
            const std::string refusal =
                refusalOf(definition, {item(1), item(2, account).put(f::firma_nazev, "Beta")});
            EXPECT_THAT(refusal,
                        HasSubstr(QString("Číslo účtu příjemce „%1“ u položky 2 (Beta) má mezi číslicemi "
                                          "mezeru")
                                      .arg(account)
                                      .toStdString()));
            EXPECT_THAT(
                refusal,
                HasSubstr(
                    "kód banky za ní by banka přečetla jako část účtu. Zadejte ho v jeho vlastním poli."));
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán"));
        }
    }
    const PaymentOrder series{
        .cislo_uctu = "1234567899 0100", .kod_banky = 100, .banka = "B", .items = {item(1)}};
    EXPECT_THAT(refusalOf(abo, series),
                HasSubstr("Číslo vašeho účtu „1234567899 0100“ v bankovní řadě B má mezi číslicemi mezeru"));

    // A digit mistyped, which the bank's modulo-11 check finds.
    const std::pair<QString, const char*> typos[] = {
        {"19-2000145398", "v čísle účtu je nejspíš překlep"},
        {"2000145398", "v čísle účtu je nejspíš překlep"},
        {"18-2000145399", "v předčíslí je nejspíš překlep"},
    };
    for (const auto& [account, says] : typos) {
        const std::string refusal = refusalOf(abo, {item(1), item(2, account).put(f::firma_nazev, "Beta")});
        EXPECT_THAT(
            refusal,
            HasSubstr(QString("Číslo účtu příjemce „%1“ u položky 2 (Beta) neprojde kontrolou modulo 11")
                          .arg(account)
                          .toStdString()));
        EXPECT_THAT(refusal, HasSubstr(says));
        EXPECT_THAT(refusal, HasSubstr("nebyl zapsán"));
    }
    const PaymentOrder mistyped{
        .cislo_uctu = "1234567898", .kod_banky = 100, .banka = "B", .items = {item(1)}};
    EXPECT_THAT(refusalOf(abo, mistyped),
                HasSubstr("Číslo vašeho účtu „1234567898“ v bankovní řadě B neprojde kontrolou"));
    // Nor does a definition that writes no account take any: it pays nobody.
    EXPECT_THAT(refusalOf("{tělo}\nCastkaKc\nKodBankyPrijemce\nCRLF",
                          {item(1, "2000145399 0800"), item(2, "18-2000145399")}),
                HasSubstr("nezapisuje u položek číslo účtu příjemce"));
}

TEST(OrderFile, FillsAFigureOnlyOnItsLeftWithZerosOrBlanks)
{
    // Filled so, 500 Kč went out as 5 000 000 000, 1 212 121 500 and " 0 0 0 500".
    const Record order = item(500).put(f::variabilni, "77");
    for (const char* line : {"CastkaKc(10, R0)", "CastkaKc(10, L12)", "CastkaKc(10, L 0)", "CastkaKc(10, Lx)",
                             "Variabilni(10, R)", "KodBankyPrijemce(5, R0)", "UcetPrijemce2(12, R0)",
                             "PocetPrikazu(3, R)", "RadekPrikazu(3, L1)"}) {
        const std::string refusal = refusalOf(QString("{tělo}\n") + line + paidBy, {order});
        EXPECT_THAT(refusal, HasSubstr("nelze doplnit výplní")) << line;
        EXPECT_THAT(refusal, HasSubstr("v poli " + upper(line).section(u'(', 0, 0).toStdString())) << line;
    }
    // Zeros or blanks on the left; a figure that fills its width needs no filler; texts keep theirs.
    EXPECT_EQ(compose("{tělo}\nCastkaKc(10, L0)\nCastkaKc(6, L)\nCastkaKc(3, R0)\nCastkaHal(2, R0)\n"
                      "NazevPrijemce(8, R.)\nNazevPrijemce(6, L12)\n\"x\"(3, R0)"
                          + accountAndBank,
                      {order}),
              "0000000500   50050000Zaba....12ZabaX00|350001234562/0800");
}

TEST(OrderFile, RefusesADatePatternThatWouldNotWriteTheWholeDate)
{
    // Written as they stand, the letters went to the bank in place of the date, as 05.03.YYYY, or with it, as
    // 05.03.2424R.
    for (const char* pattern :
         {"DD.MM.YYYY", "dd.mm.rrrrr", "D.M.RRRR", "DD.MM.RRR", "RRRR-MM-DD RR", "DATUM DD.MM.RR", "RR.RR"}) {
        const std::string refusal =
            refusalOf(QString("{tělo}\nSplatnost(%1)").arg(pattern) + paidBy, {item(1)});
        EXPECT_THAT(refusal, HasSubstr("Vzor data „" + upper(pattern).toStdString() + "“")) << pattern;
        EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << pattern;
    }
    // Separators of any kind, and a date without its year.
    EXPECT_EQ(compose("{tělo}\nSplatnost(RRRR/MM/DD)\n\" \"\nSplatnost(DD-MM)\nSplatnost(RR MM DD)" + paidBy),
              "2024/03/05 05-0324 03 05|350001234562/0800|1234,50");
}

TEST(OrderFile, RefusesAWidthThatNoFieldCanHave)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CastkaKc(10000, L0)", "Šířka 10000 v řádku předpisu „CASTKAKC(10000, L0)“"},
        {"\"x\"(3000000000)", "Šířka 3000000000 v řádku předpisu „\"X\"(3000000000)“"},
        {"NazevPrijemce(99999999999999999999, R)", "Šířka 99999999999999999999 v řádku"},
    };
    for (const auto& [line, says] : cases)
        EXPECT_THAT(refusalOf(QString("{tělo}\n") + line + paidBy, {item(1)}), HasSubstr(says)) << line;
    EXPECT_EQ(compose("{tělo}\n\"-\"(9999)" + paidBy), QString(9999, u'-') + "|350001234562/0800|1234,50");
}

TEST(OrderFile, KeepsATextWithQuotesToItsWidth)
{
    // Each quote of the name is doubled between the definition's quotes, and a cut never parts the two.
    const Record quoted = item(500).put(f::firma_nazev, "Alfa \"Beta\"");
    const std::pair<const char*, const char*> cases[] = {
        {"NazevPrijemce(12, R)", "Alfa \"\"Beta "},
        {"NazevPrijemce(6, R)", "Alfa  "},
        {"NazevPrijemce(15, L.)", "..Alfa \"\"Beta\"\""},
        {"NazevPrijemce(14)", "Alfa \"\"Beta\"\"A"},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(compose(QString("{tělo}\n\",\"\"\n") + line + "\n\"\"\"\nCastkaKc(4, L0)" + accountAndBank,
                          {quoted}),
                  QString(",\"") + name + "\"0500|350001234562/0800")
            << line;
}

TEST(OrderFile, RefusesAFieldWithoutAWidthThatHoldsTheSeparatorAfterIt)
{
    // Outside quotes a bank ends such a field at its separator: the name would be two fields, and every field
    // after it would be read from the one before.
    const QString csv =
        "{tělo}\nNazevPrijemce\n\",\"\nVariabilni\n\"|\"\nCastkaKc" + accountAndBank + "\nCRLF";
    EXPECT_THAT(refusalOf(csv, {item(1), item(2).put(f::firma_nazev, "Alfa, s.r.o.")}),
                HasSubstr("v poli NAZEVPRIJEMCE u položky 2 (Alfa, s.r.o.) by banka přečetla „Alfa“ místo "
                          "„Alfa, s.r.o.“. Soubor příkazu nebyl zapsán."));
    // A symbol holds digits only, so the check of symbols finds the separator first.
    EXPECT_THAT(refusalOf(csv, {item(1).put(f::variabilni, "12|34")}),
                HasSubstr("Variabilní symbol „12|34“ u položky 1 (Žába) nelze zapsat"));
    // Between quotes, or in a width of its own, the separator is the field's.
    EXPECT_EQ(
        compose("{tělo}\n\"\"\"\nNazevPrijemce\n\"\",\"\nNazevPrijemce(6)\n\",\"\nCastkaKc" + accountAndBank,
                {item(1).put(f::firma_nazev, "A, B")}),
        "\"A, B\",A, BA,,1|350001234562/0800");
    // The definition's own texts are written as it means them: a column left empty, a heading of columns.
    EXPECT_EQ(compose("{tělo}\nVariabilni\n\",\"\n\",\"\nCastkaKc\n\"|\"\n\"|\"\n\"VS,KC\"\n\",\"\nCastkaHal"
                          + accountAndBank,
                      {item(12.5_d).put(f::variabilni, "77")}),
              "77,,12||VS,KC,50|350001234562/0800");
}

TEST(OrderFile, RefusesANegativeAmountNamingItsRow)
{
    EXPECT_THAT(refusalOf("{tělo}\nCastkaKc(10, L0)" + accountAndBank,
                          {item(1), item(-0.01_d).put(f::firma_nazev, "Beta")}),
                HasSubstr("Položka 2 (Beta) má zápornou částku -0,01"));
    // Less than a heller below zero is still below zero, and is shown so.
    EXPECT_THAT(refusalOf("{tělo}\nCastkaKc(10, L0)" + accountAndBank, {item(-0.0001_d)}),
                HasSubstr("Položka 1 (Žába) má zápornou částku -0,0001."));
}

TEST(OrderFile, RefusesAnItemOfNothingNamingIt)
{
    // Each went out as an item of 000000000000, which a bank refuses, and some banks the whole file with it.
    const std::pair<Money, const char*> nothing[] = {
        {0_d, "její částka je 0,00. Příkaz k úhradě platí jen kladné částky"},
        {0.004_d, "její částka je 0,004, na haléře 0,00."},
        {0.0049_d, "její částka je 0,0049, na haléře 0,00."},
    };
    // In every definition, also in one that writes only the hellers.
    for (const QString& definition :
         {shippedDefinition("ABO.exp").join('\n'), shippedDefinition("CSV.exp").join('\n'),
          "{tělo}\nCastkaHal" + accountAndBank}) {
        for (const auto& [amount, says] : nothing) {
            const std::string refusal =
                refusalOf(definition,
                          {item(1), item(amount).put(f::firma_nazev, "Beta").put(f::doklad, "FP 12600002")});
            EXPECT_THAT(refusal,
                        HasSubstr(std::string("Položka 2 (FP 126 00002, Beta) nemá co uhradit: ") + says))
                << says;
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << says;
        }
    }
    // The single order has no item to leave out.
    EXPECT_THAT(refusalOf("{tělo}" + paidBy, {item(0).put(f::firma_nazev, "")}),
                HasSubstr("Položka 1 nemá co uhradit: její částka je 0,00. Příkaz k úhradě platí jen kladné "
                          "částky: doplňte ji. Soubor příkazu nebyl zapsán."));
    // Half a heller is a heller.
    EXPECT_EQ(compose("{tělo}" + paidBy, {item(0.005_d)}), "|350001234562/0800|0,01");
}

TEST(OrderFile, RefusesABankThatTheListOfBankCodesLacksOrMarksClosed)
{
    // Each was written: 1234 is no bank, and Equa bank (6100) and eBanka (2400) are gone.
    const QString abo = shippedDefinition("ABO.exp").join('\n');
    const std::pair<qint64, const char*> payees[] = {
        {1234, "Kód banky 1234 příjemce u položky 2 (FP 126 00002, Beta) není v číselníku Bankovní směrové "
               "kódy"},
        {6100, "Banka 6100 (Equa bank) příjemce u položky 2 (FP 126 00002, Beta) je v číselníku Bankovní "
               "směrové kódy uzavřená"},
        {2400,
         "Banka 2400 (eBanka) příjemce u položky 2 (FP 126 00002, Beta) je v číselníku Bankovní směrové "
         "kódy uzavřená"},
    };
    for (const QString& definition : {abo, shippedDefinition("CSV.exp").join('\n')}) {
        for (const auto& [bank, says] : payees) {
            const std::string refusal = refusalOf(
                definition,
                {item(1),
                 item(2).put(f::firma_nazev, "Beta").put(f::doklad, "FP 12600002").put(f::kod_banky, bank)});
            EXPECT_THAT(refusal, HasSubstr(says)) << bank;
            EXPECT_THAT(refusal, HasSubstr("Opravte kód v dokladu či v adresáři, nebo položku vyřaďte."))
                << bank;
            EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << bank;
        }
    }
    // The single order has no document to mend and no other item to keep: its own code is mended.
    EXPECT_THAT(
        refusalOf(abo, {item(2).put(f::firma_nazev, "").put(f::kod_banky, 1234)}),
        HasSubstr("Kód banky 1234 příjemce u položky 1 není v číselníku Bankovní směrové kódy. Opravte "
                  "kód banky v příkazu. Soubor příkazu nebyl zapsán."));
    const std::pair<qint64, const char*> payers[] = {
        {1234, "Kód banky 1234 vašeho účtu v bankovní řadě B není v číselníku Bankovní směrové kódy"},
        {6100, "Banka 6100 (Equa bank) vašeho účtu v bankovní řadě B je v číselníku Bankovní směrové kódy "
               "uzavřená"},
    };
    for (const auto& [bank, says] : payers) {
        const std::string refusal = refusalOf(
            abo,
            PaymentOrder{.cislo_uctu = "1234567899", .kod_banky = bank, .banka = "B", .items = {item(1)}});
        EXPECT_THAT(refusal, HasSubstr(says)) << bank;
        EXPECT_THAT(refusal, HasSubstr("Opravte kód u bankovní řady v číselníku Druhy dokladů.")) << bank;
    }
    // The shipped CSV writes no bank code of the payer.
    EXPECT_EQ(refusalOf(shippedDefinition("CSV.exp").join('\n'),
                        PaymentOrder{.cislo_uctu = "1234567899", .kod_banky = 6100, .items = {item(1)}}),
              "");
    // The message box shows 250 characters: the longest names are cut to keep the message whole.
    BankCodes longNames = shippedBanks();
    longNames[6100].popis = QString(40, u'B');
    PaymentOrder longest{.cislo_uctu = "1234567899",
                         .kod_banky = 100,
                         .items = {item(1)
                                       .put(f::kod_banky, 6100)
                                       .put(f::firma_nazev, QString(50, u'N'))
                                       .put(f::doklad, "FP 12600002")}};
    const auto refusalAgainst = [&](const BankCodes& banks) {
        try {
            longest.banky = banks;
            composeOrderFile(definitionLines(abo), longest, {14, 5});
            return QString();
        } catch (const Error& error) {
            return error.text();
        }
    };
    const QString whole = refusalAgainst(longNames);
    EXPECT_THAT(whole.toStdString(), HasSubstr("BBB…) příjemce u položky 1 (FP 126 00002, NNN"));
    EXPECT_LE(whole.size(), 250) << whole.toStdString();
    EXPECT_THAT(whole.toStdString(), testing::EndsWith("Soubor příkazu nebyl zapsán."));
    // Against a list that names the bank, it is written.
    PaymentOrder order{
        .cislo_uctu = "1234567899", .kod_banky = 100, .items = {item(1).put(f::kod_banky, 1234)}};
    order.banky = {{100, {"Komerční banka"}}, {1234, {"Nová banka"}}};
    EXPECT_EQ(fromCp1250(composeOrderFile(definitionLines("{tělo}" + paidBy), order, {14, 5})),
              "|350001234562/1234|1,00");
}

TEST(OrderFile, RefusesAnItemWithOnlyAnIbanSayingThatTheOrderCannotCarryIt)
{
    const Record ibanOnly = item(2, "")
                                .put(f::firma_nazev, "Beta")
                                .put(f::iban, "CZ6508000000192000145399")
                                .put(f::doklad, "FP 12600002");
    EXPECT_THAT(refusalOf(shippedDefinition("ABO.exp").join('\n'), {item(1), ibanOnly}),
                HasSubstr("Položka 2 (FP 126 00002, Beta) nemá číslo účtu příjemce, doklad má jen IBAN "
                          "CZ6508000000192000145399. Ten tuzemský příkaz nenese: zaplaťte ji zahraniční "
                          "platbou, nebo doplňte účet."));
    // The single order has no document.
    EXPECT_THAT(refusalOf(shippedDefinition("ABO.exp").join('\n'),
                          {Record(ibanOnly).put(f::doklad, "").put(f::firma_nazev, "")}),
                HasSubstr("Položka 1 nemá číslo účtu příjemce, příkaz má jen IBAN"));
    // An item with an account and an IBAN lacks only its bank code, which the message names.
    const std::string noBank =
        refusalOf(shippedDefinition("ABO.exp").join('\n'),
                  {Record(ibanOnly).put(f::cis_uctu, "19-2000145399").put(f::kod_banky, 0)});
    EXPECT_THAT(noBank, HasSubstr("Položka 1 (FP 126 00002, Beta) nemá kód banky příjemce. Doplňte ho, nebo "
                                  "položku z příkazu vyřaďte."));
    EXPECT_THAT(noBank, testing::Not(HasSubstr("IBAN")));
}

TEST(OrderFile, ReadsAFigureWithoutAWidthToTheLastOfItsDigits)
{
    // Each went out as the figures that the definition wrote, run together: the bank read the symbol
    // 770308, the amount 1 200,77 and the account 351234562.
    const Record symbols = item(12).put(f::variabilni, "77").put(f::konst_symb, 308);
    // What a bank pays by, in fields of their own width: "00003500012345620800" "000012" "00" "|".
    const QString head =
        "UcetPrijemce(16, L0)\nKodBankyPrijemce(4, L0)\nCastkaKc(6, L0)\nCastkaHal(2, L0)\n\"|\"\n";
    const std::tuple<QString, Records, const char*> refused[] = {
        {head + "Variabilni\nKonstantni(4, L0)",
         {symbols},
         "pole VARIABILNI u položky 1 (Žába) nemá šířku a hned za ním stojí další číslice, takže by banka "
         "přečetla „770308“ místo „77“"},
        {head + "CastkaKc\nCastkaHal\nVariabilni\nCRLF",
         {symbols},
         "pole CASTKAKC u položky 1 (Žába) nemá šířku"},
        {head + "Specificky\nKonstantni(4, L0)\nCRLF", {symbols}, "by banka přečetla „0308“ místo „“"},
        {head + "UcetPrijemce1\nUcetPrijemce2\nCRLF", {item(1)}, "by banka přečetla „351234562“ místo „35“"},
        {head + "CastkaKc\nCastkaHal(3, L0)\nCRLF", {item(1.5_d)}, "by banka přečetla „1050“ místo „1“"},
        // From one item to the next.
        {"CastkaKc\nCastkaHal\n\" \"\nUcetPrijemce(16, L0)\nKodBankyPrijemce(4, L0)\n\" \"\nKonstantni",
         {symbols, symbols},
         "pole KONSTANTNI u položky 1 (Žába) nemá šířku a hned za ním stojí další číslice, takže by banka "
         "přečetla „3081200“ místo „308“"},
    };
    for (const auto& [body, items, says] : refused) {
        EXPECT_THAT(refusalOf("{tělo}\n" + body, items), HasSubstr(says)) << body.toStdString();
    }
    // The crowns run on into their two digits of hellers, and a prefix into its number of ten, as the bank
    // reads them together; a blank, a quote or any other character ends a figure.
    const std::pair<QString, QString> sound[] = {
        {head + "CastkaKc\nCastkaHal\n\",\"\nVariabilni\nCRLF", "00003500012345620800000012"
                                                                "00|"
                                                                "1200,77\r\n"},
        {head + "UcetPrijemce1\nUcetPrijemce2(10, L0)\n\" \"\nKonstantni\nCRLF", "00003500012345620800000012"
                                                                                 "00|"
                                                                                 "350001234562 308\r\n"},
        {head + "Variabilni\nKonstantni(4, L)\nCRLF", "00003500012345620800000012"
                                                      "00|"
                                                      "77 308\r\n"},
    };
    for (const auto& [body, expected] : sound)
        EXPECT_EQ(compose("{tělo}\n" + body, {symbols}), expected) << body.toStdString();
}

TEST(OrderFile, ReadsBackEveryFigureByTheRuleThatTheOrderIsCheckedBy)
{
    // A file and an order that agree, read back as the bank would: an item of nothing, a bank that is none
    // or closed, an account that fails the check. Each is refused naming the field and the row.
    const QString definition = "{tělo}\nUcetPrijemce(16, L0)\nKodBankyPrijemce(4, L0)\nCastkaKc(6, L0)\n"
                               "CastkaHal\nCRLF";
    struct Case {
        Record payment;
        QByteArray line;
        const char* says;
    };
    const Case cases[] = {
        {item(0), "0000350001234562080000000000\r\n",
         "v poli CASTKAKC a CASTKAHAL u položky 2 (Žába) by banka přečetla částku „0,00“, a platbu bez částky "
         "banka odmítne"},
        {item(1).put(f::kod_banky, 1234), "0000350001234562123400000100\r\n",
         "v poli KODBANKYPRIJEMCE u položky 2 (Žába) by banka přečetla „1234“, a ten kód v číselníku Bankovní "
         "směrové kódy není"},
        {item(1).put(f::kod_banky, 6100), "0000350001234562610000000100\r\n",
         "„6100“, a banka 6100 (Equa bank) je v číselníku Bankovní směrové kódy uzavřená"},
        {item(1, "35-1234563"), "0000350001234563080000000100\r\n",
         "v poli UCETPRIJEMCE u položky 2 (Žába) by banka přečetla „0000350001234563“, a to neprojde kontrolou "
         "modulo 11"},
    };
    for (const Case& c : cases) {
        const PaymentOrder order{.items = {item(1), c.payment}, .banky = shippedBanks()};
        try {
            readOrderFileBack(definitionLines(definition), order, {14, 5},
                              "0000350001234562080000000100\r\n" + c.line);
            ADD_FAILURE() << c.says << ": read back";
        } catch (const Error& error) {
            EXPECT_THAT(error.text().toStdString(), HasSubstr(c.says));
            EXPECT_THAT(error.text().toStdString(), HasSubstr("nebyl zapsán"));
        }
    }
}

TEST(OrderFile, ReadsEveryFigureBackAsTheBankWouldBeforeTheFileLeaves)
{
    const auto readBack = [](const QString& definition, const Record& payment, const QByteArray& file) {
        try {
            const PaymentOrder order{.items = {item(1), payment}, .banky = shippedBanks()};
            readOrderFileBack(definitionLines(definition), order, {14, 5}, file);
            return std::string();
        } catch (const Error& error) {
            return error.text().toStdString();
        }
    };
    // What each of the faults that the export refuses would have written as the second of two lines; the
    // read-back catches each on its own, naming the field, the row and what the bank would read.
    const QString parts = "{tělo}\nUcetPrijemce1(6, L0)\n\"-\"\nUcetPrijemce2(10, L0)\nCRLF";
    const QByteArray first = "000035-0001234562\r\n";
    struct Case {
        QString definition;
        Record payment;
        QByteArray firstLine;
        QByteArray written;
        const char* says;
    };
    const Case cases[] = {
        {"{tělo}\nCastkaKc(10, R0)\nCRLF", item(500), "0000000001\r\n", "5000000000\r\n",
         "v poli CASTKAKC u položky 2 (Žába) by banka přečetla „5000000000“ místo „500“"},
        {"{tělo}\nCastkaKc(10, L12)\nCRLF", item(500), "0000000001\r\n", "1212121500\r\n",
         "CASTKAKC u položky 2 (Žába) by banka přečetla „1212121500“"},
        {"{tělo}\nCastkaKc(10, L 0)\nCRLF", item(500), " 0 0 0 0 1\r\n", " 0 0 0 500\r\n",
         "CASTKAKC u položky 1 (Žába) by banka přečetla „ 0 0 0 0 1“"},
        {"{tělo}\nCastkaKc(10, L0)\nCRLF", item(-500), "0000000001\r\n", "000000-500\r\n",
         "CASTKAKC u položky 2 (Žába) by banka přečetla „000000-500“"},
        {parts, item(1, "12345678901234567"), first, "123456-7890123456\r\n",
         "UCETPRIJEMCE1 u položky 2 (Žába) by banka přečetla „123456“ místo „12345678901234567“"},
        {"{tělo}\nUcetPrijemce2(10, L0)\nCRLF", item(1, "12345678901234567"), "0001234562\r\n",
         "8901234567\r\n",
         "UCETPRIJEMCE2 u položky 2 (Žába) by banka přečetla „8901234567“ místo „12345678901234567“"},
        {parts, item(1, "1234567890123456789012"), first, "123456-7890123456\r\n",
         "UCETPRIJEMCE1 u položky 2 (Žába) by banka přečetla „123456“"},
        {"{tělo}\nUcetPrijemce2(10, L0)\nCRLF", item(1, "1234567/0100"), "0001234562\r\n", "34567/0100\r\n",
         "UCETPRIJEMCE2 u položky 2 (Žába) by banka přečetla „34567/0100“"},
        {"{tělo}\nUcetPrijemce(16, L0)\nCRLF", item(1), "0000350001234562\r\n", "0000000351234562\r\n",
         "UCETPRIJEMCE u položky 2 (Žába) by banka přečetla „0000000351234562“ místo „350001234562“"},
        {"{tělo}\n\",\"\"\nNazevPrijemce(12, R)\n\"\"\"\nCastkaKc(4, L0)\nCRLF",
         item(500).put(f::firma_nazev, "Alfa \"Beta\""), ",\"Zaba        \"0001\r\n",
         ",\"Alfa \"\"Beta\"\" \"0500\r\n",
         "NAZEVPRIJEMCE u položky 2 (Alfa \"Beta\") by banka přečetla „Alfa \"\"Beta\"“"},
        {"{tělo}\nKodBankyPrijemce(4, L0)\nCRLF", item(1).put(f::kod_banky, 100), "0800\r\n", "0800\r\n",
         "KODBANKYPRIJEMCE u položky 2 (Žába) by banka přečetla „0800“ místo „100“"},
        {parts, item(1, ""), first, "000000-0000000000\r\n",
         "UCETPRIJEMCE1 u položky 2 (Žába) by banka přečetla „000000“, ale příkaz tu nic neudává"},
        {"{tělo}\nKodBankyPrijemce(4, L0)\nCRLF", item(1).put(f::kod_banky, 0), "0800\r\n", "0000\r\n",
         "KODBANKYPRIJEMCE u položky 2 (Žába) by banka přečetla „0000“, ale příkaz tu nic neudává"},
        {"{tělo}\nVariabilni(10, L0)\nCRLF", item(1).put(f::variabilni, "77"), "0000000000\r\n",
         "7777777777\r\n", "VARIABILNI u položky 2 (Žába) by banka přečetla „7777777777“ místo „77“"},
        {"{tělo}\nVariabilni(10, L0)\nCRLF", item(1).put(f::variabilni, "1 03000558"), "0000000000\r\n",
         "1 03000558\r\n", "VARIABILNI u položky 2 (Žába) by banka přečetla „1 03000558“, a to není číslo"},
        {"{tělo}\nCastkaKc(2, L0)\nCRLF", item(1), "01\r\n", "01\r\n01\r\n",
         "za jeho posledním polem by zbylo „01↵“"},
    };
    for (const Case& c : cases) {
        const std::string refusal = readBack(c.definition, c.payment, c.firstLine + c.written);
        EXPECT_THAT(refusal, HasSubstr(c.says)) << c.written.toStdString();
        EXPECT_THAT(refusal, HasSubstr("nebyl zapsán")) << c.written.toStdString();
    }

    // A sound file of the shipped definition passes; a digit of its total changed does not.
    const QStringList abo = shippedDefinition("ABO.exp");
    const PaymentOrder order{.splatnost = {2024, 3, 5},
                             .vystaveno = {2024, 3, 1},
                             .cislo_uctu = "19-2000145399",
                             .kod_banky = 800,
                             .items = {item(1234.5_d), item(0.5_d, "123457-1234567899")},
                             .banky = shippedBanks()};
    QByteArray file = composeOrderFile(abo, order, {14, 5});
    EXPECT_NO_THROW(readOrderFileBack(abo, order, {14, 5}, file));
    file.replace("00000000123500", "00000000123600");
    try {
        readOrderFileBack(abo, order, {14, 5}, file);
        ADD_FAILURE() << "a changed total was read back";
    } catch (const Error& error) {
        EXPECT_THAT(error.text().toStdString(), HasSubstr("v poli SUMCASTKAKC v hlavičce"));
    }
}

/// Damages a text at random, with a liking for the characters that mean something.
QString mutated(QString text, std::mt19937& random)
{
    const QStringList pieces{
        "(", ")", "\"", ",", ";", "\n", "{", "-", "0", "2147483647", "99999999999999999999"};
    for (auto changes = random() % 12; changes > 0; --changes) {
        const auto at = qsizetype(random() % (text.size() + 1));
        const QString piece = random() % 2 ? pieces[qsizetype(random() % pieces.size())]
                                           : fromCp1250(QByteArray(1, char(random())));
        text.replace(at, qsizetype(random() % 8), piece);
    }
    return text;
}

TEST(BankFiles, DamagedInputEndsInAResultOrAMessage)
{
    const int rounds = std::max(500, qEnvironmentVariableIntValue("ZEPO_FUZZ_ROUNDS"));
    const QString import = shippedDefinition("ABO.imp").join('\n') + "\nProtiucet (20,16) \"3,1,2,\"";
    const QString order = shippedDefinition("ABO.exp").join('\n');
    const QString sound = gpcHeader + gpcLine(2, 100, "1") + gpcLine(1, 200, "2");
    const QString account = "19-2000145399";
    // Of the sound files: the credit of 1,00 and the debit of 2,00; the three places that the order of the
    // counter account picks are zeros, so its prefix and number are read apart.
    const QStringList soundRows{"1|0|1|1|77|2026-06-10|19-2000145399 / 0800",
                                "-2|2|0|2|77|2026-06-10|19-2000145399 / 0800"};
    const QString soundOrder = compose(order, {item(1, account)});
    const std::vector<AnyField> columns{f::castka,     f::debet, f::kredit,   f::variabilni,
                                        f::specificky, f::datum, f::protiucet};
    std::mt19937 random(1);
    int decoded = 0;
    int composed = 0;
    int soundRounds = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString statement = mutated(sound, random);
        const QString definition = mutated(import, random);
        const DecodedStatement read = decodeStatement(definitionLines(definition), statement);
        const std::string what = "round " + std::to_string(round);
        if (read.failure) {
            // A message says what is wrong, and nothing of the file is read.
            EXPECT_FALSE(read.failure->text.isEmpty()) << what;
            EXPECT_THAT(read.rows, IsEmpty()) << what;
            EXPECT_THAT(read.headers, IsEmpty()) << what;
        } else {
            ++decoded;
            ASSERT_THAT(read.rows, Not(IsEmpty())) << what;
            // Each movement goes one way, by its amount, with symbols that fit their columns.
            for (const Record& row : read.rows) {
                EXPECT_GE(row[f::kredit], Money()) << what;
                EXPECT_GE(row[f::debet], Money()) << what;
                EXPECT_TRUE(row[f::kredit].isZero() || row[f::debet].isZero()) << what;
                EXPECT_EQ(row[f::castka], row[f::kredit] - row[f::debet]) << what;
                EXPECT_TRUE(QRegularExpression("^[0-9]{0,12}$").match(row[f::variabilni]).hasMatch()) << what;
                EXPECT_TRUE(QRegularExpression("^[0-9]{0,10}$").match(row[f::specificky]).hasMatch()) << what;
            }
            if (statement == sound && definition == import) {
                ++soundRounds;
                EXPECT_EQ(show(read.rows, columns), soundRows) << what;
            }
        }

        const QString payee = mutated(account, random);
        const QString exported = mutated(order, random);
        try {
            const QString file = compose(exported, {item(1, payee)});
            ++composed;
            EXPECT_FALSE(file.isEmpty()) << what;
            if (exported == order && payee == account) {
                ++soundRounds;
                EXPECT_EQ(file, soundOrder) << what;
            }
        } catch (const UnknownCommand&) {
            // Told as such; its text is the line, which the message shows below.
        } catch (const Error& error) {
            // A missing body, or a width that would cut an amount, an account or a symbol.
            EXPECT_FALSE(error.text().isEmpty()) << what;
        }
    }
    // Both the working and the failing paths were taken, and sound files were read and written as such.
    EXPECT_GT(soundRounds, 1);
    EXPECT_GT(decoded, 0);
    EXPECT_LT(decoded, rounds);
    EXPECT_GT(composed, 0);
    EXPECT_LT(composed, rounds);
}

} // namespace
} // namespace zepo
