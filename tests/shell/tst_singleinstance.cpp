/*
 * Tests SingleInstance, which makes the first start for a preferences path the primary copy and
 * lets later starts for the same path hand their file arguments to it over a local socket. The
 * tests watch its becamePrimary, handedOver, argumentsReceived and failed signals with QSignalSpy
 * and wait with QTRY macros, not checking right after start. Leftover sockets and locks are staged
 * by hand, and raw sockets feed it malformed or slow messages. When run as root, the same binary
 * is restarted as another user through setpriv, and main routes its --other-user flag to
 * RunOtherSide to squat on names or send a hand-over. StartFolders points TMPDIR and
 * XDG_CACHE_HOME at fresh folders for the tests that need controlled folders.
 */
#include "shell/HandOverMessage.h"
#include "shell/SingleInstance.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each test has a preferences file of its own, so that no test meets a
// running Kelvane or another test.
QString UniqueKey(const QTemporaryDir &dir)
{
    // The temporary folder is unique to each test, so the key and every name derived from it
    // differ between tests.
    return dir.filePath(QStringLiteral("Preferences.ini"));
}

// A socket file nobody listens on any more, as a copy that crashed leaves it.
bool LeaveStaleSocket(const QString &name)
{
    const QByteArray path = name.toLocal8Bit();
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // sun_path also needs room for the terminating NUL that the zeroed address supplies, so a path
    // exactly its size is refused too.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket file, and closing without unlinking leaves that file on disk with
    // nothing listening on it.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// The lock file of a copy whose process has ended.
bool LeaveLockOfEndedProcess(const QString &path)
{
    QProcess gone;
    // A process that ends at once gives a pid which, once waited for, no longer belongs to a
    // running process unless the system reuses it.
    gone.start(QStringLiteral("true"));
    const qint64 pid = gone.processId();
    if (pid <= 0 || !gone.waitForFinished())
        return false;
    // Written as pid, program name and host name, one per line, so the lock claims this machine
    // and a process that has ended.
    return TestSupport::WriteFile(path, QByteArray::number(pid) + "\nkelvane\n"
                                            + QSysInfo::machineHostName().toUtf8() + "\n");
}


// The other user of the machine (nobody), for the cases another local user
// stages; only root can start a process as them.
constexpr uid_t OtherUid = 65534;

bool CanActAsOtherUser()
{
    // Root is needed to change the user id; without either condition, the tests that use the other
    // user skip.
    return ::getuid() == 0 && QFileInfo::exists(QStringLiteral("/usr/bin/setpriv"));
}

// Ended with the test that started it.
struct OtherUserProcess final : QProcess {
    // Killing and waiting here keeps a squatter, which never exits by itself, from outliving its
    // test and still holding its names.
    ~OtherUserProcess() override
    {
        kill();
        waitForFinished();
    }
};

// This test program started again as the other user, doing one of the
// things RunOtherSide knows.
std::unique_ptr<QProcess> StartAsOtherUser(const QStringList &arguments)
{
    auto process = std::make_unique<OtherUserProcess>();
    // Forwarded channels send the other side's output into this test's log.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // setpriv sets the real and effective user and group ids to OtherUid and drops supplementary
    // groups before running this test binary again; its main passes what follows --other-user to
    // RunOtherSide.
    process->start(QStringLiteral("/usr/bin/setpriv"),
                   QStringList{QStringLiteral("--reuid=%1").arg(OtherUid), QStringLiteral("--regid=%1").arg(OtherUid),
                               QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                               QStringLiteral("--other-user")}
                       + arguments);
    return process;
}

// The names a start used before it had a folder of its own: the user's id
// and a hash of the preferences path, in the shared temporary folder.
QString SharedFolderName(const QString &key)
{
    // Keeps only the first 16 hex digits of the SHA-256 of the absolute path, so one file reached
    // through different relative paths gives the same name.
    const QByteArray hash = QCryptographicHash::hash(QFileInfo(key).absoluteFilePath().toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QStringLiteral("kelvane-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QString RuntimeName(const QString &key)
{
    // Drops the uid field: the section from the third '-'-separated field onward keeps only the
    // hash, so "kelvane-1000-0123456789abcdef" becomes "kelvane-0123456789abcdef".
    return QStringLiteral("kelvane-") + SharedFolderName(key).section(QLatin1Char('-'), 2);
}

// A raw connection, as any program of the same user could open one.
int ConnectRaw(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Same size rule as LeaveStaleSocket; every failure in this function returns -1.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// Whether the running copy has closed this connection.
bool ClosedByPeer(int fd)
{
    char byte = 0;
    // Peeking leaves any waiting byte in place, and MSG_DONTWAIT makes the call return at once.
    const ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    // 0 is an orderly close, and any error other than "would block", such as a reset, counts as
    // closed too; a waiting byte or no data yet means still open.
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

qint64 ResidentKiB()
{
    // The kernel's status for this process holds a line such as "VmRSS:   12345 kB".
    const QList<QByteArray> lines = TestSupport::ReadFile(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    // Returns 0 when no VmRSS line is found.
    return 0;
}

QByteArray Header(quint32 size)
{
    // The tag "KVH1" followed by size in four bytes, most significant first: Header(17) gives
    // "KVH1" then the bytes 0, 0, 0, 17.
    QByteArray header("KVH1");
    header += char(size >> 24);
    header += char(size >> 16);
    header += char(size >> 8);
    header += char(size);
    return header;
}

// The longest time the event loop went without serving a 5 ms timer.
class LoopWatch
{
public:
    LoopWatch()
    {
        m_clock.start();
        m_timer.setInterval(5);
        // Each timeout restarts the clock and keeps the largest gap since the previous timeout, so
        // a blocked event loop shows as a gap well above 5 ms.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_worst = qMax(m_worst, m_clock.restart());
        });
        m_timer.start();
    }
    // Stays 0 until the first timeout fires.
    qint64 worstMs() const { return m_worst; }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_worst = 0;
};

// The folders a start may use, made afresh for each test: a shared
// temporary folder (sticky and open to all, as /tmp) and a cache folder,
// with no session folder.
class StartFolders
{
public:
    StartFolders()
    {
        ::chmod(QFile::encodeName(m_shared.path()).constData(), 01777);
        ::chmod(QFile::encodeName(m_base.path()).constData(), 0755);
        // These settings are process-wide and last until the destructor, for everything the test
        // does after this point.
        qputenv("TMPDIR", QFile::encodeName(m_shared.path()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_base.filePath(QStringLiteral("cache"))));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~StartFolders()
    {
        // Members are destroyed after this body, so the folders are removed after the variables
        // stop pointing at them.
        qunsetenv("TMPDIR");
        qunsetenv("XDG_CACHE_HOME");
    }
    QString shared(const QString &name) const { return m_shared.filePath(name); }
    QString key() const { return m_base.filePath(QStringLiteral("Preferences.ini")); }

private:
    QTemporaryDir m_shared;
    QTemporaryDir m_base;
};

} // namespace

// The other user's side of a test, run as that user:
//   squat DIRMODE LOCK SOCKET OUTFILE: holds LOCK, listens on SOCKET (making
//     its folder with DIRMODE when missing), answers every read as a running
//     copy would and appends what it reads to OUTFILE; runs until killed.
//   send SOCKET PATH: hands PATH over as a later start would; exit code 0 when
//     the running copy took it.
int RunOtherSide(const QStringList &arguments)
{
    const QString what = arguments.value(0);
    // Needs exactly the command and four operands; any other count falls through to exit code 5.
    if (what == QLatin1String("squat") && arguments.size() == 5) {
        const QString lockPath = arguments.at(2), socketPath = arguments.at(3), outFile = arguments.at(4);
        const QString folder = QFileInfo(lockPath).absolutePath();
        if (!QFileInfo::exists(folder)) {
            // The mode is read as octal, so "700" means 0700.
            const mode_t mode = mode_t(arguments.at(1).toUInt(nullptr, 8));
            // mkdir applies the umask to the mode, so chmod follows to set it exactly; either
            // failure exits with code 2.
            if (::mkdir(QFile::encodeName(folder).constData(), mode) != 0
                || ::chmod(QFile::encodeName(folder).constData(), mode) != 0)
                return 2;
        }
        // Static, so the lock stays held and the server keeps listening until the process is
        // killed, and the lambdas below can use them without capturing.
        static QLockFile lock(lockPath);
        static QLocalServer server;
        // World access lets the test's own user connect to a socket that the other user made.
        server.setSocketOptions(QLocalServer::WorldAccessOption);
        // Exit code 3 when the lock is already held or the socket name is taken.
        if (!lock.tryLock(0) || !server.listen(socketPath))
            return 3;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [outFile] {
            while (QLocalSocket *socket = server.nextPendingConnection()) {
                // Each read is appended to OUTFILE and then answered with one byte, so a sender
                // gets a reply as soon as it writes.
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, outFile] {
                    QFile out(outFile);
                    if (out.open(QIODevice::Append))
                        out.write(socket->readAll());
                    socket->write("\x01");
                });
            }
        });
        // OUTFILE is created empty only after the lock and the server are in place, so the test,
        // waiting for the file to exist, knows the squatter is ready; exit code 4 if it cannot be
        // written.
        if (!TestSupport::WriteFile(outFile, QByteArray()))
            return 4;
        return QCoreApplication::exec();
    }
    if (what == QLatin1String("send") && arguments.size() == 3) {
        // Static, so the lambdas can refer to it without capturing.
        static QLocalSocket socket;
        QObject::connect(&socket, &QLocalSocket::connected, &socket,
                         [&] { socket.write(HandOverMessage::encode({arguments.at(2)}).first()); });
        // Any reply at all counts as taken.
        QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [] { QCoreApplication::exit(0); });
        QObject::connect(&socket, &QLocalSocket::disconnected, &socket, [] { QCoreApplication::exit(1); });
        QObject::connect(&socket, &QLocalSocket::errorOccurred, &socket, [] { QCoreApplication::exit(1); });
        // No reply within 3 s, or a disconnect or error first, gives exit code 1.
        QTimer::singleShot(3000, &socket, [] { QCoreApplication::exit(1); });
        socket.connectToServer(arguments.at(1));
        return QCoreApplication::exec();
    }
    return 5;
}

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
        // QTRY waits for the first copy to become primary before the second starts.
        first.start({});
        QTRY_COMPARE(primary.count(), 1);

        SingleInstance second(UniqueKey(dir));
        QSignalSpy secondPrimary(&second, &SingleInstance::becamePrimary);
        QSignalSpy handedOver(&second, &SingleInstance::handedOver);
        // A relative path and an absolute path containing a space.
        second.start({QStringLiteral("clips/a.mp4"), QStringLiteral("/videos/b b.avi")});
        QTRY_COMPARE(handedOver.count(), 1);
        QTRY_COMPARE(received.count(), 1);
        // A start that handed over never becomes primary.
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
        // Still one: the copy for the other key reached nothing of the first.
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
        // The stale socket takes the exact name SingleInstance would listen on; each row then adds
        // either a lock naming an ended process or an empty lock file.
        QVERIFY(LeaveStaleSocket(next.serverName()));
        if (damagedLock)
            QVERIFY(TestSupport::WriteFile(next.lockFilePath(), QByteArray()));
        else
            QVERIFY(LeaveLockOfEndedProcess(next.lockFilePath()));

        QSignalSpy primary(&next, &SingleInstance::becamePrimary);
        QSignalSpy failed(&next, &SingleInstance::failed);
        next.start({}, 300);
        QTRY_COMPARE_WITH_TIMEOUT(primary.count(), 1, 3000);
        // Becoming primary must come without any failure reported along the way.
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
        // Accepts connections, but nothing reads from them or replies.
        QLocalServer silent;
        QVERIFY(silent.listen(later.serverName()));

        QSignalSpy failed(&later, &SingleInstance::failed);
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        QSignalSpy primary(&later, &SingleInstance::becamePrimary);
        later.start({QStringLiteral("/x.mp4")}, 300);
        // The failure must arrive within 3 s, with neither a hand-over nor becoming primary.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 3000);
        QCOMPARE(handedOver.count(), 0);
        QCOMPARE(primary.count(), 0);
    }

    void otherUserSquattingTheNames_cannotTakeTheStart_data()
    {
        // The shared row takes the exact names in the shared temporary folder; the fallback row
        // makes a kelvane-<this uid> folder there first, open to all; the session row offers a
        // 0700 folder of theirs as XDG_RUNTIME_DIR.
        QTest::addColumn<QString>("where");
        QTest::newRow("the names in the shared temporary folder") << QStringLiteral("shared");
        QTest::newRow("the fallback folder, made first by them") << QStringLiteral("fallback");
        QTest::newRow("a session folder of theirs") << QStringLiteral("session");
    }
    void otherUserSquattingTheNames_cannotTakeTheStart()
    {
        if (!CanActAsOtherUser())
            QSKIP("Needs root (and setpriv) to run the other side as another user.");
        QFETCH(QString, where);
        StartFolders folders;
        const QString key = folders.key();
        QString folder = folders.shared(QString());
        // By default, the squatter takes SharedFolderName(key) and its ".lock" directly in the
        // shared temporary folder.
        QString lockPath = folders.shared(SharedFolderName(key) + QStringLiteral(".lock"));
        QString socketPath = folders.shared(SharedFolderName(key));
        if (where != QLatin1String("shared")) {
            // The other rows put RuntimeName(key) names inside a folder that the other user
            // creates.
            folder = folders.shared(where == QLatin1String("fallback") ? QStringLiteral("kelvane-%1").arg(::getuid())
                                                                       : QStringLiteral("their-session"));
            lockPath = folder + QLatin1Char('/') + RuntimeName(key) + QStringLiteral(".lock");
            socketPath = folder + QLatin1Char('/') + RuntimeName(key);
        }
        if (where == QLatin1String("session"))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        const QString heard = folders.shared(QStringLiteral("heard"));
        const auto squatter = StartAsOtherUser({QStringLiteral("squat"),
                                                where == QLatin1String("session") ? QStringLiteral("700")
                                                                                  : QStringLiteral("777"),
                                                lockPath, socketPath, heard});
        // Waits until the squatter is ready or has exited; the next line fails the row if it
        // exited.
        QTRY_VERIFY2(QFileInfo::exists(heard) || squatter->state() == QProcess::NotRunning,
                     "the other user's squatter did not get ready");
        QCOMPARE(squatter->state(), QProcess::Running);

        SingleInstance first(key);
        QSignalSpy primary(&first, &SingleInstance::becamePrimary);
        QSignalSpy handedOver(&first, &SingleInstance::handedOver);
        QSignalSpy received(&first, &SingleInstance::argumentsReceived);
        first.start({QStringLiteral("/videos/mine.mp4")}, 1000);
        // Waits for either outcome, then requires becoming primary rather than handing over to the
        // squatter.
        QTRY_COMPARE_WITH_TIMEOUT(primary.count() + handedOver.count(), 1, 3000);
        QCOMPARE(primary.count(), 1);
        QVERIFY2(first.serverName() != socketPath, qPrintable(first.serverName()));
        if (where != QLatin1String("shared"))
            QVERIFY2(!first.serverName().startsWith(folder + QLatin1Char('/')), qPrintable(first.serverName()));

        // Later starts reach this copy, not theirs.
        SingleInstance later(key);
        QSignalSpy laterHandedOver(&later, &SingleInstance::handedOver);
        later.start({QStringLiteral("/videos/secret.mp4")}, 1000);
        QTRY_COMPARE(laterHandedOver.count(), 1);
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/videos/secret.mp4")});
        // heard is still empty, so the squatter read nothing from either start.
        QCOMPARE(TestSupport::ReadFile(heard), QByteArray());
        // Undoes the session row's setting.
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void otherUser_cannotHandOverFiles()
    {
        if (!CanActAsOtherUser())
            QSKIP("Needs root (and setpriv) to run the other side as another user.");
        StartFolders folders;
        SingleInstance first(folders.key());
        QSignalSpy primary(&first, &SingleInstance::becamePrimary);
        QSignalSpy received(&first, &SingleInstance::argumentsReceived);
        first.start({});
        QTRY_COMPARE(primary.count(), 1);
        // Even with the folder and the socket opened up to everybody, the
        // running copy takes nothing from another user.
        const QByteArray folder = QFile::encodeName(QFileInfo(first.serverName()).absolutePath());
        QCOMPARE(::chmod(folder.constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(first.serverName()).constData(), 0777), 0);
        const auto sender = StartAsOtherUser({QStringLiteral("send"), first.serverName(), QStringLiteral("/etc/shadow")});
        // Up to 5 s; the sender gives up by itself after 3 s.
        QTRY_COMPARE_WITH_TIMEOUT(sender->state(), QProcess::NotRunning, 5000);
        ::chmod(folder.constData(), 0700);
        // Exit code 1 means the sender got no reply, and argumentsReceived stayed silent.
        QCOMPARE(sender->exitCode(), 1);
        QCOMPARE(received.count(), 0);
    }

    void listenerOfAnotherUser_getsNoFiles()
    {
        if (!CanActAsOtherUser())
            QSKIP("Needs root (and setpriv) to run the other side as another user.");
        StartFolders folders;
        SingleInstance later(folders.key());
        // A running copy's lock, but someone else listening at its socket
        // (the folder opened up for a moment).
        QLockFile held(later.lockFilePath());
        // Holding the lock makes the later start see a running copy.
        QVERIFY(held.tryLock(0));
        const QByteArray folder = QFile::encodeName(QFileInfo(later.lockFilePath()).absolutePath());
        // Opening the lock folder lets the squatter, as the other user, create its socket at the
        // name the later start connects to.
        QCOMPARE(::chmod(folder.constData(), 0777), 0);
        const QString heard = folders.shared(QStringLiteral("heard"));
        // The squatter's own lock goes in the shared folder, so only its socket sits in this
        // user's folder.
        const auto squatter = StartAsOtherUser({QStringLiteral("squat"), QStringLiteral("777"),
                                                folders.shared(QStringLiteral("their.lock")), later.serverName(), heard});
        QTRY_VERIFY(QFileInfo::exists(heard) || squatter->state() == QProcess::NotRunning);
        ::chmod(folder.constData(), 0700);
        QCOMPARE(squatter->state(), QProcess::Running);

        QSignalSpy failed(&later, &SingleInstance::failed);
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        later.start({QStringLiteral("/videos/secret.mp4")}, 500);
        // Must fail within 3 s, hand over nothing and leave heard empty.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 3000);
        QCOMPARE(handedOver.count(), 0);
        QCOMPARE(TestSupport::ReadFile(heard), QByteArray());
    }

    void badHandOver_isDroppedWithoutHoldingTheWindow_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("pieceBytes");  // sent each 20 ms; 0: all at once
        QTest::addColumn<int>("connections");
        QTest::addColumn<int>("closedWithinMs");
        const QByteArray oneMiB(1024 * 1024, 'a');
        // 100,000,000 bytes are announced but only 1 MiB is sent, so the copy must drop the
        // connection without waiting for or holding the rest.
        QTest::newRow("announces 100 MB") << Header(100'000'000) + oneMiB << 0 << 1 << 1000;
        // Twenty connections announcing 16 MiB each make 320 MiB in all, against the 64 MiB limit
        // on resident growth checked below.
        QTest::newRow("twenty announcing 16 MiB each") << Header(16 * 1024 * 1024) + oneMiB << 0 << 20 << 1000;
        // No KVH1 tag at all.
        QTest::newRow("garbage") << QByteArray(4096, '\xa5') << 0 << 1 << 1000;
        // 14 characters plus 3 NULs make the 17 bytes announced.
        QTest::newRow("not absolute paths") << Header(17) + QByteArray("relative/a.mp4\0\0\0", 17) << 0 << 1 << 1000;
        // A lone byte 0xe9 is not valid UTF-8.
        QTest::newRow("not UTF-8") << Header(8) + QByteArray("/caf\xe9.a\0", 8) << 0 << 1 << 1000;
        // 4000 bytes at 10 every 20 ms take 400 ticks, about 8 s, so only the copy's own message
        // timeout can close it within the bound of MessageTimeoutMs plus 1500 ms.
        QTest::newRow("sent slowly") << Header(4000) + QByteArray(4000, '/') << 10 << 1
                                     << SingleInstance::MessageTimeoutMs + 1500;
    }
    void badHandOver_isDroppedWithoutHoldingTheWindow()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, pieceBytes);
        QFETCH(int, connections);
        QFETCH(int, closedWithinMs);
        StartFolders folders;
        SingleInstance first(folders.key());
        QSignalSpy primary(&first, &SingleInstance::becamePrimary);
        QSignalSpy received(&first, &SingleInstance::argumentsReceived);
        first.start({});
        QTRY_COMPARE(primary.count(), 1);

        // Resident size before any connection is opened, for the growth check below.
        const qint64 residentBefore = ResidentKiB();
        QList<int> fds;
        QList<qsizetype> written;
        for (int i = 0; i < connections; ++i) {
            fds << ConnectRaw(first.serverName());
            QVERIFY(fds.last() >= 0);
            written << 0;
        }
        // Started before sending, so the watch covers the whole exchange.
        LoopWatch watch;
        QTimer sender;
        // Sending all at once uses 1 ms ticks with pieces of up to 256 KiB.
        sender.setInterval(pieceBytes > 0 ? 20 : 1);
        connect(&sender, &QTimer::timeout, &sender, [&] {
            for (int i = 0; i < fds.size(); ++i) {
                const qsizetype piece = qMin<qsizetype>(pieceBytes > 0 ? pieceBytes : 256 * 1024,
                                                        sent.size() - written[i]);
                if (piece <= 0)
                    continue;
                // A non-blocking send may take only part of a piece, so written tracks progress
                // per connection; MSG_NOSIGNAL keeps a send to a closed connection from raising
                // SIGPIPE.
                const ssize_t put = ::send(fds[i], sent.constData() + written[i], size_t(piece),
                                           MSG_NOSIGNAL | MSG_DONTWAIT);
                if (put > 0)
                    written[i] += put;
            }
        });
        sender.start();
        QElapsedTimer clock;
        clock.start();
        const auto allClosed = [&] { return std::all_of(fds.begin(), fds.end(), ClosedByPeer); };
        // Every connection must be closed by the running copy within the row's bound.
        QTRY_VERIFY_WITH_TIMEOUT(allClosed(), closedWithinMs);
        sender.stop();
        for (int fd : std::as_const(fds))
            ::close(fd);
        QCOMPARE(received.count(), 0);
        // The event loop must never go 250 ms or more without serving the watch's timer.
        QVERIFY2(watch.worstMs() < 250, qPrintable(QStringLiteral("the loop stalled %1 ms").arg(watch.worstMs())));
        // Resident growth must stay under 64 × 1024 KiB, that is 64 MiB.
        QVERIFY2(ResidentKiB() - residentBefore < 64 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more resident").arg(ResidentKiB() - residentBefore)));

        // The running copy still takes a proper hand-over.
        SingleInstance later(folders.key());
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        later.start({QStringLiteral("/x.mp4")});
        QTRY_COMPARE(handedOver.count(), 1);
        QTRY_COMPARE(received.count(), 1);
    }

    void longList_arrivesWholeInSeveralMessages()
    {
        StartFolders folders;
        SingleInstance first(folders.key());
        QSignalSpy primary(&first, &SingleInstance::becamePrimary);
        QSignalSpy received(&first, &SingleInstance::argumentsReceived);
        first.start({});
        QTRY_COMPARE(primary.count(), 1);

        QStringList paths;
        // 30000 paths of about 70 characters each make roughly two million characters.
        for (int i = 0; i < 30000; ++i)
            paths << QStringLiteral("/videos/a folder with a long name/clip number %1 of a long series.mp4").arg(i);
        SingleInstance later(folders.key());
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        later.start(paths);
        QTRY_COMPARE(handedOver.count(), 1);
        QStringList all;
        // Joins the lists in the order the signals arrived.
        for (const QList<QVariant> &signal : std::as_const(received))
            all << signal.at(0).toStringList();
        // More than one signal shows that the list came in several messages, and the joined result
        // must equal the original list in order, with nothing lost or repeated.
        QVERIFY(received.count() > 1);
        QCOMPARE(all, paths);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // mid(2) drops the program path and the flag.
    if (argc > 1 && qstrcmp(argv[1], "--other-user") == 0)
        return RunOtherSide(QCoreApplication::arguments().mid(2));
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
