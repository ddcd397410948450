/*
 * Lists the links of the whole database with their owners, and offers to change the folder of many
 * at once or to test whether their files exist. OdkazyUdrzba reads the links, and describe adds
 * the owner's columns and the sort key to each of them. The marks in the grid are the shared
 * state: they choose the links for a folder change, survive a new reading, and are overwritten by
 * the file test. For a folder change the list passes the current link's id and the chosen records
 * to OdkazyAdresar, which does the writing.
 */
#include "core/context.h"
#include "core/links.h"
#include "core/modules.h"
#include "platform/database.h"
#include "programy/addressbook/forms.h"
#include "programy/addressbook/link_target.h"
#include "programy/framework/dialogy.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/list_form.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "schema/tables.h"

#include <QFileInfo>

namespace zepo {
namespace {

constexpr int topic = 201;
// Sort key that describe puts into each link for readRows; the list has no column for it.
constexpr Field<qint64> razeni{"razeni"};

/// Adds the columns that say whose link it is.
void describe(const Context& context, Record& link)
{
    const QString modul = link[f::modul];
    const Module* module = findModule(modul);
    // Only these letters have their owner looked up. For others, and for an owner that is not
    // found, an empty Record stands in, so the columns below come out empty or zero.
    const bool namesOwner = QString("DBPIAFYXJMK").contains(modul);
    const Record owner =
        namesOwner ? findLinkOwner(context, modul, link[f::spojeni]).value_or(Record()) : Record();

    QString firma = owner.orEmpty(modul == u"A" ? f::firma_nazev : f::firma1);
    // A record with spz is named by it and its date instead of a firm. A value of five characters
    // gets two spaces of padding and one separator, so the dates line up in the ninth place.
    if (owner.has(f::spz))
        firma = owner[f::spz].leftJustified(7) + ' ' + formatDate(owner[f::datum]);
    // The number is taken only together with its series; the 0 used otherwise is shown as blank by
    // the list.
    link.put(f::typ, moduleName(modul))
        .put(razeni, module ? module->razeni : 0)
        .put(f::doklad, owner.orEmpty(f::doklad))
        .put(f::cislo, owner.has(f::doklad) ? owner[f::cislo] : 0)
        .put(f::firma_nazev, firma);
}

/// Called with the `id` of the link whose folder it proposes, and with the links to change attached.
class OdkazyAdresar : public Dialogy {
public:
    explicit OdkazyAdresar(const Opening& opening)
        : Dialogy(
            opening,
            {.caption = "Odkazy",
             .instruction = "Změnit adresář",
             .context =
                 "Hromadně změní adresář ve všech odkazech. Použijte při přesunu dokumentů do nového úložiště."}),
          m_from(folderOf(db().scalar<QString>("SELECT url FROM odkazy WHERE id = ?", arguments()[0])))
    {
        constexpr int longestPath = 254;
        setHelpId(topic);
        okButton().picture("save").setText("&Uložit");
        setBody(fields({
            {"Původní adresář", ui.text(m_from).limit(longestPath).chars(40).wide()},
            {"Nový adresář", ui.text(m_to).limit(longestPath).chars(40).wide()},
        }));
    }

private:
    // The work is done here, when the entered folders are checked. With no links attached there is
    // nothing to write, and the answer is still true.
    bool check() override
    {
        const Records* loaded = arguments().attachment<Records>();
        if (!loaded || loaded->empty())
            return true;
        Progress progress(context().dialogue(), "Obnovuji strukturu dat");
        Records links;
        // Each link is copied, so the attached records keep their old addresses and writeLinks
        // receives the state before and after in the same order.
        for (Record link : *loaded) {
            links.push_back(link.set(f::url, withFolderChanged(link[f::url], m_from, m_to)));
            // The size is read after the push, so with four links the progress runs from 1 of 4 to
            // 4 of 4.
            progress.advance(std::ssize(links), std::ssize(*loaded));
        }
        // Also after a failure, which most likely means that the list is out of date.
        ulozittabulky(context(), [&] { writeLinks(db(), *loaded, links); });
        return true;
    }

