#pragma once

#include "core/document_kind.h"
#include "programy/framework/grid_column.h"
#include "programy/framework/grid_model.h"

namespace zepo {

class Context;

/// The usual columns of the grids that show documents and their rows, each named after its field. A column
/// knows whether this firm has it and shows it; a form picks and orders them, and changes what differs:
///
///     const DocumentColumns c(context, kinds::dodaci);
///     {markColumn(), c.date("Vystaveno", "Datum vystavení"), c.doklad(), c.cislo(), c.mena().hidden(false)}
class DocumentColumns {
public:
    DocumentColumns(const Context& context, const DocumentKind& kind) : m_context(context), m_kind(kind) {}

    // Of a head

    /// The date that the list is sorted by; in double-entry books with the "U" of the closing period.
    GridColumn date(const QString& caption = "Datum", const QString& tip = "Datum dokladu") const;
    GridColumn doklad() const;
    GridColumn cislo() const;
    /// The partner's present name; takes the spare width.
    GridColumn partner(const QString& caption) const;
    GridColumn variabilni() const;
    GridColumn splatnost() const;
    GridColumn zaplaceno() const;
    GridColumn zustatek() const;

    // Of a head, and hidden

    GridColumn headAccount() const;
    GridColumn mena() const;
    GridColumn kurz() const;
    GridColumn zustatekcz() const;
    GridColumn vytisten() const;
    GridColumn poznamka() const;

    // Amounts of heads and rows. Those in the firm's currency are hidden and read-only.

    GridColumn zaklad() const;
    GridColumn celkem() const;
    GridColumn zakladcz() const;
    GridColumn dphcz() const;
    GridColumn celkemcz() const;
    /// "Příjem" with the tip "Příjem v měně", and "Příjem CZK" with its own.
    static GridColumn amount(const Field<Money>& field, const QString& name);
    static GridColumn converted(const Field<Money>& field, const QString& name);

    // Of a row

    /// `text` or `popis`; takes the spare width.
    GridColumn text() const;
    GridColumn mnozstvi() const;
    GridColumn kusova() const;
    /// Hidden.
    GridColumn sleva() const;
    /// "Úhrada fa.": the series and number in `parovano`.
    GridColumn paidDocument() const;
    /// The exchange difference and its account, both hidden.
    GridColumn rozdilkurz() const;
    GridColumn ucet_kurz() const;

    // Hidden while there is no open goods card, cost centre or job.

    GridColumn zbozi() const;
    GridColumn lokace() const;
    GridColumn stredisko(const Field<QString>& field = f::stredisko) const;
    GridColumn zakazka() const;
    /// For a list whose older documents may name entries closed since: the column is hidden only while
    /// `codeList` has no entry at all.
    GridColumn hiddenWhileEmpty(GridColumn column, const Table& codeList) const;

    // Hidden and read-only for a non-payer; shaded under reverse charge.

    GridColumn dph_proc() const;
    GridColumn dph_radek() const;
    GridColumn dph() const;
    GridColumn ucet_dph() const;
    /// Makes any column hidden and read-only for a non-payer.
    GridColumn forPayers(GridColumn column) const;

    // Like `ucet_dph` and `headAccount`, only in double-entry books.

    GridColumn predkontac() const;
    GridColumn ucet() const;
    GridColumn account(const Field<QString>& field, const QString& caption, const QString& tip) const;

private:
    const Context& m_context;
    const DocumentKind& m_kind;
};

/// By `modul`: the bank is blue, cash red and an internal document green.
Tint moduleTint(const Record& row);

} // namespace zepo
