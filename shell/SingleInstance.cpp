#include "shell/SingleInstance.h"

#include "platform/RuntimeFolder.h"
#include "shell/HandOverMessage.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int RetryMs = 100;
// What a connection may hold unread inside Qt; the message itself is read
// as it arrives into a buffer no larger than one message.
constexpr qint64 SocketReadBuffer = 64 * 1024;
constexpr char Taken = '\x01';

// Whether the other end of a connected local socket runs as this user.
bool peerIsThisUser(const QLocalSocket *socket)
{
    const qintptr fd = socket->socketDescriptor();
    ucred peer = {};
    socklen_t size = sizeof peer;
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return false;
    return peer.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent), m_name(serverNameFor(key))
{
    if (m_name.isEmpty())
        return;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Held for the whole run, so it must never be judged stale by its age;
    // a lock whose process is gone still is.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString &key)
{
    const QString folder = userRuntimeFolder();
    if (folder.isEmpty())
        return {};
    const QByteArray hash = QCryptographicHash::hash(QFileInfo(key).absoluteFilePath().toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return folder + QStringLiteral("/kelvane-") + QString::fromLatin1(hash);
}

QString SingleInstance::lockFilePath() const
{
    return m_name.isEmpty() ? QString() : m_name + QStringLiteral(".lock");
}

void SingleInstance::start(const QStringList &arguments, int patienceMs)
{
    QStringList absolute;
    for (const QString &argument : arguments) {
        if (!argument.isEmpty())
            absolute << QFileInfo(argument).absoluteFilePath();
    }
    m_messages = HandOverMessage::encode(absolute);
    m_sent = 0;
    m_deadline = QDateTime::currentMSecsSinceEpoch() + patienceMs;
    QTimer::singleShot(0, this, [this] { tryOnce(); });
    // A running copy that takes the connection but never answers must not
    // keep this start waiting for ever.
    QTimer::singleShot(patienceMs + RetryMs, this, [this] { retryOrFail(QStringLiteral("no answer")); });
}

void SingleInstance::tryOnce()
{
    if (m_decided)
        return;
    if (!m_lock) {
        qWarning("No private runtime folder: this window runs without taking over later starts.");
        m_decided = true;
        emit becamePrimary();
        return;
    }
    takeForeignLockAway();
    if (m_lock->tryLock(0))
        becomePrimaryNow();
    else
        connectToPrimary();
}

bool SingleInstance::takeForeignLockAway()
{
    // The folder is this user's alone, so only a user with the power to
    // override that (or a change of its mode) can have put this here; it
    // decides nothing either way.
    const QByteArray path = QFile::encodeName(lockFilePath());
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0)
        return false;
    if (S_ISREG(info.st_mode) && info.st_uid == ::getuid())
        return false;
    return ::unlink(path.constData()) == 0;
}

void SingleInstance::becomePrimaryNow()
{
    m_decided = true;
    // The lock is ours, so a socket under the name is a leftover of a copy
    // that crashed; it would make listen() fail.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] { acceptConnection(); });
    if (!m_server->listen(m_name))
        qWarning("Later starts cannot hand their files to this window: %s", qUtf8Printable(m_server->errorString()));
    emit becamePrimary();
}

void SingleInstance::connectToPrimary()
{
    delete m_client;
    m_client = new QLocalSocket(this);
    m_sent = 0;
    connect(m_client, &QLocalSocket::connected, this, [this, client = m_client] {
        if (!peerIsThisUser(client)) {
            // Whoever listens there is not this user's running copy: the
            // names of this user's files are not theirs to learn.
            client->abort();
            retryOrFail(tr("the socket belongs to another user"));
            return;
        }
        sendNextMessage();
    });
    connect(m_client, &QLocalSocket::readyRead, this, [this, client = m_client] {
        while (!m_decided && client->bytesAvailable() > 0) {
            if (!client->read(1).startsWith(Taken))
                continue;
            if (++m_sent < m_messages.size()) {
                sendNextMessage();
                continue;
            }
            m_decided = true;
            client->disconnectFromServer();
            emit handedOver();
        }
    });
    // Refused or gone: the running copy may still be starting, or may have
    // just ended and left the lock to take.
    connect(m_client, &QLocalSocket::errorOccurred, this,
            [this, client = m_client] { retryOrFail(client->errorString()); });
    m_client->connectToServer(m_name);
}

void SingleInstance::sendNextMessage()
{
    if (m_client && m_sent < m_messages.size())
        m_client->write(m_messages.at(m_sent));
}

void SingleInstance::retryOrFail(const QString &reason)
{
    if (m_decided)
        return;
    if (QDateTime::currentMSecsSinceEpoch() >= m_deadline) {
        // A lock file that names no process (cut short by a crash, say) is
        // held by nobody, and would otherwise block every start from now on.
        qint64 pid = 0;
        QString host, app;
        if (!m_lock->getLockInfo(&pid, &host, &app) || pid <= 0) {
            m_lock->removeStaleLockFile();
            if (m_lock->tryLock(0)) {
                becomePrimaryNow();
                return;
            }
        }
        m_decided = true;
        emit failed(tr("Kelvane is already running but did not take the files (%1).").arg(reason));
        return;
    }
    QTimer::singleShot(RetryMs, this, [this] { tryOnce(); });
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(SocketReadBuffer);
        // Each message must arrive in full within its time, or the
        // connection is dropped.
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        timeout->setInterval(MessageTimeoutMs);
        connect(timeout, &QTimer::timeout, socket, [socket] { socket->abort(); });
        timeout->start();
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer, timeout] {
            readHandOver(socket, *buffer);
            if (buffer->isEmpty() && socket->isOpen())
                timeout->start();
        });
    }
}

void SingleInstance::readHandOver(QLocalSocket *socket, QByteArray &buffer)
{
    while (socket->isOpen() && socket->bytesAvailable() > 0) {
        if (buffer.size() < HandOverMessage::HeaderBytes) {
            buffer += socket->read(HandOverMessage::HeaderBytes - buffer.size());
            if (buffer.size() < HandOverMessage::HeaderBytes)
                return;
            if (!HandOverMessage::bodySize(buffer)) {
                socket->abort();
                return;
            }
        }
        const qsizetype whole = HandOverMessage::HeaderBytes + *HandOverMessage::bodySize(buffer);
        buffer += socket->read(whole - buffer.size());
        if (buffer.size() < whole)
            return;
        const auto paths = HandOverMessage::decodeBody(buffer.mid(HandOverMessage::HeaderBytes));
        buffer.clear();
        if (!paths) {
            socket->abort();
            return;
        }
        socket->write(QByteArray(1, Taken));
        socket->flush();
        emit argumentsReceived(*paths);
    }
}
