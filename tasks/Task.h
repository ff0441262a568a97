#pragma once

#include "engine/MediaStream.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ProbeResult;

// CompleteWithWarnings: the output was written, but it is shorter than the
// range asked for or the encoder met damaged input on the way.
enum class TaskStatus { Ready, Converting, Complete, Stopped, Failed, Unreadable, CompleteWithWarnings };

// Whether the task's output was written: Complete, with warnings or not.
bool isFinished(TaskStatus status);

// The status's stable English name, the same in every language: what files
// store and code compares.
QString taskStatusName(TaskStatus status);
// The text the task list shows for a status, in the user's language.
QString taskStatusText(TaskStatus status);
// The same, with a converting task's position when it is known (0 to 100):
// "Converting 42%".
QString taskStatusText(TaskStatus status, int percent);

// One conversion as the task list holds it. Times are seconds; a negative
// length or end stands for "not known" (not probed yet, or the encoder could
// not tell). The clip is what lies between start and end.
struct Task {
    quint64 id = 0;  // given by the task list, never reused; 0 for no task
    QString inputPath;
    double lengthSec = -1;  // the whole input
    // The frame size a player shows ("1024x576" for anamorphic PAL, "720x1280"
    // for a portrait phone clip); empty for an input without video.
    QString frameSize;
    // The size the frames are coded at, when it differs from frameSize.
    QString codedSize;
    // The range to convert. Before the probe has answered, the start is
    // unknown as well.
    double startSec = -1;
    double endSec = -1;
    TaskStatus status = TaskStatus::Ready;
    int convertPercent = -1;  // how far a converting task has come; -1 for not known
    // Why the task failed or its input is unreadable, in the encoder's words,
    // or what a task complete with warnings fell short of.
    QString failureDetail;
    // What the probe told about the input beyond its length and size (see
    // ProbeResult); shown in the row's tooltip.
    QString container;
    QString videoCodec;
    QString audioCodec;
    int audioChannels = 0;
    int bitRateKbps = 0;
    // Every stream, and the video's field order ("progressive", "tt", ...;
    // empty when not known). streamsKnown is false until a probe has told
    // them (a task restored from the queue file has not been probed).
    QList<MediaStream> streams;
    bool streamsKnown = false;
    QString fieldOrder;
    // What the last conversion of this task left out of its output, and why.
    QStringList outputNotes;
    // Which streams its last conversion copied as they are and which it
    // encoded (see BatchRunner::streamsChosen).
    QStringList copiedStreams;
    QStringList encodedStreams;
    // Converting, with every stream copied.
    bool isCopying() const
    {
        return status == TaskStatus::Converting && !copiedStreams.isEmpty() && encodedStreams.isEmpty();
    }
    QString newName;  // the output's base name, without folder or extension
    // The extension the user typed for this task's output, with its "."; empty
    // while the output takes the batch's profile's type (see outputExtension).
    QString newExt;
    // Where the encoder of a converting task writes (the runner's hidden
    // partial file); empty otherwise. Kept so that a run killed meanwhile
    // leaves nothing behind once the program starts again.
    QString partialPath;

    double clipLengthSec() const { return endSec - startSec; }
    // Whether the range starts later than the input or ends elsewhere.
    bool startsLate() const { return startSec > 0; }
    bool isCut() const { return clipLengthSec() != lengthSec; }

    friend bool operator==(const Task &, const Task &) = default;
};

// A task for an input just added: "OK", named after the input's file without
// its extension, with newExt, its length and range unknown until probed.
Task newTask(const QString &inputPath, const QString &newExt = QString());

// The extension a task's output is written with: the one the user typed for
// it, otherwise profileExt (the batch's profile's type, ".mp4"). Numbered
// names, the New Filename cell and the written file all take this one.
QString outputExtension(const Task &task, const QString &profileExt);

// What a probe learned: the length (a length text that is no time stays
// unknown), the frame size, the tooltip's facts, and the whole input as the
// range. An input the
// encoder refused becomes "Unreadable" with the encoder's reason as its
// detail. The name, the extension and any other status stay as they are.
void applyProbe(Task &task, const ProbeResult &result);
