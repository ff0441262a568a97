#include "cli/CommandListing.h"

#include "engine/EncoderArguments.h"
#include "engine/OutputNaming.h"
#include "engine/StreamFit.h"
#include "engine/TaskArguments.h"
#include "platform/PathText.h"

#include <QFileInfo>

QList<ListedCommand> listCommands(const QList<BatchJob> &jobs, const BatchSettingsSnapshot &settings,
                                  const QStringList &otherInputs)
{
    QStringList inputs = otherInputs;
    for (const BatchJob &job : jobs)
        inputs << job.inputPath;
    const BatchTargets inputTargetSet = inputTargets(inputs);
    BatchTargets written;
    const auto timing = static_cast<FrameTiming>(qBound(0, settings.syncMode, 2));

    QList<ListedCommand> commands;
    for (const BatchJob &job : jobs) {
        ListedCommand command;
        command.id = job.id;
        if (const QString mismatch = streamMismatch(job); !mismatch.isEmpty()) {
            command.refusal = mismatch;
            commands << command;
            continue;
        }
        OutputNaming naming;
        naming.outputDir = ensureTrailingSeparator(job.outputDir);
        naming.newName = job.newName;
        naming.newExt = job.newExt;
        naming.currentExt = job.extension;
        naming.inputFile = job.inputPath;
        naming.taskNumber = job.number;
        naming.renameExisting = settings.renameExisting;
        naming.written = written;
        naming.inputs = inputTargetSet;
        command.target = taskOutputPath(naming);
        written.add(command.target);
        const JobArguments built = jobArguments(job, QFileInfo(command.target).suffix(), timing);
        command.arguments = convertArgumentList(job.inputPath, jobSeekText(job), built.arguments, command.target);
        commands << command;
    }
    return commands;
}
