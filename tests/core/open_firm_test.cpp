/*
 * Exercises opening a firm, locking its folder and keeping user rights, against real tables rather
 * than mocks. The opening tests change rows with SQL first, then load the firm and compare the
 * fields of oschook and the row counts. The lock tests set two workstations against each other on
 * one firm.
 */
#include "core/open_firm.h"
#include "platform/folder_lock.h"
#include "tests/support/test_firm.h"

#include <csignal>
#include <unistd.h>

namespace zepo {
namespace {

TEST(OpenFirm, LoadsTheFirmAndLogsOneLogin)
{
    TestFirm firm;
    firm.db().exec("UPDATE firma SET podnikatel = 'Jan Novák', countkonto = '', platcedph = 3");
    closeFirm(firm.context);

    openFirm(firm.context, firm.entry);
    // Loads the firm a second time after openFirm, yet the count below still expects a single
    // LOGIN row.
    otevrifirmu(firm.context);

    const ScreenHook& hook = firm.context.oschook;
    EXPECT_EQ(hook.uctfirma, "Test s.r.o.  Jan Novák   IČO: 12345678  ");
    EXPECT_EQ(hook.hlavickaprogramu, "Test s.r.o. 2026:  ");
    EXPECT_EQ(hook.countkonto, "999 99");
    EXPECT_EQ(hook.platcedph, 3);
    EXPECT_EQ(hook.menafirmy, "Kč");
    EXPECT_EQ(firm.count(t::event, "popis = 'LOGIN'"), 1);
}

TEST(OpenFirm, PutsTheCurrencyRight)
{
    TestFirm firm;
    // With no currency left in any of the three tables, loading has to fall back to CZK and also
    // write it to firma and meny.
    firm.db().execScript("UPDATE firma SET mena = ''; UPDATE druhdokladu SET mena = ''; DELETE FROM meny");

    otevrifirmu(firm.context);

    EXPECT_EQ(firm.context.oschook.menafirmy, "CZK");
    EXPECT_EQ(firm.count(t::firma, "mena = 'CZK'"), 1);
    EXPECT_EQ(firm.count(t::meny, "mena = 'CZK'"), 1);
}

TEST(OpenFirm, AFailureLeavesTheOpenFirmOpen)
{
    TestFirm firm;
    EXPECT_THROW(openFirm(firm.context, {"Jiná", "JÚ", "Jina"}), DatabaseError);
    EXPECT_TRUE(firm.context.isDoubleEntry());
    EXPECT_EQ(firm.count(t::firma), 1);
}

TEST(OpenFirm, TaxRecordsHaveNoClosingPeriod)
{
    TestFirm firm(TestFirm::TaxRecords);
    // Set beforehand so that the false below shows otevriObdobi clearing it.
    firm.context.ultimodatum = true;
    otevriObdobi(firm.context, 2025);
    EXPECT_FALSE(firm.context.ultimodatum);
    EXPECT_EQ(firm.context.oschook.hlavickaprogramu, "Test s.r.o. 2025:  ");
}

TEST(FirmLock, MaintenanceAndOtherWorkstationsExcludeEachOther)
{
    TestFirm firm;
    auto other = firm.secondWorkstation();
    EXPECT_FALSE(ExclusiveUse(*firm.context.firmLock));
    // Succeeds only if the first workstation lost its shared claim in the failed attempt above.
    EXPECT_FALSE(ExclusiveUse(*other->context.firmLock)) << "a failed attempt keeps the shared claim";

    other.reset();
    {
        const ExclusiveUse maintenance(*firm.context.firmLock);
        // Nested use on the same lock is granted, and ending this temporary must not end the outer
        // one: the next check still expects error 1569.
        EXPECT_TRUE(ExclusiveUse(*firm.context.firmLock));
        EXPECT_THAT([&] { firm.secondWorkstation(); },
                    testing::Throws<DatabaseError>(testing::Property(&Error::number, 1569)));
    }
    EXPECT_NO_THROW(firm.secondWorkstation());
}

TEST(FirmLock, ACrashReleasesIt)
{
    TestFirm firm;
    const auto crashWithTheFirmOpen = [&] {
        const FolderLock lock(firm.context.pathfirma);
        // SIGKILL runs no destructors, so the operating system has to drop the lock. EXPECT_EXIT
        // runs this in a child process.
        raise(SIGKILL);
    };
    EXPECT_EXIT(crashWithTheFirmOpen(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(ExclusiveUse(*firm.context.firmLock));
}

TEST(Konfig, RightsFollowUsersAndFirms)
{
    Workstation station;
    Konfig konfig(station.context);
    FirmEntry books{"Pekárna", "PÚ", "Pekarna"};
    const FirmEntry namesake{"Pekárna", "JÚ", "Pekarna1"};
    konfig.addFirm(books);
    konfig.addFirm(namesake);
    EXPECT_TRUE(konfig.mayOpen("", books));

    konfig.saveUser({.id = "sef", .administrator = true}, {});
    // EVA gets one of two firms with the same name, so rights cannot be matched by name alone.
    konfig.saveUser({.id = "EVA"}, {books});
    EXPECT_FALSE(konfig.isAdministrator(""));
    EXPECT_TRUE(konfig.mayOpen("SEF", namesake));
    EXPECT_FALSE(konfig.mayOpen("EVA", namesake));

    // Clashes with the administrator saved as "sef", since ids match regardless of case.
    EXPECT_THROW(konfig.saveUser({.id = "SEF"}, {}, "EVA"), DatabaseError);
    konfig.renameFirm(books, "Cukrárna");
    books.name = "Cukrárna";
    EXPECT_TRUE(konfig.mayOpen("EVA", books));
    EXPECT_EQ(konfig.firmsByName(), (std::vector{books, namesake}));

    // Takes the rights to the firm along, but both users stay.
    konfig.removeFirm(books);
    EXPECT_FALSE(konfig.hasRight("EVA", books));
    EXPECT_EQ(konfig.users().size(), 2);
}

} // namespace
} // namespace zepo
