/*
 * Checks which journal lines each kind of document produces: their accounts, amounts, texts,
 * centres and order. Documents are written as strings of field=value pairs, one for the head and
 * one for each row. Saving through Books stores the document and its lines in denik, while
 * journalLines works the lines out from an unsaved document. Further tests cover saving again,
 * removing a document, adding missing accounts and tax records, which have no journal.
 */
#include "core/journal.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

const QString issued = "doklad=FV|druh=F|odberatel=1|ucet=311010|vystaveno=2026-03-01";
const QString received = "doklad=FP|druh=F|dodavatel=2|ucet=321010|prijato=2026-03-02|variabilni=777";
const QString receipt = "doklad=P|p_v=P|ucet=211010|datum=2026-03-03|popis=tržba";

TEST(Journal, IssuedInvoiceSumsBasesAndThenVat)
{
    Books books;
    const QString services = "ucet=602010|ucet_dph=343020|dph_proc=21|";
    // Rows with the same account and centre are added up: 100 + 200 = 300 for S1. VAT ignores the
    // centre, 21 + 42 + 10.5 = 73.5. The row with amounts only in zakladcz and dphcz gives no
    // line, and the row of order Z1 stays apart in both parts.
    books.save(kinds::fa_vydane, issued,
               {services + "zaklad=100|zakladcz=100|dph=21|dphcz=21|stredisko=S1",
                services + "zaklad=50|zakladcz=50|dph=10.5|dphcz=10.5|stredisko=S2",
                services + "zaklad=200|zakladcz=200|dph=42|dphcz=42|stredisko=S1",
                services + "zakladcz=999|dphcz=999",
                services + "zaklad=10|zakladcz=10|dph=2.1|dphcz=2.1|dph_radek=N|zakazka=Z1"});

    EXPECT_THAT(books.list(t::denik,
                           {f::madati, f::dal, f::castkacz, f::popis, f::str_madati, f::str_dal, f::zakazka}),
                ElementsAre("311010|602010|300|Alfa||S1|", "311010|602010|50|Alfa||S2|",
                            "311010|602010|10|Alfa|||Z1", "311010|343020|73.5|DPH21%Alfa|||",
                            "311010|343020|2.1|DPH21%Alfa|||Z1"));
    // Without a variable symbol in the head, the lines get the document's series and number in its
    // place.
    EXPECT_THAT(
        books.list(t::denik, {f::modul, f::doklad, f::cislo, f::datum, f::variabilni, f::saldom, f::saldod}),
        testing::Each("Y|FV|12600001|2026-03-01|FV 12600001|A|"));
}

TEST(Journal, ReceivedInvoiceMirrorsItAndAssessesReverseCharge)
{
    Books books;
    // Reverse-charge VAT does not touch the supplier's account 321010; it is posted between 343020
    // and 349010. The row with vratne_dph gets both directions, 42 each, while the row without it
    // gets only the 63 on the credit side of 343020. The base is posted in crowns, so zaklad=4
    // with zakladcz=100 gives 100.
    const QString imported = "ucet=501010|ucet_dph=343020|dph_proc=21|eu_dph=1|proti_dph=349010|";
    books.save(
        kinds::fa_prijate, received + "|ultimo=1",
        {"ucet=518010|zaklad=4|zakladcz=100|ucet_dph=343010|dph_proc=12|dph=0.48|dphcz=12|stredisko=S1",
         imported + "zaklad=8|zakladcz=200|dphcz=42|dph_radek=EU|vratne_dph=1",
         imported + "zaklad=12|zakladcz=300|dphcz=63|dph_radek=EN"});

    EXPECT_THAT(books.journal(),
                ElementsAre("518010|321010|100|Beta", "501010|321010|200|Beta", "501010|321010|300|Beta",
                            "343010|321010|12|DPH12%Beta", "349010|343020|42|DPH21%Beta",
                            "343020|349010|42|DPH21%Beta", "349010|343020|63|DPH21%Beta"));
    EXPECT_THAT(books.list(t::denik, {f::modul, f::variabilni, f::ultimo, f::str_madati, f::str_dal},
                           "madati = '518010'"),
                ElementsAre("F|777|1|S1|"));
}

