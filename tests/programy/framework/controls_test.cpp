/*
 * Drives form controls with simulated keys, typing and clicks, then compares the bound variable or
 * record field with the shown text, the focus and the notice. Form tests hand show() a function
 * that builds lines of labels and controls through a Binder, bound to variables such as word,
 * number, amount and day. A value changed behind the form reaches its control through refresh().
 * The fixture's log gathers what callbacks and opened pick lists report, so a check of it covers
 * order and repetition too. Input formats and the picture box are tested without a form.
 */
#include "programy/framework/lookups.h"
#include "programy/framework/picture_box.h"
#include "tests/programy/framework/sample_forms.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionComboBox>

#include <gmock/gmock.h>

namespace zepo {
namespace {

using testing::ElementsAre;
using Lines = std::vector<Items>;
using Controls = FormTest;

TEST(InputFormat, TakesOnlyWhatFits)
{
    const InputFormat amount{FieldType::Decimal, "999 999.99"};
    const InputFormat whole{FieldType::Integer, "999"};
    const InputFormat account{FieldType::Text, "999 99"};
    const InputFormat code{.maxLength = 3, .upperCase = true};
    // A case holds a format, the whole text after an edit and what the box should show; no value
    // means that the edit is refused. Spaces are placed anew by counting digits, so with 999 99
    // the text 31 01 becomes 310 1, while 311 001 is refused for its sixth digit. A decimal point
    // comes back as a comma, and a line break at the end is dropped before the length is judged.
    const std::tuple<InputFormat, QString, std::optional<QString>> cases[] = {
        {amount, "-12 345.6", "-12 345,6"},
        {amount, "1234567", {}},
        {amount, "1,234", {}},
        {amount, "1-", {}},
        {whole, "1,", {}},
        {account, "311", "311"},
        {account, "3110", "311 0"},
        {account, "31 01", "310 1"},
        {account, "31a", {}},
        {account, "311 001", {}},
        {code, "šk", "ŠK"},
        {code, "abcd", {}},
        {code, "abc\r\n", "ABC"},
        {amount, "12,5\r\n", "12,5"},
        {InputFormat(), "Dlouhá 5\r\nPraha\n", "Dlouhá 5 Praha"},
    };
    for (const auto& [format, typed, expected] : cases)
        EXPECT_EQ(format.edited(typed), expected) << qPrintable(typed);

    // Half-typed numbers must still parse, as the user may leave the box at any moment: a missing
    // whole part or fraction counts as zero, and a lone minus gives 0. An account loses its space,
    // so 311 01 is stored as 31101.
    EXPECT_EQ(amount.parsed("-,5", 0), Value(-0.5_d));
    EXPECT_EQ(amount.parsed("1 200,", 0), Value(1200_d));
    EXPECT_EQ(amount.parsed("-", 0), Value(0_d));
    EXPECT_EQ(account.parsed("311 01", 0), Value("31101"));
}

TEST_F(Controls, ABoxTakesItsColumnsWidthAndHandsOverWhenLeft)
{
    record = Record(t::strediska);
    show([&](Binder& ui) -> Lines {
        ui.onChange([&](const AnyField& field) { log << field.name(); });
        // The callback changes a variable that another box is bound to, so the 1,00 seen there
        // later shows that a change refreshes the rest of the form.
        return {{"Popis", ui.text(f::nazev).limit(5).onChange([&] { amount += 1; })},
                {"Kód", ui.text(f::kod)},
                {"Částka CZK", ui.number(amount).named("castka")}};
    });
    user.type("Správa");
    // Typing alone does not touch the record; the value is handed over when the box is left.
    EXPECT_EQ(record[f::nazev], "");
    user.press("Enter");
    EXPECT_EQ(record[f::nazev], "Správ");
    EXPECT_EQ(user.text("castka"), "1,00");

    // No limit is set for this box: its three places and its capitals come from the column itself.
    user.type("abc");
    EXPECT_EQ(record[f::kod], "ABC");
    EXPECT_EQ(user.focused(), "castka") << "a full code moves on";
    user.press("Tab");
    EXPECT_EQ(user.focused(), "castka") << "and the habitual Tab does not skip a field";
    user.type("1234.5");
    user.click("nazev");
    EXPECT_EQ(amount, 1234.5_d);
    EXPECT_EQ(user.text("castka"), "1 234,50");
    user.press("Tab Tab");
    // The amount changed too but is bound to a plain variable, not to a record field, so the
    // form's callback does not name it. Tabbing through the two unchanged boxes added nothing
    // either.
    EXPECT_THAT(log, ElementsAre("nazev", "kod"));
    // The label was given as Částka CZK; the form shows the currency as Kč.
    EXPECT_EQ(user.form().findChildren<QLabel*>().back()->text(), "Částka Kč");
}

TEST_F(Controls, ATextLongerThanItsBoxIsToldAndAFigureIsNeverCut)
{
    record = Record(t::strediska);
    show([&](Binder& ui) -> Lines {
        return {{"Symbol", ui.text(f::nazev).limit(10)}, {"Kód", ui.text(f::kod)}};
    });
    // The eleventh digit was refused without a word, and the box kept ten digits of another symbol.
    user.type("12345678901");
    EXPECT_EQ(user.text("nazev"), "1234567890");
    EXPECT_EQ(user.notice(), "Do pole „Symbol“ se vejde nejvýše 10 znaků.");

    // Pasted, a symbol of eleven digits went in as its first ten.
    QApplication::clipboard()->setText("98765432101");
    user.press("Ctrl+A Ctrl+V");
    // These are the ten digits typed earlier. The paste was refused whole, as its first ten
    // digits, 9876543210, would pass for a valid but different symbol.
    EXPECT_EQ(user.text("nazev"), "1234567890");
    EXPECT_EQ(user.notice(),
              "Do pole „Symbol“ se vejde nejvýše 10 znaků: číslo 98765432101 má 11 číslic a zkrácené by "
              "bylo jiné, proto se nevložilo.");

    // A text keeps its beginning, and says so; one that fits says nothing.
    QApplication::clipboard()->setText("Dlouhý název");
    user.press("Ctrl+A Ctrl+V");
    // The pasted name has twelve characters and is not a number, so it is cut to the first ten
    // instead of being refused.
    EXPECT_EQ(user.text("nazev"), "Dlouhý náz");
    EXPECT_EQ(user.notice(),
              "Do pole „Symbol“ se vejde nejvýše 10 znaků: z vloženého textu zůstal jen začátek.");
    user.press("Tab");
    EXPECT_EQ(record[f::nazev], "Dlouhý náz");
}

TEST_F(Controls, ABoxSaysNothingOfItsPlacesWhereNothingGoesBeyondThem)
{
    record = Record(t::strediska);
    record.set(f::nazev, "123456789012");
    show([&](Binder& ui) -> Lines {
        return {{"Symbol", ui.text(f::nazev).limit(10)},
                {"Účet", ui.text(word).picture("999 99").limit(6).named("ucet")},
                {"Datum", ui.date(day).named("datum")}};
    });
    // A stored value longer than its box was told to hold 10 characters at every Backspace that shortened it.
    user.press("End Backspace Backspace");
    // The stored value has twelve characters. The first Backspace leaves eleven, still over the
    // limit, and must be let through as it shortens the text; the second reaches ten.
    EXPECT_EQ(user.text("nazev"), "1234567890");
    EXPECT_EQ(user.notice(), "");
    // A box with a mask of five digits was said to hold six characters, its column's width.
    user.press("Tab");
    user.type("12345");
    // The focus is set by name, so the check does not depend on whether the fifth digit has
    // already moved it on.
    user.focus("ucet");
    user.press("End");
    user.type("6");
    // The mask has five digits and so stops the sixth before the limit of 6 is reached. A notice
    // naming six characters would be wrong here, so there is none.
    EXPECT_EQ(user.text("ucet"), "123 45");
    EXPECT_EQ(user.notice(), "");
    user.focus("datum");
    user.type("15.06.2026123");
    EXPECT_EQ(user.notice(), "");
    // A key beyond the places of a plain box is told.
    user.focus("nazev");
    user.press("End");
    user.type("1");
    EXPECT_EQ(user.text("nazev"), "1234567890");
    EXPECT_EQ(user.notice(), "Do pole „Symbol“ se vejde nejvýše 10 znaků.");
}

// The box shows two decimals, so writing its text back on leaving would turn 1.2345 into 1.23. The
// value may be replaced only after a real edit.
TEST_F(Controls, PassingThroughANumberDoesNotRoundIt)
{
    amount = 1.2345_d;
    show([&](Binder& ui) -> Lines { return {{"Cena", ui.number(amount)}}; });
    user.press("Tab");
    EXPECT_EQ(amount, 1.2345_d);
}

TEST_F(Controls, AStrayKeyChangesNothing)
{
    word = "Novák";
    number = 100;
    show([&](Binder& ui) -> Lines {
        return {{"Název", ui.text(word)}, {"Počet", ui.number(number)}, {"Datum", ui.date(day)}};
    });
    // A letter pressed with Alt must neither be typed nor replace the name.
    user.press("Alt+V Tab");
    // The box refuses x but keeps 100 selected, so 5 replaces it; had the selection been lost, the
    // digit would have joined the old number.
    user.type("x5\t");
    // A plain D fills in today's date, so the same letter with Alt must leave the date empty.
    user.press("Alt+D Tab");
    EXPECT_EQ(word, "Novák");
    EXPECT_EQ(number, 5) << "the refused letter leaves the old number selected";
    EXPECT_FALSE(day.isValid());
}

TEST_F(Controls, ARefusedValueKeepsTheFocusButNeverBlocksStorno)
{
    show([&](Binder& ui) -> Lines {
        return {
            {"Účet", ui.text(word).named("ucet").validate([](const Value& value) { return value != "x"; })},
            {"Cena", ui.number(amount).named("cena")},
            {ui.button("&Provést", [&] { log << "done"; })}};
    });
    user.type("x\t");
    // After the Tab, a click on another field, a click on the button and its access key are tried
    // in turn. Each would leave the box, so each must meet the refusal, and the button's action
    // must not run.
    user.click("cena");
    user.click("Provést");
    user.press("Alt+P");
    EXPECT_EQ(user.focused(), "ucet");
    EXPECT_TRUE(log.isEmpty());
    // Storno closes the form without handing over the open box, so the refused x never reaches the
    // variable.
    user.click("Storno");
    EXPECT_TRUE(user.result());
    EXPECT_EQ(word, "");
}

TEST_F(Controls, RulesEnableAndHideControlsWithTheirLabels)
{
    show([&](Binder& ui) -> Lines {
        return {{ui.check(number, "Plátce")},
                {"DIČ", ui.text(word).named("dic").enabledWhen([&] { return number == 1; })},
                {"Datum", ui.date(day).named("datum").visibleWhen([&] { return number == 1; })}};
    });
    // The check box carries its own text, so the first two labels belong to DIČ and Datum.
    const auto labels = user.form().findChildren<QLabel*>();
    EXPECT_FALSE(labels[0]->isEnabled());
    EXPECT_FALSE(labels[1]->isVisible());
    user.press("Tab");
    // With DIČ disabled and Datum hidden, Storno is the next stop after the check box.
    EXPECT_EQ(user.focused(), "Storno");
    user.click("Plátce");
    EXPECT_TRUE(labels[0]->isEnabled() && labels[1]->isVisible());
    user.press("Tab");
    EXPECT_EQ(user.focused(), "dic");
}

TEST_F(Controls, AComboTakesASoleChoiceAndLocksUnlessTheValueIsForeign)
{
    // The combo is given a function over this local list, not a copy, so choices added later are
    // picked up at refresh().
    Choices offered{{"A", "Jediná"}};
    show([&](Binder& ui) -> Lines { return {{"Řada", ui.comboFrom(word, [&] { return offered; })}}; });
    EXPECT_EQ(word, "A");
    EXPECT_FALSE(user.isEnabled("Řada"));
    // X is not among the choices. If the box stayed locked because only one choice is offered, the
    // user could not replace the foreign value.
    word = "X";
    user.form().refresh();
    EXPECT_TRUE(user.isEnabled("Řada"));
    offered.push_back({"B", "Druhá"});
    user.form().refresh();
    user.focus("Řada");
    user.press("Down Down");
    EXPECT_EQ(word, "B");
    user.press("Esc");
}

TEST_F(Controls, AMemoAndASpinnerHandOverWhenLeft)
{
    show([&](Binder& ui) -> Lines {
        return {{"Poznámka", ui.memo(word)}, {"Dní", ui.spinner(number, -1, 99)}};
    });
    user.type("b\nc");
    // After F2 the typed letter lands in front of the b, which gives ab, a line break and c. Enter
    // breaks the line inside a memo, so it takes Tab to leave it.
    user.press("F2");
    user.type("a\t");
    EXPECT_EQ(word, "ab\nc");
    // In a spinner, unlike in the memo, Enter hands the value over and moves on.
    user.type("14\n");
    EXPECT_EQ(number, 14);
    EXPECT_EQ(user.focused(), "Storno");
}

TEST_F(Controls, ADateIsTypedOrStepped)
{
    show([&](Binder& ui) -> Lines { return {{"Datum", ui.date(day).named("datum")}}; });
    // A case holds the date before, the keys and the date after. Steps keep to the end of a
    // shorter month: a month after 31.1.2009 is 28.2.2009. From 1.3.2026, Ctrl+Down goes back a
    // day to 28.2., Ctrl+PgDown a month to 28.1. and Ctrl+End a year to 28.1.2025. The two-digit
    // year 59 is read as 2059 but 60 as 1960, and a missing year is the current one. In the
    // calendar, Right adds a day and Down a week, so 1.3. becomes 9.3.
    const std::tuple<QDate, const char*, QDate> cases[] = {
        {{}, "D", {2026, 6, 15}},
        {{2009, 1, 31}, "Ctrl+PgUp", {2009, 2, 28}},
        {{2008, 2, 29}, "Ctrl+Home", {2009, 2, 28}},
        {{2026, 3, 1}, "Ctrl+Down Ctrl+PgDown Ctrl+End", {2025, 1, 28}},
        {{}, "1 . 2 . 5 9", {2059, 2, 1}},
        {{}, "0 1 0 2 6 0", {1960, 2, 1}},
        {{}, "3 , 4", {2026, 4, 3}},
        {{2026, 3, 1}, "Del", {}},
        {{2026, 3, 1}, "F6 Right Down Enter", {2026, 3, 9}},
        {{2026, 3, 1}, "Space Right Esc", {2026, 3, 1}},
    };
    for (const auto& [before, keys, expected] : cases) {
        day = before;
        user.form().refresh();
        user.focus("datum");
        // The closing Tab leaves the box, which is what hands the typed date over to day.
        user.press(QString(keys) + " Tab");
        EXPECT_EQ(day, expected) << keys;
    }
    // February has no 31st, so the box keeps the focus with its text instead of moving the date to
    // March.
    user.fill("datum", "31.2.26");
    EXPECT_EQ(user.focused(), "datum");
    EXPECT_EQ(user.notice(), "Neplatné datum");
    user.press("F6");
    user.snapshot("kalendar");
}

// The condition is asked again at refresh(), so the same box turns from a locked date with its
// label into an ordinary one.
TEST_F(Controls, ADateOfTheClosingPeriodIsLocked)
{
    number = 1;
    show([&](Binder& ui) -> Lines { return {{"Datum", ui.date(day).ultimo([&] { return number == 1; })}}; });
    EXPECT_TRUE(user.sees("lblUltimo"));
    EXPECT_FALSE(user.isEnabled("Datum"));
    number = 0;
    user.form().refresh();
    EXPECT_FALSE(user.sees("lblUltimo"));
    EXPECT_TRUE(user.isEnabled("Datum"));
}

/// Also run on a screen of 144 dots per inch without scaling, where the style's arrow takes more room.
TEST_F(Controls, AComboShowsItsLongestChoiceWhole)
{
    show([&](Binder& ui) -> Lines {
        return {{"Forma", ui.combo(word, {{"P", "Převodem"}, {"H", "Hotově"}})}};
    });
    const auto& combo = *user.form().findChild<QComboBox*>();
    // initFrom() copies the general state of the widget, such as its rectangle and font, but none
    // of the options that belong to a combo.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.frame = true;
    const QRect text =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    // The label is drawn a pixel in from either side of that field.
    EXPECT_GE(text.width() - 2, combo.fontMetrics().horizontalAdvance("Převodem"));
}

// Sets up three orders whose codes cover both outcomes of a prefix: st fits ST1 and ST2 and needs
// a choice, v fits VYR alone. The simulated pick list hands back ST2 whenever something is chosen
// from it.
class PickField : public FormTest {
protected:
    PickField()
    {
        for (const char* kod : {"ST1", "ST2", "VYR"})
            firm.db().insert(Record(t::zakazky).set(f::kod, kod));
        addPickList("zakazky", "ST2");
    }

