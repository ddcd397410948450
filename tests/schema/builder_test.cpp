#include "schema/keys.h"
#include "tests/support/test_firm.h"

namespace zepo {
namespace {

TEST(Builder, BuildsEveryTableWithItsColumnsInOrder)
{
    TestFirm firm;
    EXPECT_EQ(firm.db().scalar<qint64>("SELECT count(*) FROM pragma_table_list WHERE strict"), 65);
    for (const Table* table : firmTables()) {
        EXPECT_EQ(
            firm.db().scalar<QString>(
                "SELECT group_concat('\"' || name || '\"', ', ') FROM pragma_table_info(?)", table->name()),
            table->columnList());
    }
}

} // namespace
} // namespace zepo
