/*
 * Exercises whole list forms: an invoice list with a filter, lower rows and extra pages, and a
 * code list that also serves as a pick list. The fixtures fill the database before the form is
 * opened, and the tests then follow when the list reads again and on which row it stands
 * afterwards. InvoiceList counts its readings, since a needless one would leave no other trace.
 */
#include "programy/framework/ciselnik.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/record_editor.h"
#include "tests/programy/framework/grid_fixture.h"

#include <QLabel>

namespace zepo {
namespace {

// ObdobiRok in the proposed value is replaced by the open year, so the list starts with
// 1.1.2026..31.12.2026. Of the six rows five remain in the form, as one of the last two, which are
// bound to a kind of bookkeeping or to a VAT payer, does not apply to the test firm.
const char* const invoiceFilter = R"toml(filtr = [
  { pole = "Datum přijetí", datum = "m.prijato", iniciovat = "1.1.ObdobiRok..31.12.ObdobiRok" },
  { pole = "Celkem", castka = "m.celkem" },
  { pole = "Dodavatel", text = "a.firma", zdroj = "adresar", modul = "Dodavatel" },
  { pole = "Druh", volby = [["Faktura", "m.druh = 'F'"], ["Dobropis", "m.druh = 'D'"]] },
  { pole = "Jen v evidenci", text = "m.druh", ucto = "JÚ" },
  { pole = "Jen plátci", text = "m.dic", platce = true },
])toml";

class InvoiceList : public ListForm {
public:
    // The supplier is joined with LEFT JOIN because an invoice may have none, like invoices 1 and
    // 4 in the fixture; an inner join would drop them from the list.
    explicit InvoiceList(const Opening& opening)
        : ListForm(
            opening,
            {.caption = "Faktury přijaté",
             .view = {"pfaktury",
                      "SELECT 0 AS vyber, m.*, a.firma, " + udatumSql("m.ultimo", "m.prijato") + ", "
                          + lodkazySql("'F'", "m.spojeni")
                          + " FROM fa_prijate_m m LEFT JOIN adresar a ON a.cislo = m.dodavatel WHERE {where}",
                      "prijato"},
             .key = f::spojeni,
             .columns = {markColumn(), col(f::udatum, "Přijato", 11).sorted(), col(f::doklad, "Dokl", 3),
                         col(f::spojeni, "Číslo", 9), col(f::firma_nazev, "Dodavatel", 30).stretch(),
                         col(f::celkem, "Celkem", 14)},
             .filter = parseFilter(invoiceFilter),
             .start = Grid::Step::Last})
    {
        grid().tintRows([](const Record& row) { return row[f::druh] == "D" ? Tint::Blue : Tint::None; });
        // The lower grid is filled by this function from the current invoice, so it changes
        // whenever the current row does.
        addRowsGrid({col(f::text, "Popis", 30).stretch(), col(f::celkem, "Celkem", 14)},
                    [this](const Record& head) {
                        return db().select(t::fa_prijate_r, "spojeni = ?", head[f::spojeni]);
                    });
        // The test finds the label by its object name. The page's function works out the total
        // from the rows in the list when the page is shown, so it reflects the filter applied by
        // then.
        QLabel& sums = label({});
        sums.setObjectName("sums");
        addPage({"S&tatistika", {}, sums, [this, &sums] {
                     sums.setText(filter().sumsCaption("datum přijetí") + ": "
                                  + sum(grid().rows(), f::celkem).toString());
                 }});
        // The final true makes the page depend on a current invoice: the tests find it disabled on
        // the filter page and over an empty list.
        addPage({"Ú&hrada", {}, label("Úhrady"), {}, true});
        offerEditor("faktura_edit");
        // The first reading comes after the constructor has finished, so it is counted as well and
        // a freshly opened list stands at 1.
        connect(this, &ListForm::listRead, this, [this] { ++readings; });
    }

    int readings = 0;
};

