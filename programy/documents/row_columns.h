#pragma once

#include "programy/documents/document.h"
#include "programy/framework/grid_column.h"

namespace zepo {

/// The usual columns of a document's rows, each named after its field. A column knows whether this
/// firm has it, shows it or may edit it; an editor picks and orders them, and changes what differs:
///
///     const RowColumns c(document());
///     rowGrid({c.zbozi(), c.lokace(), c.text(), c.mnozstvi(), c.kusova(), c.celkem().hidden()});
class RowColumns {
public:
    explicit RowColumns(const Document& document) : m_document(document) {}

    // Hidden while there is no open goods card, cost centre or job.
    GridColumn zbozi() const;
    GridColumn lokace() const;
    GridColumn stredisko(const Field<QString>& field = f::stredisko) const;
    GridColumn zakazka() const;

    /// `text` or `popis`; takes the spare width.
    GridColumn text() const;
    GridColumn mnozstvi() const;
    GridColumn kusova() const;
    /// Hidden.
    GridColumn sleva() const;
    GridColumn zaklad() const;
    GridColumn celkem() const;

    // In the firm's currency: hidden and read-only.
    GridColumn zakladcz() const;
    GridColumn dphcz() const;
    GridColumn celkemcz() const;

    // Hidden and read-only for a non-payer; shaded under reverse charge.
    GridColumn dph_proc() const;
    GridColumn dph_radek() const;
    GridColumn dph() const;
    GridColumn ucet_dph() const;

    // Like `ucet_dph`, only in double-entry books.
    GridColumn predkontac() const;
    GridColumn ucet() const;
    GridColumn account(const Field<QString>& field, const QString& caption, const QString& tip) const;

    /// Makes any column hidden and read-only for a non-payer.
    GridColumn forPayers(GridColumn column) const;

private:
    const Document& m_document;
};

} // namespace zepo
