/*
 * Edits the card of one partner on five tabbed pages. The constructor sets the defaults of a new
 * card before it builds the pages, whose fields are bound to the shared `record`; the buttons for
 * the map, mail and web read that record when pressed, so they work with values not yet saved.
 * `check` decides whether the card is fit to be saved, and `write` notes the change and stores it.
 * The form is opened with up to three arguments, the last of which may say what kind of partner a
 * new card is for.
 */
#include "core/bank_account.h"
#include "core/context.h"
#include "core/event_log.h"
#include "core/links.h"
#include "platform/database.h"
#include "programy/addressbook/forms.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout.h"
#include "programy/framework/lookups.h"
#include "programy/framework/partner_contact.h"
#include "programy/framework/record_editor.h"
#include "programy/framework/shell_open.h"
#include "schema/tables.h"

#include <QLabel>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabWidget>

namespace zepo {
namespace {

// Both paths end in an open query value, since `mapAddress` appends the encoded place directly to
// the address.
constexpr WebPage czechMap{"_WebMapy", "www.mapy.cz", "/#st=s@sss=1@ssq="};
constexpr WebPage worldMap{"_WebMapySvet", "maps.google.com", "/maps?f=q&hl=cs&q="};

// Joins street and city into one search text, leaving digits and the signs + / - out of the city:
// "Dlouhá 5" and "Praha 1" become "Dlouhá 5,Praha". The street keeps its number, which the search
// needs.
QUrl mapAddress(const Settings& oreg, const Record& partner)
{
    static const QRegularExpression district("[0-9+/-]");
    const QString place = partner[f::adresa].trimmed() + ',' + partner[f::mesto].remove(district).trimmed();
    const QString country = partner[f::stat].trimmed();
    // Percent-encoding keeps spaces, accents and characters such as & in an address from breaking
    // the query.
    const auto encoded = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    // A card with no country is taken as Czech. For another, say SK, the country is added after a
    // comma so that the world map does not find a town of the same name elsewhere.
    if (country.isEmpty() || country == u"CZ")
        return webAddress(czechMap.address(oreg) + encoded(place));
    return webAddress(worldMap.address(oreg) + encoded(place) + ',' + encoded(country));
}

Message warning(const QString& text, const QString& expanded, const QString& footer = {})
{
    Message message = inputError(text, expanded, footer);
    message.icon = MessageIcon::Warning;
    return message;
}

class AdresarEdit : public RecordEditor {
public:
    // The base class is built first, so `record` is already there when `m_bankCode` takes its
    // bank. Starting from the card's own bank means that `followBank` reacts only to a real
    // change.
    explicit AdresarEdit(const Opening& opening)
        : RecordEditor(opening, t::adresar, f::cislo), m_bankCode(record[f::kod_banky])
    {
        setWindowTitle("Odběratel / Dodavatel");
        // Called with "Odberatel" or "Dodavatel", a new partner starts as such.
        if (record.isNew() && arguments()[2].as<QString>() == u"Odberatel")
            record.set(f::je_odberatel, true);
        if (record.isNew() && arguments()[2].as<QString>() == u"Dodavatel")
            record.set(f::je_dodavatel, true);
        // Invoices to a new partner are due as the firm's settings say until the card says otherwise.
        if (record.isNew())
            record.set(f::fa_splat, -1);
        setHelpId(101);
        // The pages are built after the defaults above, so their fields can show them from the
        // start.
        QTabWidget& frame = pages({
            {"&Obecné", "Obecné údaje", generalPage()},
            {"Spoj&ení", "Kontaktní údaje", contactPage()},
            {"&Dodací podmínky", "Dodací údaje", deliveryPage()},
            {"&Výběr", "Nastavení filtrů pro výběr", selectionPage()},
            {"Poz&námka", "Poznámky", ui.memo(f::poznamka).tip("Poznámka")},
        });
        setBody(frame);
        // The underline of the e in "Spojení" meets the tail of the j and is read as the j's, so the page
        // answers to Alt+J too.
        auto* contacts = new QShortcut(QKeySequence("Alt+J"), this, [&frame] { frame.setCurrentIndex(1); });
        // The shortcut answers only while the focus is within this form, so several open cards do
        // not compete for the same keys.
        contacts->setContext(Qt::WidgetWithChildrenShortcut);
        // Links hang on the partner's number, so the command waits until the card has been saved
        // for the first time.
        offer(Command::tcmdodkazy, [this] { openLinks(workspace(), "A", record[f::cislo]); }).when([this] {
            return !record.isNew();
        });
        // Looked up anew at each activation, because links may have been added or removed in
        // another form in the meantime.
        connect(this, &Pform::activated, this,
                [this] { setEcmdodkazyactiv(!ownLinks(context(), "A", record[f::cislo]).empty()); });
    }

private:
    // The button has a picture and no caption, so its tip also serves as its name. A caller may
    // name it otherwise afterwards, as the map button does.
    Pcommand& tool(const QString& picture, const QString& tip, Action action)
    {
        return ui.button({}, std::move(action)).picture(picture).tip(tip).named(tip);
    }

