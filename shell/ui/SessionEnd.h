#pragma once

#include <functional>

class QObject;

// Runs onEnd on the event loop when the process receives SIGTERM (the end of
// the session) or SIGHUP, so that the main window can close as if the user
// had closed it. The signal handler itself only writes a byte to a pipe.
// Installed once per process; the watch lives as long as context.
void watchSessionEnd(QObject *context, std::function<void()> onEnd);
