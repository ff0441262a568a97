#pragma once

#include <QString>

#include "engine/JobArguments.h"

#include <QStringList>

struct BatchJob;

// The per-job part of an encoder command line. The batch's argument string
// is built once; a job adds its own range switches, which never carry over
// to the next job.

// The start time to seek to before the input as a time text, or empty when
// the job starts where its input starts.
QString jobSeekText(const BatchJob &job);

// The encoder's arguments between the job's input and its output: the
// profile's switches made fit for this input and the output's container
// (buildJobArguments), then "-t" and the clip length when the job cuts.
JobArguments jobArguments(const BatchJob &job, const QString &containerExtension, FrameTiming timing);

// batchArguments, then " -t " and the clip length when the job's clip is
// shorter or longer than its whole input.
QString jobArgumentString(const QString &batchArguments, const BatchJob &job);

// Seconds rounded to tenths (halves to even), written with "." and the tenths
// digit only when it is not 0: 2.5 gives "2.5", 3.04 gives "3".
QString clipSecondsText(double seconds);
