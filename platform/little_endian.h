#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

// Reading binary files that cannot be trusted: nothing is read outside the bytes.

namespace zepo {

/// 0 beyond the end.
template <typename T>
T numberAt(const QByteArray& bytes, qsizetype at)
{
    return at >= 0 && at + qsizetype(sizeof(T)) <= bytes.size() ? qFromLittleEndian<T>(bytes.data() + at)
                                                                : T();
}

inline QString utf16At(const QByteArray& bytes, qsizetype at, qsizetype length)
{
    QString text;
    for (; text.size() < length && at + 2 <= bytes.size(); at += 2)
        text += QChar(numberAt<quint16>(bytes, at));
    return text;
}

} // namespace zepo
