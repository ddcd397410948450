/*
 * Tests cash and bank documents: their VAT, numbering and goods, and above all the pairing of
 * their rows with the invoices, advances and other debts they pay. The usual path is begin(),
 * which opens a document in a series, then dopln(), which fills a row from the chosen debt, then a
 * change typed by enter(), and outcome(), which saves and gives the result as text. Saving a
 * payment lowers the open balance of the paid invoice in its own currency and in crowns, and
 * removing the payment gives it back. The tests with exact rates check that both balances reach
 * zero together. Questions put to the user are answered in advance through the dialogue, in the
 * order in which they will be asked.
 */
#include "programy/cashbank/bank_document.h"
#include "programy/cashbank/cash_document.h"
#include "programy/cashbank/money_rules.h"
#include "programy/cashbank/row_payment.h"
#include "programy/documents/document_template.h"
#include "programy/documents/exchange_rate.h"
#include "tests/support/paying_firm.h"

namespace zepo {
namespace {

using paying::choiceOf;

struct MoneyDocuments : testing::Test, Books {
    MoneyDocuments() { paying::addCodeLists(db()); }

    DocumentData issued(const QString& more, std::initializer_list<std::pair<Money, qint64>> parts)
    {
        return paying::invoice(context, kinds::fa_vydane, more, parts);
    }

    /// A stored issued invoice of one row in EUR, booked at `rate` and worth `worth` crowns.
    DocumentData euroInvoice(Money amount, Money rate, Money worth)
    {
        // The invoice is stored with its worth in crowns given outright, so that a test can start
        // from an exact rate and rounding that the rate list does not hold.
        DocumentData invoice = make(
            kinds::fa_vydane, "doklad=FV|druh=F|odberatel=1|ucet=311010|mena=EUR|kurzcz=1", {"ucet=602010"});
        invoice.rows[0]
            .set(f::zaklad, amount)
            .set(f::celkem, amount)
            .set(f::zakladcz, worth)
            .set(f::celkemcz, worth);
        // The head repeats the amounts of the single row, for the balances that payments lower
        // start from the totals.
        invoice.head.set(f::kurz, rate).set(f::celkem, amount).set(f::celkemcz, worth);
        invoice.head.set(f::vystaveno, QDate(2026, 5, 4));
        return storeDocument(context, kinds::fa_vydane, invoice);
    }

    static void begin(Document& document, const QString& series, const QString& direction)
    {
        document.nacti(OpenMode::New);
        // The direction field differs by the kind of document, p_v in cash and k_d in the bank, so
        // it is reached through the kind. In cash P is a receipt and V an expense, in the bank K
        // is money coming in and D money going out.
        document.head.set(f::doklad, series).set(*document.kind.direction, direction);
        // set() writes the values without the consequences of typing them, so the currency and
        // rate of the series have to be taken and the document recomputed by hand.
        takeSeriesCurrency(document, Quiet::Yes);
        document.recompute();
    }

    static void sell(Document& document, Money total, qint64 rate)
    {
        document.enter(f::popis, "Tržba").enter(0, f::predkontac, "TRZSL");
        // The total goes in before the rate, since a rate entered later splits the total that
        // stands there: 1000 at 21 per cent becomes 826.45 and 173.55.
        document.enter(0, f::celkem, total).enter(0, f::dph_proc, rate);
    }

    /// "saved", or the field and the message that stopped the save.
    QString outcome(Document& document)
    {
        const std::optional<Refusal> refusal = document.save();
        // A refusal that concerns no single field starts with a bare colon, as the case of goods
        // beside a paired invoice does.
        return !refusal ? "saved"
                        : (refusal->field ? refusal->field->name() : "") + ": " + dialogue.last().text;
    }

    static QStringList amounts(const Document& document)
    {
        return show(document.rows, {f::zaklad, f::dph_proc, f::dph, f::celkem});
    }
    static QStringList differences(const Document& document)
    {
        return show(document.rows, {f::rozdilkurz, f::ucet_kurz});
    }

