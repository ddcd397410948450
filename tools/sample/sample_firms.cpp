/*
 * Founds the two sample firms and fills each with a year of records. createSampleFirm creates,
 * opens, fills and closes one firm through the Context it is given, so the firms take turns in it.
 * fillSample runs the agendas in the order of their table, then renumbers documents and derives
 * books and stock, all before one commit. It works on the open firm, whose period for the year of
 * sampleStart createSampleFirm opens beforehand.
 */
#include "tools/sample/sample_firms.h"

#include "core/firm_creation.h"
#include "core/open_firm.h"
#include "core/rebuild.h"
#include "programy/codelists/renumbering.h"
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

struct Agenda {
    // Feeds the agenda's own Random, so changing this text changes what the agenda draws, while
    // its place in the table does not affect the seed.
    const char* seed;
    void (*add)(Sample&);
};

/// An agenda may build on those before it.
constexpr Agenda agendas[] = {
    {"code lists", addCodeLists},
    {"partners", addPartners},
    {"goods", addGoods},
    {"assets", addAssets},
    {"trade", addTrade},
    {"invoices", addInvoices},
    {"invoice cases", addInvoiceCases},
    {"stock documents", addStockDocuments},
    {"links", addLinks},
    {"trips", addTrips},
    {"debts", addDebts},
    {"payments", addPayments},
    {"internal documents", addInternalDocuments},
    {"money cases", addMoneyCases},
    {"asset papers", addAssetPapers},
};

// The ico ends in a check digit: weights 8 down to 2 over 1234567 give 112, which leaves 2 when
// divided by 11, and 11 - 2 is 9. The iban repeats kod_banky and cislo_uctu padded with zeros, so
// the three change together.
Record company()
{
    return Record(t::firma)
        .set(f::ucetnictvi, "PÚ")
        .set(f::firma_nazev, "Dřevěný svět s.r.o.")
        .set(f::adresa, "Truhlářská")
        .set(f::cislo_text, "418/12")
        .set(f::psc, "58601")
        .set(f::mesto, "Jihlava")
        .set(f::stat, "CZ")
        .set(f::ico, "12345679")
        .set(f::dic, "CZ12345679")
        .set(f::platcedph, 2)
        .set(f::proti_dph, "349010")
        .set(f::telefon, "567 000 111")
        .set(f::e_mail, "obchod@drevenysvet.example")
        .set(f::web, "www.drevenysvet.example")
        .set(f::zapis1, "Zapsána v obchodním rejstříku vedeném Krajským soudem v Brně,")
        .set(f::zapis2, "oddíl C, vložka 123456")
        .set(f::pen_ustav, "Komerční banka")
        .set(f::cislo_uctu, "19-123457")
        .set(f::iban, "CZ5601000000190000123457")
        .set(f::swift, "KOMBCZPP")
        .set(f::kod_banky, 100);
}

// The account has no prefix here, so the iban holds 2010 and then 123457 padded to sixteen digits.
Record soleTrader()
{
    return Record(t::firma)
        .set(f::ucetnictvi, "JÚ")
        .set(f::firma_nazev, "Truhlářství Novák")
        .set(f::podnikatel, "Jiří Novák")
        .set(f::adresa, "Na Výsluní")
        .set(f::cislo_text, "27")
        .set(f::psc, "39301")
        .set(f::mesto, "Pelhřimov")
        .set(f::stat, "CZ")
        .set(f::ico, "87654326")
        .set(f::dic, "CZ87654326")
        .set(f::platcedph, 3)
        .set(f::telefon, "565 000 222")
        .set(f::e_mail, "novak@truhlarstvi.example")
        .set(f::zapis1, "Fyzická osoba zapsaná v živnostenském rejstříku")
        .set(f::pen_ustav, "Fio banka")
        .set(f::cislo_uctu, "123457")
        .set(f::iban, "CZ4420100000000000123457")
        .set(f::swift, "FIOBCZPP")
        .set(f::kod_banky, 2010);
}

} // namespace

void fillSample(Context& context, int documents)
{
    Transaction transaction(context.db());
    for (const Agenda& agenda : agendas) {
        // The accounting type joins the seed, so the two firms draw differently in the same
        // agenda.
        Sample sample{context, documents, Random(agenda.seed + context.oschook.typucetnictvi)};
        agenda.add(sample);
    }
    // The papers of the assets come last, after the year's other documents. As an accountant would, the
    // series that they share are numbered again in the order of their dates, and the books derived anew.
    for (const char* modul : {"F", "B", "I"})
        renumberModule(context, modul, firstDayOfYear(sampleStart.year()));
    if (context.isDoubleEntry())
        aktDenik(context);
    else
        prepocetUhrad(context);
    rebuildStock(context);
    transaction.commit();
}

FirmEntry createSampleFirm(Context& context, const QString& mode, int documents)
{
    zakladniTabulky(context);
    // Any mode but "PÚ" gives the tax-records firm.
    const Record firma = mode == u"PÚ" ? company() : soleTrader();
    if (const auto error = firmNameError(context, firma[f::firma_nazev], firma[f::ucetnictvi]))
        throw Error(error->text);
    // A refused name has thrown by now, before the firm is created.
    const FirmEntry firm = createFirm(context, firma);
    openFirm(context, firm);
    otevriObdobi(context, sampleStart.year());
    fillSample(context, documents);
    closeFirm(context);
    return firm;
}

std::vector<FirmEntry> createSampleFirms(Context& context, int documents)
{
    // A braced list is evaluated from left to right, so the double-entry firm is closed before the
    // other is created in the same context.
    return {createSampleFirm(context, "PÚ", documents), createSampleFirm(context, "JÚ", documents)};
}

} // namespace zepo
