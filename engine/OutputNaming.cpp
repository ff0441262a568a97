#include "engine/OutputNaming.h"

#include "platform/PathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>

#include <signal.h>

namespace {

// The path a move onto path replaces: its folder resolved, its name kept.
QString targetKey(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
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
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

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
    const QString ext = n.newExt.isEmpty() ? n.currentExt : n.newExt;
    const QString plain = n.outputDir + n.newName + ext;
    const bool replacesSomething = n.renameExisting && isPathTaken(plain);
    if (!replacesSomething && !isSameFile(plain, n.inputFile) && !n.written.contains(plain)
        && !n.inputs.contains(plain))
        return plain;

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

QString partialOutputPath(const QString &target, qint64 pid)
{
    const QString name = fileNamePart(target);
    const QString dir = target.left(target.size() - name.size());
    const QString ext = fileExtPart(name);
    return dir + QLatin1Char('.') + name.left(name.size() - ext.size()) + QStringLiteral(".part-")
           + QString::number(pid) + ext;
}

void removeStalePartials(const QString &dir)
{
    // ".<name>.part-<pid>" and the target's extension, which has no dot of
    // its own; the name may be anything, dots included.
    static const QRegularExpression partial(QStringLiteral("^\\..*\\.part-([1-9][0-9]{0,9})(\\.[^.]*)?$"));
    const QFileInfoList entries =
        QDir(dir).entryInfoList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = partial.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid > INT_MAX || isProcessRunning(pid))
            continue;
        QFile::remove(entry.filePath());
    }
}
