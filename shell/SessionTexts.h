#pragma once

#include "shell/SessionSetup.h"

#include <QString>

// The texts a front end shows for what a conversion session answers, so
// that the window and the command line say the same.
namespace SessionTexts {
// Empty for Started, WaitingForProbes and AlreadyRunning, which need no
// words. The window says nothing for NoTasks and asks instead of telling for
// AllComplete; the texts are for a front end that only tells.
QString verdictCaption(StartVerdict verdict);
QString verdictText(StartVerdict verdict, const QString &encoderPath);
// Why Start refused an output folder it cannot write into.
QString outputFolderNotWritableText(const QString &dir, const QString &reason);
QString stoppedCaption();
QString stoppedText();
// Neither the encoder nor the probe helper is there.
QString probingUnavailableText();
} // namespace SessionTexts
