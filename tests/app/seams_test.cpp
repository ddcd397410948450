// Every way into a form reaches one: the menus, the code's own calls, the kinds of documents and the pick
// lists name only registered forms; every form that opens has its help, its printouts and its filter; and the
// menu entries, pick lists, conversions, drill-downs and list commands open their forms in the running
// program, a drill-down on the document of its own row.

#include "app/application.h"
#include "core/document_kind.h"
#include "core/links.h"
#include "menu/help_topics.h"
#include "menu/menu_content.h"
#include "menu/right_click_menus.h"
#include "platform/shipped.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/list_form.h"
#include "programy/framework/lookups.h"
#include "programy/framework/pnabidka.h"
#include "report/catalogue.h"
#include "tests/support/program.h"
#include "tools/sample/sample_firms.h"

#include <QAccessible>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTabWidget>

#include <functional>
#include <gtest/gtest.h>

namespace zepo {
namespace {

/// What names a form, and where.
using References = std::map<QString, QStringList>;

void collect(const MenuItems& items, const QString& where, References& references)
{
    for (const MenuItem& item : items) {
        for (const QString& form : item.forms)
            references[form] << where + " › " + item.plainCaption();
        collect(item.children, where + " › " + item.plainCaption(), references);
    }
}

References menuReferences(const Context& context)
{
    References references;
    for (const MenuTab& tab : menuTabs()) {
        for (const MenuPage* page : {&tab.page, tab.doubleEntryPage ? &*tab.doubleEntryPage : nullptr}) {
            if (!page)
                continue;
            for (const MenuItems& group : page->groups)
                collect(group, page->name, references);
            collect(page->navigace, page->name, references);
        }
    }
    for (const StartEntry& entry : startEntries(context))
        collect({entry.header}, entry.name, references);
    for (const char* menu : {"screenright", "rightmenu", "rightvypis", "rightprikaz", "rightsestavy"})
        collect(rightClickItems(menu), menu, references);
    return references;
}

const Lookup* const allLookups[]{
    &lookups::adresar,     &lookups::adresar_sk, &lookups::analytika,   &lookups::banky,
    &lookups::druhdokladu, &lookups::jednotky,   &lookups::lokace,      &lookups::meny,
    &lookups::odpsaz,      &lookups::osnova,     &lookups::predkontace, &lookups::staty,
    &lookups::strediska,   &lookups::symbol,     &lookups::umisteni,    &lookups::vozidla,
    &lookups::zakazky,     &lookups::zbozi,      &lookups::zbozi_sk};

References kindReferences()
{
    References references;
    std::vector<const DocumentKind*> kinds(documentKinds().begin(), documentKinds().end());
    kinds.push_back(&kinds::sablony);
    for (const DocumentKind* kind : kinds) {
        for (const char* form : {kind->list, kind->editor, kind->templateEditor}) {
            if (form)
                references[form] << QString("the kind of document %1").arg(kind->head->name());
        }
    }
    for (const Lookup* lookup : allLookups)
        references[lookup->formular] << QString("the pick list of %1").arg(lookup->tabulka.name());
    return references;
}

/// The folder of the sources, which the build folder links its shipped files from; empty when installed.
QString sourceFolder()
{
    const QFileInfo shipped(shippedPath("databaze"));
    if (!shipped.isSymLink())
        return {};
    return QFileInfo(shipped.symLinkTarget()).dir().path();
}

/// The names that the code opens, calls or hands on as an editor, by their file and line.
References codeReferences(const QString& root)
{
    // Calls, descriptions, menu items and code lists declared in place.
    static const QRegularExpression named(
        R"re(\b(?:open|call|callEditor|offerEditor|findForm)\(\s*"(\w+)"|\.(?:editor|list|templateEditor|form) = "(\w+)"|\b(?:form|agenda)\([^,()]*, "(\w+)"|\bLookup \w+\{[^}"]*"(\w+)")re");
    References references;
    for (const char* folder : {"app", "menu", "programy", "report", "core"}) {
        QDirIterator files(root + '/' + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
            for (qsizetype line = 0; line < lines.size(); ++line) {
                for (const auto& match : named.globalMatch(lines[line])) {
                    const QString form = match.captured(match.lastCapturedIndex());
                    if (form.size() == 1) // a mode letter, as in callEditor("N", {})
                        continue;
                    references[form]
                        << QString("%1:%2").arg(QDir(root).relativeFilePath(file.fileName())).arg(line + 1);
                }
            }
        }
    }
    return references;
}

QString unregistered(const FormRegistry& registry, const References& references)
{
    QStringList missing;
    for (const auto& [form, where] : references) {
        if (!registry.contains(form))
            missing << form + " (" + where.join(", ") + ')';
    }
    return missing.join('\n');
}

TEST(Seams, EveryNameOfAFormIsRegistered)
{
    TestFirm firm;
    Application program(firm.context);
    const FormRegistry& registry = program.window().workspace().registry();

    const References menus = menuReferences(firm.context);
    EXPECT_TRUE(menus.contains("fa_vydane") && menus.contains("OtevriObdobi") && menus.contains("konec"));
    EXPECT_EQ(unregistered(registry, menus), "");
    EXPECT_EQ(unregistered(registry, kindReferences()), "");

    const QString root = sourceFolder();
    if (root.isEmpty())
        GTEST_SKIP() << "the sources are not beside the build";
    References code = codeReferences(root);
    for (const QFileInfo& file : QDir(shippedPath("databaze/filtr")).entryInfoList({"*.toml"}))
        code[file.baseName()] << "databaze/filtr/" + file.fileName();
    for (const char* form : {"tisk", "fa_vydane_edit", "console", "interni_dph", "strediska"})
        EXPECT_TRUE(code.contains(form)) << form;
    EXPECT_EQ(unregistered(registry, code), "");
}

/// As the menu or a list opens it: an editor for a new record.
Arguments argumentsOf(const QString& form)
{
    return form.endsWith(u"_edit") || form.endsWith(u"_sablony") ? Arguments{"N"} : Arguments();
}

/// A number that several topics share does not say which one the form means.
bool hasOwnTopic(const std::vector<HelpTopic>& topics, const Pform& form)
{
    const HelpTopic& topic = topicFor(topics, form.name(), form.helpId());
    const auto sharing =
        std::ranges::count_if(topics, [&](const HelpTopic& other) { return other.number == form.helpId(); });
    return topic.name == form.name() || form.name().startsWith(topic.name)
           || (form.helpId() > 0 && topic.number == form.helpId() && sharing == 1);
}

struct Gaps {
    QStringList help, printouts, filters, rightClick, unnamed;
};

/// A control that the keyboard reaches must tell a screen reader what it is.
void findUnnamed(const Pform& form, QStringList& unnamed)
{
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(&form) || widget->focusProxy())
            continue;
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible && widget->accessibleName().isEmpty()
            && accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString("%1: %2 %3")
                           .arg(form.name(), widget->metaObject()->className(), widget->objectName());
    }
}

