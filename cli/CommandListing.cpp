/*
 * Builds the encoder command line for each job, naming outputs the way a running batch would. All
 * inputs are gathered first, so that no target may land on any of them. The set of written targets
 * grows as each job is named, so a later job steers clear of every earlier target. A job whose
 * streams do not fit gets only a refusal and claims no name.
 */
#include "cli/CommandListing.h"

#include "engine/JobCommand.h"
#include "engine/JobNaming.h"
#include "engine/OutputNaming.h"
#include "engine/StreamFit.h"

QList<ListedCommand> listCommands(const QList<BatchJob> &jobs, const BatchSettingsSnapshot &settings,
                                  const QStringList &otherInputs)
{
    QStringList inputs = otherInputs;
    for (const BatchJob &job : jobs)
        inputs << job.inputPath;
    // Built once from otherInputs plus every job's input, so a job cannot write over an input that
    // comes later in the list.
    const BatchTargets inputTargetSet = inputTargets(inputs);
    BatchTargets written;

    QList<ListedCommand> commands;
    for (const BatchJob &job : jobs) {
        ListedCommand command;
        command.id = job.id;
        // A refused job gets no target or arguments and does not reserve a path, so its name stays
        // free for the jobs after it.
        if (const QString mismatch = streamMismatch(job); !mismatch.isEmpty()) {
            command.refusal = mismatch;
            commands << command;
            continue;
        }
        OutputNaming naming = jobNaming(job, settings.renameExisting);
        naming.written = written;
        naming.inputs = inputTargetSet;
        command.target = taskOutputPath(naming);
        written.add(command.target);
        command.arguments = jobCommand(job, command.target, settings).arguments;
        commands << command;
    }
    return commands;
}
