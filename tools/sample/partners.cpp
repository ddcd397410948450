/*
 * Fills the address book with two groups of partners and a number of invented firms. A partner's
 * role, trade, surname and legal form follow from its index, while town, street, numbers, bank and
 * contact are drawn at random. Both identification and account numbers are drawn until their check
 * passes, so programs that verify them accept them.
 */
#include "platform/text.h"
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

constexpr const char* customers[] = {"Hotel",        "Stavby",  "Interiéry", "Penzion",
                                     "Knihkupectví", "Pekárna", "Ateliér"};
constexpr const char* suppliers[] = {"Pila", "Kování", "Barvy a laky", "Velkoobchod", "Doprava"};
constexpr const char* surnames[] = {"Dvořák", "Černý",   "Procházka", "Kučera",  "Veselý", "Horák",
                                    "Němec",  "Šťastný", "Růžička",   "Chalupa", "Žák"};
constexpr const char* firstNames[] = {"Jan", "Petr", "Tomáš", "Lukáš", "Ondřej", "Zdeněk"};
constexpr const char* streets[] = {"Nádražní", "Školní", "Palackého", "Zahradní",
                                   "Příčná",   "Lipová", "U Mlýna"};
constexpr std::pair<const char*, const char*> towns[] = {
    {"11000", "Praha 1"},          {"60200", "Brno"},   {"70200", "Ostrava"},         {"30100", "Plzeň"},
    {"37001", "České Budějovice"}, {"67401", "Třebíč"}, {"59101", "Žďár nad Sázavou"}};
constexpr int banks[] = {100, 300, 600, 800, 2010, 5500};

/// Draws until the digits pass the modulo-11 test that an IČO and an account number must pass.
/// An IČO whose first seven digits sum to a multiple of 11 ends in 1, not 0, so it ends in no 0 here.
QString checkedNumber(Random& random, const std::vector<int>& weights, bool endsInZero = true)
{
    // The weights also set the length. With weights 8 down to 1, 10000011 sums to 8 + 2 + 1 = 11
    // and is taken, while 10000012 sums to 12 and is drawn again. About one draw in eleven passes.
    for (;;) {
        const QString digits = random.digits(int(weights.size()));
        int total = 0;
        for (int i = 0; i < digits.size(); ++i)
            total += weights[i] * digits[i].digitValue();
        if (total % 11 == 0 && (endsInZero || !digits.endsWith(u'0')))
            return digits;
    }
}

Record partner(Random& random, int index)
{
    // Indexes 2, 5, 8 and so on are suppliers. Dividing by 3 first lets them go through the trades
    // in turn: index 5 gives 1, the second trade. The remainders wrap around when a list is used
    // up.
    const bool supplies = index % 3 == 2;
    const QString trade =
        supplies ? suppliers[index / 3 % std::size(suppliers)] : customers[index % std::size(customers)];
    const QString surname = surnames[index % std::size(surnames)];
    // Diacritics, spaces and capitals can't stay in the address: "Barvy a laky" becomes
    // "barvyalaky". The ending is reserved for examples, so no mail reaches a real firm.
    const QString domain = withoutDiacritics(trade + surname).remove(u' ').toLower() + ".example";
    const auto& [postcode, town] = random.oneOf(towns);
    const QString street = random.oneOf(streets);
    // The draws share one generator, so adding or moving one changes the values drawn after it.
    const QString ico = checkedNumber(random, {8, 7, 6, 5, 4, 3, 2, 1}, false);

    Record record(t::adresar);
    record.set(f::firma_nazev, trade + u' ' + surname + (index % 4 == 0 ? " a.s." : " s.r.o."));
    record.set(f::adresa, street + u' ' + random.digits(2))
        .set(f::psc, postcode)
        .set(f::mesto, town)
        .set(f::stat, "CZ");
    record.set(f::ico, ico)
        .set(f::dic, "CZ" + ico)
        .set(f::e_mail, "info@" + domain)
        .set(f::web, "www." + domain);
    // Ten digits with their own weights; unlike the IČO, this number may end in 0.
    record.set(f::cis_uctu, checkedNumber(random, {6, 3, 7, 9, 10, 5, 8, 4, 2, 1}));
    record.set(f::kod_banky, random.oneOf(banks));
    record.set(f::kontakt, QString(random.oneOf(firstNames)) + u' ' + surname);
    record.set(f::telefon, "555 000 " + random.digits(3));
    record.set(f::je_odberatel, !supplies).set(f::je_dodavatel, supplies).set(f::fa_splat, -1);
    return record.set(f::skupina1, supplies ? "DOD" : "ODB");
}

} // namespace

void addPartners(Sample& sample)
{
    // The groups come first because the partners refer to them by code.
    sample.db().insert(Record(t::adresar_sk).set(f::kod, "ODB").set(f::popis, "Stálí odběratelé"));
    sample.db().insert(Record(t::adresar_sk).set(f::kod, "DOD").set(f::popis, "Dodavatelé"));
    // At least 12 partners, which makes 8 customers and 4 suppliers; 35 documents make 15
    // partners.
    for (int i = 0; i < 12 + sample.documents / 10; ++i)
        sample.db().insert(partner(sample.random, i));
}

} // namespace zepo
