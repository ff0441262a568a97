#pragma once

#include "engine/MediaStream.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One conversion of a batch, fixed when the batch starts.
struct BatchJob {
    quint64 id = 0;  // the caller's (a task id); reports name the job by it
    QString inputPath;
    QString outputDir;  // ends with "/"
    QString newName;    // the output's base name
    QString newExt;     // the extension the user typed for the task; may be empty
    QString extension;  // the profile's, for a task without one of its own
    int number = 1;     // the task's place in its list, from 1: the first index of a numbered name
    double startSec = 0;
    double clipLengthSec = 0;
    bool seeks = false;  // starts later than the input: the start goes to the encoder
    bool cuts = false;   // the clip is not the whole input: its length goes to the encoder
    // The profile's arguments, built once for the batch; the job's own
    // (range, streams, filters) are added as arguments of their own.
    QStringList profileArguments;
    // The input's streams as the probe told them (see Task); streamsKnown is
    // false when it could not tell (the encoder then finds out).
    QList<MediaStream> streams;
    bool streamsKnown = false;
};

// How a job ended. NotStarted: there was no encoder to run it.
// CompleteWithWarnings: written, but shorter than asked or made from damaged
// input.
enum class JobResult { Complete, Failed, Stopped, NotStarted, CompleteWithWarnings };
Q_DECLARE_METATYPE(JobResult)
