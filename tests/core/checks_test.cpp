/*
 * Calls the checks that guard codes, accounts, goods, dates and bank account numbers before they
 * are used, and looks both at the verdict and at what the dialogue recorded. A test that expects a
 * question queues its answer in the books' dialogue first, calls the check, and then reads the
 * last message; the order matters, because the check takes its answer while it runs. The
 * BankAccount tests below need no fixture: two of them only take the number apart or judge its
 * form, and the third prints it from the firm's and the series' records.
 */
#include "core/bank_account.h"
#include "core/chart.h"
#include "core/checks.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

// GoogleTest builds this anew for each test, so goods, closed accounts or queued answers from one
// test do not reach the next.
class Checks : public testing::Test {
protected:
    // Only the latest message is kept in view here, so read it straight after the check it belongs
    // to.
    QString said() const { return books.dialogue.last().text; }

    Books books;
    // Bound to a member of `books`, so it has to stay declared after it: members are initialised
    // in the order of declaration.
    Context& context = books.context;
};

TEST_F(Checks, SeriesMustBelongToTheModule)
{
    EXPECT_TRUE(kontDokladu(context, "FV", "Y"));
    EXPECT_FALSE(kontDokladu(context, "FV", "F"));
    EXPECT_EQ(said(), "Kód dokladu pro tuto agendu je neplatný.");
    EXPECT_FALSE(kontDokladu(context, "", "Y"));
    EXPECT_EQ(said(), "Není zadán kód druhu dokladu (číselná řada).");

    // Unlike the series code above, an empty code passes here; only a filled one has to fit the
    // module, as UHRFP fits B but not Y.
    EXPECT_TRUE(kontKontace(context, "", "Y"));
    EXPECT_TRUE(kontKontace(context, "UHRFP", "B"));
    EXPECT_FALSE(kontKontace(context, "UHRFP", "Y"));
}

TEST_F(Checks, OnlyNeRefusesAClosedEntry)
{
    books.add(t::zakazky, "kod=Z1|uzavreno=1");
    // None, a dialogue left without a choice, counts as consent just as Ano does. Only an explicit
    // Ne makes the check fail.
    for (const Button answer : {Button::Ano, Button::None, Button::Ne}) {
        books.dialogue.answer(answer);
        EXPECT_EQ(kontZakazky(context, "Z1"), answer != Button::Ne);
    }
    EXPECT_EQ(
        books.dialogue.last().expanded,
        "Program umožní použít pro účtování i uzavřenou zakázku. Např. pro editaci staršího dokladu a pod.");
    EXPECT_EQ(books.dialogue.last().footer, "Z1");
}

TEST_F(Checks, ACodeIsRequiredOnlyWhileThereIsAnOpenOne)
{
    // A closed location cannot be demanded from the user, so with L1 alone an empty code passes.
    // Once the open L2 exists, the empty code fails unless the caller passes Required::No.
    books.add(t::lokace, "kod=L1|uzavreno=1");
    EXPECT_TRUE(kontLokace(context, ""));
    books.add(t::lokace, "kod=L2");
    EXPECT_TRUE(kontLokace(context, "", Required::No));
    EXPECT_FALSE(kontLokace(context, ""));
    EXPECT_EQ(said(), "Není zadán kód skladové lokace.");
}

TEST_F(Checks, CostCentreDependsOnTheAccount)
{
    using enum CentreCheck;
    // No centre exists yet, so the empty code is accepted even for an account that will demand one
    // as soon as S1 is added.
    EXPECT_EQ(kontStrediska(context, "", Required::Yes, "518010"), Correct);
    books.add(t::strediska, "kod=S1");
    const struct {
        QString kod, ucet;
        CentreCheck result;
    } cases[] = {
        {"??", "311010", NotNeeded}, {"??", "800010", Correct}, {"", "", NotNeeded},
        {"??", "", Refused},         {"", "518010", Refused},   {"", "777777", Refused},
        {"S1", "518010", Correct},
    };
    for (const auto& [kod, ucet, result] : cases)
        EXPECT_EQ(kontStrediska(context, kod, Required::Yes, ucet), result)
            << (kod + "/" + ucet).toStdString();

    // 800010 keeps a centre that was given, yet does not require one; this is why both calls are
    // made on the same account.
    EXPECT_EQ(uctujStredisko(context, "S1", "800010"), "S1");
    EXPECT_FALSE(strediskoNutne(context, "800010"));
}

