/*
 * Drives whole forms in a workspace through simulated keys, clicks and drags, and checks focus,
 * nesting, geometry, commands, messages and the order in which typed input is delivered. A test
 * registers forms under names, opens them with user.open or, when a result is wanted, user.call,
 * and then looks at the current form, the result or the shared log. Code that blocks, such as a
 * message box, is started through user.run, so that the test can go on and answer it. The later
 * tests queue input with user.typeAhead and check that it reaches the window which is due to get
 * it, even when that window opens only while the queue is being worked off.
 */
#include "programy/framework/guarded_application.h"
#include "programy/framework/placement.h"
#include "tests/programy/framework/sample_forms.h"

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QSplitter>

#include <chrono>
#include <gmock/gmock.h>
#include <thread>

namespace zepo {
namespace {

using testing::ElementsAre;
using Kind = Pform::Kind;
using namespace std::chrono_literals;

// The four forms have the same content and differ in name and kind, so a difference in behaviour
// comes from the kind or from how the form was opened. They are bound to the same `word` and
// `amount`.
class WorkspaceTest : public FormTest {
protected:
    WorkspaceTest()
    {
        // The first pair fixes the element type of the list; the braced entries after it are
        // converted to that type.
        for (const auto& [name, kind] : {std::pair("list", Kind::Agenda),
                                         {"other", Kind::Agenda},
                                         {"modal", Kind::Modal},
                                         {"tool", Kind::Floating}}) {
            add(name, kind, [this](Pform& form) {
                Binder ui(form);
                form.setContent(fields({
                    {"První", ui.text(word).named("first")},
                    {"Druhý", ui.number(amount).named("second")},
                    {ui.button("&Hotovo",
                               [this, &form] {
                                   // The name is read before the form is told to close, so the
                                   // callback does not touch the form afterwards.
                                   log << form.name();
                                   form.closeWith(7);
                               })},
                }));
            });
        }
    }

