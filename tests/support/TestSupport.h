#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

struct ProbeResult;

// Helpers shared by the tests.
namespace TestSupport {

// A program run to its end: its exit code (-1 when it crashed or did not
// start) and what it wrote.
struct ProgramRun
{
    int exitCode = -1;
    QByteArray output;
};
// Runs program with input on its standard input; output holds what it wrote
// to its standard output, and to its standard error too when mergeErrors.
ProgramRun RunProgram(const QString &program, const QStringList &args, const QByteArray &input = QByteArray(),
                      bool mergeErrors = true);
// What the built probe helper answers for path, read as the program reads it.
ProbeResult HelperProbe(const QString &path);

// The scripted fake encoder's path (see fake_encoder.cpp for its script).
QString FakeEncoderPath();
// Writes a fake-encoder script into dir and returns its path.
QString WriteFakeScript(const QString &dir, const QStringList &commands);

// Makes the fake encoder follow these commands from now on (a script in dir,
// named by KELVANE_FAKE_SCRIPT in this process's environment).
void UseFakeScript(const QString &dir, const QStringList &commands);

// A folder a test class keeps for its fake-encoder scripts. reset() at the
// start of each test, so that no script or argument log of an earlier test
// steers the fake encoder.
class FakeScriptFolder
{
public:
    // False when the folder could not be made.
    bool reset();
    // Makes the fake encoder follow these commands from now on.
    void use(const QStringList &commands) { UseFakeScript(m_dir.path(), commands); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The real encoder on PATH, or empty when there is none.
QString RealEncoderPath();

// A tiny clip made by scripts/make-fixtures.sh (once per build, shared by the
// tests): FixtureDir() + "/" + name, or empty when it could not be made.
QString Fixture(const QString &name);
// The shared fixture folder of this build (made on first use).
QString FixtureDir();

// A profile's arguments written as one text, split at its blanks (no
// quoting): " -c:v mpeg4 -an" gives {"-c:v", "mpeg4", "-an"}.
inline QStringList Words(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Writes text to a file (UTF-8, as given); returns false on failure.
bool WriteFile(const QString &path, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);

// A process as /proc shows it: its state letter ('R', 'S', 'Z' for one that
// has exited but is not reaped yet, ...) and its parent's pid.
struct ProcessStatus
{
    char state = '?';
    qint64 parent = 0;
};
// Empty once the process is gone (reaped).
std::optional<ProcessStatus> processStatus(qint64 pid);
// Alive means running: a zombie, or a process gone, is not.
bool isProcessRunning(qint64 pid);
// Processes whose parent is this one; those not reaped yet only when asked.
int childProcessCount(bool countZombies);

} // namespace TestSupport
