#pragma once

#include "platform/report/data_source.h"
#include "platform/report/listener.h"

namespace zepo::report {

/// Turns values into the texts that are printed.
class FieldWriter {
public:
    FieldWriter(const Layout& layout, const DataSource& source, const ReportListener& listener)
        : m_formats(layout.formats), m_source(source), m_listener(listener)
    {}

    /// The placeholder's own format, else the one named like its column, else that of the column's type.
    /// Throws `LayoutError` for a number that has none of these.
    [[nodiscard]] Format formatOf(const Placeholder& placeholder, const Value& value) const;
    [[nodiscard]] QString text(const Placeholder& placeholder, const Value& value) const;

private:
    const std::map<QString, Format>& m_formats;
    const DataSource& m_source;
    const ReportListener& m_listener;
};

} // namespace zepo::report
