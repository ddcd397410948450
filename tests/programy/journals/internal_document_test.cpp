/*
 * Drives an internal document directly, without its form, through loading, typing into the header
 * and rows, pairing with an invoice, and saving. The fixture starts a new document before a test
 * body runs, and outcome() then either saves it or yields the field that stopped it. Results are
 * read back from the stored rows, from what is left to pay on an invoice, and from the journal.
 * Several tests reuse the one document member, so reloading it is what separates one case from the
 * next.
 */
#include "programy/documents/document_template.h"
#include "programy/journals/internal_document.h"
#include "tests/programy/journals/journals_fixture.h"

namespace zepo {
namespace {

using namespace journals;

struct InternalDocuments : testing::Test, Books {
    InternalDocuments() { begin(); }

    // Loading in New mode drops whatever the previous case left in the document, so a loop can
    // call this repeatedly. The header text "Test" is filled here because the cases are about
    // rows.
    void begin(const QString& row = {})
    {
        document.nacti(OpenMode::New);
        document.enter(f::popis, "Test");
        if (!row.isEmpty())
            change(document.rows[0], row);
    }

    InternalDocument document{context};
};

TEST_F(InternalDocuments, RowsAreCheckedInOrder)
{
    add(t::strediska, "kod=S1");
    // Each case names the first check that stops it, so the sequence matters. With 501010 and
    // dph_radek=XX both at fault, the answer is str_madati, so the debit cost centre is checked
    // before the VAT code; the credit one comes after it. The last row has no crown amount, so it
    // needs no accounts.
    const std::pair<const char*, const char*> cases[] = {
        {"castkacz=1", "madati"},
        {"castkacz=1|madati=211010", "dal"},
        {"castkacz=1|madati=211010|dal=999999", "dal"},
        {"castkacz=1|madati=211010|dal=311010", "variabilni"},
        {"castkacz=1|madati=211010|dal=221010|predkontac=XX", "predkontac"},
        {"castkacz=1|madati=501010|dal=602010|dph_radek=XX", "str_madati"},
        {"castkacz=1|madati=211010|dal=602010|dph_radek=210", "dph_radek"},
        {"castkacz=1|madati=211010|dal=602010", "str_dal"},
        {"zakazka=XX", "zakazka"},
        {"popis=jen text", "saved"},
    };
    for (const auto& [row, field] : cases) {
        begin(row);
        EXPECT_EQ(outcome(document), field) << row;
    }
    EXPECT_THAT(journal(), IsEmpty());
}

TEST_F(InternalDocuments, BalanceSheetAccountsLoseTheirCostCentre)
{
    add(t::strediska, "kod=S1");
    begin("madati=501010|str_madati=S1|dal=211010|str_dal=S1");
    ASSERT_EQ(outcome(document.enter(0, f::castka, 250)), "saved");
    EXPECT_THAT(list(t::interni_r, {f::str_madati, f::str_dal}), ElementsAre("S1|"));
    // The row has no text of its own, so the journal line takes "Test" from the header.
    EXPECT_THAT(journal(), ElementsAre("501010|211010|250|Test"));
}

TEST_F(InternalDocuments, PartOfAForeignInvoiceIsPaidAtItsRate)
{
    const PairingChoice invoice = payable(
        context, kinds::fa_vydane,
        "doklad=FV|druh=F|vystaveno=2026-05-01|odberatel=1|mena=EUR|kurz=25|kurzcz=1|celkem=100|celkemcz=2500");
    begin("madati=211010|dal=311010");
    document.pay(0, invoice);
    EXPECT_EQ(show(document.rows[0], {f::popis, f::castkacz, f::variabilni}),
              "úhrada VF Alfa|2500|FV 12600001");
    // 40 EUR at 25 turn the offered 2500 crowns into 1000, which leaves 60 EUR and 1500 crowns on
    // the invoice.
    ASSERT_EQ(outcome(document.enter(0, f::castka, 40)), "saved");
    EXPECT_EQ(remainder(db(), invoice), "60|1500");

    EXPECT_EQ(outcome(document.enter(0, f::mena, "")), "mena");
    EXPECT_EQ(dialogue.last().instruction, "Musí být stejná měna");
    EXPECT_EQ(remainder(db(), invoice), "60|1500");

    // A copy keeps the amount but not the pairing, otherwise the same invoice would be paid twice.
    document.nacti(OpenMode::Copy, document.key());
    EXPECT_EQ(show(document.rows[0], {f::parovano, f::castkacz}), "|1000");
}

TEST_F(InternalDocuments, ASecondRowIsOfferedWhatTheFirstLeavesOfTheSameInvoice)
{
    // 100 EUR at 25 of which the first row sets off 40 EUR, 1 000 crowns: the second is offered the other
    // 60 EUR, 1 500 crowns.
    const PairingChoice invoice = payable(
        context, kinds::fa_vydane,
        "doklad=FV|druh=F|vystaveno=2026-05-01|odberatel=1|mena=EUR|kurz=25|kurzcz=1|celkem=100|celkemcz=2500");
    begin("madati=395010|dal=311010");
    document.pay(0, invoice);
    document.enter(0, f::castka, 40);
    const int second = document.appendRow();
    change(document.rows[second], "madati=395010|dal=311010");
    // Nothing has been saved yet, so the 60 EUR can only come from counting the first row of this
    // unsaved document.
    document.pay(second, invoice);
    EXPECT_EQ(show(document.rows[second], {f::castka, f::castkacz}), "60|1500");
    ASSERT_EQ(outcome(document), "saved");
    EXPECT_EQ(remainder(db(), invoice), "0|0");
}

TEST_F(InternalDocuments, AWorthTakenWhileTheRowHadNoCurrencyGoesWhenItGetsOne)
{
    begin("madati=211010|dal=221010|popis=Výběr");
    document.enter(0, f::castka, 100);
    EXPECT_EQ(document.rows[0][f::castkacz], 100);
    // The firm's own code is no other currency.
    document.enter(0, f::mena, "CZK");
    EXPECT_EQ(document.rows[0][f::castkacz], 100);
    document.enter(0, f::mena, "EUR");
    EXPECT_EQ(document.rows[0][f::castkacz], 0) << "100 EUR are not 100 Kč";

    // The answer is queued before outcome() because the question comes up during saving. Ne stops
    // the save at castkacz and stores nothing.
    dialogue.answer(Button::Ne);
    EXPECT_EQ(outcome(document), "castkacz");
    EXPECT_EQ(dialogue.last().text, "Řádek 1 má částku 100,00 EUR, ale žádnou částku v Kč, a nic se z něj "
                                    "nezaúčtuje.\nChcete doklad přesto uložit ?");
    EXPECT_EQ(dialogue.last().footer, "Výběr");
    EXPECT_EQ(count(t::interni_m), 0);

    document.enter(0, f::castkacz, 2500);
    ASSERT_EQ(outcome(document), "saved");
    EXPECT_THAT(journal(), ElementsAre("211010|221010|2500|Výběr"));

    // Meant so, it is saved and books nothing.
    begin("madati=211010|dal=221010|mena=EUR");
    document.enter(0, f::castka, 40);
    dialogue.answer(Button::Ano);
    EXPECT_EQ(outcome(document), "saved");
    EXPECT_THAT(journal(), ElementsAre("211010|221010|2500|Výběr"));
}

TEST_F(InternalDocuments, TemplateLinesKeepTheirAccountsAndBothAmounts)
{
    add(t::predkontace, "modul=I|predpis=VYBER|nazev=Výběr|madati=211010|dal=221010");
    DocumentTemplate model(context, kinds::interni, addInternalRules);
    model.nacti(OpenMode::New);
    model.enter(f::menu, "Vzor").enter(0, f::predkontac, "VYBER").enter(0, f::zaklad, 10);
    // No rate is given for the euro line, so its 4 EUR and 100 crowns are typed separately, and
    // both must survive the transfer to castka and castkacz.
    model.enter(model.appendRow(), f::mena, "EUR").enter(1, f::zaklad, 4).enter(1, f::zakladcz, 100);
    ASSERT_EQ(outcome(model), "saved");

    document.nacti(OpenMode::FromTemplate, model.key());
    EXPECT_THAT(show(document.rows, {f::popis, f::madati, f::dal, f::castka, f::castkacz}),
                ElementsAre("Výběr|211010|221010|10|10", "|||4|100"));
}

TEST_F(InternalDocuments, ClosingPeriodAndYearEndDocumentsAreLocked)
{
    context.ultimodatum = true;
    // The document is begun again because the fixture's constructor ran before the flag was set,
    // and the date of 31 December is given at loading.
    begin();
    EXPECT_EQ(document.date(), QDate(2026, 12, 31));
    ASSERT_EQ(outcome(document), "saved");
    const qint64 own = document.key();
    const qint64 yearEnd =
        save(kinds::interni, "doklad=ID|datum=2026-12-31|ultimo=1|modul=_|popis=Uzavření").head[f::spojeni];
    const auto isViewOnly = [&](qint64 key) {
        document.nacti(OpenMode::Edit, key);
        return document.isViewOnly();
    };
    EXPECT_FALSE(isViewOnly(own));
    EXPECT_TRUE(isViewOnly(yearEnd));
    // The same stored document turns view-only once the flag is cleared, while the year-end one
    // was locked even with the flag set.
    context.ultimodatum = false;
    EXPECT_TRUE(isViewOnly(own));
}

} // namespace
} // namespace zepo
