/*
 * Chooses where each task's output goes and manages the private folders the encoder writes into
 * meanwhile. Paths are compared through targetKey, which resolves the folder but not the file
 * name, so the taken names in BatchTargets match however the folder is spelled. taskOutputPath
 * picks the plain or a numbered name against existing files, the input, earlier outputs and all
 * inputs; makePartialOutput, removePartialOutput and the two stale-partial cleaners create and
 * clear the hidden part folders, leaving any whose process id still runs.
 */
#include "engine/OutputNaming.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The path a move onto path replaces: its folder resolved, its name kept.
QString targetKey(const QString &path)
{
    // The last part is kept as written, so an output that is itself a link keys as the link, not
    // its target.
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // Empty when the folder does not exist yet; then the cleaned path stands in, so
    // "/a/../b/x.mkv" still keys as "/b/x.mkv".
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return QDir(canonical.isEmpty() ? QDir::cleanPath(folder) : canonical).filePath(info.fileName());
}

// Whether a and b name the same file: canonical paths when both exist,
// otherwise the cleaned absolute paths.
bool isSameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    // For a path not yet on disk, "." and ".." are still folded, but links are not resolved.
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// Any error other than ESRCH counts as running, so in doubt a partial is left alone.
bool isProcessRunning(qint64 pid)
{
    // Signal 0 only asks whether the process exists; EPERM means it does but
    // belongs to someone else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

void BatchTargets::add(const QString &path)
{
    m_keys.insert(targetKey(path));
}

bool BatchTargets::contains(const QString &path) const
{
    // The empty check skips the file system lookups in targetKey when nothing has been added.
    return !m_keys.isEmpty() && m_keys.contains(targetKey(path));
}

BatchTargets inputTargets(const QStringList &inputFiles)
{
    BatchTargets targets;
    for (const QString &input : inputFiles) {
        targets.add(input);
        // Replacing the file a link leads to changes what the link reads.
        const QString file = QFileInfo(input).canonicalFilePath();
        if (!file.isEmpty())
            targets.add(file);
    }
    return targets;
}

bool isPathTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString taskOutputPath(const OutputNaming &n)
{
    // The same extension serves the plain and every numbered name.
    const QString ext = n.newExt.isEmpty() ? n.currentExt : n.newExt;
    const QString plain = n.outputDir + n.newName + ext;
    // Under overwrite an existing file does not block the plain name; only the input, earlier
    // outputs and inputs do.
    const bool replacesSomething = n.renameExisting && isPathTaken(plain);
    if (!replacesSomething && !isSameFile(plain, n.inputFile) && !n.written.contains(plain)
        && !n.inputs.contains(plain))
        return plain;

    // Starts at the task's number and counts up to the first free name: "/v/clip.mp4" taken under
    // renameExisting by task 3 tries "/v/clip_3.mp4", then "/v/clip_4.mp4", and so on.
    for (int number = n.taskNumber;; ++number) {
        const QString numbered = n.outputDir + n.newName + QLatin1Char('_') + QString::number(number) + ext;
        if (isSameFile(numbered, n.inputFile))
            continue;
        if (n.renameExisting && isPathTaken(numbered))
            continue;
        if (n.written.contains(numbered) || n.inputs.contains(numbered))
            continue;
        return numbered;
    }
}

Result<QString> makePartialOutput(const QString &target, qint64 pid)
{
    const QString name = fileNamePart(target);
    // Everything before the name, so dir keeps its trailing separator and the part folder lands
    // beside the target.
    const QString dir = target.left(target.size() - name.size());
    QByteArray folder = QFile::encodeName(dir + QStringLiteral(".kelvane.part-") + QString::number(pid)
                                          + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(folder.data()))
        return Failure{QString::fromLocal8Bit(std::strerror(errno))};
    // The target's own name inside the new folder.
    return QString(QFile::decodeName(folder) + QLatin1Char('/') + name);
}

void removePartialOutput(const QString &partial)
{
    if (partial.isEmpty())
        return;
    QFile::remove(partial);
    // rmdir removes only an empty folder, so the folder stays when the file could not be removed.
    QDir().rmdir(QFileInfo(partial).path());
}

bool removeLeftPartialOutput(const QString &partial)
{
    static const QRegularExpression folderName(QStringLiteral("^\\.kelvane\\.part-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    // A relative or uncleaned path (with "..", "." or doubled separators) is refused, so only the
    // exact recorded folder can be reached.
    if (partial.isEmpty() || !QDir::isAbsolutePath(partial) || QDir::cleanPath(partial) != partial)
        return false;
    const QString folder = QFileInfo(partial).path();
    const QRegularExpressionMatch match = folderName.match(QFileInfo(folder).fileName());
    if (!match.hasMatch())
        return false;
    const qint64 pid = match.captured(1).toLongLong();
    // Ten digits can exceed an int, and the cast to pid_t would then test another process; this
    // process's own folders are never removed here.
    if (pid > INT_MAX || pid == QCoreApplication::applicationPid() || isProcessRunning(pid))
        return false;
    struct stat info = {};
    // lstat does not follow links, so a link named like a part folder fails the directory test; a
    // folder of another user fails the owner test.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid())
        return false;
    // Links inside are removed, never followed.
    return QDir(folder).removeRecursively();
}

void removeStalePartials(const QString &dir)
{
    // ".<name>.part-<pid>" and the target's extension, which has no dot of
    // its own; the name may be anything, dots included.
    static const QRegularExpression partial(QStringLiteral("^\\..*\\.part-([1-9][0-9]{0,9})(\\.[^.]*)?$"));
    static const QRegularExpression folder(QStringLiteral("^\\.kelvane\\.part-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    // The glob only narrows the listing; the patterns below decide. Links are not listed at all.
    const QFileInfoList entries =
        QDir(dir).entryInfoList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const bool isFolder = entry.isDir();
        const QRegularExpressionMatch match = (isFolder ? folder : partial).match(entry.fileName());
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        // This process is running too, so its own partials are kept.
        if (pid > INT_MAX || isProcessRunning(pid))
            continue;
        if (!isFolder) {
            // Files of the older naming are removed on the name and process test alone.
            QFile::remove(entry.filePath());
            continue;
        }
        struct stat info = {};
        // Folders get the same link and owner checks as removeLeftPartialOutput.
        if (::lstat(QFile::encodeName(entry.filePath()).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
            || info.st_uid != ::getuid())
            continue;
        // Links inside are removed, never followed.
        QDir(entry.filePath()).removeRecursively();
    }
}
