#pragma once

#include "programy/documents/document.h"
#include "programy/documents/document_columns.h"

namespace zepo {

/// The columns of an editor's rows: the usual ones, with the choices that depend on the document.
///
///     const RowColumns c(document());
///     rowGrid({c.zbozi(), c.lokace(), c.text(), c.mnozstvi(), c.kusova(), c.celkem().hidden()});
class RowColumns : public DocumentColumns {
public:
    explicit RowColumns(const Document& document)
        : DocumentColumns(document.context, document.kind), m_document(document)
    {}

    GridColumn dph_proc() const;
    GridColumn dph_radek() const;
    GridColumn predkontac() const;

private:
    const Document& m_document;
};

} // namespace zepo
