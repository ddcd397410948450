/*
 * Drives the cash and bank editors through a simulated user and checks what reaches the database:
 * payments paired with invoices, exchange-rate differences, refusals, templates, an imported
 * statement and the lists' filters and statistics. A fixture adds the code lists, and tests store
 * their documents directly or enter them by keystrokes. After a save they read the journal and the
 * invoice's balance, and some run aktDenik to check that a rebuild gives the same books. The
 * derived fixtures build on each other: one stores a euro invoice and pays it, the next alters the
 * difference held for that payment. Message boxes must be answered in the order in which the forms
 * raise them.
 */
#include "core/rebuild.h"
#include "programy/documents/parpole.h"
#include "programy/documents/posting_preview.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/list_form.h"
#include "tests/support/paying_firm.h"
#include "tests/support/program.h"

#include <QLabel>

namespace zepo {
namespace {

struct MoneyForms : testing::Test, Program {
    MoneyForms()
    {
        paying::addCodeLists(db());
        user.resize(1366, 768);
    }

    // Puts the cursor into the given column of the first row, so typeInto edits row 0 even when
    // the grid holds more rows.
    void goTo(const AnyField& field)
    {
        user.run([&] { user.control<Grid>("Grid1").nastfocus(field, 0); });
    }
    void typeInto(const AnyField& field, const QString& text)
    {
        goTo(field);
        // The trailing tab leaves the cell after the typing, so callers can go straight on to a
        // click or a shortcut.
        user.type(text + "\t");
    }

    /// A stored document of one row without VAT.
    void store(const DocumentKind& kind, const QString& head, QDate date, Money total, Money vat = 0)
    {
        DocumentData data = make(kind, head, {"id=1|ucet=602010|ucet_dph=343020"});
        // A head without a currency counts in crowns at 1; one with a currency gets the rate 26
        // per unit.
        const int kurz = data.head.set(f::datum, date)[f::mena].isEmpty() ? 1 : 26;
        if (kurz != 1)
            data.head.set(f::kurz, kurz).set(f::kurzcz, 1);
        // The total includes the VAT: 121 with a VAT of 21 gives a base of 100.
        data.rows[0].set(f::celkem, total).set(f::zaklad, total - vat).set(f::dph, vat);
        // The crown amounts are the same figures times the rate, so 10 EUR is stored as 260
        // crowns, which the statistics test relies on.
        data.rows[0]
            .set(f::celkemcz, total * kurz)
            .set(f::zakladcz, (total - vat) * kurz)
            .set(f::dphcz, vat * kurz);
        storeDocument(context, kind, data);
    }
};

// One case of the payment round. The name becomes part of the test's name and of the snapshot
// names, so it has to be unique and made of letters, digits or underscores.
struct Round {
    const char* name;
    const DocumentKind* payer;
    const char* series;
    const char* direction;
    const DocumentKind* paid;
    /// Of an invoice of 100 that is booked at 25; 0 for one in crowns.
    int kurz;
    /// "madati|dal|castkacz" of the difference when all is paid.
    const char* difference;
};

struct PaymentRound : MoneyForms, testing::WithParamInterface<Round> {
    const Round& round = GetParam();

    // The whole journal in a fixed order, followed by the balance of the paid invoice.
    // expectBalance reads that balance with last(), so it has to stay at the end, and the sorting
    // lets two calls be compared as plain lists.
    QStringList books() const
    {
        const QString order = "1 ORDER BY modul, spojeni, id";
        return show(db().select(t::denik, order),
                    {f::madati, f::dal, f::castkacz, f::variabilni, f::parovano})
               + show(db().select(*round.paid->head, "1"), {f::zustatek, f::zustatekcz});
    }

    /// In the invoice's currency, which the balance in crowns must match at the invoice's rate.
    void expectBalance(Money open)
    {
        const QStringList saved = books();
        // With 60 open this expects "60|1500" for a euro invoice and "60|60" for one in crowns.
        // The factor is the invoice's rate of 25, even where the payment was made at 26.
        EXPECT_EQ(saved.last(), open.toString() + "|" + (open * (round.kurz ? 25 : 1)).toString());
        // Rebuilding must leave both the journal and the balance as the save wrote them; a
        // difference means that saving and rebuilding calculate differently.
        aktDenik(context);
        EXPECT_EQ(books(), saved);
    }

