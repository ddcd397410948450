/*
 * Drives the trade forms by keys and typed text, as a user would, and then reads the database to
 * see what was stored and which stock moved. A typical test opens an agenda's list, fills in a
 * document, saves it back into the list and converts it into the next document from there. The
 * helpers assert which form is open after each of these steps, so a later step does not silently
 * act on the wrong form. Questions are answered after the key press that raised them.
 */
#include "programy/documents/doklad.h"
#include "programy/framework/edit_grid.h"
#include "programy/trade/order_status.h"
#include "programy/trade/reorder.h"
#include "tests/programy/trade/trading.h"
#include "tests/support/program.h"

#include <QLabel>

namespace zepo {
namespace {

using namespace trading;

class TradeForms : public testing::Test, public Program {
protected:
    TradeForms()
    {
        addStock(context);
        context.oschook.dalsinovy = 0;
    }

    // Writes into the first row. The line break ends the entry, so what depends on the field is
    // filled in before the next step.
    void cell(const AnyField& field, const QString& text)
    {
        user.run([&] { user.form<Doklad>().grid()->nastfocus(field, 0); });
        user.type(text + '\n');
    }

    // The partner comes first because prices and discounts follow from it. The short texts are
    // beginnings that the form completes to Novák and ZIDLE.
    void fillInChairs(const QString& partnerField, const QString& quantity)
    {
        user.fill(partnerField, "Nov");
        cell(f::zbozi, "zid");
        cell(f::mnozstvi, quantity);
    }

    // Takes the snapshot before saving, while the editor is still open. A failed ASSERT returns
    // from the helper alone, so the test continues and may report follow-up failures.
    void saveInto(const QString& list)
    {
        user.snapshot(user.formName());
        user.press("Alt+U");
        ASSERT_EQ(user.formName(), list);
    }

    /// Confirms the warning that the goods might be issued twice.
    void saveConvertedInto(const QString& list)
    {
        user.press("Alt+U");
        EXPECT_THAT(user.answer(Button::Ano).expanded.toStdString(), testing::HasSubstr("dvakrát"));
        ASSERT_EQ(user.formName(), list);
    }

    void convert(const QString& menuKeys, const QString& editor)
    {
        user.snapshot(user.formName());
        user.press(menuKeys);
        ASSERT_EQ(user.formName(), editor);
    }

    // Adds what an issued invoice needs and the source document does not supply, including the
    // first row's predkontac.
    void completeIssuedInvoice()
    {
        user.fill("doklad", "FV");
        user.fill("konst_symb", "308");
        user.fill("forma_uhr", "Převodem");
        cell(f::predkontac, "zbo");
    }

    // Module S is left out because the chairs that addStock receives are booked there. What
    // remains comes from the test's own documents, negative for an issue and positive for a
    // receipt.
    QStringList movements() const
    {
        return show(db().select(t::zbozi_polozky, "modul <> 'S'"), {f::modul, f::mnozstvi});
    }

