#pragma once

#include <QString>

struct BatchJob;

// The per-job part of an encoder command line: a job adds its own range,
// which never carries over to the next job.

// The start time to seek to before the input as a time text, or empty when
// the job starts where its input starts.
QString jobSeekText(const BatchJob &job);

// Seconds rounded to tenths (halves to even), written with "." and the tenths
// digit only when it is not 0: 2.5 gives "2.5", 3.04 gives "3".
QString clipSecondsText(double seconds);
