#pragma once

#include "platform/files.h"
#include "platform/shipped.h"
#include "programy/payments/definition_file.h"

#include <QStringEncoder>

#include <optional>

namespace zepo {

inline QStringList shippedDefinition(const QString& name)
{
    return definitionLines(QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/" + name))));
}

/// The turnovers of a record 074 in hellers: the debits less the reversals of debits, the credits less those
/// of credits.
struct GpcTurnovers {
    qint64 debits = 0;
    qint64 credits = 0;
};

/// A record 074 of the account, whose balance goes from `before` to `after` hellers, by default in the
/// statement number 12 of 10 June 2026, and by default with the turnovers of movements of one direction.
inline QString gpcHeaderOf(qint64 before, qint64 after, const QString& account = "0000001234567899",
                           int number = 12, const QString& day = "100626",
                           std::optional<GpcTurnovers> turnovers = std::nullopt)
{
    const auto figure = [](qint64 hellers, char positive) {
        return QString::number(hellers < 0 ? -hellers : hellers).rightJustified(14, u'0')
               + (hellers < 0 ? '-' : positive);
    };
    const qint64 change = after - before;
    const GpcTurnovers made =
        turnovers.value_or(GpcTurnovers{change < 0 ? -change : 0, change > 0 ? change : 0});
    return "074" + account + QString("TEST S.R.O.").leftJustified(20) + "090626" + figure(before, '+')
           + figure(after, '+') + figure(made.debits, '0') + figure(made.credits, '0')
           + QString::number(number).rightJustified(3, u'0') + day + QString(14, u' ') + "\r\n";
}

/// A header of no movement.
inline const QString gpcHeader = gpcHeaderOf(0, 0);

/// A record 075 of the account from the account 19-2000145399/0800. The code is 1 for a debit and 2 for a
/// credit.
inline QString gpcLine(int code, qint64 hellers, const QString& symbol, const QString& text = "Platba",
                       const QString& day = "100626", const QString& account = "0000001234567899")
{
    return "075" + account
           + "0000192000145399"
             "0000000000001"
           + QString::number(hellers).rightJustified(12, u'0') + QString::number(code)
           + symbol.rightJustified(10, u'0')
           + "0008000308"
             "0000000077"
           + day + text.leftJustified(20) + "00203" + day + "\r\n";
}

/// The records 075 of the lines as movements of another account.
inline QString onAccount(const QString& lines, const QString& account)
{
    QStringList records = lines.split("\r\n");
    for (QString& record : records) {
        if (record.startsWith("075"))
            record.replace(3, 16, account);
    }
    return records.join("\r\n");
}

/// The text in UTF-16 behind its byte-order mark, as some programs save a statement.
inline QByteArray inUtf16(const QString& text, bool littleEndian = true)
{
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::WriteBom);
    return encoder(text);
}

} // namespace zepo
