/*
 * Builds a test task from newTask with a fixed frame size, the given status and length, and a
 * range spanning the whole length.
 */
#include "ProbedTask.h"

namespace TestSupport {

Task probedTask(const QString &input, TaskStatus status, double lengthSec)
{
    Task task = newTask(input, QStringLiteral(".mp4"));
    task.status = status;
    task.lengthSec = lengthSec;
    task.frameSize = QStringLiteral("160x120");
    task.startSec = 0;
    task.endSec = lengthSec;
    return task;
}

} // namespace TestSupport
