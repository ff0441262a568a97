#include "shell/SessionTexts.h"

#include "engine/BatchRunner.h"

#include <QCoreApplication>

namespace SessionTexts {

QString verdictCaption(StartVerdict verdict)
{
    switch (verdict) {
    case StartVerdict::OutputFolderMissing:
        return BatchTexts::OutputDirMissingCaption();
    case StartVerdict::EncoderMissing:
        return BatchTexts::EncoderMissingCaption();
    case StartVerdict::NoTasks:
    case StartVerdict::AllComplete:
    case StartVerdict::Started:
    case StartVerdict::WaitingForProbes:
    case StartVerdict::AlreadyRunning:
        break;
    }
    return QString();
}

QString verdictText(StartVerdict verdict, const QString &encoderPath)
{
    switch (verdict) {
    case StartVerdict::OutputFolderMissing:
        return BatchTexts::OutputDirMissingText();
    case StartVerdict::EncoderMissing:
        return BatchTexts::EncoderMissingText(encoderPath);
    case StartVerdict::NoTasks:
        return QCoreApplication::translate("SessionTexts", "The task list is empty.");
    case StartVerdict::AllComplete:
        return QCoreApplication::translate("SessionTexts", "Every task in the list is complete.");
    case StartVerdict::Started:
    case StartVerdict::WaitingForProbes:
    case StartVerdict::AlreadyRunning:
        break;
    }
    return QString();
}

QString stoppedCaption()
{
    return BatchTexts::StoppedCaption();
}

QString stoppedText()
{
    return BatchTexts::StoppedText();
}

QString probingUnavailableText()
{
    return BatchTexts::ProbingUnavailableText();
}

} // namespace SessionTexts
