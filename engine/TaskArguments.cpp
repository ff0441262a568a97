/*
 * Formats a job's seek start and a clip length in seconds as the texts its encoder arguments use.
 */
#include "engine/TaskArguments.h"

#include "engine/BatchJob.h"
#include "engine/TimeText.h"

#include <cstdlib>

QString jobSeekText(const BatchJob &job)
{
    return job.seeks ? secondsToTimeText(job.startSec) : QString();
}

QString clipSecondsText(double seconds)
{
    const long long tenths = roundHalfEven(seconds * 10.0);
    const long long whole = tenths / 10;
    const long long digit = std::llabs(tenths % 10);
    QString text = QString::number(whole);
    // Integer division loses the sign when the whole part is 0: -0.3 gives tenths -3 and whole 0,
    // so the "-" is put back to give "-0.3".
    if (tenths < 0 && whole == 0)
        text.prepend(QLatin1Char('-'));
    if (digit != 0)
        text += QLatin1Char('.') + QString::number(digit);
    return text;
}