TEST_F(Checks, AccountMayBeGivenByItsBeginning)
{
    EXPECT_TRUE(kontUcet(context, "563"));
    EXPECT_FALSE(kontUcet(context, "563999"));
    EXPECT_EQ(said(), "Účet je neplatný.");
    // Closing 563010 makes the bare beginning 563 raise the question about a closed account, which
    // shows that the beginning is resolved to a real account before its state is judged.
    books.db().exec("UPDATE osnova SET uzavreno = 1 WHERE ucet = '563010'");
    books.dialogue.answer(Button::Ne);
    EXPECT_FALSE(kontUcet(context, "563"));

    EXPECT_TRUE(saldokontni(context, "311010"));
    EXPECT_FALSE(saldokontni(context, "563010"));
    // This switch overrides the account's own setting: 311010, accepted two lines above, is no
    // longer an account for pairing.
    context.oschook.jesaldovy = false;
    EXPECT_FALSE(saldokontni(context, "311010"));
}

TEST_F(Checks, GoodsMustBeInStockAtTheLocation)
{
    books.save(kinds::zbpol, "doklad=SK|datum=2026-01-01", {"zbozi=A|lokace=L1|mnozstvi=5"});
    // Five pieces are in stock at L1, so an issue of 5 just passes. An issue of 6 passes only with
    // the third value of StockIssue given, and without an issue the stock is not questioned.
    EXPECT_TRUE(kontZbozi(context, "A", StockIssue{"L1", 5}));
    EXPECT_TRUE(kontZbozi(context, "A", StockIssue{"L1", 6, 6}));
    EXPECT_TRUE(kontZbozi(context, "B"));
    // The second case asks for nothing at all, but L2 holds none of the goods, so even a quantity
    // of 0 is questioned there.
    for (const StockIssue& issue : {StockIssue{"L1", 6}, StockIssue{"L2", 0}}) {
        books.dialogue.answer(Button::Ne);
        EXPECT_FALSE(kontZbozi(context, "A", issue));
    }
    EXPECT_EQ(books.dialogue.last().footer, "A\nŠroub");

    books.db().exec("UPDATE zbozi SET uzavreno = 1");
    // Two answers for two questions: the goods are closed and the stock is short. A Ne to the
    // first does not skip the second, and the later Ano does not outweigh it. With the two
    // messages from the loop, that makes 4.
    books.dialogue.answer(Button::Ne);
    books.dialogue.answer(Button::Ano);
    EXPECT_FALSE(kontZbozi(context, "A", StockIssue{"L1", 6}));
    EXPECT_EQ(books.dialogue.messages.size(), 4);
    // Codes are compared with regard to case, so a is not found although A is.
    EXPECT_FALSE(kontZbozi(context, "a"));
    EXPECT_EQ(said(), "Kód zboží je neplatný.");
}

TEST_F(Checks, DateMustLieInTheOpenYearAndTheAllowedRange)
{
    EXPECT_TRUE(povoleneObdobiUctovani(context, QDate(2026, 1, 1)));
    books.db().exec("UPDATE firma SET povol_od = '2026-04-01', povol_do = '2026-06-30'");
    // The year is judged before the allowed range: 1 May 2025 lies outside both, and the message
    // speaks of the accounting period. Both ends of the range are allowed, so 31 March and 1 July
    // fail while 1 April and 30 June pass.
    const std::pair<QDate, QString> refused[] = {
        {{}, "Není zadáno datum dokladu."},
        {{2025, 5, 1}, "Datum dokladu nespadá do účetního období."},
        {{2026, 3, 31}, "Datum dokladu není v rozmezí povoleného účtování."},
        {{2026, 7, 1}, "Datum dokladu není v rozmezí povoleného účtování."},
    };
    for (const auto& [date, text] : refused) {
        EXPECT_FALSE(povoleneObdobiUctovani(context, date));
        EXPECT_EQ(said(), text);
    }
    EXPECT_TRUE(povoleneObdobiUctovani(context, QDate(2026, 4, 1)));
    EXPECT_TRUE(povoleneObdobiUctovani(context, QDate(2026, 6, 30)));
}