    /// A payment that overpays the invoice is saved once the user confirms it.
    void saveAsPreviewed(bool overpays = false)
    {
        user.click("Zaúčtování");
        // The preview has to be read before Alt+U, because a successful save returns to the list
        // and user.grid() would then be another grid.
        const QStringList preview = show(user.grid().rows(), {f::ucet, f::castka_md, f::castka_dal});
        user.snapshot(QString(round.name) + "-zauctovani");
        user.press("Alt+U");
        if (overpays) {
            EXPECT_EQ(user.answer(Button::Ano).instruction, "Přeplacení dokladu");
        }
        // Being back in the list shows that the save went through and that no question kept the
        // editor open.
        ASSERT_EQ(user.formName(), round.payer->list);
        // Each journal line names a debit and a credit account. The query splits it into two
        // halves and sums them by account, which is the shape of the preview. UNION ALL matters,
        // as UNION would merge two equal halves and lose an amount. The module letter keeps the
        // invoice's own lines out.
        const Records posted =
            db().rows("SELECT ucet, sum(md) AS castka_md, sum(d) AS castka_dal FROM ("
                      "SELECT madati AS ucet, castkacz AS md, 0 AS d FROM denik WHERE modul = ?1 UNION ALL "
                      "SELECT dal, 0, castkacz FROM denik WHERE modul = ?1) GROUP BY ucet ORDER BY ucet",
                      round.payer->letter);
        EXPECT_EQ(preview, show(posted, {f::ucet, f::castka_md, f::castka_dal}));
    }

