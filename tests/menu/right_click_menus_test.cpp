/*
 * Opens right-click menus by key and by mouse event on a real main window whose forms are probes,
 * and checks which captions they show and which commands they run. The tests give the active probe
 * commands through `offer`, press keys, then read `popup()` for the captions and `ran` for what
 * was executed. A greyed entry appears in parentheses, and an empty list means that no menu is
 * open. The partner contact tests at the end check how stored address text becomes a web or mail
 * link, or a message when it is missing.
 */
#include "platform/mail.h"
#include "programy/framework/partner_contact.h"
#include "programy/framework/shell_open.h"
#include "tests/menu/shell_fixture.h"

#include <QContextMenuEvent>

namespace zepo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(RightClickMenu, ShowsWhatTheFormOffers)
{
    Shell shell;
    // No form is open yet, so the key opens nothing. The desktop's own menu comes from a mouse
    // event instead.
    shell.user.press("Ctrl+F1");
    EXPECT_THAT(shell.popup(), IsEmpty());

    shell.user.open("fa_vydane");
    shell.offer(Command::tcmdnew, "new");
    shell.offer(Command::tcmdedit, "edit", false);
    shell.user.press("Shift+F10");
    // "edit" is offered but disabled and is left out altogether, while the delivery note and the
    // links, which nobody offered, stay in the menu greyed.
    EXPECT_THAT(shell.popup(),
                ElementsAre("Nový", "(Vytvořit dodací list)", "(Odkazy)", "Nápověda", "Zavřít okno"));
    // N picks "Nový" from the open menu. Ctrl+F1 then opens the menu again, and Ctrl+N pressed
    // over it runs the command a second time and closes it, hence two notes in `ran` and no menu.
    shell.user.press("N Ctrl+F1 Ctrl+N");
    EXPECT_THAT(shell.ran, ElementsAre("new", "new"));
    EXPECT_THAT(shell.popup(), IsEmpty());

    // The form's closing key has to work through an open menu too.
    shell.user.press("Ctrl+F1 Ctrl+F4");
    EXPECT_EQ(shell.user.formName(), "");
}

TEST(RightClickMenu, TheHotKeyOpensItAtTheFocusWhereverTheMouseIs)
{
    Shell shell;
    shell.user.open("fa_vydane");
    shell.offer(Command::tcmdnew, "new");
    // The mouse is put in the corner so that a menu placed at the mouse could not pass by chance;
    // the check of `centre` against (0, 0) guards the same thing.
    QCursor::setPos(0, 0);
    shell.user.press("Ctrl+F1");
    const QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    const QWidget& focus = *QApplication::focusWidget();
    const QPoint centre = focus.mapToGlobal(focus.rect().center());
    EXPECT_NE(centre, QPoint(0, 0));
    // Where the screen ends, the menu opens upwards or to the left of that point.
    EXPECT_TRUE(menu->geometry().adjusted(-1, -1, 1, 1).contains(centre));
}

TEST(RightClickMenu, APartnersAddressesAreNamedInCzech)
{
    Shell shell;
    shell.user.open("fa_vydane");
    shell.offer(Command::napsatemail, "mail");
    shell.offer(Command::domovskastranka, "web");
    shell.user.press("Shift+F10");
    EXPECT_THAT(shell.popup(), ElementsAre("(Vytvořit dodací list)", "Napsat e-mail", "Webové stránky",
                                           "(Odkazy)", "Nápověda", "Zavřít okno"));
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The tips are searched too, since the caption list does not show them.
    for (const QAction* action : menu->actions())
        EXPECT_FALSE(action->statusTip().contains("Home", Qt::CaseInsensitive))
            << action->statusTip().toStdString();
    shell.user.press("W");
    EXPECT_THAT(shell.ran, ElementsAre("web"));
}

