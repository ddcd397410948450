/*
 * Checks what each job (zakázka) earned and cost, the entries behind those sums, the filter over
 * them and the pick list. Three of the four tests share keepBooks, which saves documents naming a
 * job in their head or on a line, and then read the outcome from the grid of a CodeListWindow. A
 * payment of an invoice is listed among the entries but adds nothing, as the invoice already
 * counts. In keepBooks later documents name earlier ones by number, so the saving order matters.
 */
#include "programy/codelists/job_results.h"
#include "tests/programy/codelists/code_list_window.h"

namespace zepo {
namespace {

using enum Command;

QString onJob(int base)
{
    return QString("zakazka=A|zakladcz=%1").arg(base);
}

/// Job A earns 1000 + 30 + 20 and costs 400 + 7 + 118; job B only costs.
void keepBooks(CodeListWindow& w)
{
    for (const char* job : {"kod=A|nazev=Most", "kod=B|nazev=Plot", "kod=C|nazev=Studna"})
        w.add(t::zakazky, job);
    w.add(t::adresar, "cislo=1|firma=Alfa");
    // The line of 9 names no job, so A takes only 600 + 400 = 1000 from this invoice.
    w.save(kinds::fa_vydane, "doklad=FV|vystaveno=2025-03-01|firma1=Alfa",
           {onJob(600), onJob(400), "zakladcz=9"});
    w.save(kinds::fa_prijate, "doklad=FP|prijato=2026-03-02|firma1=Beta",
           {onJob(400), "zakazka=B|zakladcz=55"});
    w.save(kinds::ost_pohledavky, "doklad=OP|splatnost=2026-03-03|odberatel=1|zakazka=A|celkemcz=30");
    // The 1000 settles the invoice and must not count again. The 30 settles the other receivable
    // and counts here instead of there; the 20 is paired with nothing and is revenue itself.
    w.save(kinds::banka, "doklad=B|k_d=K|datum=2026-03-04|popis=Výpis",
           {onJob(1000) + "|parovano=YFV 12500001", onJob(30) + "|parovano=OOP 12600001", onJob(20)});
    w.save(kinds::pokladna, "doklad=P|p_v=V|datum=2026-03-05|popis=Hřebíky", {onJob(7)});
    w.save(kinds::objednavky, "doklad=OBV|vystaveno=2026-03-06", {onJob(500)});
    w.save(
        kinds::leasing, "doklad=SPL|porizeno=2026-03-07|zakazka=A",
        {"splatnost=2026-04-01|zakladcz=118|celkemcz=118", "splatnost=2026-05-01|zakladcz=200|celkemcz=200"});
    // The 150 covers the first instalment of 118 but not both (318), and A is expected to bear
    // only the 118.
    w.save(kinds::banka, "doklad=B|k_d=D|datum=2026-04-01",
           {"parovano=XSPL12600001|celkem=150|celkemcz=150"});
}

TEST(Jobs, CountEveryRevenueAndCostOnce)
{
    CodeListWindow w;
    keepBooks(w);
    w.user.open("zakazky");
    w.user.snapshot("zakazky_vysledky");
    // A's margin is 525 of 1050, or 50 percent. B has no revenue to divide by and shows 0, as does
    // C without entries.
    EXPECT_THAT(show(w.grid().rows(), {f::kod, f::vynosy, f::naklady, f::zisk, f::marze}),
                ElementsAre("A|1050|525|525|50", "B|0|55|-55|0", "C|0|0|0|0"));
    w.user.click("Položky");
    w.user.snapshot("zakazky_polozky");
    EXPECT_THAT(show(w.grid().rows(), {f::modul, f::cFirma, f::castka, f::vynosy, f::naklady}),
                ElementsAre("Y|Alfa|1000|1000|0", "F|Beta|-400|0|400", "O|Alfa|30|0|0", "B|Výpis|50|50|0",
                            "B|Výpis|1000|0|0", "P|Hřebíky|-7|0|7", "E||-500|0|0", "X||-118|0|118"));
    EXPECT_FALSE(w.isEnabled(tcmdnew) || w.isEnabled(tcmddelete));
}

TEST(Jobs, CanBeFilteredByTheirResult)
{
    CodeListWindow w;
    keepBooks(w);
    w.user.open("zakazky");
    w.user.click("Filtr");
    w.user.press("Down Down Down");
    // B's profit of -55 is the only negative result, so B alone can remain.
    w.user.type("<0");
    w.user.click("Deník");
    EXPECT_THAT(show(w.grid().rows(), {f::kod}), ElementsAre("B"));
}

TEST(Jobs, ACashJournalEntryOpensInItsOwnEditorWithItsOwnLinks)
{
    CodeListWindow w(TestFirm::TaxRecords);
    w.add(t::zakazky, "kod=A|nazev=Most");
    const qint64 key =
        w.save(kinds::denik, "doklad=B|modul=B|p_v=P|datum=2026-03-01", {onJob(80)}).head[f::spojeni];
    w.save(kinds::denik, "doklad=P|modul=P|p_v=V|datum=2026-03-02|parovano=FFP 12600001", {onJob(50)});
    QStringList calls;
    for (const QString name : {"denik_edit", "odkazy"}) {
        w.registry.addProcedure(name, [&](const Opening& call) {
            calls << call.name + ' ' + call.arguments[0].as<QString>();
            EXPECT_EQ(call.arguments[1], Value(key));
            return Value();
        });
    }
    w.user.open("zakazky");
    // The expense of 50 names a received invoice in parovano: it is listed below as -50, yet the
    // profit stays 80, not 30.
    EXPECT_EQ(w.current(f::zisk), "80");
    w.user.click("Položky");
    EXPECT_THAT(show(w.grid().rows(), {f::modul, f::castka}), ElementsAre("B|80", "P|-50"));
    w.command(tcmdedit);
    w.command(tcmdodkazy);
    EXPECT_THAT(calls, ElementsAre("denik_edit E", "odkazy D"));

    // The row is still listed when its source entry is gone, so editing must end in a message.
    w.firm.db().exec("DELETE FROM denik_m");
    w.command(tcmdedit);
    EXPECT_EQ(w.answer(), "Pokus o otevření zdrojového dokladu selhal.");
}

TEST(Jobs, ThePickListShowsNoResultsAndAUsedJobStays)
{
    CodeListWindow w;
    keepBooks(w);
    w.user.call("zakazky", {"B"});
    EXPECT_EQ(w.grid().columns().size(), 2U);
    w.command(tcmddelete);
    EXPECT_EQ(w.answer(Button::Ano), "Opravdu vymazat zakázku ?");
    // An invoice line of 55 uses job B, so even a confirmed deletion fails and Enter can still
    // return B.
    EXPECT_EQ(w.answer(), "Nepodařilo se smazat položku!");
    w.user.press("Enter");
    EXPECT_EQ(w.user.result(), Value("B"));
}

} // namespace
} // namespace zepo
