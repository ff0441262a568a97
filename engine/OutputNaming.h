#pragma once

#include "platform/Result.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Paths one batch must not write: the outputs it has written, or its tasks'
// inputs. A move onto a path replaces whatever has that name in that folder,
// so two spellings of one folder (a link, "..") name the same output, while a
// link as the output itself is the link and not what it points at.
class BatchTargets final
{
public:
    void add(const QString &path);
    bool contains(const QString &path) const;
    void clear() { m_keys.clear(); }

private:
    QSet<QString> m_keys;
};

// What decides where a task's output goes.
struct OutputNaming {
    QString outputDir;    // ends with "/"
    QString newName;      // the task's output base name
    QString newExt;       // the extension the user typed for the task (".mkv"); may be empty
    QString currentExt;   // the batch's profile's extension, when the task has none of its own
    QString inputFile;
    int taskNumber = 1;   // the task's row + 1
    bool renameExisting = false;  // "Not overwrite" chosen in the settings
    BatchTargets written;  // this batch's outputs so far: never a target again
    BatchTargets inputs;   // every task's input in this batch (inputTargets): never a target
};

// The names through which a move would replace one of these inputs: each
// input as named, and the file it leads to when a link is on its way there.
BatchTargets inputTargets(const QStringList &inputFiles);

// outputDir + newName + extension, or the numbered name
// outputDir + newName + "_" + N + extension when that path exists under
// renameExisting, is the input itself or is in written or inputs. Both use
// the same extension: newExt, or currentExt when the task has none. N starts at
// taskNumber and counts on while the numbered name is taken (under
// renameExisting), is the input or is in written or inputs, so no existing file
// is replaced under renameExisting, no input of the batch ever is, and no batch
// writes one path twice. Under overwrite any other file from before the batch
// is replaced, numbered or not.
QString taskOutputPath(const OutputNaming &naming);

// Where the encoder writes target while it runs: a file of target's name in
// a new hidden folder beside it, ".kelvane.part-PID-XXXXXX", made with mode
// 0700 under a name no one can guess. Nobody else can place anything in it,
// so the encoder cannot be led through a planted link to write elsewhere,
// and the name is no longer than target's. Empty, with the system's reason
// in *error, when the folder cannot be made.
Result<QString> makePartialOutput(const QString &target, qint64 pid);

// Removes a partial file that makePartialOutput gave and its folder, or the
// folder alone once the file has been moved away.
void removePartialOutput(const QString &partial);

// Removes the partial outputs in dir that a run of this program left behind
// when it was killed: folders of this user named as makePartialOutput names
// them, and regular files named ".name.part-PID.ext" as earlier versions
// wrote them, whose process no longer runs. A partial of a running process
// (this one, another instance, or an unrelated process that reuses a dead
// one's id) is left alone, and so is anything else in dir.
void removeStalePartials(const QString &dir);

// Removes the partial output that a run of this program, killed meanwhile,
// was writing at partial (as the kept task list recorded it) with its
// folder. Only a folder named as makePartialOutput names them, of this user,
// no link, whose process no longer runs, is touched; anything else (a path
// from a damaged list, a partial of a running copy) is left alone. Returns
// whether it was removed.
bool removeLeftPartialOutput(const QString &partial);

// Whether something (a file, a directory, a dangling link) has this name.
bool isPathTaken(const QString &path);
