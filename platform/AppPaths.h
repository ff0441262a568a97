#pragma once

#include <QString>

// Where the program's files are. appDirectory always ends in "/".
QString appDirectory();
// The encoder: appDirectory + "wmaspi.dll" when that file exists and is executable,
// otherwise the "ffmpeg" found on PATH (or the bare name, which then fails to
// start and is reported as such).
QString encoderPathFor(const QString &appDir);
// The probe helper: appDir + "kelvane-probe" when that is an executable
// file (a build folder), else the installed one at
// appDir + "../libexec/kelvane/kelvane-probe"; empty when neither exists.
QString probeHelperPathFor(const QString &appDir);
