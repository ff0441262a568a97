#pragma once

#include "engine/BatchJob.h"
#include "engine/OutputNaming.h"

// How a job's output is named: its folder (with a trailing separator), name,
// extensions, input and place in the list, and the batch's overwrite rule.
// The targets already taken (written, inputs) are the caller's to fill.
OutputNaming jobNaming(const BatchJob &job, bool renameExisting);
