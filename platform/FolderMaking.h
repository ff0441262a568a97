#pragma once

#include <QString>

// Makes the folder path and any parents it lacks. Empty when the folder
// exists afterwards, otherwise the system's reason ("Permission denied").
QString makeFolderWithParents(const QString &path);
