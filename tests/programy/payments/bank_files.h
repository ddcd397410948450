#pragma once

#include "platform/files.h"
#include "platform/shipped.h"
#include "programy/payments/definition_file.h"

#include <QStringEncoder>

namespace zepo {

inline QStringList shippedDefinition(const QString& name)
{
    return definitionLines(QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/" + name))));
}

/// A record 074 of the account, whose balance goes from `before` to `after` hellers, by default in the
/// statement number 12 of 10 June 2026.
inline QString gpcHeaderOf(qint64 before, qint64 after, const QString& account = "0000001234567899",
                           int number = 12, const QString& day = "100626")
{
    const auto figure = [](qint64 hellers) {
        return QString::number(hellers < 0 ? -hellers : hellers).rightJustified(14, u'0')
               + (hellers < 0 ? '-' : '+');
    };
    const qint64 change = after - before;
    return "074" + account + QString("TEST S.R.O.").leftJustified(20) + "090626" + figure(before)
           + figure(after) + figure(change < 0 ? -change : 0) + figure(change > 0 ? change : 0)
           + QString::number(number).rightJustified(3, u'0') + day + QString(14, u' ') + "\r\n";
}

/// A header of no movement.
inline const QString gpcHeader = gpcHeaderOf(0, 0);

/// A record 075 from the account 19-2000145399/0800. The code is 1 for a debit and 2 for a credit.
inline QString gpcLine(int code, qint64 hellers, const QString& symbol, const QString& text = "Platba",
                       const QString& day = "100626")
{
    return "075"
           "0000001234567899"
           "0000192000145399"
           "0000000000001"
           + QString::number(hellers).rightJustified(12, u'0') + QString::number(code)
           + symbol.rightJustified(10, u'0')
           + "0008000308"
             "0000000077"
           + day + text.leftJustified(20) + "00203" + day + "\r\n";
}

/// The text in UTF-16 behind its byte-order mark, as some programs save a statement.
inline QByteArray inUtf16(const QString& text, bool littleEndian = true)
{
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::WriteBom);
    return encoder(text);
}

} // namespace zepo