class Lists : public GridFixture {
protected:
    // Invoice 1 is dated 2025 and so falls outside the proposed period. Of the rest, invoice 3 is
    // the one with a negative total and the one of kind D, which lets a filter on either be told
    // apart.
    Lists()
    {
        firm.db().insert(Record(t::adresar).set(f::cislo, 7).set(f::firma_nazev, "Papírnictví Novák"));
        addInvoice(1, {2025, 12, 1}, 100);
        addInvoice(2, {2026, 1, 5}, 200, 7);
        addInvoice(3, {2026, 2, 5}, -50, 7, "D");
        addInvoice(4, {2026, 3, 5}, 400);
        registry.add<InvoiceList>("faktury");
        user.open("faktury");
    }

    // Stores a head and one row with the same total, joined by spojeni. The row's text contains
    // the key, so the lower grid shows whose rows it holds.
    void addInvoice(int key, QDate date, Decimal total, int partner = 0, const QString& kind = "F")
    {
        firm.db().insert(Record(t::fa_prijate_m)
                             .set(f::spojeni, key)
                             .set(f::doklad, "FP")
                             .set(f::cislo, key)
                             .set(f::druh, kind)
                             .set(f::prijato, date)
                             .set(f::celkem, total)
                             .set(f::dodavatel, partner));
        firm.db().insert(Record(t::fa_prijate_r)
                             .set(f::spojeni, key)
                             .set(f::id, 1)
                             .set(f::text, "řádek " + QString::number(key))
                             .set(f::celkem, total));
    }
    InvoiceList& list() { return user.form<InvoiceList>(); }
    bool isPageEnabled(int page) { return user.control<QTabWidget>("Pageframe1").isTabEnabled(page); }
};

TEST_F(Lists, OpensOnTheLastDocumentOfTheOpenYearAndShowsItsRows)
{
    EXPECT_EQ(shown(f::udatum), " 05.01.2026| 05.02.2026| 05.03.2026");
    EXPECT_EQ(shown(f::text, "Grid2"), "řádek 4");
    user.press("Up");
    EXPECT_EQ(shown(f::text, "Grid2"), "řádek 3");
    user.snapshot("list");

    // Tab moves to the lower grid, and Space there marks the invoice above it. Rows count from 0,
    // so 1 is invoice 3.
    user.press("Tab Space");
    const PrintData printed = list().printData();
    EXPECT_EQ(printed.current, 1);
    EXPECT_TRUE(printed.list[1][f::vyber]) << "marked from the lower grid";
}

TEST_F(Lists, ReadsAgainOnlyAfterTheFilterChanged)
{
    user.click("Filtr");
    EXPECT_EQ(list().filter().rows().size(), 5u);
    EXPECT_FALSE(enabled(Command::tcmdnew));
    EXPECT_FALSE(isPageEnabled(3));
    // The filter page was visited without a change, so going back must not read again.
    user.click("Deník");
    EXPECT_EQ(list().readings, 1);

    user.click("Filtr");
    user.press("Down");
    user.type(">0");
    user.snapshot("filter");
    user.click("Statistika");
    // Showing the statistics already needs the filtered rows, so the reading happens here: 200 +
    // 400 = 600, with -50 left out by >0. Going on to the list finds them ready and the count
    // stays at 2.
    EXPECT_EQ(user.text("sums"), "Součty dle výběru za období 1.1.2026..31.12.2026: 600");
    user.press("Alt+D");
    EXPECT_EQ(shown(f::spojeni), "2|4");
    EXPECT_EQ(list().readings, 2);
    EXPECT_TRUE(enabled(Command::tcmdedit));
}

TEST_F(Lists, FilterValuesArePickedAndChosen)
{
    addPickList("adresar", 7);
    user.click("Filtr");
    user.press("Down Down F6");
    EXPECT_EQ(log, (QStringList{"", "Dodavatel"}));
    user.click("Vybrat");
    EXPECT_EQ(list().filter().value("Dodavatel"), "Papírnictví Novák");
    user.press("Down");
    // The letter picks Dobropis among the choices and the line end confirms it. Together with the
    // supplier that leaves invoice 3.
    user.type("d\n");
    command(Command::sloupce);
    EXPECT_EQ(user.message().instruction, "Nelze měnit sloupce");
    user.answer(Button::Storno);
    user.click("Deník");
    EXPECT_EQ(shown(f::spojeni), "3");
}