void inspect(const Pform& form, const std::vector<HelpTopic>& topics, const Catalogue& catalogue, Gaps& gaps)
{
    if (!hasOwnTopic(topics, form))
        gaps.help << QString("%1 (%2)").arg(form.name()).arg(form.helpId());
    // A form of the other books, such as the posting rules in tax records, has its printouts there.
    const QString printKey = form.objectName().trimmed().toUpper();
    const bool printsSomewhere = std::ranges::any_of(catalogue.printouts(), [&](const Printout& printout) {
        return printout.formular.contains(printKey);
    });
    if (form.offers(Command::tcmdprint) && !printsSomewhere)
        gaps.printouts << form.name() + " as " + form.objectName();
    if (!form.rightClickMenu().isEmpty() && rightClickItems(form.rightClickMenu()).empty())
        gaps.rightClick << form.name() + ": " + form.rightClickMenu();
    findUnnamed(form, gaps.unnamed);
    // A pick list may leave its filter out.
    const auto* list = dynamic_cast<const ListForm*>(&form);
    if (list && !list->hasFilter() && QFile::exists(shippedPath("databaze/filtr/" + form.name() + ".toml")))
        gaps.filters << form.name();
}

class EveryForm : public testing::TestWithParam<TestFirm::Mode> {};

TEST_P(EveryForm, HasItsHelpPrintoutsAndFilter)
{
    Program program(GetParam());
    program.context.oschook.platcedph = 2;
    const std::vector<HelpTopic> topics = readHelpTopics(shippedPath("help"));
    const Catalogue catalogue;
    Gaps gaps;
    int inspected = 0;
    for (const QString& name : program.registry.formNames()) {
        SCOPED_TRACE(name.toStdString());
        program.user.open(name, argumentsOf(name));
        if (const Pform* form = program.workspace.findForm(name)) {
            inspect(*form, topics, catalogue, gaps);
            ++inspected;
        }
        while (program.user.hasMessage())
            program.user.answer(Button::None);
        program.user.closeEverything();
    }
    EXPECT_GT(inspected, 100);
    EXPECT_EQ(gaps.help.join(", "), "") << "forms without a help topic";
    EXPECT_EQ(gaps.printouts.join(", "), "") << "forms that print without a printout";
    EXPECT_EQ(gaps.filters.join(", "), "") << "lists without their shipped filter";
    EXPECT_EQ(gaps.rightClick.join(", "), "") << "unknown right-click menus";
    EXPECT_EQ(gaps.unnamed.join("\n"), "") << "controls without an accessible name";
}

