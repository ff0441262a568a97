#pragma once

#include <QString>

// One task as code works on it: the eleven texts a task-list row stores, and
// the seconds of six of its time texts, derived when the row is read and
// never stored (-1 for a text that is not a time).
struct ltvItemData {
    QString InputFile, Length, Size, Status, NewFilename, NewExt, FullStart, FullEnd, ClipLength, StartTime, EndTime;
    double LengthSec = 0, FullStartSec = 0, FullEndSec = 0, ClipLengthSec = 0, StartSec = 0, EndSec = 0;
};

// The only status texts a task shows.
namespace TaskStatus {
inline const QString Added = QStringLiteral("OK");
inline const QString Converting = QStringLiteral("Converting");
inline const QString Complete = QStringLiteral("Complete");
inline const QString Stopped = QStringLiteral("Stop");
// The encoder could not read the input; the row's tooltip says why, and a
// batch passes it by.
inline const QString Unreadable = QStringLiteral("Unreadable");
} // namespace TaskStatus
