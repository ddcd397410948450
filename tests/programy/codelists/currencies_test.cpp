#include "platform/download.h"
#include "platform/text.h"
#include "tests/programy/codelists/code_list_window.h"
#include "tests/support/http_server.h"

#include <unistd.h>

namespace zepo {
namespace {

using enum Command;
using namespace std::chrono_literals;

QStringList rates(const CodeListWindow& w)
{
    return w.stored(t::kurzy, {f::mena, f::datum, f::jednotka_kurzu, f::kurz});
}

TEST(Currencies, ThePickListShowsTheRatesOfTheDocumentsDay)
{
    CodeListWindow w;
    w.add(t::kurzy, "mena=EUR|datum=2026-03-15|jednotka=1|kurz=25");
    w.add(t::kurzy, "mena=EUR|datum=2026-03-01|jednotka=1|kurz=24");
    // A row of no unit, as a backup may bring, is no rate that a document would take.
    w.add(t::kurzy, "mena=EUR|datum=2026-03-10|jednotka=0|kurz=99");
    w.user.call("meny", {"EUR", QDate(2026, 3, 14)});
    w.user.snapshot("meny_vyber");
    EXPECT_EQ(w.user.form().windowTitle(), "Měny - kursy k 14.03.2026");
    EXPECT_EQ(w.current(f::kurz), "24");
    w.user.press("Enter");
    EXPECT_EQ(w.user.result(), Value("EUR"));
}

TEST(Currencies, ChoosingTheFirmsOwnEmptiesTheFieldButACancelDoesNot)
{
    CodeListWindow w;
    w.user.call("druhdokladu_edit", {"N", "", "P"});
    w.user.fill("mena", "EUR");
    w.user.focus("mena");
    w.user.press("F6 Esc");
    EXPECT_EQ(w.user.text("mena"), "EUR");
    w.user.press("F6");
    w.standOn(f::mena, "CZK");
    w.user.press("Enter");
    EXPECT_EQ(w.user.text("mena"), "");

    w.user.call("meny", {"CZK", "firma"});
    w.user.press("Enter");
    EXPECT_EQ(w.user.result(), Value("CZK"));
}

TEST(Currencies, RatesAreKeptOnTheirOwnPage)
{
    CodeListWindow w;
    w.add(t::kurzy, "mena=HUF|datum=2026-03-01|jednotka=100|kurz=6");
    w.user.open("meny");
    w.standOn(f::mena, "CZK");
    w.command(tcmddelete);
    EXPECT_EQ(w.answer(Button::OK), "Nelze vymazat účetní měnu firmy.");
    w.user.click("Kursy");
    w.command(tcmdnew);
    EXPECT_EQ(w.answer(), "Nelze zadávat kurs pro měnu firmy.");

    w.user.click("Měny");
    w.standOn(f::mena, "HUF");
    w.command(tcmdedit);
    w.user.click("Za číslem");
    w.user.snapshot("meny_edit");
    w.user.click("Uložit");
    EXPECT_EQ(w.firm.count(t::meny, "mena = 'HUF' AND umisteni"), 1);

    w.user.click("Kursy");
    w.command(tcmdnew);
    EXPECT_EQ(w.refusal(), "Není zadán datum kursu.");
    w.user.fill("datum", "1.3.2026");
    w.user.fill("kurz", "6,2971");
    w.user.snapshot("meny_kurz");
    EXPECT_EQ(w.refusal(), "Nepodařilo se uložit položku!");
    w.user.fill("datum", "1.2.2026");
    w.user.click("Uložit");
    EXPECT_EQ(show(w.grid().current(), {f::jednotka_kurzu, f::kurz}), "100|6.2971");
    w.command(tcmddelete);
    w.answer(Button::Ano);
    EXPECT_THAT(rates(w), ElementsAre("HUF|2026-03-01|100|6"));

    w.user.click("Měny");
    w.command(tcmddelete);
    w.answer(Button::Ano);
    EXPECT_THAT(rates(w), IsEmpty());
}

class RateDownload : public testing::Test {
protected:
    RateDownload()
    {
        // The setting names the scheme, and is taken as it stands.
        w.firm.settings.regvalue("_WebCNB", "http://" + bank.url().authority());
        w.user.open("meny");
    }

    void download(const std::function<bool()>& finished)
    {
        w.user.click("Stáhnout roční kursový lístek z ČNB");
        w.user.click("OK");
        w.user.waitUntil(finished);
    }

