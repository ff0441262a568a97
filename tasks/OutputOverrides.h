#pragma once

#include "tasks/Task.h"

#include <QList>

class TaskListModel;

// A task's own output name and time range, as the three override rows show
// and take them.
struct OverrideValues {
    QString newFilename, startTime, endTime;
};

// What the rows show for a task: its new name with the extension its output
// will have (outputExtension), its start and its end as time texts (empty
// when not known).
OverrideValues overrideDisplay(const Task &task, const QString &currentExt);

// The longest file name the file system takes, in bytes (NAME_MAX).
inline constexpr int NameMaxBytes = 255;
// What a new file name may take of it, typed or taken from the input: a
// batch may number the name ("_" and up to 5 digits), and that must still
// fit; the rest is kept in hand.
inline constexpr int NewFilenameMaxBytes = NameMaxBytes - 20;

// Why a typed new file name cannot name a file in the output folder, as a
// sentence for the user; empty when it can. Refused: an empty or blank name
// (an extension alone among them), a "/" (a name is never a path), a control
// character, the names "." and "..", and a name too long for the file
// system: more than NewFilenameMaxBytes bytes of UTF-8 with the extension it
// is written with (its own, or currentExt when it has none).
QString newFilenameProblem(const QString &typed, const QString &currentExt);

// Checks the typed values against task and returns it updated. The name
// splits at its last "." into newName and newExt when what follows is a media
// type (one of acceptedExtensions); otherwise all of it is the newName and
// newExt is empty. A typed extension equal to currentExt (ignoring case)
// leaves newExt empty, so the output follows the batch's profile. A name
// newFilenameProblem refuses leaves both as they were. A time that is not a
// time, a start not before the end or not before the whole length, or an end
// not after the start or past the whole length (by more than the half tenth
// the rows round to; an end that far is kept as the length), keeps the stored
// one. A moved time is
// kept to the tenth of a second its text shows. A time typed as the rows
// show it, or naming the stored seconds, keeps the stored seconds exactly
// (the encoder's length has more digits than the rows show), so a rename
// leaves the range exactly as it was.
Task applyOverrides(const Task &task, const OverrideValues &typed, const QString &currentExt);

// Why applyOverrides keeps a typed time out, as sentences for the user (one
// per refused time, the input's length named for an end past it); empty
// when it takes both.
QString timeProblem(const Task &task, const OverrideValues &typed);

// Validates and stores the typed values into the first (lowest) of the
// selected rows. Returns that row, or -1 when none of them exists.
int storeOverrides(TaskListModel &model, const QList<int> &selectedRows, const OverrideValues &typed,
                   const QString &currentExt);