TEST_F(Checks, BankAccountNumberHasCheckDigits)
{
    // Zeros before a prefix or a number beyond its width only fill it: the account is the same.
    for (const char* valid : {"", "19-0000000123", "35-0000000123", "19 0000000123", "19-2000145399",
                              "0000019-0000000123", "19-00000000123", "0000019-02000145399"})
        EXPECT_TRUE(kontCislaUctu(context, valid)) << valid;
    for (const char* malformed : {"1-2-3", "12a"}) {
        EXPECT_FALSE(kontCislaUctu(context, malformed)) << malformed;
        EXPECT_EQ(
            books.dialogue.last().expanded,
            "Číslo může obsahovat jen číslice, mezery a maximálně jednu pomlčku na oddělení předčíslí účtu.");
    }
    // Digits alone are told what of them fails.
    const QString check = "“ neprojde kontrolou modulo 11, kterou banky čísla účtů ověřují: nejspíš je v něm "
                          "překlep nebo přehozené číslice.";
    // The digits are weighted from the right by 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 and the sum must
    // divide by 11. For 123 it is 3 + 4 + 4 = 11, for 124 it is 12; prefix 19 gives 9 + 2 = 11,
    // prefix 18 gives 10. Filling zeros are dropped before the length is counted, so 0000018 fails
    // by its digits and 1234567 by its length.
    const std::pair<const char*, QString> doubtful[] = {
        {"124", "Číslo účtu „124" + check},
        {"18-0000000123", "Předčíslí účtu „18" + check},
        {"0000018-0000000123", "Předčíslí účtu „18" + check},
        {"19-00000000124", "Číslo účtu „124" + check},
        {"1234567-0000000123", "Předčíslí účtu může mít nejvýše 6 číslic, zadané jich má 7."},
        {"19-12345678901", "Číslo účtu za předčíslím může mít nejvýše 10 číslic, zadané jich má 11."},
    };
    for (const auto& [number, cause] : doubtful) {
        books.dialogue.answer(Button::Ne);
        EXPECT_FALSE(kontCislaUctu(context, number)) << number;
        EXPECT_EQ(books.dialogue.last().text, "Špatně zadané číslo účtu.\nChcete jej přesto uložit?");
        EXPECT_EQ(books.dialogue.last().expanded, cause) << number;
    }
    // A doubtful number is a question, not a ban: the same 124 that Ne refused is accepted with
    // Ano.
    books.dialogue.answer(Button::Ano);
    EXPECT_TRUE(kontCislaUctu(context, "124"));
}

TEST(BankAccount, SplitsIntoPrefixAndBasicNumber)
{
    // Without a dash the last ten characters are the basic number and the rest is the prefix,
    // filled with zeros to six. With a dash, only zeros beyond the width are cut: 0000019 becomes
    // 000019, but 1000019 keeps all seven digits. Three digits after the dash are too few for a
    // basic number, so 19-123 is joined to 19123 with no prefix.
    const std::pair<QString, QString> cases[] = {{"123", "000000/0000000123"},
                                                 {"19-0000000123", "19/0000000123"},
                                                 {"19-123", "/19123"},
                                                 {"19-12345", "19/12345"},
                                                 {"12345678901234567", "1234567/8901234567"},
                                                 {"0000019-2000145399", "000019/2000145399"},
                                                 {"19-02000145399", "19/2000145399"},
                                                 {"00000000002000145399", "000000/2000145399"},
                                                 {"1000019-2000145399", "1000019/2000145399"},
                                                 {"19-12000145399", "19/12000145399"},
                                                 {"1234567/0100", "000012/34567/0100"}};
    for (const auto& [text, parts] : cases) {
        const AccountNumber number = rozdelCisloUctu(text);
        EXPECT_EQ(number.prefix + "/" + number.basic, parts);
    }
}

TEST(BankAccount, IsDomesticOnlyWithEveryDigitInItsPlace)
{
    // Only the form counts here, not the check digits: 123456-1234567890 would fail modulo 11 and
    // is still domestic.
    for (const char* domestic : {"", "2000145399", "19-2000145399", "123456-1234567890", "19 2000 145399",
                                 "19-123", "0000019-2000145399", "19-02000145399"})
        EXPECT_TRUE(isDomesticAccount(domestic)) << domestic;
    // The last number ends with a line break, which a pattern closed by a plain dollar sign would
    // let through.
    for (const char* other : {"12345678901234567", "1234567-12345", "19-12345678901", "1234567/0100", "19--1",
                              "1-2-3", "CZ6508000000192000145399", "19-2000145399\n"})
        EXPECT_FALSE(isDomesticAccount(other)) << other;
}

TEST(BankAccount, IsPrintedForTheFirmOrASeries)
{
    const Books books;
    Database& db = books.db();
    db.exec("UPDATE firma SET cislo_uctu = '123', kod_banky = 800, pen_ustav = 'Spořitelna'");
    books.add(t::druhdokladu,
              "modul=B|kod=B2|popis=Eurový účet|cislo_uctu=19|specificky=7|iban=CZ65|swift=GIBACZPX");

    // The bank code is stored as the number 800 and printed with four digits. The line is filled
    // to 50 characters, and a series with no account of its own gives 50 blanks, not the firm's
    // account.
    EXPECT_EQ(bankovniUcet(db, ""), QString("123 / 0800").leftJustified(50));
    EXPECT_EQ(bankovniUcet(db, "B2").trimmed(), "19 spec. 7");
    EXPECT_EQ(bankovniUcet(db, "FV"), QString(50, u' '));
    EXPECT_EQ(bankovniUstav(db, ""), "Spořitelna");
    EXPECT_EQ(bankovniUstav(db, "B2"), "Eurový účet");
    // The firm with neither IBAN nor SWIFT still gets the separator, while a series without them
    // gives an empty string.
    EXPECT_EQ(bankovniIban(db, ""), " / ");
    EXPECT_EQ(bankovniIban(db, "B2"), "CZ65 / GIBACZPX");
    EXPECT_EQ(bankovniIban(db, "B"), "");
}

} // namespace
} // namespace zepo
