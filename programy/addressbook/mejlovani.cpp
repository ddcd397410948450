#include "core/context.h"
#include "programy/addressbook/forms.h"
#include "programy/addressbook/mailing.h"
#include "programy/framework/binder.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout.h"
#include "programy/framework/list_form.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"

namespace zepo {
namespace {

constexpr Field<QString> zprava{"zprava"};

Records markedPartners(const Workspace& workspace)
{
    const auto* list = dynamic_cast<const ListForm*>(workspace.findForm("adresar"));
    return list ? list->grid().markedRows() : Records();
}

/// Sends one message to each partner that is marked in the address book.
class Mejlovani : public Pform, public Printable {
public:
    explicit Mejlovani(const Opening& opening)
        : Pform(opening, Kind::Modal),
          m_mejly(std::in_place, context().pathdata),
          m_circular(m_mejly->read()),
          m_recipients(markedPartners(workspace())),
          m_remaining(std::ssize(m_recipients))
    {
        setWindowTitle("Hromadný e-mail");
        setWindowStyle({.resizable = false});
        const Binder ui(*this);
        const auto file = [&](const QString& label, QString& path) -> Items {
            const auto choose = [this, label, &path] {
                path = mscomdlg(*this, {.fileLabel = label, .acceptLabel = "Vybrat"});
                remember();
                refresh();
            };
            return {label, ui.say(path).chars(50).wide(),
                    ui.button({}, choose)
                        .picture("nabidka")
                        .tip("Vybrat soubor: " + label)
                        .named("vyber" + label)};
        };
        setContent(column({
            fields({
                {"Předmět",
                 ui.text(m_circular.subject).limit(254).chars(50).wide().onChange([this] { remember(); })},
                file("Obsah", m_circular.body),
                file("Příloha", m_circular.attachment),
                {"Stav", ui.say(m_status).chars(50).wide()},
                {"Zbývá odeslat", ui.say(m_remaining).picture("99999")},
            }),
            row({stretch(), ui.button("&Odeslat", [this] { send(); }).picture("mail").enabledWhen([this] {
                     return m_remaining > 0;
                 }),
                 stornoButton(*this, "Zavřít")}),
        }));
        connect(this, &Pform::closing, this, [this] { m_mejly.reset(); });
    }

    PrintData printData() override
    {
        return {.list = m_odeslano, .variables = Record().put(f::text, m_circular.subject)};
    }

private:
    void remember() { m_mejly->write(m_circular); }

    /// At once, since the run leaves no time to the event loop.
    void showStatus(const QString& text)
    {
        m_status = text;
        refresh();
        repaint();
    }

    void send()
    {
        if (m_circular.subject.trimmed().isEmpty() || m_circular.body.isEmpty()) {
            messagebox(
                {.text = m_circular.subject.trimmed().isEmpty() ? "Není zadán předmět" : "Není zadán obsah"});
            return;
        }
        showStatus("Připojuji");
        Mailing mailing(context(), m_circular);
        for (const Record& partner : m_recipients) {
            const QString result = mailing.send(partner[f::e_mail]);
            m_odeslano.push_back(Record()
                                     .put(f::firma_nazev, partner[f::firma_nazev])
                                     .put(f::e_mail, partner[f::e_mail])
                                     .put(zprava, result));
            --m_remaining;
            showStatus(result);
        }
        workspace().call("tisk", Arguments{objectName()}.with(static_cast<Pform*>(this)));
        if (mailing.hasSentAny())
            showStatus("Zprávy odeslány");
    }

    std::optional<Mejly> m_mejly;
    Circular m_circular;
    Records m_recipients;
    qint64 m_remaining;
    QString m_status;
    Records m_odeslano;
};

} // namespace

void registerMejlovani(FormRegistry& registry)
{
    registry.add<Mejlovani>("mejlovani");
}

} // namespace zepo
