// On every page of every form, each Alt letter reaches one control: no two visible, enabled controls of the
// active form share one, and the command bar leaves to the form every letter that the form underlines.

#include "core/document_kind.h"
#include "menu/menu_handler.h"
#include "menu/menu_tool_bar.h"
#include "tests/support/books.h"
#include "tests/support/program.h"
#include "tools/sample/sample_firms.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>
#include <set>

namespace zepo {
namespace {

/// The Alt keys of the controls that the keyboard can reach now, each with what it names.
using AccessKeys = std::map<QKeySequence, QStringList>;

void add(AccessKeys& keys, const QString& caption, const QString& what)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty())
        keys[key] << QString("%1 \"%2\"").arg(what, caption);
}

AccessKeys accessKeys(const Pform& form)
{
    AccessKeys keys;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&form) || !widget->isEnabled())
            continue;
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            add(keys, button->text(), "button");
        else if (const auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            add(keys, label->text(), "label");
        else if (const auto* group = qobject_cast<QGroupBox*>(widget))
            add(keys, group->title(), "group");
        else if (const auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int index = 0; index < tabs->count(); ++index) {
                if (tabs->isTabEnabled(index) && tabs->isTabVisible(index))
                    add(keys, tabs->tabText(index), "page");
            }
        }
    }
    for (const QShortcut* shortcut : form.findChildren<QShortcut*>()) {
        if (shortcut->isEnabled() && shortcut->key().count() == 1
            && shortcut->key()[0].keyboardModifiers() == Qt::AltModifier)
            keys[shortcut->key()] << "key " + shortcut->key().toString();
    }
    return keys;
}

struct Clashes {
    std::set<QString> shared, taken;
};

/// The keys of the command bar that would reach the bar instead of the form.
std::set<QKeySequence> barKeys(MenuToolBar& bar, const Workspace& workspace)
{
    std::set<QKeySequence> keys;
    for (const MenuItem& item : bar.hotKeyItems()) {
        if (item.hotKey.count() == 1 && item.hotKey[0].keyboardModifiers() == Qt::AltModifier
            && item.isEnabled(workspace))
            keys.insert(item.hotKey);
    }
    return keys;
}

void check(Program& program, const Pform& form, const std::set<QKeySequence>& bar, Clashes& clashes)
{
    const auto& handler = *program.window.findChild<MenuHandler*>();
    for (const auto& [key, controls] : accessKeys(form)) {
        const QString where = QString("%1: %2: %3").arg(form.name(), key.toString(), controls.join(", "));
        if (controls.size() > 1)
            clashes.shared.insert(where);
        if (!bar.contains(key))
            continue;
        // A letter of the bar's own that the form underlines too must reach the form.
        program.user.press(key.toString());
        if (handler.activemenu() || program.workspace.activeForm() != &form)
            clashes.taken.insert(where);
        while (program.user.hasMessage())
            program.user.answer(Button::None);
    }
}

/// Every page, and every page of the pages inside it, once.
void visitPages(Program& program, Pform& form, const std::set<QKeySequence>& bar, std::set<QTabWidget*>& seen,
                Clashes& clashes)
{
    check(program, form, bar, clashes);
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&form) || !seen.insert(tabs).second)
            continue;
        const int shown = tabs->currentIndex();
        for (int index = 0; index < tabs->count(); ++index) {
            if (index == shown || !tabs->isTabEnabled(index) || !tabs->isTabVisible(index))
                continue;
            program.user.run([tabs, index] { tabs->setCurrentIndex(index); });
            if (tabs->currentIndex() == index && !program.user.hasMessage())
                visitPages(program, form, bar, seen, clashes);
            while (program.user.hasMessage())
                program.user.answer(Button::None);
        }
        program.user.run([tabs, shown] { tabs->setCurrentIndex(shown); });
    }
}

struct Way {
    Arguments arguments;
    bool called = false; ///< opened modally, as by a pick field
    /// Opened by a key in this list, which hands the form what it needs.
    QString list = {};
    QString key = {};
};

/// As the menu or its caller opens it: an editor for a new record, a document's editor also on a stored
/// document, and a form that needs what its caller knows as that caller opens it.
std::vector<Way> waysInto(const QString& form, Database& db)
{
    if (const DocumentKind* kind = kindEditedBy(form)) {
        const qint64 key = firstStoredKey(db, *kind);
        return key > 0 ? std::vector<Way>{{{"N"}}, {{"E", key}}} : std::vector<Way>{{{"N"}}};
    }
    // The print dialog prints the form it is called from; a code list tells its editor the module.
    if (form == u"tisk")
        return {{{}, false, "fa_vydane", "Ctrl+P"}};
    for (const auto& [editor, list] : {std::pair{"druhdokladu_edit", "druhydokladu"},
                                       {"predkontace_edit", "predkontace"},
                                       {"analytika_edit", "analytika"}}) {
        if (form == QString(editor))
            return {{{}, false, list, "Ctrl+N"}};
    }
    if (form == u"parovani")
        return {{{"P"}, true}};
    if (form == u"odkazy")
        return {{{"A", db.scalar<qint64>("SELECT MIN(cislo) FROM adresar")}, true}};
    if (form == u"meny_kurz")
        return {{{"N", "EUR"}, true}};
    if (form == u"objednavky_zbozi")
        return {
            {{db.scalar<qint64>("SELECT dodavatel FROM objednavky_m ORDER BY spojeni DESC LIMIT 1")}, true}};
    const bool editor = form.endsWith(u"_edit") || form.endsWith(u"_sablony");
    return {{editor ? Arguments{"N"} : Arguments()}};
}

class AccessKeysOfEveryForm : public testing::TestWithParam<TestFirm::Mode> {};

TEST_P(AccessKeysOfEveryForm, EachReachesOneControl)
{
    Program program(GetParam());
    program.context.oschook.platcedph = 2;
    fillSample(program.context, 20);
    MenuToolBar* found = nullptr;
    for (QWidget* widget : program.window.findChildren<QWidget*>())
        found = found ? found : dynamic_cast<MenuToolBar*>(widget);
    ASSERT_TRUE(found);
    MenuToolBar& bar = *found;
    Clashes clashes;
    int checked = 0;
    QStringList unchecked;
    for (const QString& name : program.registry.formNames()) {
        for (const Way& way : waysInto(name, program.db())) {
            SCOPED_TRACE(name.toStdString());
            if (!way.list.isEmpty()) {
                program.user.open(way.list);
                program.user.press(way.key);
            } else if (way.called) {
                program.user.call(name, way.arguments);
            } else {
                program.user.open(name, way.arguments);
            }
            Pform* form = program.workspace.findForm(name);
            if (form && program.workspace.activeForm() == form && !program.user.hasMessage()) {
                std::set<QTabWidget*> seen;
                visitPages(program, *form, barKeys(bar, program.workspace), seen, clashes);
                ++checked;
            } else {
                unchecked << name;
            }
            while (program.user.hasMessage())
                program.user.answer(Button::None);
            program.user.closeEverything();
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(unchecked.join(", "), "") << "forms that this test cannot reach";
    EXPECT_EQ(QStringList(clashes.shared.begin(), clashes.shared.end()).join("\n"), "")
        << "controls that share an Alt letter on one page";
    EXPECT_EQ(QStringList(clashes.taken.begin(), clashes.taken.end()).join("\n"), "")
        << "Alt letters that the command bar takes first";
}

INSTANTIATE_TEST_SUITE_P(Books, AccessKeysOfEveryForm,
                         testing::Values(TestFirm::DoubleEntry, TestFirm::TaxRecords));

} // namespace
} // namespace zepo