TEST(RightClickMenu, SomeFormsHaveTheirOwn)
{
    Shell shell;
    shell.user.open("banka");
    shell.offer(Command::tcmdedit, "edit");
    // "rightsestavy" comes up on Shift+F10 and greys what the form does not offer, while Ctrl+F1
    // still gives the general menu, which leaves "Nový" and "Vymazat" out.
    shell.user.form().setRightClickMenu("rightsestavy");
    shell.user.press("Shift+F10");
    EXPECT_THAT(shell.popup(), ElementsAre("(Nový)", "Změna", "(Vymazat)", "Nápověda", "Zavřít okno"));
    shell.user.press("Esc Ctrl+F1");
    EXPECT_THAT(shell.popup(), ElementsAre("Změna", "(Odkazy)", "Nápověda", "Zavřít okno"));

    // "rightvypis", unlike the menu before, answers to Ctrl+F1. Esc first closes the menu still
    // open.
    shell.user.form().setRightClickMenu("rightvypis");
    shell.user.press("Esc Ctrl+F1");
    EXPECT_THAT(shell.popup(), ElementsAre("Označit   Mezerník", "(Sloupce)", "Nápověda", "Zavřít okno"));
    // The first entry acts as the space bar does, so the focused text box receives one blank.
    shell.user.press("Down Enter");
    EXPECT_EQ(shell.user.control<QLineEdit>("text").text(), " ");
}

TEST(RightClickMenu, TheDesktopOffersMaintenanceOnlyWhileNoFormIsOpen)
{
    Shell shell;
    const auto rightClick = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, {}, {});
        QApplication::sendEvent(&shell.find<QWidget>("obrazovka"), &event);
    };
    shell.user.run(rightClick);
    EXPECT_THAT(shell.popup(), ElementsAre("Otevřít firmu", "Období", "Finanční prostředky", "Kalkulačky",
                                           "Archivace", "Údržba", "Nápověda", "Konec programu"));
    // K opens the calculator, although "Konec programu" begins with the same letter. With that
    // form open, the entries for firm, period, archiving and maintenance are gone and the
    // calculator's own is greyed.
    shell.user.press("K");
    shell.user.run(rightClick);
    EXPECT_THAT(shell.popup(),
                ElementsAre("Finanční prostředky", "(Kalkulačky)", "Nápověda", "Konec programu"));
}

TEST(PartnerContact, AMissingAddressIsReportedUnderThePartnersName)
{
    Shell shell;
    shell.user.open("editor");
    // The record holds a name only, so both addresses are empty and each choice ends in a message
    // instead of a link.
    offerPartnerContact(shell.user.form(), [] { return Record(t::adresar).set(f::firma_nazev, "Novák"); });
    shell.user.press("Shift+F10 E");
    EXPECT_EQ(shell.user.message().caption, "Novák");
    EXPECT_EQ(shell.user.message().text, "Není vyplněna e-mailová adresa.");
    shell.user.answer(Button::Storno);
    shell.user.press("Shift+F10 W");
    EXPECT_EQ(shell.user.message().text, "Není vyplněna URL adresa.");
}

TEST(PartnerContact, AStoredAddressCannotStartAProgram)
{
    EXPECT_EQ(webAddress(" www.novak.example/a ").toString(), "http://www.novak.example/a");
    EXPECT_EQ(webAddress("HTTPS://novak.example").toString(), "https://novak.example");
    EXPECT_EQ(mailAddress("jan@novak.example").toString(), "mailto:jan@novak.example");
    EXPECT_EQ(mailAddress("MailTo:jan@novak.example").toString(), "mailto:jan@novak.example");
    for (const char* path :
         {"/usr/bin/xterm", "file:///usr/bin/xterm", "/tmp/MAILTO:/run.sh", "x/http://a"}) {
        EXPECT_EQ(webAddress(path).scheme(), "http") << path;
        EXPECT_EQ(mailAddress(path).scheme(), "mailto") << path;
    }
}

TEST(PartnerContact, OnlyPlainAddressesReachTheMailProgram)
{
    // The second text is the expected link, and an empty one means that the whole field is
    // refused, even when it begins with a good address. Several addresses may be parted by a
    // semicolon, which becomes a comma in the link, but not by a line break.
    const std::pair<const char*, const char*> cases[] = {
        {" jan@novak.example ", "mailto:jan@novak.example"},
        {"MailTo:jan@novak.example; eva@novak.example", "mailto:jan@novak.example,eva@novak.example"},
        // Characters that a local part may hold, but that would begin the link's query or fragment.
        {"a?attach=x@novak.example", "mailto:a%3Fattach%3Dx@novak.example"},
        {"a#b&c@novak.example", "mailto:a%23b%26c@novak.example"},
        {"a@b.cz?attach=~/smlouvy/najem.pdf", ""},
        {"mailto:a@b.cz?body=x", ""},
        {"a@b.cz\nb@c.cz", ""},
        {"/bin/sh", ""},
        {"jan novák@novak.example", ""},
    };
    for (const auto& [field, link] : cases)
        EXPECT_EQ(mailtoLink(field), link) << field;
}

} // namespace
} // namespace zepo