    CashDocument cash{context};
    BankDocument bank{context};
};

TEST_F(MoneyDocuments, ANewRateKeepsTheTotalAndOnlyExpensesUseTheCoefficient)
{
    // The setting makes expenses use a rounded coefficient: 21 / 121 is 0.1736 to four places, so
    // 1000 contain 173.6 of VAT and not 173.55. The receipt in cash is worked out without it.
    db().exec("UPDATE firma SET koeficient = 1");
    begin(cash, "P", "P");
    sell(cash, 1000, 21);
    EXPECT_THAT(amounts(cash), ElementsAre("826.45|21|173.55|1000"));
    begin(bank, "B", "D");
    sell(bank, 1000, 21);
    EXPECT_THAT(amounts(bank), ElementsAre("826.4|21|173.6|1000"));
}

TEST_F(MoneyDocuments, ReceiptsAndExpensesAreNumberedApartAndANewOneTakesTheLastSeriesWhole)
{
    for (const char* direction : {"P", "V", "P"}) {
        begin(cash, "PE", direction);
        sell(cash, 10.5_d, 0);
        ASSERT_EQ(outcome(cash), "saved");
    }
    // Expenses count from 12605001 and receipts from 12600001 within the same series, so the
    // expense in the middle leaves no gap between the two receipts.
    EXPECT_THAT(list(t::pokladna_m, {f::cislo}), ElementsAre("12600001", "12605001", "12600002"));

    cash.nacti(OpenMode::New);
    EXPECT_EQ(show(cash.head, {f::doklad, f::ucet, f::mena, f::kurz}), "PE|211010|EUR|26");
    // The year's last day gets a rate of its own, so the next document shows that the rate is
    // looked up for the date it was given and not taken from the last document.
    db().insert(make(t::kurzy, "mena=EUR|jednotka=1|kurz=24").set(f::datum, QDate(2026, 12, 31)));
    context.ultimodatum = true;
    cash.nacti(OpenMode::New);
    EXPECT_EQ(cash.date(), QDate(2026, 12, 31));
    EXPECT_EQ(cash.head[f::kurz], 24);
    // A new document takes its rate without asking, unlike a change of date on a document already
    // being filled in.
    EXPECT_THAT(dialogue.messages, IsEmpty());
}

TEST_F(MoneyDocuments, PairingFillsTheRowByTheKindOfDocument)
{
    const DocumentData euros = issued("mena=EUR", {{100, 0}});
    const DocumentData creditNote = paying::invoice(context, kinds::fa_prijate, "druh=D", {{-1000, 21}});
    const DocumentData contract = paying::contract(context);
    add(t::ost_pohledavky, "doklad=OP|cislo=7|odberatel=2|dph_proc=21|celkem=1000|zustatek=1000");
    // Each pairing starts on a fresh document, so that nothing from the pairing before it can show
    // in the row.
    const auto fill = [](Document& document, const char* series, const char* side,
                         const PairingChoice& choice) {
        begin(document, series, side);
        dopln(document, 0, choice);
        return show(document.rows[0],
                    {f::popis, f::zaklad, f::dph, f::ucet, f::predkontac, f::variabilni, f::rozdilkurz});
    };

    // An invoice of 100 EUR booked at 25 is offered to the cash desk in crowns as 2500, with no
    // exchange difference.
    EXPECT_EQ(fill(cash, "P", "P", choiceOf(kinds::fa_vydane, euros)),
              "úhrada vydané faktury|2500|0|311010|UHRFV|FV 12600001|0");
    EXPECT_EQ(show(cash.head, {f::popis, f::firma, f::firma1}), "úhrada VF Alfa|1|");
    // Paid out of the bank, a customer's invoice comes in as -100. At the account's 26 against the
    // invoice's 25 it also carries a difference of 100 crowns, while the cash payment in crowns
    // has none.
    EXPECT_EQ(fill(bank, "BE", "D", choiceOf(kinds::fa_vydane, euros)),
              "úhrada VF Alfa|-100|0|311010|UHRFV|FV 12600001|100");
    // A supplier's credit note of -1000 and 21 per cent is money coming back, so on the incoming
    // side it is a positive 1210, without a split of VAT.
    EXPECT_EQ(fill(bank, "B", "K", choiceOf(kinds::fa_prijate, creditNote)),
              "úhrada PD Alfa|1210|0|321010|UHRFP|0012345|0");
    // Another receivable brings its VAT rate, so the row is split into 826.45 and 173.55, but it
    // brings no account, and that stays empty.
    EXPECT_EQ(fill(cash, "P", "P", {"OOP        7", {}}),
              "úhrada ostatní pohledávky|826.45|173.55|||OP        7|0");
    EXPECT_EQ(fill(bank, "BE", "D", choiceOf(kinds::leasing, contract, "77")),
              "úhrada SPL Beta|200|0|379010|SPLAT|77|0");
}

TEST_F(MoneyDocuments, AWholeAdvanceIsSplitByVatAndEveryPartGetsItsDifference)
{
    // The three parts come to 121 + 56 + 121 = 298 EUR. Two of them share a rate and must end in
    // one row.
    const PairingChoice advance =
        choiceOf(kinds::fa_vydane, issued("druh=Z|mena=EUR", {{100, 21}, {50, 12}, {100, 21}}));
    begin(cash, "PE", "P");
    // Refusing the split leaves one row with the whole 298 and no VAT.
    dialogue.answer(Button::Ne);
    dopln(cash, 0, advance);
    EXPECT_THAT(amounts(cash), ElementsAre("298|0|0|298"));

    begin(cash, "PE", "P");
    dialogue.answer(Button::Ano);
    dopln(cash, 0, advance);
    // The parts are gathered by rate: 50 at 12 per cent, and 100 + 100 at 21. At 26 against 25
    // each euro brings one crown, so the differences are -56 and -242, 298 in all.
    EXPECT_THAT(amounts(cash), ElementsAre("50|12|6|56", "200|21|42|242"));
    EXPECT_THAT(differences(cash), ElementsAre("-56|663010", "-242|663010"));
    // Without the part of 56 the save pays 242 of the advance, which leaves it partly paid for the
    // next pairing.
    cash.removeRow(0);
    ASSERT_EQ(outcome(cash), "saved");

    begin(cash, "PE", "P");
    dopln(cash, 0, advance);
    // An advance that is already partly paid cannot be split by its own proportions, so no split
    // is offered. The remaining 56 come in one row, with a message to divide them by hand.
    EXPECT_EQ(dialogue.last().text, "Rozúčtujte základ a DPH ručně !");
    EXPECT_THAT(amounts(cash), ElementsAre("56|0|0|56"));
}

TEST_F(MoneyDocuments, AStatementKeepsItsAmounts)
{
    const QString invoice = choiceOf(kinds::fa_vydane, issued("mena=EUR", {{100, 0}})).parovano;
    const QString advance = choiceOf(kinds::fa_vydane, issued("druh=Z|mena=EUR", {{100, 21}})).parovano;
    // A second advance, since one that the line before pays in part is split by hand.
    const QString another = choiceOf(kinds::fa_vydane, issued("druh=Z|mena=EUR", {{100, 21}})).parovano;
    // The amounts come from the bank, so pairing may divide a line or add a difference to it, but
    // may not change what the line comes to.
    BankDocument imported(
        context,
        {QDate(2026, 6, 10),
         "P",
         "BE",
         12,
         {{60, "a", "1", invoice}, {50, "b", "2", advance}, {121, "c", "3", another}, {5, "úrok", "4", {}}}});
    // The answers wait in the order of the questions. The message about the second line comes
    // between them and needs no answer.
    dialogue.answer(Button::Ano); // the rate
    dialogue.answer(Button::Ano); // the split of the third line
    imported.nacti(OpenMode::FromStatement);

    EXPECT_EQ(show(imported.head, {f::k_d, f::vypis, f::ucet, f::kurz}), "K|12|221010|26");
    EXPECT_EQ(imported.date(), QDate(2026, 6, 10));
    // The 50 pays just part of its advance of 121 and stays whole, the 121 pays another in full
    // and is split into 100 and 21, and the interest pays nothing.
    EXPECT_THAT(amounts(imported), ElementsAre("60|0|0|60", "50|0|0|50", "100|21|21|121", "5|0|0|5"));
    // At 26 against the invoices' 25 each euro of a paired line carries a crown of difference. The
    // line without a pairing has neither a difference nor an account for one.
    EXPECT_THAT(differences(imported), ElementsAre("-60|663010", "-50|663010", "-121|663010", "0|"));
    EXPECT_EQ(dialogue.messages.at(1).text, "Rozúčtujte základ a DPH ručně !");
}

TEST_F(MoneyDocuments, AnAdvanceSplitInAnotherCurrencyStillMakesUpTheStatement)
{
    // At 26, the 121 crowns are 4.65 euros, but 100 and 21 are 3.85 and 0.81.
    const QString advance = choiceOf(kinds::fa_vydane, issued("druh=Z", {{100, 21}})).parovano;
    BankDocument imported(context, {QDate(2026, 6, 10), "P", "BE", 12, {{4.65_d, "a", "1", advance}}});
    dialogue.answer(Button::Ano); // the rate
    dialogue.answer(Button::Ano); // the split
    imported.nacti(OpenMode::FromStatement);
    // The parts rounded alone would make 4.66, a cent more than the bank paid. The VAT keeps its
    // 0.81 and the base gives up the cent.
    EXPECT_THAT(amounts(imported), ElementsAre("3.84|21|0.81|4.65"));
}

TEST_F(MoneyDocuments, PairingARowThatWasAReverseChargePaysTheWholeDebt)
{
    add(t::ost_zavazky, "doklad=OZ|cislo=7|dodavatel=2|dph_proc=21|celkem=1210|zustatek=1210");
    begin(bank, "B", "D");
    // The mark is set without recomputing, as on a row used for something else before it was
    // paired.
    bank.rows[0].set(f::eu_dph, 1);
    dopln(bank, 0, {"ZOZ        7", {}});
    // The debt is 1210 with VAT inside it, so the row has to come to 1210 whatever mark it bore
    // before.
    EXPECT_THAT(amounts(bank), ElementsAre("1000|21|210|1210"));
}

TEST_F(MoneyDocuments, TheAccountOfADifferenceFollowsItsSign)
{
    begin(bank, "BE", "K");
    dopln(bank, 0, choiceOf(kinds::fa_vydane, issued("mena=EUR", {{100, 0}})));
    // A difference account chosen by hand survives a new rate as long as the sign stays: 27
    // against 25 on 100 EUR gives -200, still on 668010.
    bank.enter(0, f::ucet_kurz, "668010").enter(f::kurz, 27);
    EXPECT_THAT(differences(bank), ElementsAre("-200|668010"));
    // Between two documents in euros the difference is the rates', whatever is typed.
    EXPECT_FALSE(bank.mayEnter(0, f::rozdilkurz));
    EXPECT_THAT(differences(bank.enter(0, f::rozdilkurz, -199)), ElementsAre("-200|668010"));
    // The 3 does not stay, but it turns the sign on its way, so the account chosen by hand is
    // replaced by the usual 663010, and the difference returns to -200.
    EXPECT_THAT(differences(bank.enter(0, f::rozdilkurz, 3)), ElementsAre("-200|663010"));
    // The same difference is a gain on money coming in and a loss on money going out, so the
    // change of direction moves it from 663010 to 563010.
    EXPECT_THAT(differences(bank.enter(f::k_d, "D")), ElementsAre("-200|563010"));
    // At the invoice's own rate there is no difference, and the account goes with it.
    EXPECT_THAT(differences(bank.enter(f::kurz, 25)), ElementsAre("0|"));
    dialogue.answer(Button::Ano);
    // The new date offers the rate in force on it. Once accepted, 26 against 25 brings the
    // difference back as -100, with the account for money going out.
    EXPECT_THAT(differences(bank.enter(f::datum, QDate(2026, 6, 2))), ElementsAre("-100|563010"));

    dialogue.answer(Button::Ano);
    cancelPairing(context, bank.rows[0]);
    // Cancelling takes away the link, the difference and its account but leaves the amount, and
    // the difference may then be typed again.
    EXPECT_EQ(show(bank.rows[0], {f::parovano, f::celkem, f::rozdilkurz, f::ucet_kurz}), "|100|0|");
    EXPECT_TRUE(bank.mayEnter(0, f::rozdilkurz));
}

TEST_F(MoneyDocuments, ADifferenceTypedOnAPaymentInDollarsIsInCrowns)
{
    // The series and its rate have to be stored before begin(), which takes the account's currency
    // from the one and its rate from the other.
    add(t::druhdokladu, "modul=B|kod=BU|popis=Dolary|mena=USD|ucet=221020|cislovat_p=1");
    db().insert(make(t::kurzy, "mena=USD|jednotka=1|kurz=22").set(f::datum, QDate(2026, 1, 1)));
    const PairingChoice euros = choiceOf(kinds::fa_vydane, issued("mena=EUR", {{1000, 0}}));
    begin(bank, "BU", "K");
    dopln(bank, 0, euros);
    // 500 USD at 22 are 11 000 crowns, and 500 more typed beside them: 11 500 crowns, or 460 EUR at 25.
    bank.enter(0, f::celkem, 500).enter(0, f::rozdilkurz, 500).enter(0, f::ucet_kurz, "663010");
    ASSERT_EQ(outcome(bank), "saved");
    EXPECT_EQ(show(bank.rows[0], {f::celkemcz, f::rozdilkurz}), "11000|500");
    // The invoice was 1000 EUR, worth 25 000 crowns. 460 EUR and 11 500 crowns are paid, so 540
    // and 13 500 stay open, still at 25.
    EXPECT_THAT(list(t::fa_vydane_m, {f::zustatek, f::zustatekcz}), ElementsAre("540|13500"));
}

TEST_F(MoneyDocuments, APaymentKeepsTheCurrencyOfItsAmounts)
{
    const PairingChoice euros = choiceOf(kinds::fa_vydane, issued("mena=EUR", {{1210, 0}}));
    for (Document* document : std::initializer_list<Document*>{&cash, &bank}) {
        const bool isCash = document == &cash;
        begin(*document, isCash ? "PE" : "BE", isCash ? "P" : "K");
        dopln(*document, 0, euros);
        // P and B are kept in crowns, so accepting the series would turn 1210 EUR into 1210
        // crowns.
        document->enter(f::doklad, isCash ? "P" : "B");
        EXPECT_EQ(dialogue.last().text, "Doklad hradí jiný doklad, nelze zvolit číselnou řadu v jiné měně.");
        EXPECT_EQ(
            dialogue.last().expanded,
            QString("Částky úhrady jsou v měně 'EUR' a v řadě '%1' by se z nich stal stejný počet 'CZK'. "
                    "Napřed zrušte úhradu, nebo zvolte řadu v měně 'EUR'.")
                .arg(isCash ? "P" : "B"));
        EXPECT_EQ(dialogue.last().footer, "Doklad FV  126 00001");
        // The refused series must leave no trace: the old one, its currency and rate stand, and
        // the row is still 1210 x 26 = 31460 crowns.
        EXPECT_EQ(show(document->head, {f::doklad, f::mena, f::kurz}),
                  QString(isCash ? "PE" : "BE") + "|EUR|26");
        EXPECT_THAT(show(document->rows, {f::celkem, f::celkemcz}), ElementsAre("1210|31460"));

        // Paying nothing, the amounts are only typed, and go with the series.
        dialogue.messages.clear();
        // Just the link is emptied and the amounts stay, so the second attempt differs from the
        // first in nothing but the pairing.
        document->rows[0].set(f::parovano, {});
        document->enter(f::doklad, isCash ? "P" : "B");
        EXPECT_THAT(dialogue.messages, IsEmpty());
        EXPECT_EQ(show(document->head, {f::doklad, f::mena}), QString(isCash ? "P" : "B") + "|");
    }
}

TEST_F(MoneyDocuments, APaymentInFullAtAnotherRateSettlesTheInvoiceToTheHeller)
{
    // 123,45 EUR booked at 24,715 are worth 3 051,07 (3 051,06675) and bring 3 031,31 (3 031,31475) at
    // 24,555: the difference is 19,76, where 123,45 x 0,16 = 19,752 would leave a heller open.
    const DocumentData invoice = euroInvoice(123.45_d, 24.715_d, 3051.07_d);
    begin(bank, "BE", "K");
    // The rate is entered before the pairing, so the difference is worked out at 24.555 from the
    // start.
    bank.enter(f::kurz, 24.555_d);
    dopln(bank, 0, choiceOf(kinds::fa_vydane, invoice));
    EXPECT_EQ(show(bank.rows[0], {f::celkem, f::celkemcz, f::rozdilkurz, f::ucet_kurz}),
              "123.45|3031.31|19.76|563010");
    ASSERT_EQ(outcome(bank), "saved");
    // Both balances must close together. A difference worked out from the rates alone would close
    // the euros and leave a heller in crowns.
    EXPECT_THAT(list(t::fa_vydane_m, {f::zustatek, f::zustatekcz}), ElementsAre("0|0"));
}

TEST_F(MoneyDocuments, AnAccountInEurosWithoutItsRatePairsNothing)
{
    begin(bank, "BE", "K");
    // The rate is taken away behind the document's back, as when the list has none for the
    // currency.
    bank.head.set(f::kurz, 0);
    dopln(bank, 0, choiceOf(kinds::fa_vydane, issued({}, {{100, 0}})));
    EXPECT_EQ(dialogue.last().text,
              "Doklad v měně 'EUR' nemá kurs, úhradu nelze přepočítat.\nKurs zadejte na stránce Statistika.");
    // The invoice is in crowns and the account in euros, so without a rate no amount can be
    // offered. The row must stay unpaired and not keep a link with nothing paid.
    EXPECT_EQ(show(bank.rows[0], {f::parovano, f::celkem}), "|0");
}

TEST_F(MoneyDocuments, TheLastOfSeveralPaymentsSettlesTheInvoiceToTheHeller)
{
    // 3 560 EUR booked at 24,365 are worth 86 739,40. A first payment of 1 399 EUR settles 34 086,64
    // (34 086,635) of it, leaving 52 652,76 for the other 2 161 EUR, which alone would be worth 52 652,77
    // (52 652,765). At 24,10 they bring 52 080,10, so their difference is 572,66, not 572,67.
    const DocumentData invoice = euroInvoice(3560.00_d, 24.365_d, 86739.40_d);
    // The turns depend on each other: the first save leaves 2161 EUR open and the second pays
    // them. Their differences come from what is open in crowns, 34086.64 - 33715.90 = 370.74 and
    // 52652.76 - 52080.10 = 572.66.
    for (const auto& [part, worth, difference, open] :
         {std::tuple{1399.00_d, "33715.9", "370.74", "2161|52652.76"},
          {2161.00_d, "52080.1", "572.66", "0|0"}}) {
        begin(bank, "BE", "K");
        bank.enter(f::kurz, 24.10_d);
        dopln(bank, 0, choiceOf(kinds::fa_vydane, invoice));
        bank.enter(0, f::celkem, part);
        EXPECT_EQ(show(bank.rows[0], {f::celkemcz, f::rozdilkurz}), QString(worth) + "|" + difference);
        ASSERT_EQ(outcome(bank), "saved");
        EXPECT_THAT(list(t::fa_vydane_m, {f::zustatek, f::zustatekcz}), ElementsAre(open));
    }
}

TEST_F(MoneyDocuments, ASecondRowThatPaysTheSameInvoiceIsOfferedWhatTheFirstLeaves)
{
    // 1 210 EUR at 25 are 30 250 crowns. A first row pays 300 EUR of them, so a second row is offered the
    // other 910; typed as 1 210 they would overpay the invoice by 300 EUR, 7 500 crowns.
    const DocumentData invoice = euroInvoice(1210.00_d, 25.00_d, 30250.00_d);
    const PairingChoice choice = choiceOf(kinds::fa_vydane, invoice);
    for (Document* document : std::initializer_list<Document*>{&bank, &cash}) {
        begin(*document, document == &bank ? "BE" : "PE", document == &bank ? "K" : "P");
        // The account takes the invoice's rate, so no exchange difference enters the amounts: 910
        // EUR are 22 750 crowns.
        document->enter(f::kurz, 25.00_d);
        dopln(*document, 0, choice);
        document->enter(0, f::celkem, 300);
        dopln(*document, document->appendRow(), choice);
        EXPECT_EQ(show(document->rows[1], {f::celkem, f::celkemcz}), "910|22750")
            << document->kind.head->name().toStdString();

        document->enter(1, f::celkem, 1210);
        // Ne stops the save at the amount of the second row, the one that goes over. 300 + 1210 is
        // 300 EUR more than the 1210 open.
        dialogue.answer(Button::Ne);
        const std::optional<Refusal> refusal = document->save();
        ASSERT_TRUE(refusal) << document->kind.head->name().toStdString();
        EXPECT_EQ(refusal->row, 1);
        EXPECT_EQ(refusal->field->name(), "celkem");
        EXPECT_EQ(dialogue.last().text,
                  "Úhrada převyšuje neuhrazený zůstatek dokladu.\nPřesto chcete doklad uložit?");
        EXPECT_EQ(dialogue.last().expanded, "Po uložení bude doklad přeplacen o 300,00 EUR.");
        // The invoice is still open in full, so neither row of the refused document was counted.
        EXPECT_THAT(list(t::fa_vydane_m, {f::zustatek, f::zustatekcz}), ElementsAre("1210|30250"));

        // Saved with 910, and opened again, the second row paired anew is offered the 910 that the first
        // leaves of the invoice without what the document paid when it was stored.
        document->enter(1, f::celkem, 910);
        ASSERT_EQ(outcome(*document), "saved");
        EXPECT_THAT(list(t::fa_vydane_m, {f::zustatek, f::zustatekcz}), ElementsAre("0|0"));
        document->nacti(OpenMode::Edit, document->key());
        // The amount is cleared so that the 910 seen afterwards must come from the pairing and not
        // from what was stored.
        document->enter(1, f::celkem, 0);
        dopln(*document, 1, choice);
        EXPECT_EQ(show(document->rows[1], {f::celkem, f::celkemcz}), "910|22750")
            << document->kind.head->name().toStdString();

        // An overpayment that the user wants is saved.
        document->enter(1, f::celkem, 1210);
        dialogue.answer(Button::Ano);
        ASSERT_EQ(outcome(*document), "saved");
        // A wanted overpayment leaves the balance below zero in both currencies, -300 EUR and
        // -7500 crowns.
        EXPECT_THAT(list(t::fa_vydane_m, {f::zustatek, f::zustatekcz}), ElementsAre("-300|-7500"));
        // Removing the payment opens the invoice again for its full 1210, which the turn of the
        // cash document starts from.
        removeDocument(context, document->kind, document->key());
    }
}

TEST_F(MoneyDocuments, CrownsOfAllThatIsOpenDoNotOverpayAnInvoiceOfACurrencyWorthLessThanAHeller)
{
    // 10 003 HUF at 6,297 for 100 are worth 629,89 crowns (629,888 91). Paid from crowns, the 629,89 are
    // 10 003,02 HUF at the invoice's rate: a heller is worth 0,16 HUF, so the two hundredths are what the
    // crowns were rounded by, and no overpayment to ask about. 640 crowns are 10 163,57 HUF, 160,57 more.
    DocumentData invoice = make(
        kinds::fa_vydane, "doklad=FV|druh=F|odberatel=1|ucet=311010|mena=HUF|kurzcz=100", {"ucet=602010"});
    // The crowns are given already rounded, since the rate is for 100 forints and 10003 x 6.297 /
    // 100 has more decimals than crowns have.
    invoice.rows[0]
        .set(f::zaklad, 10003)
        .set(f::celkem, 10003)
        .set(f::zakladcz, 629.89_d)
        .set(f::celkemcz, 629.89_d);
    invoice.head.set(f::kurz, 6.297_d).set(f::celkem, 10003).set(f::celkemcz, 629.89_d);
    invoice.head.set(f::vystaveno, QDate(2026, 5, 4));
    invoice = storeDocument(context, kinds::fa_vydane, invoice);

    for (const auto& [crowns, asked, open] :
         {std::tuple{"640", true, "-160.57|-10.11"}, {"629.89", false, "-0.02|0"}}) {
        begin(bank, "B", "K");
        dopln(bank, 0, choiceOf(kinds::fa_vydane, invoice));
        // The whole debt is offered in crowns, and the amount under test is typed over it.
        EXPECT_EQ(show(bank.rows[0], {f::celkem}), "629.89");
        bank.enter(0, f::celkem, Decimal::parse(QString(crowns)).value());
        // A question that the test has no answer for fails it.
        if (asked)
            dialogue.answer(Button::Ano);
        // The number of messages before the save tells a question asked by the save from those of
        // the pairing.
        const qsizetype before = dialogue.messages.size();
        ASSERT_EQ(outcome(bank), "saved") << crowns;
        EXPECT_EQ(dialogue.messages.size() > before, asked) << crowns;
        if (asked) {
            EXPECT_EQ(dialogue.last().expanded, "Po uložení bude doklad přeplacen o 160,57 HUF.");
        }
        // The payment of 629.89 closes the crowns and leaves -0.02 HUF. That of 640 goes 10.11
        // crowns below zero as well.
        EXPECT_THAT(list(t::fa_vydane_m, {f::zustatek, f::zustatekcz}), ElementsAre(open)) << crowns;
        // The payment is removed so that the second amount meets the same open invoice as the
        // first.
        removeDocument(context, bank.kind, bank.key());
    }
}

TEST_F(MoneyDocuments, ACopyPaysNothing)
{
    begin(cash, "PE", "P");
    dopln(cash, 0, choiceOf(kinds::fa_vydane, issued("mena=EUR", {{100, 0}})));
    ASSERT_EQ(outcome(cash), "saved");
    cash.nacti(OpenMode::Copy, cash.key());
    // The copy keeps the amount, 100 x 26 = 2600 crowns, and the account, but drops the link, the
    // symbol and the difference. Otherwise saving it would pay the same invoice twice.
    EXPECT_EQ(show(cash.rows[0], {f::celkemcz, f::ucet, f::parovano, f::variabilni, f::rozdilkurz}),
              "2600|311010|||0");
}

TEST_F(MoneyDocuments, WhatTheProgramMadeIsNeverRecomputed)
{
    // The row has 40 crowns and no amount in euros, so recomputing it from any rate would give a
    // result other than 40.
    DocumentData made =
        make(kinds::pokladna, "doklad=PE|p_v=P|mena=EUR|kurz=26|kurzcz=1|ucet=211010|systemovy=1",
             {"zakladcz=40|celkemcz=40|ucet=663010|rozdilkurz=2|ucet_kurz=563010"});
    made.head.set(f::datum, context.today());
    save(kinds::pokladna, made);
    cash.nacti(OpenMode::Edit, made.head[f::spojeni]);
    cash.enter(f::kurz, 30);
    EXPECT_TRUE(cash.isViewOnly());
    EXPECT_EQ(show(cash.rows[0], {f::celkemcz, f::rozdilkurz}), "40|2");
}

TEST_F(MoneyDocuments, ANonPayersRowKeepsItsTotal)
{
    begin(cash, "P", "P");
    sell(cash, 1210, 21);
    ASSERT_EQ(outcome(cash), "saved");
    const qint64 key = cash.key();
    // With this setting the firm no longer pays VAT, while the stored document still has its 1000
    // and 210.
    context.oschook.platcedph = 1;
    // Copying and editing both fold the VAT into the base, so the row keeps its 1210. Edit comes
    // last, so the save below rewrites the stored document and does not add another.
    for (const OpenMode mode : {OpenMode::Copy, OpenMode::Edit}) {
        cash.nacti(mode, key);
        EXPECT_THAT(amounts(cash), ElementsAre("1210|0|0|1210"));
    }
    ASSERT_EQ(outcome(cash), "saved");
    // The whole 1210 is posted as one entry, with none for VAT.
    EXPECT_THAT(list(t::denik, {f::madati, f::dal, f::castkacz}), ElementsAre("211010|602010|1210"));
}

TEST_F(MoneyDocuments, ARoundedReceiptCanBeSaved)
{
    // 1234.56 rounds up to 1235, so 0.44 is added, either as it is or split into 0.36 and 0.08. Of
    // 0.01 the VAT rounds to nothing, and the row goes without a rate, since a rate beside a zero
    // VAT is refused as wrong.
    const std::tuple<bool, Money, const char*> cases[] = {{false, 1234.56_d, "0.44|0|0|0.44"},
                                                          {true, 1234.56_d, "0.36|21|0.08|0.44"},
                                                          {true, 99.99_d, "0.01|0|0|0.01"}};
    for (const auto& [withVat, total, expected] : cases) {
        context.oschook.zaokrouhlitnadph = withVat;
        begin(cash, "P", "P");
        sell(cash, total, 21);
        cash.round(1);
        EXPECT_EQ(amounts(cash).last(), expected);
        EXPECT_EQ(outcome(cash), "saved");
    }
}

TEST_F(MoneyDocuments, TheSaveStopsAtWhatIsWrong)
{
    const PairingChoice alfa = choiceOf(kinds::fa_vydane, issued({}, {{1000, 21}}));
    const PairingChoice beta = choiceOf(kinds::fa_vydane, issued("odberatel=2", {{5, 0}}));
    // Marking the account this way makes the save ask for a variable symbol on it, which the last
    // case relies on.
    db().exec("UPDATE osnova SET saldo = 'A' WHERE ucet = '311010'");
    // Each case spoils one thing in a payment that is otherwise complete. set() and enter() give
    // different results on purpose: the rate set alone leaves the VAT at zero and is refused as
    // wrong, while the rate entered splits the amount and is then refused for its missing account.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { cash.enter(0, f::zbozi, "A"); },
         ": Dokladem je párována faktura, nemůžete zároveň účtovat o zboží."},
        {[&] { cash.enter(f::p_v, ""); }, "p_v: Není zadán Příjem / Výdej."},
        {[&] { cash.enter(f::popis, ""); }, "popis: Není zadán text dokladu."},
        {[&] { dopln(cash, cash.appendRow(), beta); }, "celkem: Párovat lze jen jednu firmu."},
        {[&] { cash.enter(0, f::ucet, ""); }, "ucet: Není zadán účet pro částku základu."},
        {[&] { cash.rows[0].set(f::dph_proc, 21); }, "dph: Chybná sazba DPH."},
        {[&] { cash.enter(0, f::dph_proc, 21); }, "ucet_dph: Není zadán účet pro částku DPH."},
        {[&] { cash.enter(0, f::dph_proc, 21).enter(0, f::ucet_dph, "343020"); }, "dph: Chybná sazba DPH."},
        {[&] { cash.enter(0, f::rozdilkurz, 1); },
         "ucet_kurz: Není zadán účet pro částku kursového rozdílu."},
        {[&] { cash.enter(0, f::ucet_kurz, "999999"); }, "ucet_kurz: Účet je neplatný."},
        {[&] { cash.enter(0, f::variabilni, ""); }, "variabilni: Není zadán variabilní symbol."},
    };
    for (const auto& [spoil, expected] : cases) {
        begin(cash, "P", "P");
        // The spoiling comes after the pairing, which would otherwise fill the emptied or changed
        // fields again.
        dopln(cash, 0, alfa);
        spoil();
        EXPECT_EQ(outcome(cash), expected);
    }
    EXPECT_EQ(count(t::pokladna_m), 0);
}