/// Every entry of the tabs, the Start menu and the desktop's menu, where it is enabled.
std::vector<std::pair<QString, MenuItem>> entriesOf(const Context& context)
{
    std::vector<std::pair<QString, MenuItem>> entries;
    const std::function<void(const MenuItems&, const QString&)> add = [&](const MenuItems& items,
                                                                          const QString& where) {
        for (const MenuItem& item : items) {
            if (!item.forms.isEmpty())
                entries.emplace_back(where + " › " + item.plainCaption(), item);
            add(item.children, where + " › " + item.plainCaption());
        }
    };
    for (const MenuTab& tab : menuTabs()) {
        const bool doubleEntry = context.oschook.typucetnictvi == u"PÚ";
        const MenuPage& page = doubleEntry && tab.doubleEntryPage ? *tab.doubleEntryPage : tab.page;
        for (const MenuItems& group : page.groups)
            add(group, page.name);
    }
    for (const StartEntry& entry : startEntries(context))
        add({entry.header}, entry.name);
    add(rightClickItems("screenright"), "screenright");
    return entries;
}

TEST_P(EveryForm, EveryMenuEntryOpensItsForm)
{
    Program program(GetParam());
    program.context.oschook.platcedph = 2;
    program.context.ultimodatum = true;
    program.user.run([&] { program.window.showFirm(); });
    int opened = 0;
    for (const auto& [where, item] : entriesOf(program.context)) {
        SCOPED_TRACE(where.toStdString());
        // The procedures that change the firm or end the program belong to the start-up.
        if (!std::ranges::all_of(item.forms,
                                 [&](const QString& form) { return program.registry.contains(form); })
            || !item.isEnabled(program.workspace))
            continue;
        program.user.run([&] { item.run(program.workspace); });
        EXPECT_EQ(program.user.notice(), "");
        const bool open = std::ranges::any_of(
            item.forms, [&](const QString& form) { return program.workspace.findForm(form) != nullptr; });
        EXPECT_TRUE(open || program.user.hasMessage()) << "nothing opened";
        opened += open;
        while (program.user.hasMessage())
            program.user.answer(Button::None);
        program.user.closeEverything();
    }
    EXPECT_GT(opened, 50);
}

