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
    // The streams written as they are and those encoded, one text each;
    // both empty when the input's streams are not known.
    QStringList copied;
    QStringList encoded;
};

// The command that converts job into outputPath, whose extension names the
// container written. The batch's settings give the frame timing and whether
// streams that fit are copied; a job with a range copies its video only with
// the fast cut (see buildJobArguments).
JobCommand jobCommand(const BatchJob &job, const QString &outputPath, const BatchSettingsSnapshot &settings);