    QWidget& generalPage()
    {
        // The lambdas below keep this reference beyond the end of the method. That holds because
        // it refers to the settings in the context and not to a local copy.
        const Settings& oreg = context().oreg;
        const QString mapTip = "Vyhledat adresu na " + czechMap.host(oreg);
        return fields({
            {"Firma", ui.text(f::firma_nazev).wide().tip("Název firmy")},
            {ui.text(f::firma2).wide().tip("Název firmy")},
            {"Ulice a č.p.", ui.text(f::adresa).chars(30).wide()},
            // The address is typed in one go; the map that looks it up comes after the city.
            {"PSČ Město", ui.text(f::psc).picture("######").tip("PSČ"),
             ui.text(f::mesto).chars(24).wide().tip("Město"),
             tool("umisteni", mapTip, [this, &oreg] { shellexecute(mapAddress(oreg, record)); })
                 .status(mapTip + ". Jen na území ČR.")
                 .named("mapa")},
            {"IČO", ui.text(f::ico)},
            {"DIČ", ui.text(f::dic).upper(),
             tool("web", "Navštívit www stránky pro ověření DIČ",
                  [&oreg] { shellexecute(webAddress(vatNumberCheck.address(oreg))); })},
            {"Stát", ui.pick(f::stat, lookups::staty),
             ui.sayEntry(f::stat, lookups::staty, f::nazev_zeme).chars(24).wide().tip("Název státu")},
            {"Měna", ui.pick(f::mena, lookups::meny).tip("Měna dokladu")},
        });
    }

    QWidget& contactPage()
    {
        // The check is given the account number alone, without the bank code chosen beside it, so
        // a change of bank does not alter its verdict.
        const auto isAccountNumber = [this](const Value& typed) {
            return kontCislaUctu(context(), typed.as<QString>());
        };
        return fields({
            {"Kontaktní osoba", ui.text(f::kontakt).wide()},
            {"Telefon", ui.text(f::telefon).wide()},
            {"Fax", ui.text(f::fax).wide()},
            {"e-mail", ui.text(f::e_mail).chars(30).wide(),
             tool("mail", "Napsat e-mail", [this] { writeToPartner(*this, record); })},
            {"Webové stránky", ui.text(f::web).chars(30).wide(),
             tool("web", "Navštívit webové stránky", [this] { visitPartner(*this, record); })},
            {"Číslo účtu",
             row({ui.text(f::cis_uctu).validate(isAccountNumber).tip("Číslo účtu"), "/",
                  ui.pick(f::kod_banky, lookups::banky).tip("Směrový kód banky").onChange([this] {
                      followBank();
                  }),
                  "Spec.s.", ui.text(f::specificky).tip("Specifický symbol")})},
            {"Peněžní ústav", ui.sayEntry(f::kod_banky, lookups::banky, f::popis).wide()},
            {"IBAN", row({ui.text(f::iban).upper().tip("Mezinárodní číslo účtu"), "SWIFT",
                          ui.text(f::swift).upper()})},
        });
    }

