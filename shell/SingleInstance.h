#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

// One running copy per preferences file. The first start holds a lock and
// listens on a local socket, both named after the user and the key (the
// preferences file); a later start finds the lock taken, hands its arguments
// over through the socket and is told to end. A lock left by a copy that
// crashed is taken over, and its socket replaced.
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

    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket's name: the same for the same user and key, and no longer
    // than a local socket's path allows.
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
    void argumentsReceived(const QStringList &arguments);

private:
    void tryOnce();
    void becomePrimaryNow();
    void connectToPrimary();
    void retryOrFail(const QString &reason);
    void acceptConnection();

    QString m_name;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_client = nullptr;
    QByteArray m_message;
    qint64 m_deadline = 0;
    bool m_decided = false;
};
