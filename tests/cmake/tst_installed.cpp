// The program as `cmake --install` lays it out in a prefix of its own, run
// as a user would: offscreen, with a home and a configuration folder that
// are temporary. The program's test hook (shell/ui/TestHook.h) saves and
// quits, or prints the tasks the window holds.
#include "shell/SingleInstance.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// Every file under dir with its size and time, to prove nothing changed.
QMap<QString, QString> Snapshot(const QString &dir)
{
    QMap<QString, QString> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files.insert(QDir(dir).relativeFilePath(info.filePath()),
                     QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// A user of their own: home and configuration folder.
struct User
{
    QTemporaryDir home;
    QTemporaryDir config;

    QString dataDir() const { return config.path() + QStringLiteral("/kelvane/"); }
    QProcessEnvironment environment(const QString &hook) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // The kept task list and the logs stay in this user's home too.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KELVANE_TEST_HOOK"), hook);
        return env;
    }
    // Where the running copy of this user listens.
    QString socketPath() const
    {
        return SingleInstance::serverNameFor(dataDir() + QStringLiteral("Preferences.ini"));
    }
};

} // namespace

class TestInstalled final : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_prefix;

    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

    void startProgram(QProcess &program, const User &user, const QString &hook, const QStringList &arguments = {},
                      const QString &workingDir = QString())
    {
        program.setProcessEnvironment(user.environment(hook));
        if (!workingDir.isEmpty())
            program.setWorkingDirectory(workingDir);
        program.start(installed(QStringLiteral("bin/kelvane")), arguments);
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(KELVANE_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(KELVANE_BUILD_DIR), QStringLiteral("--prefix"),
                       m_prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void installTree_holdsProgramDataAndDesktopFiles()
    {
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/kelvane"))).isExecutable());
        for (const char *file : {"share/kelvane/Preferences.ini", "share/kelvane/KelvaneHelp.html", "share/kelvane/KelvaneHelp_de.html",
                                 "share/kelvane/translations/kelvane_de.qm",
                                 "share/applications/kelvane.desktop", "share/metainfo/kelvane.metainfo.xml",
                                 "share/icons/hicolor/scalable/apps/kelvane.svg"})
            QVERIFY2(QFileInfo::exists(installed(QLatin1String(file))), file);
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/kelvane.png").arg(size))));
        const QStringList shipped = QDir(QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles")).entryList(QDir::Files);
        QVERIFY(!shipped.isEmpty());
        QCOMPARE(QDir(installed(QStringLiteral("share/kelvane/Profiles"))).entryList(QDir::Files), shipped);

        // The command-line program beside it finds the same installed profiles.
        QProcess cli;
        cli.start(installed(QStringLiteral("bin/kelvane-cli")), {QStringLiteral("--list-profiles")});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QStringList listed;
        for (const QString &name : shipped)
            listed << QFileInfo(name).completeBaseName();
        QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        printed.sort();
        listed.sort();
        QCOMPARE(printed, listed);

        // Nothing installed names a folder of this build or this prefix: the
        // tree works wherever it is put.
        const QByteArray desktop = ReadFile(installed(QStringLiteral("share/applications/kelvane.desktop")));
        QVERIFY(desktop.contains("\nExec=kelvane %F\n"));
        for (const char *file : {"share/applications/kelvane.desktop", "share/metainfo/kelvane.metainfo.xml"}) {
            const QByteArray text = ReadFile(installed(QLatin1String(file)));
            QVERIFY2(!text.contains(KELVANE_BUILD_DIR) && !text.contains(KELVANE_SOURCE_DIR)
                         && !text.contains(m_prefix.path().toUtf8()),
                     file);
        }

        // The desktop's own checkers, where the machine has them.
        const QList<QStringList> checks = {
            {QStringLiteral("desktop-file-validate"), installed(QStringLiteral("share/applications/kelvane.desktop"))},
            {QStringLiteral("appstreamcli"), QStringLiteral("validate"), QStringLiteral("--no-net"),
             installed(QStringLiteral("share/metainfo/kelvane.metainfo.xml"))}};
        for (const QStringList &check : checks) {
            const QString tool = QStandardPaths::findExecutable(check.first());
            if (tool.isEmpty()) {
                qInfo("%s is not installed; not checked", qPrintable(check.first()));
                continue;
            }
            QProcess validate;
            validate.setProcessChannelMode(QProcess::MergedChannels);
            validate.start(tool, check.mid(1));
            QVERIFY(validate.waitForFinished(60000));
            QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
        }
    }

    void installedProgram_keepsUserFilesInTheConfigFolder()
    {
        User user;
        const QMap<QString, QString> before = Snapshot(m_prefix.path());
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        startProgram(program, user, QStringLiteral("save"));
        QVERIFY(program.waitForFinished(60000));
        const QByteArray output = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, output.constData());

        // The preferences: the factory copy, then what the run stored.
        const QString preferences = user.dataDir() + QStringLiteral("Preferences.ini");
        const QByteArray stored = ReadFile(preferences);
        QVERIFY2(stored.contains("[Default]"), stored.constData());
        // The profile by its name, not its place in the list: the first
        // start's MP4 one, and the user's videos folder for the output.
        QVERIFY2(stored.contains("Profile=MP4 (H.264 + AAC)"), stored.constData());
        QVERIFY2(stored.contains(QByteArray("Output Path=" + user.home.path().toUtf8() + "/Videos/")), stored.constData());

        // The settings dialog's OK wrote the shipped profile it showed into a
        // copy of the user's, and "Save as..." offered the user's folder.
        const QString chosen = QStringLiteral("MP4 (H.264 + AAC).kvp");
        const QStringList own = QDir(user.dataDir() + QStringLiteral("Profiles")).entryList(QDir::Files);
        QCOMPARE(own, (QStringList{chosen, QStringLiteral("Saved by test.kvp")}));
        QCOMPARE(ReadFile(user.dataDir() + QStringLiteral("Profiles/Saved by test.kvp")),
                 ReadFile(installed(QStringLiteral("share/kelvane/Profiles/")) + chosen));

        QCOMPARE(Snapshot(m_prefix.path()), before);
    }

    void secondStart_handsItsFilesToTheRunningWindow()
    {
        User user;
        QTemporaryDir clips;
        QVERIFY(QDir().mkpath(clips.filePath(QStringLiteral("sub"))));
        for (const char *name : {"a.mp4", "sub/b b.avi"})
            QVERIFY(WriteFile(clips.filePath(QLatin1String(name)), "not really a clip"));

        QProcess first;
        startProgram(first, user, QStringLiteral("tasks"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(user.socketPath()), 30000);

        // Relative names, as a file manager in that folder would pass them.
        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        startProgram(second, user, QStringLiteral("tasks"), {QStringLiteral("a.mp4"), QStringLiteral("sub/b b.avi")},
                     clips.path());
        QVERIFY(second.waitForFinished(30000));
        const QByteArray secondOutput = second.readAll();
        QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0, secondOutput.constData());
        QVERIFY2(!secondOutput.contains("task:"), secondOutput.constData());

        QByteArray shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown += first.readAllStandardOutput()).contains("b b.avi\n"), 30000);
        QCOMPARE(shown, QByteArray("task: " + clips.filePath(QStringLiteral("a.mp4")).toUtf8() + "\ntask: "
                                   + clips.filePath(QStringLiteral("sub/b b.avi")).toUtf8() + "\n"));

        first.terminate();
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);
    }

    void crashedCopy_doesNotBlockTheNextStart()
    {
        User user;
        QTemporaryDir clips;
        QVERIFY(WriteFile(clips.filePath(QStringLiteral("c.mp4")), "not really a clip"));

        QProcess crashed;
        startProgram(crashed, user, QString());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(user.socketPath()), 30000);
        crashed.kill();
        QVERIFY(crashed.waitForFinished(30000));
        // What it leaves behind: the socket and the lock.
        QVERIFY(QFileInfo::exists(user.socketPath()));

        QProcess next;
        startProgram(next, user, QStringLiteral("tasks"), {clips.filePath(QStringLiteral("c.mp4"))});
        QByteArray shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown += next.readAllStandardOutput()).contains("c.mp4\n"), 30000);
        QCOMPARE(next.state(), QProcess::Running);
        next.terminate();
        QVERIFY(next.waitForFinished(30000));
        QCOMPARE(next.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
