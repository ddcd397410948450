#include "tools/sample/random.h"

namespace zepo {

Random::Random(const QString& seed)
{
    for (const QChar letter : seed)
        m_state = m_state * 31 + letter.unicode();
}

int Random::between(int lowest, int highest)
{
    // A linear congruential step; only its high bits are any good.
    m_state = m_state * 6364136223846793005U + 1442695040888963407U;
    return lowest + int((m_state >> 33) % quint64(highest - lowest + 1));
}

QString Random::digits(int count)
{
    QString text = QString::number(between(1, 9));
    while (text.size() < count)
        text += QString::number(between(0, 9));
    return text;
}

} // namespace zepo
