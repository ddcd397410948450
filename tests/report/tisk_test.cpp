/*
 * Drives the print dialog as a user would, by keys, clicks and typed text, and checks what reaches
 * the PDF file, the spooler, the preview and the stored settings. The fixture writes small layouts
 * to a scratch folder and registers a form with rows to print and a dialog that reads those
 * layouts. Settings are stored before the dialog opens and read again after it closes. Printers
 * are played by a fake spooler, which has to exist before the dialog looks for them.
 */
#include "platform/files.h"
#include "programy/framework/layout.h"
#include "report/retropreview.h"
#include "report/tisk.h"
#include "schema/tables.h"
#include "tests/report/fake_spooler.h"
#include "tests/report/printing.h"
#include "tests/support/bare_window.h"
#include "tests/support/printers.h"
#include "tests/support/program.h"

#include <QTreeWidget>

#include <cups/ipp.h>

namespace zepo {
namespace {

// A list form that can be printed. Its object name is the one that the layouts of the fixture give
// as formular, in capitals.
class Seznam : public Pform, public Printable {
public:
    explicit Seznam(const Opening& opening) : Pform(opening)
    {
        setObjectName("Přehled");
        setContent(label("Přehled"));
        offerPrint();
    }

    // 125 rows fill three pages of the layout "Řádky", which the page ranges and the "z 3" in the
    // tests below depend on.
    PrintData printData() override { return {.list = Records(125, Record().put(f::text, "řádek přehledu"))}; }
};

using Queues = std::vector<FakeSpooler::Queue>;

class PrintDialog : public testing::Test, public BareWindow {
protected:
    PrintDialog()
    {
        QDir().mkpath(layouts);
        QDir().mkpath(folder);
        addLayout("a", "text = 'Řádky', parent = 'Knihy'", "columns = [['text', 'Text']]");
        addLayout("b", "text = 'Za období', od_do = 1", "body = '{print_od} {print_do} {printparametry}'");
        registry.add<Seznam>("seznam");
        // The catalogue is read each time the dialog opens, so a test can add, replace or remove
        // layouts until then.
        registry.addFactory(
            "tisk", [this](const Opening& opening) { return Tisk::open(opening, Catalogue(layouts)); });
    }

    void addLayout(const QString& name, const QString& entry, const QString& content)
    {
        // The entry takes the first line and the content starts on the second, which is why the
        // errors expected below say ".toml:2". A name used before replaces that layout.
        writeFile(layouts + '/' + name + ".toml",
                  ("tisky = { formular = 'PŘEHLED', " + entry + " }\n" + content).toUtf8());
    }

    // Turns the viewer off, so that a written PDF is only reported. The name is passed in small
    // letters and with blanks around it, and must still find the layouts for PŘEHLED.
    void openWith(int vystup, const QString& target)
    {
        settisk(firm.settings, {.vystup = vystup, .filename = target, .zobrazit = false});
        user.call("tisk", {" přehled "});
    }

    /// Reads the message and puts it away.
    QString told()
    {
        const Message message = user.message();
        // A message with more than the OK button is a question, and it is declined.
        user.answer(message.buttons == Buttons::OK ? Button::OK : Button::Storno);
        return message.text;
    }

    // Walks the tree from top to bottom with its branches, so a group such as "Knihy" is listed as
    // well as the printouts in it.
    QStringList entries() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator item(&user.control<QTreeWidget>("sestavy")); *item; ++item)
            texts << (*item)->text(0);
        return texts;
    }

    QString layouts = firm.scratch("tisky");
    // Ends with a slash, so the tests append the file name directly.
    QString folder = firm.scratch("out/");
};

