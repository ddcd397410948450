/*
 * Asks for the name, target folder or source file of an operation on a whole statement. The first
 * parameter, a letter, decides which fields are built and what `ulozit` returns. The dialog itself
 * does not write to the database: it hands back a string, and for an import also the records read
 * from the file, and leaves the storing to its caller.
 */
#include "core/checks.h"
#include "platform/cabinet.h"
#include "programy/framework/binder.h"
#include "programy/framework/editace.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/mscomdlg.h"
#include "report/statements/exchange_file.h"
#include "report/statements/statement.h"
#include "report/statements/statement_forms.h"
#include "schema/tables.h"

namespace zepo {
namespace {

/// The entry of the target list that opens the folder chooser.
const char* const otherFolder = "Vybrat";

class SestavyEdit : public Editace {
public:
    explicit SestavyEdit(const Opening& opening)
        : Editace(opening), m_head(statementHead(db(), param2().as<qint64>())), ui(*this, m_head)
    {
        static const QMap<QString, QString> captions{{"E", "Změna názvu sestavy"},
                                                     {"K", "Kopie sestavy"},
                                                     {"X", "Export sestavy"},
                                                     {"I", "Import sestavy"}};
        setWindowTitle(captions.value(param1(), "Nová sestava"));
        setHelpId(statementsHelp);
        // Stays the result if the dialog is closed without saving; callers take the empty string
        // as a cancellation.
        setNavratovykod("");
        // As a new record the copy has no number of its own, so `checkName` also refuses the name
        // of the original. The name is blanked to make the user enter another.
        if (param1() == u"K")
            m_head = m_head.asNew().set(f::popis, "");
        setBody(param1() == u"X" ? exportFields() : param1() == u"I" ? importFields() : nameFields());
        setDefaultButton(saveButton());
    }

private:
    Ptextbox& nameBox() { return ui.text(f::popis).chars(45).wide().tip("Název sestavy"); }

    QWidget& nameFields()
    {
        return fields({
            {"Název", nameBox()},
            {"Typ řádků", ui.combo(f::typ_cislo, rowSources())
                              .tip("Účty analyticky a synteticky vyplňuje program sám podle účetní osnovy")
                              .enabledWhen([this] { return param1() == u"N"; })},
        });
    }

    QWidget& exportFields()
    {
        // Both start at the same folder. `m_target` is what the list shows and may for a moment be
        // the chooser entry, while `m_folder` holds a real folder throughout.
        m_target = m_folder = cFolder(QStandardPaths::DocumentsLocation);
        return fields({
            {"Název", nameBox().enabledWhen([] { return false; })},
            {"Uložit do", ui.comboFrom(m_target,
                                       [this] {
                                           return verbatim({m_folder, otherFolder});
                                       })
                              .named("cil")
                              .chars(40)
                              .wide()
                              .tip("Výběr místa k uložení zálohy")
                              .onChange([this] { chooseTarget(); })},
        });
    }

    QWidget& importFields()
    {
        return fields({
            {"Sestava", row({ui.button("&Výběr", [this] { chooseFile(); }), stretch()})},
            {"Název", nameBox().enabledWhen([this] { return !m_imported.empty(); })},
        });
    }

    void chooseTarget()
    {
        // Picking the folder itself needs no action; the rest is for the entry that opens the
        // chooser.
        if (m_target != otherFolder)
            return;
        if (const QString chosen = chooseFolder(*this, windowTitle(), m_folder); !chosen.isEmpty())
            m_folder = chosen;
        // Also needed after a cancelled chooser, or the list would be left showing "Vybrat" as the
        // target.
        m_target = m_folder;
    }

    void chooseFile()
    {
        const QString path = mscomdlg(*this, {.filter = "Soubor sestavy (*.cab)|*.cab"});
        // Cancelling the file dialog drops an earlier import as well. The name is then blanked and
        // its field disabled, so `checkName` refuses to save.
        m_imported = path.isEmpty() ? Records() : read(path);
        const auto head = std::ranges::find_if(m_imported, isStatementHead);
        // `head` may be dereferenced when there are records, because `read` returns none unless a
        // head is among them.
        m_head.set(f::popis, m_imported.empty() ? QString() : (*head)[f::popis]);
        // The name field is enabled by the refresh and could not take the focus before it.
        refresh();
        focusField(f::popis);
    }

    /// Without records when the file will not do, and then the user has been told.
    Records read(const QString& path) const
    {
        // Describes the case where `readExchangeFile` returns nothing. Records without a head and
        // a failed decompression put their own message in its place.
        Message problem = inputError("Soubor neobsahuje sestavu.",
                                     "Soubor neobsahuje platnou sestavu, nebo má špatný název.");
        try {
            const std::optional<Records> records = readExchangeFile(path);
            if (records && std::ranges::any_of(*records, isStatementHead))
                return *records;
            if (records)
                problem = failure("Sestavu se nepodařilo načíst", "Soubor je zřejmě poškozen.");
        } catch (const CabinetError&) {
            problem = failure("Chyba načtení souboru", "Při dekomprimaci souboru došlo k chybě.");
        }
        messagebox(problem);
        return {};
    }

    static Message failure(const QString& instruction, const QString& text)
    {
        return {
            .instruction = instruction, .text = text, .buttons = Buttons::Storno, .icon = MessageIcon::Error};
    }

    bool checkName(const QString& name)
    {
        if (name.isEmpty())
            return refuse(f::popis, missingValue("Není zadán název sestavy."));
        // Expects `name` trimmed, as the stored names are trimmed for the comparison. When a
        // statement is renamed its own record is passed over, so it may keep its name.
        const auto isNamesake = [&](const Record& other) {
            return other[f::popis].trimmed() == name
                   && (m_head.isNew() || other[f::sestava] != m_head[f::sestava]);
        };
        return std::ranges::none_of(statementHeads(db()), isNamesake)
               || refuse(
                   f::popis,
                   inputError("Název sestavy již existuje !",
                              "Název v číselníku musí být unikátní, nemůže se opakovat. Zvolte jiný název."));
    }

    void ulozit() override
    {
        // An export changes no name, so the check for namesakes is skipped; the statement would be
        // compared for nothing.
        if (param1() == u"X")
            return closeWith(m_folder);
        const QString name = m_head[f::popis].trimmed();
        if (!checkName(name))
            return;
        // Present when the caller attached a place for the records, as the import does. It is
        // filled after the name has passed, so a cancelled dialog leaves it untouched.
        if (Records* const* imported = arguments().attachment<Records*>())
            **imported = m_imported;
        // The type goes in front as a digit, which callers cut off by position; it therefore has
        // to be a single digit.
        closeWith(param1() == u"I" ? name : QString::number(m_head[f::typ_cislo]) + name);
    }

    // Has to be declared before `ui`, which is constructed with it.
    Record m_head;
    Binder ui;
    QString m_folder;
    QString m_target;
    Records m_imported;
};

} // namespace

void registerSestavyEdit(FormRegistry& registry)
{
    registry.add<SestavyEdit>("sestavy_edit");
}

} // namespace zepo
