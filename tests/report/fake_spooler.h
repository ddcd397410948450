#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cups/ipp.h>
#include <mutex>
#include <thread>
#include <vector>

namespace zepo {

/// The print spooler that the tests' CUPS_SERVER names; the first of its queues is the default. It speaks IPP
/// on that socket as the system's spooler does, as far as Qt's printer and the printer list ask, and keeps
/// the jobs it takes.
class FakeSpooler {
public:
    struct Job {
        QString name;
        int copies = 1;
        QByteArray document;
    };
    struct Queue {
        QString name;
        QString location;
        bool acceptingJobs = true;
        /// Refuses every job with this IPP status and message; 0 takes them.
        int refusal = 0;
        QString refusalMessage;
    };

    explicit FakeSpooler(std::vector<Queue> queues);
    ~FakeSpooler();
    FakeSpooler(const FakeSpooler&) = delete;
    FakeSpooler& operator=(const FakeSpooler&) = delete;

    std::vector<Job> jobs() const;

private:
    void accept();
    void serve(http_t* http);

    const Queue* queueOf(ipp_t* request) const;

    std::vector<Queue> m_queues;
    QString m_path;
    int m_listener = -1;
    std::atomic<bool> m_stopping = false;
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    std::vector<Job> m_jobs;
};

} // namespace zepo
