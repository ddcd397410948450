#pragma once

#include <QtGlobal>

namespace zepo {

/// While it lives, SQLite's files can grow by no more than so many bytes in all. One at a time.
class FullDisk {
public:
    explicit FullDisk(qint64 freeBytes);
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)

    qint64 usedBytes() const;

private:
    qint64 m_freeAtStart;
};

} // namespace zepo
