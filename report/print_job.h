#pragma once

#include "core/print_data.h"
#include "platform/report/listener.h"
#include "report/catalogue.h"

#include <QDate>

namespace zepo {

/// The answers to a printout's question.
struct PrintParameters {
    QDate od;
    QDate do_;
    QString druhdokladu;
    qint64 firma = 0;
};

/// One printout with all that it reads besides the database.
struct PrintJob {
    Printout printout;
    /// The name of the calling form.
    QString formName;
    PrintData data;
    /// Without them the printout covers the open year.
    std::optional<PrintParameters> parameters;
    /// Today when empty.
    QDate printdatum;
};

/// Runs the layout that the printout has for the open firm. Throws `Error`.
report::Pages layOut(const Context& context, const PrintJob& job, report::ReportListener& listener);

} // namespace zepo
