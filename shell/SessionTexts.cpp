/*
 * Turns a session's Start verdicts and batch stops into the caption and message a front end shows.
 * The stop texts and the missing-output-folder and missing-encoder texts come from BatchTexts, so
 * they match what the engine says; the rest are translated here in the "SessionTexts" context.
 * Caption and text are separate calls, and an empty string means that part has nothing to show.
 */
#include "shell/SessionTexts.h"

#include "engine/BatchRunner.h"

#include <QCoreApplication>

namespace SessionTexts {

QString verdictCaption(StartVerdict verdict)
{
    // NoTasks and AllComplete have a text but no caption, so a front end showing both parts shows
    // their message under an empty title.
    switch (verdict) {
    case StartVerdict::OutputFolderMissing:
        return BatchTexts::OutputDirMissingCaption();
    case StartVerdict::EncoderMissing:
        return BatchTexts::EncoderMissingCaption();
    case StartVerdict::OutputFolderNotWritable:
        return QCoreApplication::translate("SessionTexts", "Output folder not writable");
    case StartVerdict::NothingToConvert:
        return QCoreApplication::translate("SessionTexts", "Nothing to convert");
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
    // Started, WaitingForProbes and AlreadyRunning fall through to an empty text, matching their
    // empty caption.
    switch (verdict) {
    case StartVerdict::OutputFolderMissing:
        return BatchTexts::OutputDirMissingText();
    case StartVerdict::EncoderMissing:
        return BatchTexts::EncoderMissingText(encoderPath);
    case StartVerdict::NoTasks:
        return QCoreApplication::translate("SessionTexts", "The task list is empty.");
    case StartVerdict::AllComplete:
        return QCoreApplication::translate("SessionTexts", "Every task in the list is complete.");
    case StartVerdict::NothingToConvert:
        return QCoreApplication::translate("SessionTexts",
                                           "Every task is already converted. Use Convert Again to convert one again.");
    case StartVerdict::OutputFolderNotWritable:
        return QCoreApplication::translate("SessionTexts", "Nothing can be written into the output folder.");
    case StartVerdict::Started:
    case StartVerdict::WaitingForProbes:
    case StartVerdict::AlreadyRunning:
        break;
    }
    return QString();
}

QString outputFolderNotWritableText(const QString &dir, const QString &reason)
{
    // %1 is the folder as given and %2 the reason. The two-argument arg fills both in one pass, so
    // a "%2" inside the folder's name is not replaced by the reason.
    return QCoreApplication::translate("SessionTexts",
                                       "Nothing can be written into the output folder \"%1\": %2\nChoose another "
                                       "output folder; no task has been converted.")
        .arg(dir, reason);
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
