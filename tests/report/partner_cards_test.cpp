/*
 * Prints address cards for a few made-up partners and looks for the lines on balance and payment
 * days. The fixture builds one job whose list has a record per partner, runs it through Printing
 * and joins the lines of all pages into one text. The tests count a label as well as search for
 * it, so a line too many is noticed too.
 */
#include "tests/report/printing.h"
#include "tests/support/books.h"

#include <gmock/gmock.h>

namespace zepo {
namespace {

class PartnerCards : public Printing {
protected:
    // A partner without days of its own has -1, which prints as the standard term. Zero is a real
    // value and prints as 0 days.
    struct Partner {
        QString name;
        Money saldo;
        int dueDays = -1;
    };

    /// The printed text of the cards, over rows with what the address book adds to its partners.
    QString cardsOf(const std::vector<Partner>& partners)
    {
        const std::vector<Printout> offered = Catalogue().offeredFor("adresar", firm.context);
        // When no printout has this name, the index equals the size of the list and at() throws,
        // so the end is never read.
        PrintJob job{.printout =
                         offered.at(std::ranges::find(offered, "Karty označených adres", &Printout::text)
                                    - offered.begin())};
        for (const auto& [name, saldo, dueDays] : partners)
            job.data.list.push_back(make(t::adresar, "odberatel=1|firma=" + name)
                                        .put(f::fa_splat, dueDays)
                                        .put(Field<Money>("saldo"), saldo)
                                        .put(Field<bool>("vyber"), true)
                                        .put(Field<QString>("smerovaci"), "")
                                        .put(Field<QString>("ucet"), "")
                                        .put(Field<QString>("pen_ustav"), "")
                                        .put(Field<QString>("nazev_zeme"), ""));
        QStringList lines;
        for (const report::Page& page : run(job))
            lines += linesOf(page);
        return lines.join('\n');
    }
};

TEST_F(PartnerCards, ShowTheBalanceOnlyWhereThereIsOne)
{
    const QString text = cardsOf({{"Alfa", 1250.5_d}, {"Beta", 0}});
    EXPECT_TRUE(text.contains("Saldo|1 250,50 Kč")) << text.toStdString();
    // One line for two partners: Alfa has a balance, and Beta's zero prints no line at all.
    EXPECT_EQ(text.count("Saldo"), 1) << text.toStdString();
}

TEST_F(PartnerCards, SayTheDaysToPayInWords)
{
    // The values cover each Czech form: 1 den, 3 dny, 30 dnů, and 0, which takes the same form as
    // 30.
    const QString text =
        cardsOf({{"Alfa", 0, -1}, {"Beta", 0, 1}, {"Gama", 0, 3}, {"Delta", 0, 30}, {"Eta", 0, 0}});
    for (const char* line : {"Splatnost faktur|standardní", "Splatnost faktur|1 den",
                             "Splatnost faktur|3 dny", "Splatnost faktur|30 dnů", "Splatnost faktur|0 dnů"})
        EXPECT_TRUE(text.contains(line)) << line << '\n' << text.toStdString();
    // Five partners give five lines, so no card lacks its term or shows it twice.
    EXPECT_EQ(text.count("Splatnost faktur|"), 5) << text.toStdString();
}

} // namespace
} // namespace zepo