    const QString lists = "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/";
    const QString yearly = lists + "rok.txt?rok=2026";
    HttpServer bank;
    CodeListWindow w;
};

TEST_F(RateDownload, AddsWhatIsMissingUnderEveryHeaderLine)
{
    w.add(t::kurzy, "mena=EUR|datum=2026-01-02|jednotka=1|kurz=30");
    bank.serve(yearly, "Datum|1 EUR|100 HUF\r\n02.01.2026|24,170|6,297\r\n"
                       "Datum|1000 QQQ|1 EUR\r\n06.01.2026|1,5|24,2\r\n");
    bank.serve(lists + "denni_kurz.txt?date=06.01.2026",
               "06.01.2026 #3\nzemě|měna|množství|kód|kurz\nAtlantida|škeble|1000|QQQ|1,5\n");
    download([&] { return w.firm.count(t::kurzy) > 1; });
    EXPECT_THAT(rates(w), ElementsAre("EUR|2026-01-02|1|30", "HUF|2026-01-02|100|6.297",
                                      "QQQ|2026-01-06|1000|1.5", "EUR|2026-01-06|1|24.2"));
    EXPECT_THAT(w.stored(t::meny, {f::nazev}, "mena = 'QQQ'"), ElementsAre("Atlantida: škeble"));
}

TEST_F(RateDownload, NamesANewCurrencyRightWhateverTheCodePageOfTheDailyList)
{
    const QString daily = lists + "denni_kurz.txt?date=02.01.2026";
    const QString names = "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nMMF|ZPČ|1|XDR|30,120\n";
    bank.serve(yearly, "Datum|1 XDR\n02.01.2026|30,120\n");
    bank.serve(daily, toCp1250(names));
    download([&] { return w.firm.count(t::kurzy) > 0; });
    EXPECT_THAT(w.stored(t::meny, {f::nazev}, "mena = 'XDR'"), ElementsAre("MMF: ZPČ"));

    // UTF-8 that breaks off: nothing of the run is stored, and the user reads the line at fault as the list
    // has it, without the mark of UTF-8 before it or the end of the line after it.
    w.firm.db().execScript("DELETE FROM kurzy; DELETE FROM meny WHERE mena = 'XDR'");
    const QByteArray marked = "\xef\xbb\xbf" + names.toUtf8().replace("\n", "\r\n");
    const struct {
        QByteArray list;
        const char* line;
    } broken[] = {
        {QByteArray(marked).replace("\xc4\x8c", "\xc4"),
         "Řádek 3 denního kursového lístku ze dne 02.01.2026: text "
         "přerušují bajty, které nejsou UTF-8.\n„MMF|ZP\uFFFD|1|XDR|30,120“"},
        {QByteArray(marked).replace(" #1", " #1\xc4"),
         "Řádek 1 denního kursového lístku ze dne 02.01.2026: text "
         "přerušují bajty, které nejsou UTF-8.\n„02.01.2026 #1\uFFFD“"},
    };
    for (const auto& [list, line] : broken) {
        bank.serve(daily, list);
        download([&] { return w.user.hasMessage(); });
        const Message message = w.user.answer(Button::Storno);
        EXPECT_EQ(message.text, "Nebyl stažen platný kursový lístek");
        EXPECT_EQ(message.expanded, QString(line) + "\nŽádný kurs nebyl uložen.");
        EXPECT_EQ(w.firm.count(t::meny, "mena = 'XDR'") + w.firm.count(t::kurzy), 0);
    }
}

TEST_F(RateDownload, TellsWhyItHasNoWorkingFolder)
{
    bank.serve(yearly, "Datum|1 EUR\n02.01.2026|24,170\n");
    // Someone has put a link of his own where the program's folder belongs.
    const QString temporary = w.firm.scratch("tmp");
    QDir().mkpath(temporary + "/jinam");
    ASSERT_TRUE(QFile::link(temporary + "/jinam", temporary + "/zepo-" + QString::number(geteuid())));
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    download([&] { return w.user.hasMessage(); });
    before.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", before);
    EXPECT_TRUE(w.user.message().footer.contains("je soubor nebo odkaz"))
        << w.user.message().footer.toStdString();
    w.answer();
    EXPECT_EQ(w.firm.count(t::kurzy), 0);
}

TEST_F(RateDownload, StoresNothingOfABadListAndSaysSo)
{
    const auto complaint = [&] {
        download([&] { return w.user.hasMessage(); });
        return w.answer();
    };
    bank.serveRaw(yearly, "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nDatum|1 EUR\n02.01.2026|2");
    EXPECT_EQ(complaint(),
              "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.");
    bank.serve(yearly, "02.01.2026|24,170\n");
    EXPECT_EQ(complaint(), "Nebyl stažen platný kursový lístek");
    bank.serve(yearly, "Datum|1 EUR|1 QQQ\n02.01.2026|24,170|1,000\n");
    bank.serve(lists + "denni_kurz.txt?date=02.01.2026", "<html>\n<body>\nÚdržba\n");
    EXPECT_EQ(complaint(), "Nebyl stažen platný kursový lístek");

    // Digits with one decimal comma, or the list is damaged: a reader that skips blanks takes "24 220" for 24
    // 220 Kč. A rate of nothing, or one too large to hold, is none either, and skipping it would leave that
    // day without its rate.
    for (const char* rate :
         {"24 220", "24,170 ", "24.170", "24,1,7", "2a,170", "", "0,000", "99999999999999999999,000"}) {
        bank.serve(yearly, "Datum|1 EUR|100 HUF\n02.01.2026|24,170|6,297\n05.01.2026|" + QByteArray(rate)
                               + "|6,300\n");
        EXPECT_EQ(complaint(), "Nebyl stažen platný kursový lístek") << rate;
    }
    // A line cut short or doubled into the next, a day that is none, a column without its units or code:
    // a reader that skips such a line leaves the user without that day's rates, and without a word.
    for (const char* damaged :
         {"Datum|1 EUR|100 HUF\n02.01.2026|24,170\n",
          "Datum|1 EUR|100 HUF\n02.01.2026|24,170|6,29702.01.2026|24,170|6,297\n",
          "Datum|1 EUR|100 HUF\n32.01.2026|24,170|6,297\n", "Datum|1 EUR|100 HUF\n2.1.2026|24,170|6,297\n",
          "Datum|1 EUR|HUF\n02.01.2026|24,170|6,297\n", "Datum|0 EUR|100 HUF\n02.01.2026|24,170|6,297\n",
          "Datum|1 EUR|100 H?F\n02.01.2026|24,170|6,297\n",
          "Datum|1 EUR|99999999999 HUF\n02.01.2026|24,170|6,297\n",
          "Datum|1 EUR\n02.01.2026|24,170\n02.01.2026|24,170|6,297\n",
          "02.01.2026|24,170\nDatum|1 EUR\n05.01.2026|24,190\n"}) {
        bank.serve(yearly, damaged);
        EXPECT_EQ(complaint(), "Nebyl stažen platný kursový lístek") << damaged;
    }
    // Far longer than any year of the bank's: read whole, it would hold the program for a minute.
    bank.serve(yearly, "Datum|1 EUR\n" + QByteArray("02.01.2026|24,170\n").repeated(150'000));
    EXPECT_EQ(complaint(), "Nebyl stažen platný kursový lístek");
    // An error page is no list, even one that reads as a list.
    bank.serveRaw(yearly, "HTTP/1.1 404 Not Found\r\nContent-Length: 23\r\n\r\nDatum|1 EUR\n02.01.2026|1,5");
    EXPECT_EQ(complaint(),
              "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.");

    w.firm.context.oschook.menafirmykod = "EUR";
    w.user.click("Stáhnout roční kursový lístek z ČNB");
    EXPECT_EQ(w.answer(), "Kursový lístek ČNB nelze použít, firma neúčtuje v korunách.");
    EXPECT_THAT(rates(w), IsEmpty());
}

TEST_F(RateDownload, RefusesAListThatSaysOneThingTwiceOrOfAnotherYearAndNamesItsLine)
{
    // Taken, each of them would store without a word a rate that nobody can vouch for: the first of two, a
    // day of 2025 as one of 2026, a currency named "Q?Q".
    const char* const daily = "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|24,170\n";
    const struct {
        const char* yearly;
        const char* daily;
        const char* details;
    } cases[] = {
        {"Datum|1 EUR|1 EUR\n02.01.2026|24,170|24,180\n", daily,
         "Řádek 1 ročního kursového lístku 2026: měna EUR má dva sloupce.\n„Datum|1 EUR|1 EUR“"},
        // The firm's own currency, which has no rate: Kursy of CZK would show one.
        {"Datum|1 EUR|1 CZK\n02.01.2026|24,170|1,000\n", daily,
         "Řádek 1 ročního kursového lístku 2026: měna CZK je měnou firmy, ta kurs nemá.\n„Datum|1 EUR|1 CZK“"},
        {"Datum|1 EUR\n02.01.2026|24,170\n\n02.01.2026|24,180\n", daily,
         "Řádek 4 ročního kursového lístku 2026: den 02.01.2026 je v lístku podruhé.\n„02.01.2026|24,180“"},
        {"Datum|1 EUR\n02.01.2026|24,170\nDatum|1 USD\n02.01.2026|21,000\n", daily,
         "Řádek 4 ročního kursového lístku 2026: den 02.01.2026 je v lístku podruhé.\n„02.01.2026|21,000“"},
        {"Datum|1 EUR\n02.01.2025|24,170\n02.01.2026|24,180\n", daily,
         "Řádek 2 ročního kursového lístku 2026: den 02.01.2025 nepatří do roku 2026.\n„02.01.2025|24,170“"},
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nMMF|ZPČ|1|Q?Q|30,120\n",
         "Řádek 3 denního kursového lístku ze dne 02.01.2026: „Q?Q“ není kód měny.\n„MMF|ZPČ|1|Q?Q|30,120“"},
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|24,170\nMMF|ZPČ|1|QQQQQQQQQQ|30,120\n",
         "Řádek 4 denního kursového lístku ze dne 02.01.2026: „QQQQQQQQQQ“ není kód měny.\n"
         "„MMF|ZPČ|1|QQQQQQQQQQ|30,120“"},
        // A page of the site's own, answered with "200 OK" where the list has moved.
        {"<!DOCTYPE html>\n<html lang=\"cs\">\n<p>Stránka nenalezena</p>\n", daily,
         "Řádek 1 ročního kursového lístku 2026: před ním chybí záhlaví s kódy měn.\n„<!DOCTYPE html>“"},
        {"Datum|1 EUR|1 USD\n02.01.2026|24,170\n", daily,
         "Řádek 2 ročního kursového lístku 2026: má jiný počet polí (2) než záhlaví (3).\n„02.01.2026|24,170“"},
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nMMF|ZPČ|XDR|30,120\n",
         "Řádek 3 denního kursového lístku ze dne 02.01.2026: má 4 místo 5 polí.\n„MMF|ZPČ|XDR|30,120“"},
        // More places than the program keeps: rounded, 0,00145 would be stored as 0,0015, 3 % more.
        {"Datum|1 EUR|1 IDR\n02.01.2026|24,170|0,00145\n",
         "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nIndonésie|rupie|1|IDR|0,00145\n",
         "Řádek 2 ročního kursového lístku 2026: kurs „0,00145“ má víc desetinných míst, než program uchová "
         "(4).\n„02.01.2026|24,170|0,00145“"},
        {"Datum|1 EUR\n02.01.2026|24,17049\n", daily,
         "Řádek 2 ročního kursového lístku 2026: kurs „24,17049“ má víc desetinných míst, než program uchová "
         "(4).\n„02.01.2026|24,17049“"},
        // A return amid a line is no line end, which it is only before the line feed: dropped, it would make
        // "24,170" of a rate that the list does not give, or a name of one that it does not.
        {"Datum|1 EUR\n02.01.2026|24,1\r70\n", daily,
         "Řádek 2 ročního kursového lístku 2026: „24,1\uFFFD70“ není kurs.\n„02.01.2026|24,1\uFFFD70“"},
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nMMF|Z\rPČ|1|XDR|30,120\n",
         "Řádek 3 denního kursového lístku ze dne 02.01.2026: pole měna obsahuje znak, který není text.\n"
         "„MMF|Z\uFFFDPČ|1|XDR|30,120“"},
        // Days of no calendar: a year 0000, a 29 February of a common year.
        {"Datum|1 EUR\n02.01.0000|24,170\n", daily,
         "Řádek 2 ročního kursového lístku 2026: „02.01.0000“ není den.\n„02.01.0000|24,170“"},
        {"Datum|1 EUR\n29.02.2026|24,170\n", daily,
         "Řádek 2 ročního kursového lístku 2026: „29.02.2026“ není den.\n„29.02.2026|24,170“"},
        // The daily list is held against its own head and against the yearly list: a list of a later day,
        // fields under other names, a currency twice or for other units than the yearly list gives that day,
        // and a name that its field would cut.
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "05.01.2026 #2\nzemě|měna|množství|kód|kurz\nMMF|ZPČ|1|XDR|30,120\n",
         "Řádek 1 denního kursového lístku ze dne 02.01.2026: lístek je ze dne 05.01.2026, pozdějšího, než o "
         "jaký program žádal.\n„05.01.2026 #2“"},
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.0000 #1\nzemě|měna|množství|kód|kurz\nMMF|ZPČ|1|XDR|30,120\n",
         "Řádek 1 denního kursového lístku ze dne 02.01.2026: „02.01.0000 #1“ není den a pořadí lístku.\n"
         "„02.01.0000 #1“"},
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.2026 #1\nzemě|měna|kód|množství|kurz\nMMF|ZPČ|XDR|1|30,120\n",
         "Řádek 2 denního kursového lístku ze dne 02.01.2026: na místě „množství“ stojí „kód“.\n"
         "„země|měna|kód|množství|kurz“"},
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nMMF|ZPČ|1|XDR|30,120\nMMF|SDR|1|XDR|30,120\n",
         "Řádek 4 denního kursového lístku ze dne 02.01.2026: měna XDR je v lístku podruhé.\n"
         "„MMF|SDR|1|XDR|30,120“"},
        {"Datum|1 EUR|100 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nMMF|ZPČ|1|XDR|0,301\n",
         "Řádek 3 denního kursového lístku ze dne 02.01.2026: měna XDR má množství 1, kdežto roční kursový "
         "lístek k témuž dni uvádí 100 XDR.\n„MMF|ZPČ|1|XDR|0,301“"},
        {"Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n",
         "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nMezinárodní měnový fond|zvláštní práva čerpání "
         "(SDR)|1|XDR|30,120\n",
         "Řádek 3 denního kursového lístku ze dne 02.01.2026: název měny „Mezinárodní měnový fond: zvláštní "
         "práva čerpání (SDR)“ je delší než 50 znaků.\n„Mezinárodní měnový fond|zvláštní práva čerpání "
         "(SDR)|1|XDR|30,120“"},
    };
    // The firm lacks the currencies that the daily lists name, so that each case reads its daily list.
    const char* const named = "mena IN ('XDR', 'IDR')";
    w.firm.db().exec(QString("DELETE FROM meny WHERE ") + named);
    for (const auto& c : cases) {
        bank.serve(yearly, c.yearly);
        bank.serve(lists + "denni_kurz.txt?date=02.01.2026", c.daily);
        download([&] { return w.user.hasMessage() || w.firm.count(t::kurzy) > 0; });
        EXPECT_TRUE(w.user.hasMessage()) << "taken without a word: " << c.yearly;
        if (w.user.hasMessage()) {
            w.user.click("Zobrazit podrobnosti");
            w.user.snapshot(QString("kurzy_vadny_%1").arg(&c - cases));
            const Message message = w.user.answer(Button::Storno);
            EXPECT_EQ(message.text, "Nebyl stažen platný kursový lístek") << c.yearly;
            // The list came: what is wrong is in it, not in the connection.
            EXPECT_EQ(message.expanded, QString(c.details) + "\nŽádný kurs nebyl uložen.") << c.yearly;
        }
        EXPECT_THAT(rates(w), IsEmpty()) << c.yearly;
        EXPECT_EQ(w.firm.count(t::meny, named), 0) << c.yearly;
        w.firm.db().execScript(QString("DELETE FROM kurzy; DELETE FROM meny WHERE ") + named);
    }
}

