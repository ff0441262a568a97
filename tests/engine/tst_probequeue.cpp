#include "engine/ProbeQueue.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestProbeQueue final : public QObject
{
    Q_OBJECT

    TestSupport::FakeScriptFolder m_scripts;

private slots:
    void init() { QVERIFY(m_scripts.reset()); }

    // Never more encoders at once than asked for, yet that many; every input
    // answered once with its own id; idle once, at the end.
    void concurrencyAndResults_data()
    {
        QTest::addColumn<int>("concurrency");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("two at a time") << 2;
        QTest::newRow("three at a time") << 3;
    }
    void concurrencyAndResults()
    {
        QFETCH(int, concurrency);
        m_scripts.use({"sleep 300", "write Duration: 00:00:01.00, x"});
        ProbeQueue queue(TestSupport::FakeEncoderPath(), concurrency);
        QSignalSpy probed(&queue, &ProbeQueue::probed);
        QSignalSpy idle(&queue, &ProbeQueue::idle);
        QVERIFY(queue.isIdle());

        const int inputs = 6;
        for (int i = 0; i < inputs; ++i)
            queue.enqueue(100 + i, QStringLiteral("/v/%1.avi").arg(i));
        QCOMPARE(queue.pendingCount(), inputs - concurrency);
        QVERIFY(!queue.isIdle());

        int most = 0;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&most] { most = qMax(most, TestSupport::childProcessCount(false)); });
        sampler.start(20);
        QVERIFY(idle.wait(20000));
        sampler.stop();

        QCOMPARE(most, concurrency);
        QCOMPARE(probed.size(), inputs);
        QList<quint64> ids;
        for (const QList<QVariant> &signal : std::as_const(probed)) {
            const quint64 id = signal.at(0).toULongLong();
            ids << id;
            QCOMPARE(signal.at(1).toString(), QStringLiteral("/v/%1.avi").arg(id - 100));
            QCOMPARE(signal.at(2).value<ProbeResult>().lengthText, QStringLiteral("00:00:01.00"));
        }
        // One at a time, the answers come in the order asked.
        if (concurrency > 1)
            std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, QList<quint64>({100, 101, 102, 103, 104, 105}));
        QVERIFY(queue.isIdle());
        QTest::qWait(50);
        QCOMPARE(idle.size(), 1);
    }

    // A removed row: its pending probe never runs, a running one's result is dropped.
    void cancelledProbesReportNothing()
    {
        m_scripts.use({"sleep 100", "write Duration: 00:00:01.00, x"});
        ProbeQueue queue(TestSupport::FakeEncoderPath(), 1);
        QSignalSpy probed(&queue, &ProbeQueue::probed);
        QSignalSpy idle(&queue, &ProbeQueue::idle);
        for (quint64 id = 1; id <= 4; ++id)
            queue.enqueue(id, QStringLiteral("/v/%1.avi").arg(id));
        queue.cancel(1);  // running
        queue.cancel(3);  // pending
        QCOMPARE(queue.pendingCount(), 2);
        QVERIFY(idle.wait(20000));
        QCOMPARE(probed.size(), 2);
        QCOMPARE(probed.at(0).at(0).toULongLong(), quint64(2));
        QCOMPARE(probed.at(1).at(0).toULongLong(), quint64(4));
    }

    // Inputs added from a result's slot keep the queue busy: idle comes only
    // after them.
    void enqueueFromResultDefersIdle()
    {
        m_scripts.use({"write Duration: 00:00:01.00, x"});
        ProbeQueue queue(TestSupport::FakeEncoderPath(), 2);
        QSignalSpy idle(&queue, &ProbeQueue::idle);
        QList<quint64> seen;
        connect(&queue, &ProbeQueue::probed, this, [&](quint64 id) {
            seen << id;
            if (id == 1)
                queue.enqueue(2, QStringLiteral("/v/2.avi"));
        });
        queue.enqueue(1, QStringLiteral("/v/1.avi"));
        QVERIFY(idle.wait(20000));
        QCOMPARE(seen, QList<quint64>({1, 2}));
        QTest::qWait(50);
        QCOMPARE(idle.size(), 1);
    }

    // An encoder that cannot start still answers, with empty fields, and the
    // queue goes on.
    void encoderThatCannotStart()
    {
        ProbeQueue queue(m_scripts.filePath(QStringLiteral("no-such-encoder")), 2);
        QSignalSpy probed(&queue, &ProbeQueue::probed);
        QSignalSpy idle(&queue, &ProbeQueue::idle);
        for (quint64 id = 1; id <= 3; ++id)
            queue.enqueue(id, QStringLiteral("/v/%1.avi").arg(id));
        QVERIFY(idle.wait(20000));
        QCOMPARE(probed.size(), 3);
        for (const QList<QVariant> &signal : std::as_const(probed))
            QCOMPARE(signal.at(2).value<ProbeResult>(), ProbeResult());
    }
};

QTEST_GUILESS_MAIN(TestProbeQueue)
#include "tst_probequeue.moc"
