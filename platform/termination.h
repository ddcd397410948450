#pragma once

#include <QObject>

#include <functional>

namespace zepo {

/// Turns the system's request to end the program (SIGTERM at shutdown, SIGHUP when its terminal
/// goes, SIGINT for Ctrl+C) into a call of `request` on the event loop, so that the program ends as
/// if its window had been closed: forms close, the logout is logged and the quick backups are made.
///
/// The handler does nothing but write one byte; the call follows when the loop next runs. While the
/// object lives, the signals no longer end the process; its end puts the earlier handlers back.
class TerminationRequest : public QObject {
public:
    explicit TerminationRequest(std::function<void()> request);
    ~TerminationRequest() override;
    Q_DISABLE_COPY_MOVE(TerminationRequest)

private:
    std::function<void()> m_request;
};

} // namespace zepo