    QString m_from;
    QString m_to;
};

ListDescription links()
{
    return {.caption = "Odkazy",
            .helpId = topic,
            .key = f::id,
            .columns = {
                markColumn("Výběr více řádků"),
                col(f::typ, "Typ", 17),
                col(f::doklad, "Doklad", 6),
                col(f::cislo, "Číslo", 9).picture("999 99999").blankZero(),
                col(f::firma_nazev, "Firma", 26),
                col(f::popis, "Popis", 24),
                col(f::url, "URL", 40).stretch(),
            }};
}

class OdkazyUdrzba : public ListForm {
public:
    explicit OdkazyUdrzba(const Opening& opening) : ListForm(opening, links())
    {
        const Binder ui(*this);
        addFooter(row({
            ui.button("&Změna umístění", [this] { changeFolder(); })
                .tip("Hromadně změní adresář pro všechny vybrané odkazy"),
            ui.button("&Neplatné odkazy", [this] { checkFiles(); }).tip("Vyhledá neplatné odkazy na soubory"),
            ui.button("&Otevři", [this] { openLink(context(), current()[f::url]); })
                .picture("open")
                .tip("Otevře odkaz")
                .enabledWhen([this] { return hasRows(); }),
        }));
        // Leads from a link to the links form of its owner, by the owner's module letter and key.
        offerOnRow(Command::tcmdodkazy,
                   [this] { openLinks(workspace(), current()[f::modul], current()[f::spojeni]); });
        connect(&grid(), &Grid::currentRowChanged, this, [this] { setEcmdodkazyactiv(true); });
    }

private:
    /// The marks outlive the reading, so that a link can be repaired in the middle of a check.
    std::optional<Records> readRows(const ListCondition& /*condition*/) override
    {
        // Marks are remembered by id, since rows may come back in other places after the reading.
        QSet<qint64> marked;
        for (const Record& link : grid().markedRows())
            marked.insert(link[f::id]);

        // A link with dmodul filled points at a document and is left out here. The order by id
        // matters for the stable sort below: links equal in module and number stay in the order of
        // their ids.
        Records links = db().select(t::odkazy, "dmodul = '' ORDER BY id");
        for (Record& link : links)
            describe(context(), link.put(f::vyber, marked.contains(link[f::id])));
        std::stable_sort(links.begin(), links.end(), [](const Record& a, const Record& b) {
            return std::pair(a[razeni], a[f::cislo]) < std::pair(b[razeni], b[f::cislo]);
        });
        return links;
    }

    void changeFolder()
    {
        // Without any mark the current row alone is changed. The proposed folder comes from the
        // current row in either case, even when that row is not among the marked ones.
        Records chosen = grid().markedRows();
        if (chosen.empty() && hasRows())
            chosen.push_back(current());
        // Taken before the grid is emptied, because it serves both as the argument of the dialogue
        // and as the row to return to.
        const Value id = currentKey();
        workspace().call("odkazy_adresar", Arguments{id}.with(chosen));
        // Emptying the grid drops the marks, so that readRows finds none to carry over to the new
        // rows.
        grid().setRows({});
        nactivyber(id);
        focusOn(grid());
    }

    /// Marks the links whose file exists, and counts them and the missing ones.
    std::pair<int, int> markExistingFiles()
    {
        Progress progress(context().dialogue(), "Testuji existenci souborů");
        int found = 0;
        int missing = 0;
        for (int row = 0; row < std::ssize(grid().rows()); ++row) {
            Record link = grid().rows()[row];
            // An existing file, a missing file and a web address give one found, one missing and a
            // mark on the first only. The third is in neither count, and a mark set earlier on it
            // is cleared.
            const bool isFile = isFilePath(link[f::url]);
            const bool exists = isFile && QFileInfo::exists(link[f::url].trimmed());
            found += exists;
            missing += isFile && !exists;
            grid().setRow(row, link.set(f::vyber, exists));
            progress.advance(row + 1, std::ssize(grid().rows()));
        }
        return {found, missing};
    }

    void checkFiles()
    {
        const auto [found, missing] = markExistingFiles();
        focusOn(grid());
        messagebox(
            {.caption = "Neplatné odkazy",
             .instruction = "Nalezené soubory jsou označeny",
             .text =
                 QString("  Nalezených souborů %1\nNenalezených souborů %2").arg(found, 8).arg(missing, 8)});
    }
};

} // namespace

void registerOdkazyUdrzba(FormRegistry& registry)
{
    registry.add<OdkazyUdrzba>("odkazy_udrzba");
    registry.add<OdkazyAdresar>("odkazy_adresar");
}

} // namespace zepo
