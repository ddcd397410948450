#pragma once

#include "platform/error.h"
#include "platform/record.h"

#include <QDateTime>
#include <QStringList>

#include <map>

namespace zepo {

namespace f {
/// The amount of an order's item.
inline constexpr Field<Money> uhradit{"uhradit"};
} // namespace f

/// An entry of the list of bank codes.
struct BankCode {
    QString popis;
    /// A bank that no longer exists, to which no payment can go.
    bool uzavreno = false;
};

/// The list of bank codes by code, of the rows of `banky` with `kod`, `popis` and `uzavreno`.
using BankCodes = std::map<qint64, BankCode>;
BankCodes bankCodes(const Records& banky);

struct PaymentOrder {
    QDate splatnost;
    QDate vystaveno;
    /// The payer's account and name.
    QString cislo_uctu;
    qint64 kod_banky = 0;
    QString firma;
    QString podnikatel;
    /// The bank series that pays, as messages name it; may be empty.
    QString banka;
    /// The firm's currency, the only one that a domestic order pays.
    QString mena = "CZK";
    /// The currency of the payer's account, the bank series' own; empty for the firm's.
    QString menaUctu;
    /// With `firma`, `cis_uctu`, `kod_banky`, `uhradit`, `variabilni`, `konst_symb` and `specificky`, and
    /// `mena` (empty for the firm's), `iban` and `doklad` where the item has them.
    Records items;
    /// Every bank code that the file writes must be one of these and not closed.
    BankCodes banky;
};

/// Its text is the word that the definition should not have.
class UnknownCommand : public Error {
public:
    using Error::Error;
};

/// Throws `Error` naming the first item whose currency `mena` is another than the firm's `firmCurrency`, with
/// its amount: the domestic order formats carry no currency, so that 500,50 EUR would be paid as 500,50 Kč.
/// `ending` closes the message.
void requireFirmCurrency(const Records& items, const QString& firmCurrency, const QString& ending);

/// The whole file for internet banking, by the lines of an export definition; help/113-prikaz_export.md has
/// the language. The time starts the sequence numbers. The order is first checked as the bank will read it:
/// in the firm's currency, each figure by the bank's rule of it (digits, range, the modulo-11 check of
/// accounts, the list of bank codes), and every item with something to pay. The file is read back by
/// `readOrderFileBack` before it is returned. Throws `UnknownCommand`, and `Error` for an order or a
/// definition that would send another payment than the one ordered.
QByteArray composeOrderFile(const QStringList& definition, const PaymentOrder& order, QTime time);

/// Reads every figure of a composed file back by the places and widths that the definition gives it (the
/// amounts, the accounts' prefixes and numbers, the bank codes, the symbols, the count and the total), as a
/// bank would, holds each to the bank's rule of it that the export checks the order by, and compares it
/// with the order, and every other field with what it should hold; a field
/// without a width ends, outside quotes, at the comma or bar that follows it; and that no account is written
/// by its prefix or its number alone where the other is not 0. Throws `Error` naming the field, the value and
/// the order's row of the first that differs.
void readOrderFileBack(const QStringList& definition, const PaymentOrder& order, QTime time,
                       const QByteArray& file);

} // namespace zepo
