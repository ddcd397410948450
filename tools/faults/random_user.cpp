/*
 * Takes random actions on the program's windows through User, one for each call of step. Dialogs
 * come first, then a pop-up, then the active form, and the main window now and then. Choices come
 * from the Random that the caller hands in, so the order and number of draws are part of what a
 * seed means: an added draw changes the steps after it.
 */
#include "tools/faults/random_user.h"

#include "tools/faults/worker.h"

#include <QDirIterator>

namespace zepo {
namespace {

// A name that stands several times is drawn more often: Tab has four places, Esc one. The list is
// split at spaces, so the space bar is spelt out.
const QStringList keys =
    QString(
        "Tab Tab Tab Tab Shift+Tab Enter Enter Enter Enter Space Space Up Down Down Down Left Right Right "
        "Home End PgUp PgDown Ctrl+Home Ctrl+End Backspace Del Ins Esc Ctrl+Tab Ctrl+Tab Ctrl+Enter Ctrl+Del "
        "Ctrl+N Ctrl+N Ctrl+E Ctrl+K Ctrl+P Ctrl+A Alt+Down Shift+Down Menu")
        .split(u' ');

// Split at the bar, which therefore cannot be among the texts. The last entry before the long one
// is three spaces, and 29.2.2025 is a day that does not exist.
const QStringList texts =
    QString(
        "0|1|2|7|21|100|-1|-|+|,|0,0001|12,5|99999999999999999|-9999999999|311|602010|1.1.|31.12.2026|"
        "29.2.2025|01011900|31129999|A|B|HL|EUR|N-101|Žluťoučký kůň|'|\"|%|%1|_|*|?|\\|(|<b>|{x}|=1/0|   ")
        .split(u'|')
    << QString(70, u'W');

std::vector<QWidget*> targetsIn(QWidget& within, bool buttonsOnly)
{
    std::vector<QWidget*> targets;
    for (QWidget* widget : within.findChildren<QWidget*>()) {
        // Tab bars count as buttons, and headers as targets even when they take no focus. Hidden,
        // disabled and empty widgets are left out, since a user could not click them to any
        // effect.
        const bool isButton = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTabBar*>(widget);
        const bool reacts = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QHeaderView*>(widget);
        if ((isButton || (reacts && !buttonsOnly)) && widget->isVisible() && widget->isEnabled()
            && !widget->size().isEmpty())
            targets.push_back(widget);
    }
    return targets;
}

QString nameOf(const QWidget& widget)
{
    // Line breaks in the text become spaces, so that a step stays on one line when it is said.
    return QString(widget.metaObject()->className()) + ' ' + widget.objectName() + ' '
           + widget.property("text").toString().left(30).simplified();
}

} // namespace

void writeNonsense(Random& random)
{
    QFile text("nesmysl.txt");
    QFile bytes("nesmysl.bin");
    if (!text.open(QIODevice::WriteOnly) || !bytes.open(QIODevice::WriteOnly))
        throw Error("Cannot write the files of nonsense.");
    constexpr int lines = 200;
    constexpr int longestJunk = 100;
    for (int line = 0; line < lines; ++line) {
        QStringList fields;
        for (int field = random.between(1, 8); field > 0; --field)
            fields << random.oneOf(texts);
        text.write((fields.join(random.chance(50) ? u';' : u'\t') + '\n').toUtf8());
        QByteArray junk(random.between(0, longestJunk), '\0');
        for (char& byte : junk)
            byte = char(random.between(0, 255));
        bytes.write(junk);
    }
}

void RandomUser::step()
{
    // The file dialog is answered at times; the print dialog, which would need a printer, never.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* files = qobject_cast<QFileDialog*>(modal); files && m_random.chance(50))
            return chooseFile(*files);
        return backOut();
    }

    QWidget* popup = QApplication::activePopupWidget();
    QWidget* form = popup ? popup : m_workspace.activeForm();
    const int choice = m_random.between(1, 100);
    // Of a hundred draws, 38 press, 20 type, 37 click in the form (the last 13 of them on buttons
    // only) and 5 click in the main window. While a message is shown, the draws for typing become
    // clicks in the form; without a form, clicks go to the main window.
    if (choice <= 38)
        press();
    else if (choice <= 58 && !m_user.hasMessage())
        type();
    else if (choice <= 95 && form)
        click(*form, choice > 82);
    else
        click(*m_workspace.window(), true);
}

