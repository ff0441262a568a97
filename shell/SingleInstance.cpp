#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace {

constexpr int RetryMs = 100;
// A hand-over is a list of paths; anything far larger is not one.
constexpr quint32 MaxMessageBytes = 16 * 1024 * 1024;
constexpr char Taken = '\x01';

QByteArray encode(const QStringList &arguments)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out << arguments;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << quint32(body.size());
    message += body;
    return message;
}

} // namespace

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent), m_name(serverNameFor(key)), m_lock(lockFilePath())
{
    // Held for the whole run, so it must never be judged stale by its age;
    // a lock whose process is gone still is.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString &key)
{
    const QByteArray hash = QCryptographicHash::hash(QFileInfo(key).absoluteFilePath().toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QStringLiteral("kelvane-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QString SingleInstance::lockFilePath() const
{
    return QDir::tempPath() + QLatin1Char('/') + m_name + QStringLiteral(".lock");
}

void SingleInstance::start(const QStringList &arguments, int patienceMs)
{
    QStringList absolute;
    for (const QString &argument : arguments)
        absolute << (argument.isEmpty() ? argument : QFileInfo(argument).absoluteFilePath());
    m_message = encode(absolute);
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
    if (m_lock.tryLock(0))
        becomePrimaryNow();
    else
        connectToPrimary();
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
    connect(m_client, &QLocalSocket::connected, this, [this] { m_client->write(m_message); });
    connect(m_client, &QLocalSocket::readyRead, this, [this] {
        if (m_decided || !m_client->read(1).startsWith(Taken))
            return;
        m_decided = true;
        m_client->disconnectFromServer();
        emit handedOver();
    });
    // Refused or gone: the running copy may still be starting, or may have
    // just ended and left the lock to take.
    connect(m_client, &QLocalSocket::errorOccurred, this,
            [this, client = m_client] { retryOrFail(client->errorString()); });
    m_client->connectToServer(m_name);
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
        if (!m_lock.getLockInfo(&pid, &host, &app) || pid <= 0) {
            m_lock.removeStaleLockFile();
            if (m_lock.tryLock(0)) {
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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray buffered = socket->peek(socket->bytesAvailable());
            if (buffered.size() < 4)
                return;
            quint32 size = 0;
            QDataStream(buffered) >> size;
            if (size > MaxMessageBytes) {
                socket->abort();
                return;
            }
            if (quint32(buffered.size()) < 4 + size)
                return;
            socket->read(4 + size);
            QStringList arguments;
            QDataStream in(buffered.mid(4, size));
            in >> arguments;
            if (in.status() != QDataStream::Ok) {
                socket->abort();
                return;
            }
            socket->write(QByteArray(1, Taken));
            socket->flush();
            emit argumentsReceived(arguments);
        });
    }
}
