#pragma once

#include <QString>

/// What the system's print spooler says of a queue, before a job and after one was handed to it.
/// Qt's printer hands its job over when the painter ends and keeps the spooler's answer to itself, so the
/// printer output asks here on either side of it.
namespace zepo {

/// Why the queue will take no job now, in Czech; empty when it will. A stopped queue still takes jobs and
/// keeps them until it is started again.
QString queueRefusal(const QString& queue);

/// Why the spooler refused the last job that this thread handed to it, in Czech; empty when it took it.
/// Read it right after the job: any later request to the spooler replaces the answer.
QString jobRefusal();

} // namespace zepo
