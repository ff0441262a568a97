#pragma once

#include "engine/BatchJob.h"
#include "engine/BatchSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// A job's encoder command as a shell would run it on its own: written
// straight to its final name, with no partial file and no move, so that any
// job runner (GNU parallel, a cluster's queue) can take the lines as they are.
struct ListedCommand
{
    quint64 id = 0;
    QString target;
    QStringList arguments;  // empty when the job cannot run (refusal says why)
    QString refusal;
};

// The commands for jobs in order, named as a batch would name them: no two
// write one path, none writes over an input (of jobs or otherInputs), and
// under renameExisting none over an existing file.
QList<ListedCommand> listCommands(const QList<BatchJob> &jobs, const BatchSettingsSnapshot &settings,
                                  const QStringList &otherInputs);
