/*
 * Implements the shared test helpers: finding the fake and real encoders, pointing the fake
 * encoder at a script through the environment, building the fixture clips once per build, plain
 * file reads and writes, reading process state from /proc, and running a program to its end.
 * FixtureDir makes parallel test processes wait on a lock file, and it rebuilds the clips only
 * when the fixture script's hash changes. The /proc helpers build on each other: processStatus
 * parses one stat file, and isProcessRunning and childProcessCount read its state letter and
 * parent pid.
 */
#include "TestSupport.h"

#include "engine/ProbeHelper.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

namespace TestSupport {

QString FakeEncoderPath()
{
    return QStringLiteral(KELVANE_FAKE_ENCODER);
}

QString WriteFakeScript(const QString &dir, const QStringList &commands)
{
    // The static counter gives each script written in this process its own name, so a later script
    // never overwrites an earlier one.
    static int counter = 0;
    const QString path = dir + QStringLiteral("/fake-script-%1.txt").arg(++counter);
    WriteFile(path, commands.join(QLatin1Char('\n')).toUtf8() + '\n');
    return path;
}

void UseFakeScript(const QString &dir, const QStringList &commands)
{
    // The variable is set in this process's environment, so only encoders started after this call
    // see the new script.
    qputenv("KELVANE_FAKE_SCRIPT", WriteFakeScript(dir, commands).toUtf8());
}

bool FakeScriptFolder::reset()
{
    // Both are cleared, so unless KELVANE_FAKE_SCRIPT_DIR supplies a script, the fake encoder
    // exits 0 at once and logs no arguments.
    qunsetenv("KELVANE_FAKE_SCRIPT");
    qunsetenv("KELVANE_FAKE_ARGS_LOG");
    // QTemporaryDir makes its folder when it is constructed; reset only reports whether that
    // worked.
    return m_dir.isValid();
}

QString RealEncoderPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString FixtureDir()
{
    const QString dir = QStringLiteral(KELVANE_BUILD_DIR "/test-fixtures");
    QDir().mkpath(dir);
    // Tests run in parallel: one makes the clips, the others wait for it.
    QLockFile lock(dir + QStringLiteral("/.lock"));
    // A stale time of 0 means the lock is never treated as stale, so a waiting process does not
    // take it over while a slow fixture build still holds it.
    lock.setStaleLockTime(0);
    lock.lock();
    // The marker holds the script's hash, so a build made before a fixture
    // was added makes the clips again instead of missing the new one.
    const QString script = QStringLiteral(KELVANE_SOURCE_DIR "/scripts/make-fixtures.sh");
    // The stamp is compared byte for byte with the .done file, so the trailing newline must be in
    // both.
    const QByteArray stamp = QCryptographicHash::hash(ReadFile(script), QCryptographicHash::Sha1).toHex() + '\n';
    // A missing or different marker runs the script again, while the lock is held, so the other
    // test processes wait instead of building the clips at the same time.
    if (ReadFile(dir + QStringLiteral("/.done")) != stamp) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral("bash"), {script, dir});
        p.waitForFinished(120000);
        // Only a normal exit with code 0 writes the marker; after any other outcome, the next
        // caller runs the script again.
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            WriteFile(dir + QStringLiteral("/.done"), stamp);
    }
    lock.unlock();
    return dir;
}

QString Fixture(const QString &name)
{
    const QString path = FixtureDir() + QLatin1Char('/') + name;
    // A clip the build could not make gives an empty string instead of a path that does not exist.
    return QFileInfo::exists(path) ? path : QString();
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure.
    return f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, just like an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

std::optional<ProcessStatus> processStatus(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state ppid ...": the name may hold blanks and brackets, so
    // the fields are counted from the last ")".
    const QByteArray text = stat.readAll();
    // Example: in "12 (a) b) S 1 …" the last ")" follows b, so the fields begin at "S".
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // close + 2 skips the ")" and the blank after it, so field 0 is the state letter and field 1
    // is the parent pid.
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields.at(0).size() != 1)
        return std::nullopt;
    return ProcessStatus{fields.at(0).at(0), fields.at(1).toLongLong()};
}

bool isProcessRunning(qint64 pid)
{
    const std::optional<ProcessStatus> status = processStatus(pid);
    // 'Z' is a zombie that has not been reaped yet and 'X' is a dead process; neither counts as
    // running, and neither does a pid that has no stat file.
    return status && status->state != 'Z' && status->state != 'X';
}

int childProcessCount(bool countZombies)
{
    const qint64 self = QCoreApplication::applicationPid();
    int count = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const std::optional<ProcessStatus> status = processStatus(pid);
        // A process that vanishes between the listing and the read gives no status, so it is not
        // counted.
        if (status && status->parent == self && (countZombies || status->state != 'Z'))
            ++count;
    }
    return count;
}

ProgramRun RunProgram(const QString &program, const QStringList &args, const QByteArray &input, bool mergeErrors)
{
    QProcess process;
    if (mergeErrors)
        process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    // A program that cannot start gives the default run: exit code -1 and no output.
    if (!process.waitForStarted(30000))
        return {};
    process.write(input);
    // Closing the write channel sends end-of-file, so a program that reads all of its input can
    // finish.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    ProgramRun run;
    // A crash gives -1, so it cannot be mistaken for an exit code the program returned.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    return run;
}

ProbeResult HelperProbe(const QString &path)
{
    // The helper reads one path per line; chop(1) drops the last byte, the newline that ends its
    // answer.
    QByteArray line = RunProgram(QStringLiteral(KELVANE_BUILD_DIR "/kelvane-probe"), {}, path.toUtf8() + '\n', false).output;
    line.chop(1);
    bool opened = false;
    return helperAnswerToResult(line, &opened);
}

} // namespace TestSupport