TEST_F(RateDownload, TakesASoundListWhateverItsShape)
{
    // A mark of UTF-8, blank lines, a line end of two returns, a currency dropped and one added in the middle
    // of the year, units of 1, 100 and 1000 and a currency whose units change, and places beyond the four
    // kept that are zeros.
    bank.serve(yearly, "\xef\xbb\xbf"
                       "Datum|1 EUR|100 HUF|1000 VND\r\n\r\n02.01.2026|24,170|6,297|0,950\r\n"
                       "Datum|1 EUR|1 XDR|1 HUF\r\n\r\n\r\n05.01.2026|24,20500|30,120|0,063\r\r\n\r\n");
    // The list of a holiday is that of the day before it; it names the currencies all the same.
    bank.serve(lists + "denni_kurz.txt?date=02.01.2026",
               "31.12.2025 #250\nzemě|měna|množství|kód|kurz\nVietnam|dong|1000|VND|0,950\n");
    bank.serve(
        lists + "denni_kurz.txt?date=05.01.2026",
        "05.01.2026 #2\nzemě|měna|množství|kód|kurz\nMaďarsko|forint|1|HUF|0,063\nMMF|ZPČ|1|XDR|30,120\n");
    download([&] { return w.firm.count(t::kurzy) > 0 || w.user.hasMessage(); });
    EXPECT_FALSE(w.user.hasMessage());
    EXPECT_THAT(rates(w),
                ElementsAre("EUR|2026-01-02|1|24.17", "HUF|2026-01-02|100|6.297", "VND|2026-01-02|1000|0.95",
                            "EUR|2026-01-05|1|24.205", "XDR|2026-01-05|1|30.12", "HUF|2026-01-05|1|0.063"));
    EXPECT_THAT(w.stored(t::meny, {f::mena, f::nazev}, "mena IN ('VND', 'XDR')"),
                ElementsAre("VND|Vietnam: dong", "XDR|MMF: ZPČ"));
}