void RandomUser::backOut()
{
    // Closing one window can uncover another, so this goes on until none is left, pop-ups before
    // dialogs.
    while (QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                               : QApplication::activeModalWidget())
        m_user.run([window] { window->close(); });
}

void RandomUser::chooseFile(QFileDialog& dialog)
{
    // Any file of the user's own folder is read, the data and their backups too. What is saved goes to a
    // new file or over the nonsense, for a file of the data written over is no fault of the program.
    QStringList files;
    for (QDirIterator found(QDir::currentPath(), QDir::Files, QDirIterator::Subdirectories); found.hasNext();)
        files << found.next();
    // A folder lists its files in no fixed order, and the same seed must choose the same file.
    files.sort();
    const QDir home = QDir::current();
    QString path = home.filePath("slozka");
    if (dialog.fileMode() == QFileDialog::Directory) {
        home.mkpath("slozka");
    } else if (dialog.acceptMode() == QFileDialog::AcceptSave) {
        // Three names are few enough for later saves to meet a file that is already there. They
        // take 70 saves in 100, and the two files of nonsense some 15 each.
        const QString name = "soubor" + QString::number(m_random.between(1, 3));
        path = home.filePath(m_random.chance(70)   ? name
                             : m_random.chance(50) ? "nesmysl.txt"
                                                   : "nesmysl.bin");
    } else if (!files.empty()) {
        path = m_random.oneOf(files);
    } else {
        return backOut();
    }
    m_user.run([this, &dialog, path, &home] {
        // The dialog takes a name in the folder that it shows.
        dialog.setDirectory(QFileInfo(path).absolutePath());
        dialog.selectFile(QFileInfo(path).fileName());
        // Names what the dialog has really selected, which may differ from the path asked for.
        say(m_user.formName() + ": choose " + home.relativeFilePath(dialog.selectedFiles().value(0)));
        // The file dialog's own accept, which takes the chosen name, is not public.
        static_cast<QDialog&>(dialog).accept();
    });
}

void RandomUser::press()
{
    QString key = m_random.oneOf(keys);
    // Of a hundred draws, 8 give a function key, the next 8 Ctrl and the next 4 Alt with a letter,
    // so 18 gives Alt. The key from the list is drawn in each case and then replaced.
    if (const int choice = m_random.between(1, 100); choice <= 8)
        key = "F" + QString::number(m_random.between(1, 12));
    else if (choice <= 20)
        key = QString(choice <= 16 ? "Ctrl+" : "Alt+") + QChar(m_random.between('A', 'Z'));
    say(m_user.formName() + ": press " + key);
    m_user.press(key);
}

void RandomUser::type()
{
    const QString text = m_random.oneOf(texts);
    say(m_user.formName() + ": type " + text.left(30) + " into " + m_user.focused());
    m_user.type(text);
}

void RandomUser::click(QWidget& within, bool buttonsOnly)
{
    const std::vector<QWidget*> targets = targetsIn(within, buttonsOnly);
    QWidget& target = targets.empty() ? within : *m_random.oneOf(targets);
    // Only the widget passed in can be hidden here, as targetsIn returns visible ones.
    if (!target.isVisible())
        return;
    // Rows, tabs and check marks begin at the top left.
    const QRect area = m_random.chance(50) ? target.rect() : target.rect() & QRect(0, 0, 300, 100);
    const QPoint at = pointIn(area);
    const int choice = m_random.between(1, 100);
    const auto announce = [&](const QString& action) {
        say(QString("%1: %2 %3 at %4,%5")
                .arg(m_user.formName(), action, nameOf(target))
                .arg(at.x())
                .arg(at.y()));
    };
    // Outside the main window the first 15 draws fall through to a drag, which then has 20 chances
    // in 100 instead of 5.
    if (choice <= 15 && target.window() == m_workspace.window()) {
        announce("double-click");
        m_user.doubleClick(target, at);
    } else if (choice <= 20) {
        announce("drag");
        m_user.drag(target, at, pointIn(area));
    } else {
        announce(choice <= 26 ? "right-click" : "click");
        m_user.click(target, at, choice <= 26 ? Qt::RightButton : Qt::LeftButton);
    }
}

QPoint RandomUser::pointIn(const QRect& area)
{
    // The right and bottom of a QRect are the last points inside it: a width of 300 from 0 gives x
    // from 0 to 299.
    const int x = m_random.between(area.left(), area.right());
    return {x, m_random.between(area.top(), area.bottom())};
}

} // namespace zepo
