/*
 * Opens the program's context on a data folder without a window, and fills a temporary folder with
 * sample firms and a backup of each.
 */
#include "tools/faults/workstation.h"

#include "core/backup.h"
#include "core/open_firm.h"
#include "tools/sample/sample.h"
#include "tools/sample/sample_firms.h"

#include <filesystem>

namespace zepo {

Complaint::Complaint(const Message& message)
    : Error(message.text + ' ' + message.expanded + ' ' + message.footer)
{}

Button Workstation::Complaining::messagebox(const Message& message)
{
    throw Complaint(message);
}

Workstation::Workstation(const QString& pathdata)
{
    // A fixed noon on `sampleEnd`, so that this clock does not depend on the day of the run.
    context.clock.set(QDateTime(sampleEnd, QTime(12, 0)));
    context.pathdata = pathdata;
}

Workstation::Workstation(const QString& pathdata, const FirmEntry& firm) : Workstation(pathdata)
{
    openKonfig(context);
    openFirm(context, firm);
    otevriObdobi(context);
}

SampleFolder::SampleFolder()
{
    constexpr int invoices = 20;
    Workstation founder(path());
    m_firms = createSampleFirms(founder.context, invoices);
    for (const FirmEntry& firm : m_firms) {
        // The backup takes its firm from the context, so each firm gets a station of its own,
        // destroyed before the next one opens.
        Workstation station(path(), firm);
        zalohovat(station.context, path());
    }
}

QString firstBackup(const Context& context)
{
    return context.pathdata + '/' + listBackups(context, context.pathdata).at(0).name;
}

void copyFolder(const QString& from, const QString& to)
{
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive);
}

} // namespace zepo
