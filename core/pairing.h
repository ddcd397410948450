#pragma once

#include "platform/database.h"

namespace zepo {

/// The series code in 3 places and the number right-aligned in 8: "FV 12600001".
QString documentNumber(const QString& doklad, qint64 cislo);
QString documentNumber(const Record& head);
/// The picture of a document number as lists show it: the series in capitals, a blank, the year and
/// the number, "FV  126 00001".
inline const QString documentNumberPicture = QStringLiteral("!!! 999 99999");
/// A document number as it is shown to the user, split into series, year and number: "FV 126 00001".
QString shownDocumentNumber(const QString& number);
/// The document that a payment's `parovano` names, as it is shown: "FV 126 00001".
QString shownPairedDocument(const QString& parovano);

/// What a payment's `parovano` says: the module letter, series and number of the document paid.
struct PairingKey {
    QChar letter;
    QString doklad;
    qint64 cislo = 0;

    static PairingKey of(QChar letter, const Record& head);
    /// Reads the first 12 characters, so the pairing picker's result will do too.
    static std::optional<PairingKey> parse(const QString& parovano);
    /// "YFV 12600001".
    QString text() const { return letter + documentNumber(doklad, cislo); }
};

/// Points the payments and journal lines of a renumbered document at its new key.
void opravparovani(Database& db, const QString& oldKey, const QString& newKey);
/// The same for all documents of a series whose code changes.
void renamePairedSeries(Database& db, const QString& oldCode, const QString& newCode);

} // namespace zepo
