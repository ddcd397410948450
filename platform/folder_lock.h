#pragma once

#include <QFile>

namespace zepo {

/// A claim on a folder that every program using the folder respects, also over a network.
///
/// It starts shared. The system releases it when the object dies or the process does, so a crash
/// leaves nothing to clean up. Two locks in one process exclude each other as two processes do.
/// No call waits.
class FolderLock {
public:
    /// Throws `DatabaseError` 1569 while somebody holds the folder exclusively, and `Error` when the
    /// folder cannot be written.
    explicit FolderLock(const QString& folder);

    /// False, with the shared claim kept, while anybody else holds the folder.
    [[nodiscard]] bool makeExclusive();
    void makeShared();
    bool isExclusive() const { return m_exclusive; }

private:
    QFile m_file;
    bool m_exclusive = false;
};

/// Holds a folder exclusively for a scope, if it can be had. Scopes may nest.
class ExclusiveUse {
public:
    explicit ExclusiveUse(FolderLock& lock);
    ~ExclusiveUse();
    Q_DISABLE_COPY_MOVE(ExclusiveUse)

    explicit operator bool() const { return m_lock.isExclusive(); }

private:
    FolderLock& m_lock;
    bool m_acquired;
};

} // namespace zepo
