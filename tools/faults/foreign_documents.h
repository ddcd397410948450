#pragma once

#include "tools/faults/reading.h"

namespace zepo {

/// Documents of another currency that reach the save without their rate, in every way there is: typed with
/// the rate declined, cleared, negative or missing for the day, copied or made from a template or an order
/// that an older version saved without one. Each must be refused naming its currency, the firm as before;
/// what is saved has a rate and its worth in the firm's currency by it.
void readForeignDocuments(ReadingBench& bench, int rounds);

} // namespace zepo
