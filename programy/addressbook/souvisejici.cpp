/*
 * Lets the user choose a document by series and number and stores the reference to it in a link
 * owned by the caller. The fields work on copies, and the link is touched only after ulozit has
 * found the document, so cancelling or a failed search leaves it unchanged.
 */
#include "core/context.h"
#include "core/document_kind.h"
#include "core/links.h"
#include "platform/database.h"
#include "programy/addressbook/forms.h"
#include "programy/framework/binder.h"
#include "programy/framework/editace.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "schema/tables.h"

namespace zepo {
namespace {

const QString relatedModules = "BPIFYX";

/// Points an asset's link, which the caller attaches as a `Record*`, at a document. It writes nothing.
class Souvisejici : public Editace {
public:
    explicit Souvisejici(const Opening& opening) : Editace(opening)
    {
        if (Record* const* link = arguments().attachment<Record*>()) {
            // Only the pointer is kept: the caller's record has to exist until the form closes.
            m_link = *link;
            m_doklad = m_link->orEmpty(f::doklad);
            m_cislo = m_link->orEmpty(f::cislo);
            m_popis = (*m_link)[f::popis];
        }
        setWindowTitle("Související doklad");
        setHelpId(200);
        const Binder ui(*this);
        setBody(fields({
            {"Doklad", ui.pick(m_doklad, lookups::druhdokladu.with(relatedModules))
                           .musibyt()
                           .tip("Číselná řada (druh dokladu)")},
            {"Číslo", ui.number(m_cislo).picture("@Z 999 99999").tip("Číslo dokladu")},
            {"Poznámka", ui.text(m_popis).limit(t::odkazy.column(f::popis).width).chars(40).tip("Poznámka")},
        }));
    }

private:
    void ulozit() override
    {
        const std::optional<Record> series = lookups::druhdokladu.find(db(), m_doklad);
        // The test for an empty modul is needed by itself, since contains answers true for an
        // empty string. On either notice the form stays open for a correction.
        if (!series || (*series)[f::modul].isEmpty() || !relatedModules.contains((*series)[f::modul]))
            return context().dialogue().notice("nenalezen modul");

        const QString letter = filingLetter(context(), (*series)[f::modul]);
        // The filing letter decides which table is searched. Should several documents share the
        // series and number, the one with the lowest spojeni comes first.
        const std::optional<Record> head = db().find(
            *findKind(letter)->head, "doklad = ? AND cislo = ? ORDER BY spojeni", m_doklad, m_cislo);
        if (!head)
            return context().dialogue().notice("nenalezen doklad");

        // Without an attached link the form only confirms that the document exists.
        if (m_link)
            m_link->set(f::dmodul, letter).set(f::dspojeni, (*head)[f::spojeni]).set(f::popis, m_popis);
        closeWith(true);
    }

    Record* m_link = nullptr;
    QString m_doklad;
    qint64 m_cislo = 0;
    QString m_popis;
};

} // namespace

void registerSouvisejici(FormRegistry& registry)
{
    registry.add<Souvisejici>("souvisejici");
}

} // namespace zepo
