#pragma once

#include <QString>

// What decides where a task's output goes.
struct OutputNaming {
    QString OutputDir;    // ends with "/"
    QString NewFilename;  // the task's output base name
    QString NewExt;       // the task's own extension (".mp4"); may be empty
    QString CurrentExt;   // the loaded profile's extension
    QString InputFile;
    int TaskNumber = 1;   // the task's row + 1
    bool RenameExisting = false;  // "Not overwrite" chosen in the settings
};

// OutputDir + NewFilename + CurrentExt, or the numbered name
// OutputDir + NewFilename + "_" + N + extension when that path exists under
// RenameExisting or is the input itself. The numbered name uses NewExt, or
// CurrentExt when the task has none. N starts at TaskNumber and counts on
// while the numbered name is taken (under RenameExisting) or is the input, so
// no existing file is replaced under RenameExisting and the input never is.
QString TaskOutputPath(const OutputNaming &naming);

// The hidden file beside target that the encoder writes while it runs:
// "dir/.name.part-PID.ext", keeping target's extension so that the encoder
// picks the same container.
QString PartialOutputPath(const QString &target, qint64 pid);

// Whether a and b name the same file: canonical paths when both exist,
// otherwise the cleaned absolute paths.
bool IsSameFile(const QString &a, const QString &b);

// Whether something (a file, a directory, a dangling link) has this name.
bool IsPathTaken(const QString &path);
