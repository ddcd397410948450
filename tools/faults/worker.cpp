/*
 * Starts this executable again as a child process and speaks with it in lines of text; an
 * assignment crosses as command-line words, so words() and parse() must keep one order.
 */
#include "tools/faults/worker.h"

#include "tools/faults/audit.h"

#include <iostream>

namespace zepo {

std::optional<Assignment> Assignment::parse(const QStringList& words)
{
    if (words.size() != Assignment().words().size())
        return std::nullopt;
    return Assignment{words[0], {words[1], words[2], words[3]}, words[4], words[5], words[6].toInt()};
}

QStringList Assignment::words() const
{
    return {pathdata, firm.name, firm.mode, firm.folder, task, seed, QString::number(rounds)};
}

Worker::Worker(const QString& role, const Assignment& assignment)
{
    // Error output joins standard output, so what a dying worker writes there also reaches the
    // text of the `Finding` in listen().
    setProcessChannelMode(MergedChannels);
    start(QCoreApplication::applicationFilePath(), QStringList{role} + assignment.words());
    expect(waitForStarted(-1), "cannot start a worker");
}

QString Worker::listen()
{
    while (!canReadLine()) {
        if (!waitForReadyRead(-1))
            throw Finding("a worker has ended: " + QString::fromUtf8(readAll()));
    }
    return QString::fromUtf8(readLine()).trimmed();
}

QStringList Worker::hearOut()
{
    waitForFinished(-1);
    return QString::fromUtf8(readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void say(const QString& line)
{
    std::cout << line.toStdString() + '\n' << std::flush;
}

} // namespace zepo
