#include "platform/ChildProcess.h"

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

void endWithParent(QProcess &process)
{
    process.setChildProcessModifier([parentPid = ::getpid()] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A group of its own: Ctrl+C in a terminal goes to the terminal's
        // whole foreground group, and an encoder that got it too would end
        // on its own and be taken for a failure instead of a stop. Kelvane
        // ends its children itself when it is interrupted.
        ::setpgid(0, 0);
        if (::getppid() != parentPid)
            ::_exit(127);
    });
}