    // Builds the pick field with an amount below it, which gives the focus somewhere to go. The
    // variable number counts the changes that the field reports, and a required field differs only
    // by musibyt().
    void showField(bool required = false)
    {
        show([this, required](Binder& ui) -> Lines {
            Pnabidka& field =
                ui.pick(word, lookups::zakazky.with("B")).named("kod").onChange([this] { ++number; });
            return {{"Zakázka", required ? field.musibyt() : field},
                    {"Cena", ui.number(amount).named("cena")}};
        });
    }
};

/// Also run on a screen of 144 dots per inch without scaling, where the style's icons are larger.
TEST_F(PickField, AFullCodeIsSeenWholeBesideTheButton)
{
    showField();
    auto& box = *user.form().findChild<QLineEdit*>("kod");
    const QWidget* button = nullptr;
    // The action is associated with the box itself and with the button that shows it, so the
    // widget that is not the box is the button.
    for (QObject* shown : box.actions().front()->associatedObjects())
        if (shown != &box && shown->isWidgetType())
            button = static_cast<QWidget*>(shown);
    ASSERT_NE(button, nullptr);

    // The widest code of eleven characters: capitals take the first four.
    const QString code = "MMMM0000000";
    box.setText(code);
    // Moves the cursor and returns its left edge, in the coordinates of the box.
    const auto cursorAt = [&box](int position) {
        box.setCursorPosition(position);
        return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    // A text too long for the box scrolls as the cursor moves, and its ends would then lie closer
    // together than its full width. Only an equal distance shows that the whole code is visible.
    const int start = cursorAt(0);
    const int end = cursorAt(int(code.size()));
    EXPECT_EQ(end - start, box.fontMetrics().horizontalAdvance(code)) << "the text has not scrolled";
    EXPECT_LT(end, button->geometry().left());
}

TEST_F(PickField, CompletesAWholeOrUniqueCodeAndAsksOtherwise)
{
    showField();
    // A whole code is found whatever its case, a unique beginning is completed, and an empty field
    // that is not required stays empty. None of the three may open the list.
    for (const auto& [typed, expected] : {std::pair("st1", "ST1"), {"v", "VYR"}, {"", ""}}) {
        user.fill("kod", typed);
        EXPECT_EQ(word, expected);
    }
    EXPECT_TRUE(log.isEmpty());

    user.fill("kod", "st");
    // Two codes begin with ST, so the list opens. The log holds the text it was opened with, in
    // capitals, and the argument given to with().
    EXPECT_THAT(log, ElementsAre("ST", "B"));
    user.click("Vybrat");
    EXPECT_EQ(word, "ST2");
    EXPECT_EQ(user.focused(), "cena");

    user.fill("kod", "%");
    user.press("Esc");
    // Esc in a list opened by the check empties the field. The ST2 chosen before does not come
    // back.
    EXPECT_EQ(word, "");
    EXPECT_EQ(user.text("kod"), "");
}

TEST_F(PickField, ASeriesOrRuleIsCompletedWithinItsModulesOnly)
{
    // One series for each of three modules; with("YI") admits the first and the last, so QF exists
    // in the table but not for this field.
    for (const auto& [modul, kod] : {std::pair("Y", "QY"), {"F", "QF"}, {"I", "QI"}})
        firm.db().insert(Record(t::druhdokladu).set(f::modul, modul).set(f::kod, kod));
    addPickList("druhydokladu", "QY");
    show([this](Binder& ui) -> Lines {
        return {{"Doklad", ui.pick(word, lookups::druhdokladu.with("YI")).named("kod")},
                {"Cena", ui.number(amount).named("cena")}};
    });

    user.fill("kod", "qy");
    EXPECT_EQ(word, "QY");
    user.fill("kod", "QF");
    EXPECT_THAT(log, ElementsAre("QF", "YI")) << "a series of another module is no whole code here";
    user.click("Vybrat");
    // Emptied here, so that the last check also shows that qi opened no list.
    log.clear();
    user.fill("kod", "qi");
    EXPECT_EQ(word, "QI");
    user.fill("kod", "q");
    EXPECT_THAT(log, ElementsAre("Q", "YI")) << "two of these modules begin so";
}

TEST_F(PickField, ItsButtonKeepsTheValueOnEscAndReportsEveryChoice)
{
    word = "ST2";
    showField();
    user.press("F6 Esc");
    // The user opened this list with F6, so Esc gives the old value back and no change is
    // reported.
    EXPECT_EQ(user.text("kod"), "ST2");
    EXPECT_EQ(number, 0);
    user.press("Alt+Down Enter");
    // The list hands back the ST2 that was already there, and the choice is reported all the same.
    EXPECT_EQ(number, 1);
    user.fill("cena", "5");
    user.click(*user.control("kod").findChild<QAbstractButton*>());
    user.press("Enter");
    EXPECT_EQ(number, 2);
    // The list was opened by the button and not on leaving the field, so the focus returns to kod
    // although it was elsewhere before.
    EXPECT_EQ(user.focused(), "kod");
}

TEST_F(PickField, AClickElsewhereAsksOnceAndStornoNever)
{
    showField();
    user.type("x");
    // No code begins with x, so leaving the field by this click opens the list. The click must not
    // be lost: after the choice the focus is on cena.
    user.click("cena");
    user.press("Enter");
    EXPECT_EQ(word, "ST2");
    EXPECT_EQ(user.focused(), "cena");
    user.click("kod");
    user.type("y");
    user.click("Storno");
    EXPECT_EQ(user.formName(), "");
    // Only X was asked for. The y was still unchecked when Storno closed the form, and it opened
    // no list.
    EXPECT_THAT(log, ElementsAre("X", "B"));
}

TEST_F(PickField, ARequiredOneAsksWhileTheListHasOpenEntries)
{
    showField(true);
    user.press("Tab");
    EXPECT_EQ(user.formName(), "zakazky");
    user.press("Esc");
    // With every order closed there is nothing left to choose from, so the required field lets the
    // user go on while empty instead of holding the focus.
    firm.db().exec("UPDATE zakazky SET uzavreno = 1");
    user.press("Shift+Tab Tab");
    EXPECT_EQ(user.focused(), "cena");
}

/// A quick typist is ahead of the screen: the keys after the choice in a pick list wait for the field that
/// the list was opened from to take it, so they reach the next field, or the next pick list, and an access
/// key among them waits its turn too.
TEST_F(PickField, KeysTypedAheadOfAPickListReachTheFieldsTheyWereMeantFor)
{
    for (const char* kod : {"S1", "S2"})
        firm.db().insert(Record(t::strediska).set(f::kod, kod));
    addPickList("strediska", "S2");
    QString centre;
    show([&](Binder& ui) -> Lines {
        return {{"Zakázka", ui.pick(word, lookups::zakazky).named("kod").musibyt()},
                {"Středisko", ui.pick(centre, lookups::strediska).named("stredisko").musibyt()},
                {"Cena", ui.number(amount).named("cena")},
                {ui.button("&Hotovo", [&] { log << word + ' ' + centre + ' ' + amount.toString(); })}};
    });
    // Tab leaves the empty first field and opens its list, Enter takes ST2 and moves on; the
    // second pair does the same with S2. The digits then belong to the amount and Alt+H presses
    // the button. The two empty log entries are the empty texts the lists were opened with.
    user.typeAhead("Tab Enter Tab Enter 1 2 Alt+H");
    EXPECT_THAT(log, ElementsAre("", "", "ST2 S2 12")) << "both lists, then the button";
    EXPECT_EQ(user.formName(), "editor");
}

/// A click behind the keys, on the button that takes what they filled in, comes after them too: before the
/// field has its choice and the keys their fields, it would take the form as it was.
TEST_F(PickField, AClickTypedAheadOfAPickListWaitsForTheKeysBeforeIt)
{
    show([&](Binder& ui) -> Lines {
        return {{"Zakázka", ui.pick(word, lookups::zakazky).named("kod").musibyt()},
                {"Cena", ui.number(amount).named("cena")},
                {ui.button("&Hotovo", [&] { log << word + ' ' + amount.toString(); })}};
    });
    user.typeAhead("Tab Enter 1 2", "Hotovo");
    EXPECT_THAT(log, ElementsAre("", "ST2 12"));
    EXPECT_EQ(user.focused(), "Hotovo") << "as a click there moves the focus";
}

TEST_F(PickField, APartnerIsShownByNameAndStoredByNumber)
{
    firm.db().insert(Record(t::adresar).set(f::cislo, 5).set(f::firma_nazev, "Čermák a syn"));
    firm.db().insert(Record(t::adresar).set(f::cislo, 6).set(f::firma_nazev, "Dvořák"));
    addPickList("adresar", 6);
    // The bound variable holds the partner's number, while the user types and sees the name. Čer
    // fits one partner, so 5 is stored without a list.
    show([&](Binder& ui) -> Lines { return {{"Firma", ui.pick(number, lookups::adresar)}}; });
    user.fill("Firma", "Čer");
    EXPECT_EQ(number, 5);
    EXPECT_EQ(user.text("Firma"), "Čermák a syn");
    user.press("Shift+Tab F6 Enter");
    EXPECT_EQ(user.text("Firma"), "Dvořák");
    user.fill("Firma", "");
    // An emptied field stores 0 and not the last number.
    EXPECT_EQ(number, 0);
}

TEST(PictureBox, FillsItsFrameInProportion)
{
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    // BMP keeps the pixels exactly, so the drawn colour can be compared with pure red.
    small.save(&buffer, "BMP");

    for (const QSize frame : {QSize(200, 50), QSize(40, 100)}) {
        PictureBox box;
        box.resize(frame);
        box.setPicture(file);
        QImage shown(frame, QImage::Format_RGB32);
        box.render(&shown);
        // Twice as wide as high, the picture takes the full height of a wide frame and the full width of a
        // narrow one, and nothing beyond.
        const QSize drawn = frame.height() * 2 <= frame.width() ? QSize(100, 50) : QSize(40, 20);
        // For the frame 200 by 50 the picture is drawn 100 by 50, so the pixel at 99, 49 is its
        // last and the frame's corner at 199, 49 lies outside. For 40 by 100 it is 40 by 20. Both
        // checks count on the picture starting in the top left corner.
        EXPECT_EQ(shown.pixelColor(drawn.width() - 1, drawn.height() - 1), QColor(Qt::red)) << frame.width();
        EXPECT_NE(shown.pixelColor(frame.width() - 1, frame.height() - 1), QColor(Qt::red)) << frame.width();
    }
}

} // namespace
} // namespace zepo