TEST_F(RateDownload, PassesOverWhatCarriesNoValueAndRefusesALineThatMayHaveLostItsEnd)
{
    // What a copy adds at the end of a line or between lines carries no rate: blanks, a separator that ends
    // each line, a line of blanks, a last line without its line end; nor do columns in another order, a
    // header given again, or a daily list with a mark of UTF-8.
    const QStringList twoDays{"EUR|2026-01-02|1|24.17", "HUF|2026-01-02|100|6.297", "EUR|2026-01-05|1|24.205",
                              "HUF|2026-01-05|100|6.3"};
    const char* const sound = "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|24,170\n";
    const struct {
        const char* yearly;
        const char* daily;
        QStringList rates;
    } taken[] = {
        {"Datum|1 EUR|100 HUF|\r\n02.01.2026|24,170|6,297|\r\n05.01.2026|24,205|6,300|", sound, twoDays},
        {"Datum|1 EUR|100 HUF \n02.01.2026|24,170|6,297 \t\n \t\n05.01.2026|24,205|6,300\n\n", sound,
         twoDays},
        {"Datum|100 HUF|1 EUR\n02.01.2026|6,297|24,170\nDatum|100 HUF|1 EUR\n05.01.2026|6,300|24,205\n",
         sound,
         {"HUF|2026-01-02|100|6.297", "EUR|2026-01-02|1|24.17", "HUF|2026-01-05|100|6.3",
          "EUR|2026-01-05|1|24.205"}},
        {"Datum|1 EUR|1000 IDR\n02.01.2026|24,170|1,439\n",
         "\xef\xbb\xbf"
         "02.01.2026 #1|\r\nzemě|měna|množství|kód|kurz|\r\nEMU|euro|1|EUR|24,170|\r\n"
         "Indonésie|rupie|1000|IDR|1,439|\r\n",
         {"EUR|2026-01-02|1|24.17", "IDR|2026-01-02|1000|1.439"}},
    };
    w.firm.db().exec("DELETE FROM meny WHERE mena = 'IDR'");
    for (const auto& c : taken) {
        bank.serve(yearly, c.yearly);
        bank.serve(lists + "denni_kurz.txt?date=02.01.2026", c.daily);
        download([&] { return w.firm.count(t::kurzy) > 0 || w.user.hasMessage(); });
        EXPECT_FALSE(w.user.hasMessage()) << c.yearly << w.user.message().expanded.toStdString();
        if (w.user.hasMessage())
            w.answer();
        EXPECT_EQ(rates(w), c.rates) << c.yearly;
        w.firm.db().exec("DELETE FROM kurzy");
    }
    EXPECT_THAT(w.stored(t::meny, {f::nazev}, "mena = 'IDR'"), ElementsAre("Indonésie: rupie"));

    // Where a line ends without its line end, or at blanks or a separator, a digit may be lost there: a rate
    // with fewer places than those before it is cut short, and 6,29 is not the bank's 6,297.
    const struct {
        const char* yearly;
        const char* details;
    } refused[] = {
        {"Datum|1 EUR|100 HUF\n02.01.2026|24,170|6,297\n05.01.2026|24,205|6,3",
         "Řádek 3 ročního kursového lístku 2026: kurs „6,3“ na konci řádku má méně desetinných míst než kursy "
         "před ním, řádek může být useknutý.\n„05.01.2026|24,205|6,3“"},
        {"Datum|1 EUR|100 HUF\n02.01.2026|24,170|6,29 \n",
         "Řádek 2 ročního kursového lístku 2026: kurs „6,29“ na konci řádku má méně desetinných míst než kursy "
         "před ním, řádek může být useknutý.\n„02.01.2026|24,170|6,29 “"},
        {"Datum|1 EUR|100 HUF|\n02.01.2026|24,170|6,297|\n05.01.2026|24,205|6,30|\n",
         "Řádek 3 ročního kursového lístku 2026: kurs „6,30“ na konci řádku má méně desetinných míst než kursy "
         "před ním, řádek může být useknutý.\n„05.01.2026|24,205|6,30|“"},
        // Two separators at the end: the one before the last stands for a rate that is missing.
        {"Datum|1 EUR|100 HUF|\n02.01.2026|24,170||\n",
         "Řádek 2 ročního kursového lístku 2026: „“ není kurs.\n„02.01.2026|24,170||“"},
        {"Datum|1 EUR|100 HUF\n02.01.2026|24,170|\n",
         "Řádek 2 ročního kursového lístku 2026: má jiný počet polí (2) než záhlaví (3).\n„02.01.2026|24,170|“"},
    };
    for (const auto& c : refused) {
        bank.serve(yearly, c.yearly);
        download([&] { return w.user.hasMessage() || w.firm.count(t::kurzy) > 0; });
        EXPECT_TRUE(w.user.hasMessage()) << "taken without a word: " << c.yearly;
        if (w.user.hasMessage()) {
            const Message message = w.user.answer(Button::Storno);
            EXPECT_EQ(message.text, "Nebyl stažen platný kursový lístek") << c.yearly;
            EXPECT_EQ(message.expanded, QString(c.details) + "\nŽádný kurs nebyl uložen.") << c.yearly;
        }
        EXPECT_THAT(rates(w), IsEmpty()) << c.yearly;
        w.firm.db().exec("DELETE FROM kurzy");
    }
}

