/*
 * Asks for an export definition and a target file, then writes a payment order as a text for the
 * bank. The caller passes the head of the order as positional arguments and its items as an
 * attachment; order() joins them with the firm's data, the currency of the bank series and the
 * bank codes. ulozit() drives the run: it checks both choices, remembers them, and has
 * writeOrderFile() compose and write the text. Failures thrown on the way end there as messages.
 */
#include "core/context.h"
#include "platform/files.h"
#include "platform/short_path.h"
#include "programy/framework/editace.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/workspace.h"
#include "programy/payments/bank_controls.h"
#include "programy/payments/banking_forms.h"
#include "programy/payments/order_file.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QFileInfo>
#include <QLabel>

namespace zepo {
namespace {

const QString pathSetting = "PrikazExport.EXPORT";

/// Called with the due date, the issue date, the payer's account and bank code and the series that names
/// them, and the items attached.
/// Returns 1 when the file is written.
class PrikazExport : public Editace {
public:
    explicit PrikazExport(const Opening& opening) : Editace(opening)
    {
        setObjectName("PrikazExport");
        setWindowTitle("Export hromadného příkazu");
        setHelpId(113);
        setWindowStyle({.closeBox = false, .resizable = false});
        // Stands until closeWith(1) follows a finished write, so a dialog left in another way
        // reports that no file was made.
        setNavratovykod(0);
        saveButton().picture("export").tip("Vytvoří soubor pro banku").setText("Exp&ort");

        const QString where = "Umístění výstupního souboru";
        // The text is computed by a function, so the refresh at the end of chooseFile() brings up
        // the new path. Only the shown text is shortened; m_adresarexportu stays whole.
        Psaybox& path = ui.say([this] { return shortenedPath(m_adresarexportu, 60); });
        setBody(column({
            label("Vytvoření dávky pro elektronický přenos dat platebního styku.\n"
                  "Vnitřní struktura exportovaného souboru bude vytvořena podle vybraného předpisu exportu."),
            fields({
                {"Vyberte předpis", m_predpisBox},
                {"Soubor", path.named("adresarexportu").chars(44).tip(where), m_choose.tip(where)},
            }),
        }));
    }

private:
    // Starts the dialog from the present path: "C:/banka/platby.txt" gives the folder "C:/banka"
    // and the name "platby", without its last extension. With no path yet, the name is
    // "ExportVypisu" and the folder is left empty. An empty answer keeps the former path.
    void chooseFile()
    {
        const QFileInfo current(m_adresarexportu);
        const bool known = !m_adresarexportu.isEmpty();
        const QString chosen =
            mscomdlg(*this, {.type = FileRequest::PutFile,
                             .filter = "Textový soubor (*.txt)|*.txt|KPC soubor (*.kpc)|*.kpc",
                             .fileName = known ? current.completeBaseName() : "ExportVypisu",
                             .folder = known ? current.path() : QString(),
                             .fileLabel = "Vyberte název"});
        if (!chosen.isEmpty())
            m_adresarexportu = chosen;
        refresh();
    }

    void ulozit() override
    {
        if (m_adresarexportu.isEmpty()) {
            messagebox(
                inputError("Adresář neexistuje!",
                           "Vybraný adresář pro uložení souboru neexistuje. Vyberte existující adresář."));
            return focusOn(m_choose);
        }
        if (!m_predpis.chosen()) {
            messagebox(
                inputError("Není vybrán předpis.",
                           "Není vybrán definiční soubor předpisu exportu. Vyberte existující soubor."));
            return focusOn(m_predpisBox);
        }
        // Both choices are remembered before the write, so they are offered again next time even
        // when the export fails.
        context().oreg.regvalue(pathSetting, m_adresarexportu);
        m_predpis.remember();

        try {
            // An exception from here skips closeWith(1), and the return code stays 0. An unknown
            // command has a handler of its own, as its message also shows the command's text.
            writeOrderFile();
            closeWith(1);
        } catch (const UnknownCommand& unknown) {
            messagebox(inputError(
                "Neznámý příkaz.",
                "V definičním souboru předpisu je neznámý příkaz, který se nepodařilo interpretovat.",
                unknown.text()));
        } catch (const Error& error) {
            messagebox(exportError(error.text()));
        }
    }

    // Needs a chosen definition, which ulozit() has checked, as chosen() is dereferenced without a
    // test. The whole text is composed before writeFile() is called, so a failure in composing
    // leaves an existing target file untouched.
    void writeOrderFile() const
    {
        const std::optional<QStringList> definition = readDefinition(m_predpis.chosen()->path);
        if (!definition)
            throw Error("Soubor předpisu se nepodařilo otevřít.");
        writeFile(m_adresarexportu, composeOrderFile(*definition, order(), context().clock.now().time()));
    }

    // The arguments are read by position: 0 due date, 1 issue date, 2 account, 3 bank code, 4
    // series. A caller must keep this order. The firm's row has to exist, since value() throws on
    // an empty result; an unknown series only leaves the account's currency empty, and a missing
    // attachment gives an order without items.
    PaymentOrder order() const
    {
        const Record firma = db().first("SELECT firma, podnikatel FROM firma").value();
        const Records* items = arguments().attachment<Records>();
        const QString series = arguments()[4].as<QString>();
        const std::optional<Record> bank =
            db().first("SELECT mena FROM druhdokladu WHERE modul = 'B' AND kod = ?", series);
        return {.splatnost = arguments()[0].as<QDate>(),
                .vystaveno = arguments()[1].as<QDate>(),
                .cislo_uctu = arguments()[2].as<QString>(),
                .kod_banky = arguments()[3].as<qint64>(),
                .firma = firma[f::firma_nazev],
                .podnikatel = firma[f::podnikatel],
                .banka = series,
                .mena = context().oschook.menafirmykod,
                .menaUctu = bank ? (*bank)[f::mena] : QString(),
                .items = items ? *items : Records(),
                .banky = bankCodes(db().select(t::banky, "1"))};
    }

    // The order of these members matters, as they are initialised from the top: m_choose is made
    // by ui, and m_predpisBox by m_predpis. All of them are ready when the constructor's body lays
    // them out.
    Binder ui{*this};
    DefinitionChoice m_predpis{*this, "exp", "PrikazExport.TYPEXP"};
    Pcombobox& m_predpisBox = m_predpis.box("Soubor předpisu exportu bankovního příkazu");
    Pcommand& m_choose = ui.button("&Soubor exportu", [this] { chooseFile(); });
    // Starts as the path that ulozit() last stored under the same setting.
    QString m_adresarexportu = context().oreg.regvalue(pathSetting);
};

} // namespace

void registerPrikazExport(FormRegistry& registry)
{
    registry.add<PrikazExport>("prikaz_export");
}

} // namespace zepo