    // Expects the list to be open with the payment selected, and returns there through
    // saveAsPreviewed.
    void changeTotal(const QString& total, bool overpays = false)
    {
        user.press("Ctrl+E");
        typeInto(f::celkem, total);
        saveAsPreviewed(overpays);
    }
};

// Takes one payment through its whole life: paid in full, in part, overpaid, at another rate,
// unpaired and deleted. Each step starts from the books that the step before left.
TEST_P(PaymentRound, BalanceAndJournalEqualTheirRebuildAtEveryStep)
{
    paying::invoice(context, *round.paid, round.kurz ? "mena=EUR" : "", {{100, 0}});
    // Changed after the invoice is stored, so the invoice keeps its 25 while the payment takes the
    // rate of the round.
    db().exec("UPDATE kurzy SET kurz = ?", Decimal(round.kurz));
    user.open(round.payer->list);
    user.press("Ctrl+N");
    user.fill("doklad", round.series);
    // Choosing a series in euros asks whether to update the rate; agreeing takes it from the table
    // changed above.
    if (round.kurz)
        user.answer(Button::Ano);
    user.fill(round.payer->direction->name(), round.direction);
    goTo(f::parovano);
    // F6 offers the documents that can be paid and Enter takes the one selected, which fills in
    // the total checked next.
    user.press("F6 Enter");
    EXPECT_EQ(user.text("txtCelkem"), "100,00");
    user.snapshot(round.name);
    saveAsPreviewed();
    expectBalance(0);
    // Paying 100 EUR at 26 moves 2600 crowns against an invoice of 2500, hence -100. Where no
    // difference line exists, the joined list is empty and equals the empty string of the round.
    EXPECT_EQ(show(db().select(t::denik, "popis LIKE '%kurzový rozdíl'"), {f::madati, f::dal, f::castkacz})
                  .join(""),
              round.difference);

    changeTotal("40");
    // 100 less the 40 paid now; the payment is changed from 100 to 40, not added to it.
    expectBalance(60);
    changeTotal("130", true);
    // 130 paid against 100 leaves -30, which is -750 crowns at the invoice's rate.
    expectBalance(-30);

    if (round.kurz) {
        user.press("Ctrl+E");
        user.click("Statistika");
        user.fill("kurz", "24,5");
        user.snapshot(QString(round.name) + "-statistika");
        saveAsPreviewed();
        // The payment's rate must not touch the open balance: it stays -30 and -750 crowns, and
        // only the difference line may follow the 24,5.
        expectBalance(-30);
    }

    // A payment that is still paired cannot be deleted, so the pairing has to be cancelled first.
    user.press("Ctrl+Del");
    EXPECT_EQ(user.answer(Button::Storno).text, "Musíte zrušit úhradu pohledávky nebo závazku.");
    user.press("Ctrl+E");
    goTo(f::parovano);
    // On a row that is already paired, F6 asks whether to cancel the payment instead of offering
    // documents.
    user.press("F6");
    EXPECT_EQ(user.answer(Button::Ano).instruction, "Zrušit úhradu");
    saveAsPreviewed();
    // The payment still exists with its 130, but without the pairing the invoice is open in full
    // again.
    expectBalance(100);
    EXPECT_EQ(firm.count(t::denik, "popis LIKE '%kurzový rozdíl'"), 0);

    user.press("Ctrl+Del");
    user.answer(Button::Ano);
    expectBalance(100);
    // Counts cannot be negative, so a sum of 0 proves that neither journal lines nor rows of the
    // payment are left.
    EXPECT_EQ(firm.count(t::denik, "modul IN ('P', 'B')") + firm.count(*round.payer->rows), 0);
}

// The rounds cover crowns, euros at the invoice's own rate, and euros at 26 in both directions.
// Gain and loss both carry -100; the accounts tell them apart, 663010 for the customer's payment
// and 563010 for the supplier's.
INSTANTIATE_TEST_SUITE_P(
    , PaymentRound,
    testing::Values(Round{"CashInCrowns", &kinds::pokladna, "P", "Příjem", &kinds::fa_vydane, 0, ""},
                    Round{"BankInCrowns", &kinds::banka, "B", "Debet", &kinds::fa_prijate, 0, ""},
                    Round{"BankAtTheSameRate", &kinds::banka, "BE", "Kredit", &kinds::fa_vydane, 25, ""},
                    Round{"BankWithAGain", &kinds::banka, "BE", "Kredit", &kinds::fa_vydane, 26,
                          "663010|311010|-100"},
                    Round{"CashWithALoss", &kinds::pokladna, "PE", "Výdej", &kinds::fa_prijate, 26,
                          "321010|563010|-100"}),
    [](const auto& round) { return round.param.name; });

TEST_F(MoneyForms, AnExpenseFromTheKeyboardAlone)
{
    user.call("pokladna_edit", {"N"});
    EXPECT_EQ(user.form().windowTitle(), "Pokladna - Nový doklad");
    user.type("p\tv\t\tAlfa\tNafta\t");
    // The keys that follow are meant for the grid, so the test stops here if the focus went
    // elsewhere.
    ASSERT_EQ(user.focused(), "Grid1");
    // The pairing takes no typing. Then rule, text, quantity, price, total and rate.
    user.type("x\nphm\n\n\n\n1210,50\n21\n");
    user.snapshot("pokladna_edit");
    user.press("Alt+U");
    // The total of 1210,50 is not in whole crowns, so the save asks first; Ano lets it continue.
    EXPECT_TRUE(user.answer(Button::Ano).text.startsWith("Pokladna je účtována na haléře!"));
    // 1210.50 includes 21 % VAT: 1210.50 / 1.21 gives a base of 1000.41, and the remaining 210.09
    // is the tax.
    EXPECT_THAT(show(db().select(t::denik, "1 ORDER BY id"), {f::madati, f::dal, f::castkacz, f::parovano}),
                ElementsAre("501010|211010|1000.41|", "343020|211010|210.09|"));
}

TEST_F(MoneyForms, TheCurrencyAndTheDirectionAreLabelled)
{
    // Finds a label by its buddy, the control it is tied to, and drops the mnemonic sign from its
    // text. A control without a label gives an empty string, which fails the comparison.
    const auto labelOf = [&](const QString& control) {
        for (const QLabel* label : user.form().findChildren<QLabel*>()) {
            if (label->buddy() && label->buddy()->objectName() == control)
                return label->text().remove('&');
        }
        return QString();
    };
    for (const auto& [editor, direction] : {std::pair{"pokladna_edit", "p_v"}, {"banka_edit", "k_d"}}) {
        user.call(editor, {"N"});
        EXPECT_EQ(labelOf("mena"), "Měna") << editor;
        EXPECT_EQ(labelOf(direction), "Typ") << editor;
        user.press("Esc");
    }
}

TEST_F(MoneyForms, DecliningHellersLeavesTheGridOnItsRow)
{
    user.call("pokladna_edit", {"N"});
    user.type("p\tv\t\tAlfa\tNafta\t");
    typeInto(f::celkem, "10,50");
    // Ctrl+N adds a second row and leaves the cursor there, so after the question is declined the
    // current row must still be 1, counted from zero.
    user.press("Ctrl+N Alt+U");
    user.answer(Button::Ne);
    EXPECT_EQ(user.focused(), "Grid1");
    EXPECT_EQ(user.grid().currentRow(), 1);
}

// The series is checked before the direction, and each refusal puts the focus on the field that is
// missing.
TEST_F(MoneyForms, PairingNeedsSeriesAndDirection)
{
    user.call("banka_edit", {"N"});
    goTo(f::parovano);
    user.press("F6");
    EXPECT_EQ(user.answer(Button::Storno).text, "Není zadán kód druhu dokladu (číselná řada).");
    EXPECT_EQ(user.focused(), "doklad");
    user.fill("doklad", "B");
    goTo(f::parovano);
    user.press("F6");
    EXPECT_EQ(user.answer(Button::Storno).text, "Není zadán Kredit / Debet.");
    EXPECT_EQ(user.focused(), "k_d");
}

TEST_F(MoneyForms, ADocumentWithoutItsRatePaysNothingUntilItHasOne)
{
    // An invoice of 100 crowns, which a bank account in euros without a rate would pay as 100 euros.
    paying::invoice(context, kinds::fa_vydane, "", {{100, 0}});
    user.call("banka_edit", {"N"});
    user.fill("doklad", "BE");
    // Declining the update leaves the document in euros with no rate, the state that the refusal
    // below needs.
    EXPECT_EQ(user.answer(Button::Ne).text, "Aktualizovat kurs měny 'EUR' ?");
    user.fill("k_d", "Kredit");
    goTo(f::parovano);
    user.press("F6");
    const Message refusal = user.answer(Button::Storno);
    EXPECT_EQ(refusal.text, "Doklad v měně 'EUR' nemá kurs, úhradu nelze přepočítat.\n"
                            "Kurs zadejte na stránce Statistika.");
    EXPECT_EQ(user.focused(), "kurz");
    EXPECT_EQ(user.text("txtCelkem"), "0,00");

    user.fill("kurz", "25");
    goTo(f::parovano);
    user.press("F6 Enter");
    // 100 crowns at 25 per euro are 4 euros, and saving them settles the crown invoice in full.
    EXPECT_EQ(user.text("txtCelkem"), "4,00");
    user.press("Alt+U");
    EXPECT_EQ(db().scalar<Money>("SELECT zustatek FROM fa_vydane_m"), 0);
}

/// The invoice of 100 EUR, booked at 25, paid in full by a credit in euros at 26, all through the editor.
struct PaidInEuros : MoneyForms {
    PaidInEuros()
    {
        // The invoice member is already stored when this body runs, so it keeps 25 and only the
        // payment is made at 26.
        db().exec("UPDATE kurzy SET kurz = ?", Decimal(26));
        user.call("banka_edit", {"N"});
        user.fill("doklad", "BE");
        user.answer(Button::Ano);
        user.fill("k_d", "Kredit");
        goTo(f::parovano);
        user.press("F6 Enter");
        user.press("Alt+U");
    }