TEST_F(RateDownload, ADailyListThatFailsStopsTheRun)
{
    // The daily list names the currencies that the firm lacks; without it their rates would be kept where no
    // list of currencies shows them.
    bank.serve(yearly, "Datum|1 EUR|1 XDR\n02.01.2026|24,170|30,120\n05.01.2026|24,205|30,300\n");
    download([&] { return w.user.hasMessage(); });
    w.user.snapshot("kurzy_denni_chyba");
    Message message = w.user.answer(Button::Storno);
    EXPECT_EQ(message.text,
              "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.");
    EXPECT_EQ(message.footer, "Denní kursový lístek ze dne 02.01.2026: " + errorAnswer);
    EXPECT_EQ(bank.requests().count(lists + "denni_kurz.txt?date=05.01.2026"), 0);

    bank.serve(lists + "denni_kurz.txt?date=02.01.2026",
               "02.01.2026 #1\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|24,170\n");
    download([&] { return w.user.hasMessage(); });
    w.user.snapshot("kurzy_denni_bez_meny");
    message = w.user.answer(Button::Storno);
    EXPECT_EQ(message.text, "Nebyl stažen platný kursový lístek");
    EXPECT_TRUE(
        message.expanded.startsWith("Denní kursový lístek ze dne 02.01.2026 neuvádí měnu XDR, jejíž kurs "
                                    "k témuž dni uvádí roční kursový lístek 2026.\n"))
        << message.expanded.toStdString();
    EXPECT_THAT(rates(w), IsEmpty());
    EXPECT_EQ(w.firm.count(t::meny, "mena = 'XDR'"), 0);
}

