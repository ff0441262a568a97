#pragma once

#include "engine/ProbeParser.h"
#include "tasks/TaskRecord.h"

// The record a newly added input gets from its probe: status "OK", or
// "Unreadable" when the encoder refused the input, the file's name without
// extension as new name, currentExt as extension, and the whole length as
// its range.
ltvItemData NewTaskRecord(const QString &path, const ProbeResult &probe, const QString &currentExt);