TEST_P(EveryForm, PickListChoosesAndEscLeavesTheFieldAlone)
{
    Program program(GetParam());
    for (const Lookup* lookup : allLookups) {
        SCOPED_TRACE(lookup->formular.toStdString());
        program.user.run([&] { lookup->pick(program.workspace, Value::empty(lookup->pole.type())); });
        const Pform* form = program.workspace.activeForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->name(), lookup->formular);
        EXPECT_TRUE(form->isModalForm());
        EXPECT_TRUE(form->offers(Command::tcmdvybrat));
        program.user.press("Esc");
        EXPECT_EQ(program.workspace.activeForm(), nullptr);
    }
}

class SampleBooks : public testing::TestWithParam<TestFirm::Mode> {};

TEST_P(SampleBooks, ConversionsOfTheMenuOpenTheEditorOfTheirDocument)
{
    Program program(GetParam());
    fillSample(program.context, 20);
    const std::tuple<const char*, Command, const char*> conversions[]{
        {"dodaci", Command::tcmdfaktura, "fa_vydane_edit"},
        {"nabidky", Command::tcmdfaktura, "fa_vydane_edit"},
        {"objednavky", Command::tcmdfaktura, "fa_prijate_edit"},
        {"fa_vydane", Command::tcmddodaci, "dodaci_edit"}};
    for (const auto& [list, conversion, editor] : conversions) {
        SCOPED_TRACE(list);
        program.user.open(list);
        ASSERT_TRUE(program.user.form().ecmd(conversion));
        program.user.run([&] { program.user.form().tcmd(conversion); });
        // A document in a currency asks whether to take today's rate.
        if (program.user.hasMessage() && program.user.message().instruction == u"Aktualizace kursu měny")
            program.user.answer(Button::Ne);
        EXPECT_EQ(program.user.formName(), editor)
            << (program.user.hasMessage()
                    ? program.user.message().instruction + " / " + program.user.message().text
                    : QString())
                   .toStdString();
        while (program.user.hasMessage())
            program.user.answer(Button::None);
        program.user.closeEverything();
    }
}

/// A field's text or a pick list's argument without what a picture adds: blanks and leading zeros.
QString bare(const QString& text)
{
    QString result = QString(text).remove(' ');
    while (result.startsWith('0'))
        result.remove(0, 1);
    return result;
}

QString bare(const Value& typed)
{
    return bare(typed.isInteger() ? QString::number(typed.as<qint64>()) : typed.as<QString>());
}

/// F6 in every pick field of every editor, each in an editor of its own: the field's list opens as a modal
/// chooser of what the field holds (its first argument is the stored value, the field shows it through its
/// picture).
TEST_P(SampleBooks, EveryPickFieldOfAnEditorOpensItsChooser)
{
    Program program(GetParam());
    program.context.oschook.platcedph = 2;
    fillSample(program.context, 20);
    QStringList wrong;
    int tried = 0;
    for (const QString& name : program.registry.formNames()) {
        if (!name.endsWith(u"_edit"))
            continue;
        for (std::size_t index = 0;; ++index) {
            program.user.open(name, {"N"});
            Pform* editor = program.workspace.findForm(name);
            std::vector<Pnabidka*> fields;
            for (QLineEdit* edit : editor ? editor->findChildren<QLineEdit*>() : QList<QLineEdit*>()) {
                if (auto* field = dynamic_cast<Pnabidka*>(edit);
                    field && field->isEnabled() && !field->isReadOnly())
                    fields.push_back(field);
            }
            if (editor != program.workspace.activeForm() || index >= fields.size()) {
                while (program.user.hasMessage())
                    program.user.answer(Button::None);
                program.user.closeEverything();
                break;
            }
            Pnabidka& field = *fields[index];
            program.user.run([&] { editor->focusOn(field); });
            const QString typed = bare(field.text());
            const QString where = name + '.' + field.objectName();
            program.user.press("F6");
            const Pform* chooser = program.workspace.activeForm();
            if (chooser == editor || !chooser->isModalForm() || !chooser->offers(Command::tcmdvybrat))
                wrong << where + ": " + (chooser == editor ? QString("nothing") : chooser->name());
            else if (const QString given = bare(chooser->arguments()[0]); given != typed)
                wrong << QString("%1: %2 was given \"%3\" for \"%4\"")
                             .arg(where, chooser->name(), given, typed);
            ++tried;
            while (program.user.hasMessage())
                program.user.answer(Button::None);
            program.user.closeEverything();
        }
    }
    EXPECT_EQ(wrong.join('\n'), "");
    EXPECT_GT(tried, 30);
}

