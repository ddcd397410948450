/*
 * Lets an administrator type or load SQL, runs it in a session kept while the window lives, and
 * shows output and errors. In immediate mode `execute` takes only the last line; otherwise it runs
 * the whole text, files it in `m_acode` and clears the box. `m_ncode` is the position in that
 * history. `getcode` is the one place that moves it, so stepping, clearing and loading all go
 * through it.
 */
#include "programy/firms/console.h"

#include "core/context.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "programy/firms/administrator.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/workspace.h"

#include <QDir>
#include <QFontDatabase>

namespace zepo {
namespace {

QPlainTextEdit& codeBox(const QString& name, const QString& description)
{
    auto* box = new QPlainTextEdit;
    box->setObjectName(name);
    box->setAccessibleName(description);
    box->setPlaceholderText(description);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of being typed, so the keyboard can leave the box.
    box->setTabChangesFocus(true);
    return *box;
}

} // namespace

std::unique_ptr<Pform> Console::create(const Opening& opening)
{
    if (administratorOnly(opening.workspace.context(), "Konzola okna Command", "Otevřít konzolu",
                          "může příkazy v konzole spouštět"))
        return std::make_unique<Console>(opening);
    return nullptr;
}

Console::Console(const Opening& opening)
    : Pform(opening, Kind::Modal),
      m_code(codeBox("edtCode", "Příkazy SQL")),
      m_output(codeBox("edtOutput", "Výsledky"))
{
    setWindowTitle("Konzola okna Command");
    setWindowStyle({.characters = {100, 26}});
    setRightClickMenu({});
    m_output.setReadOnly(true);
    m_code.installEventFilter(this);
    connect(&m_code, &QPlainTextEdit::textChanged, this, &Pform::refresh);
    setContent(column({m_code, makeButtons(), m_output}));
}

QWidget& Console::makeButtons()
{
    const auto hasText = [this] { return !m_code.document()->isEmpty(); };
    const auto step = [this](const QString& caption, int by) -> Pcommand& {
        Pcommand& button = ui.button(caption, [this, by] { getcode(m_ncode + by); });
        button.setFixedWidth(button.sizeHint().height());
        // With three entries and a new text at 3, "<" leads to 2, and from there ">" is disabled,
        // as 3 is no entry.
        return button.enabledWhen([this, by] { return m_ncode + by >= 0 && m_ncode + by < m_acode.size(); });
    };
    return row({ui.button("&Spustit", [this] { execute(); }).named("cmdExecute").enabledWhen(hasText),
                ui.button("&Vymazat", [this] { clear(); }).named("cmdClear").enabledWhen(hasText),
                step("<", -1).named("cmdPrevious").tip("Předchozí text"),
                step(">", 1).named("cmdNext").tip("Další text"),
                ui.button("&Nahrát", [this] { load(); }).named("cmdLoad").tip("Nahrát program z disku"),
                stretch(), ui.check(m_lexecuteimmediately, "Emulovat okno Command").named("chkImmediate")});
}

bool Console::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_code && event->type() == QEvent::KeyPress && m_lexecuteimmediately) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Runs before the box handles the key, while the typed line is still the last one; after
        // the line break the last line would be empty. Elsewhere in the text Enter runs nothing.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_code.textCursor().atEnd())
            execute();
    }
    return Pform::eventFilter(watched, event);
}

void Console::execute()
{
    const QString text = m_code.toPlainText();
    if (m_lexecuteimmediately)
        return run(text.section(u'\n', -1));
    run(text);
    // Filed before `clear`, which moves to `m_acode.size()`: with two entries there already, this
    // one gets index 2 and the position becomes 3.
    m_acode << text;
    clear();
}

void Console::run(const QString& script)
{
    try {
        // Opened at the first run and then reused. If opening throws, the optional stays empty and
        // the next run tries again.
        if (!m_session)
            m_session.emplace(db().path());
    } catch (const Error& error) {
        return reportError(error);
    }
    const SqlSession::Outcome outcome = m_session->run(script);
    if (!outcome.output.isEmpty())
        m_output.appendPlainText(outcome.output.join(u'\n'));
    // Done even after errors, since statements that went through may have changed data.
    workspace().aktualizujPrehledy();
    for (const SqlSession::StatementError& failed : outcome.errors)
        reportError(failed.error, failed.details);
}

void Console::getcode(qsizetype position)
{
    // Set before the text, whose change signal refreshes buttons that read it. At the end of the
    // history `value` gives an empty string, which serves as the new text.
    m_ncode = position;
    m_code.setPlainText(m_acode.value(position));
    // Enter runs a line only with the cursor at the end.
    m_code.moveCursor(QTextCursor::End);
    focusOn(m_code);
}

void Console::load()
{
    const QString path = mscomdlg(*this, {.filter = "Soubor (*.sql;*.txt)|*.sql;*.txt"});
    if (path.isEmpty())
        return;
    try {
        // A script saved by an editor of Windows is in code page 1250: read as UTF-8, its letters would be
        // lost, and written so into the books.
        const QByteArray bytes = readFile(path);
        const DecodedText decoded = fromUtf8OrCp1250(bytes);
        if (decoded.damagedAt) {
            const qsizetype line = bytes.left(*decoded.damagedAt).count('\n') + 1;
            Message refusal = inputError(
                QString("Soubor se nenahrál: jeho řádek %1 není platný text v kódování UTF-8.").arg(line),
                QString("Soubor je uložen v kódování UTF-8 a jeho řádek %1 v něm není platný text. Uložte ho "
                        "znovu v kódování UTF-8 nebo Windows-1250.")
                    .arg(line));
            refusal.footer = QDir::toNativeSeparators(path);
            messagebox(refusal);
            return;
        }
        const QString text = decoded.text;
        // In immediate mode only the last line of the script would run. `clear` then puts the
        // position at the end of the history, so the loaded text counts as new.
        m_lexecuteimmediately = false;
        clear();
        m_code.setPlainText(text);
    } catch (const Error& error) {
        reportError(error);
    }
}

void Console::reportError(const Error& error, const QString& details)
{
    messagebox({.instruction = "Došlo k chybě",
                .text = "Došlo k problému při vykonání příkazu.",
                .expanded = details.isEmpty() ? storageAdvice(error) : details,
                .buttons = Buttons::Storno,
                .icon = MessageIcon::Warning,
                .footer = "Chyba č. " + QString::number(error.number()) + '\n' + error.text()});
}

} // namespace zepo