TEST(Journal, CreditNoteKeepsItsSidesAndAdvancesHaveNoLinesSince2004)
{
    Books books;
    DocumentData invoice =
        books.save(kinds::fa_vydane, issued + "|druh=D", {"ucet=602010|zaklad=-100|zakladcz=-100"});
    // The amount stays negative on the usual sides; the accounts are not swapped to make it
    // positive.
    EXPECT_THAT(books.journal(), ElementsAre("311010|602010|-100|Alfa"));

    // The same invoice is saved again as kind Z on both sides of the boundary. On the last day of
    // 2003 it still has its line; one day later, saving must also remove the line written before.
    change(invoice.head, "druh=Z|vystaveno=2003-12-31");
    books.save(kinds::fa_vydane, invoice);
    EXPECT_EQ(books.count(t::denik), 1);

    change(invoice.head, "vystaveno=2004-01-01");
    books.save(kinds::fa_vydane, invoice);
    EXPECT_THAT(books.journal(), IsEmpty());
}

TEST(Journal, CashReceiptPostsRowsThenVatBySymbolAndRate)
{
    Books books;
    // VAT is added up by symbol and rate: symbol 2 has 210 + 21 = 231 at 21 % and 12 at 12 %, and
    // symbol 3 comes to 3 - 3 = 0 and gets no line. The second row's centre S1 appears at the
    // exchange difference account 563010 but not at 311010. A row without a text takes the one of
    // the head.
    books.save(
        kinds::pokladna, receipt,
        {"ucet=602010|zakladcz=1000|dph_proc=21|dphcz=210|ucet_dph=343020|variabilni=2|stredisko=S1|popis=oprava",
         "ucet=311010|zakladcz=500|rozdilkurz=7|ucet_kurz=563010|stredisko=S1",
         "dph_proc=21|dphcz=21|ucet_dph=343020|variabilni=2|stredisko=S1",
         "dph_proc=12|dphcz=12|ucet_dph=343010|variabilni=2",
         "dph_proc=21|dphcz=5|ucet_dph=343020|variabilni=1",
         "dph_proc=21|dphcz=3|ucet_dph=343020|variabilni=3",
         "dph_proc=21|dphcz=-3|ucet_dph=343020|variabilni=3"});

    EXPECT_THAT(books.list(t::denik, {f::madati, f::dal, f::castkacz, f::popis, f::str_madati, f::str_dal,
                                      f::variabilni}),
                ElementsAre("211010|602010|1000|P-oprava||S1|2", "211010|311010|500|P-tržba|||",
                            "563010|311010|7|P-kurzový rozdíl|S1||", "211010|343020|5|P-DPH21%tržba|||1",
                            "211010|343010|12|P-DPH12%tržba|||2", "211010|343020|231|P-DPH21%tržba|||2"));
}

TEST(Journal, BankDebitSwapsEverySide)
{
    Books books;
    // With k_d=D the head's account moves to the credit side, and the exchange difference swaps
    // its accounts too but keeps its sign, -2. Both reverse-charge lines appear here although
    // vratne_dph is not set.
    books.save(
        kinds::banka, "doklad=B|k_d=D|ucet=221010|datum=2026-03-03|popis=123456789012345678901234567890",
        {"ucet=518010|zakladcz=100|dph_proc=21|dphcz=21|ucet_dph=343020|eu_dph=1|proti_dph=349010|popis=licence",
         "ucet=321010|zakladcz=50|rozdilkurz=-2|ucet_kurz=563010|popis=úhrada|parovano=FFP 12600009"});

    // The text is cut to 35 characters: the eight of "D-DPH21%" leave room for 27 of the head's 30
    // digits.
    EXPECT_THAT(books.journal(), ElementsAre("518010|221010|100|D-licence", "321010|221010|50|D-úhrada",
                                             "321010|563010|-2|D-kurzový rozdíl",
                                             "349010|343020|21|D-DPH21%123456789012345678901234567",
                                             "343020|349010|21|D-DPH21%123456789012345678901234567"));
    // The payment and its exchange difference both carry the reference, hence two lines from one
    // row.
    EXPECT_EQ(books.count(t::denik, "modul = 'B' AND parovano = 'FFP 12600009'"), 2);
}

