#pragma once

#include "schema/fields.h"
#include "schema/tables.h"

#include <optional>
#include <span>

namespace zepo {

enum class Numbering {
    None,
    /// Anew in every year, with the year in the leading digits.
    Yearly,
    /// 1, 2, 3 … over all years.
    Running,
};

/// Where one kind of document is kept and which forms show it. Each kind exists once, in `kinds`.
struct DocumentKind {
    /// The module letter in the journal, the stock movements, links, series and the event log.
    QChar letter;
    const Table* head = nullptr;
    /// Null for a document of one record.
    const Table* rows = nullptr;
    Field<qint64> key = f::spojeni;
    /// The date that puts the document into its year.
    Field<QDate> date = f::datum;
    std::optional<Field<qint64>> partner;
    /// "P" or "K" when money comes in, "V" or "D" when it goes out.
    std::optional<Field<QString>> direction;
    Numbering numbering = Numbering::Yearly;

    // Names in the form registry; null where there is no such form.
    const char* list = nullptr;
    const char* editor = nullptr;
    const char* templateEditor = nullptr;

    bool operator==(const DocumentKind& other) const { return head == other.head; }
};

namespace kinds {

extern const DocumentKind fa_vydane, fa_prijate, ost_pohledavky, ost_zavazky, leasing;
/// The cash desk, bank and internal documents of double-entry books; the cash journal of tax records.
extern const DocumentKind pokladna, banka, interni, denik;
/// Delivery notes, orders sent and orders received.
extern const DocumentKind dodaci, objednavky, nabidka;
/// Stock receipts and issues, stock takings and transfers.
extern const DocumentKind zbpol, zbinv, zbtrans;
/// Long-term assets, small assets and trips.
extern const DocumentKind im, dkp, jizdy;
/// Templates are stored like documents, but have no letter, number or effect on the books.
extern const DocumentKind sablony;

} // namespace kinds

/// Every kind that has a letter.
std::span<const DocumentKind* const> documentKinds();
/// Null for an unknown letter. "_", the letter of the year-end closing, is an internal document.
const DocumentKind* findKind(const QString& letter);
/// The kind whose editor the form of this name is; null for any other form.
const DocumentKind* kindEditedBy(const QString& form);

/// Whether a direction is a cash receipt or a bank credit.
bool isMoneyIn(const QString& direction);

} // namespace zepo
