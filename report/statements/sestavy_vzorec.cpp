/*
 * Edits one line of a statement, which is either a row with a formula or a column with a type and
 * filters. The constructor settles which of the two the line may be, and for a new line the number
 * typed by the user decides. `ulozit` checks the line by its kind, stores what `line` returns and
 * closes with the number of the line.
 */
#include "core/chart.h"
#include "programy/framework/binder.h"
#include "programy/framework/editace.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/saving.h"
#include "report/statements/formula.h"
#include "report/statements/formula_text.h"
#include "report/statements/statement.h"
#include "report/statements/statement_forms.h"
#include "schema/tables.h"

#include <QTabWidget>

namespace zepo {
namespace {

constexpr int rowPage = 0;
constexpr int columnPage = 1;

class SestavyVzorec : public Editace {
public:
    explicit SestavyVzorec(const Opening& opening)
        : Editace(opening), m_rs_edit(lineToEdit()), ui(*this, m_rs_edit)
    {
        setWindowTitle("Vzorec výpočtu sestavy");
        setHelpId(statementsHelp);
        // Means that nothing was saved. A saved line cannot return 0, because both checks demand a
        // positive number.
        setNavratovykod(0);
        saveButton().tip("Uložit");

        // The head alone is enough here, to learn whether the rows are generated.
        const UserStatement statement{.head = statementHead(db(), m_rs_edit[f::sestava])};
        const bool onColumn =
            statement.hasGeneratedRows() || ActiveGrid(arguments()[1].as<qint64>()) == ActiveGrid::Columns;
        // A new line in a statement with hand-written rows may become either kind. A line that was
        // passed in, copies included, keeps the kind of the active grid, and where rows are
        // generated just columns can be edited.
        const bool mayChoose = !arguments().attachment<Record>() && !statement.hasGeneratedRows();
        m_mayBeRow = mayChoose || !onColumn;
        m_mayBeColumn = mayChoose || onColumn;

        QTabWidget& frame = pages({{"&Řádek", {}, rowFields()},
                                   {"&Sloupec", {}, columnFields()},
                                   {"Poz&námka", {}, ui.memo(f::poznamka)}});
        setBody(frame);
        // A number typed on one page closes the other: row 10 disables "Sloupec", and clearing it
        // to 0 opens that page again. This keeps a line from having both numbers.
        onRefresh([this, &frame] {
            frame.setTabEnabled(rowPage, isRow());
            frame.setTabEnabled(columnPage, m_mayBeColumn && m_rs_edit[f::radek] == 0);
        });
        focusField(onColumn ? f::sloupec : f::radek);
    }

private:
    Record lineToEdit() const
    {
        const Record* source = arguments().attachment<Record>();
        // Without an attached record the line is new, and the third argument says which statement
        // it belongs to.
        if (!source)
            return Record(t::sestavy).set(f::sestava, arguments()[2].as<qint64>());
        // A copy loses both numbers, so the user has to enter a free one before it can be saved.
        return param1() == u"K" ? source->asNew().set(f::radek, 0).set(f::sloupec, 0) : *source;
    }

    QWidget& rowFields()
    {
        return fields({
            {"Č.řádku", ui.number(f::radek).picture("@Z 999 999").tip("Číslo řádku sestavy")},
            {"Kód", ui.text(f::kod).tip("Kód řádku sestavy")},
            {"Popis", ui.text(f::popis).chars(55).wide().tip("Popis řádku sestavy")},
            {"Vzorec", ui.memo(f::vzorec).tip("Vzorec řádku").onChange([this] {
                 // The tidied text goes back into the record, so it is what `checkRow` tests and
                 // what gets stored.
                 m_rs_edit.set(f::vzorec, tidyFormula(m_rs_edit[f::vzorec]));
             })},
            {note("ř10 řádek, ú501 účty, sl číslo sloupce, hv výsledek; funkce iif, max, min, int")},
            {"Tisknout", ui.combo(f::tisknout, {{"", "Ano"}, {"N", "Ne"}, {"0", "Nenulové"}})
                             .tip("Zobrazovat řádek v sestavě")},
            {"Nová strana",
             ui.combo(f::novastrana, {{"A", "Ano"}, {"", "Ne"}}).tip("Tento řádek na novou stranu tisku")},
        });
    }

