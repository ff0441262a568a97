// The real program on a Wayland display: a headless weston compositor, the
// program started on it with Qt's wayland platform, a file added from the
// command line and converted with the real encoder, and a second start
// handing its file over to the running window. Skipped where weston or Qt's
// wayland platform is not installed, or weston cannot start. The program
// runs from a copy in a temporary folder, HOME and the XDG folders inside it.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Timeout = 60000;

} // namespace

class TestWayland final : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_app, m_out, m_runtime;
    QProcess m_weston;
    QProcessEnvironment m_env;

    // What the running program printed so far (see KELVANE_TEST_HOOK).
    QString m_printed;

    void Start(QProcess &program, const QStringList &args)
    {
        program.setProcessEnvironment(m_env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(m_app + QStringLiteral("kelvane"), args);
    }

private slots:
    void initTestCase()
    {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty())
            QSKIP("weston is not installed (Debian: weston)");
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath)
                           + QStringLiteral("/platforms/libqwayland-generic.so")))
            QSKIP("Qt's wayland platform is not installed (Debian: qt6-wayland)");
        if (TestSupport::RealEncoderPath().isEmpty())
            QSKIP("no encoder on PATH");
        const QString root = m_dir.path();
        m_runtime = root + QStringLiteral("/run");
        QVERIFY(QDir().mkpath(m_runtime));
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString socket = QStringLiteral("kelvane-test-%1").arg(QCoreApplication::applicationPid());

        QProcessEnvironment compositor = QProcessEnvironment::systemEnvironment();
        compositor.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        m_weston.setProcessEnvironment(compositor);
        m_weston.setProcessChannelMode(QProcess::MergedChannels);
        m_weston.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
                                QStringLiteral("--idle-time=0")});
        if (!m_weston.waitForStarted()
            || !QTest::qWaitFor([&] { return QFile::exists(m_runtime + QLatin1Char('/') + socket); }, 10000))
            QSKIP(qPrintable(QStringLiteral("weston cannot start here: ") + QString::fromUtf8(m_weston.readAll())));

        m_app = root + QStringLiteral("/app/");
        m_out = root + QStringLiteral("/out/");
        for (const QString &dir : QStringList{m_app + QStringLiteral("Profiles"), m_out})
            QVERIFY(QDir().mkpath(dir));
        QVERIFY(QFile::copy(QStringLiteral(KELVANE_BUILD_DIR "/kelvane"), m_app + QStringLiteral("kelvane")));
        TestSupport::WriteFile(m_app + QStringLiteral("Profiles/MP4.kvp"), "[Main]\r\nType=mp4\r\nPara=0\r\n");
        TestSupport::WriteFile(m_app + QStringLiteral("Preferences.ini"),
                               QStringLiteral("[Main]\r\nOutput Path=%1\r\nProfile=MP4\r\nAuto Open Dir=0\r\n")
                                   .arg(m_out)
                                   .toUtf8());

        m_env = QProcessEnvironment::systemEnvironment();
        m_env.remove(QStringLiteral("DISPLAY"));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        m_env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        m_env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/home/share"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/config"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/home/cache"));
        m_env.insert(QStringLiteral("KELVANE_TEST_HOOK"), QStringLiteral("tasks,convert"));
    }

    void cleanupTestCase()
    {
        if (m_weston.state() != QProcess::NotRunning) {
            m_weston.terminate();
            if (!m_weston.waitForFinished(5000))
                m_weston.kill();
        }
    }

    // Started on the compositor, the program adds its file, converts it,
    // and takes the file of a second start, which ends at once.
    void convertsAndTakesAHandOver()
    {
        const QString clip = TestSupport::Fixture(QStringLiteral("clip.avi"));
        const QString second = TestSupport::Fixture(QStringLiteral("clip.mp4"));
        QVERIFY(!clip.isEmpty() && !second.isEmpty());
        QProcess program;
        Start(program, {clip});
        QVERIFY(program.waitForStarted());
        const auto printed = [&] {
            m_printed += QString::fromUtf8(program.readAllStandardOutput());
            return m_printed;
        };
        QTRY_VERIFY_WITH_TIMEOUT(printed().contains(QStringLiteral("batch: 0 of 1 failed")), Timeout);
        QVERIFY2(printed().contains(QStringLiteral("platform: wayland")), qPrintable(m_printed));
        QVERIFY(printed().contains(QStringLiteral("task: ") + clip));
        QVERIFY(QFile::exists(m_out + QStringLiteral("clip.mp4")));

        QProcess again;
        Start(again, {second});
        QVERIFY(again.waitForFinished(Timeout));
        QCOMPARE(again.exitStatus(), QProcess::NormalExit);
        QCOMPARE(again.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(printed().contains(QStringLiteral("task: ") + second), Timeout);
        QCOMPARE(program.state(), QProcess::Running);

        program.terminate();
        QVERIFY(program.waitForFinished(Timeout));
    }
};

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