TEST_F(MoneyDocuments, GoodsFromATemplateComeInAndGoOut)
{
    // The price is stored in ten-thousandths, so 2500000 is the 250 that the sale shows below.
    db().exec("UPDATE zbozi SET prod_zaklad = 2500000, dph_proc = 0");
    begin(cash, "P", "V");
    cash.enter(f::popis, "Nákup").enter(0, f::zbozi, "A").enter(0, f::predkontac, "ZBOZI");
    // The purchase puts 8 pieces in stock, which the sale and its later change draw on.
    ASSERT_EQ(outcome(cash.enter(0, f::mnozstvi, 8).enter(0, f::kusova, 100)), "saved");

    DocumentTemplate sale(context, kinds::pokladna, addCashRules);
    sale.nacti(OpenMode::New);
    sale.enter(f::menu, "Prodej")
        .enter(f::doklad, "P")
        .enter(f::p_v, "P")
        .enter(f::text, "Prodej")
        .enter(f::firma, 1);
    // The template gives neither price nor place, so both have to be filled in when a document is
    // made from it.
    ASSERT_EQ(outcome(sale.enter(0, f::zbozi, "A").enter(0, f::predkontac, "TRZZB").enter(0, f::mnozstvi, 5)),
              "saved");
    cash.nacti(OpenMode::FromTemplate, sale.key());
    EXPECT_EQ(show(cash.head, {f::p_v, f::popis, f::mesto}), "P|Prodej|Brno");
    // Five pieces at 250 are 1250, and the discount of 10 per cent leaves 1125.
    EXPECT_EQ(show(cash.rows[0], {f::lokace, f::kusova, f::sleva, f::celkem}), "HL|250|10|1125");
    ASSERT_EQ(outcome(cash), "saved");

    cash.nacti(OpenMode::Edit, cash.key());
    // Three pieces are left after the sale, but the five of this document count as available while
    // it is edited, so 8 can be sold.
    EXPECT_EQ(outcome(cash.enter(0, f::mnozstvi, 8)), "saved");
    // Changing the goods to B raises a question, and the answer Ne stops the save at that field.
    dialogue.answer(Button::Ne);
    EXPECT_TRUE(outcome(cash.enter(0, f::zbozi, "B")).startsWith("zbozi: "));
}

} // namespace
} // namespace zepo

