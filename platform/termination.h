#pragma once

#include <QObject>

#include <functional>

namespace zepo {

/// Turns the system's request to end the program (SIGTERM at shutdown, SIGHUP when its terminal
/// goes, SIGINT for Ctrl+C) into a call of `request` on the event loop, so that the program ends as
/// the user would end it: forms close without saving, the logout is logged and the quick backups
/// are made.
///
/// The handler does nothing but write one byte; the call follows when a loop next runs. Only the
/// first signal is caught: should the program still be busy, a second one ends the process at once.
class TerminationRequest : public QObject {
public:
    explicit TerminationRequest(std::function<void()> request);
    ~TerminationRequest() override;
    Q_DISABLE_COPY_MOVE(TerminationRequest)

private:
    std::function<void()> m_request;
};

} // namespace zepo
