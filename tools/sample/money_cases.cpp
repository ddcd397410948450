/*
 * Enters a euro receipt, a cash sale and two templates, in double-entry firms only. begin opens a
 * document and takes the currency from its series, rows follow, and save throws on refusal. The
 * euro receipt needs an open euro invoice and the series "BE", so it belongs after the invoices.
 */
#include "core/pairing.h"
#include "programy/cashbank/bank_document.h"
#include "programy/cashbank/cash_document.h"
#include "programy/cashbank/money_rules.h"
#include "programy/cashbank/row_payment.h"
#include "programy/documents/document_template.h"
#include "programy/documents/exchange_rate.h"
#include "tools/sample/agendas.h"

// The less usual cash and bank documents and their templates, entered as a user would enter them.

namespace zepo {
namespace {

void save(Document& document)
{
    if (document.save())
        throw Error("A sample cash or bank document was refused.");
}

// The field for the direction differs between bank and cash, so the kind supplies it, and it must
// have one. The series is set before takeSeriesCurrency reads it.
void begin(Document& document, const QString& series, const QString& direction)
{
    document.nacti(OpenMode::New);
    document.head.set(f::doklad, series).set(f::datum, sampleEnd).set(*document.kind.direction, direction);
    takeSeriesCurrency(document, Quiet::Yes);
}

void addRow(Document& document, const char* rule, const char* text, Money total, qint64 rate)
{
    const int row = document.appendRow();
    // The row itself tells which field holds its text. The rule goes in ahead of the amounts, and
    // the amount entered is the total, with VAT in it.
    document.enter(row, textField(document.rows[row]), text).enter(row, f::predkontac, rule);
    document.enter(row, f::celkem, total).enter(row, f::dph_proc, rate);
}

/// Half of an invoice, into the euro account, at a rate that gives an exchange gain.
void receiveEuros(Sample& sample)
{
    Database& db = sample.db();
    const std::optional<Record> invoice = db.find(t::fa_vydane_m, "mena = 'EUR' AND zustatek > 0");
    if (!invoice)
        return;

    BankDocument credit(sample.context);
    begin(credit, "BE", "K");
    // With 3560 euros open, half is 1780, and a rate 0.25 above the invoice's makes a gain of 445
    // crowns.
    credit.enter(f::vypis, 1).enter(f::kurz, (*invoice)[f::kurz] + 0.25_d);
    // Pairing fills the row from the invoice, so the halved total has to be entered after it.
    dopln(credit, 0, {PairingKey::of(u'Y', *invoice).text(), {}});
    save(credit.enter(0, f::celkem, ((*invoice)[f::zustatek] / 2).rounded(2)));
}

void sellForCash(Sample& sample)
{
    CashDocument receipt(sample.context);
    begin(receipt, "P", "P");
    receipt.enter(f::firma, sample.db().scalar<qint64>("SELECT min(cislo) FROM adresar"));
    receipt.enter(f::popis, "Oprava židlí a katalogy");
    // The two totals come to 3056.30, so rounding waits until both rows are in.
    addRow(receipt, "TRZSL", "Oprava čtyř židlí", 2843.50_d, 21);
    addRow(receipt, "TRZZB", "Katalog nábytku", 212.80_d, 12);
    receipt.round(1);
    save(receipt);
}

void addTemplates(Context& context)
{
    DocumentTemplate fuel(context, kinds::pokladna, addCashRules);
    fuel.nacti(OpenMode::New);
    // The direction is entered like any other field here: "V" for cash paid out, and "D" for the
    // bank in the second template.
    fuel.enter(f::menu, "Tankování služebního vozu").enter(f::doklad, "P").enter(f::p_v, "V");
    addRow(fuel.enter(f::text, "Pohonné hmoty"), "PHM", "Nafta", 1500, 21);
    save(fuel);

    DocumentTemplate fee(context, kinds::banka, addBankRules);
    fee.nacti(OpenMode::New);
    fee.enter(f::menu, "Měsíční poplatek za účet").enter(f::doklad, "B").enter(f::p_v, "D");
    addRow(fee.enter(f::text, "Poplatek za vedení účtu"), "POPL", "Vedení účtu", 149, 0);
    save(fee);
}

} // namespace

void addMoneyCases(Sample& sample)
{
    if (!sample.context.isDoubleEntry())
        return;
    receiveEuros(sample);
    sellForCash(sample);
    addTemplates(sample.context);
}

} // namespace zepo