namespace zepo {
namespace {

TEST_F(MoneyDocuments, GoodsOfATemplateWithoutItsRateArePricedOnceItHasOneOnlyWhereMoneyComesIn)
{
    // The rates must be gone before the templates are made, so that the goods in them cannot be
    // priced in euros.
    db().exec("DELETE FROM kurzy");
    db().exec("UPDATE zbozi SET prod_zaklad = 2500000, dph_proc = 0");
    // Two templates of the cash desk in euros, saved while the list had no rate: a sale and a purchase.
    std::map<QString, qint64> templates;
    for (const QString direction : {"P", "V"}) {
        DocumentTemplate pattern(context, kinds::pokladna, addCashRules);
        pattern.nacti(OpenMode::New);
        pattern.enter(f::menu, direction)
            .enter(f::doklad, "PE")
            .enter(f::p_v, direction)
            .enter(f::text, "Zboží");
        pattern.enter(0, f::zbozi, "A").enter(0, f::predkontac, "TRZZB").enter(0, f::mnozstvi, 2);
        // The series still gives the template its currency when no rate can be found for it.
        ASSERT_EQ(pattern.head[f::mena], "EUR");
        ASSERT_EQ(outcome(pattern), "saved");
        templates[direction] = pattern.key();
    }
    // The rate comes after both templates are stored, so pricing can take place no sooner than
    // when a document is made from them.
    db().insert(make(t::kurzy, "mena=EUR|jednotka=1|kurz=25").set(f::datum, QDate(2026, 1, 1)));

    // The sale's goods take the card's 250 Kč at 25, 10 EUR; what is paid out stays for the user to give.
    for (const auto& [direction, expected] : {std::pair{"P", "10|20|500"}, std::pair{"V", "0|0|0"}}) {
        SCOPED_TRACE(direction);
        cash.nacti(OpenMode::FromTemplate, templates[direction]);
        ASSERT_EQ(show(cash.head, {f::mena, f::kurz, f::p_v}), QString("EUR|25|") + direction);
        // For the sale 250 / 25 = 10 EUR, two pieces make 20, and at 25 they are 500 crowns. The
        // purchase keeps zeros, since a selling price says nothing of what the firm paid.
        EXPECT_EQ(show(cash.rows[0], {f::kusova, f::celkem, f::celkemcz}), expected);
    }
}

} // namespace
} // namespace zepo
