#include "programy/firms/obnova.h"

#include "core/backup.h"
#include "core/konfig.h"
#include "core/restore.h"
#include "programy/firms/administrator.h"
#include "programy/firms/backup_folder.h"
#include "programy/framework/dialog_bands.h"
#include "programy/framework/escape_watch.h"
#include "programy/framework/grid.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"

namespace zepo {
namespace {

constexpr Field<QDateTime> vytvoreni{"vytvoreni"};

} // namespace

std::unique_ptr<Pform> Obnova::create(const Opening& opening)
{
    if (administratorOnly(opening.workspace.context(), "Obnova dat", "Obnovovat data",
                          "může obnovovat data ze záloh"))
        return std::make_unique<Obnova>(opening);
    return nullptr;
}

Obnova::Obnova(const Opening& opening)
    : Pform(opening, Kind::Modal),
      m_state(note(
          "Zadejte zdrojovou mechaniku, nebo adresář odkud budou archivní komprimované soubory načteny.")),
      m_grid(*new Grid(*this, "SouboryZaloh",
                       {col(vytvoreni, "Datum a čas zálohy", 20), col(f::nazev, "Soubor", 40).stretch()})),
      m_start(ui.button("&Obnovit", [this] { m_begun ? zavrit() : restore(); })
                  .picture("ok")
                  .tip("Obnovit data ze zálohy"))
{
    setWindowTitle("Obnova");
    setHelpId(136);
    setWindowStyle({.closeBox = false, .characters = {76, 28}});
    setRightClickMenu({});
    m_state.setObjectName("stav");
    m_grid.setAccessibleName("Zálohy");
    // In a low window the list gives way, so that the buttons stay in sight.
    m_grid.setPreferredRows(3);
    setLook(&m_start, Look::Primary);

    QWidget& chooser = band(Look::DialogMiddle, makeChooser());
    showWhen(chooser, [this] { return !m_begun; });
    // Once the first button closes the form, a "Storno" beside it would promise to undo something.
    Pcommand& storno = stornoButton(*this).visibleWhen([this] { return !m_begun || !m_start.isEnabled(); });
    setContent(bands({headBand(windowIcon(), note("Obnova dat"), {m_state}), chooser,
                      buttonBand({stretch(), m_start, storno})}),
               false);
}

QWidget& Obnova::makeChooser()
{
    QWidget& folder =
        backupFolderRow(ui, m_adresarzaloh, "Vyber adresář s daty zálohy", [this] { chooseSource(); });
    showWhen(folder, [this] { return m_source == ChosenFolder; });
    return column({ui.options(m_source, numbered({"Ruční výběr adresáře", "Rychlé zálohy"}))
                       .horizontal()
                       .named("zdroj")
                       .onChange([this] { nactizalohy(); }),
                   folder, m_grid});
}

void Obnova::chooseSource()
{
    if (!chooseBackupFolder(*this, m_adresarzaloh).isEmpty())
        nactizalohy();
}

void Obnova::nactizalohy(const QString& chosen)
{
    m_adresarzaloh = m_source == QuickBackups ? quickBackupFolder(context()) : usualBackupFolder(context());
    Records rows;
    for (const BackupFile& file : listBackups(context(), m_adresarzaloh))
        rows.push_back(Record().put(vytvoreni, file.made).put(f::nazev, file.name));
    m_grid.setRows(std::move(rows));
    m_grid.navigate(Grid::Step::Last);
    if (!chosen.isEmpty())
        m_grid.locate(f::nazev, chosen);
    refresh();
}

void Obnova::restore()
{
    if (!m_grid.hasRows()) {
        messagebox(inputError("Není vybrán žádný soubor.",
                              "Vyberte adresář, odkud se mají načíst soubory se zálohou dat."));
        return;
    }
    const QString archive = QDir(m_adresarzaloh).filePath(m_grid.current()[f::nazev]);
    m_begun = true;
    m_start.setEnabled(false);
    setLook(&m_state, Look::Strong);
    refresh();

    EscapeWatch escape;
    const RestoreResult result = obnovit(
        context(), archive, [this](const QString& step) { showStep(step); },
        [&escape] { return escape.wasPressed(); });
    switch (result) {
    case RestoreResult::Restored:
        workspace().aktualizujPrehledy();
        return finish("Obnova dat úspěšně dokončena.", "&Hotovo");
    case RestoreResult::BackupFailed:
        m_start.picture("cancel");
        return finish("Obnova dat se nezdařila", "Storno");
    case RestoreResult::NotRestored:
        return chooseAgain("Data ze zálohy nebyla obnovena! Vyberte jinou zálohu.");
    case RestoreResult::Cancelled:
        return chooseAgain("Obnova dat byla přerušena. Data firmy zůstala beze změny.");
    // The backup is not at fault, and a user told to choose another might throw a sound one away.
    case RestoreResult::NoRoom:
        return chooseAgain("Na disku došlo volné místo, data nebyla obnovena. Záloha je v pořádku: uvolněte "
                           "místo a obnovu opakujte.");
    case RestoreResult::DiskFailed:
        return chooseAgain("Data ze zálohy nebyla obnovena. Chyba není v záloze: odstraňte její příčinu "
                           "podle zprávy a obnovu opakujte.");
    }
}

void Obnova::chooseAgain(const QString& text)
{
    m_begun = false;
    // The quick backup made before is among the archives now, and the newest: the list stays on the one
    // chosen, so that a restore repeated after the cause is gone takes the same.
    nactizalohy(m_grid.hasRows() ? m_grid.current()[f::nazev] : QString());
    showStep(text);
    m_start.setEnabled(true);
    focusOn(m_grid);
}

void Obnova::showStep(const QString& text)
{
    m_state.setText(text);
    repaint();
}

void Obnova::finish(const QString& text, const QString& buttonCaption)
{
    showStep(text);
    m_start.setText(buttonCaption);
    m_start.setEnabled(true);
    focusOn(m_start);
}

} // namespace zepo
