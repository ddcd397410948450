/*
 * Builds the dialogs that ask for a period, a date or a scope before a command goes on. The
 * constructors pass the titles to Dialogy and lay out controls bound to member variables, so the
 * answers are read from those members or from methods that derive them, such as odDatum() and
 * covers(). Choices are kept as numbers counted from 1 in the order of the listed texts. The
 * conditions read the same members, so one answer can enable another control.
 */
#include "programy/framework/small_dialogs.h"

#include "core/context.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"

namespace zepo {
namespace {

QString periodExplanation(bool withSeries)
{
    const QString text = "Vyberte období, které se má vytisknout.";
    return withSeries ? text + "\nMůžete omezit výběr na číselnou řadu (druh dokladu)." : text;
}

QString moduleLetters(const QString& modul)
{
    // Letters other than the two shorthands pass unchanged, and so does an empty text.
    return modul == u"*" ? "PBIFY" : modul == u"+" ? "PBI" : modul;
}

void describePrintButtons(Pcommand& ok, Pcommand& storno)
{
    ok.picture("tisk").tip("Tisknout");
    storno.tip("Netisknout");
}

} // namespace

// The number series is laid out even when `modul` is empty and is only hidden then. Its condition
// holds a copy of `modul`, because it is evaluated after the constructor has ended.
OdDo::OdDo(Workspace& workspace, const QString& modul)
    : Dialogy({workspace, "od_do"},
              {"Výběr tisku", "Výběr období", periodExplanation(!modul.isEmpty()), "tisk"})
{
    const Choices months = numbered({"Leden", "Únor", "Březen", "Duben", "Květen", "Červen", "Červenec",
                                     "Srpen", "Září", "Říjen", "Listopad", "Prosinec"});
    describePrintButtons(okButton(), cancelButton());
    setBody(fields({
        {"Období", ui.options(m_obdobi, numbered({"Celý rok", "Vybraný měsíc"}))
                       .horizontal()
                       .named("obdobi")
                       .tip("Výběr období")},
        {"Měsíc", ui.combo(m_month, months).named("mesic").tip("Výběr měsíce").enabledWhen([this] {
             // The month matters only for "Vybraný měsíc", the second choice.
             return m_obdobi == 2;
         })},
        {"od", ui.say([this] { return odDatum(); }).named("od_datum").tip("Počáteční datum"), "do",
         ui.say([this] { return doDatum(); }).named("do_datum").tip("Koncové datum")},
        {"Doklad", ui.pick(doklad, lookups::druhdokladu.with(moduleLetters(modul)))
                       .named("doklad")
                       .tip("Číselná řada (druh dokladu)")
                       .visibleWhen([modul] { return !modul.isEmpty(); })},
    }));
}

QDate OdDo::odDatum() const
{
    // For the whole year a month picked earlier is ignored. With the open year 2024 and March
    // chosen this gives 1 March 2024, and 1 January 2024 for the whole year.
    return {context().obdobirok, m_obdobi == 1 ? 1 : m_month, 1};
}

QDate OdDo::doDatum() const
{
    // The month's end is derived from odDatum(), so both dates lie in the same month: February
    // 2024 gives 1 and 29 February.
    return m_obdobi == 1 ? lastDayOfYear(context().obdobirok) : lastDayOfMonth(odDatum());
}

// The date starts as the context's today and is set before the body binds a control to it, so the
// dialog opens with it filled in.
FaNeuhrazene::FaNeuhrazene(Workspace& workspace)
    : Dialogy(
        {workspace, "fa_neuhrazene"},
        {"Výběr tisku", "Tisk neuhrazených faktur ke dni",
         "Vyberte datum ke kterému má být vypočten stav neuhrazených faktur.\nMůžete omezit výběr na zvolenou firmu.",
         "tisk"}),
      keDni(context().today())
{
    describePrintButtons(okButton(), cancelButton());
    setBody(fields({
        {"Sestavit ke dni", ui.date(keDni).named("kedni").tip("Stav neuhrazených faktur ke dni")},
        {"Firma", ui.pick(firma, lookups::adresar)
                      .named("firma")
                      .tip("Výběr konkrétní firmy, nebo všech firem")
                      .status("Firma podle číselníku")
                      .wide()},
    }));
}

// The date starts at yesterday, and covers() leaves out the date itself: opened on 10 May,
// "Všechny před datem" proposes 9 May and takes events up to 8 May.
Msgevent::Msgevent(Workspace& workspace)
    : Dialogy({workspace, "msgevent"},
              {"Prohlížeč událostí", "Smazat událost", "Vyberte události které se mají smazat", "logevent"}),
      datum(context().today().addDays(-1))
{
    setHelpId(138);
    // The whole style is replaced, so the size in characters that is already set is read back and
    // passed on.
    setWindowStyle(
        {.closeBox = false, .resizable = false, .remembered = false, .characters = windowStyle().characters});
    okButton().setText("&Smazat");
    cancelButton().setText("Storno");
    // The texts must stay in the order of Udalosti, since the number of the choice is compared
    // with its values: the second text is BeforeDate, the fourth WithoutModule.
    const Choices kinds = numbered({"Vybraná událost (na které stojí kurzor)", "Všechny před datem",
                                    "Všechny události", "Všechny události mimo dokladů (prázdný modul)"});
    setBody(column({ui.options(udalosti, kinds).named("optUdalosti"),
                    fields({{"Před datem", ui.date(datum).named("Pdatabox").enabledWhen([this] {
                                 return udalosti == BeforeDate;
                             })}})}));
}

bool Msgevent::covers(const Record& event, const Record& current) const
{
    switch (udalosti) {
    case Selected:
        return event[f::id] == current[f::id];
    case BeforeDate:
        // Only the day is compared, so the time of an event plays no part.
        return event[f::datum_cas].date() < datum;
    case WithoutModule:
        return event[f::modul].isEmpty();
    default:
        // A number outside Udalosti covers no event, so an unexpected value cannot select the
        // whole log for deletion.
        return udalosti == All;
    }
}

// By the defaults of the members closed goods are counted unless the user unticks them, while zero
// stocks have to be ticked.
Inventura::Inventura(Workspace& workspace)
    : Dialogy(
        {workspace, "inventura"},
        {"Sestavit inventuru", "Výběr parametrů inventury",
         "Vyberte datum sestavení inventury. Výběr můžete omezit na jednotlivou skladovou lokaci, případně skupinu zboží. Další zboží i lokace, můžete přidat později.",
         "zbozi_inventura"}),
      datum(context().today())
{
    // The date first, as the instruction asks for it first; the scope only narrows the count.
    setBody(fields({
        {"Sestavit ke dni", ui.date(datum).named("datum")},
        {"Skladová lokace", ui.pick(lokace, lookups::lokace).named("lokace")},
        {"Skupina zboží", ui.pick(skupina, lookups::zbozi_sk).named("skupina")},
        {ui.check(nulove, "i nulové zásoby").named("nulove")},
        {ui.check(uzavreno, "i uzavřené zboží").named("uzavreno")},
    }));
}

// The rows are kept by reference, not copied, so the caller's list must live as long as the
// dialog.
InventuraAdd::InventuraAdd(Workspace& workspace, const Records& rows)
    : Dialogy({workspace, "inventura_add"},
              {"Přidat do inventury", "Výběr parametrů inventury",
               "Vyberte zboží nebo lokace, které chcete přidat do stávající inventury.", "zbozi_inventura"}),
      m_rows(rows)
{
    setBody(fields({
        {"Zboží", ui.pick(zbozi, lookups::zbozi).named("zbozi")},
        {"Skladová lokace", ui.pick(lokace, lookups::lokace).named("lokace")},
    }));
}

bool InventuraAdd::check()
{
    // Finds the control by the name it got from named() in the constructor, so the two must be
    // changed together. It returns false so that a test can end with it directly.
    const auto refuse = [this](const char* control, const QString& text, const QString& expanded) {
        focusOn(*findChild<QWidget*>(control));
        messagebox(inputError(text, expanded));
        return false;
    };
    const auto isSame = [this](const Record& row) {
        // Both codes must match for a row to count as the same, so the same goods may be added on
        // another location. Trimming makes "A1 " equal to "A1".
        return row[f::zbozi].trimmed() == zbozi.trimmed() && row[f::lokace].trimmed() == lokace.trimmed();
    };
    if (zbozi.isEmpty())
        return refuse("zbozi", "Není vybráno číslo zboží.", "Vyberte číslo zboží z číselníku.");
    if (lokace.isEmpty())
        return refuse("lokace", "Není vybrán kód lokace.", "Vyberte kód lokace z číselníku.");
    // Comes after the tests for empty codes, so a missing entry gets its own message and not the
    // one about a duplicate.
    if (std::ranges::any_of(m_rows, isSame))
        return refuse("zbozi", "Zboží na lokaci existuje.",
                      "Zboží na zadané lokaci již v inventuře existuje.");
    return true;
}

MenaKurs::MenaKurs(Workspace& workspace, const QString& mena)
    : Dialogy({workspace, "mena_kurs"}, {"Kurzový lístek", "Stažení kurzového lístku z ČNB",
                                         "Výběr můžete omezit na požadované datum a měnu.", "meny"}),
      rok(context().obdobirok),
      datum(context().today())
{
    constexpr int firstYear = 2000;
    // Raised before the spinner is bound, so that the year lies within its limits: an open year of
    // 1998 becomes 2000.
    rok = std::max(rok, firstYear);
    // The highest year is the later of the open year and today's. With 2023 open and today in 2025
    // the spinner runs from 2000 to 2025; with 2026 open it reaches 2026.
    setBody(fields({
        {"Období",
         ui.options(m_obdobi, numbered({"Celý rok", "Vybrané datum"})).horizontal().named("obdobi")},
        {"Rok", ui.spinner(rok, firstYear, std::max(rok, datum.year())).named("rok").enabledWhen([this] {
             return wholeYear();
         })},
        {"Datum", ui.date(datum).named("datum").enabledWhen([this] { return !wholeYear(); })},
        {"Měny", ui.options(m_meny, numbered({"Všechny měny", "Vybranou měnu"})).horizontal().named("meny"),
         ui.say([mena] { return mena; }).chars(3).named("mena").tip("Vybraná měna")},
    }));
}

// The period is a count and a unit: 2 with "Měsíc" means two months. The units must keep the order
// of Perioda, whose values 1 to 3 the combo stores.
OpakujLeasing::OpakujLeasing(Workspace& workspace)
    : Dialogy(
        {workspace, "opakuj_leasing"},
        {"Opakuj", "Opakuje položku splátky",
         "Vyberte počet a periodu opakování splátky.\nVygenerované položky můžete později upravovat podle potřeby."})
{
    setBody(fields({
        {"Počet opakování", ui.number(opakovani).picture("999").named("opakovani")},
        {"Perioda", ui.number(pocet).picture("999").named("pocet"),
         ui.combo(perioda, numbered({"Den", "Měsíc", "Rok"})).named("perioda").tip("Jednotka periody")},
    }));
}

} // namespace zepo
