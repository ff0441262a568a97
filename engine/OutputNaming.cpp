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
QString TargetKey(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return QDir(canonical.isEmpty() ? QDir::cleanPath(folder) : canonical).filePath(info.fileName());
}

bool IsProcessRunning(qint64 pid)
{
    // Signal 0 only asks whether the process exists; EPERM means it does but
    // belongs to someone else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

void BatchTargets::Add(const QString &path)
{
    m_keys.insert(TargetKey(path));
}

bool BatchTargets::Contains(const QString &path) const
{
    return !m_keys.isEmpty() && m_keys.contains(TargetKey(path));
}

BatchTargets inputTargets(const QStringList &inputFiles)
{
    BatchTargets targets;
    for (const QString &input : inputFiles) {
        targets.Add(input);
        // Replacing the file a link leads to changes what the link reads.
        const QString file = QFileInfo(input).canonicalFilePath();
        if (!file.isEmpty())
            targets.Add(file);
    }
    return targets;
}

bool IsPathTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool IsSameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString TaskOutputPath(const OutputNaming &n)
{
    const QString plain = n.OutputDir + n.NewFilename + n.CurrentExt;
    const bool replacesSomething = n.RenameExisting && IsPathTaken(plain);
    if (!replacesSomething && !IsSameFile(plain, n.InputFile) && !n.Written.Contains(plain)
        && !n.Inputs.Contains(plain))
        return plain;

    const QString ext = n.NewExt.isEmpty() ? n.CurrentExt : n.NewExt;
    for (int number = n.TaskNumber;; ++number) {
        const QString numbered = n.OutputDir + n.NewFilename + QLatin1Char('_') + QString::number(number) + ext;
        if (IsSameFile(numbered, n.InputFile))
            continue;
        if (n.RenameExisting && IsPathTaken(numbered))
            continue;
        if (n.Written.Contains(numbered) || n.Inputs.Contains(numbered))
            continue;
        return numbered;
    }
}

QString PartialOutputPath(const QString &target, qint64 pid)
{
    const QString name = FileNamePart(target);
    const QString dir = target.left(target.size() - name.size());
    const QString ext = FileExtPart(name);
    return dir + QLatin1Char('.') + name.left(name.size() - ext.size()) + QStringLiteral(".part-")
           + QString::number(pid) + ext;
}

void RemoveStalePartials(const QString &dir)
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
        if (pid > INT_MAX || IsProcessRunning(pid))
            continue;
        QFile::remove(entry.filePath());
    }
}