TEST_F(RateDownload, TakesAListOfNoAnnouncedLength)
{
    // Servers of generated pages answer in chunks, or until they close the connection.
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                               "c\r\nDatum|1 EUR\n\r\n12\r\n02.01.2026|24,170\n\r\n0\r\n\r\n";
    const QByteArray closed = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nDatum|1 EUR\n05.01.2026|24,205\n";
    for (const QByteArray& answer : {chunked, closed}) {
        bank.serveRaw(yearly, answer);
        const qint64 before = w.firm.count(t::kurzy);
        download([&] { return w.firm.count(t::kurzy) > before || w.user.hasMessage(); });
    }
    EXPECT_FALSE(w.user.hasMessage());
    EXPECT_THAT(rates(w), ElementsAre("EUR|2026-01-02|1|24.17", "EUR|2026-01-05|1|24.205"));
}

TEST_F(RateDownload, TellsACancelledDownloadAndARedirectWithoutEnd)
{
    bank.drip(yearly, "HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\n", QByteArray(30, 'x'), 100ms);
    download([] { return true; });
    w.user.press("Escape");
    w.user.waitUntil([&] { return w.user.hasMessage(); });
    w.user.snapshot("kurzy_preruseno");
    Message message = w.user.answer(Button::OK);
    EXPECT_EQ(message.text, "Stahování kursového lístku bylo přerušeno klávesou Esc.");
    EXPECT_EQ(message.expanded, "Žádný kurs nebyl uložen.");

    bank.serveRaw(yearly,
                  "HTTP/1.1 302 Found\r\nLocation: " + yearly.toUtf8() + "\r\nContent-Length: 0\r\n\r\n");
    download([&] { return w.user.hasMessage(); });
    message = w.user.answer(Button::Storno);
    EXPECT_EQ(message.text,
              "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.");
    EXPECT_EQ(message.footer, redirectLoop);
    EXPECT_THAT(rates(w), IsEmpty());
}

TEST_F(RateDownload, RefusesACompressedAnswerAsPackedAndShowsNoByteThatIsNoText)
{
    // A server that compresses what it was asked to send as it is; the list below, packed by gzip.
    const QByteArray packed = QByteArray::fromHex("1f8b080000000000020373492c29cdad3154700d0de23230d2"
                                                  "3330d433323032ab3132d1313437e00200b62603551e000000");
    bank.serveRaw(yearly, "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: "
                              + QByteArray::number(packed.size()) + "\r\n\r\n" + packed);
    download([&] { return w.user.hasMessage(); });
    w.user.snapshot("kurzy_komprimovane");
    Message message = w.user.answer(Button::Storno);
    EXPECT_EQ(message.text,
              "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.");
    EXPECT_EQ(message.footer, packedAnswer);
    EXPECT_THAT(rates(w), IsEmpty());

    // The same bytes as a file of their own type, the coding unnamed: no list, and its line is shown with
    // the mark of a character that cannot be shown in place of each byte that is no text.
    bank.serveRaw(yearly, "HTTP/1.1 200 OK\r\nContent-Type: application/gzip\r\nContent-Length: "
                              + QByteArray::number(packed.size()) + "\r\n\r\n" + packed);
    download([&] { return w.user.hasMessage(); });
    w.user.snapshot("kurzy_binarni");
    message = w.user.answer(Button::Storno);
    EXPECT_EQ(message.text, "Nebyl stažen platný kursový lístek");
    const QString shown = message.expanded.section(u'\n', 1, 1);
    EXPECT_TRUE(shown.startsWith(u"„\uFFFD")) << shown.toStdString();
    for (const char32_t character : shown.toUcs4())
        EXPECT_TRUE(QChar::isPrint(character)) << int(character);
    EXPECT_THAT(rates(w), IsEmpty());
}

TEST_F(RateDownload, SaysThatTheBankGaveNoRateForTheChosenDay)
{
    bank.serve(yearly, "Datum|1 EUR\n02.01.2026|24,170\n05.01.2026|24,205\n");
    const auto downloadDay = [&](const QString& day) {
        w.user.click("Stáhnout roční kursový lístek z ČNB");
        w.user.click("Vybrané datum");
        w.user.fill("datum", day);
        w.user.click("OK");
        w.user.waitUntil([&] { return w.firm.count(t::kurzy) > 0 || w.user.hasMessage(); });
    };
    downloadDay("3.1.2026");
    w.user.snapshot("kurzy_den_bez_kursu");
    const Message message = w.user.answer(Button::OK);
    EXPECT_EQ(message.text, "ČNB ke dni 03.01.2026 kursy nevyhlásila.");
    EXPECT_THAT(rates(w), IsEmpty());

    downloadDay("5.1.2026");
    EXPECT_FALSE(w.user.hasMessage());
    EXPECT_THAT(rates(w), ElementsAre("EUR|2026-01-05|1|24.205"));
}

