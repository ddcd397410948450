#include "tests/report/printing.h"
#include "tests/support/books.h"

#include <gmock/gmock.h>

namespace zepo {
namespace {

class PartnerCards : public Printing {
protected:
    /// The printed text of the cards, over rows with what the address book adds to its partners.
    QString cardsOf(const std::vector<std::pair<QString, Money>>& partners)
    {
        const std::vector<Printout> offered = Catalogue().offeredFor("adresar", firm.context);
        PrintJob job{.printout =
                         offered.at(std::ranges::find(offered, "Karty označených adres", &Printout::text)
                                    - offered.begin())};
        for (const auto& [name, saldo] : partners)
            job.data.list.push_back(make(t::adresar, "odberatel=1|firma=" + name)
                                        .put(Field<Money>("saldo"), saldo)
                                        .put(Field<bool>("vyber"), true)
                                        .put(Field<QString>("smerovaci"), "")
                                        .put(Field<QString>("ucet"), "")
                                        .put(Field<QString>("pen_ustav"), "")
                                        .put(Field<QString>("nazev_zeme"), ""));
        const report::Pages pages = run(job);
        return pages.empty() ? QString() : linesOf(pages.front()).join('\n');
    }
};

TEST_F(PartnerCards, ShowTheBalanceOnlyWhereThereIsOne)
{
    const QString text = cardsOf({{"Alfa", 1250.5_d}, {"Beta", 0}});
    EXPECT_TRUE(text.contains("Saldo|1 250,50 Kč")) << text.toStdString();
    EXPECT_EQ(text.count("Saldo"), 1) << text.toStdString();
}

} // namespace
} // namespace zepo
