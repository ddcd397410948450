/*
 * Enters an advance, the invoice that deducts it, its correction, a cash invoice, a sale and a
 * purchase in euros, and two templates. Each document goes the same way: opened with nacti, head
 * fields, rows through addItems, then save, which throws on refusal. addInvoiceCases prepares what
 * they lean on first: two home-currency partners, one new partner abroad and, in double-entry
 * books, the euro account with its series.
 */
#include "programy/documents/document_template.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/rounding.h"
#include "programy/documents/series.h"
#include "programy/invoices/issued_invoice.h"
#include "programy/invoices/received_invoice.h"
#include "tools/sample/agendas.h"

// The less usual invoices and the invoice templates, entered as a user would enter them.

namespace zepo {
namespace {

// One row to be entered. A row that names no rate gets 21 percent, and the empty vatKind and type
// are entered as they are.
struct Item {
    const char* text;
    const char* rule;
    Decimal quantity;
    Money price;
    qint64 rate = 21;
    const char* vatKind = "";
    const char* type = "";
};

// Takes the common base type, so that invoices and templates share it. Rows are appended after
// those the document has.
void addItems(Document& document, std::initializer_list<Item> items)
{
    for (const Item& item : items) {
        const int row = document.appendRow();
        document.enter(row, f::text, item.text)
            .enter(row, f::mnozstvi, item.quantity)
            .enter(row, f::kusova, item.price);
        document.enter(row, f::dph_proc, item.rate)
            .enter(row, f::dph_radek, item.vatKind)
            .enter(row, f::typ, item.type);
        // Posting rules belong to double-entry books; in tax records the item's rule is ignored.
        if (document.context.isDoubleEntry())
            document.enter(row, f::predkontac, item.rule);
    }
}

// A true result of Document::save means refusal, hence the throw on success of the condition.
void save(Document& document)
{
    if (document.save())
        throw Error("A sample invoice was refused.");
}

/// Takes the rate beforehand, so that choosing the partner has nothing to ask.
void begin(Invoice& invoice, const Record& partner)
{
    // Starting anew here lets the caller use one invoice object for several documents in turn.
    invoice.nacti(OpenMode::New);
    invoice.head.set(invoice.kind.date, sampleEnd)
        .set(f::povinost, sampleEnd)
        .set(f::splatnost, sampleEnd.addDays(14));
    // The currency goes straight into the head ahead of updateRate, which works from that head;
    // the partner is entered last.
    invoice.head.set(f::mena, partner[f::mena]);
    updateRate(invoice, Quiet::Yes);
    invoice.enter(f::doklad, invoice.kind == kinds::fa_vydane ? "FV" : "FP").enter(f::konst_symb, 308);
    invoice.enter(invoice.partnerField(), partner[f::cislo]);
}

// Stores five invoices through one object. The order matters: the final invoice deducts the
// advance entered before it, and the correction quotes the final invoice's number.
void issue(Context& context, const Record& customer, const Record& abroad)
{
    IssuedInvoice invoice(context);
    const auto start = [&](const Record& partner, const char* kind, const char* payment = "P") {
        begin(invoice, partner);
        invoice.enter(f::druh, kind).enter(f::forma_uhr, payment).enter(f::bank_ucet, "B");
    };

    start(customer, "Z");
    addItems(invoice, {{"Záloha na vestavěné skříně", "ZALOHA", 1, 20'000, 0}});
    save(invoice);

    // Quantity times price gives 56800 and 6500; the negative row with type "Z" takes off the
    // 20000 of the advance, at the same zero rate, and leaves 43300.
    start(customer, "F");
    invoice.enter(f::hlava, "Fakturujeme Vám podle smlouvy o dílo:")
        .enter(f::pata, "Děkujeme za Vaši zakázku.");
    invoice.enter(f::objednavka, "OBJ-2026/118");
    addItems(invoice, {{"Vestavěná skříň, dub", "VYROB", 2, 28'400},
                       {"Montáž v bytovém domě", "SLUZBY", 12.5_d, 520, 12},
                       {"Odpočet zálohy", "ZALOHA", 1, -20'000, 0, "", "Z"}});
    save(invoice);
    // Read after saving and before the next start, which replaces the head.
    const QString corrected = documentLabel(invoice.head);

    start(customer, "D");
    invoice.enter(f::hlava, "Opravujeme fakturu č. " + corrected + ": sleva za pozdní dodání skříní.");
    addItems(invoice, {{"Sleva za pozdní dodání", "VYROB", 1, -1500}});
    save(invoice);

    // 1.5 times 485 is 727.50, no whole sum, so the total is rounded once its row is in.
    start(customer, "F", "H");
    addItems(invoice, {{"Seřízení dvířek", "SLUZBY", 1.5_d, 485}});
    roundTotal(invoice, 1);
    save(invoice);

    start(abroad, "F");
    // The series is there when addEuroAccount has run; otherwise the invoice keeps the "B" that
    // start entered.
    if (context.db().find(t::druhdokladu, "modul = 'B' AND kod = 'BE'"))
        invoice.enter(f::bank_ucet, "BE");
    addItems(invoice, {{"Jídelní stůl, jasan", "VYROB", 4, 890, 0, "EU"}});
    save(invoice);
}

// The variable symbol is typed in as on the supplier's paper. The row comes to 120 times 6.35,
// which is 762 euros.
void receive(Context& context, const Record& abroad)
{
    ReceivedInvoice invoice(context);
    begin(invoice, abroad);
    invoice.enter(f::variabilni, "20260457");
    addItems(invoice, {{"Nábytkové kování", "MATER", 120, 6.35_d, 21, "EU"}});
    save(invoice);
}

/// The account into which customers abroad pay in euros.
void addEuroAccount(Database& db)
{
    // Relies on account 221010 being in the chart: the new account starts as its copy, with
    // another number and title. It is inserted before the series that names it.
    db.insert(
        db.find(t::osnova, "ucet = '221010'")->asNew().set(f::ucet, "221020").set(f::popis, "Účet v eurech"));
    Record series(t::druhdokladu);
    series.set(f::modul, "B").set(f::kod, "BE").set(f::popis, "Komerční banka EUR").set(f::ucet, "221020");
    db.insert(series.set(f::mena, "EUR")
                  .set(f::cislo_uctu, "35-123457")
                  .set(f::kod_banky, 100)
                  .set(f::iban, "CZ3401000000350000123457")
                  .set(f::swift, "KOMBCZPP")
                  .set(f::cislovat_p, 1));
}

void addTemplates(Context& context, const Record& customer, const Record& supplier)
{
    // The template is given the entry rules of the kind of invoice it stands for, so its fields
    // are entered as on a real one.
    DocumentTemplate issued(context, kinds::fa_vydane, addIssuedInvoiceRules);
    issued.nacti(OpenMode::New);
    issued.enter(f::menu, "Měsíční údržba nábytku").enter(f::doklad, "FV").enter(f::modul, "F");
    issued.enter(f::firma, customer[f::cislo]).enter(f::konst_symb, 308).enter(f::forma_uhr, "P");
    addItems(issued, {{"Pravidelná údržba nábytku", "SLUZBY", 1, 3500}});
    save(issued);

    DocumentTemplate received(context, kinds::fa_prijate, addReceivedInvoiceRules);
    received.nacti(OpenMode::New);
    received.enter(f::menu, "Nájem dílny")
        .enter(f::doklad, "FP")
        .enter(f::modul, "F")
        .enter(f::firma, supplier[f::cislo]);
    addItems(received, {{"Nájem dílny", "NAJEM", 1, 14'000}});
    save(received);
}

} // namespace

void addInvoiceCases(Sample& sample)
{
    Database& db = sample.db();
    // An empty currency means the home one here, which keeps partners abroad out. value() throws
    // when no partner fits, so the address book has to be filled earlier.
    const Record customer = db.find(t::adresar, "odberatel AND mena = '' ORDER BY cislo").value();
    const Record supplier = db.find(t::adresar, "dodavatel AND mena = '' ORDER BY cislo").value();
    Record abroad(t::adresar);
    abroad.set(f::firma_nazev, "Holzwerk Berger GmbH")
        .set(f::adresa, "Sägeweg 4")
        .set(f::psc, "4240")
        .set(f::mesto, "Freistadt");
    abroad.set(f::stat, "AT").set(f::dic, "ATU12345675").set(f::mena, "EUR").set(f::fa_splat, -1);
    // Inserted before issue and receive, which enter this record's cislo as the partner.
    db.insert(abroad.set(f::je_odberatel, true).set(f::je_dodavatel, true));

    if (sample.context.isDoubleEntry())
        addEuroAccount(db);
    issue(sample.context, customer, abroad);
    // Reverse charge is posted against the firm's clearing account.
    if (!sample.context.isDoubleEntry() || !db.scalar<QString>("SELECT proti_dph FROM firma").isEmpty())
        receive(sample.context, abroad);
    addTemplates(sample.context, customer, supplier);
}

} // namespace zepo