TEST_F(RateDownload, SaysWhyAListOfNoRateOfWhatWasAskedForStoresNothing)
{
    // The dialog offers today's date, whose rates the bank announces only in the afternoon, and the currency
    // that the list stands on, which may be one that the bank does not quote; a new year's list holds no day.
    const QByteArray twoDays = "Datum|1 EUR\n02.01.2026|24,170\n05.01.2026|24,205\n";
    const QByteArray noDay = "Datum|1 EUR\n";
    const QString onlyQuoted = "Lístek uvádí jen měny, jejichž kursy banka vyhlašuje.";
    const QString noDayYet = "Lístek roku 2026 zatím neuvádí žádný den.";
    w.standOn(f::mena, "AUD");
    const struct {
        QByteArray list;
        const char* day;
        bool oneCurrency;
        QString text;
        QString expanded;
    } cases[] = {
        {twoDays, "6.1.2026", false, "ČNB ke dni 06.01.2026 kursy zatím nevyhlásila.",
         "Poslední kursy v lístku jsou ze dne 05.01.2026. Kursy pracovního dne vyhlašuje banka odpoledne, o "
         "víkendu a ve svátek žádné."},
        {twoDays, "5.1.2026", true, "ČNB ke dni 05.01.2026 kurs měny AUD nevyhlásila.", onlyQuoted},
        {twoDays, nullptr, true, "ČNB v roce 2026 kurs měny AUD nevyhlásila.", onlyQuoted},
        {noDay, "2.1.2026", false, "ČNB ke dni 02.01.2026 kursy zatím nevyhlásila.", noDayYet},
        {noDay, nullptr, false, "ČNB v roce 2026 zatím žádné kursy nevyhlásila.", noDayYet},
    };
    for (const auto& c : cases) {
        bank.serve(yearly, c.list);
        w.user.click("Stáhnout roční kursový lístek z ČNB");
        if (c.day) {
            w.user.click("Vybrané datum");
            w.user.fill("datum", c.day);
        }
        if (c.oneCurrency)
            w.user.click("Vybranou měnu");
        w.user.click("OK");
        w.user.waitUntil([&] { return w.user.hasMessage(); });
        w.user.click("Zobrazit podrobnosti");
        w.user.snapshot(QString("kurzy_nic_%1").arg(&c - cases));
        const Message message = w.user.answer(Button::OK);
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(message.expanded, c.expanded);
        EXPECT_THAT(rates(w), IsEmpty());
    }
}

TEST_F(RateDownload, AsksOverHttpsAndTrustsTheSystemsCertificates)
{
    HttpServer secure(HttpServer::Security::Tls);
    w.firm.settings.regvalue("_WebCNB", secure.url().authority());
    secure.serve(yearly, "Datum|1 EUR\n02.01.2026|24,170\n");
    const TrustedServer trusted(secure);
    download([&] { return w.firm.count(t::kurzy) > 0; });
    EXPECT_THAT(rates(w), ElementsAre("EUR|2026-01-02|1|24.17"));
}

TEST_F(RateDownload, TakesNoListThatAResetCutAndOneThatTheNoticeOfTlsEndsAtOnce)
{
    // The server closes the connection where the list ends; a reset cuts it where it happens to be, here
    // after the first day of the year.
    const QByteArray untilClosed = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nDatum|1 EUR|100 HUF\n"
                                   "02.01.2026|24,170|6,297\n";
    bank.serveRaw(yearly, untilClosed, HttpServer::Close::Reset);
    download([&] { return w.user.hasMessage(); });
    Message message = w.user.answer(Button::Storno);
    EXPECT_EQ(message.text,
              "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.");
    EXPECT_EQ(message.footer, "Přenos nebyl dokončen");
    EXPECT_THAT(rates(w), IsEmpty());

    // Over TLS the server says that it ends the connection; nothing more can come, though TCP stays open.
    HttpServer secure(HttpServer::Security::Tls);
    const TrustedServer trusted(secure);
    w.firm.settings.regvalue("_WebCNB", secure.url().authority());
    secure.serveRaw(yearly, untilClosed, HttpServer::Close::NoticeOnly);
    QElapsedTimer clock;
    clock.start();
    download([&] { return w.firm.count(t::kurzy) > 0 || w.user.hasMessage(); });
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(w.user.hasMessage());
    EXPECT_THAT(rates(w), ElementsAre("EUR|2026-01-02|1|24.17", "HUF|2026-01-02|100|6.297"));
}

TEST_F(RateDownload, TellsACertificateThatFailsAsSuch)
{
    const struct {
        HttpServer::Certificate certificate;
        QString footer;
    } cases[] = {
        {HttpServer::Certificate::Expired, "Certifikát serveru 127.0.0.1 platil jen do "
                                               + QDate::currentDate().addDays(-1).toString("dd.MM.yyyy")
                                               + ". Zkontrolujte datum a čas počítače."},
        // Its common name is the server's; its alternative name, which alone counts, is another's.
        {HttpServer::Certificate::NamedElsewhere,
         "Certifikát serveru 127.0.0.1 je vystaven pro jiný server (banka.example)."},
    };
    for (const auto& c : cases) {
        HttpServer bank(HttpServer::Security::Tls, c.certificate);
        const TrustedServer trusted(bank);
        w.firm.settings.regvalue("_WebCNB", bank.url().authority());
        bank.serve(yearly, "Datum|1 EUR\n02.01.2026|24,170\n");
        download([&] { return w.user.hasMessage(); });
        w.user.snapshot(QString("kurzy_certifikat_%1").arg(&c - cases));
        const Message message = w.user.answer(Button::Storno);
        EXPECT_EQ(message.text,
                  "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.");
        EXPECT_EQ(message.footer, c.footer);
        EXPECT_THAT(rates(w), IsEmpty());
        EXPECT_THAT(bank.requests(), IsEmpty());
    }
}

