#pragma once

#include "programy/addressbook/partner_documents.h"
#include "programy/framework/layout.h"

namespace zepo {

class Grid;
class ListForm;

/// The address book's page "Položky": the current partner's documents with their totals.
class PartnerDocumentsPage {
public:
    explicit PartnerDocumentsPage(ListForm& list);

    QWidget& widget() const { return *m_page; }
    /// Of the list's current partner, as the switches stand.
    Records documents() const;

private:
    Item toggle(bool& value, const QString& name, const QString& letter, const QString& tip);
    QWidget& totals();
    void show();

    ListForm& m_list;
    Grid* m_grid;
    QWidget* m_page = nullptr;
    DocumentSwitches m_switches;
    DocumentTotals m_receivables;
    DocumentTotals m_liabilities;
    DocumentTotals m_payments;
    /// The partner on show; 0 makes the page start afresh.
    qint64 m_jinafirma = 0;
};

} // namespace zepo
