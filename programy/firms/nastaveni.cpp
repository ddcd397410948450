#include "programy/firms/nastaveni.h"

#include "core/backup.h"
#include "programy/firms/browse_button.h"
#include "programy/framework/icons.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/placement.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

#include <QTreeWidget>

namespace zepo {
namespace {

constexpr int usualBackupsKept = 10;

bool isYesOrNo(const Setting& setting)
{
    return setting.typ == u"L" || setting.typ == u"R" || setting.typ == u"N";
}

} // namespace

Nastaveni::Nastaveni(const Opening& opening)
    : Pform(opening, Kind::Modal),
      ui(*this),
      m_tree(new QTreeWidget),
      m_backupFolder(quickBackupFolder(context())),
      m_backupsKept(context().oreg.regvalue("_ZalohyMazat").toInt())
{
    setWindowTitle("Základní nastavení programu");
    setHelpId(183);
    setWindowStyle({.characters = {104, 28}});
    if (m_backupsKept <= 0)
        m_backupsKept = usualBackupsKept;
    // The running program keeps its theme, so the stored one may be another.
    const int theme = context().oschook.colortheme;
    getset(context());
    m_settings = context().oschook;
    context().oschook.colortheme = theme;

    buildTree();
    auto& saveButton = ui.button("&Uložit", [this] { save(); }).picture("save").tip("Uložit nové nastavení");
    setLook(&saveButton, Look::Primary);
    auto* body = new QWidget;
    auto* sides = new QHBoxLayout(body);
    sides->setContentsMargins({});
    sides->setSpacing(fontMetrics().height());
    sides->addWidget(m_tree, 2);
    sides->addWidget(&details(), 3);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContent(column(
        {body, row({ui.button("&Základní", [this] { restoreBasicValues(); }).tip("Základní nastavení"),
                    ui.button("&Vymazat", [this] { deleteAll(); }).tip("Vymaže všechna uložená nastavení."),
                    stretch(), saveButton, stornoButton(*this).tip("Neuložit nové nastavení")})}));
    onRefresh([this] { showMarkers(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { showCurrent(); });
}

void Nastaveni::buildTree()
{
    m_tree->setObjectName("strom");
    m_tree->setAccessibleName("Nastavení");
    m_tree->setHeaderHidden(true);

    QHash<QString, QTreeWidgetItem*> nodes{{"0_", m_tree->invisibleRootItem()}};
    for (const Setting& setting : settingsCatalogue()) {
        if (!setting.ucto.isEmpty() && setting.ucto != context().oschook.typucetnictvi)
            continue;
        auto* node = new QTreeWidgetItem(nodes.value(setting.parent), {setting.text});
        if (!setting.image.isEmpty())
            node->setIcon(0, icon(setting.image));
        nodes[setting.key] = node;
        m_shown[node] = &setting;
    }
    m_tree->expandAll();
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

QWidget& Nastaveni::details()
{
    QLabel& title = heading({});
    QLabel& description = note({});
    onRefresh([&, this] {
        title.setText(current().nadpis);
        description.setText(current().popis);
    });

    const auto take = [this] { current().setIn(m_settings, m_value); };
    const auto isOfKind = [this](const QString& kind) {
        return [this, kind] { return current().typ == kind; };
    };
    QWidget& backups = quickBackupControls();
    showWhen(backups, isOfKind("R"));
    return column({
        title,
        description,
        ui.options(m_value, {{1, "Ano"}, {0, "Ne"}}).named("anone").onChange(take).visibleWhen([this] {
            return isYesOrNo(current());
        }),
        ui.options(m_value, numbered({"Stříbrné", "Modré", "Černé", "Šedé"}))
            .named("barvy")
            .onChange(take)
            .visibleWhen(isOfKind("B")),
        row({"Počet", ui.spinner(m_value, 0, 99).named("pocet").onChange(take).visibleWhen(isOfKind("I"))}),
        backups,
    });
}

QWidget& Nastaveni::quickBackupControls()
{
    const auto browse = [this] {
        m_backupFolder = chooseFolder(*this, "Rychlé zálohy - Vyberte adresář", m_backupFolder);
        refresh();
    };
    return column({
        row({"Adresář", ui.say(m_backupFolder).named("adresar").chars(24).wide(),
             browseButton(ui, "Vyber adresář s daty zálohy", browse)}),
        row({"Počet archivovaných rychlých záloh", ui.spinner(m_backupsKept, 1, 999).named("mazat")}),
    });
}

const Setting& Nastaveni::current() const
{
    return *m_shown.at(m_tree->currentItem());
}

void Nastaveni::showCurrent()
{
    m_value = current().isHeading() ? 0 : current().valueIn(m_settings);
    if (current().typ == u"B" && (m_value < 1 || m_value > 4))
        m_value = 1;
    refresh();
}

void Nastaveni::showMarkers()
{
    for (const auto& [node, setting] : m_shown) {
        if (isYesOrNo(*setting))
            node->setIcon(0, icon(setting->valueIn(m_settings) ? "true" : "fals"));
    }
}

void Nastaveni::save()
{
    Settings& oreg = context().oreg;
    storeSettings(oreg, m_settings);
    // The default folder stays unstored, so that it follows the data folder.
    if (m_backupFolder != quickBackupFolder(context()))
        oreg.regvalue("_ZalohyRychle", m_backupFolder.trimmed());
    oreg.regvalue("_ZalohyMazat", QString::number(m_backupsKept));
    if (!m_settings.obnovprostredi)
        oreg.registerdelete(placementGroup);

    m_settings.colortheme = context().oschook.colortheme;
    static_cast<ProgramSettings&>(context().oschook) = m_settings;
    zavrit();
}

void Nastaveni::restoreBasicValues()
{
    for (const auto& [node, setting] : m_shown) {
        if (!setting->isHeading())
            setting->setIn(m_settings, setting->zakladni);
    }
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    refresh();
}

void Nastaveni::deleteAll()
{
    Message sure = question(
        "Smazat nastavení",
        "Aby mohla být všechna nastavení smazána musí být program ukončen.\nOpravdu chcete nastavení smazat ?");
    sure.icon = MessageIcon::Delete;
    if (messagebox(sure) != Button::Ano)
        return;

    // Forms store their layout as they close, so they go first.
    workspace().call("konec");
    for (const char* name : {placementGroup, "_Tisk", "_Setting", "_Screen"})
        context().oreg.registerdelete(name);
}

} // namespace zepo