TEST_F(PrintDialog, PrintsTheCallersRowsToAPdfAndRemembersTheChoices)
{
    settisk(firm.settings, {.filename = folder});
    user.open("seznam");
    user.run([&] { user.form().tcmd(Command::tcmdprint); });
    user.snapshot("tisk");
    EXPECT_GT(user.control("udaj_tiskarny").width(), 100);
    EXPECT_EQ(user.text("sestava"), "Řádky");
    user.click("PDF");
    user.click("Zobrazit PDF soubor");
    // One page of the three is written, and it still counts itself as "strana 2 z 3": the range
    // picks from the finished pages and does not number them anew.
    user.fill("od", "2");
    user.fill("do", "2");
    user.snapshot("tisk_pdf");
    EXPECT_EQ(user.text("popis_vystupu"), "Formát: PDF\nUložení: " + folder);
    user.press("Alt+D");

    // The footer must be read before told(), which puts the message away.
    EXPECT_EQ(user.message().footer, folder + "Řádky.pdf");
    EXPECT_EQ(told(), "Soubor uložen.");
    const QString text = outputOf("pdftotext", {folder + "Řádky.pdf", "-"});
    EXPECT_TRUE(text.contains("řádek přehledu") && text.contains("strana 2 z 3")
                && !text.contains("strana 1"));
    EXPECT_EQ(user.formName(), "seznam");
    EXPECT_EQ(gettisk(firm.settings).vystup, PrintSettings::Pdf);
    // The click above switched the viewer off, and the dialog stored that with the output.
    EXPECT_FALSE(gettisk(firm.settings).zobrazit);
}

TEST_F(PrintDialog, APdfThatNoProgramCanShowIsStillReportedWritten)
{
    // The test platform has no program that opens files, as a computer without a PDF viewer.
    settisk(firm.settings, {.vystup = PrintSettings::Pdf, .filename = folder, .zobrazit = true});
    user.open("seznam");
    user.run([&] { user.form().tcmd(Command::tcmdprint); });
    user.press("Alt+D");

    const Message message = user.message();
    EXPECT_EQ(message.footer, folder + "Řádky.pdf");
    // The failed viewer is mentioned in the details, while the main text still says that the file
    // is saved.
    EXPECT_TRUE(message.expanded.contains("nepodařilo spustit")) << message.expanded.toStdString();
    EXPECT_EQ(told(), "Soubor uložen.");
    EXPECT_TRUE(QFile::exists(folder + "Řádky.pdf"));
}

TEST_F(PrintDialog, AsksForThePeriodAndGivesOneOnlyForOutput)
{
    // Down moves to "Za období", whose od_do makes Enter ask for a period first. The results
    // differ: 100 when the period is cancelled, 1 after output, 0 when the dialog itself is left.
    openWith(PrintSettings::Pdf, folder);
    user.press("Down Enter Esc");
    EXPECT_EQ(user.result(), Value(100));

    openWith(PrintSettings::Pdf, folder);
    user.press("Down Enter");
    user.click("Vybraný měsíc");
    user.click("OK");
    told();
    EXPECT_EQ(user.result(), Value(1));
    // The body prints both ends of the chosen month and then the parameter, which arrives trimmed
    // and in capitals although the call passed " přehled ".
    EXPECT_TRUE(
        outputOf("pdftotext", {folder + "Za období.pdf", "-"}).contains("01.01.2026 31.01.2026 PŘEHLED"));

    openWith(PrintSettings::Pdf, folder);
    user.press("Esc");
    EXPECT_EQ(user.result(), Value(0));
}

TEST_F(PrintDialog, AFailedOutputSaysSoAndGivesZero)
{
    const QString missing = firm.scratch("missing/");
    const std::tuple<int, QString, QString> cases[] = {
        {PrintSettings::Image, "", "Není zadán adresář pro uložení souboru."},
        {PrintSettings::Image, missing, "Během generování souboru došlo k chybě."},
    };
    // For images a bad folder ends the dialog with 0, while for a PDF the dialog stays open and
    // lets the user correct it, as the tests below check.
    for (const auto& [vystup, target, text] : cases) {
        openWith(vystup, target);
        user.press("Enter");
        EXPECT_EQ(told(), text);
        EXPECT_EQ(user.result(), Value(0));
    }
}

TEST_F(PrintDialog, StaysOpenWithoutAPdfFolderOrAPrinter)
{
    // A spooler of the test's own with no queue, whatever printers the computer has.
    const FakeSpooler spooler(Queues{});
    ASSERT_TRUE(nactitiskarny().empty());
    openWith(PrintSettings::Pdf, "");
    user.press("Enter");
    EXPECT_EQ(told(), "Není zadaná adresa pro uložení souboru.");
    // The focus goes to the field that has to be filled in.
    EXPECT_EQ(user.focused(), "adresar_pdf");
    user.click("Tiskárna");
    user.click("tisknout");
    EXPECT_EQ(told(), "Není zvolena žádná tiskárna.");
    EXPECT_EQ(user.formName(), "tisk");
}