/// The commands of a list that open a form open one, on every page, or say that the row names no document,
/// as a balance in the payment calendar or the opening balance of an account's movements does. "Změna" in a
/// list of several kinds, such as the journal, opens the editor of the row's document.
TEST_P(SampleBooks, TheCommandsOfEveryListOpenTheirForms)
{
    Program program(GetParam());
    fillSample(program.context, 20);
    const auto run = [&program](Command command) {
        const auto before = program.workspace.forms().size();
        program.user.run([&] { program.workspace.activeForm()->tcmd(command); });
        EXPECT_EQ(program.user.notice(), "");
        const bool opened = program.workspace.forms().size() > before;
        const QString message = program.user.hasMessage() ? program.user.message().instruction : QString();
        while (program.user.hasMessage())
            program.user.answer(Button::None);
        while (program.workspace.forms().size() > before)
            program.user.run([&] { program.workspace.forms().back()->zavrit(); });
        return opened ? QString() : message.isEmpty() ? "nothing opened" : message;
    };
    const std::pair<Command, const char*> commands[]{
        {Command::tcmdnew, "Nový"},        {Command::tcmdedit, "Změna"},    {Command::tcmdkopie, "Kopie"},
        {Command::tcmdsablony, "Šablony"}, {Command::tcmdodkazy, "Odkazy"}, {Command::tcmdprint, "Tisk"}};
    QStringList faults;
    int opened = 0;
    for (const QString& name : program.registry.formNames()) {
        if (name.endsWith(u"_edit") || name.endsWith(u"_sablony"))
            continue;
        program.user.open(name);
        const Pform* list = program.workspace.findForm(name);
        if (!list || list != program.workspace.activeForm() || list->isModalForm()) {
            program.user.closeEverything();
            continue;
        }
        // A list's further pages, such as "Statistika" or "Úhrada", offer commands of their own.
        auto* pages = dynamic_cast<const ListForm*>(list) ? list->findChild<QTabWidget*>() : nullptr;
        for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
            if (pages) {
                // Some pages are open only from the first one.
                program.user.run([&] { pages->setCurrentIndex(0); });
                if (!pages->isTabEnabled(page))
                    continue;
                program.user.run([&] { pages->setCurrentIndex(page); });
            }
            const QString where = pages ? name + " › " + pages->tabText(page).remove('&') : name;
            for (const auto& [command, caption] : commands) {
                if (list != program.workspace.activeForm() || !list->ecmd(command))
                    continue;
                QString fault = run(command);
                if (fault == documentNotFound().instruction && pages) {
                    program.user.run([&] { program.user.grid().navigate(Grid::Step::Last); });
                    fault = run(command);
                }
                // An account whose only movement is its opening balance, for one: a row of no module letter
                // has no links to show.
                if (fault == documentNotFound().instruction
                    || (command == Command::tcmdodkazy && pages && program.user.grid().current().has(f::modul)
                        && program.user.grid().current()[f::modul].isEmpty()))
                    fault.clear();
                if (!fault.isEmpty())
                    faults << QString("%1 %2: %3").arg(where, caption, fault);
                opened += fault.isEmpty();
            }
        }
        while (program.user.hasMessage())
            program.user.answer(Button::None);
        program.user.closeEverything();
    }
    EXPECT_EQ(faults.join('\n'), "");
    EXPECT_GT(opened, 100);
}

