#pragma once

#include <QString>

struct BatchJob;

// The per-job part of an encoder command line. The batch's argument string
// is built once; a job adds its own range switches, which never carry over
// to the next job.

// The streams every conversion takes, placed before the profile's own
// switches: " -map 0:V:0? -map 0:a:0?", the first video that is not an
// attached picture and the first audio stream, each only if there is one.
// The picture a tagged audio file carries as its cover is listed as a video
// stream, and converting it as video fails in most containers. When the
// profile turns the sound off (a separate "-an") the text is empty and the
// encoder chooses as it does by itself: a real video first, else the
// picture, which is all such an output can be made of.
QString streamSelectionText(const QString &batchArguments);

// The start time to seek to before the input as a time text, or empty when
// the job starts where its input starts.
QString jobSeekText(const BatchJob &job);

// batchArguments, then " -t " and the clip length when the job's clip is
// shorter or longer than its whole input.
QString jobArgumentString(const QString &batchArguments, const BatchJob &job);

// Seconds rounded to tenths (halves to even), written with "." and the tenths
// digit only when it is not 0: 2.5 gives "2.5", 3.04 gives "3".
QString clipSecondsText(double seconds);
