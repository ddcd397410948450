#pragma once

#include "platform/record.h"

namespace zepo {

/// These fields of a record with "|" between them.
QString show(const Record& record, const std::vector<AnyField>& fields);
QStringList show(const Records& records, const std::vector<AnyField>& fields);

} // namespace zepo
