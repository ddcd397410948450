/*
 * Gives each test its own settings, konfig and firm in temporary folders. Workstation prepares the
 * clock, the data folder and konfig; TestFirm then copies a ready firm file into that folder,
 * enters the firm in konfig and opens it. The copied model is built only once for each kind of
 * firm, which spares later tests that work.
 */
#include "tests/support/test_firm.h"

#include "core/firm_creation.h"
#include "core/open_firm.h"
#include "schema/firm_file.h"

namespace zepo {
namespace {

/// Each kind of firm is built once in a run and then copied.
QString modelOf(const FirmEntry& entry, bool nonProfit)
{
    static const QTemporaryDir models;
    const QString folder = models.filePath(nonProfit ? "neziskova" : entry.mode);
    // mkdir() succeeds only for a folder that does not exist yet, so the first call for a kind
    // builds the firm and later calls go straight to its file.
    if (QDir().mkdir(folder)) {
        buildFirm(folder, Record(t::firma)
                              .set(f::firma_nazev, entry.name)
                              .set(f::ico, "12345678")
                              .set(f::platcedph, 2)
                              .set(f::ucetnictvi, entry.mode)
                              .set(f::neziskova, nonProfit));
    }
    return firmFile(folder);
}

void open(Context& context, const FirmEntry& entry)
{
    attachFirm(context, entry);
    // SQLite then does not wait for the disk, which is faster; only a crash of the computer could
    // harm the file, and it is temporary.
    context.db().exec("PRAGMA synchronous = OFF");
    loadFirmState(context);
}

} // namespace

Workstation::Workstation(const QString& pathdata)
    : settings(scratch("settings.ini")), context(settings, dialogue)
{
    context.clock.set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    context.obdobirok = 2026;
    context.pathdata = pathdata.isEmpty() ? scratch("data") : pathdata;
    QDir().mkpath(context.pathdata);
    openKonfig(context);
    context.konfig().exec("PRAGMA synchronous = OFF");
}

qint64 Workstation::count(const Table& table, const QString& where) const
{
    return db().scalar<qint64>("SELECT count(*) FROM " + table.name() + " WHERE " + where);
}

TestFirm::TestFirm(Mode mode, const QString& pathdata)
    : Workstation(pathdata), entry{"Test s.r.o.", mode == TaxRecords ? "JÚ" : "PÚ", "Testsro"}
{
    const QString folder = context.pathdata + '/' + entry.folder;
    QDir().mkpath(folder);
    QFile::copy(modelOf(entry, mode == NonProfit), firmFile(folder));
    Konfig(context).addFirm(entry);
    open(context, entry);
}

std::unique_ptr<Workstation> TestFirm::secondWorkstation() const
{
    // The same data folder leads both to one firm file, while settings, dialogue and context are
    // separate.
    auto other = std::make_unique<Workstation>(context.pathdata);
    open(other->context, entry);
    return other;
}

} // namespace zepo
