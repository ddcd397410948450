#include "tools/print/sample_printer.h"

#include "core/context.h"
#include "platform/database.h"
#include "platform/text.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/list_form.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

#include <QCoreApplication>
#include <QTimer>

namespace zepo {

namespace {

/// The rows that lists stand on for their pictures, where the first row has nothing to show: the chart of
/// accounts opens on its first account, which the sample firm never posts to, and its movements are those
/// of its current account. It stands on the account with the most journal lines.
const std::map<QString, QString> standingRows{
    {"ucetni_osnova", "SELECT ucet FROM (SELECT madati AS ucet FROM denik UNION ALL SELECT dal FROM denik) "
                      "WHERE ucet <> '' GROUP BY ucet ORDER BY count(*) DESC, ucet LIMIT 1"},
};

} // namespace

PrintJob SamplePrinter::jobOf(const Printout& printout)
{
    PrintJob job{.printout = printout, .formName = printout.formular.first()};
    if (m_registry.contains(printout.form)) {
        const Offer& offer = offerOf(printout.form);
        if (!printout.formular.contains(offer.printKey))
            throw Error("the form " + printout.form + " prints as " + offer.printKey
                        + ", which `formular` lacks");
        job.formName = offer.printKey;
        job.data = offer.data;
    } else if (printout.sample.isEmpty()) {
        throw Error("no form is registered as " + printout.form + "; name it in `form`");
    }

    // A form that opens without rows, or on a blank one the user is to fill, is shown with the sample's.
    Records& list = job.data.list;
    if (!printout.sample.isEmpty()) {
        list = m_context.db().rows(printout.sample);
        job.data.current = 0;
    }
    if (printout.rows == Printout::Rows::Marked) {
        for (Record& row : list | std::views::take(3))
            row.put(f::vyber, true);
    }
    return job;
}

const SamplePrinter::Offer& SamplePrinter::offerOf(const QString& form)
{
    if (const auto known = m_offers.find(form); known != m_offers.end())
        return known->second;

    Workspace workspace(m_context, m_registry);
    workspace.show();
    std::optional<Offer> offer;
    std::exception_ptr failure;
    // A modal form keeps `open` from returning, so every form is read from the event loop.
    QTimer::singleShot(0, &workspace, [&] {
        try {
            if (Pform* opened = workspace.findForm(form)) {
                const auto standing = standingRows.find(form);
                if (auto* list = dynamic_cast<ListForm*>(opened); list && standing != standingRows.end())
                    list->nactivyber(m_context.db().scalar<QString>(standing->second));
                auto* printable = dynamic_cast<Printable*>(opened);
                offer = {upper(opened->objectName()), printable ? printable->printData() : PrintData()};
            }
        } catch (...) {
            failure = std::current_exception();
        }
        workspace.closeAll();
    });
    workspace.open(form);
    QCoreApplication::processEvents();

    if (failure)
        std::rethrow_exception(failure);
    if (!offer)
        throw Error("the form " + form + " did not open");
    return m_offers[form] = *offer;
}

} // namespace zepo
