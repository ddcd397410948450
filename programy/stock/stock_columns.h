#pragma once

#include "programy/documents/document_columns.h"

namespace zepo {

/// The columns of the stock documents, in their lists and their editors. Goods and locations always show.
class StockColumns : public DocumentColumns {
public:
    using DocumentColumns::DocumentColumns;

    static GridColumn zbozi();
    static GridColumn lokace();
    static GridColumn zlokace();
    static GridColumn dolokace();
    static GridColumn rowText();
    static GridColumn quantity(const Field<Decimal>& field, const QString& caption, const QString& tip);
    /// The unit price as an editor explains it.
    GridColumn averagePrice() const;
    static GridColumn cena();
};

} // namespace zepo
