#pragma once

#include "tools/faults/worker.h"

// A trial says what it has done, or throws `Finding`. Below each stands the role of its workers.

namespace zepo {

struct Trial {
    int rounds = 0;
    QString seed;
    /// For the random user, or the readers of files; none means all.
    QStringList forms;
};

/// Kills the program in the middle of its jobs, once in each round.
void tryKills(const Trial& trial);
void workUntilKilled(const Assignment& assignment);

/// Four programs issue, change and pay invoices at once.
void tryRace(const Trial& trial);
void race(const Assignment& assignment);

/// Every job meets a locked and a read-only file, and in each round a full disk and a damaged database.
void tryDisk(const Trial& trial);

/// So many random keys and clicks in every form of both firms.
void tryForms(const Trial& trial);
/// Makes its own `QApplication`, because it has to confine the process first.
void useAtRandom(const Assignment& assignment, int argc, char** argv);

/// Every reader of outside files meets sound and damaged ones.
void tryFiles(const Trial& trial);
/// Makes its own `QApplication`, because it has to confine the process first.
void readAtRandom(const Assignment& assignment, int argc, char** argv);

} // namespace zepo
