#pragma once

#include "programy/framework/binder.h"
#include "programy/framework/pform.h"
#include "report/print_run.h"
#include "report/printer_output.h"

namespace zepo {

class PrintoutTree;

/// The print dialog. Its arguments are the calling form's name and optionally a caption; attached is the
/// calling `Pform*`, which may be `Printable`, or `PrintData`.
class Tisk : public Pform {
public:
    enum Result {
        /// Storno, a preview, or a failure.
        NoOutput = 0,
        Output = 1,
        /// The close box, or a cancelled question.
        Abandoned = 100,
    };

    /// Null, after a message, when the catalogue has nothing for the caller.
    static std::unique_ptr<Pform> open(const Opening& opening, const Catalogue& catalogue);
    Tisk(const Opening& opening, std::vector<Printout> printouts);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget& outputPages();
    QWidget& printerPage();
    QWidget& imagePage();
    QWidget& pdfPage();
    Pcommand& folderButton();
    QWidget& summary();
    QWidget& buttons();
    [[nodiscard]] const InstalledPrinter& printer() const;
    [[nodiscard]] std::pair<QString, QStringList> outputSummary() const;

    void output();
    void preview();
    std::optional<PrintRun> prepare();
    /// Takes the typed folder of a PDF when it is one that exists, or says what is wrong with it.
    bool takePdfFolder();
    bool hasLayout();
    bool askParameters(PrintJob& job);
    [[nodiscard]] PrintData callersData() const;

    Binder ui;
    PrintoutTree& m_tree;
    /// Never empty: without a printer it holds a blank one.
    std::vector<InstalledPrinter> m_printers;
    PrintSettings m_settings;
    /// The stored printer when none of the list answers to it (a spooler down, a network printer off): the
    /// dialog shows another meanwhile, and the stored name stays until the user chooses a printer.
    QString m_absentPrinter;
    int m_firstPage = 1;
    int m_lastPage = 999;
    QDate m_datum;
    QWidget* m_pdfFolder = nullptr;
};

} // namespace zepo
