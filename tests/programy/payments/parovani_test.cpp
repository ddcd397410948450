#include "programy/framework/grid.h"
#include "programy/payments/statement_posting.h"
#include "tests/support/paying_firm.h"
#include "tests/support/program.h"

namespace zepo {
namespace {

struct PairingPicker : testing::Test, Program {
    PairingPicker()
    {
        paying::addCodeLists(db());
        paying::invoice(context, kinds::fa_vydane, {}, {{1000, 21}});
        paying::invoice(context, kinds::fa_vydane, "druh=D", {{-500, 0}});
        paying::invoice(context, kinds::fa_vydane, {}, {{0, 0}});
        paying::invoice(context, kinds::fa_prijate, {}, {{200, 0}});
        paying::contract(context);
        db().insert(make(t::ost_pohledavky, "doklad=OP|cislo=7|odberatel=2|celkem=30|zustatek=30"));
        db().insert(
            make(t::ost_zavazky, "doklad=OZ|cislo=8|dodavatel=2|variabilni=9|celkem=40|zustatekcz=0.5"));
        user.resize(1366, 768);
    }

    QStringList listed() const { return show(user.grid().rows(), {f::typ, f::zustatek}); }
};

TEST_F(PairingPicker, StartsOnTheOpenDocumentsOfThePaymentsSide)
{
    user.call("parovani", {"P"});
    EXPECT_THAT(listed(), ElementsAre("O|30", "Y|1210", "Y|-500"));
    EXPECT_THAT(show(user.grid().rows(), {f::cis_uctu}), ElementsAre("", "123457 / 0800", "123457 / 0800"));
    user.click("Všechny");
    EXPECT_THAT(listed(), ElementsAre("O|30", "Y|1210", "Y|-500", "Y|0"));
    user.press("Esc");
    EXPECT_EQ(user.result()->as<QString>(), "");

    user.call("parovani", {"V"});
    EXPECT_THAT(listed(), ElementsAre("F|200", "Z|0"));
    user.click("CheckLeasingy");
    EXPECT_THAT(listed(), ElementsAre("F|200", "X|2600", "X|2600", "Z|0"));
    EXPECT_EQ(user.focused(), "Grid1");
    user.snapshot("parovani");
    user.press("Enter");
    EXPECT_EQ(user.result()->as<QString>(), "FFP 126000010012345     ");

    user.call("parovani");
    EXPECT_EQ(listed().size(), 5);
    user.press("Down Down Enter");
    EXPECT_EQ(user.result()->as<QString>(), "YFV 1260000112600001    ");
}

TEST_F(PairingPicker, OpensTheDocumentAndReadsItAgain)
{
    user.call("parovani", {"P"});
    user.press("Down Ctrl+E");
    ASSERT_EQ(user.formName(), "fa_vydane_edit");
    db().exec("UPDATE fa_vydane_m SET zustatek = 10000 WHERE cislo = 12600001");
    user.run([this] { workspace.aktualizujPrehledy(); });
    user.press("Esc");
    EXPECT_EQ(show(user.grid().current(), {f::cislo, f::zustatek}), "12600001|1");
}

TEST_F(PairingPicker, AStatementMovementIsPairedByHandWithAnInstalmentOfAContract)
{
    // A contract has no currency of a column of its own: pairing a movement with it threw.
    const PairingChoice choice{"XSPL12600001", "77"};
    Record movement = Record()
                          .put(f::castka, -2600_d)
                          .put(f::mena, QString())
                          .put(f::variabilni, QString())
                          .put(f::parovano, QString());
    pairByHand(context, movement, choice, "B");
    EXPECT_EQ(movement[f::parovano], "XSPL12600001");
    EXPECT_EQ(movement[f::variabilni], "77");
    // It is in crowns: into the series in euros the movement is in euros, and pays no instalment.
    Records rows{movement};
    pairForSeries(context, rows, "B", "BE");
    EXPECT_EQ(rows[0][f::parovano], "");
}

/// A statement row of `amount` under the symbol, paired with nothing.
Record movement(Money amount, const QString& symbol)
{
    return Record()
        .put(f::castka, amount)
        .put(f::mena, QString())
        .put(f::variabilni, symbol)
        .put(f::parovano, QString());
}

TEST_F(PairingPicker, AStatementRowIsPairedWithWhatTheRowsBeforeItLeaveToPay)
{
    // The issued invoice 12600001 owes 1 210, the received one under the symbol 0012345 200.
    Records rows{movement(1000, "12600001"), movement(1210, "12600001"), movement(1210, "12600001"),
                 movement(-200, "0012345"),  movement(-200, "0012345"),  movement(30, "7")};
    vyhledej(context, rows, "B");
    // Of two equal payments of one document the first pays it, and nothing is left for the second; a row of
    // another amount takes nothing. The receivable numbered 7 is paid under the symbol 7, as a bank compares
    // symbols, though its number is written in eight places.
    EXPECT_THAT(show(rows, {f::parovano}),
                ElementsAre("", "YFV 12600001", "", "FFP 12600001", "", "OOP        7"));

    // A row paired by hand takes its amount too, wherever it stands.
    Records paired{movement(1210, "12600001"), movement(1210, "12600001").put(f::parovano, "YFV 12600001")};
    vyhledej(context, paired, "B");
    EXPECT_THAT(show(paired, {f::parovano}), ElementsAre("", "YFV 12600001"));
    // Two rows that together pay a document pair with nothing, as neither is what is left.
    Records halves{movement(605, "12600001"), movement(605, "12600001")};
    vyhledej(context, halves, "B");
    EXPECT_THAT(show(halves, {f::parovano}), ElementsAre("", ""));
}

} // namespace
} // namespace zepo