    // The frame is three parents above the current form, so the result changes with user.form():
    // while a message box is shown, it is the frame of that box. A form with fewer parents would
    // lead to a null dereference.
    QWidget& frame() const { return *user.form().parentWidget()->parentWidget()->parentWidget(); }
};

TEST_F(WorkspaceTest, AnAgendaFillsTheWorkspaceAndKeepsItsFocusBehindOthers)
{
    user.open("list");
    EXPECT_EQ(user.form().size(), workspace.size());
    // Moves "list" from "first", where a new form starts, to "second", so that the check after Esc
    // can tell a kept focus from a fresh one.
    user.press("Tab");
    user.open("other");
    EXPECT_EQ(user.focused(), "first");
    user.press("Esc");
    EXPECT_EQ(user.formName(), "list");
    EXPECT_EQ(user.focused(), "second");
    user.press("Ctrl+F4");
    EXPECT_TRUE(workspace.forms().empty());
}

TEST_F(WorkspaceTest, ModalFormsNestAndOnlyTheTopOneHearsKeysAndClicks)
{
    user.open("list");
    // Taken while "list" is still the current form, to be clicked later from behind the modal
    // ones.
    QWidget& beneath = user.control("Hotovo");
    user.open("modal");
    // "other" is registered as an agenda; being called for a result is what makes it modal here.
    user.call("other");
    EXPECT_TRUE(user.form().isModalForm());
    // The form has three controls, so three Tabs go once round and end at "first" again. A Tab
    // that escaped to a form beneath would spoil this.
    user.press("Tab Tab Tab");
    EXPECT_EQ(user.formName(), "other");
    EXPECT_EQ(user.focused(), "first");
    user.click(beneath);
    user.run([&] { workspace.activate(*workspace.findForm("list")); });
    // Neither the click nor the activation may close anything. The log below confirms it: "list"
    // is missing there, so its button never ran.
    EXPECT_FALSE(user.result());

    user.press("Alt+H");
    EXPECT_EQ(user.result(), Value(7));
    user.press("Alt+H");
    EXPECT_THAT(log, ElementsAre("other", "modal"));
    EXPECT_EQ(user.formName(), "list");
}

TEST_F(WorkspaceTest, AFloatingFormWorksBesideAModalOne)
{
    user.open("modal");
    Pform& modal = user.form();
    // Moves the modal window up by 220 pixels, from 20 to -200, before the tool opens, because the
    // click below has to hit the modal form and not a window lying over it.
    user.drag(frame(), {100, 20}, {100, -200});
    user.open("tool");
    EXPECT_EQ(user.formName(), "tool");
    // Looked up through the saved reference, since the current form is now the tool.
    user.click(*modal.findChild<QWidget*>("second"));
    EXPECT_EQ(user.formName(), "modal");
    user.press("Esc");
    EXPECT_EQ(user.formName(), "tool");
    EXPECT_FALSE(workspace.hasModal());
}

TEST_F(WorkspaceTest, AWindowReopensWhereItWasLeftButNeverOutside)
{
    user.open("modal");
    const QRect centred = frame().geometry();
    // Allows two pixels for the rounding of odd sizes.
    EXPECT_LE((centred.center() - workspace.rect().center()).manhattanLength(), 2);
    user.drag(frame(), {100, 20}, {260, 180});
    // Grabs the frame three pixels inside its corner and lets go 29 and 13 pixels outside, which
    // makes it 29 + 3 = 32 wider and 13 + 3 = 16 higher. The drag before it moved the window by
    // 260 - 100 and 180 - 20, that is 160 both ways.
    user.drag(frame(), frame().rect().bottomRight() - QPoint(3, 3),
              frame().rect().bottomRight() + QPoint(29, 13));
    const QRect moved = centred.translated(160, 160).adjusted(0, 0, 32, 16);
    EXPECT_EQ(frame().geometry(), moved);
    user.click(*frame().findChild<QWidget*>("closeBox"));

    user.open("modal");
    EXPECT_EQ(frame().geometry(), moved);
    // The remembered place may not fit the new size, so the form must be brought back inside. Its
    // origin is mapped to workspace coordinates for the comparison.
    user.resize(500, 300);
    EXPECT_TRUE(
        workspace.rect().contains(QRect(user.form().mapTo(&workspace, QPoint()), user.form().size())));
}

TEST_F(WorkspaceTest, TheLowerGridKeepsItsHeight)
{
    add("split", Kind::Agenda, [](Pform& form) {
        auto* splitter = new QSplitter(Qt::Vertical);
        splitter->setObjectName("line");
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        form.setContent(*splitter, false);
        form.rememberSplit(*splitter);
    });
    const auto lowerHeight = [&] { return user.control<QSplitter>("line").sizes()[1]; };
    user.open("split");
    EXPECT_EQ(lowerHeight(), 140);
    // Down by 128 pixels would leave 140 - 128 = 12 for the lower pane, but it stops at 100.
    user.drag(*user.control<QSplitter>("line").handle(1), {50, 1}, {50, 129});
    EXPECT_EQ(lowerHeight(), 100);
    // Up by 160 pixels from there makes 100 + 160 = 260. This height must survive both the
    // reopening and the resize, so the upper pane has to absorb the change of size.
    user.drag(*user.control<QSplitter>("line").handle(1), {50, 1}, {50, -159});
    user.press("Esc");
    user.open("split");
    user.resize(900, 500);
    EXPECT_EQ(lowerHeight(), 260);
}

TEST_F(WorkspaceTest, CommandsFollowTheirConditionAndTheFocus)
{
    user.open("list");
    Pform& form = user.form();
    // Two offers for one command: the first depends on `word`, the second on the focus being in
    // "second". At the start neither applies, so ecmd is false and the first tcmd logs nothing.
    form.offer(Command::tcmdnew, [&] { log << "record"; }).when([&] { return !word.isEmpty(); });
    form.offer(Command::tcmdnew, [&] { log << "row"; }).within(user.control("second"));
    EXPECT_FALSE(form.ecmd(Command::tcmdnew));
    form.tcmd(Command::tcmdnew);
    // After the fill the focus is in "second" and `word` is set, so both offers apply, and the one
    // bound to the control wins with "row". The Tab then leaves "second", which lets "record"
    // through.
    user.fill("first", "x");
    form.tcmd(Command::tcmdnew);
    user.press("Tab");
    form.tcmd(Command::tcmdnew);
    EXPECT_THAT(log, ElementsAre("row", "record"));

    // Nothing offers this command, so the user gets a notice instead of silence.
    form.tcmd(Command::tcmdkopie);
    EXPECT_EQ(user.notice(), "Není naprogramováno");
}

TEST_F(WorkspaceTest, TheRightClickMenuOpensFromControlsAndFromTheKeyboard)
{
    QObject::connect(&workspace, &Workspace::rightClickMenuWanted, [&](Pform* form) { log << form->name(); });
    user.open("list");
    // The mouse and the keyboard both act on a control inside the form, yet the signal has to
    // carry the form itself.
    user.click(user.control("first"), {}, Qt::RightButton);
    user.press("Shift+F10");
    EXPECT_THAT(log, ElementsAre("list", "list"));
}

TEST_F(WorkspaceTest, AFormClosedWhileItWaitsIsDeletedOnlyAfterTheWait)
{
    // As when the program is told to end during a download or a system dialog.
    QEventLoop* download = nullptr;
    // The button callback blocks in its own event loop and uses `form` after it. `waiting` covers
    // both, as it is destroyed only when the callback returns. `download` points to a local of
    // that callback and is valid only until the loop ends.
    add("download", Kind::Agenda, [this, &download](Pform& form) {
        Binder ui(form);
        form.setContent(fields({{ui.button("&Stáhnout", [this, &form, &download] {
            const Workspace::Waiting waiting(workspace);
            QEventLoop loop;
            download = &loop;
            loop.exec();
            log << form.name();
        })}}));
    });
    user.open("download");
    // A QPointer turns null when its object is deleted, which shows the moment of deletion without
    // touching the form.
    const QPointer<Pform> form = &user.form();
    user.press("Alt+S");
    user.run([this] { workspace.closeAll(); });
    EXPECT_TRUE(workspace.forms().empty());
    EXPECT_TRUE(form) << "the waiting code would return into a deleted form";

    user.run([&] { download->quit(); });
    EXPECT_THAT(log, ElementsAre("download"));
    EXPECT_FALSE(form);
}

TEST_F(WorkspaceTest, AnUnexpectedErrorRollsBackAndTheProgramGoesOn)
{
    show([&](Binder& ui) -> std::vector<Items> {
        return {{ui.button("Chybovat", [&] {
            // The exception leaves the callback before anything commits, so destroying the
            // transaction must undo the insert; the count of 0 below checks that.
            Transaction transaction(firm.db());
            firm.db().insert(Record(t::strediska).set(f::kod, "A"));
            throw Error("Porucha ", 42);
        })}};
    });
    user.click("Chybovat");
    const Message message = user.message();
    EXPECT_EQ(message.instruction, "Závažná chyba");
    // The error was thrown with a trailing space, which the message drops; its number goes to the
    // footer.
    EXPECT_EQ(message.text, "Porucha");
    EXPECT_EQ(message.footer, "Chyba č. 42");
    user.answer(Button::Zavrit);
    EXPECT_EQ(user.formName(), "editor");
    EXPECT_EQ(firm.count(t::strediska), 0);

    // The errors carry no text of their own, so these sentences can come only from the numbers.
    EXPECT_TRUE(procOnError(Error("", 1569)).text.startsWith("Nepodařilo se otevřít databázi."));
    EXPECT_TRUE(procOnError(Error("", 1705)).text.startsWith("Nepodařilo se otevřít všechny"));
}

TEST_F(WorkspaceTest, AFormThatFailsToStartLeavesNothingBehind)
{
    add("broken", Kind::Modal, [](Pform& form) { form.onRefresh([] { throw Error("Porucha"); }); });
    // One form throws while it starts, the other name was never registered. Both must end in the
    // same message, and once that is answered no form may remain, whether half opened or the
    // message itself.
    for (const char* name : {"broken", "unknown"}) {
        user.open(name);
        EXPECT_EQ(user.message().instruction, "Závažná chyba");
        user.press("Enter");
        EXPECT_TRUE(workspace.forms().empty());
    }
}

TEST_F(WorkspaceTest, TheMessageBoxAnswersByKeys)
{
    // Enter gives the default button, Esc on Ano/Ne gives None rather than Ne, "Right Space" moves
    // to the next button and presses it, and a letter works without Alt.
    const std::tuple<Buttons, const char*, Button> cases[] = {
        {Buttons::OK, "Enter", Button::OK},
        {Buttons::AnoNe, "Enter", Button::Ano},
        {Buttons::AnoNe, "Esc", Button::None},
        {Buttons::AnoNe, "Right Space", Button::Ne},
        {Buttons::AnoNeDefaultNe, "Enter", Button::Ne},
        {Buttons::AnoNeDefaultNe, "A", Button::Ano},
        {Buttons(63 + 2048), "Enter", Button::Opakovat},
    };
    for (const auto& [buttons, keys, expected] : cases) {
        // New for each case, so that a box left unanswered cannot pass with the previous answer.
        // It is filled only after the keys below have closed the box.
        std::optional<Button> pressed;
        user.run([&, shown = buttons] { pressed = firm.context.messagebox({.buttons = shown}); });
        user.press(keys);
        EXPECT_EQ(pressed, expected) << keys;
    }
}

TEST_F(WorkspaceTest, TheTabAfterAFullBoxDoesNotReachTheMessageThatLeavingTheBoxShows)
{
    std::optional<Button> pressed;
    Record rate(t::kurzy);
    add("checked", Kind::Modal, [&](Pform& form) {
        Binder ui(form, rate);
        ui.onChange([&](const AnyField&) {
            pressed = firm.context.messagebox(inputError("Kurs nebyl nalezen.", "Zadejte kurs."));
        });
        form.setContent(fields(
            {{"Datum", ui.date(f::datum).named("first")}, {"Kurs", ui.number(f::kurz).named("second")}}));
    });
    // The date is full before the Tab, so the box has moved on and its message shows when the Tab comes;
    // an Enter pressed once the message has been read answers it.
    const std::tuple<const char*, std::chrono::milliseconds> cases[] = {{"1.2.2026\t", {}},
                                                                        {"1.2.2026", 600ms}};
    for (const auto& [typed, reading] : cases) {
        pressed.reset();
        // Clears the date of the previous case, so that typing it counts as a change again. This
        // comes before the form opens, because the form is bound to this record.
        rate = Record(t::kurzy);
        user.open("checked");
        user.type(typed);
        ASSERT_TRUE(user.hasMessage()) << typed;
        // Blocks the thread, so only the clock moves and no events are handled meanwhile; the
        // first case does not wait at all.
        std::this_thread::sleep_for(reading);
        user.press("Enter");
        EXPECT_EQ(pressed, Button::Storno) << typed;
        ASSERT_FALSE(user.hasMessage()) << typed;
        // The form has just two boxes, so a Tab that got through would have moved the focus on to
        // "first".
        EXPECT_EQ(user.focused(), "second") << typed;
        // That Tab is spent; the next one moves on.
        user.press("Tab");
        EXPECT_EQ(user.focused(), "first") << typed;
        user.press("Esc");
    }
}

/// Keys typed while a modal form closes wait for its caller, but not for a dialog that the closing code
/// itself waits in.
TEST_F(WorkspaceTest, ADialogOpenedAsAModalFormClosesHearsTheKeys)
{
    QString typed;
    add("closing", Kind::Modal, [&](Pform& form) {
        form.setContent(Binder(form).button("&Hotovo", [&] {
            // The callback goes on after asking the form to close and then waits in the dialog.
            // From here on it uses its own locals and `typed`, not the form.
            form.closeWith(1);
            QDialog dialog;
            auto* box = new QLineEdit(&dialog);
            QObject::connect(box, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
            dialog.exec();
            typed = box->text();
        }));
    });
    user.call("closing");
    user.press("Alt+H");
    // The line break acts as Enter: it accepts the dialog, exec returns, and the text is read
    // while the box still exists.
    user.type("ab\n");
    EXPECT_EQ(typed, "ab");
    EXPECT_EQ(user.result(), Value(1));
}

/// Keys typed ahead of a dialog that the caller opens once a modal form has closed reach the dialog, not the
/// window behind it, which the dialog blocks.
TEST_F(WorkspaceTest, KeysTypedAheadOfADialogThatTheCallerOpensReachIt)
{
    QString typed;
    QString behind;
    add("closing", Kind::Modal, [&](Pform& form) {
        // A child of the form outside its content; it records any key that lands in the closing
        // form instead of the dialog.
        auto* field = new QLineEdit(&form);
        QObject::connect(field, &QLineEdit::textChanged, [&](const QString& text) { behind = text; });
        form.setContent(Binder(form).button("&Hotovo", [&] { form.closeWith(1); }));
    });
    add("caller", Kind::Modal, [&](Pform& form) {
        form.setContent(Binder(form).button("&Vybrat", [&] {
            // Blocks until "closing" is done, so the dialog does not exist yet when the keys are
            // queued.
            form.workspace().call("closing");
            QDialog dialog;
            auto* box = new QLineEdit(&dialog);
            QObject::connect(box, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
            dialog.exec();
            typed = box->text();
            form.closeWith(2);
        }));
    });
    user.call("caller");
    // Alt+V runs the caller's button, Alt+H closes "closing", A and B go to the dialog's box and
    // Enter accepts it. Then the callback closes the caller with 2.
    user.typeAhead("Alt+V Alt+H A B Enter");
    EXPECT_EQ(typed, "ab");
    EXPECT_EQ(behind, "");
    EXPECT_EQ(user.result(), Value(2));
}

/// A click held behind the keys lands where it hit its window, also once the window has moved: only the
/// control under it takes the focus, not one that now lies where the mouse was on the screen.
TEST_F(WorkspaceTest, AHeldClickFocusesOnlyWhatItHitInItsWindow)
{
    QStringList focused;
    add("closing", Kind::Modal,
        [&](Pform& form) { form.setContent(Binder(form).button("&Hotovo", [&] { form.closeWith(1); })); });
    add("caller", Kind::Modal, [&](Pform& form) {
        Binder ui(form);
        form.setContent(fields({
            {"První", ui.text(word).named("first")},
            {"Vedle", ui.text(word).named("wrong")},
            {"Cíl", ui.number(amount).named("target")},
            {ui.button("&Vybrat",
                       [&] {
                           form.workspace().call("closing");
                           // The window manager moves the window by the distance between the two boxes.
                           QWidget& window = *form.window();
                           // With "wrong" at 40 and "target" at 80, say, the window moves down by
                           // 40, and "wrong" comes to lie where "target" was on the screen.
                           const int by = user.control("target").mapTo(&window, QPoint()).y()
                                          - user.control("wrong").mapTo(&window, QPoint()).y();
                           window.move(window.pos() + QPoint(0, by));
                       })},
        }));
    });
    user.call("caller");
    // Ends the connection when it is destroyed. Being declared after `focused`, it goes first, so
    // focus changes during the teardown do not write to a dead list.
    const QObject listening;
    QObject::connect(qApp, &QApplication::focusChanged, &listening,
                     [&](QWidget*, QWidget* now) { focused << (now ? now->objectName() : QString()); });
    user.typeAhead("Alt+V Alt+H", "target");
    EXPECT_EQ(user.focused(), "target");
    // The final focus alone would not reveal a short stop at "wrong", hence the record of the
    // changes.
    EXPECT_FALSE(focused.contains("wrong")) << focused.join(' ').toStdString();
}

/// Keys behind the one that closes a dialog opened so wait for the code that opened it to go on, as they wait
/// for the caller of a modal form.
TEST_F(WorkspaceTest, KeysTypedAheadOfADialogThatClosesWaitForItsCaller)
{
    QString typed;
    QString after;
    add("closing", Kind::Modal,
        [&](Pform& form) { form.setContent(Binder(form).button("&Hotovo", [&] { form.closeWith(1); })); });
    add("caller", Kind::Modal, [&](Pform& form) {
        Binder ui(form);
        form.setContent(fields({
            {"Potom", ui.text(word).named("next")},
            {ui.button("&Vybrat",
                       [&] {
                           form.workspace().call("closing");
                           QDialog dialog;
                           auto* box = new QLineEdit(&dialog);
                           QObject::connect(box, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
                           dialog.exec();
                           typed = box->text();
                           auto& next = *form.findChild<QLineEdit*>("next");
                           // Connected before the focus moves, so that the first key to arrive is
                           // recorded too.
                           QObject::connect(&next, &QLineEdit::textChanged,
                                            [&](const QString& text) { after = text; });
                           // B and C are meant for this box, so they must be held until this line
                           // has run; delivered right after the dialog closed, they would miss it.
                           next.setFocus();
                       })},
        }));
    });
    user.call("caller");
    // A goes to the dialog and Enter closes it, leaving B and C for the caller's box: "a" and
    // "bc".
    user.typeAhead("Alt+V Alt+H A Enter B C");
    EXPECT_EQ(typed, "a");
    EXPECT_EQ(after, "bc");
}

TEST_F(WorkspaceTest, TheMessageBoxTakesTheFormsCaptionAndUnfoldsDetails)
{
    user.open("list");
    user.run([&] {
        // No caption is given, so the box takes that of "list". The pair of \r becomes a single
        // line break, and the details, 30 times 12 = 360 characters, are cut to 250.
        firm.context.messagebox(question("Vymazat z číselníku", "Opravdu <b>vymazat</b>?\r\rDruhý odstavec.",
                                         QString("Podrobnost. ").repeated(30), "ST1\nSpráva"));
    });
    EXPECT_EQ(user.message().caption, "list");
    EXPECT_EQ(user.message().text, "Opravdu <b>vymazat</b>?\nDruhý odstavec.");
    EXPECT_EQ(user.message().expanded.size(), 250);
    const int folded = frame().height();
    user.click("Zobrazit podrobnosti");
    // Found by its object name, since the caption changes with the state.
    EXPECT_EQ(user.text("podrobnosti"), "Skrýt podrobnosti");
    EXPECT_GT(frame().height(), folded);
    user.snapshot("msgbox");
    user.press("Alt+D");
    // Folding must give back exactly the height measured before the details were opened.
    EXPECT_EQ(frame().height(), folded);
}

} // namespace
} // namespace zepo