    // Reads the whole table, so an unexpected second record fails the comparison as well.
    QStringList stored(const Table& table, const Fields& fields) const
    {
        return show(db().select(table, "1"), fields);
    }
};

TEST_F(TradeForms, OrderReceivedBecomesAnInvoice)
{
    user.open("nabidky");
    // The list is still empty, so there is no order to invoice.
    EXPECT_FALSE(user.form().ecmd(Command::tcmdfaktura));
    user.press("Ctrl+N");
    fillInChairs("odberatel", "3");
    cell(f::sleva, "10");
    user.fill("obj_zakaznika", "55/26");
    user.fill("statut", "Potvrzená");
    // 3 * 1000 less 10 % is 2700, and with 567 of VAT 3267. The text is simplified because the
    // spaces in a formatted number need not be plain ones.
    EXPECT_EQ(user.text("txtCelkem").simplified(), "3 267,00");
    saveInto("nabidky");
    EXPECT_EQ(show(user.grid().current(), {f::doklad, f::cstatut, f::celkem}), "OBP|Potvrzená|3267");
    EXPECT_THAT(movements(), IsEmpty());

    convert("Alt+P V", "fa_vydane_edit");
    completeIssuedInvoice();
    // The invoice was opened from the orders' list, so saving it leads back there. Its objednavka
    // is the customer's order number, and the goods leave stock with the invoice, not before.
    saveInto("nabidky");
    EXPECT_THAT(stored(t::fa_vydane_m, {f::objednavka, f::celkem}), ElementsAre("55/26|3267"));
    EXPECT_THAT(movements(), ElementsAre("Y|-3"));
}

TEST_F(TradeForms, GoodsOfAnOrderWithoutItsRateAreNotOfferedToBeSavedWithoutAPrice)
{
    // Must come before the currency is chosen, which is when the rate is looked up.
    db().exec("DELETE FROM kurzy");
    user.open("nabidky");
    user.press("Ctrl+N");
    user.fill("odberatel", "Nov");
    user.fill("mena", "EUR");
    EXPECT_EQ(user.answer(Button::OK).text, "V agendě Měny nebyl nalezen kurs měny.");
    user.run([&] { user.form<Doklad>().grid()->nastfocus(f::zbozi, 0); });
    user.type("zid\n");
    EXPECT_THAT(user.answer(Button::OK).text.toStdString(), testing::HasSubstr("Není zadán kurs měny."));
    // The quantity is accepted though the row has no price yet.
    cell(f::mnozstvi, "2");

    // The row has the card's VAT rate, which an order refuses without its VAT: no question that Ano could not
    // keep.
    user.press("Alt+U");
    const Message told = user.answer(Button::Storno);
    EXPECT_EQ(told.instruction, "Cena zboží čeká na kurs");
    EXPECT_EQ(told.text, "Řádek 1: zboží ZIDLE je bez ceny, protože doklad nemá kurs měny 'EUR'.");
    // The refusal leaves the editor open with the row intact. Entering a rate then prices that row
    // by itself; the goods are not typed again.
    EXPECT_EQ(user.formName(), "nabidky_edit");

    // Two chairs of 1 000 Kč at 25 Kč for a euro: an order takes no discount by itself.
    user.fill("kurz", "25");
    saveInto("nabidky");
    EXPECT_THAT(stored(t::nabidka_r, {f::zbozi, f::kusova, f::zaklad}), ElementsAre("ZIDLE|40|80"));
}

// The parameter says whether the first document or the one made from it issues the goods. Either
// way a single movement may result.
class EitherIssuesTheGoods : public TradeForms, public testing::WithParamInterface<bool> {
protected:
    bool sourceIssues() const { return GetParam(); }
};

TEST_P(EitherIssuesTheGoods, DeliveryNoteBecomesAnInvoice)
{
    user.open("dodaci");
    user.press("Ctrl+N");
    // Without goods there is nothing to choose, so the box is disabled until the chairs are
    // entered.
    EXPECT_FALSE(user.isEnabled("nezbozi"));
    fillInChairs("odberatel", "2");
    if (sourceIssues())
        user.click("nezbozi");
    saveInto("dodaci");

    convert("Alt+P V", "fa_vydane_edit");
    completeIssuedInvoice();
    // The delivery note brings no VAT rate along, so it is entered here: 1800 * 1.21 = 2178.
    cell(f::dph_proc, "21");
    // The warning comes whichever document issues the goods. The one movement expected below shows
    // that confirming it does not issue them twice.
    saveConvertedInto("dodaci");
    EXPECT_THAT(stored(t::fa_vydane_m, {f::dodaci, f::celkem}), ElementsAre("DL 12600001|2178"));
    EXPECT_THAT(movements(), ElementsAre(sourceIssues() ? "L|-2" : "Y|-2"));
}

TEST_P(EitherIssuesTheGoods, InvoiceBecomesADeliveryNote)
{
    user.open("fa_vydane");
    user.press("Ctrl+N");
    fillInChairs("odberatel", "2");
    completeIssuedInvoice();
    // The defaults are opposite: an invoice issues its goods unless this is clicked, a delivery
    // note does so only after the click.
    if (!sourceIssues())
        user.click("nezbozi");
    saveInto("fa_vydane");

    convert("Alt+P Y", "dodaci_edit");
    EXPECT_EQ(user.form().windowTitle(), "Dodací list - Nový doklad podle faktury vydané");
    // The series is not taken over from the invoice and has to be filled in.
    user.fill("doklad", "DL");
    saveConvertedInto("fa_vydane");
    EXPECT_THAT(stored(t::dodaci_r, {f::zbozi, f::zaklad}), ElementsAre("ZIDLE|1800"));
    EXPECT_THAT(movements(), ElementsAre(sourceIssues() ? "Y|-2" : "L|-2"));
}

INSTANTIATE_TEST_SUITE_P(Trade, EitherIssuesTheGoods, testing::Bool());

TEST_F(TradeForms, ProposalBecomesAnOrderAndThenAnInvoice)
{
    // Ten chairs against a minimum of 15 lack five, which takes two packages of four, so 8 is
    // proposed. The books are short as well but do not belong to this supplier.
    db().exec("UPDATE zbozi SET minimum = ?, vbaleni = ?", Decimal(15), Decimal(4));
    user.open("objednavky");
    user.press("Ctrl+N");
    user.fill("dodavatel", "Nov");
    user.press("Alt+H");
    ASSERT_EQ(user.formName(), "objednavky_zbozi");
    // The same keys do two things: in the order they open the proposal, in the proposal they
    // compute its lines.
    user.press("Alt+H");
    user.snapshot("objednavky_zbozi");
    EXPECT_THAT(show(user.grid().rows(), {f::zbozi, f::priobjednat}), ElementsAre("ZIDLE|8"));
    // A quantity too big for an order row is refused at the transfer, and the proposal stays open
    // for a smaller one. The 12 need not be whole packages of the suggested 8.
    user.type("100000");
    user.press("Alt+V");
    EXPECT_EQ(user.answer(Button::Storno).text, "Množství se nevejde do řádku objednávky.");
    user.type("12");
    user.press("Alt+V");
    saveInto("objednavky");
    EXPECT_THAT(movements(), IsEmpty());

    convert("Alt+Y V", "fa_prijate_edit");
    user.fill("doklad", "FP");
    user.fill("variabilni", "77");
    user.fill("konst_symb", "308");
    user.fill("splatnost", "30.6.");
    cell(f::predkontac, "zbo");
    saveInto("objednavky");
    // 12 * 600 = 7200, with 21 % VAT 8712. The test types no account number; it comes along by
    // itself.
    EXPECT_THAT(stored(t::fa_prijate_m, {f::cis_uctu, f::celkem}), ElementsAre("19-2000145399|8712"));
    EXPECT_THAT(movements(), ElementsAre("F|12"));
}

TEST_F(TradeForms, ProposalSaysWhyItHasNothingAndEscChangesNothing)
{
    user.call("objednavky_edit", {"N"});
    user.fill("dodavatel", "Web");
    // Answers the question that choosing Weber raises.
    user.answer(Button::Ano);
    // No card names Weber as its supplier, so the reason is given at once and the proposal does
    // not open.
    user.press("Alt+H");
    EXPECT_EQ(user.answer(Button::Storno).footer, "Weber GmbH");

    user.fill("dodavatel", "Nov");
    user.press("Alt+H Alt+H");
    EXPECT_EQ(user.answer(Button::Storno).text, "Žádné zboží s podlimitním množstvím.");
    // Now the chairs are short and a line would be proposed, so the blank row at the end shows
    // that Esc took nothing over.
    db().exec("UPDATE zbozi SET minimum = ?", Decimal(15));
    user.press("Alt+H Esc");
    ASSERT_EQ(user.formName(), "objednavky_edit");
    EXPECT_THAT(show(user.grid().rows(), {f::zbozi}), ElementsAre(""));
}

TEST_F(TradeForms, TemplateOfEachAgendaStartsADocument)
{
    // The expected base of two chairs: 2000 less Novák's 10 % on a delivery note, 2000 on a
    // received order, which takes no discount by itself, and 2 * 600 on a sent one.
    const std::tuple<const DocumentKind&, const char*, const char*> agendas[] = {
        {kinds::dodaci, "DL", "1800"}, {kinds::nabidka, "OBP", "2000"}, {kinds::objednavky, "OBV", "1200"}};
    for (const auto& [kind, series, base] : agendas) {
        user.open(kind.list);
        user.press("Ctrl+S Ctrl+N");
        ASSERT_EQ(user.formName(), kind.templateEditor);
        user.fill("doklad", series);
        fillInChairs("firma", "2");
        user.fill("menu", "Židle");
        saveInto("sablony");
        // Starts a document from the template just saved, which is the current row of the list.
        user.press("Enter");
        ASSERT_EQ(user.formName(), kind.editor);
        user.press("Alt+F");
        user.snapshot(user.formName() + "_fakturace");
        user.press("Alt+T");
        user.snapshot(user.formName() + "_statistika");
        user.press("Alt+U");
        ASSERT_EQ(user.formName(), kind.list);
        EXPECT_EQ(show(user.grid().current(), {f::cislo, f::zaklad}), QString("12600001|") + base);
    }
}

TEST_F(TradeForms, TheTotalOfADeliveryNoteIsNotCalledToBePaid)
{
    // Finds the caption through the field it belongs to, as a label's buddy. The ampersand marks
    // the shortcut letter and is not part of the visible text. An empty result means that no label
    // was found.
    const auto totalCaption = [&] {
        for (const QLabel* label : user.form().findChildren<QLabel*>()) {
            if (label->buddy() && label->buddy()->objectName() == "txtCelkem")
                return label->text().remove('&');
        }
        return QString();
    };
    for (const auto& [payer, caption] : {std::pair{1, "Celkem bez DPH"}, {0, "Celkem"}}) {
        // Set before the form opens, so that each turn builds its caption from the new value.
        context.oschook.platcedph = payer;
        user.open("dodaci");
        user.press("Ctrl+N");
        ASSERT_EQ(user.formName(), "dodaci_edit");
        EXPECT_EQ(totalCaption(), caption) << payer;
        // Leaving an unsaved note may raise questions. They are confirmed until none is left, and
        // the second Esc then closes the list.
        user.press("Esc");
        while (user.hasMessage())
            user.answer(Button::Ano);
        user.press("Esc");
    }
}

TEST_F(TradeForms, OfAnotherYearOnlyOrdersCanBeDeleted)
{
    for (const DocumentKind* kind : {&kinds::dodaci, &kinds::nabidka, &kinds::objednavky}) {
        // The document is stored and the list opened within 2025; the year changes just before the
        // deletion. The next turn has to go back to 2025 first.
        context.obdobirok = 2025;
        storeDocument(context, *kind, make(*kind, "vystaveno=2025-03-01", {"id=1|text=x"}));
        user.open(kind->list);
        context.obdobirok = 2026;
        user.press("Ctrl+Del");
        const bool isNote = *kind == kinds::dodaci;
        // A delivery note is refused with a message that offers OK, while an order asks for
        // confirmation and is gone after Ano.
        user.answer(isNote ? Button::OK : Button::Ano);
        EXPECT_EQ(firm.count(*kind->rows), isNote ? 1 : 0);
    }
}

} // namespace
} // namespace zepo
