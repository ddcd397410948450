#pragma once

#include "programy/documents/document_list.h"

namespace zepo {

/// `TempUhrada`: a line for every entry or row that carries the pairing key, in the order of date, series and
/// number. It has `druh`, `doklad`, `cislo`, `datum`, `mena`, `celkem`, `celkemcz`, `rozdilkurz` and `text`;
/// `modul` and `spojeni` name the paying document.
Records paymentLines(Database& db, const QString& parovano);

struct PaymentsPage {
    /// What stands before the document's number: "Úhrada faktury:  ".
    QString label;
    /// What the status bar says meanwhile.
    QString notice;
    QString tip = "Doklady, kterými je doklad uhrazen";
    bool showsRozdilkurz = false;
};

/// Adds the page "Úhrada" with the payments of the list's current document. "Změna" there opens the payment.
void addPaymentsPage(DocumentList& list, const PaymentsPage& page);

} // namespace zepo