TEST_F(RateDownload, SaysWhatWasWrongWithAnAnswerThatIsNone)
{
    // A head longer than any server writes.
    bank.serveRaw(yearly, "HTTP/1.1 200 OK\r\nX-Padding: " + QByteArray(70'000, 'a')
                              + "\r\nContent-Length: 30\r\n\r\nDatum|1 EUR\n02.01.2026|24,170\n");
    download([&] { return w.user.hasMessage(); });
    w.user.snapshot("kurzy_dlouha_hlavicka");
    const Message message = w.user.answer(Button::Storno);
    EXPECT_EQ(message.text,
              "Při stahování kursového lístku došlo k chybě. Zkontrolujte internetové připojení.");
    EXPECT_EQ(message.footer, "Server posílá hlavičku odpovědi delší než 64 kB");
    EXPECT_THAT(rates(w), IsEmpty());

    // The list as a proxy passes it on, saying that it is a copy, with a field folded onto a further line.
    bank.serveRaw(yearly, "HTTP/1.1 203 Non-Authoritative Information\r\nX-Cache: HIT\r\n  from proxy\r\n"
                          "Content-Length: 30\r\n\r\nDatum|1 EUR\n02.01.2026|24,170\n");
    download([&] { return w.firm.count(t::kurzy) > 0 || w.user.hasMessage(); });
    EXPECT_FALSE(w.user.hasMessage());
    EXPECT_THAT(rates(w), ElementsAre("EUR|2026-01-02|1|24.17"));
}

TEST(Revaluation, PostsEachDifferenceOnceOrNothingAtAll)
{
    CodeListWindow w;
    w.save(kinds::banka, "doklad=B|ucet=221010|k_d=K|mena=EUR|kurz=24|kurzcz=1|datum=2025-03-01",
           {"celkem=100|celkemcz=2400"});
    w.save(kinds::banka, "doklad=B|ucet=221010|k_d=D|mena=EUR|kurz=25|kurzcz=1|datum=2026-03-01",
           {"celkem=40|celkemcz=1000"});
    // The worth of a day when a rate was typed by hand.
    w.save(kinds::banka, "doklad=B|ucet=221010|k_d=K|mena=EUR|kurz=0.1111|kurzcz=1|datum=2026-06-16",
           {"celkem=9|celkemcz=1"});
    w.save(kinds::pokladna, "doklad=P|ucet=211010|p_v=P|mena=HUF|kurz=7|kurzcz=100|datum=2026-03-01",
           {"celkem=1001|celkemcz=70"});
    w.add(t::kurzy, "mena=EUR|datum=2026-06-01|jednotka=1|kurz=25");
    w.add(t::kurzy, "mena=HUF|datum=2026-06-16|jednotka=100|kurz=9");
    w.user.open("meny_uprava");
    w.user.snapshot("meny_uprava");
    EXPECT_EQ(w.refusal(), "V číselníku nebyl nalezen kurs měny.");
    EXPECT_EQ(w.firm.count(t::banka_m), 3);

    // A row of no rate is none: it would have made all the forints a loss.
    w.add(t::kurzy, "mena=HUF|datum=2026-06-15|jednotka=100|kurz=0");
    EXPECT_EQ(w.refusal(), "V číselníku nebyl nalezen kurs měny.");
    EXPECT_EQ(w.firm.count(t::banka_m), 3);
    w.firm.db().exec("DELETE FROM kurzy WHERE kurz = 0");

    w.add(t::kurzy, "mena=HUF|datum=2026-06-15|jednotka=100|kurz=6.25");
    w.user.click("Uložit");
    EXPECT_EQ(w.answer(Button::OK), "Do pokladen a bank byly zaúčtovány kursové rozdíly.");
    EXPECT_THAT(w.stored(t::denik, {f::madati, f::dal, f::castkacz, f::popis}),
                ElementsAre("221010|663010|100|K-Úprava směnného kursu",
                            "563010|211010|7.4375|V-Úprava směnného kursu"));
    w.user.open("meny_uprava");
    w.user.click("Uložit");
    EXPECT_EQ(w.answer(Button::OK), "Nebyly nalezeny žádné kursové rozdíly.");
}

TEST(Revaluation, ARowOfLessThanOneUnitIsNoRateAndNoOlderOneIsTakenPastIt)
{
    CodeListWindow w;
    w.save(kinds::banka, "doklad=B|ucet=221010|k_d=K|mena=EUR|kurz=24|kurzcz=1|datum=2026-03-01",
           {"celkem=100|celkemcz=2400"});
    w.add(t::kurzy, "mena=EUR|datum=2026-06-01|jednotka=1|kurz=25");
    w.add(t::kurzy, "mena=EUR|datum=2026-06-10|jednotka=-1|kurz=26");
    w.user.open("meny_uprava");
    EXPECT_EQ(w.refusal(), "V číselníku nebyl nalezen kurs měny.");
    EXPECT_EQ(w.firm.count(t::banka_m), 1);

    w.firm.db().exec("DELETE FROM kurzy WHERE jednotka < 1");
    w.user.click("Uložit");
    EXPECT_EQ(w.answer(Button::OK), "Do pokladen a bank byly zaúčtovány kursové rozdíly.");
    EXPECT_THAT(w.stored(t::denik, {f::madati, f::dal, f::castkacz}, "popis LIKE '%kursu'"),
                ElementsAre("221010|663010|100"));
}

TEST(Revaluation, WritesIntoTheCashJournalOfTaxRecords)
{
    CodeListWindow w(TestFirm::TaxRecords);
    w.save(kinds::denik,
           "modul=P|doklad=P|p_v=P|mena=EUR|kurz=26|kurzcz=1|datum=2026-03-01|celkem=10|celkemcz=260");
    w.add(t::kurzy, "mena=EUR|datum=2026-06-01|jednotka=1|kurz=25");
    w.firm.db().exec("UPDATE meny SET an_ztrata = ''");
    w.user.open("meny_uprava");
    EXPECT_EQ(w.refusal(), "V číselníku měny nebyla nalezena analytika kursové ztráty měny.");
    w.firm.db().exec("UPDATE meny SET an_ztrata = 'VKURZ', an_zisk = ''");
    w.user.click("Uložit");
    w.answer(Button::OK);
    EXPECT_THAT(w.stored(t::denik_m, {f::modul, f::p_v, f::celkem, f::celkemcz}, "systemovy"),
                ElementsAre("P|V|0|10"));
    EXPECT_THAT(w.stored(t::denik_r, {f::analytika, f::zakladcz}), ElementsAre("VKURZ|10"));
}

} // namespace
} // namespace zepo
