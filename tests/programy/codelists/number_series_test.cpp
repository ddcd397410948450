/*
 * Drives the list of number series (druhydokladu) and its editor (druhdokladu_edit) through a
 * CodeListWindow, then reads the grid or the stored tables. The central concern is renaming: a
 * series code is repeated in document heads, in the parovano of payments, in journal lines, in the
 * dodaci of invoices and in the firm's own record, and these have to change together. Tests that
 * rename therefore save the documents first and compare the stored rows afterwards. The others
 * cover the order of the editor's checks, the fields shown for a module, the pages offered and the
 * commands left on an empty page.
 */
#include "core/rebuild.h"
#include "tests/programy/codelists/code_list_window.h"

#include <QTabBar>

namespace zepo {
namespace {

using enum Command;

// Each refusal is followed by a correction of just that fault, so the next message shows which
// check comes next: code missing, underscore, description, duplicate, account.
TEST(NumberSeries, ANewOneIsCheckedInOrderAndBelongsToThePagesModule)
{
    CodeListWindow w;
    w.user.open("druhydokladu");
    w.user.snapshot("druhydokladu");
    w.command(tcmdnew);
    w.user.snapshot("druhdokladu_edit");
    EXPECT_EQ(w.refusal(), "Není zadán kód druhu dokladu (číselná řada).");
    w.user.fill("kod", "p_");
    EXPECT_EQ(w.refusal(), "Kód dokladu nesmí obsahovat znak '_' (podtržítko).");
    // The code fv duplicates FV whatever its case, but the missing description is reported first;
    // the duplicate shows up only once popis is filled.
    w.user.fill("kod", "fv");
    EXPECT_EQ(w.refusal(), "Není zadán popis.");
    w.user.focus("popis");
    w.user.type("Valuty");
    EXPECT_EQ(w.refusal(), "Kód v číselníku již existuje !");
    w.user.fill("kod", "pe");
    EXPECT_EQ(w.refusal(), "Není zadán účet pro doklad.");
    w.user.fill("ucet", "21101");
    w.user.fill("mena", "eur");
    w.user.fill("cislovat_v", "0");
    w.user.click("Uložit");
    // Saving normalises the input: pe and eur become capitals, account 21101 becomes 211010 and
    // the 0 typed into cislovat_v becomes 1. The module P comes from the page, as nothing here
    // enters it.
    EXPECT_EQ(show(w.grid().current(), {f::modul, f::kod, f::ucet, f::mena, f::cislovat_p, f::cislovat_v}),
              "P|PE|211010|EUR|1|1");
    w.command(tcmdedit);
    // The currency can be set on a new series but not changed on a stored one.
    EXPECT_FALSE(w.user.isEnabled("mena"));
}

TEST(NumberSeries, TheFieldsFollowTheModuleAndTheBooks)
{
    const struct {
        TestFirm::Mode mode;
        QString modul;
        QStringList fields;
    } cases[] = {
        {TestFirm::DoubleEntry, "I", {}},
        {TestFirm::DoubleEntry, "X", {"ucet"}},
        {TestFirm::DoubleEntry, "B", {"ucet", "mena", "iban"}},
        {TestFirm::TaxRecords, "I", {"mena"}},
        {TestFirm::TaxRecords, "P", {"mena", "cislovat_v"}},
    };
    for (const auto& [mode, modul, fields] : cases) {
        CodeListWindow w(mode);
        w.user.call("druhydokladu", {"", modul});
        // The grid has an account column exactly when the editor has an account field; sloupec is
        // negative for a column that is absent.
        EXPECT_EQ(w.grid().sloupec(f::ucet) >= 0, fields.contains("ucet"));
        w.command(tcmdnew);
        for (const char* field : {"ucet", "mena", "iban", "cislovat_v"})
            EXPECT_EQ(w.user.sees(field), fields.contains(field)) << modul.toStdString() << ' ' << field;
    }
}

// A code takes three places in parovano, padded with spaces, between the module letter and the
// number. Renaming FV to F thus turns "YFV 12600001" into "YF  12600001", with two spaces.
// "YFVA12600001" belongs to the series FVA and must stay, although it also begins with YFV.
TEST(NumberSeries, ARenameReachesDocumentsAndTheirPayments)
{
    CodeListWindow w;
    w.save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-01|celkem=100|celkemcz=100");
    w.save(kinds::objednavky, "doklad=OBV|vystaveno=2026-03-01");
    w.save(kinds::banka, "doklad=B|k_d=K|datum=2026-04-01|ucet=221010",
           {"parovano=YFV 12600001|ucet=311010|zaklad=100|zakladcz=100|celkem=100|celkemcz=100",
            "parovano=YFVA12600001"});
    for (const auto& [from, to] : {std::pair("FV", "f"), std::pair("OBV", "ov")}) {
        w.user.call("druhydokladu", {from, "YE"});
        w.command(tcmdedit);
        w.user.fill("kod", to);
        w.user.click("Uložit");
        w.user.press("Enter");
        EXPECT_EQ(w.user.result(), Value(QString(to).toUpper()));
    }
    EXPECT_THAT(w.stored(t::fa_vydane_m, {f::doklad}), ElementsAre("F"));
    EXPECT_THAT(w.stored(t::objednavky_m, {f::doklad}), ElementsAre("OV"));
    EXPECT_THAT(w.stored(t::banka_r, {f::parovano}), ElementsAre("YF  12600001", "YFVA12600001"));
    // The second bank line has no amounts, so the journal holds a single line for the bank
    // document.
    EXPECT_THAT(w.stored(t::denik, {f::parovano}, "modul = 'B'"), ElementsAre("YF  12600001"));

    w.user.call("druhydokladu", {"F", "Y"});
    w.command(tcmddelete);
    w.user.answer(Button::Ano);
    // The saved invoice now belongs to F, so the series is in use and stays even after the
    // deletion is confirmed.
    EXPECT_EQ(w.answer(), "Nepodařilo se smazat položku!");
    EXPECT_EQ(w.current(f::kod), "F");
}

/// The journal, or the cash journal of tax records, and the remainders of the issued invoices.
QStringList booksOf(const CodeListWindow& w)
{
    // A rebuild writes the journal in another order.
    QStringList books =
        w.firm.context.isDoubleEntry()
            ? w.stored(t::denik, {f::modul, f::doklad, f::cislo, f::madati, f::dal, f::castkacz,
                                  f::variabilni, f::parovano})
            : w.stored(t::denik_m, {f::doklad, f::cislo, f::celkemcz, f::firma, f::variabilni, f::parovano});
    books.sort();
    // The remainders are added after the sort, so they stay at the end, behind the journal lines.
    return books << w.stored(t::fa_vydane_m, {f::doklad, f::cislo, f::zustatekcz});
}

QStringList rebuiltBooks(CodeListWindow& w)
{
    // Each kind of books has its own rebuild: aktDenik for double entry, prepocetUhrad for tax
    // records.
    w.firm.context.isDoubleEntry() ? aktDenik(w.firm.context) : prepocetUhrad(w.firm.context);
    return booksOf(w);
}

// The same expected rows are compared twice, straight after the rename and after a rebuild. A
// reference left with the old code would differ at the first comparison, or lose its payment at
// the second.
TEST(NumberSeries, ARenamedSeriesKeepsItsPaymentsThroughARebuild)
{
    const QString invoice =
        "doklad=FV|odberatel=1|vystaveno=2026-03-01|ucet=311010|celkem=1000|celkemcz=1000";
    // A single arg call replaces both %1 markers, so the two totals are always equal.
    const QString paid = "|celkem=%1|celkemcz=%1";
    {
        CodeListWindow w;
        w.add(t::adresar, "cislo=1|firma=Alfa");
        for (int i = 0; i < 2; ++i)
            w.save(kinds::fa_vydane, invoice, {"ucet=602010|zaklad=1000|zakladcz=1000"});
        // The first invoice is paid in full and the second gets 400 of its 1000, which leaves
        // remainders of 0 and 600.
        w.save(kinds::banka, "doklad=B|k_d=K|datum=2026-04-01|ucet=221010",
               {"parovano=YFV 12600001|ucet=311010|zaklad=1000|zakladcz=1000" + paid.arg(1000)});
        w.save(kinds::pokladna, "doklad=P|p_v=P|datum=2026-04-02|ucet=211010",
               {"parovano=YFV 12600002|ucet=311010|zaklad=400|zakladcz=400" + paid.arg(400)});
        // The editor is opened directly here, by mode, code and module, without going through the
        // list.
        w.user.call("druhdokladu_edit", {"E", "FV", "Y"});
        w.user.fill("kod", "fa");
        w.user.click("Uložit");
        // Each invoice's own lines carry its number as their symbol; the payments' lines name it.
        const QStringList renamed{
            "B|B|12600001|221010|311010|1000||YFA 12600001",
            "P|P|12600001|211010|311010|400||YFA 12600002",
            "Y|FA|12600001|311010|602010|1000|FA 12600001|",
            "Y|FA|12600002|311010|602010|1000|FA 12600002|",
            "FA|12600001|0",
            "FA|12600002|600",
        };
        EXPECT_EQ(booksOf(w), renamed);
        EXPECT_EQ(rebuiltBooks(w), renamed);
    }
    {
        CodeListWindow w(TestFirm::TaxRecords);
        w.add(t::adresar, "cislo=1|firma=Alfa");
        w.save(kinds::fa_vydane, invoice);
        w.save(kinds::denik, "modul=P|doklad=P|p_v=P|datum=2026-04-01|parovano=YFV 12600001" + paid.arg(400));
        w.user.call("druhdokladu_edit", {"E", "FV", "Y"});
        // A code of one character is padded with two spaces, giving "*  12600001" as the symbol
        // and "Y*  12600001" as the pairing.
        w.user.fill("kod", "*");
        w.user.click("Uložit");
        // A cash journal entry takes the partner and the number of the invoice it pays.
        const QStringList renamed{"P|12600001|400|1|*  12600001|Y*  12600001", "*|12600001|600"};
        EXPECT_EQ(booksOf(w), renamed);
        EXPECT_EQ(rebuiltBooks(w), renamed);
    }
}

TEST(NumberSeries, InvoicesFollowTheRenamedSeriesOfTheirDeliveryNotes)
{
    CodeListWindow w;
    w.save(kinds::dodaci, "doklad=DL|vystaveno=2026-03-01");
    w.save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-02|dodaci=DL 12600001");
    w.save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-02|dodaci=DL z března");
    w.user.call("druhdokladu_edit", {"E", "DL", "L"});
    w.user.fill("kod", "ČD");
    w.user.click("Uložit");
    // Only a reference made of the code and a number is rewritten. "DL z března" is free text that
    // merely starts with the same letters, and it keeps them.
    EXPECT_THAT(w.stored(t::fa_vydane_m, {f::dodaci}), ElementsAre("ČD 12600001", "DL z března"));
}

TEST(NumberSeries, TheFirmFollowsItsActiveBankAccountUnlessItsSettingsAreOpen)
{
    CodeListWindow w;
    w.registry.add<Pform>("firma_edit");
    // The firm's active account is series B, so the edit below has to reach the firma record as
    // well as the invoice that names B as its bank account.
    w.firm.db().exec("UPDATE firma SET aktivni = 'B'");
    w.save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-01|bank_ucet=B");
    w.user.call("druhydokladu", {"B", "B"});
    w.user.snapshot("druhydokladu_pick");
    w.command(tcmdedit);
    w.user.fill("kod", "kb");
    w.user.fill("popis", "Komerční banka");
    EXPECT_EQ(w.refusal(), "Není zadáno číslo účtu.");
    w.user.fill("cislo_uctu", "19-123457");
    w.user.fill("kod_banky", "100");
    w.user.snapshot("druhdokladu_edit_banka");
    w.user.click("Uložit");
    w.user.press("Esc");
    // Along with the code, the firm takes over the description as the name of its bank, the
    // account number and the bank code.
    EXPECT_THAT(w.stored(t::firma, {f::aktivni, f::pen_ustav, f::cislo_uctu, f::kod_banky}),
                ElementsAre("KB|Komerční banka|19-123457|100"));
    EXPECT_THAT(w.stored(t::fa_vydane_m, {f::bank_ucet}), ElementsAre("KB"));

    // With the firm's settings open, the same active series, now KB, can no longer be changed.
    w.user.open("firma_edit");
    w.user.call("druhydokladu", {"KB", "B"});
    w.command(tcmdedit);
    EXPECT_EQ(w.refusal(), "Nelze změnit kód dokladu.");
}

// A typed code is found only within the asked modules: FV with the letters IP ends on P, just as
// when nothing is typed.
TEST(NumberSeries, ThePickListOffersOnlyTheAskedModules)
{
    const struct {
        QString typed, letters, current, captionEnd;
        int tabs;
    } cases[] = {
        {"FV", "Y", "FV", ":  Faktury vydané", 0},
        {"FV", "YX", "FV", ":  Faktury vydané", 0},
        {"FV", "BPIFYX", "FV", ":  Faktury vydané", 6},
        {"", "IP", "P", "", 2},
        {"FV", "IP", "P", "", 2},
    };
    CodeListWindow w;
    // With no X series left, the letters YX come down to the single page Y without tabs, while
    // BPIFYX still shows all six.
    w.firm.db().exec("DELETE FROM druhdokladu WHERE modul = 'X'");
    for (const auto& [typed, letters, current, captionEnd, tabs] : cases) {
        w.user.call("druhydokladu", {typed, letters});
        const QTabBar& bar = *w.user.form().findChild<QTabBar*>();
        // A hidden tab bar counts as 0 tabs; the caption then names the one module instead.
        EXPECT_EQ(bar.isVisible() ? bar.count() : 0, tabs);
        EXPECT_EQ(w.user.form().windowTitle(), "Číselné řady - druhy dokladů" + captionEnd);
        w.user.press("Enter");
        EXPECT_EQ(w.user.result(), Value(current));
    }
}

TEST(NumberSeries, APageWithoutSeriesOffersOnlyNewAndPrint)
{
    CodeListWindow w;
    w.user.open("druhydokladu");
    w.user.press("Ctrl+Tab Ctrl+Tab");
    EXPECT_EQ(w.current(f::kod), "ID");
    // ID is the only series on this page, so deleting it leaves no row for edit or delete to act
    // on.
    w.command(tcmddelete);
    w.user.answer(Button::Ano);
    EXPECT_FALSE(w.isEnabled(tcmdedit) || w.isEnabled(tcmddelete));
    EXPECT_TRUE(w.isEnabled(tcmdnew) && w.isEnabled(tcmdprint));
}

} // namespace
} // namespace zepo
