#pragma once

#include "report/print_job.h"

namespace zepo {

class FormRegistry;

/// Makes the jobs of catalogued printouts in the open firm, with the data that their real forms offer.
class SamplePrinter {
public:
    SamplePrinter(Context& context, const FormRegistry& registry) : m_context(context), m_registry(registry)
    {}

    /// The first rows of the list are marked. Throws `Error` when the entry does not fit its form.
    PrintJob jobOf(const Printout& printout);

private:
    struct Offer {
        QString printKey;
        PrintData data;
    };

    const Offer& offerOf(const QString& form);

    Context& m_context;
    const FormRegistry& m_registry;
    std::map<QString, Offer> m_offers;
};

} // namespace zepo
