// Every file the program replaces whole (the kept task list, the INI store,
// the preferences, profiles saved and saved as) on a disk that takes no
// more bytes: the save must say why it failed and leave the old file byte
// for byte. The full disk is a file-size limit set in a forked child, which
// makes every write of file data fail as a full disk does, without root.
#include "platform/AtomicSave.h"
#include "profiles/IniFile.h"
#include "profiles/Profile.h"
#include "shell/Preferences.h"
#include "tasks/TaskQueueFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

enum class Save { Shared, TaskList, IniStore, Preferences, Profile, ProfileSaveAs };

// The file each save replaces, relative to its folder.
QString TargetOf(Save save)
{
    switch (save) {
    case Save::Shared:
        return QStringLiteral("file.bin");
    case Save::TaskList:
        return QStringLiteral("queue.json");
    case Save::IniStore:
        return QStringLiteral("store.ini");
    case Save::Preferences:
        return QStringLiteral("Preferences.ini");
    case Save::Profile:
        return QStringLiteral("Profiles/Mine.kvp");
    case Save::ProfileSaveAs:
        return QStringLiteral("Profiles/Copy.kvp");
    }
    return QString();
}

const QByteArray ProfileText = "[Main]\r\nType=mkv\r\nPara=1\r\n0=Video Codec\r\n"
                               "[Video Codec]\r\nSort=1\r\ncmd=-vcodec\r\nList=1\r\n"
                               "Caption=H.264,H.265,\r\nValue=libx264,libx265,\r\nIndex=0\r\n";

// Lays out the folder with the old files of every save.
bool Prepare(const QString &dir)
{
    Task task = newTask(QStringLiteral("/v/kept.avi"), QStringLiteral(".mkv"));
    task.lengthSec = 12;
    return QDir(dir).mkpath(QStringLiteral("Profiles"))
           && WriteFile(dir + QStringLiteral("/file.bin"), QByteArray("old bytes\n"))
           && WriteFile(dir + QStringLiteral("/queue.json"), TaskQueueFile::encode({task}))
           && WriteFile(dir + QStringLiteral("/store.ini"), QByteArray("[Main]\r\nKey=old\r\n"))
           && WriteFile(dir + QStringLiteral("/Preferences.ini"),
                        QByteArray("[Main]\r\nOutput Path=/old/out/\r\nProfile=0\r\n[Default]\r\nOverwrite=1\r\n"))
           && WriteFile(dir + QStringLiteral("/Profiles/Mine.kvp"), ProfileText)
           && WriteFile(dir + QStringLiteral("/Profiles/Copy.kvp"), QByteArray("[Main]\r\nType=avi\r\nPara=0\r\n"));
}

// Runs the save; the reason it failed, or empty.
QString Run(Save save, const QString &dir)
{
    const QString target = dir + QLatin1Char('/') + TargetOf(save);
    QList<Task> tasks;
    for (int i = 0; i < 50; ++i)
        tasks << newTask(QStringLiteral("/v/new %1.avi").arg(i), QStringLiteral(".mp4"));
    switch (save) {
    case Save::Shared:
        return saveFileAtomically(target, QByteArray(4096, 'x')).reason();
    case Save::TaskList:
        return TaskQueueFile(target).write(tasks).reason();
    case Save::IniStore: {
        Result<IniFile> ini = IniFile::read(target);
        if (!ini)
            return ini.reason();
        const Result<void> written = ini->writeString(QStringLiteral("Main"), QStringLiteral("Key"), QStringLiteral("new"));
        return written ? ini->save().reason() : written.reason();
    }
    case Save::Preferences: {
        GeneralSettings general;
        general.outputPath = QStringLiteral("/new/out/");
        return saveMainPreferences(dir, QStringLiteral("MP4 (H.264 + AAC)"), general.outputPath, general).reason();
    }
    case Save::Profile: {
        Result<std::optional<Profile>> profile = Profile::load(target);
        if (!profile || !*profile)
            return QStringLiteral("(not loaded) ") + profile.reason();
        (*profile)->setTexts([](int, const QString &) { return QStringLiteral("H.265"); });
        return (*profile)->save(target).reason();
    }
    case Save::ProfileSaveAs: {
        Result<std::optional<Profile>> profile = Profile::load(dir + QStringLiteral("/Profiles/Mine.kvp"));
        if (!profile || !*profile)
            return QStringLiteral("(not loaded) ") + profile.reason();
        return (*profile)->saveAs(target).reason();
    }
    }
    return QString();
}

// Runs the save in a forked child whose files may not grow past zero bytes,
// as on a full disk; the reason it gave, or empty.
QString RunOnFullDisk(Save save, const QString &dir)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("(no pipe)");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Past the limit a write fails with EFBIG, as with ENOSPC on a full
        // disk, instead of the signal ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray reason = Run(save, dir).toUtf8();
        const ssize_t ignored = write(pipeEnds[1], reason.constData(), size_t(reason.size()));
        Q_UNUSED(ignored);
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray reason;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("(the child did not end normally)");
    return QString::fromUtf8(reason);
}

QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestAtomicSave final : public QObject
{
    Q_OBJECT

private slots:
    void fullDisk_keepsTheOldFileAndSaysWhy_data()
    {
        QTest::addColumn<Save>("save");
        QTest::newRow("the shared save") << Save::Shared;
        QTest::newRow("the kept task list") << Save::TaskList;
        QTest::newRow("the INI store") << Save::IniStore;
        QTest::newRow("the preferences") << Save::Preferences;
        QTest::newRow("a profile saved") << Save::Profile;
        QTest::newRow("a profile saved as another") << Save::ProfileSaveAs;
    }

    void fullDisk_keepsTheOldFileAndSaysWhy()
    {
        QFETCH(Save, save);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(Prepare(dir.path()));
        const QString target = dir.filePath(TargetOf(save));
        const QByteArray before = ReadFile(target);
        const QStringList entries = Entries(QFileInfo(target).absolutePath());

        const QString reason = RunOnFullDisk(save, dir.path());
        QVERIFY2(!reason.isEmpty(), "the save reported success");
        // The system's words reach the user.
        QVERIFY2(reason.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(reason));
        QCOMPARE(ReadFile(target), before);
        // No temporary file is left behind.
        QCOMPARE(Entries(QFileInfo(target).absolutePath()), entries);

        // With room on the disk the same save replaces that very file.
        QCOMPARE(Run(save, dir.path()), QString());
        QVERIFY(ReadFile(target) != before);
        QCOMPARE(Entries(QFileInfo(target).absolutePath()), entries);
    }
};

QTEST_GUILESS_MAIN(TestAtomicSave)
#include "tst_atomicsave.moc"
