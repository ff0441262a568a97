/*
 * Turns SIGTERM and SIGHUP into an event-loop callback through a socket pair. The handler writes a
 * byte into one end, and a QSocketNotifier on the other end drains it and runs onEnd.
 */
#include "shell/ui/SessionEnd.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// These stay -1 until the pair exists. The handler writes to [0] and the notifier reads [1].
int g_pipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // write may change errno, so it is restored for the interrupted code.
    const int saved = errno;
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

bool installHandlerOnce()
{
    if (g_pipe[0] >= 0)
        return true;
    // Non-blocking, so a full buffer drops the byte instead of stalling the handler, and the drain
    // loop ends once the socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    return true;
}

} // namespace

void watchSessionEnd(QObject *context, std::function<void()> onEnd)
{
    if (!installHandlerOnce())
        return;
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onEnd = std::move(onEnd)] {
        char bytes[16];
        while (::read(g_pipe[1], bytes, sizeof bytes) > 0) {
        }
        if (onEnd)
            onEnd();
    });
}