    QWidget& columnFields()
    {
        // A blank choice sets no filter. "N" also matches accounts whose flag is blank, as
        // `Obratovka` reads a blank flag as "N".
        const Choices yesOrNo{{"", ""}, {"A", "Ano"}, {"N", "Ne"}};
        // Both pages edit `popis`, so the field here gets a name of its own. The choice between
        // activity and "Oprávkový" follows `Obratovka::passes`, which applies one or the other
        // depending on `isNonProfit`.
        return fields({
            {"Č.sloupce", ui.number(f::sloupec).picture("@Z 999 999").tip("Číslo sloupce sestavy")},
            {"Popis",
             ui.text(f::popis).named("zahlavi").chars(55).wide().tip("Popis záhlaví sloupce sestavy")},
            {"Typ", ui.combo(f::typ_cislo, typ_sloupec()).tip("Typ sloupce")},
            {"Období", ui.combo(f::obdobi, columnPeriods()).tip("Počítané období")},
            isNonProfit(db())
                ? Items{"Činnost", ui.combo(f::cinnost, activities()).tip("Filtr činnosti")}
                : Items{"Oprávkový", ui.combo(f::opravkovy_filtr, yesOrNo)
                                         .tip("Oprávkový účet - má vliv jen na rozvahové účty ")},
            {"Daňový", ui.combo(f::danovy, yesOrNo).tip("Daňový účet - má vliv jen na výsledovkové účty ")},
            {"Středisko", ui.pick(f::stredisko, lookups::strediska)
                              .tip("Filtr střediska - použije se, není-li  vybráno v náhledu")},
            {"Zakázka", ui.pick(f::zakazka, lookups::zakazky)},
        });
    }

    // While both numbers are 0, a line that may be a row counts as one. Saving it then fails in
    // `checkRow` for want of a row number.
    bool isRow() const { return m_mayBeRow && m_rs_edit[f::sloupec] == 0; }

    /// Without what was typed on the other page before the user made up their mind.
    Record line() const
    {
        const std::vector<AnyField> ofRows{f::kod, f::vzorec, f::tisknout, f::novastrana};
        const std::vector<AnyField> ofColumns{f::typ_cislo, f::obdobi,    f::cinnost, f::opravkovy_filtr,
                                              f::danovy,    f::stredisko, f::zakazka};
        // Fields of the other kind are overwritten from a blank record. This happens in a copy, so
        // what was typed is still in the form if saving fails.
        return Record(m_rs_edit).copy(Record(t::sestavy), isRow() ? ofColumns : ofRows);
    }

    bool checkRow()
    {
        if (m_rs_edit[f::radek] <= 0)
            return refuse(f::radek, inputError("Není zadáno číslo řádku."));
        // Tested before the database is asked about the number, so a faulty formula is reported
        // first.
        if (!kontrolaVzorce(m_rs_edit[f::vzorec]))
            return refuse(f::vzorec, inputError("Syntaktická chyba ve vzorci."));
        return !isNumberTaken(db(), m_rs_edit)
               || refuse(f::radek,
                         inputError("Číslo řádku již existuje.",
                                    "Řádek musí být unikátní, nemůže se opakovat. Zvolte jiné číslo řádku."));
    }

    bool checkColumn()
    {
        if (m_rs_edit[f::sloupec] <= 0)
            return refuse(f::sloupec, inputError("Není zadáno číslo sloupce."));
        return !isNumberTaken(db(), m_rs_edit)
               || refuse(
                   f::sloupec,
                   inputError("Číslo sloupce již existuje.",
                              "Sloupec musí být unikátní, nemůže se opakovat. Zvolte jiné číslo sloupce."));
    }

    void ulozit() override
    {
        // The order matters: a failed check prevents the write, and a failed write keeps the
        // dialog open with its contents.
        if ((isRow() ? checkRow() : checkColumn())
            && ulozittabulky(context(), [this] { storeLine(db(), line()); }))
            closeWith(isRow() ? m_rs_edit[f::radek] : -m_rs_edit[f::sloupec]);
    }

    // Declared before `ui`, which is constructed with it and edits it in place.
    Record m_rs_edit;
    Binder ui;
    bool m_mayBeRow = true;
    bool m_mayBeColumn = true;
};

} // namespace

void registerSestavyVzorec(FormRegistry& registry)
{
    registry.add<SestavyVzorec>("sestavy_vzorec");
}

} // namespace zepo
