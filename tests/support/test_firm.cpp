#include "tests/support/test_firm.h"

#include "core/open_firm.h"
#include "schema/builder.h"
#include "schema/firm_file.h"

namespace zepo {
namespace {

void createFirm(const QString& folder, const FirmEntry& entry)
{
    QDir().mkpath(folder);
    createFirmFile(firmFile(folder))
        ->insert(Record(t::firma)
                     .set(f::firma_nazev, entry.name)
                     .set(f::ico, "12345678")
                     .set(f::platcedph, 2)
                     .set(f::mena, "CZK")
                     .set(f::countkonto, "999 99")
                     .set(f::ucetnictvi, entry.mode)
                     .set(f::verze, dataVersion));
}

/// Each kind of firm is built once in a run and then copied.
QString modelOf(const FirmEntry& entry)
{
    static const QTemporaryDir models;
    const QString folder = models.filePath(entry.mode);
    if (!QFile::exists(folder))
        createFirm(folder, entry);
    return firmFile(folder);
}

void open(Context& context, const FirmEntry& entry)
{
    attachFirm(context, entry);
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

TestFirm::TestFirm(Mode mode) : entry{"Test s.r.o.", mode == DoubleEntry ? "PÚ" : "JÚ", "Testsro"}
{
    const QString folder = context.pathdata + '/' + entry.folder;
    QDir().mkpath(folder);
    QFile::copy(modelOf(entry), firmFile(folder));
    Konfig(context).addFirm(entry);
    open(context, entry);
}

std::unique_ptr<Workstation> TestFirm::secondWorkstation() const
{
    auto other = std::make_unique<Workstation>(context.pathdata);
    open(other->context, entry);
    return other;
}

} // namespace zepo