/// Where "Změna" on a row that names a document should lead: the editor of the row's own document, or of
/// the trip whose entry it is. Empty for a row that names none, such as an account's opening balance.
QString editorOfRow(Program& program, const Record& row)
{
    if (!row.has(f::modul) || !row.has(f::spojeni) || row[f::modul].isEmpty())
        return {};
    // The opening and closing of a year are nobody's document: the journal says that they cannot be edited.
    if (row[f::modul] == u"_")
        return {};
    const DocumentKind* kind = findKind(filingLetter(program.context, row[f::modul]));
    if (!kind || !kind->editor)
        return "no editor for " + row[f::modul];
    if (*kind == kinds::denik) {
        if (const auto trip = program.db().find(t::jizdy, "spojeni = ?", row[f::spojeni]))
            return QString("%1 E %2").arg(kinds::jizdy.editor).arg((*trip)[f::citac]);
    }
    return QString("%1 E %2").arg(kind->editor).arg(row[f::spojeni]);
}

/// "Změna" on the first and the last row of the grid on screen, and which editor it opened on which key.
QStringList drillDownsOf(Program& program, const QString& where)
{
    QStringList wrong;
    for (const Grid::Step step : {Grid::Step::First, Grid::Step::Last}) {
        program.user.run([&] { program.user.grid().navigate(step); });
        const Record row = program.user.grid().current();
        const QString expected = editorOfRow(program, row);
        if (expected.isEmpty())
            continue;
        const auto before = program.workspace.forms().size();
        program.user.run([&] { program.workspace.activeForm()->tcmd(Command::tcmdedit); });
        QString opened = program.user.hasMessage() ? program.user.message().instruction : QString();
        if (program.workspace.forms().size() > before) {
            const Pform& editor = *program.workspace.forms().back();
            opened = QString("%1 %2 %3")
                         .arg(editor.name(), editor.arguments()[0].as<QString>())
                         .arg(editor.arguments()[1].as<qint64>());
        }
        if (opened != expected)
            wrong << QString("%1, %2 %3: %4 instead of %5")
                         .arg(where, row[f::modul])
                         .arg(row[f::spojeni])
                         .arg(opened, expected);
        while (program.user.hasMessage())
            program.user.answer(Button::None);
        while (program.workspace.forms().size() > before)
            program.user.run([&] { program.workspace.forms().back()->zavrit(); });
    }
    return wrong;
}