TEST_F(Lists, AnInvalidFilterLeadsBackToItsPage)
{
    user.click("Filtr");
    user.press("Down");
    // A range without its end is no valid amount. The list must show nothing then, since the old
    // rows would pass for the result of the filter on display.
    user.type("100..");
    user.click("Deník");
    EXPECT_EQ(user.message().text, "Filtr je neplatný.");
    user.answer(Button::Storno);
    EXPECT_EQ(user.focused(), "Filtr1");
    EXPECT_EQ(shown(f::spojeni), "");

    // The new text replaces the refused one and is valid but matches nothing. An empty list still
    // offers a new record, while whatever needs a current row is switched off.
    user.type("999");
    user.click("Deník");
    EXPECT_EQ(shown(f::spojeni), "");
    EXPECT_EQ(shown(f::text, "Grid2"), "");
    EXPECT_TRUE(enabled(Command::tcmdnew));
    EXPECT_FALSE(enabled(Command::tcmdedit) || enabled(Command::tcmdexcel) || enabled(Command::tcmdoznacit)
                 || isPageEnabled(3));
}

TEST_F(Lists, StandsOnWhatTheEditorSavedAndReadsOnce)
{
    add("faktura_edit", Pform::Kind::Modal, [this](Pform& form) {
        form.setContent(Binder(form).button("Uložit", [this, &form] {
            addInvoice(5, {2026, 1, 1}, 1);
            workspace.aktualizujPrehledy();
            form.closeWith(5);
        }));
    });
    // An editor left with Esc has saved nothing, so the list is not read.
    command(Command::tcmdnew);
    user.press("Esc");
    EXPECT_EQ(list().readings, 1);

    command(Command::tcmdnew);
    user.click("Uložit");
    EXPECT_EQ(list().currentKey(), Value(5));
    EXPECT_EQ(list().readings, 2);
}

TEST_F(Lists, ASaveElsewhereShowsWhenTheListIsReturnedTo)
{
    // Stands on invoice 3. Invoice 5 has the earliest date and will push the rows down by one, so
    // keeping the row number instead of the key would end on invoice 2.
    user.press("Up");
    addPickList("jinde", {});
    user.open("jinde");
    addInvoice(5, {2026, 1, 1}, 1);
    user.run([this] { workspace.aktualizujPrehledy(); });
    user.press("Esc");
    EXPECT_EQ(shown(f::spojeni), "5|2|3|4");
    EXPECT_EQ(list().currentKey(), Value(3));
}

TEST_F(Lists, AsAPickListItHasAFilterOfItsOwn)
{
    // The open list is limited to invoice 4. The second list opened from the same class must not
    // take that over, and its argument 2 says where it stands, so Down leads to invoice 3.
    user.run([this] { list().filter().setValue("Celkem", "400"); });
    user.call("faktury", {2});
    EXPECT_EQ(shown(f::spojeni), "2|3|4");
    user.press("Down Enter");
    EXPECT_EQ(user.result(), Value(3));
    EXPECT_EQ(shown(f::spojeni), "4");
}

class CentreEditor : public RecordEditor {
public:
    explicit CentreEditor(const Opening& opening) : RecordEditor(opening, t::strediska, f::kod)
    {
        setBody(fields({{"Kód", ui.text(f::kod)}, {"Název", ui.text(f::nazev)}}));
    }
};

class CodeLists : public GridFixture {
protected:
    CodeLists()
    {
        // The codes go in unsorted, and CH is there to show the Czech order A, H, CH. H is marked
        // as closed and is still listed. The comparison with a QString compares the characters;
        // two plain literals would be compared as pointers.
        for (const auto& [code, name] : {std::pair{"CH", "Chemie"}, {"H", "Hutě"}, {"A", "Správa"}})
            firm.db().insert(Record(t::strediska)
                                 .set(f::kod, code)
                                 .set(f::nazev, name)
                                 .set(f::uzavreno, code == QString("H")));
        registry.add<CentreEditor>("strediska_edit");
        // The editor is named by the string it was registered under one statement earlier, so the
        // two must agree.
        registry.add<Ciselnik>("strediska",
                               CodeList{.list = {.caption = "Střediska",
                                                 .key = f::kod,
                                                 .columns = {col(f::kod, "Kód", 3).sorted(),
                                                             col(f::nazev, "Název", 30).stretch()}},
                                        .table = t::strediska,
                                        .editor = "strediska_edit",
                                        .title = f::nazev});
    }
};

