#pragma once

#include "tools/sample/sample.h"

// Each agenda has a file of its own and a line in fillSample(). It is called for both firms.

namespace zepo {

void addCodeLists(Sample& sample);
void addPartners(Sample& sample);
void addLinks(Sample& sample);
void addTrips(Sample& sample);
void addGoods(Sample& sample);
void addAssets(Sample& sample);
/// Asset templates and a card's related document, once there are invoices.
void addAssetPapers(Sample& sample);
void addTrade(Sample& sample);
void addInvoices(Sample& sample);
void addInvoiceCases(Sample& sample);
void addDebts(Sample& sample);
void addStockDocuments(Sample& sample);
void addPayments(Sample& sample);
void addInternalDocuments(Sample& sample);
void addMoneyCases(Sample& sample);

} // namespace zepo
