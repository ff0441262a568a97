/*
 * Fills a naming record from a job: its output folder given a trailing separator, its name,
 * extensions, input path and number, plus the batch's overwrite choice.
 */
#include "engine/JobNaming.h"

#include "platform/PathText.h"

OutputNaming jobNaming(const BatchJob &job, bool renameExisting)
{
    OutputNaming naming;
    naming.outputDir = ensureTrailingSeparator(job.outputDir);
    naming.newName = job.newName;
    naming.newExt = job.newExt;
    naming.currentExt = job.extension;
    naming.inputFile = job.inputPath;
    naming.taskNumber = job.number;
    naming.renameExisting = renameExisting;
    return naming;
}