TEST_F(CodeLists, PicksTheTypedCodeOrNothing)
{
    user.call("strediska", {"CH"});
    EXPECT_EQ(shown(f::kod), "A|H|CH");
    user.snapshot("pick_list");
    user.press("Enter");
    EXPECT_EQ(user.result(), Value("CH"));

    // C is only the beginning of CH, which does not count as a match, so the list stands on its
    // first row. Esc returns an empty text here, as the key is a text and not a number.
    user.call("strediska", {"C"});
    EXPECT_EQ(grid().currentRow(), 0);
    user.press("Esc");
    EXPECT_EQ(user.result(), Value(""));
}

TEST_F(CodeLists, AnEntryIsAddedInsideThePickListAndChosen)
{
    // After the save the list has to stand on the new code, because Enter takes the current row.
    user.call("strediska", {""});
    command(Command::tcmdnew);
    user.fill("kod", "B");
    user.click("Uložit");
    user.press("Enter");
    EXPECT_EQ(user.result(), Value("B"));
}

TEST_F(CodeLists, DeletesAfterTheQuestionUnlessTheCodeIsUsed)
{
    // The invoice row uses the centre A, so deleting A is refused by the database. A is also the
    // first row, where the list opens.
    firm.db().insert(Record(t::fa_prijate_m).set(f::spojeni, 1).set(f::doklad, "FP"));
    firm.db().insert(Record(t::fa_prijate_r).set(f::spojeni, 1).set(f::id, 1).set(f::stredisko, "A"));
    user.open("strediska");
    command(Command::tcmddelete);
    EXPECT_EQ(user.message().footer, "A\nSpráva");
    user.answer(Button::Ano);
    EXPECT_EQ(user.message().text, "Nepodařilo se smazat položku!");
    // Enter closes the message and Down moves from A to H.
    user.press("Enter Down");

    command(Command::tcmddelete);
    user.answer(Button::Ne);
    EXPECT_EQ(shown(f::kod), "A|H|CH");
    // Deleting H leads to the next row, CH. CH is then the last one, so deleting it falls back to
    // the row before, A.
    for (const char* next : {"CH", "A"}) {
        command(Command::tcmddelete);
        user.answer(Button::Ano);
        EXPECT_EQ(grid().current()[f::kod], next);
    }
    EXPECT_EQ(firm.count(t::strediska), 1);
}

TEST_F(CodeLists, KeepsItsPlaceWhenItIsReadAgain)
{
    // With the three codes of the fixture there are 103 rows. The last is row 102, and five steps
    // up lead to row 97, which is away from the lower edge, so a changed scroll position would
    // show.
    for (int code = 100; code < 200; ++code)
        firm.db().insert(Record(t::strediska).set(f::kod, QString::number(code)));
    user.open("strediska");
    user.press("Ctrl+End Up Up Up Up Up");
    const QPoint before = centreOf(97, f::kod);
    command(Command::tcmdedit);
    user.press("Esc");
    EXPECT_EQ(grid().currentRow(), 97);
    EXPECT_EQ(centreOf(97, f::kod), before);
}

TEST_F(CodeLists, AFailedReadingIsReportedOnce)
{
    // With its table renamed, the list's query fails as soon as the form opens. Nothing may report
    // the same failure again once the first message is closed.
    firm.db().execScript("ALTER TABLE strediska RENAME TO jinak");
    user.open("strediska");
    EXPECT_EQ(user.message().instruction, "Závažná chyba");
    user.press("Enter");
    EXPECT_FALSE(user.hasMessage());
}

} // namespace
} // namespace zepo
