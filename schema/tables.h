#pragma once

#include "platform/table.h"
#include "schema/fields.h"

#include <vector>

/// The tables of a firm. A document is a head (`_m`) and its rows (`_r`), joined by `spojeni`.
/// The initialiser of another global may refer to a table but must not read it.
namespace zepo::t {

// The firm, partners and code lists
extern const Table firma;       // the firm itself
extern const Table adresar;     // partners
extern const Table adresar_sk;  // partner groups
extern const Table druhdokladu; // number series
extern const Table strediska;   // cost centres
extern const Table zakazky;     // jobs
extern const Table osnova;      // chart of accounts
extern const Table predkontace; // posting rules
extern const Table analytika;   // analytic categories
extern const Table meny;        // currencies
extern const Table kurzy;       // exchange rates
extern const Table banky;       // bank codes
extern const Table symbol;      // constant symbols
extern const Table staty;       // countries
extern const Table sazby_dph;   // VAT rates

// Accounting documents and journals
extern const Table fa_prijate_m;   // received invoices
extern const Table fa_prijate_r;   // rows of received invoices
extern const Table fa_vydane_m;    // issued invoices
extern const Table fa_vydane_r;    // rows of issued invoices
extern const Table pokladna_m;     // cash-desk documents
extern const Table pokladna_r;     // rows of cash-desk documents
extern const Table banka_m;        // bank documents
extern const Table banka_r;        // rows of bank documents
extern const Table interni_m;      // internal documents
extern const Table interni_r;      // rows of internal documents
extern const Table denik_m;        // cash-journal entries
extern const Table denik_r;        // rows of cash-journal entries
extern const Table denik;          // general journal
extern const Table obraty;         // journal turnovers of each account and month
extern const Table ost_pohledavky; // other receivables
extern const Table ost_zavazky;    // other liabilities
extern const Table leasing_m;      // instalment contracts
extern const Table leasing_r;      // instalments
extern const Table ucet_prevod;    // account mapping of the year-end transfer
extern const Table sestavy;        // user statements

// Stock and trade
extern const Table zbozi;         // goods cards
extern const Table zbozi_sk;      // goods groups
extern const Table jednotky;      // quantity units
extern const Table lokace;        // stock locations
extern const Table zbpol_m;       // receipts and issues
extern const Table zbpol_r;       // rows of receipts and issues
extern const Table zbinv_m;       // stock taking
extern const Table zbinv_r;       // rows of stock taking
extern const Table zbtrans_m;     // transfers between locations
extern const Table zbtrans_r;     // rows of transfers
extern const Table zbozi_polozky; // stock-movement ledger
extern const Table dodaci_m;      // delivery notes
extern const Table dodaci_r;      // rows of delivery notes
extern const Table objednavky_m;  // orders sent to suppliers
extern const Table objednavky_r;  // rows of orders sent
extern const Table nabidka_m;     // orders received from customers
extern const Table nabidka_r;     // rows of orders received

// Assets and the trip log
extern const Table im_m;     // long-term assets
extern const Table im_r;     // movements of long-term assets
extern const Table dkp;      // small assets
extern const Table odpsaz;   // depreciation groups
extern const Table umisteni; // asset placements
extern const Table jizdy;    // trip log
extern const Table vozidla;  // vehicles
extern const Table phm;      // fuel prices
extern const Table nahrady;  // allowance rates

// Templates, links, events and key counters
extern const Table sablony_m; // template heads
extern const Table sablony_r; // template rows
extern const Table odkazy;    // links
extern const Table event;     // event log
extern const Table cisla;     // key counters

} // namespace zepo::t

namespace zepo {

const std::vector<const Table*>& firmTables();

} // namespace zepo
