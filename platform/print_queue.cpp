/*
 * Asks CUPS about a queue before printing and about its last answer afterwards. That answer is
 * kept per thread, so `jobRefusal` has to run on the thread that printed.
 */
#include "platform/print_queue.h"

#include <cups/cups.h>

namespace zepo {

namespace {

/// The spooler's own words, which may be in English.
QString spoolerReason()
{
    return QString::fromUtf8(cupsLastErrorString());
}

bool failed(ipp_status_t status)
{
    // The successful statuses, including those with remarks such as ignored attributes, are
    // numbered up to this one.
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

QString queueRefusal(const QString& queue)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData(), nullptr);
    if (!dest) {
        // No queue was returned either way; the status tells a silent spooler from an unknown
        // name.
        const ipp_status_t status = cupsLastError();
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
            return "Tiskový systém neodpovídá: " + spoolerReason();
        return "Tiskárna " + queue + " není dostupná.";
    }
    const auto option = [dest](const char* name) {
        // A missing option gives an empty text, so it does not count as a refusal.
        return QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
    };
    QString refusal;
    if (option("printer-is-accepting-jobs") == "false") {
        const QString reason = option("printer-state-message");
        refusal = "Tiskárna " + queue + " nepřijímá tiskové úlohy." + (reason.isEmpty() ? "" : " " + reason);
    }
    cupsFreeDests(1, dest);
    return refusal;
}

QString jobRefusal()
{
    if (!failed(cupsLastError()))
        return {};
    return "Tiskový systém úlohu odmítl: " + spoolerReason();
}

} // namespace zepo
