/*
 * Checks that a new firm gets an unused folder name, an entry in the register of firms and
 * starting tables that agree with each other, and that a failed creation leaves no folder. Tests
 * that create a firm build its record with entries(), pass it to createFirm and hand the returned
 * entry to attachFirm; counts and queries on the new firm's tables have to wait for that last
 * step. The other tests look at the data folder or at the shipped tables directly, without
 * creating a firm.
 */
#include "core/firm_creation.h"
#include "core/open_firm.h"
#include "platform/files.h"
#include "platform/shipped.h"
#include "platform/text.h"
#include "schema/builder.h"
#include "tests/support/files.h"
#include "tests/support/test_firm.h"

namespace zepo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

Record entries(const QString& name, const QString& mode = "PÚ", bool nonProfit = false)
{
    return Record(t::firma)
        .set(f::firma_nazev, name)
        .set(f::ucetnictvi, mode)
        .set(f::neziskova, nonProfit)
        .set(f::platcedph, 1);
}

// Only the first column of a row is kept, so a query has to select the value to be compared first.
// No rows give an empty list, which is how the consistency queries below report that nothing is
// missing.
QStringList texts(Database& db, const QString& sql)
{
    QStringList result;
    for (const Record& row : db.rows(sql))
        result << row.values().first().as<QString>();
    return result;
}

TEST(FirmCreation, NamesTheFolderAfterTheFirm)
{
    Workstation station;
    // This folder exists on disk without a registered firm, while the two firms below are
    // registered without a folder being made here. A name counts as taken in either case, and
    // letter case does not make it free: "Zbytek" still has to become "Zbytek1".
    QDir(station.context.pathdata).mkdir("ZBYTEK");
    Konfig(station.context).addFirm({"Pekárna", "PÚ", "Pekárnan"});
    Konfig(station.context).addFirm({"Pekárna", "JÚ", "Pekárnan1"});

    // The part before a counter has at most eight characters: "Pekárna Nováková" gives "Pekárnan",
    // and as that and "Pekárnan1" are taken, the result is "Pekárnan2". "2000 s.r.o." leaves only
    // "Sro", which is filled up to eight with the first digits of the time of day, 36000.
    const std::pair<QString, QString> cases[] = {
        {"Žlutý kůň a.s.", "Žlutýkůň"}, {"Pekárna Nováková", "Pekárnan2"}, {"Zbytek", "Zbytek1"},
        {"../a\\b|c/d", "Abcd"},        {"2000 s.r.o.", "Sro36000"}, // 10:00 is 36 000 000 ms
    };
    for (const auto& [name, folder] : cases)
        EXPECT_EQ(firmFolderName(station.context, name), folder);
}

TEST(FirmCreation, StoresTheEntriesAndLeavesTheOpenFirmAlone)
{
    TestFirm open;
    Konfig konfig(open.context);
    konfig.saveUser({"EVA", "Eva", "", false}, {});
    // The user has to be set before createFirm, because the right to open the firm and the
    // founding event are both expected under this id.
    open.context.oschook.iduser = "EVA";

    // The blanks around the name must be gone in the register and in the firm's own table. The
    // koeficient set here must not be taken over: the stored row is expected to have it off.
    const FirmEntry firm = createFirm(open.context, entries("  Truhlářství ", "JÚ")
                                                        .set(f::koeficient, true)
                                                        .set(f::pen_ustav, "Fio banka")
                                                        .set(f::kod_banky, 2010));

    EXPECT_EQ(konfig.findFirm("Truhlářství", "JÚ"), firm);
    EXPECT_TRUE(konfig.mayOpen("EVA", firm));
    EXPECT_EQ(konfig.firmAt(open.context.pathfirma), open.entry);
    EXPECT_THAT(open.context.oschook.otevrenefirmy, ElementsAre("Truhlářs"));

    // Until this call the context still points at the firm that was open before, as the firmAt
    // check shows. The counts below are meant for the new firm's database, so they must come after
    // it.
    attachFirm(open.context, firm);
    EXPECT_EQ(
        open.count(t::firma, "firma = 'Truhlářství' AND NOT koeficient AND verze = '" + dataVersion + "'"),
        1);
    EXPECT_EQ(open.count(t::druhdokladu, "kod = 'B' AND popis = 'Fio banka' AND kod_banky = 2010"), 1);
    EXPECT_EQ(open.count(t::event, "popis = 'Založení účetnictví' AND uzivatel = 'EVA'"), 1);
}

TEST(FirmCreation, AFailureLeavesNothingBehind)
{
    Workstation station;
    // The trigger makes SQLite refuse every new row in konfig, so creation fails at registering
    // the firm. A folder made before that point has to be removed again when the error is passed
    // on.
    station.context.konfig().exec(
        "CREATE TRIGGER full BEFORE INSERT ON konfig BEGIN SELECT raise(ABORT, 'full'); END");

    EXPECT_THROW(createFirm(station.context, entries("Pekárna")), DatabaseError);

    EXPECT_THAT(QDir(station.context.pathdata).entryList(QDir::Dirs | QDir::NoDotAndDotDot), IsEmpty());
}

