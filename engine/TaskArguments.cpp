#include "engine/TaskArguments.h"

#include "engine/BatchJob.h"
#include "engine/EncoderArguments.h"
#include "engine/TimeText.h"

#include <cstdlib>

JobArguments jobArguments(const BatchJob &job, const QString &containerExtension, FrameTiming timing)
{
    JobInput input;
    input.inputPath = job.inputPath;
    input.streams = job.streams;
    input.streamsKnown = job.streamsKnown;
    input.startSec = job.seeks ? job.startSec : 0;
    JobArguments built = buildJobArguments(job.argumentString, input, containerExtension, timing);
    if (job.cuts)
        built.arguments << QStringLiteral("-t") << clipSecondsText(job.clipLengthSec);
    return built;
}

QString jobSeekText(const BatchJob &job)
{
    return job.seeks ? secondsToTimeText(job.startSec) : QString();
}

QString jobArgumentString(const QString &batchArguments, const BatchJob &job)
{
    if (!job.cuts)
        return batchArguments;
    return batchArguments + QStringLiteral(" -t ") + clipSecondsText(job.clipLengthSec);
}

QString clipSecondsText(double seconds)
{
    const long long tenths = roundHalfEven(seconds * 10.0);
    const long long whole = tenths / 10;
    const long long digit = std::llabs(tenths % 10);
    QString text = QString::number(whole);
    if (tenths < 0 && whole == 0)
        text.prepend(QLatin1Char('-'));
    if (digit != 0)
        text += QLatin1Char('.') + QString::number(digit);
    return text;
}
