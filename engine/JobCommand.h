#pragma once

#include "engine/BatchSettings.h"

#include <QString>
#include <QStringList>

struct BatchJob;

// A job's whole encoder command, for the batch to run or for a user to see.
struct JobCommand
{
    // Everything after the program: input (with the seek), the profile's
    // arguments made fit for this input and the output's container, the
    // job's range, and the output path.
    QStringList arguments;
    // Streams of the input the output does not get, one sentence each.
    QStringList notes;
};

// The command that converts job into outputPath, whose extension names the
// container written. The batch's settings give the frame timing.
JobCommand jobCommand(const BatchJob &job, const QString &outputPath, const BatchSettingsSnapshot &settings);