TEST(FirmCreation, TheDataFolderGetsTheCurrentDefinitionsInPlaceOfUnchangedEarlierOnes)
{
    Workstation station;
    // Shipped definitions are stored in UTF-8 but written to the data folder in code page 1250, so
    // they are converted first; otherwise a byte comparison would differ at the first accented
    // letter.
    const auto shipped = [](const QString& name) {
        return toCp1250(QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/" + name))));
    };
    const QDir data(station.context.pathdata);
    // As an earlier version of the program wrote them, one of them since edited, and one edited beyond.
    const QByteArray earlierImport = shipped("drivejsi/ABO.imp.1");
    const QByteArray editedCsv = shipped("drivejsi/CSV.exp.1") + "; moje úprava\r\n";
    const QByteArray ownOrder = toCp1250("{tělo}\nCastkaKc(12, L0)\n");
    putFile(data.filePath("ABO.imp"), earlierImport);
    putFile(data.filePath("CSV.exp"), editedCsv);
    putFile(data.filePath("ABO.exp"), ownOrder);
    // Without a difference between the two versions, the check that ABO.imp was replaced would
    // pass even if nothing had been written.
    ASSERT_NE(earlierImport, shipped("ABO.imp"));

    zakladniTabulky(station.context);
    EXPECT_EQ(readFile(data.filePath("ABO.imp")), shipped("ABO.imp"));
    EXPECT_EQ(readFile(data.filePath("CSV.exp")), editedCsv);
    EXPECT_EQ(readFile(data.filePath("ABO.exp")), ownOrder);

    // A missing one comes back; the current one is kept as it is.
    QFile::remove(data.filePath("CSV.exp"));
    zakladniTabulky(station.context);
    EXPECT_EQ(readFile(data.filePath("CSV.exp")), shipped("CSV.exp"));

    // Each earlier version is one of a definition that is shipped, and differs from it.
    for (const QFileInfo& earlier :
         QDir(shippedPath("databaze/vzor_prikaz/drivejsi")).entryInfoList({"*.*.*"}, QDir::Files)) {
        // Only the last suffix is cut off, so "ABO.imp.1" leads to the current "ABO.imp".
        const QString name = earlier.completeBaseName();
        ASSERT_TRUE(QFile::exists(shippedPath("databaze/vzor_prikaz/" + name))) << name.toStdString();
        EXPECT_NE(readFile(earlier.filePath()), readFile(shippedPath("databaze/vzor_prikaz/" + name)));
    }
}

TEST(StartingData, EveryKindOfFirmHasAllThatItsTemplatesName)
{
    // SQLite evaluates these set operations from left to right, so the EXCEPT parts apply to the
    // whole union before them. What remains are accounts that a template names but the chart of
    // accounts lacks.
    const QString accounts = R"(
        SELECT ucet FROM druhdokladu UNION SELECT ucet FROM sablony_r
        UNION SELECT madati FROM predkontace UNION SELECT dal FROM predkontace
        UNION SELECT ucet_l FROM predkontace UNION SELECT ucet_h FROM predkontace
        UNION SELECT re_zisk FROM meny UNION SELECT re_ztrata FROM meny
        UNION SELECT ne_zisk FROM meny UNION SELECT ne_ztrata FROM meny
        EXCEPT SELECT ucet FROM osnova EXCEPT SELECT '')";
    const QString categories = R"(
        SELECT an_zisk FROM meny UNION SELECT an_ztrata FROM meny UNION SELECT analytika FROM sablony_r
        EXCEPT SELECT zkratka FROM analytika EXCEPT SELECT '')";

    const std::pair<Record, QString> kinds[] = {{entries("Živnost", "JÚ"), ""},
                                                {entries("Podnik"), "563010"},
                                                {entries("Spolek", "PÚ", true), "545010"}};
    Workstation station;
    // All three firms are created on one workstation, so the database reference is fetched anew in
    // each round, after attachFirm.
    for (const auto& [firma, exchangeLoss] : kinds) {
        SCOPED_TRACE(firma[f::firma_nazev].toStdString());
        attachFirm(station.context, createFirm(station.context, firma));
        Database& db = station.db();
        // Kept as a number so that it can act as a factor: 4 * doubleEntry expects four rows in
        // double entry and none in tax records.
        const int doubleEntry = station.context.isDoubleEntry();

        EXPECT_THAT(texts(db, accounts), IsEmpty());
        EXPECT_THAT(texts(db, categories), IsEmpty());
        EXPECT_THAT(texts(db, "SELECT predpis FROM predkontace GROUP BY modul, predpis HAVING count(*) > 1"),
                    IsEmpty());
        EXPECT_THAT(texts(db, "SELECT DISTINCT re_ztrata FROM meny"), ElementsAre(exchangeLoss));
        // There is no DISTINCT in the query, so a second document kind with the same letter would
        // lengthen the string and fail the test, just as a missing one would.
        EXPECT_EQ(texts(db, "SELECT modul FROM druhdokladu ORDER BY modul").join(""), "BEFIKLMOPSTVWXYZ");
        EXPECT_EQ(db.scalar<qint64>("SELECT count(DISTINCT typ) FROM analytika"), doubleEntry ? 0 : 5);
        EXPECT_EQ(station.count(t::osnova, "saldo = 'A'"), 4 * doubleEntry);
        EXPECT_EQ(station.count(t::predkontace, "modul = 'Y' AND zaokrouhleni"), doubleEntry);
        EXPECT_EQ(station.count(t::predkontace, "modul IN ('P', 'B') AND madati IN ('311010', '321010')"),
                  4 * doubleEntry);
        EXPECT_EQ(station.count(t::staty, "eu"), 27);
        EXPECT_EQ(station.count(t::banky, "uzavreno"), 0);
    }
}

TEST(StartingData, EveryAnalyticCategoryHasAnOperationOfItsType)
{
    QStringList operations;
    // Type and operation are joined into one string, so that a category matches only if both occur
    // together in the same row, not each somewhere in the table.
    for (const Record& row : shippedTable("typ_analytiky", {f::typ, f::operace}))
        operations << row[f::typ] + row[f::operace];
    for (const Record& row : shippedTable("vzor_analytika", t::analytika))
        EXPECT_THAT(operations, testing::Contains(row[f::typ] + row[f::operace]));
}

} // namespace
} // namespace zepo