TEST(Journal, InternalRowsArePostedAsEnteredUnderTheHeadsLetter)
{
    Books books;
    const DocumentData closing =
        books.save(kinds::interni, "doklad=_|cislo=1|modul=_|datum=2026-12-31|popis=závěrka",
                   {"madati=518010|dal=325010|castkacz=500|str_dal=S1|popis=nájem", "madati=1|dal=2",
                    "madati=325010|dal=518010|castkacz=20"});

    EXPECT_THAT(
        books.list(t::denik, {f::modul, f::cislo, f::madati, f::dal, f::castkacz, f::popis, f::str_dal}),
        ElementsAre("_|1|518010|325010|500|nájem|S1", "_|1|325010|518010|20|závěrka|"));
    removeDocument(books.context, kinds::interni, closing.head[f::spojeni]);
    EXPECT_THAT(books.journal(), IsEmpty());
}

TEST(Journal, ContractPostsEachInstalmentAtItsDueDate)
{
    Books books;
    // Only the first and third instalments are posted. The second lacks celkemcz, the fourth a due
    // date and the fifth a variable symbol. The first is split into its base of 100 and VAT of 21,
    // and the centre S1 goes with the base only.
    const DocumentData contract = make(
        kinds::leasing, "doklad=SPL|ucet=379010|porizeno=2026-01-01|text=auto|stredisko=S1|zakazka=Z1",
        {"splatnost=2026-12-15|variabilni=1|celkemcz=121|zakladcz=100|ucet=518010|dph_proc=21|dphcz=21|ucet_dph=343020",
         "splatnost=2027-01-15|variabilni=2|zakladcz=100|ucet=518010",
         "splatnost=2027-02-15|variabilni=3|celkemcz=80|zakladcz=80|ucet=518010",
         "celkemcz=5|zakladcz=5|ucet=518010", "splatnost=2027-03-15|celkemcz=5|zakladcz=5|ucet=518010"});

    EXPECT_THAT(
        show(journalLines(books.context, kinds::leasing, contract),
             {f::datum, f::madati, f::dal, f::castkacz, f::popis, f::str_madati, f::variabilni, f::zakazka}),
        ElementsAre("2026-12-15|518010|379010|100|auto|S1|1|Z1",
                    "2026-12-15|343020|379010|21|DPH21%auto||1|Z1",
                    "2027-02-15|518010|379010|80|auto|S1|3|Z1"));
}

TEST(Journal, SavingAgainReplacesOnlyTheLinesOfItsOwnLetter)
{
    Books books;
    DocumentData invoice = books.save(kinds::fa_vydane, issued, {"ucet=602010|zaklad=100|zakladcz=100"});
    const DocumentData cash = books.save(kinds::pokladna, receipt, {"ucet=602010|zakladcz=5"});
    // The test depends on this: keys are counted separately for each kind, so an invoice and a
    // cash document can share one. Deleting old lines by key alone would then remove the other
    // document's lines too.
    ASSERT_EQ(invoice.head[f::spojeni], cash.head[f::spojeni]);

    change(invoice.rows[0], "zakladcz=150");
    books.save(kinds::fa_vydane, invoice);
    // The cash line now comes first because the invoice's line was deleted and written anew, with
    // 150 in place of 100.
    EXPECT_THAT(books.journal(), ElementsAre("211010|602010|5|P-tržba", "311010|602010|150|Alfa"));
}

TEST(Journal, SavingAddsMissingAccountsButThePreviewWritesNothing)
{
    Books books;
    // The account 602777 is not in the chart yet, and saving has to add it with an empty name and
    // kind. The row on 604 adds no account, so the count grows by one and not by two.
    DocumentData cash = make(kinds::pokladna, receipt, {"ucet=602777|zakladcz=5", "ucet=604|zakladcz=6"});
    const qint64 accounts = books.count(t::osnova);

    EXPECT_EQ(journalLines(books.context, kinds::pokladna, cash).size(), 2u);
    EXPECT_EQ(books.count(t::osnova), accounts);
    EXPECT_EQ(books.count(t::denik), 0);

    books.save(kinds::pokladna, cash);
    EXPECT_EQ(books.count(t::osnova), accounts + 1);
    EXPECT_EQ(books.count(t::osnova, "ucet = '602777' AND popis = '' AND druh = ''"), 1);
}

TEST(Journal, TaxRecordsHaveNone)
{
    // The document is saved as usual, but a firm with tax records must end up without any line in
    // denik.
    Books books(Books::TaxRecords);
    books.save(kinds::fa_vydane, issued, {"ucet=602010|zaklad=100|zakladcz=100"});
    EXPECT_THAT(books.journal(), IsEmpty());
}

} // namespace
} // namespace zepo