    QStringList differenceLines() const
    {
        return show(db().select(t::denik, "popis LIKE '%kurzový rozdíl'"), {f::madati, f::dal, f::castkacz});
    }
    QString balance() const
    {
        return show(db().select(t::fa_vydane_m, "1"), {f::zustatek, f::zustatekcz}).join("");
    }

    // Initialised after the base class has added the code lists and before the constructor's body,
    // which pairs the payment with it.
    DocumentData invoice = paying::invoice(context, kinds::fa_vydane, "mena=EUR", {{100, 0}});
    // Takes the first bank document, which is the payment as long as a test stores no other.
    qint64 payment() const { return firstStoredKey(db(), kinds::banka); }
};

TEST_F(PaidInEuros, SavedAgainAPaymentFollowsTheRateThatItsInvoiceWasCorrectedTo)
{
    ASSERT_THAT(differenceLines(), ElementsAre("663010|311010|-100"));
    ASSERT_EQ(balance(), "0|0");

    // 100 EUR at 25.5 are 2550 crowns. Head and row are changed together so that the invoice's
    // sums still agree.
    change(invoice.head, "kurz=25.5|celkemcz=2550");
    change(invoice.rows[0], "zakladcz=2550|celkemcz=2550");
    storeDocument(context, kinds::fa_vydane, invoice);
    user.call("banka_edit", {"E", payment()});
    // The editor shows what the books hold until the save has asked.
    EXPECT_THAT(show(user.grid().rows(), {f::rozdilkurz}), ElementsAre("-100"));
    user.press("Alt+U");
    // At 25,50 the invoice is worth 2 550, 50 less than the 2 600 that came in.
    EXPECT_EQ(user.answer(Button::Ano).text,
              "Kurzový rozdíl úhrady dokladu FV  126 00001 se změní z -100,00 na -50,00 Kč.\n"
              "Chcete kurzový rozdíl změnit?");
    EXPECT_THAT(differenceLines(), ElementsAre("663010|311010|-50"));
    EXPECT_EQ(balance(), "0|0");
    const QStringList journal =
        show(db().select(t::denik, "1 ORDER BY id"), {f::madati, f::dal, f::castkacz});
    aktDenik(context);
    EXPECT_EQ(show(db().select(t::denik, "1 ORDER BY id"), {f::madati, f::dal, f::castkacz}), journal);
    EXPECT_EQ(balance(), "0|0");
}

/// As the version before left a difference typed by hand: -90 where the rates give -100, booked so.
struct TypedBefore : PaidInEuros {
    TypedBefore()
    {
        // Amounts are stored in ten-thousandths, so -900000 is -90. The rebuild that follows
        // carries the value into the journal and the balance.
        db().exec("UPDATE banka_r SET rozdilkurz = -900000");
        aktDenik(context);
    }
};

TEST_F(TypedBefore, TheEditorShowsWhatTheBooksHoldAndTheSaveChangesItOnlyWhenTheUserAgrees)
{
    ASSERT_THAT(differenceLines(), ElementsAre("663010|311010|-90"));
    // 2 600 + (-90) crowns settled 10 more than the invoice's 2 500.
    ASSERT_EQ(balance(), "0|-10");
    const QString question = "Kurzový rozdíl úhrady dokladu FV  126 00001 se změní z -90,00 na -100,00 Kč.\n"
                             "Chcete kurzový rozdíl změnit?";

    user.call("banka_edit", {"E", payment()});
    EXPECT_THAT(show(user.grid().rows(), {f::rozdilkurz}), ElementsAre("-90"));
    user.press("Alt+U");
    // Ne keeps the booked -90, so the next save asks the same question again.
    EXPECT_EQ(user.answer(Button::Ne).text, question);
    EXPECT_THAT(differenceLines(), ElementsAre("663010|311010|-90"));
    EXPECT_EQ(balance(), "0|-10");

    user.call("banka_edit", {"E", payment()});
    user.press("Alt+U");
    EXPECT_EQ(user.answer(Button::Ano).text, question);
    EXPECT_THAT(differenceLines(), ElementsAre("663010|311010|-100"));
    EXPECT_EQ(balance(), "0|0");

    // What the books hold now is what the rates give: nothing to ask.
    user.call("banka_edit", {"E", payment()});
    user.press("Alt+U");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(differenceLines(), ElementsAre("663010|311010|-100"));
}

TEST_F(TypedBefore, InAClosedPeriodTheEditorShowsWhatTheBooksHoldAndTheSaveChangesNothing)
{
    // Opens the permitted period on the day after the payment, which puts the payment's date just
    // outside it.
    db().exec("UPDATE firma SET povol_od = (SELECT date(datum, '+1 day') FROM banka_m)");
    const QStringList journal =
        show(db().select(t::denik, "1 ORDER BY id"), {f::madati, f::dal, f::castkacz});

    user.call("banka_edit", {"E", payment()});
    EXPECT_THAT(show(user.grid().rows(), {f::rozdilkurz}), ElementsAre("-90"));
    user.press("Alt+U");
    EXPECT_EQ(user.answer(Button::OK).text, "Datum dokladu není v rozmezí povoleného účtování.");
    // The refusal leaves the editor open, and its grid must not have taken over the recalculated
    // -100.
    EXPECT_THAT(show(user.grid().rows(), {f::rozdilkurz}), ElementsAre("-90"));
    EXPECT_EQ(show(db().select(t::denik, "1 ORDER BY id"), {f::madati, f::dal, f::castkacz}), journal);
    EXPECT_EQ(balance(), "0|-10");
}

TEST_F(MoneyForms, AQuestionOfManyDifferencesNamesWhatTheMessageBoxShowsAndHowManyMore)
{
    // Eight invoices of 100 000 EUR at 25, each paid by a row of one credit at 26: 100 000 crowns of
    // difference each, where the version before let -99 876,54 be typed.
    DocumentData credit = make(kinds::banka, "doklad=BE|k_d=K|mena=EUR|kurz=26|kurzcz=1");
    credit.head.set(f::datum, QDate(2026, 6, 3));
    // Removes the rows that make() supplied, so that the document holds just the eight payments
    // added below.
    credit.rows.clear();
    for (int index = 1; index <= 8; ++index) {
        const DocumentData paid = paying::invoice(context, kinds::fa_vydane, "mena=EUR", {{100000, 0}});
        credit.rows.push_back(make(t::banka_r, "celkem=100000|zaklad=100000|ucet=311010")
                                  .set(f::id, index)
                                  .set(f::parovano, paying::choiceOf(kinds::fa_vydane, paid).parovano));
    }
    const qint64 key = storeDocument(context, kinds::banka, credit).head[f::spojeni];
    // DISTINCT gives a single value only if all eight rows agree: 100000 * (25 - 26) is -100000,
    // stored as -1000000000.
    ASSERT_EQ(db().scalar<QString>("SELECT group_concat(DISTINCT rozdilkurz) FROM banka_r"), "-1000000000");
    db().exec("UPDATE banka_r SET rozdilkurz = -998765400");
    aktDenik(context);

    user.call("banka_edit", {"E", key});
    user.press("Alt+U");
    const Message asked = user.answer(Button::Ne);
    EXPECT_EQ(asked.instruction, "Změna kurzového rozdílu");
    EXPECT_LE(asked.text.size(), longestMessageText) << asked.text.toStdString();
    const QStringList lines = asked.text.split(u'\n');
    // At least the question, one listed payment and the closing count.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.front(), "Chcete změnit kurzové rozdíly úhrad?");
    EXPECT_EQ(lines[1], "Doklad FV  126 00001: z -99 876,54 na -100 000,00 Kč");
    // Every payment is counted: those listed and the rest.
    EXPECT_EQ(lines.back(), QString("Dalších úhrad: %1").arg(8 - (lines.size() - 2)));
    EXPECT_EQ(db().scalar<QString>("SELECT group_concat(DISTINCT rozdilkurz) FROM banka_r"), "-998765400");
}

TEST_F(PaidInEuros, ASeriesInCrownsIsRefusedWhileThePaymentStands)
{
    user.call("banka_edit", {"E", payment()});
    user.fill("doklad", "B");
    user.snapshot("banka_edit-rada-jine-meny");
    const Message refusal = user.answer(Button::Storno);
    EXPECT_EQ(refusal.text, "Doklad hradí jiný doklad, nelze zvolit číselnou řadu v jiné měně.");
    // The refusal restores the former series, so the save below writes the document with its
    // currency and pairing unchanged.
    EXPECT_EQ(user.text("doklad"), "BE");
    user.press("Alt+U");
    EXPECT_EQ(db().scalar<QString>("SELECT doklad || mena FROM banka_m"), "BEEUR");
    EXPECT_EQ(balance(), "0|0");
}

TEST_F(MoneyForms, AnImportedStatementIsSavedOnce)
{
    context.oschook.dalsinovy = true;
    const DocumentData invoice = paying::invoice(context, kinds::fa_vydane, {}, {{1000, 21}});
    const Parpole statement{
        QDate(2026, 6, 3),
        "P",
        "B",
        7,
        {{1000, "Alfa", "12600001", paying::choiceOf(kinds::fa_vydane, invoice).parovano}}};
    user.call("banka_edit", Arguments{"I"}.with(statement));
    EXPECT_EQ(user.form().windowTitle(), "Banka - Nový doklad z bankovního výpisu");
    user.press("Alt+U");
    // The form returns the key of the document it saved, found here by the statement number 7
    // given above.
    EXPECT_EQ(user.result(), Value(db().scalar<qint64>("SELECT spojeni FROM banka_m WHERE vypis = 7")));
    // The invoice is 1000 plus 21 % VAT, 1210 in all; the statement pays 1000 and leaves 210 open.
    EXPECT_EQ(db().scalar<Money>("SELECT zustatek FROM fa_vydane_m"), 210);
}

TEST_F(MoneyForms, ATemplateBecomesADocument)
{
    for (const DocumentKind* kind : {&kinds::pokladna, &kinds::banka}) {
        user.call(kind->templateEditor, {"N"});
        user.fill("menu", "Nafta");
        user.fill("doklad", kind->letter);
        // Both template editors name this control p_v, although the bank's document editor calls
        // its own k_d.
        user.fill("p_v", kind == &kinds::banka ? "Debet" : "Výdej");
        user.fill("text", "Tankování");
        typeInto(f::predkontac, "PHM");
        typeInto(f::celkem, "1210");
        typeInto(f::dph_proc, "21");
        user.snapshot(kind->templateEditor);
        user.press("Alt+U");
        // The template's key, returned by its editor, opens the document editor already filled in,
        // so saving needs no typing.
        user.call(kind->editor, {"S", user.result().value()});
        user.press("Alt+U");
        // Restricted to the module's letter, because in the second pass the journal also holds the
        // cash document. 1210 with 21 % VAT splits into 1000 and 210.
        EXPECT_THAT(
            show(db().select(t::denik, "modul = ? ORDER BY id", kind->letter), {f::madati, f::castkacz}),
            ElementsAre("501010|1000", "343020|210"));
    }
}

TEST_F(MoneyForms, BalancesIgnoreTheFilterAndTurnoversFollowIt)
{
    // One document lies before the listed dates, two on the listed day, one is in euros, and one
    // falls after the day of the balance and must not count in it.
    store(kinds::pokladna, "doklad=P|p_v=P|ucet=211010", QDate(2025, 3, 1), 5000);
    store(kinds::pokladna, "doklad=P|p_v=V|ucet=211010", QDate(2026, 3, 5), 121, 21);
    store(kinds::pokladna, "doklad=P|p_v=P|ucet=211010", QDate(2026, 3, 5), 1210, 210);
    store(kinds::pokladna, "doklad=PE|p_v=P|ucet=211010|mena=EUR", QDate(2025, 4, 1), 10);
    store(kinds::pokladna, "doklad=P|p_v=P|ucet=211010", QDate(2027, 1, 1), 7);
    user.open("pokladna");
    EXPECT_THAT(show(user.grid().rows(), {f::p_v, f::zaklad, f::dphcz}),
                ElementsAre("P|1000|210", "V|-100|-21"));
    user.snapshot("pokladna");

    user.click("Statistika");
    // The crown balance is 5000 + 1210 - 121 = 6089, including the 2025 receipt that the list
    // leaves out. The 10 euros add 260 crowns, so the total is 6349. The turnover covers the two
    // listed documents: 1210 - 121 = 1089, with VAT of 210 - 21 = 189.
    EXPECT_THAT(show(user.grid().rows(), {f::popis, f::celkem, f::celkemcz, f::dphcz}),
                ElementsAre("Pokladny k 05.03.2026|0|6349|0", "    Počet dokladů|2|2|0",
                            "    Obrat|0|1089|189", "        Příjem|0|1210|210", "        Výdej|0|121|21",
                            QString(40, u'=') + "|0|0|0", "P  -Pokladna|0|0|0",
                            "    Zůstatek k 05.03.2026|6089|6089|0", "    Počet dokladů|2|0|0",
                            "    Obrat|1089|1089|189", "        Příjem|1210|1210|210",
                            "        Výdej|121|121|21", QString(40, u'-') + "|0|0|0", "PE -Eura|0|0|0",
                            "    Zůstatek k 01.04.2025|10|260|0", "    Počet dokladů|0|0|0",
                            "    Obrat|0|0|0", "        Příjem|0|0|0", "        Výdej|0|0|0"));
    // A number of documents has no hellers.
    const auto shown = [&](int row) {
        const Grid& grid = user.grid();
        return grid.model()->index(row, grid.sloupec(f::celkem)).data().toString();
    };
    // Counted from zero, rows 8 and 9 are the number of documents and the turnover of the series
    // P.
    EXPECT_EQ(shown(8), "2");
    EXPECT_EQ(shown(9), "1 089,00");
    // The euros' balance counts although the filter shows crowns alone: the sums say their currency, and
    // the total of both, which has no figure in a currency of its own, stands in crowns.
    const Grid& sums = user.grid();
    EXPECT_FALSE(sums.isColumnHidden(sums.sloupec(f::mena)));
    EXPECT_FALSE(sums.isColumnHidden(sums.sloupec(f::celkemcz)));
    // show() prints a missing figure as 0 too, so the two can be told apart only by asking the
    // value itself.
    EXPECT_TRUE(sums.rows().front().value(f::celkem).isNull()) << "no figure, which is not a zero";
    EXPECT_EQ(sums.rows()[16][f::popis], "    Obrat");
    EXPECT_FALSE(sums.rows()[16].value(f::celkem).isNull()) << "the euros moved nothing, which is a zero";
    user.snapshot("pokladna-statistika");
}

TEST_F(MoneyForms, TheFilterFindsADocumentByItsRowsAndItsAmount)
{
    store(kinds::banka, "doklad=B|k_d=K|ucet=221010|vypis=2", QDate(2026, 3, 5), 500);
    store(kinds::banka, "doklad=B|k_d=D|ucet=221010|vypis=1", QDate(2026, 3, 5), 149);
    // The text and the symbol are set on the row of one document, so finding it shows that the
    // filter looks into the rows and not just the heads.
    db().exec("UPDATE banka_r SET popis = 'Poplatek', variabilni = '42' WHERE celkem = ?", Money(149));
    user.open("banka");
    EXPECT_THAT(show(user.grid().rows(), {f::vypis}), ElementsAre("1", "2"));
    user.snapshot("banka");
    auto& list = user.form<ListForm>();
    // Each criterion fits statement 1 alone: the text matches in spite of the capital letter, and
    // 149 lies within 100..200 while 500 does not.
    for (const auto& row :
         {std::pair{"Text", "popl*"}, {"Variabilní symbol", "42"}, {"Částka", "100..200"}}) {
        user.run([&] {
            list.filter().setValue(row.first, row.second);
            list.nactivyber();
        });
        EXPECT_THAT(show(list.grid().rows(), {f::vypis}), ElementsAre("1")) << row.first;
        // Clears the criterion so that the next one is tested by itself; the list is loaded again
        // only with the next selection.
        user.run([&] { list.filter().setValue(row.first, {}); });
    }
}

} // namespace
} // namespace zepo
