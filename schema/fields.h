#pragma once

#include "platform/field.h"

/// The columns of the firm database. An amount whose name ends in "cz" is in the firm's currency.
/// Fields that only a view or a screen has are declared beside it.
namespace zepo::f {

// Texts
inline constexpr Field<QString> adresa{"adresa"};
inline constexpr Field<QString> aktivni{"aktivni"};     // the bank series whose account is printed
inline constexpr Field<QString> alias_tab{"alias_tab"}; // the table that a counter serves
inline constexpr Field<QString> an_zisk{"an_zisk"};     // categories of exchange gains and losses
inline constexpr Field<QString> an_ztrata{"an_ztrata"};
inline constexpr Field<QString> analytika{"analytika"};
inline constexpr Field<QString> bank_ucet{"bank_ucet"}; // the bank series named for payment
inline constexpr Field<QString> cil{"cil"};
inline constexpr Field<QString> cinnost{"cinnost"}; // H main, O economic activity
inline constexpr Field<QString> cinnost1{"cinnost1"};
inline constexpr Field<QString> cinnost2{"cinnost2"};
inline constexpr Field<QString> cis_uctu{"cis_uctu"};
inline constexpr Field<QString> cislo_dod{"cislo_dod"};
inline constexpr Field<QString> cislo_uctu{"cislo_uctu"};
inline constexpr Field<QString> countkonto{"countkonto"}; // the picture of account numbers
inline constexpr Field<QString> czk_zeme{"czk_zeme"};
inline constexpr Field<QString> dal{"dal"};       // the credit account
inline constexpr Field<QString> danovy{"danovy"}; // A: affects income tax
inline constexpr Field<QString> dic{"dic"};
inline constexpr Field<QString> dmodul{"dmodul"}; // with dspojeni, the related document
inline constexpr Field<QString> dodaci{"dodaci"};
inline constexpr Field<QString> dodatek{"dodatek"};
inline constexpr Field<QString> doklad{"doklad"}; // the number series
inline constexpr Field<QString> dolokace{"dolokace"};
inline constexpr Field<QString> doprava1{"doprava1"};
inline constexpr Field<QString> doprava2{"doprava2"};
inline constexpr Field<QString> dph_radek{"dph_radek"}; // the VAT kind
inline constexpr Field<QString> dph_radek_int{"dph_radek_int"};
inline constexpr Field<QString> druh{"druh"};
inline constexpr Field<QString> e_mail{"e_mail"};
inline constexpr Field<QString> fax{"fax"};
inline constexpr Field<QString> firma1{"firma1"};
inline constexpr Field<QString> firma2{"firma2"};
inline constexpr Field<QString> firma_dph{"firma_dph"};
inline constexpr Field<QString> forma_uhr{"forma_uhr"};
inline constexpr Field<QString> hlava{"hlava"};
inline constexpr Field<QString> iban{"iban"};
inline constexpr Field<QString> ico{"ico"};
inline constexpr Field<QString> jednotka{"jednotka"};
inline constexpr Field<QString> jmeno{"jmeno"};
inline constexpr Field<QString> k_d{"k_d"}; // K money in, D money out
inline constexpr Field<QString> kod{"kod"};
inline constexpr Field<QString> kod_dph{"kod_dph"};
inline constexpr Field<QString> kod_zeme{"kod_zeme"};
inline constexpr Field<QString> kon_prij1{"kon_prij1"};
inline constexpr Field<QString> kon_prij2{"kon_prij2"};
inline constexpr Field<QString> kontakt{"kontakt"};
inline constexpr Field<QString> lokace{"lokace"};
inline constexpr Field<QString> madati{"madati"}; // the debit account
inline constexpr Field<QString> mena{"mena"};
inline constexpr Field<QString> menu{"menu"};
inline constexpr Field<QString> mesic{"mesic"}; // YYYY-MM
inline constexpr Field<QString> mesto{"mesto"};
inline constexpr Field<QString> modul{"modul"};
inline constexpr Field<QString> nazev{"nazev"};
inline constexpr Field<QString> nazev_zeme{"nazev_zeme"};
inline constexpr Field<QString> ne_zisk{"ne_zisk"}; // unrealised exchange gains
inline constexpr Field<QString> ne_ztrata{"ne_ztrata"};
inline constexpr Field<QString> newucet{"newucet"};
inline constexpr Field<QString> novastrana{"novastrana"};
inline constexpr Field<QString> obj_zakaznika{"obj_zakaznika"};
inline constexpr Field<QString> objednavka{"objednavka"};
inline constexpr Field<QString> obratit{"obratit"};
inline constexpr Field<QString> odp_skup{"odp_skup"};
inline constexpr Field<QString> olducet{"olducet"};
inline constexpr Field<QString> operace{"operace"};
inline constexpr Field<QString> p_v{"p_v"}; // P receipt, V expense
inline constexpr Field<QString> palivo{"palivo"};
inline constexpr Field<QString> parovano{"parovano"}; // pairing key of the settled document
inline constexpr Field<QString> pata{"pata"};
inline constexpr Field<QString> pen_ustav{"pen_ustav"};
inline constexpr Field<QString> podnikatel{"podnikatel"};
inline constexpr Field<QString> popis{"popis"};
inline constexpr Field<QString> postaveni{"postaveni"};
inline constexpr Field<QString> poznamka{"poznamka"};
inline constexpr Field<QString> predkontac{"predkontac"}; // the posting rule of a row
inline constexpr Field<QString> predpis{"predpis"};
inline constexpr Field<QString> prijemce1{"prijemce1"};
inline constexpr Field<QString> prijemce2{"prijemce2"};
inline constexpr Field<QString> prijmeni{"prijmeni"};
inline constexpr Field<QString> proti_dph{"proti_dph"}; // counter account of self-assessed VAT
inline constexpr Field<QString> psc{"psc"};
inline constexpr Field<QString> re_zisk{"re_zisk"}; // realised exchange gains
inline constexpr Field<QString> re_ztrata{"re_ztrata"};
inline constexpr Field<QString> saldo{"saldo"}; // A: open items are tracked
inline constexpr Field<QString> saldod{"saldod"};
inline constexpr Field<QString> saldom{"saldom"};
inline constexpr Field<QString> skupina{"skupina"};
inline constexpr Field<QString> skupina1{"skupina1"};
inline constexpr Field<QString> skupina2{"skupina2"};
inline constexpr Field<QString> specificky{"specificky"};
inline constexpr Field<QString> spz{"spz"};
inline constexpr Field<QString> stat{"stat"};
inline constexpr Field<QString> statut{"statut"};
inline constexpr Field<QString> str_dal{"str_dal"};
inline constexpr Field<QString> str_madati{"str_madati"};
inline constexpr Field<QString> stredisko{"stredisko"};
inline constexpr Field<QString> swift{"swift"};
inline constexpr Field<QString> telefon{"telefon"};
inline constexpr Field<QString> text{"text"};
inline constexpr Field<QString> text2{"text2"};
inline constexpr Field<QString> text3{"text3"};
inline constexpr Field<QString> tisknout{"tisknout"};
inline constexpr Field<QString> titul{"titul"};
inline constexpr Field<QString> typ{"typ"};
inline constexpr Field<QString> ucet{"ucet"};
inline constexpr Field<QString> ucet_dph{"ucet_dph"};
inline constexpr Field<QString> ucet_h{"ucet_h"}; // VAT account of the standard rate
inline constexpr Field<QString> ucet_kurz{"ucet_kurz"};
inline constexpr Field<QString> ucet_l{"ucet_l"}; // VAT account of the reduced rate
inline constexpr Field<QString> ucetnictvi{"ucetnictvi"};
inline constexpr Field<QString> umisteni{"umisteni"};
inline constexpr Field<QString> urad{"urad"};
inline constexpr Field<QString> url{"url"};
inline constexpr Field<QString> uzivatel{"uzivatel"};
inline constexpr Field<QString> variabilni{"variabilni"};
inline constexpr Field<QString> verze{"verze"};
inline constexpr Field<QString> vzorec{"vzorec"};
inline constexpr Field<QString> web{"web"};
inline constexpr Field<QString> zakazka{"zakazka"};
inline constexpr Field<QString> zapis1{"zapis1"};
inline constexpr Field<QString> zapis2{"zapis2"};
inline constexpr Field<QString> zbozi{"zbozi"};
inline constexpr Field<QString> zkratka{"zkratka"};
inline constexpr Field<QString> zlokace{"zlokace"};
inline constexpr Field<QString> zpusob{"zpusob"};

// Whole numbers
inline constexpr Field<qint64> cas{"cas"}; // years of depreciation
inline constexpr Field<qint64> cislo{"cislo"};
inline constexpr Field<qint64> cislovat_p{"cislovat_p"};
inline constexpr Field<qint64> cislovat_v{"cislovat_v"};
inline constexpr Field<qint64> citac{"citac"}; // the key of a trip
inline constexpr Field<qint64> dodavatel{"dodavatel"};
inline constexpr Field<qint64> dph_proc{"dph_proc"}; // the VAT rate
inline constexpr Field<qint64> dspojeni{"dspojeni"};
inline constexpr Field<qint64> eu_dph{"eu_dph"};     // 1: the VAT is not added to the total
inline constexpr Field<qint64> fa_splat{"fa_splat"}; // days until due; -1 for the default
inline constexpr Field<qint64> firma{"firma"};       // the number of a partner
inline constexpr Field<qint64> fyz_prav{"fyz_prav"}; // 1 natural, 2 legal person
inline constexpr Field<qint64> id{"id"};             // row number, or the key where there is no head
inline constexpr Field<qint64> kod_banky{"kod_banky"};
inline constexpr Field<qint64> konst_symb{"konst_symb"};
inline constexpr Field<qint64> kurzcz{"kurzcz"}; // the units that kurz is quoted for
inline constexpr Field<qint64> obdobi{"obdobi"};
inline constexpr Field<qint64> odberatel{"odberatel"};
inline constexpr Field<qint64> platcedph{"platcedph"}; // 1 non-payer, 2 monthly, 3 quarterly
inline constexpr Field<qint64> pocet{"pocet"};
inline constexpr Field<qint64> pocet_kusu{"pocet_kusu"};
inline constexpr Field<qint64> posl_cislo{"posl_cislo"};
inline constexpr Field<qint64> prikaz{"prikaz"}; // payment order: 0 none, 1 due, 2 printed
inline constexpr Field<qint64> radek{"radek"};
inline constexpr Field<qint64> rok{"rok"};
inline constexpr Field<qint64> sazba{"sazba"};
inline constexpr Field<qint64> sestava{"sestava"};
inline constexpr Field<qint64> sloupec{"sloupec"};
inline constexpr Field<qint64> spojeni{"spojeni"}; // the key of a document
inline constexpr Field<qint64> tachometr{"tachometr"};
inline constexpr Field<qint64> ujeto{"ujeto"};
inline constexpr Field<qint64> vypis{"vypis"};
inline constexpr Field<qint64> zauctovat{"zauctovat"};

// Amounts, prices, rates and quantities
inline constexpr Field<Decimal> castka{"castka"};
inline constexpr Field<Decimal> castkacz{"castkacz"};
inline constexpr Field<Decimal> cca_porizeni{"cca_porizeni"}; // value of the stock
inline constexpr Field<Decimal> celkem{"celkem"};
inline constexpr Field<Decimal> celkemcz{"celkemcz"};
inline constexpr Field<Decimal> cena{"cena"};
inline constexpr Field<Decimal> cena_kus{"cena_kus"};
inline constexpr Field<Decimal> cena_paliv{"cena_paliv"};
inline constexpr Field<Decimal> dph{"dph"};
inline constexpr Field<Decimal> dphcz{"dphcz"};
inline constexpr Field<Decimal> evidence{"evidence"}; // quantity on the books
inline constexpr Field<Decimal> hmotnost{"hmotnost"};
inline constexpr Field<Decimal> jine1{"jine1"};
inline constexpr Field<Decimal> jine2{"jine2"};
inline constexpr Field<Decimal> jine3{"jine3"};
inline constexpr Field<Decimal> koef_vyp{"koef_vyp"};
inline constexpr Field<Decimal> koef_zal{"koef_zal"};
inline constexpr Field<Decimal> kurz{"kurz"};
inline constexpr Field<Decimal> kusova{"kusova"}; // the unit price
inline constexpr Field<Decimal> minimum{"minimum"};
inline constexpr Field<Decimal> mnozstvi{"mnozstvi"};
inline constexpr Field<Decimal> motocykl{"motocykl"};
inline constexpr Field<Decimal> nafta{"nafta"};
inline constexpr Field<Decimal> nafta_plus{"nafta_plus"};
inline constexpr Field<Decimal> nahrady{"nahrady"};
inline constexpr Field<Decimal> nakl_auto{"nakl_auto"};
inline constexpr Field<Decimal> nakupni_cena{"nakupni_cena"};
inline constexpr Field<Decimal> natural{"natural"};
inline constexpr Field<Decimal> obratdal{"obratdal"}; // the credit turnover
inline constexpr Field<Decimal> obratmd{"obratmd"};   // the debit turnover
inline constexpr Field<Decimal> os_auto{"os_auto"};
inline constexpr Field<Decimal> ostatni{"ostatni"};
inline constexpr Field<Decimal> pohyb{"pohyb"};
inline constexpr Field<Decimal> posl_porizeni{"posl_porizeni"};
inline constexpr Field<Decimal> procent{"procent"};
inline constexpr Field<Decimal> prod_cena{"prod_cena"};
inline constexpr Field<Decimal> prod_zaklad{"prod_zaklad"};
inline constexpr Field<Decimal> prum_porizeni{"prum_porizeni"};
inline constexpr Field<Decimal> prum_spotr{"prum_spotr"};
inline constexpr Field<Decimal> prvni{"prvni"};
inline constexpr Field<Decimal> rozdilkurz{"rozdilkurz"}; // the exchange difference
inline constexpr Field<Decimal> skutecnost{"skutecnost"};
inline constexpr Field<Decimal> sleva{"sleva"};
inline constexpr Field<Decimal> special{"speciál"};
inline constexpr Field<Decimal> spotreba{"spotreba"};
inline constexpr Field<Decimal> super{"super"};
inline constexpr Field<Decimal> super_plus{"super_plus"};
inline constexpr Field<Decimal> vbaleni{"vbaleni"};
inline constexpr Field<Decimal> zaklad{"zaklad"};
inline constexpr Field<Decimal> zakladcz{"zakladcz"};
inline constexpr Field<Decimal> zasoby{"zasoby"};
inline constexpr Field<Decimal> zhodnoceni{"zhodnoceni"};
inline constexpr Field<Decimal> zustatek{"zustatek"}; // the unpaid remainder
inline constexpr Field<Decimal> zustatekcz{"zustatekcz"};
inline constexpr Field<Decimal> zvl_auto{"zvl_auto"};

// Dates
inline constexpr Field<QDate> datum{"datum"};
inline constexpr Field<QDate> porizeno{"porizeno"};
inline constexpr Field<QDate> povinost{"povinost"}; // date of the taxable supply
inline constexpr Field<QDate> povol_do{"povol_do"};
inline constexpr Field<QDate> povol_od{"povol_od"}; // the allowed posting window
inline constexpr Field<QDate> prijato{"prijato"};
inline constexpr Field<QDate> splatnost{"splatnost"};
inline constexpr Field<QDate> vyrazeno{"vyrazeno"};
inline constexpr Field<QDate> vystaveno{"vystaveno"};
inline constexpr Field<QDate> zaplaceno{"zaplaceno"}; // date of the latest payment
inline constexpr Field<QDate> zarazeno{"zarazeno"};

// Flags
inline constexpr Field<bool> eu{"eu"};
inline constexpr Field<bool> koeficient{"koeficient"}; // VAT of expenses by the coefficient
inline constexpr Field<bool> nesleva{"nesleva"};
inline constexpr Field<bool> nezbozi{"nezbozi"}; // the goods rows move no stock
inline constexpr Field<bool> neziskova{"neziskova"};
inline constexpr Field<bool> opravkovy{"opravkovy"};
inline constexpr Field<bool> ruzne{"ruzne"};
inline constexpr Field<bool> systemove{"systemove"};   // shipped, so it cannot be deleted
inline constexpr Field<bool> systemovy{"systemovy"};   // made by the program, for viewing only
inline constexpr Field<bool> ultimo{"ultimo"};         // belongs to the closing period
inline constexpr Field<bool> uzaverka{"uzaverka"};     // of the year-end closing, module "_"
inline constexpr Field<bool> uzavreno{"uzavreno"};     // closed for new documents
inline constexpr Field<bool> vratne_dph{"vratne_dph"}; // self-assessed VAT
inline constexpr Field<bool> zaokrouhleni{"zaokrouhleni"};

// Pictures
inline constexpr Field<QByteArray> logo{"logo"};
inline constexpr Field<QByteArray> obrazek{"obrazek"};

// Columns that have another type in these tables than everywhere else
inline constexpr Field<QString> cislo_text{"cislo"};          // firma, zbozi
inline constexpr Field<QDateTime> datum_cas{"datum"};         // event
inline constexpr Field<QString> firma_nazev{"firma"};         // firma, adresar
inline constexpr Field<bool> je_dodavatel{"dodavatel"};       // adresar
inline constexpr Field<bool> je_odberatel{"odberatel"};       // adresar
inline constexpr Field<bool> je_ostatni{"ostatni"};           // adresar
inline constexpr Field<qint64> jednotka_kurzu{"jednotka"};    // kurzy
inline constexpr Field<qint64> kod_cislo{"kod"};              // banky, symbol
inline constexpr Field<QString> opravkovy_filtr{"opravkovy"}; // sestavy
inline constexpr Field<qint64> typ_cislo{"typ"};              // sestavy
inline constexpr Field<bool> umisteni_pred{"umisteni"};       // meny: the symbol precedes the amount

} // namespace zepo::f
