#pragma once

#include "engine/BatchSettings.h"
#include "platform/AppLayout.h"

#include <QString>
#include <QStringList>

// What a conversion session is made with.
struct SessionSetup {
    AppLayout layout;
    // The file the task list is kept in across runs; empty: the list is not
    // kept (the command-line program).
    QString queueFile;
    // Empty: encoderPathFor(layout.programDir).
    QString encoderPath;
    // Where the encoder's logs go; empty: the layout's logDir. A
    // session whose logs nobody can open (the command-line program) gives a
    // folder of its own, so that it never writes over the window's.
    QString logFolder;
};

// What Start hands the session: everything a batch takes from the controls,
// fixed for the whole batch.
struct BatchRequest {
    QString outputDir;
    // "." + the profile's Type.
    QString extension;
    // The profile's arguments with the choices made for this batch.
    QStringList profileArguments;
    BatchSettingsSnapshot settings;
};

// How a session answers Start. Every answer but Started and WaitingForProbes
// leaves every task as it was.
enum class StartVerdict {
    Started,
    // Some inputs are still being placed or probed; the batch starts by
    // itself once they are.
    WaitingForProbes,
    AlreadyRunning,
    NoTasks,
    OutputFolderMissing,
    EncoderMissing,
    // Every task is complete: nothing is left to convert.
    AllComplete,
    // Every task is complete or Unreadable, at least one Unreadable: nothing
    // is left that the encoder could convert.
    NothingToConvert,
    // The output folder exists but no file can be made in it.
    OutputFolderNotWritable,
};

// How a batch ended. failed and total count the Unreadable tasks the batch
// passed by as failed ones.
struct BatchOutcome {
    enum Kind { Finished, Stopped, FailedToStart } kind = Finished;
    int failed = 0;
    int warned = 0;  // complete with warnings
    int total = 0;
    // What to tell the user: the summary of a finished batch, the stop, or
    // why the encoder could not be started.
    QString message;
};
