#pragma once

#include <QString>

// Where the program's files are. AppDir always ends in "/".
QString AppDir();
// The encoder: AppDir + "wmaspi.dll" when that file exists and is executable,
// otherwise the "ffmpeg" found on PATH (or the bare name, which then fails to
// start and is reported as such).
QString EncoderPathFor(const QString &appDir);
