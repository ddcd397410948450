/*
 * Builds the controls of the import page and runs the two jobs behind them: making goods cards
 * from a sheet, and changing a VAT rate across the goods list. The controls are bound to m_import
 * and the page's other members, which chooseFile() and readColumns() keep in step with the chosen
 * file. importCards() checks the choices, reads the whole sheet and only then stores the cards.
 * Both jobs write through save(), and workbook errors during choosing and importing are told by
 * reading(). content() must run before helpSection(), which uses a group made there.
 */
#include "programy/stock/import_page.h"

#include "core/dialogue.h"
#include "platform/workbook.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "programy/stock/goods_card.h"
#include "programy/stock/vat_rate_box.h"

#include <QLabel>

namespace zepo {
namespace {

/// The letters of the columns A to the one of `last`, and at least to Z.
Choices columnLetters(int last)
{
    constexpr int alphabet = 26;
    QStringList letters;
    // Chopping the one digit of row 1 turns a cell name such as AB1 into AB. A sheet of 5 columns
    // still gets A to Z, one of 30 gets A to AD.
    for (int column = 1; column <= std::max(last, alphabet); ++column)
        letters << cellName(1, column).chopped(1);
    return withEmpty(verbatim(letters));
}

// The cells are keyed by row and column, so `second` is the column. A sheet without cells gives 0.
int lastColumnOf(const Worksheet& sheet)
{
    int last = 0;
    for (const auto& [place, cell] : sheet.cells())
        last = std::max(last, place.second);
    return last;
}

} // namespace

QWidget& ImportPage::content()
{
    m_columns = columnLetters(0);
    QWidget& run = ui.button("Importovat", [this] { importCards(); })
                       .named("Pcommand1")
                       .picture("import")
                       .tip("Načte data souboru do programu");
    QWidget& cards = column({source(), label("Sloupce v souboru odpovídající položkám v programu:"),
                             columns(), row({existingCards(), stretch(), run})});
    m_rateChange = &group("Změna sazby DPH", rateChange());
    return row({group("Import číselníku zboží z Excelu", cards), *m_rateChange});
}

QString ImportPage::helpSection() const
{
    // What has the focus in the program's window, even while the help has it.
    const QWidget* focused = m_rateChange->window()->focusWidget();
    return focused && m_rateChange->isAncestorOf(focused) ? "Změna sazby DPH" : "Import z Excelu";
}

QWidget& ImportPage::source()
{
    const QString rowsTip = "Můžete omezit načítání jen na vybrané řádky";
    return column({
        row({ui.button("Soubor", [this] { chooseFile(); }).named("Vyber1").tip("Vyber soubor typu MS Excel"),
             ui.say(m_path).named("Cesta1").tip("Vybraný soubor typu MS Excel").wide()}),
        row({"List sešitu",
             ui.comboFrom(m_sheet, [this] { return numbered(m_sheets); })
                 .chars(12)
                 .named("pcomList")
                 .tip("Vyber list ze souboru")
                 .enabledWhen([this] { return !m_sheets.isEmpty(); })
                 .onChange([this] { readColumns(); }),
             "od řádku", ui.spinner(m_import.odradku, 1, lastSheetRow).named("odradku").tip(rowsTip),
             "do řádku", ui.spinner(m_import.doradku, 1, lastSheetRow).named("doradku").tip(rowsTip)}),
    });
}

Pcombobox& ImportPage::chooser(QString& column, const QString& name, const QString& tip)
{
    // Every column to the sheet's last, and the one chosen in another sheet.
    return ui
        .comboFrom(column,
                   [this, &column] {
                       // The letters follow the empty choice.
                       const int chosen = columnNumber(column);
                       // With A to Z the list has 27 entries, the empty one included: Z is column
                       // 26 and fits, while AA is 27 and has the list rebuilt as far as AA.
                       // Otherwise a choice made for a wider sheet would be missing from its own
                       // list.
                       return chosen < std::ssize(m_columns) ? m_columns : columnLetters(chosen);
                   })
        .named(name)
        .tip(tip);
}

// The box is enabled only while no column supplies the price. The handlers in columns() also clear
// the tick when the column changes, since disabling a box does not untick it.
Pcheckbox& ImportPage::computeBox(bool& compute, const QString& column, const QString& name,
                                  const QString& tip)
{
    return ui.check(compute, "Dopočítat")
        .named(name)
        .tip(tip)
        .enabledWhen([&column] { return column.isEmpty(); })
        .visibleWhen([this] { return m_form.context().isVatPayer(); });
}

QWidget& ImportPage::columns()
{
    const auto isPayer = [this] { return m_form.context().isVatPayer(); };
    QWidget& texts = fields({
        {"Číslo",
         chooser(m_import.cislo, "zb_cislo", "Zadejte sloupec, ze kterého bude načteno číslo zboží")},
        {"Název", chooser(m_import.nazev, "zb_nazev", "Zadejte sloupec, ze kterého bude načten název zboží")},
        {"Jednotka", chooser(m_import.jednotka, "zb_jednotka",
                             "Zadejte sloupec, ze kterého bude načtena jednotka zboží")},
        {"Skupina",
         chooser(m_import.skupina, "zb_skupina", "Zadejte sloupec, ze kterého bude načtena skupina zboží")},
    });
    // The VAT fields are disabled for a firm that pays none, but may still hold an earlier choice,
    // which importCards() drops through ignoreVat().
    QWidget& prices = fields({
        {"Kusová cena",
         chooser(m_import.prod_zaklad, "zb_prod_zaklad",
                 "Zadejte sloupec, ze kterého bude načtena kusová cena zboží")
             .onChange([this] { m_import.computeNet = false; }),
         computeBox(m_import.computeNet, m_import.prod_zaklad, "chkDopocti1",
                    "Není-li v souboru Kusová cena, může ji program dopočítat z ceny s DPH a sazby DPH")},
        {"DPH%",
         chooser(m_import.dph_proc, "zb_dph_proc", "Zadejte sloupec, ze kterého bude načtena sazba DPH")
             .enabledWhen(isPayer)},
        {"Prodejní cena s DPH",
         chooser(m_import.prod_cena, "zb_prod_cena",
                 "Zadejte sloupec, ze kterého bude načtena cena s DPH zboží")
             .enabledWhen(isPayer)
             .onChange([this] { m_import.computeGross = false; }),
         computeBox(m_import.computeGross, m_import.prod_cena, "chkDopocti2",
                    "Není-li v souboru Cena s DPH, může ji program dopočítat z  kusové ceny a sazby DPH")},
        {"Poznámka",
         chooser(m_import.poznamka, "zb_poznamka", "Zadejte sloupec, ze kterého bude načtena poznámka")},
    });
    return panelRow({texts, prices});
}

QWidget& ImportPage::existingCards()
{
    // The number of the chosen text goes to m_import.existing, so the texts must stay in the order
    // of GoodsImport::Existing, from 1. The calls of option() below count from 0.
    Poptiongroup& options =
        ui.options(m_import.existing, numbered({"Přeskočit řádky s již existujícím číslem zboží",
                                                "Přepsat karty zboží s již existujícím číslem"}))
            .named("Poptiongroup1");
    options.option(0).setToolTip(
        "Existuje-li již karta zboží s číslem v importovaném souboru,  bude zachována původní karta");
    options.option(1).setToolTip(
        "Existuje-li již karta zboží s číslem v importovaném souboru,  bude přepsána daty z importovaného souboru");
    return options;
}

QWidget& ImportPage::rateChange()
{
    // changeRate() casts m_keptPrice to KeptPrice, so the order of the two price texts has to
    // agree with that enum.
    return column({
        fields({
            {"Změnit sazbu DPH z", vatRateBox(ui, m_form.db(), m_zeSazby).named("cmbZeSazby")},
            {"na sazbu", vatRateBox(ui, m_form.db(), m_naSazbu).named("cmbNaSazbu")},
        }),
        ui.options(m_keptPrice, numbered({"Zachovat ceny s DPH", "Zachovat ceny bez DPH"}))
            .named("optZmenaSazby"),
        row({ui.button("Přepočítat", [this] { changeRate(); })}),
    });
}

void ImportPage::chooseFile()
{
    m_path = mscomdlg(m_form, {.filter = "Soubor (*.xls;*.xlsx)|*.xls;*.xlsx"});
    m_sheets.clear();
    m_sheet = 1;
    // The workbook opens at its sheet, and the user sees which ones it hides.
    const bool isRead = m_path.isEmpty() || reading([this] {
                            const std::unique_ptr<Workbook> book = Workbook::open(m_path);
                            const QStringList names = book->sheetNames();
                            // The mark of a hidden sheet is for display alone, as the sheet is
                            // later opened by its number and not by this name.
                            for (int index = 0; index < names.size(); ++index)
                                m_sheets
                                    << (book->isHidden(index) ? names[index] + " (skrytý)" : names[index]);
                            // shownSheet() counts from 0 and m_sheet from 1, so the third sheet is
                            // 2 there and 3 here.
                            m_sheet = book->shownSheet() + 1;
                        });
    // The error may come after some names were added, so the list is emptied again. The empty path
    // makes readColumns() fall back to A to Z.
    if (!isRead) {
        m_sheets.clear();
        m_path.clear();
    }
    readColumns();
    // reading() has already told the user why, and requireFile() would add a second message about
    // the same failure.
    if (!isRead) {
        m_form.refresh();
        return;
    }
    m_form.refresh();
    // An empty path counts as read above, so a dialogue that gave no file ends here with the
    // request for one.
    requireFile();
}

void ImportPage::readColumns()
{
    // Reset first, so that a sheet that fails to load leaves A to Z on offer and not the width of
    // the sheet before it.
    m_lastColumn = 0;
    // Only to offer the columns: a sheet that cannot be read is refused by the import, naming why.
    try {
        if (!m_path.isEmpty()) {
            const WorkNotice notice(m_form.context().dialogue(), "Načítám soubor.");
            m_lastColumn = lastColumnOf(Workbook::open(m_path)->sheet(m_sheet - 1));
        }
    } catch (const Error&) {
    }
    m_columns = columnLetters(m_lastColumn);
}

bool ImportPage::requireFile()
{
    if (!m_path.isEmpty())
        return true;
    object(
        {inputError(
             "Vyberte existující soubor.",
             "Vyberte soubor typu Microsoft Excel. Soubor musí obsahovat data potřebná k importu do číselníku zboží."),
         "Vyber1"});
    return false;
}

void ImportPage::importCards()
{
    if (!requireFile())
        return;
    // This comes before checkColumns(), so that choices left in disabled VAT fields are not
    // checked.
    if (!m_form.context().isVatPayer())
        m_import.ignoreVat();
    if (const auto objection = m_import.checkColumns())
        return object(*objection);
    // Reading is complete before storing begins, so a refused sheet never reaches store(). When
    // the result is empty, the user has already been told why.
    const std::optional<GoodsImport::Reading> read = readCards();
    if (!read)
        return;
    focusControl("pcomList");
    GoodsImport::Outcome outcome;
    if (!save([&] { outcome = m_import.store(m_form.context(), read->cards); }))
        return;
    // Each arg() fills the lowest marker number left, so the calls must follow the numbering.
    QString counts = QString("Nové karty: %L1\nPřepsané karty: %L2\nKarty ponechané beze změny: %L3")
                         .arg(outcome.added)
                         .arg(outcome.overwritten)
                         .arg(outcome.kept);
    // A row that the user sees and that makes no card is told, lest it be taken for imported.
    if (read->incomplete > 0)
        counts += QString("\nŘádky bez čísla zboží nebo názvu, z nichž karta nevznikla: %L1 (první z nich je "
                          "řádek %2, buňka %3 je prázdná)")
                      .arg(read->incomplete)
                      .arg(read->firstIncomplete)
                      .arg(read->emptyCell);
    // A card keeps four decimal places, and the user sees which cells gave more.
    if (read->rounded > 0)
        counts += QString("\nCeny a sazby zaokrouhlené na %1 desetinná místa: %L2 (první z nich v buňce %3)")
                      .arg(Decimal::places)
                      .arg(read->rounded)
                      .arg(read->firstRounded);
    tell("Import do číselníku zboží byl úspěšně dokončen.", counts);
}

// Two kinds of failure give an empty result. An Error thrown on the way is told by reading(); an
// Objection returned by GoodsImport::read() is carried out of the action and told once reading()
// and its notice have ended.
std::optional<GoodsImport::Reading> ImportPage::readCards()
{
    std::optional<GoodsImport::Objection> objection;
    std::optional<GoodsImport::Reading> cards;
    reading([&] {
        // The file is opened anew, so what was saved in it since it was chosen counts. The
        // workbook is gone after this statement, hence the sheet held by value.
        const Worksheet sheet = Workbook::open(m_path)->sheet(m_sheet - 1);
        // Taken over at each import, so that the firm's present currency replaces the defaults of
        // GoodsImport.
        m_import.menafirmy = m_form.context().oschook.menafirmy;
        m_import.menafirmykod = m_form.context().oschook.menafirmykod;
        std::variant<GoodsImport::Reading, GoodsImport::Objection> read = m_import.read(m_form.db(), sheet);
        if (auto* refusal = std::get_if<GoodsImport::Objection>(&read))
            objection = std::move(*refusal);
        else
            cards = std::move(std::get<GoodsImport::Reading>(read));
    });
    if (objection)
        object(*objection);
    return cards;
}

void ImportPage::changeRate()
{
    if (save([this] { changeVatRate(m_form.db(), m_zeSazby, m_naSazbu, KeptPrice(m_keptPrice)); }))
        tell("Přepočet sazby DPH číselníku zboží byl dokončen.");
}

// The notice belongs to the try block, so it has ended before the handler shows its message.
// Whatever `read` changed before the error stays changed, and the caller has to clear it, as
// chooseFile() does.
bool ImportPage::reading(const Action& read)
{
    try {
        const WorkNotice notice(m_form.context().dialogue(), "Načítám soubor.");
        read();
        return true;
    } catch (const Error& error) {
        // Why the file cannot be read is what the user needs to know at once: it may be mended by saving the
        // book again.
        object({inputError(error.text(), {}, m_path), "Vyber1"});
        return false;
    }
}

void ImportPage::object(const GoodsImport::Objection& objection)
{
    m_form.messagebox(objection.message);
    focusControl(objection.control);
}

// The name must be that of a control on the form, so a control renamed in named() has to be
// renamed in the calls and objections that refer to it. A disabled control is passed over and the
// focus stays where it was.
void ImportPage::focusControl(const QString& name)
{
    if (auto* control = m_form.findChild<QWidget*>(name); control->isEnabled())
        m_form.focusOn(*control);
}

bool ImportPage::save(const Action& write)
{
    if (!ulozittabulky(m_form.context(), write))
        return false;
    m_form.workspace().aktualizujPrehledy();
    return true;
}

void ImportPage::tell(const QString& done, const QString& counts)
{
    m_form.messagebox(
        {.instruction = "Číselník zboží", .text = done, .icon = MessageIcon::Information, .footer = counts});
}

} // namespace zepo
