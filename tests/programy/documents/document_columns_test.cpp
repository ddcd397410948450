#include "programy/documents/document_columns.h"
#include "tests/support/books.h"
#include "tests/support/test_firm.h"

namespace zepo {
namespace {

// A column of codes is shown while the firm has an open entry; a list whose older documents may name
// closed entries shows it while there is any entry at all.
TEST(DocumentColumns, ACodeColumnIsShownByOpenOrByAnyEntries)
{
    TestFirm firm;
    const DocumentColumns c(firm.context, kinds::objednavky);
    const auto hidden = [&] {
        return std::pair(c.stredisko().traits().hidden,
                         c.hiddenWhileEmpty(c.stredisko(), t::strediska).traits().hidden);
    };

    EXPECT_EQ(hidden(), std::pair(true, true));
    firm.db().insert(make(t::strediska, "kod=A|nazev=Dílna|uzavreno=1"));
    EXPECT_EQ(hidden(), std::pair(true, false));
    firm.db().insert(make(t::strediska, "kod=B|nazev=Sklad"));
    EXPECT_EQ(hidden(), std::pair(false, false));
}

} // namespace
} // namespace zepo
