#include "core/pairing.h"

#include "core/payable.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int seriesWidth = 3;
constexpr int numberWidth = 8;

constexpr const Table* pairedTables[] = {&t::denik_m, &t::denik, &t::pokladna_r, &t::banka_r, &t::interni_r};

} // namespace

QString documentNumber(const QString& doklad, qint64 cislo)
{
    return doklad.leftJustified(seriesWidth) + QString::number(cislo).rightJustified(numberWidth);
}

QString documentNumber(const Record& head)
{
    return documentNumber(head[f::doklad], head[f::cislo]);
}

QString shownDocumentNumber(const QString& number)
{
    return formatPicture(number, documentNumberPicture);
}

QString shownPairedDocument(const QString& parovano)
{
    return shownDocumentNumber(parovano.mid(1));
}

PairingKey PairingKey::of(QChar letter, const Record& head)
{
    return {letter, head[f::doklad], head[f::cislo]};
}

std::optional<PairingKey> PairingKey::parse(const QString& parovano)
{
    bool isNumber = false;
    const qint64 cislo = parovano.mid(1 + seriesWidth, numberWidth).toLongLong(&isNumber);
    if (!isNumber)
        return std::nullopt;
    const PairingKey key{parovano.front(), trimRight(parovano.mid(1, seriesWidth)), cislo};
    // Payments are looked up by the key's text, so no other spelling may name the same document.
    return parovano.startsWith(key.text()) ? std::optional(key) : std::nullopt;
}

namespace {

/// The letters of the documents whose variable symbol is their own series and number.
QString receivableLetters()
{
    QString letters;
    for (const Payable& payable : payables()) {
        if (payable.receivable)
            letters += payable.kind.letter;
    }
    return letters;
}

} // namespace

void opravparovani(Database& db, const QString& oldKey, const QString& newKey)
{
    if (oldKey == newKey || oldKey.isEmpty())
        return;
    // The cash journal entries that pay a receivable carry its number as their variable symbol too.
    if (receivableLetters().contains(oldKey.front()))
        db.exec("UPDATE denik_m SET variabilni = ? WHERE parovano = ? AND variabilni = ?", newKey.mid(1),
                oldKey, oldKey.mid(1));
    for (const Table* table : pairedTables)
        db.exec("UPDATE " + table->name() + " SET parovano = ? WHERE parovano = ?", newKey, oldKey);
}

namespace {

/// A receivable's number is also the variable symbol of its journal lines and of the cash journal
/// entries that pay it, and the rebuild spells it afresh from the document. It follows the series.
void renameReceivableSymbols(Database& db, const QString& oldCode, const QString& newCode)
{
    const QString letters = receivableLetters();
    db.exec(R"(UPDATE denik SET variabilni = ?2 || substr(variabilni, 4)
               WHERE doklad = ?1 AND modul <> '' AND instr(?3, modul)
                 AND variabilni = printf('%!-3s%8d', doklad, cislo))",
            trimRight(oldCode), newCode.leftJustified(seriesWidth), letters);
    db.exec(R"(UPDATE denik_m SET variabilni = ?2 || substr(variabilni, 4)
               WHERE substr(parovano, 2, 3) = ?1 AND instr(?3, substr(parovano, 1, 1))
                 AND variabilni = substr(parovano, 2, 11))",
            oldCode.leftJustified(seriesWidth), newCode.leftJustified(seriesWidth), letters);
}

} // namespace

void renamePairedSeries(Database& db, const QString& oldCode, const QString& newCode)
{
    renameReceivableSymbols(db, oldCode, newCode);
    const QString rekey = "UPDATE %1 SET parovano = substr(parovano, 1, 1) || ? || substr(parovano, 5) "
                          "WHERE substr(parovano, 2, 3) = ?";
    for (const Table* table : pairedTables)
        db.exec(rekey.arg(table->name()), newCode.leftJustified(seriesWidth),
                oldCode.leftJustified(seriesWidth));
}

} // namespace zepo
