/*
 * Hands a termination signal over to the event loop. `announce` writes a byte to one socket of a
 * pair, the notifier on the other wakes the loop, and its slot puts the earlier handlers back
 * before it calls the request. Sockets and saved handlers belong to the whole process, so one
 * object at a time does the catching.
 */
#include "platform/termination.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zepo {
namespace {

constexpr std::array signals{SIGTERM, SIGHUP, SIGINT};

// A signal handler may only touch what is async-signal-safe, so it writes to a socket that the
// event loop watches.
int sockets[2] = {-1, -1};
bool caught = false;
std::array<struct sigaction, signals.size()> earlier{};

void announce(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(sockets[0], &byte, 1);
}

void stopCatching()
{
    if (!std::exchange(caught, false))
        return;
    for (std::size_t i = 0; i < signals.size(); ++i)
        ::sigaction(signals[i], &earlier[i], nullptr);
}

} // namespace

TerminationRequest::TerminationRequest(std::function<void()> request) : m_request(std::move(request))
{
    // An object that finds the sockets taken, or cannot open them, gets no notifier; by that the
    // destructor knows that it has nothing to undo.
    if (sockets[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        [[maybe_unused]] const auto read = ::read(sockets[1], bytes, sizeof bytes);
        if (!caught)
            return;
        stopCatching();
        m_request();
    });

    struct sigaction action {};
    action.sa_handler = announce;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < signals.size(); ++i)
        ::sigaction(signals[i], &action, &earlier[i]);
    caught = true;
}

TerminationRequest::~TerminationRequest()
{
    if (!findChild<QSocketNotifier*>())
        return;
    // The handlers go first, or a late signal would write to a closed descriptor.
    stopCatching();
    ::close(sockets[0]);
    ::close(sockets[1]);
    sockets[0] = sockets[1] = -1;
}

} // namespace zepo
