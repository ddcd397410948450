#pragma once

#include "platform/workbook.h"

// The readers behind `Workbook::open`.

namespace zepo {

std::unique_ptr<Workbook> openXls(const QString& path);
std::unique_ptr<Workbook> openXlsx(const QString& path);

/// Throws unless the file has been sound so far.
void requireSoundWorkbook(bool sound);

} // namespace zepo
