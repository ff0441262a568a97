#pragma once

#include "tasks/Task.h"

#include <QString>

namespace TestSupport {

// A task as it stands once the probe has answered: a 160x120 input of
// lengthSec seconds, the whole of it as the range, its output an .mp4.
Task probedTask(const QString &input, TaskStatus status = TaskStatus::Ready, double lengthSec = 2);

} // namespace TestSupport
