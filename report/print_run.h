#pragma once

#include "core/message.h"
#include "report/print_job.h"
#include "report/print_settings.h"

class QWidget;

namespace zepo {

/// "Tisk", with Storno alone.
Message printError(const QString& text, const QString& expanded = {});

/// One job on its way to an output. Every failure is told to the user; the result says whether output was
/// made.
struct PrintRun {
    const Context& context;
    PrintJob job;
    PrintSettings settings;
    int firstPage = 1;
    int lastPage = 999;

    [[nodiscard]] bool toPrinter(const QString& systemName, QWidget* dialogParent) const;
    /// Images or a PDF, as the settings say.
    [[nodiscard]] bool toFile() const;
    /// All pages; none after a failure.
    [[nodiscard]] report::Pages forPreview() const;
};

} // namespace zepo
