#include "shell/SingleInstance.h"

#include "TestSupport.h"

#include <QDir>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each test has a preferences file of its own, so that no test meets a
// running Kelvane or another test.
QString UniqueKey(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("Preferences.ini"));
}

// A socket file nobody listens on any more, as a copy that crashed leaves it.
bool LeaveStaleSocket(const QString &name)
{
    const QByteArray path = (QDir::tempPath() + QLatin1Char('/') + name).toLocal8Bit();
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// The lock file of a copy whose process has ended.
bool LeaveLockOfEndedProcess(const QString &path)
{
    QProcess gone;
    gone.start(QStringLiteral("true"));
    const qint64 pid = gone.processId();
    if (pid <= 0 || !gone.waitForFinished())
        return false;
    return TestSupport::WriteFile(path, QByteArray::number(pid) + "\nkelvane\n"
                                            + QSysInfo::machineHostName().toUtf8() + "\n");
}

} // namespace

class TestSingleInstance final : public QObject
{
    Q_OBJECT
private slots:
    void laterStart_handsOverAbsolutePaths()
    {
        QTemporaryDir dir;
        SingleInstance first(UniqueKey(dir));
        QSignalSpy primary(&first, &SingleInstance::becamePrimary);
        QSignalSpy received(&first, &SingleInstance::argumentsReceived);
        first.start({});
        QTRY_COMPARE(primary.count(), 1);

        SingleInstance second(UniqueKey(dir));
        QSignalSpy secondPrimary(&second, &SingleInstance::becamePrimary);
        QSignalSpy handedOver(&second, &SingleInstance::handedOver);
        second.start({QStringLiteral("clips/a.mp4"), QStringLiteral("/videos/b b.avi")});
        QTRY_COMPARE(handedOver.count(), 1);
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(secondPrimary.count(), 0);
        // The running copy has a working folder of its own.
        QCOMPARE(received.at(0).at(0).toStringList(),
                 (QStringList{QDir::current().absoluteFilePath(QStringLiteral("clips/a.mp4")),
                              QStringLiteral("/videos/b b.avi")}));

        // Another preferences file is another copy's business.
        QTemporaryDir otherDir;
        SingleInstance other(UniqueKey(otherDir));
        QSignalSpy otherPrimary(&other, &SingleInstance::becamePrimary);
        other.start({});
        QTRY_COMPARE(otherPrimary.count(), 1);
        QCOMPARE(received.count(), 1);
    }

    void crashedCopy_doesNotBlockTheNextStart_data()
    {
        QTest::addColumn<bool>("damagedLock");
        QTest::newRow("lock of an ended process") << false;
        QTest::newRow("lock file cut short") << true;
    }
    void crashedCopy_doesNotBlockTheNextStart()
    {
        QFETCH(bool, damagedLock);
        QTemporaryDir dir;
        const QString key = UniqueKey(dir);
        SingleInstance next(key);
        QVERIFY(LeaveStaleSocket(next.serverName()));
        if (damagedLock)
            QVERIFY(TestSupport::WriteFile(next.lockFilePath(), QByteArray()));
        else
            QVERIFY(LeaveLockOfEndedProcess(next.lockFilePath()));

        QSignalSpy primary(&next, &SingleInstance::becamePrimary);
        QSignalSpy failed(&next, &SingleInstance::failed);
        next.start({}, 300);
        QTRY_COMPARE_WITH_TIMEOUT(primary.count(), 1, 3000);
        QCOMPARE(failed.count(), 0);

        // It listens in place of the leftover: a later start reaches it.
        SingleInstance later(key);
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        later.start({QStringLiteral("/x.mp4")});
        QTRY_COMPARE(handedOver.count(), 1);
    }

    void silentRunningCopy_failsTheLaterStartInTime()
    {
        QTemporaryDir dir;
        const QString key = UniqueKey(dir);
        SingleInstance later(key);
        // A copy that holds the lock and takes connections but never answers.
        QLockFile held(later.lockFilePath());
        QVERIFY(held.tryLock(0));
        QLocalServer silent;
        QVERIFY(silent.listen(later.serverName()));

        QSignalSpy failed(&later, &SingleInstance::failed);
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        QSignalSpy primary(&later, &SingleInstance::becamePrimary);
        later.start({QStringLiteral("/x.mp4")}, 300);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 3000);
        QCOMPARE(handedOver.count(), 0);
        QCOMPARE(primary.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