TEST_F(PrintDialog, TheFolderOfAPdfIsTypedAndOneThatDoesNotExistIsRefusedByName)
{
    settisk(firm.settings, {.vystup = PrintSettings::Pdf, .filename = folder});
    user.open("seznam");
    user.run([&] { user.form().tcmd(Command::tcmdprint); });
    const QString missing = firm.scratch("chybi");
    // A relative path is refused like a missing one, and the footer repeats it just as it was
    // typed.
    for (const QString& typed : {missing, QString("relativni/cesta")}) {
        user.fill("adresar_pdf", typed);
        user.press("Alt+D");
        const Message message = user.message();
        EXPECT_EQ(message.footer, typed);
        EXPECT_EQ(told(), "Adresář pro uložení souboru neexistuje.");
        EXPECT_EQ(user.formName(), "tisk");
        EXPECT_EQ(user.focused(), "adresar_pdf");
    }

    // A folder typed without its last slash is taken as one.
    QDir().mkpath(missing);
    user.fill("adresar_pdf", missing);
    user.press("Alt+D");
    EXPECT_EQ(user.message().footer, missing + "/Řádky.pdf");
    EXPECT_EQ(told(), "Soubor uložen.");
    EXPECT_TRUE(QFile::exists(missing + "/Řádky.pdf"));
    // The folder is stored with the slash added, so the next file name can be joined to it.
    EXPECT_EQ(gettisk(firm.settings).filename, missing + '/');
}

TEST_F(PrintDialog, APrinterThatHasGoneIsNotReplacedByAnother)
{
    const PrintRun run{firm.context, {.printout = Catalogue(layouts).printouts().at(0)}};
    // Empty until toPrinter returns, so the last check tells a returned false from a call that
    // never finished.
    std::optional<bool> printed;
    user.run([&] { printed = run.toPrinter("Zmizelá", nullptr); });
    EXPECT_EQ(user.message().expanded, "Tiskárna Zmizelá není dostupná.");
    told();
    EXPECT_EQ(printed, false);
}