    // A due period of -1 is the lowest step of the spinner and is shown as "standardní". It is
    // also what the constructor gives a new card, so the range must keep starting there; 0 to 99
    // are terms set for this partner.
    QWidget& deliveryPage()
    {
        return fields({
            {"Příjemce", ui.text(f::prijemce1)},
            {ui.text(f::prijemce2).tip("Příjemce")},
            {"Konečný příjemce", ui.text(f::kon_prij1)},
            {ui.text(f::kon_prij2).tip("Konečný příjemce")},
            {"Způsob dodávky", ui.text(f::doprava1)},
            {ui.text(f::doprava2).tip("Způsob dodávky")},
            {"Sleva na zboží %", ui.number(f::sleva).picture("@Z 99.99")},
            {"Splatnost faktur vydaných", ui.spinner(f::fa_splat, -1, 99)
                                              .lowestMeans("standardní")
                                              .tip("Délka splatnosti faktur vydaných (-1 standardní)")},
        });
    }

    // At least one of the four kinds under "Výběrový klíč" must be ticked, or `check` refuses the
    // card. "Uzavřeno" is a state and does not count as a kind. The pick list of partners filters
    // by the first two.
    QWidget& selectionPage()
    {
        return fields({
            {"Skupiny", ui.pick(f::skupina1, lookups::adresar_sk).tip("Filtr skupiny"),
             ui.pick(f::skupina2, lookups::adresar_sk).tip("Filtr skupiny")},
            {heading("Výběrový klíč")},
            {ui.check(f::je_odberatel, "Odběratel")},
            {ui.check(f::je_dodavatel, "Dodavatel")},
            {ui.check(f::ruzne, "Různé")},
            {ui.check(f::je_ostatni, "Ostatní")},
            {heading("Stav karty")},
            {ui.check(f::uzavreno, "Uzavřeno")},
        });
    }

    /// Picking the same bank again must not replace a SWIFT code that was typed.
    void followBank()
    {
        // `exchange` stores the new code and returns the previous one. Going from bank 100 to 300
        // passes the test and remembers 300; picking 300 once more finds both equal and returns.
        if (std::exchange(m_bankCode, record[f::kod_banky]) == record[f::kod_banky])
            return;
        // `m_bankCode` already holds the new code here. A code missing from the list leaves the
        // SWIFT as it was, while a bank that is found replaces it, typed or not.
        if (const std::optional<Record> bank = lookups::banky.find(db(), m_bankCode))
            record.set(f::swift, (*bank)[f::swift]);
    }

    bool check() override
    {
        // The tests run in order and the first failure ends them, so the user gets one message at
        // a time and the test for duplicates always has a name to work with.
        if (!require(f::firma_nazev, "Není zadán název firmy."))
            return false;
        if (!record[f::je_odberatel] && !record[f::je_dodavatel] && !record[f::ruzne]
            && !record[f::je_ostatni])
            return refuse(f::je_odberatel, warning("Není zadán žádný výběrový klíč.",
                                                   "Doplňující údaj nutný pro funkci programu."));
        // A free name makes the first half true and `refuse` is not called. For a taken one the
        // result is that of `refuse`, which also points to the field at fault.
        return !isTaken(f::firma_nazev)
               || refuse(
                   f::firma_nazev,
                   warning(
                       "Firma již existuje !",
                       "Firma s tímto názvem v číselníku již existuje. Nelze mít více stejných názvů. Zvolte jiný název. Stačí například jiný počet mezer mezi slovy a pod.",
                       record[f::firma_nazev].trimmed()));
    }

    void write(Record& copy) override
    {
        // Called before the save, while the database still holds the card's previous values. The
        // letter "A" is the same one under which the links of partners are kept.
        zmenenDoklad(context(), copy, "A", copy[f::firma_nazev]);
        db().save(copy);
    }

    // The bank code that `followBank` saw last, kept to tell a new choice from a repeated one.
    qint64 m_bankCode;
};

} // namespace

void registerAdresarEdit(FormRegistry& registry)
{
    registry.add<AdresarEdit>("adresar_edit");
}

} // namespace zepo
