/*
 * Lets the user pick a printout and send it to a printer, an image or a PDF, or see a preview. The
 * controls are bound to m_settings and a few members, and a refresh recomputes the texts, the
 * visible page and the enabled buttons from them. Both commands check what was entered, ask for
 * the printout's parameters, collect the caller's data and hand everything over as a PrintRun. The
 * result is preset to Abandoned and replaced on the way out, and the settings are stored when the
 * dialog closes.
 */
#include "report/tisk.h"

#include "core/context.h"
#include "programy/framework/dialog_bands.h"
#include "programy/framework/icons.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/small_dialogs.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"
#include "report/printout_tree.h"
#include "report/retropreview.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>

namespace zepo {

namespace {

/// The problems of the unreadable layout files that seem to belong to the form.
QStringList problemsOf(const QString& formName, const Catalogue& catalogue)
{
    QStringList problems;
    for (const auto& [path, problem] : catalogue.problems()) {
        QFile file(path);
        // These layouts could not be loaded, so their raw text is searched for the form's name. A
        // file that cannot even be opened counts as belonging to the form, because nothing rules
        // it out.
        if (!file.open(QIODevice::ReadOnly)
            || QString::fromUtf8(file.readAll()).contains(formName, Qt::CaseInsensitive))
            problems << problem;
    }
    return problems;
}

/// A line or two that never widen the dialog.
QLabel& detailLabel(Pform& form, const QString& name, const std::function<QString()>& text)
{
    QLabel& detail = label("");
    detail.setObjectName(name);
    // Printer names and comments come from the system, and plain text keeps any markup in them
    // from being interpreted.
    detail.setTextFormat(Qt::PlainText);
    detail.setAlignment(Qt::AlignTop);
    // The ignored width lets a long text be cut instead of stretching the dialog. The minimum of
    // 32 average characters keeps the label from shrinking to nothing.
    detail.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    detail.setMinimumWidth(32 * detail.fontMetrics().averageCharWidth());
    // The function is called again at each refresh, so what it captures must live as long as the
    // form.
    form.onRefresh([&detail, text] { detail.setText(text()); });
    return detail;
}

/// The printer's own dialog of the system, shown before printing.
const QString systemDialog = "Systémové dialogové okno tisku";

} // namespace

std::unique_ptr<Pform> Tisk::open(const Opening& opening, const Catalogue& catalogue)
{
    const Context& context = opening.workspace.context();
    const QString formName = opening.arguments[0].as<QString>();
    std::vector<Printout> printouts = catalogue.offeredFor(formName, context);
    const QStringList problems = problemsOf(formName.trimmed(), catalogue);
    // Unreadable layouts are reported first, and the dialog still opens if other printouts are
    // left. Just one of the three messages appears.
    if (!problems.isEmpty())
        context.messagebox(printError("Některé tiskové sestavy nelze načíst.", problems.join('\n')));
    else if (catalogue.printouts().empty())
        context.messagebox(
            printError("Chyba instalace.",
                       "Nelze najít některé komponenty programu. Zkuste program znovu přeinstalovat."));
    else if (printouts.empty())
        context.messagebox(printError("Pro tuto sestavu není definován žádný tisk."));
    return printouts.empty() ? nullptr : std::make_unique<Tisk>(opening, std::move(printouts));
}

// The printers and settings are read first, then the stored printer is matched to the list, and
// only after that are the controls built, since they bind to the corrected values.
Tisk::Tisk(const Opening& opening, std::vector<Printout> printouts)
    : Pform(opening, Kind::Modal),
      ui(*this),
      m_tree(*new PrintoutTree(std::move(printouts))),
      m_printers(nactitiskarny()),
      m_settings(gettisk(context().oreg)),
      m_datum(context().today())
{
    // The blank entry gives printer() something to return. Its empty name later makes output()
    // refuse to print.
    if (m_printers.empty())
        m_printers.emplace_back();
    // A stored beginning of a name is enough: "Sklad" finds "Sklad 2". An empty stored name
    // matches the first printer, which makes that one the default.
    const auto stored = std::ranges::find_if(m_printers, [this](const InstalledPrinter& candidate) {
        return candidate.displayName.startsWith(m_settings.tiskarna, Qt::CaseInsensitive);
    });
    if (stored == m_printers.end())
        m_absentPrinter = m_settings.tiskarna;
    // An exact name stays as it is. Otherwise the setting takes the full name of the match, or of
    // the first printer, because printer() looks for exact names.
    if (std::ranges::count(m_printers, m_settings.tiskarna, &InstalledPrinter::displayName) == 0)
        m_settings.tiskarna = (stored == m_printers.end() ? m_printers.front() : *stored).displayName;

    const QString suffix = arguments()[1].as<QString>();
    setWindowTitle(suffix.isEmpty() ? "Tisk" : "Tisk - " + suffix);
    setWindowIcon(icon("tisk"));
    setHelpId(165);
    setRightClickMenu({});
    // Stays in force for the close box and for a cancelled question, since neither sets another
    // result.
    setNavratovykod(int(Abandoned));

    // The date field shows just for printouts that have datum set.
    const auto hasDate = [this] { return m_tree.chosen() && m_tree.chosen()->datum; };
    QWidget& range = row(
        {"Stránky od", ui.spinner(m_firstPage, 1, 999).named("od"), "do",
         ui.spinner(m_lastPage, 1, 999).named("do"), "Datum",
         ui.date(m_datum).named("datum").tip("Datum, které bude vytištěno na dokladu").visibleWhen(hasDate),
         stretch()});
    setContent(
        bands({band(Look::DialogMiddle, row({column({m_tree, summary()}), column({outputPages(), range})})),
               buttons()}),
        false);

    // The summary, the date field and the buttons depend on the chosen printout, so moving in the
    // tree has to refresh them.
    connect(&m_tree, &QTreeWidget::currentItemChanged, this, &Pform::refresh);
    // Runs however the dialog ends, Storno included. An absent printer's name goes back into the
    // copy, so the substitute shown meanwhile does not replace the user's stored choice.
    connect(this, &Pform::closing, this, [this] {
        PrintSettings kept = m_settings;
        if (!m_absentPrinter.isEmpty())
            kept.tiskarna = m_absentPrinter;
        settisk(context().oreg, kept);
    });
}

QWidget& Tisk::outputPages()
{
    Poptiongroup& choice =
        ui.options(m_settings.vystup, numbered({"Tiskárna", "Obrázek", "PDF"})).horizontal().named("vystup");
    choice.option(0).setStatusTip("Tisk na tiskárnu");
    choice.option(1).setStatusTip("Tisk do souboru");

    auto* stack = new QStackedWidget;
    // The pages must stand in the order of the options above: vystup counts from 1 and the stack
    // from 0, so PDF, 3, shows page 2.
    for (QWidget* page : {&printerPage(), &imagePage(), &pdfPage()})
        stack->addWidget(page);
    onRefresh([this, stack] { stack->setCurrentIndex(m_settings.vystup - 1); });
    return group("Výstup", column({choice, *stack}));
}

QWidget& Tisk::printerPage()
{
    QStringList names;
    for (const InstalledPrinter& installed : m_printers)
        names << installed.displayName;
    // Takes a pointer to a member and reads it through printer() at each refresh, so the details
    // follow the printer chosen in the list.
    const auto detail = [this](QString InstalledPrinter::*member) -> QLabel& {
        return detailLabel(*this, "udaj_tiskarny", [this, member] { return printer().*member; });
    };
    Pcombobox& choice = ui.combo(m_settings.tiskarna, verbatim(names)).chars(28).named("tiskarna").wide();
    // Qt emits `activated` when the user picks an item, not when code sets one. Picking the
    // printer already shown counts as well, and from then on it is the one stored.
    connect(&choice, &QComboBox::activated, this, [this] { m_absentPrinter.clear(); });
    return fields({
        {"Výběr tiskárny", choice},
        {"Název tiskárny", detail(&InstalledPrinter::name)},
        {"Port připojení tiskárny", detail(&InstalledPrinter::port)},
        {"Tiskový ovladač", detail(&InstalledPrinter::driver)},
        {"Komentář", detail(&InstalledPrinter::comment)},
        {"Umístění", detail(&InstalledPrinter::location)},
        {"Počet kopií", ui.spinner(m_settings.kopii, 1, 10).named("kopii")},
        {ui.check(m_settings.moznosti, systemDialog)},
        {ui.check(m_settings.cernobile, "Tisknout černobíle")},
    });
}

// The folder is the same setting that the PDF page edits, so a change on one page shows on the
// other. Here it can be picked but not typed.
QWidget& Tisk::imagePage()
{
    return fields({
        {"Formát souboru", ui.combo(m_settings.format, verbatim(imageFormats)).named("format")},
        {"Adresář", ui.say(m_settings.filename).wide().tip("Adresář pro uložení obrázku"),
         folderButton().named("adresar_obrazku").tip("Vyberte adresář pro uložení obrázku")},
        {ui.check(m_settings.zobrazit, "Zobrazit obrázek")},
    });
}

QWidget& Tisk::pdfPage()
{
    constexpr int longestPath = 4096;
    // Kept in a member so that takePdfFolder can return the focus to the field after a wrong
    // entry.
    m_pdfFolder = &ui.text(m_settings.filename)
                       .limit(longestPath)
                       .chars(28)
                       .named("adresar_pdf")
                       .tip("Adresář pro uložení souboru")
                       .wide();
    Poptiongroup& kind = ui.options(m_settings.postscript, numbered({"PostScript", "Obrázek"}))
                             .horizontal()
                             .named("postscript");
    kind.option(0).setToolTip("Text v souboru lze vyhledávat a kopírovat");
    kind.option(1).setToolTip("Každá stránka je uložena jako obrázek");
    return fields({
        {"Druh souboru", kind},
        {"&Adresář", *m_pdfFolder,
         folderButton().named("vybrat_adresar_pdf").tip("Vyberte adresář pro uložení souboru")},
        {ui.check(m_settings.zobrazit, "Zobrazit PDF soubor")},
    });
}

Pcommand& Tisk::folderButton()
{
    const auto choose = [this] {
        // The system's folder browser has a caption and no room for a text.
        const QString folder = chooseFolder(*this, "Vybrat adresář", m_settings.filename);
        // Stored folders end with a slash: "D:/tisk" becomes "D:/tisk/", and "D:/" stays. An empty
        // answer stays empty, because "/" alone would mean the root.
        m_settings.filename = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
        refresh();
    };
    return ui.button("", choose).picture("exp");
}

QWidget& Tisk::summary()
{
    QLabel& chosen = label("Vybraná sestava:");
    QLabel& output = detailLabel(*this, "nadpis_vystupu", [this] { return outputSummary().first; });
    setLook(&chosen, Look::Strong);
    setLook(&output, Look::Strong);
    QLabel& details =
        detailLabel(*this, "popis_vystupu", [this] { return outputSummary().second.join('\n'); });
    // Three lines are the most outputSummary gives (printer, copies, black and white). The fixed
    // height keeps the layout still when the output changes.
    details.setFixedHeight(3 * details.fontMetrics().lineSpacing());
    return column({chosen,
                   detailLabel(*this, "sestava",
                               [this] { return m_tree.chosen() ? m_tree.chosen()->text : QString(); }),
                   output, details});
}

// Gives the heading and the detail lines for the current settings. The two labels in summary()
// call it separately and take one half each.
std::pair<QString, QStringList> Tisk::outputSummary() const
{
    const QString folder = "Uložení: " + m_settings.filename;
    if (m_settings.vystup == PrintSettings::Image)
        return {"Generování obrázku:", {"Formát: " + m_settings.format, folder}};
    if (m_settings.vystup == PrintSettings::Pdf)
        return {"Generování PDF souboru:", {"Formát: PDF", folder}};
    // When the system's dialog is to be shown, its name stands in place of the printer and the
    // number of copies.
    if (m_settings.moznosti)
        return {"Výstup na tiskárnu:", {systemDialog}};
    QStringList lines{m_settings.tiskarna, "Počet kopií " + QString::number(m_settings.kopii)};
    if (m_settings.cernobile)
        lines << "Černobíle";
    return {"Výstup na tiskárnu:", lines};
}

QWidget& Tisk::buttons()
{
    const auto isPrintout = [this] { return m_tree.chosen() != nullptr; };
    Pcommand& run = ui.button("&Tiskárna", [this] { output(); })
                        .named("tisknout")
                        .picture("tisk")
                        .tip("Generování tiskové sestavy do zvoleného výstupu")
                        .enabledWhen(isPrintout);
    // The caption names the chosen output: vystup 2 takes index 1, "&Obrázek". The access key
    // changes with it.
    onRefresh([this, &run] {
        run.setText(QStringList{"&Tiskárna", "&Obrázek", "P&DF"}[m_settings.vystup - 1]);
    });
    setDefaultButton(run);
    return buttonBand(
        {stretch(), run,
         ui.button("&Náhled", [this] { preview(); })
             .picture("preview")
             .tip("Zobrazí náhled sestavy")
             .enabledWhen(isPrintout),
         ui.button("Storno", [this] { closeWith(int(NoOutput)); }).picture("cancel").cancels()});
}

const InstalledPrinter& Tisk::printer() const
{
    // The result is used without a check for the end of the list. That holds because the
    // constructor sets tiskarna to a name from the list and the combo box offers the same names.
    // Code that assigns tiskarna must keep to this.
    return *std::ranges::find(m_printers, m_settings.tiskarna, &InstalledPrinter::displayName);
}

void Tisk::keyPressEvent(QKeyEvent* event)
{
    // Esc is Storno, which gives another result than the close box.
    if (event->key() == Qt::Key_Escape)
        closeWith(int(NoOutput));
    else
        Pform::keyPressEvent(event);
}

// The checks come before prepare(), so the user is not asked for parameters of a printout that
// cannot be made. A failed check leaves the dialog open for a correction.
void Tisk::output()
{
    const bool toPrinter = m_settings.vystup == PrintSettings::Printer;
    if (m_settings.vystup == PrintSettings::Pdf && !takePdfFolder())
        return;
    if (!hasLayout())
        return;
    if (toPrinter && printer().name.isEmpty()) {
        messagebox(printError("Není zvolena žádná tiskárna."));
        return;
    }
    // Without a run the user has cancelled a question. The dialog closes all the same, with the
    // result still Abandoned.
    if (const std::optional<PrintRun> run = prepare()) {
        // The system's print dialog runs a loop of its own.
        const Workspace::Waiting waiting(workspace());
        const bool made = toPrinter ? run->toPrinter(printer().name, window()) : run->toFile();
        // A printout that was not made gives NoOutput, so the caller can tell it from a finished
        // one.
        setNavratovykod(int(made ? Output : NoOutput));
    }
    zavrit();
}

bool Tisk::takePdfFolder()
{
    const QString typed = m_settings.filename.trimmed();
    if (typed.isEmpty()) {
        messagebox(printError("Není zadaná adresa pro uložení souboru."));
        focusOn(*m_pdfFolder);
        return false;
    }
    // Resolves dots and doubled slashes, so "D:/tisk/../pdf" is checked as "D:/pdf" and stored as
    // "D:/pdf/".
    const QString folder = QDir::cleanPath(typed);
    // A relative path is refused even if it exists, as its meaning would depend on the program's
    // working directory. The setting keeps what was typed until the folder passes.
    if (const QFileInfo found(folder); !found.isAbsolute() || !found.isDir()) {
        Message missing = printError("Adresář pro uložení souboru neexistuje.",
                                     "Zadejte celou cestu k existujícímu adresáři, nebo adresář vyberte "
                                     "tlačítkem vedle něj.");
        missing.footer = typed;
        messagebox(missing);
        focusOn(*m_pdfFolder);
        return false;
    }
    // cleanPath drops the closing slash except on a root such as "D:/", so it is added where it is
    // missing.
    m_settings.filename = folder.endsWith('/') ? folder : folder + '/';
    return true;
}

void Tisk::preview()
{
    if (!hasLayout())
        return;
    if (const std::optional<PrintRun> run = prepare()) {
        // Set before the pages are made, so a preview that yields none also ends with NoOutput.
        setNavratovykod(int(NoOutput));
        if (report::Pages pages = run->forPreview(); !pages.empty()) {
            Retropreview window(workspace(), run->job.printout.text, std::move(pages), m_settings.zoomlevel);
            window.exec();
            // The zoom goes back into the settings, which are stored when the dialog closes, and
            // the next preview starts with it.
            m_settings.zoomlevel = window.zoomlevel();
        }
    }
    zavrit();
}

// Must succeed before prepare(), which uses the chosen printout without checking for null. A
// chosen printout without a layout for this context is refused as well.
bool Tisk::hasLayout()
{
    if (m_tree.chosen() && !m_tree.chosen()->layoutFor(context()).isEmpty())
        return true;
    messagebox(printError("Vyberte formulář k tisku."));
    focusOn(m_tree);
    return false;
}

/// Nothing when the user cancels the printout's question.
std::optional<PrintRun> Tisk::prepare()
{
    PrintJob job{
        .printout = *m_tree.chosen(), .formName = arguments()[0].as<QString>(), .printdatum = m_datum};
    // The questions come before the data, so a cancelled one does not make the caller collect
    // anything.
    if (!askParameters(job))
        return std::nullopt;
    job.data = callersData();
    return PrintRun{context(), std::move(job), m_settings, m_firstPage, m_lastPage};
}

// Returns false just for a cancelled question. A printout that needs no period or day passes at
// once with its parameters untouched.
bool Tisk::askParameters(PrintJob& job)
{
    if (job.printout.od_do == Printout::Period) {
        OdDo question(workspace(), job.printout.modul);
        if (!question.ask())
            return false;
        job.parameters = {
            .od = question.odDatum(), .do_ = question.doDatum(), .druhdokladu = question.doklad};
    } else if (job.printout.od_do == Printout::UnpaidToDate) {
        FaNeuhrazene question(workspace());
        if (!question.ask())
            return false;
        // A single day is asked for here, so `od` keeps its default and `do_` holds the day.
        job.parameters = {.do_ = question.keDni, .firma = question.firma};
    }
    return true;
}

PrintData Tisk::callersData() const
{
    // Attached data wins over an attached form. The form is attached as a pointer, so the
    // attachment is a pointer to that pointer. A caller that is not Printable, or none at all,
    // gives empty data and not an error.
    if (const auto* data = arguments().attachment<PrintData>())
        return *data;
    const auto* caller = arguments().attachment<Pform*>();
    auto* printable = caller ? dynamic_cast<Printable*>(*caller) : nullptr;
    return printable ? printable->printData() : PrintData();
}

} // namespace zepo
