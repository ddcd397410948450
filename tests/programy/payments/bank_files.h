#pragma once

#include "platform/files.h"
#include "platform/shipped.h"
#include "programy/payments/definition_file.h"

namespace zepo {

inline QStringList shippedDefinition(const QString& name)
{
    return definitionLines(QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/" + name))));
}

inline const QString gpcHeader = QString("0740000002000145399TEST S.R.O.").leftJustified(128, u'0') + "\r\n";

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

} // namespace zepo
