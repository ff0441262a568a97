/*
 * Compares the kinds of stream a probed input holds with what the job's profile switches let the
 * encoder write. It returns an empty text when a stream would be written, otherwise a translated
 * sentence naming the output kind taken from the job's extension.
 */
#include "engine/StreamFit.h"

#include "engine/BatchJob.h"

#include <QCoreApplication>

QString streamMismatch(const BatchJob &job)
{
    // An input no probe could list is left for the encoder to judge.
    if (!job.streamsKnown || job.streams.isEmpty())
        return {};
    const bool hasVideo = !streamsOfKind(job.streams, MediaStream::Kind::Video).isEmpty();
    const bool hasAudio = !streamsOfKind(job.streams, MediaStream::Kind::Audio).isEmpty();
    const QStringList &switches = job.profileArguments;
    // QStringList::contains matches whole arguments only, so a profile makes video unless "-vn"
    // stands alone among its switches.
    const bool makesVideo = !switches.contains(QStringLiteral("-vn"));
    const bool makesAudio = !switches.contains(QStringLiteral("-an"));
    if ((makesVideo && hasVideo) || (makesAudio && hasAudio))
        return {};
    // The kind of file the profile makes, as users know it: "GIF", "MP3".
    QString kind = job.extension;
    // An extension of ".gif" becomes "GIF"; one without a leading dot is only upper-cased.
    if (kind.startsWith(QLatin1Char('.')))
        kind.remove(0, 1);
    kind = kind.toUpper();
    if (makesVideo && !makesAudio)
        return QCoreApplication::translate("StreamFit", "This file has no video, and the profile makes only video (%1).")
            .arg(kind);
    if (makesAudio && !makesVideo)
        return QCoreApplication::translate("StreamFit", "This file has no audio, and the profile makes only audio (%1).")
            .arg(kind);
    if (makesVideo && makesAudio)
        return QCoreApplication::translate("StreamFit", "This file has neither video nor audio to convert.");
    // Reached only when the switches hold both "-vn" and "-an".
    return QCoreApplication::translate("StreamFit",
                                       "The profile turns off both video and audio (%1), so nothing would be written.")
        .arg(kind);
}
