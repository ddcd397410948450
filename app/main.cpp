/*
 * Starts the program: it clears what killed runs left behind, loads Qt's Czech texts, checks that
 * shipped files are in place and hands over to `Application`. The plain dialogue is given to the
 * context first, so there is a way to tell of an error before the main window exists. An exception
 * that comes out of `run` is told through it as well, and the exit code is then 1.
 */
#include "app/application.h"
#include "platform/shipped.h"
#include "platform/termination.h"
#include "platform/working_folder.h"
#include "programy/firms/uvodni.h"
#include "programy/framework/guarded_application.h"
#include "programy/framework/workspace.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace {

using namespace zepo;

/// The dialogue until the main window takes over. It needs none of the shipped files.
class PlainDialogue : public Dialogue {
public:
    // The buttons that the message asks for are not looked at: the box has a single one, and the
    // answer is `Storno` however the box is closed.
    Button messagebox(const Message& message) override
    {
        QMessageBox box(QMessageBox::Critical, "ZEPO - daňová evidence a účetnictví", message.instruction);
        box.setInformativeText(message.text + "\n\n" + message.expanded);
        box.addButton("Storno", QMessageBox::RejectRole);
        box.exec();
        return Button::Storno;
    }
    void notice(const QString&) override {}
    void waitwind(const QString&) override {}
    void progressbar(const QString&, int) override {}
    void endProgress() override {}
};

bool isInstalledWhole()
{
    // `QFile::exists` holds for folders as well as files, so an entry may name either.
    const QStringList needed{"databaze/barvy.csv", "databaze/typ_dph.csv", "bmp/zepo.svg", "help"};
    return std::ranges::all_of(needed, [](const QString& name) { return QFile::exists(shippedPath(name)); });
}

void run(Context& context, const QString& spusteni)
{
    Application application(context);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &application.window(), &QWidget::close);
    // Declared after `application`, to which its callback keeps a reference, and therefore
    // destroyed before it.
    const TerminationRequest ending([&application] { application.requestEnd(); });
    Uvodni(application.window()).release();
    application.run(spusteni);
}

} // namespace

int main(int argc, char** argv)
{
    const GuardedApplication program(argc, argv);
    // What the program left when it was killed: copies of the books among it.
    removeAbandonedWorkingFolders();
    // Otherwise Qt would ask the program to quit when its last visible window closes, which may be
    // a mere message box shown before the main window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt does not take over an installed translator, so it has to live as long as the program
    // shows texts.
    QTranslator czech;
    if (czech.load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&czech);

    PlainDialogue dialogue;
    if (!isInstalledWhole()) {
        dialogue.messagebox(
            {.instruction = "Chyba zavádění programu",
             .text = "Nebyly nalezeny všechny potřebné části (knihovny) programu.",
             .expanded =
                 "Zřejmě nebyl program spuštěn ze svého adresáře, nebo není instalace kompletní. Zkuste program znovu nainstalovat.\nProgram musí být ukončen."});
        return 1;
    }

    Settings settings;
    Context context(settings, dialogue);
    try {
        // Without a parameter `value(1)` is an empty text, which means an ordinary start.
        run(context, QApplication::arguments().value(1));
    } catch (const std::exception& error) {
        dialogue.messagebox(procOnError(error));
        return 1;
    }
}
