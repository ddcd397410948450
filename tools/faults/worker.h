#pragma once

#include "core/konfig.h"

#include <QProcess>

namespace zepo {

/// Where and what a worker works.
struct Assignment {
    QString pathdata;
    FirmEntry firm;
    QString task;
    QString seed;
    int rounds = 0;

    static std::optional<Assignment> parse(const QStringList& words);
    QStringList words() const;
};

/// This program started again in one of the roles of main.cpp. It is killed when the object dies.
class Worker : public QProcess {
public:
    Worker(const QString& role, const Assignment& assignment);

    /// The next line that it says. Throws `Finding` when it ends instead.
    QString listen();
    /// All that it says until it ends.
    QStringList hearOut();
    bool hasSucceeded() const { return exitStatus() == NormalExit && exitCode() == 0; }
};

/// A line that is out before the next thing happens.
void say(const QString& line);

} // namespace zepo