/// A drill-down reaches the document of the row it stands on, not merely some form: in the lists, in the
/// documents of the VAT return and in the related documents of an asset.
TEST_P(SampleBooks, EveryDrillDownOpensTheDocumentOfItsRow)
{
    Program program(GetParam());
    program.context.oschook.platcedph = 2;
    fillSample(program.context, 20);
    QStringList wrong;
    int tried = 0;
    const auto tryPage = [&](const QString& where) {
        const Pform* form = program.workspace.activeForm();
        const auto namesADocument = [&](const Record& row) { return !editorOfRow(program, row).isEmpty(); };
        if (!form || !form->ecmd(Command::tcmdedit)
            || std::ranges::none_of(program.user.grid().rows(), namesADocument))
            return;
        wrong << drillDownsOf(program, where);
        ++tried;
    };
    for (const QString& name : program.registry.formNames()) {
        if (name.endsWith(u"_edit") || name.endsWith(u"_sablony"))
            continue;
        program.user.open(name);
        const Pform* list = program.workspace.findForm(name);
        auto* pages = dynamic_cast<const ListForm*>(list) ? list->findChild<QTabWidget*>() : nullptr;
        if (list && list == program.workspace.activeForm() && !pages)
            tryPage(name);
        for (int page = 0; pages && list == program.workspace.activeForm() && page < pages->count(); ++page) {
            program.user.run([&] { pages->setCurrentIndex(0); });
            if (!pages->isTabEnabled(page))
                continue;
            program.user.run([&] { pages->setCurrentIndex(page); });
            tryPage(name + " › " + pages->tabText(page).remove('&'));
        }
        while (program.user.hasMessage())
            program.user.answer(Button::None);
        program.user.closeEverything();
    }

    // The first row of a list may have no documents: a partner, an account and invoices that have some.
    const std::tuple<const char*, AnyField, QString, const char*> busyRows[]{
        {"adresar", f::cislo, "SELECT max(odberatel) FROM fa_vydane_m", "Položky"},
        {"ucetni_osnova", f::ucet, "SELECT max(madati) FROM denik WHERE madati LIKE '311%'", "Pohyby"},
        {"fa_vydane", f::spojeni, "SELECT max(spojeni) FROM fa_vydane_m WHERE zustatek <> celkem", "Úhrada"},
        {"fa_prijate", f::spojeni, "SELECT max(spojeni) FROM fa_prijate_m WHERE zustatek <> celkem",
         "Úhrada"}};
    for (const auto& [list, key, busy, caption] : busyRows) {
        const Value wanted = program.db().first(busy)->values().at(0);
        if (wanted.isNull()) // no journal in tax records
            continue;
        program.user.open(list);
        ASSERT_TRUE(program.user.grid().locate(key, wanted)) << list;
        const auto* pages = program.user.form().findChild<QTabWidget*>();
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->tabText(page).remove('&').startsWith(caption))
                program.user.run([&] { const_cast<QTabWidget*>(pages)->setCurrentIndex(page); });
        }
        tryPage(QString("%1 › %2 of %3").arg(list, caption, busy));
        program.user.closeEverything();
    }

    program.user.open("uzaverka_dph_2009");
    program.user.click("Opis dokladů");
    tryPage("uzaverka_dph_2009 › Opis dokladů");
    program.user.closeEverything();

    const auto related = program.db().find(t::odkazy, "modul = 'M' AND dmodul <> ''");
    ASSERT_TRUE(related.has_value());
    program.user.open("majetek_edit", {"E", (*related)[f::spojeni]});
    program.user.click("Doklady");
    const Record shown = program.user.grid().current();
    EXPECT_EQ(shown[f::dspojeni], (*related)[f::dspojeni]);
    const auto before = program.workspace.forms().size();
    program.user.run([&] { program.user.form().tcmd(Command::tcmdedit); });
    ASSERT_GT(program.workspace.forms().size(), before);
    EXPECT_EQ(program.user.formName(), findKind(shown[f::dmodul])->editor);
    EXPECT_EQ(program.user.form().arguments()[1], Value(shown[f::dspojeni]));
    program.user.closeEverything();

    EXPECT_EQ(wrong.join('\n'), "");
    EXPECT_GE(tried, 6);
}

/// "Odkazy" in the editor of a stored document of every kind opens the links of that document.
TEST_P(SampleBooks, EveryEditorOpensTheLinksOfItsDocument)
{
    Program program(GetParam());
    fillSample(program.context, 20);
    int reached = 0;
    for (const DocumentKind* kind : documentKinds()) {
        const auto key = program.db().scalar<qint64>(
            QString("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(kind->key.name(), kind->head->name()));
        if (!kind->editor || key <= 0)
            continue;
        SCOPED_TRACE(kind->editor);
        program.user.open(kind->editor, {"E", key});
        ASSERT_EQ(program.user.formName(), kind->editor);
        ASSERT_TRUE(program.user.form().ecmd(Command::tcmdodkazy));
        program.user.run([&] { program.user.form().tcmd(Command::tcmdodkazy); });
        ASSERT_EQ(program.user.formName(), "odkazy");
        const Arguments& links = program.user.form().arguments();
        EXPECT_EQ(links[0].as<QString>(), filingLetter(program.context, QString(kind->letter)));
        EXPECT_EQ(links[1].as<qint64>(), key);
        ++reached;
        while (program.user.hasMessage())
            program.user.answer(Button::None);
        program.user.closeEverything();
    }
    EXPECT_GT(reached, 10);
}

INSTANTIATE_TEST_SUITE_P(Books, SampleBooks, testing::Values(TestFirm::DoubleEntry, TestFirm::TaxRecords));

INSTANTIATE_TEST_SUITE_P(Books, EveryForm, testing::Values(TestFirm::DoubleEntry, TestFirm::TaxRecords));

} // namespace
} // namespace zepo
