/*
 * Edits the links filed under one record, which is found by module letter and key. The constructor
 * reads the links into m_loaded and copies them to m_links; the grid, the file picker and the
 * callbacks for adding and removing rows work on m_links alone. Saving drops the blank rows, hands
 * both sets to writeLinks, and after success refreshes the overviews and closes the form. The
 * registered factory gives no form for a module letter that findModule does not know.
 */
#include "core/context.h"
#include "core/links.h"
#include "core/modules.h"
#include "programy/addressbook/forms.h"
#include "programy/addressbook/link_target.h"
#include "programy/framework/binder.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/editace.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "schema/tables.h"

namespace zepo {
namespace {

QString ownerText(const QString& modul, const Record& owner)
{
    if (modul == u"A")
        return owner[f::firma_nazev].trimmed();
    if (modul == u"J") {
        const QStringList words{owner[f::spz].trimmed(), formatDate(owner[f::datum]),
                                owner[f::text].trimmed()};
        // A null QString equals an empty one in Qt, so a single blank part among the three makes
        // the whole text empty.
        return words.contains(QString()) ? QString() : words.join(u' ');
    }
    if (owner[f::doklad].isEmpty() || owner[f::cislo] == 0)
        return {};
    const QString number = QString::number(owner[f::cislo]);
    const bool isAsset = modul == u"K" || modul == u"M";
    // Number 42 becomes 00042 for K and M, and is padded with spaces to eight places for the
    // others. A longer number is not cut.
    return owner[f::doklad].trimmed() + (isAsset ? number.rightJustified(5, u'0') : number.rightJustified(8));
}

class LinksGrid : public EditGrid {
public:
    using EditGrid::EditGrid;

private:
    QString listTip() const override { return "Vyhledat soubor na disku"; }
};

/// The links of the record that the arguments name by module letter and key.
class Odkazy : public Editace {
public:
    explicit Odkazy(const Opening& opening)
        : Editace(opening),
          m_modul(filingLetter(context(), param1())),
          m_key(param2().as<qint64>()),
          m_loaded(ownLinks(context(), m_modul, m_key)),
          m_links(m_loaded)
    {
        const std::optional<Record> owner = findLinkOwner(context(), m_modul, m_key);
        setWindowTitle(moduleName(m_modul) + " - " + (owner ? ownerText(m_modul, *owner) : QString()));
        setHelpId(200);
        // Gives the user an empty row to type in; ulozit leaves it out if it stays blank.
        appendLink();

        const GridColumns columns{
            col(f::popis, "Popis", 30),
            col(f::url, "URL", 56)
                .tip("Adresa souboru, webová adresa, e-mail")
                .stretch()
                .button([this](int row) { pickFile(row); }),
        };
        m_grid = new LinksGrid(
            *this, "Grid1", columns, m_links,
            {.append = [this] { appendLink(); }, .remove = [this](int row) { removeLink(row); }});
        m_grid->setAccessibleName("Odkazy");
        const auto open = [this] { openLink(context(), m_grid->current()[f::url]); };
        setBody(*m_grid, {Binder(*this).button("&Otevři", open).picture("open").tip("Otevře odkaz")});
        setDefaultButton(saveButton());
    }

private:
    void appendLink() { m_links.push_back(Record(t::odkazy).set(f::modul, m_modul).set(f::spojeni, m_key)); }

    // The grid keeps at least one row: removing the last one puts a blank one in its place. The
    // row must be a valid index into m_links.
    void removeLink(int row)
    {
        m_links.erase(m_links.begin() + row);
        if (m_links.empty())
            appendLink();
    }

    void pickFile(int row)
    {
        // A link that is not a file path gives no folder to start from.
        const QString url = m_links[row][f::url];
        const QString path = mscomdlg(*this, {.folder = isFilePath(url) ? folderOf(url) : QString(),
                                              .caption = "Najít soubor",
                                              .fileLabel = "Soubor",
                                              .acceptLabel = "Ulož"});
        if (!path.isEmpty() && requireLinkedFile(context(), path))
            m_links[row].set(f::url, path);
        refresh();
    }

    void ulozit() override
    {
        // The filter works on a copy, so after a failed save the form stays open with its rows as
        // they were, blank ones included.
        Records filled = m_links;
        std::erase_if(filled, [](const Record& link) {
            return link[f::url].trimmed().isEmpty() && link[f::popis].trimmed().isEmpty();
        });
        if (!ulozittabulky(context(), [&] { writeLinks(db(), m_loaded, filled); }))
            return;
        workspace().aktualizujPrehledy();
        zavrit();
    }

    QString m_modul;
    qint64 m_key;
    // Members are initialised in the order of their declaration: this one needs m_modul and m_key
    // before it, and m_links after it. It is not edited later, so writeLinks gets the state as
    // read.
    Records m_loaded;
    Records m_links;
    EditGrid* m_grid = nullptr;
};

} // namespace

void registerOdkazy(FormRegistry& registry)
{
    registry.addFactory("odkazy", [](const Opening& opening) {
        return findModule(opening.arguments[0].as<QString>()) ? std::make_unique<Odkazy>(opening) : nullptr;
    });
}

} // namespace zepo
