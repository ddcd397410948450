#pragma once

#include "platform/database.h"

namespace zepo {

/// Fills the code lists of a new firm from the shipped templates `vzor_*` and the standard chart
/// `uctovka`. A template row with a value in the column `neziskova` belongs to that one chart.
void seedFirm(Database& db, const Record& firma);

} // namespace zepo
