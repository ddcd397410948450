#include "programy/firms/zaloha.h"

#include "core/backup.h"
#include "programy/firms/backup_folder.h"
#include "programy/framework/dialog_bands.h"
#include "programy/framework/theme.h"

#include <QDir>
#include <QFileInfo>

namespace zepo {

Zaloha::Zaloha(const Opening& opening)
    : Pform(opening, Kind::Modal),
      m_adresarzalohy(usualBackupFolder(context())),
      m_state(note("Vyberte cílový adresář, kam soubor zálohy uložit.")),
      m_start(ui.button("&Zálohovat", [this] { m_done ? zavrit() : backUp(); })
                  .picture("ok")
                  .tip("Zálohuj data firmy"))
{
    setWindowTitle("Záloha");
    setHelpId(176);
    setWindowStyle({.closeBox = false, .resizable = false, .characters = {76, 0}});
    setRightClickMenu({});
    setDefaultButton(m_start);
    m_state.setObjectName("stav");
    m_state.setMinimumHeight(2 * fontMetrics().lineSpacing());

    QWidget& target = typedBackupFolderRow(ui, m_adresarzalohy, "Vyber adresář pro uložení zálohy",
                                           [this] { chooseTarget(); });
    enableWhen(target, [this] { return !m_done; });
    setContent(
        bands(
            {headBand(windowIcon(), note("Zálohování dat"), {m_state}), band(Look::DialogMiddle, target),
             buttonBand({stretch(), m_start, stornoButton(*this).visibleWhen([this] { return !m_done; })})}),
        false);
}

void Zaloha::started()
{
    if (!m_adresarzalohy.isEmpty())
        focusOn(m_start);
}

void Zaloha::chooseTarget()
{
    m_adresarzalohy = chooseBackupFolder(*this, m_adresarzalohy);
    if (!m_adresarzalohy.isEmpty())
        focusOn(m_start);
}

void Zaloha::backUp()
{
    const QString target = QDir::cleanPath(m_adresarzalohy.trimmed());
    if (target.isEmpty()) {
        messagebox(inputError("Není zadán cíl kam uložit soubor",
                              "Vyberte adresář, kam se má uložit soubor se zálohou dat."));
        return;
    }
    if (const QFileInfo folder(target); !folder.isAbsolute() || !folder.isDir()) {
        messagebox(inputError("Adresář pro zálohu neexistuje",
                              "Zadejte celou cestu k existujícímu adresáři, nebo adresář vyberte tlačítkem "
                              "„...“.",
                              target));
        if (auto* box = findChild<QWidget*>("adresar"))
            focusOn(*box);
        return;
    }
    m_state.setText("Probíhá ukládání dat firmy:\n"
                    + db().scalar<QString>("SELECT firma FROM firma").trimmed());
    m_start.setEnabled(false);
    repaint();

    m_done = zalohovat(context(), target);
    m_state.setText(m_done ? "Záloha byla dokončena!" : "Záloha nebyla dokončena!");
    m_start.setEnabled(true);
    focusOn(m_start);
    if (m_done) {
        rememberBackupFolder(context(), target);
        m_start.setText("&Hotovo");
        logBackup(context(), "Záloha dat");
    }
}

} // namespace zepo
