/*
 * Walks the renumbering wizard the way a user would and then reads the tables to see which numbers
 * the documents ended up with. The tests save documents with dates or numbers out of order, run
 * the wizard through renumber(), and compare the stored numbers, the references that point at them
 * and the journal. The last test opens the form only, because it is turned away before the first
 * page.
 */
#include "tests/programy/codelists/code_list_window.h"

namespace zepo {
namespace {

// Agendas are picked by their visible label, and "od" takes a date as the user types it. The
// helper checks nothing after "Dokončit", so a caller can expect either a closed form or an error
// message.
void renumber(CodeListWindow& w, const QStringList& agendas, const QString& from = "1.1.2026")
{
    w.user.open("precislovani");
    w.user.click("Další");
    for (const QString& agenda : agendas)
        w.user.click(agenda);
    w.user.fill("od", from);
    w.user.snapshot("precislovani");
    w.user.click("Další");
    w.user.click("Dokončit");
}

TEST(Renumbering, PaymentsAndInvoicesFollowDocumentsThatSwapNumbers)
{
    CodeListWindow w;
    const auto invoice = [&](const QString& day, int amount) {
        w.save(kinds::fa_prijate,
               QString("doklad=FP|ucet=321010|prijato=%1|celkem=%2|celkemcz=%2").arg(day).arg(amount),
               {QString("ucet=501010|zaklad=%1|zakladcz=%1|celkem=%1|celkemcz=%1").arg(amount)});
    };
    // The May invoice is saved first and gets 12600001, the February one 12600002. Numbering by
    // date swaps them, so a one-by-one update would meet a number still in use.
    invoice("2026-05-01", 100);
    invoice("2026-02-01", 200);
    w.save(kinds::banka, "doklad=B|ucet=221010|k_d=D|datum=2026-06-01",
           {"parovano=FFP 12600001|celkem=30|celkemcz=30", "parovano=FFP 12600002|celkem=5|celkemcz=5"});
    w.save(kinds::dodaci, "doklad=DL|cislo=12600009|vystaveno=2026-01-05");
    w.save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-01-06|dodaci=DL 12600009");

    renumber(w, {"Faktury přijaté", "Dodací listy", "Sklad"});
    EXPECT_EQ(w.user.formName(), "");
    // The payment of 30 belongs to the May invoice and stays with it under its new number: 100 -
    // 30 = 70, and 200 - 5 = 195.
    EXPECT_THAT(w.stored(t::fa_prijate_m, {f::cislo, f::zustatek}),
                ElementsAre("12600002|70", "12600001|195"));
    // The raw column holds ten-thousandths, so 1000000 is the 100 of the May invoice.
    EXPECT_THAT(w.stored(t::denik, {f::cislo}, "castkacz = 1000000"), ElementsAre("12600002"));
    EXPECT_THAT(w.stored(t::fa_vydane_m, {f::dodaci}), ElementsAre("DL 12600001"));
    EXPECT_THAT(w.stored(t::event, {f::modul, f::typ}, "popis = 'Přečíslování r.2026'"),
                ElementsAre("F|", "L|", "S|", "V|"));
}

TEST(Renumbering, ContinuesAfterEarlierDocumentsAndSkipsNumbersHeldOutsideTheRange)
{
    CodeListWindow w(TestFirm::TaxRecords);
    w.firm.db().exec("UPDATE druhdokladu SET cislovat_p = 1, cislovat_v = 1");
    // Numbering from 1 February goes on after January's 12600004. 12600005 is held by the 2027
    // entry and is skipped, so the two March receipts, equal in date, go by old number: 40 becomes
    // 6 and 50 becomes 7. The payment runs in its own series from 1.
    for (const QString entry :
         {"p_v=P|datum=2026-01-10|cislo=12600004", "p_v=P|datum=2027-01-02|cislo=12600005",
          "p_v=P|datum=2026-03-01|cislo=12600050", "p_v=P|datum=2026-03-01|cislo=12600040",
          "p_v=V|datum=2026-03-01|cislo=12600060", "p_v=P|datum=2025-03-01|cislo=12600001"})
        w.save(kinds::denik, "modul=P|doklad=P|" + entry);
    // Order follows zarazeno, not porizeno: the asset acquired in 2019 comes second.
    w.save(kinds::im, "doklad=IM|porizeno=2019-01-01|zarazeno=2026-01-01");
    w.save(kinds::im, "doklad=IM|porizeno=2020-01-01|zarazeno=2020-01-01");

    renumber(w, {"Pokladna", "Dlouhodobý majetek"}, "1.2.2026");
    EXPECT_THAT(w.stored(t::denik_m, {f::cislo}),
                ElementsAre("12600004", "12600005", "12600007", "12600006", "12600001", "12600001"));
    EXPECT_THAT(w.stored(t::im_m, {f::cislo}), ElementsAre("2", "1"));
}

TEST(Renumbering, AFailureChangesNothing)
{
    CodeListWindow w;
    w.save(kinds::banka, "doklad=B|cislo=12600009|datum=2026-06-01");
    w.save(kinds::dodaci, "doklad=DL|cislo=12600009|vystaveno=2026-01-05");
    // The trigger fails the delivery notes, and the bank document must then keep 12600009 too: all
    // agendas change together or none does.
    w.firm.db().execScript(
        "CREATE TEMP TRIGGER disk_full BEFORE UPDATE ON dodaci_m BEGIN SELECT RAISE(ABORT, 'full'); END");
    renumber(w, {"Banka", "Dodací listy"});
    EXPECT_EQ(w.answer(), "Nepodařilo se uložit položku!");
    EXPECT_THAT(w.stored(t::banka_m, {f::cislo}), ElementsAre("12600009"));
}

TEST(Renumbering, NeedsTheFirmForItself)
{
    CodeListWindow w;
    // Held in a variable so that the second workstation stays connected while the form opens.
    const auto colleague = w.firm.secondWorkstation();
    w.user.open("precislovani");
    EXPECT_EQ(w.user.answer(Button::Zavrit).instruction, "Závažná chyba");
    EXPECT_EQ(w.user.formName(), "");
}

} // namespace
} // namespace zepo
