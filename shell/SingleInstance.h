#pragma once

#include <QByteArray>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

// One running copy per preferences file. The first start holds a lock and
// listens on a local socket, both named after the key (the preferences file)
// in the user's private runtime folder (userRuntimeFolder); a later start
// finds the lock taken, hands its arguments over through the socket and is
// told to end. A lock left by a copy that crashed is taken over, and its
// socket replaced.
//
// Only the same user takes part: a lock that is not this user's regular file
// is removed, the running copy drops a connection whose peer is another user,
// and a later start sends nothing to a listener of another user. A hand-over
// is a list of absolute paths (HandOverMessage), each message capped in size
// and in the time it may take to arrive, and read as it comes, so a slow,
// huge or malformed one never holds the window; it is dropped unanswered.
// Without a usable runtime folder the start runs on its own.
//
// Every step runs on the event loop: start() decides nothing before the loop
// runs, and exactly one of becamePrimary, handedOver or failed follows.
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // How long a later start keeps trying to reach a running copy that is
    // still starting up before it gives up.
    static constexpr int DefaultPatienceMs = 5000;
    // How long one hand-over message may take to arrive in full.
    static constexpr int MessageTimeoutMs = 3000;

    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket's path: the same for the same user and key; empty without
    // a runtime folder.
    static QString serverNameFor(const QString &key);
    QString serverName() const { return m_name; }
    QString lockFilePath() const;

    // arguments go to the running copy when there is one. Relative paths
    // are made absolute here, since the running copy has a folder of its own.
    void start(const QStringList &arguments, int patienceMs = DefaultPatienceMs);

signals:
    // This copy runs; arguments of later starts arrive through
    // argumentsReceived.
    void becamePrimary();
    // A running copy took the arguments; this one should end.
    void handedOver();
    // A running copy holds the lock but did not take the arguments.
    void failed(const QString &reason);
    // A later start's absolute paths; a long list comes in several parts,
    // in order.
    void argumentsReceived(const QStringList &arguments);

private:
    void tryOnce();
    void becomePrimaryNow();
    void connectToPrimary();
    void retryOrFail(const QString &reason);
    void acceptConnection();
    void readHandOver(QLocalSocket *socket, QByteArray &buffer);
    void sendNextMessage();
    bool takeForeignLockAway();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_client = nullptr;
    QList<QByteArray> m_messages;
    qsizetype m_sent = 0;  // messages the running copy has taken
    qint64 m_deadline = 0;
    bool m_decided = false;
};
