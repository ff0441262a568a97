/*
 * Builds the encoder command for one batch job by filling a JobInput from the job and settings,
 * resolving the profile with buildJobArguments, and handing the result with input, seek and output
 * path to convertArgumentList.
 */
#include "engine/JobCommand.h"

#include "engine/BatchJob.h"
#include "engine/EncoderArguments.h"
#include "engine/JobArguments.h"
#include "engine/TaskArguments.h"

#include <QFileInfo>

JobCommand jobCommand(const BatchJob &job, const QString &outputPath, const BatchSettingsSnapshot &settings)
{
    JobInput input;
    input.inputPath = job.inputPath;
    input.streams = job.streams;
    input.streamsKnown = job.streamsKnown;
    input.startSec = job.seeks ? job.startSec : 0;
    input.copyFitting = settings.copyFitting;
    // Exact cutting applies to any seek or cut unless fast cutting is on.
    input.exactCut = (job.seeks || job.cuts) && !settings.fastCut;
    // Clamped so a stray mode stays valid: 5 becomes Source, -1 Auto.
    const auto timing = static_cast<FrameTiming>(qBound(0, settings.syncMode, 2));
    JobArguments built = buildJobArguments(job.profileArguments, input, QFileInfo(outputPath).suffix(), timing);
    if (job.cuts)
        built.arguments << QStringLiteral("-t") << clipSecondsText(job.clipLengthSec);
    JobCommand command;
    command.arguments = convertArgumentList(job.inputPath, jobSeekText(job), built.arguments, outputPath);
    command.notes = built.notes;
    command.copied = built.copied;
    command.encoded = built.encoded;
    return command;
}