TEST_F(PrintDialog, SendsTheChosenPagesAndCopiesToTheSpooler)
{
    const FakeSpooler spooler(Queues{{.name = "Kancelar", .location = "2. patro"}});
    settisk(firm.settings, {.kopii = 2});
    user.call("tisk", Arguments{"Přehled"}.with(Seznam({workspace, "seznam"}).printData()));
    EXPECT_EQ(user.text("tiskarna"), "Kancelar");
    EXPECT_EQ(nactitiskarny().at(0).location, "2. patro");
    // The end of the range stays open, so pages 2 and 3 are sent.
    user.fill("od", "2");
    user.press("Alt+T");
    EXPECT_EQ(user.result(), Value(1));

    const std::vector<FakeSpooler::Job> jobs = spooler.jobs();
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(jobs[0].name, "Řádky");
    const QString pdf = firm.scratch("job.pdf");
    writeFile(pdf, jobs[0].document);
    // Qt either asks the spooler for the copies or paints them itself.
    EXPECT_EQ(jobs[0].copies * outputOf("qpdf", {"--show-npages", pdf}).toInt(), 2 * 2);
    const QString text = outputOf("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("strana 2 z 3") && text.contains("strana 3 z 3") && !text.contains("strana 1"));
}

/// The dialog names the print dialog of the system that it runs on, not that of another.
TEST_F(PrintDialog, NamesTheSystemsOwnPrintDialog)
{
    const FakeSpooler spooler(Queues{{.name = "Kancelar"}});
    user.call("tisk", {"Přehled"});
    EXPECT_FALSE(user.sees("Dialogové okno Windows"));
    user.click("Systémové dialogové okno tisku");
    user.snapshot("tisk_systemove_okno");
    EXPECT_EQ(user.text("nadpis_vystupu"), "Výstup na tiskárnu:");
    EXPECT_EQ(user.text("popis_vystupu"), "Systémové dialogové okno tisku");
    user.press("Esc");
    // Leaving with Esc prints nothing but still keeps the chosen kind of output.
    EXPECT_TRUE(gettisk(firm.settings).moznosti);
}

TEST_F(PrintDialog, OffersTheSystemsDefaultPrinterFirst)
{
    const FakeSpooler spooler(Queues{{.name = "Kancelar"}, {.name = "Archiv"}, {.name = "Sklad"}});
    QStringList names;
    for (const InstalledPrinter& printer : nactitiskarny())
        names << printer.name;
    // The order of the spooler is kept: sorted by name, Archiv would come first and be offered in
    // place of Kancelar.
    EXPECT_EQ(names, QStringList({"Kancelar", "Archiv", "Sklad"}));
    user.call("tisk", {"Přehled"});
    EXPECT_EQ(user.text("tiskarna"), "Kancelar");
}

TEST_F(PrintDialog, AStoredPrinterThatIsAwayIsKeptUntilTheUserChoosesAnother)
{
    // The choice is either the key Down, a name to type, or empty when the user leaves the printer
    // alone. What the dialog shows and what the settings hold afterwards are checked apart,
    // because they may differ.
    struct Case {
        bool spooler;
        QString stored;
        QString choice;
        QString shown;
        QString kept;
    };
    const Case cases[] = {
        // Not in the list: another is shown, the stored one stays.
        {true, "Sklad", "", "Kancelar", "Sklad"},
        // No spooler at all: nothing is shown.
        {false, "Sklad", "", "", "Sklad"},
        // Whatever the user chooses replaces it, also the printer shown meanwhile.
        {true, "Sklad", "Down", "Archiv", "Archiv"},
        {true, "Sklad", "Kancelar", "Kancelar", "Kancelar"},
        // A printer that answers to the stored name is the one kept.
        {true, "arch", "", "Archiv", "Archiv"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE((test.stored + ' ' + test.choice).toStdString());
        // Lives for one case, so its queues are gone before the next case sets up its own.
        std::optional<FakeSpooler> spooler;
        if (test.spooler)
            spooler.emplace(Queues{{.name = "Kancelar"}, {.name = "Archiv"}});
        settisk(firm.settings, {.tiskarna = test.stored});
        user.call("tisk", {"Přehled"});
        if (test.choice == u"Down") {
            user.focus("tiskarna");
            user.press("Down");
        } else if (!test.choice.isEmpty()) {
            user.fill("tiskarna", test.choice);
        }
        EXPECT_EQ(user.text("tiskarna"), test.shown);
        // Esc stores the settings too, so the kept printer can be checked without printing.
        user.press("Esc");
        EXPECT_EQ(user.result(), Value(0));
        EXPECT_EQ(gettisk(firm.settings).tiskarna, test.kept);
    }
}

TEST_F(PrintDialog, AJobThatTheSpoolerRefusesIsToldAndGivesZero)
{
    // The first queue takes no jobs at all; the second answers with an error, whose text must
    // reach the user. In both cases the details give the reason and no job is left.
    const std::pair<FakeSpooler::Queue, QString> cases[] = {
        {{.name = "Kancelar", .acceptingJobs = false}, "Tiskárna Kancelar nepřijímá tiskové úlohy."},
        {{.name = "Kancelar",
          .refusal = IPP_STATUS_ERROR_NOT_POSSIBLE,
          .refusalMessage = "Quota limit reached."},
         "Tiskový systém úlohu odmítl: Quota limit reached."},
    };
    for (const auto& [queue, expanded] : cases) {
        const FakeSpooler spooler(Queues{queue});
        settisk(firm.settings, {});
        user.call("tisk", {"Přehled"});
        user.press("Alt+T");
        EXPECT_EQ(user.message().expanded, expanded);
        EXPECT_EQ(told(), "Sestavu se nepodařilo vytisknout.");
        EXPECT_EQ(user.result(), Value(0));
        EXPECT_TRUE(spooler.jobs().empty());
    }
}

TEST_F(PrintDialog, ABrokenLayoutIsNamedAndLeavesTheOldFileAndTheOtherPrintouts)
{
    // The two layouts break at different times. "c" is not valid TOML and is reported when the
    // dialog opens, which still offers the rest. "a" can be read, but its unknown field is found
    // only when it is drawn.
    addLayout("a", "text = 'Řádky'", "body = '{nic}'");
    addLayout("c", "text = 'Vadná'", "body = [");
    writeFile(folder + "Řádky.pdf", "old");
    openWith(PrintSettings::Pdf, folder);
    EXPECT_TRUE(user.message().expanded.startsWith("c.toml:2: "));
    told();
    user.press("Enter");
    EXPECT_EQ(user.message().expanded, "a.toml:2: neznámý údaj nic");
    told();
    EXPECT_EQ(user.result(), Value(0));
    // The layout failed before anything was written, so the earlier PDF keeps its contents.
    EXPECT_EQ(readFile(folder + "Řádky.pdf"), "old");
}

TEST_F(PrintDialog, WithoutAnyLayoutsTheInstallationIsBlamed)
{
    QDir(layouts).removeRecursively();
    user.call("tisk", {"Přehled"});
    EXPECT_EQ(told(), "Chyba instalace.");
    EXPECT_EQ(user.formName(), "");
}

TEST_F(PrintDialog, OffersWhatSuitsTheFormTheBooksAndTheVatStatus)
{
    // The name has to match as a whole: "Přehledy" does not find the layouts for PŘEHLED.
    user.call("tisk", {"Přehledy"});
    EXPECT_EQ(told(), "Pro tuto sestavu není definován žádný tisk.");

    addLayout("c", "text = 'Peněžní', ucto = 'JÚ'", "body = ''");
    addLayout("d", "text = 'Daň v knize', parent = 'Knihy', neplatce = false", "body = ''");
    addLayout("e", "text = 'Daň', key = 1, neplatce = false, datum = true", "body = ''");
    firm.context.oschook.platcedph = 1;
    openWith(PrintSettings::Pdf, folder);
    // "Peněžní" and "Daň v knize" are in the folder but must not be in the list.
    EXPECT_EQ(entries(), QStringList({"Daň", "Knihy", "Řádky", "Za období"}));
    EXPECT_TRUE(user.sees("datum"));
    user.press("Alt+N");
    EXPECT_EQ(told(), "Vyberte formulář k tisku.");
    // Down moves to the group "Knihy", which is no printout, so both buttons are disabled and the
    // date field disappears.
    user.press("Down");
    EXPECT_FALSE(user.isEnabled("tisknout") || user.isEnabled("Náhled") || user.sees("datum"));
}

TEST_F(PrintDialog, ThePreviewShowsAllPagesAndKeepsItsZoom)
{
    user.call("tisk", Arguments{"Přehled"}.with(Seznam({workspace, "seznam"}).printData()));
    user.fill("do", "1");
    user.press("Alt+N");
    user.snapshot("retropreview");
    // The range ends at page 1, yet the preview shows all three: it limits output, not viewing.
    EXPECT_EQ(user.text("strana"), "strana 1 z 3");
    EXPECT_EQ(user.form().size(), workspace.size());
    user.press("End");
    EXPECT_EQ(user.text("strana"), "strana 3 z 3");
    user.click("back");
    EXPECT_EQ(user.text("strana"), "strana 2 z 3");
    user.fill("stranky", "4 stránky");
    user.fill("zoom", "Celá stránka");
    user.snapshot("retropreview_4");
    user.press("Esc");
    EXPECT_EQ(user.result(), Value(0));
    EXPECT_EQ(gettisk(firm.settings).zoomlevel, 301);

    // A stored level out of range is brought into it in two parts. Hundreds of 0 become 1 and 9
    // become 3; a rest of 12 or 15 becomes 5, while 5 and 7 stay. So 907 is used as 307.
    for (const auto& [stored, used] : {std::pair(5, 105), {312, 305}, {215, 205}, {907, 307}})
        EXPECT_EQ(Retropreview(workspace, "", {report::Page{.size = {10, 10}}}, stored).zoomlevel(), used);
}

// Runs in the whole program with a real list and its own layouts, not with those of the fixture
// above.
class PrintCommand : public testing::Test, public Program {};

TEST_F(PrintCommand, LeadsFromAListToItsPreviewAndBack)
{
    user.resize(790, 500);
    user.open("kod_banky");
    user.press("Ctrl+P");
    ASSERT_EQ(user.formName(), "tisk");
    user.snapshot("tisk_small");
    // Once the preview is open, Ctrl+P and Ctrl+N must not lead away from it. Esc then goes
    // straight back to the list, past the dialog.
    user.press("Alt+N Ctrl+P Ctrl+N");
    EXPECT_EQ(user.formName(), "retropreview");
    user.snapshot("retropreview_small");
    user.press("Esc");
    EXPECT_EQ(user.formName(), "kod_banky");
}

} // namespace
} // namespace zepo
