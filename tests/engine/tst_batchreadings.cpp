// What moves the batch's bars, with the scripted fake encoder writing its
// output in exactly the pieces a real one may: only "time=" readings, and
// they are found however the reads cut the lines.
#include "BatchTest.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace BatchTest;
using Progress = QList<QPair<int, int>>;

class TestBatchReadings final : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        qunsetenv("KELVANE_FAKE_SCRIPT");
    }

    // A 4 s input. Each write is followed by a pause, so that it arrives as a
    // read of its own even on a busy machine.
    void onlyTimeReadingsMoveTheBars_data()
    {
        QTest::addColumn<QStringList>("writes");
        const QStringList head = {"banner\\n",
                                  "Input #0, mov,mp4, from 'in.mp4':\\n  Duration: 00:00:04.00, start: 0.000000\\n",
                                  "Stream mapping:\\n",
                                  "  Stream #0:0 -> #0:0",
                                  " (h264 (native) -> h264 (libx264))",
                                  "\\n  Stream #0:1 -> #0:1",
                                  " (ac3 (native) -> aac (native))",
                                  "\\n"};
        QTest::newRow("split inside the time") << head + QStringList{"frame=1 time=00:00:0", "3.00 bitrate=1.0kbits/s\\r"};
        QTest::newRow("split after the field's name")
            << head + QStringList{"frame=1 size=0kB time=", "00:00:03.00 bitrate=1.0kbits/s speed=9x\\r"};
    }
    void onlyTimeReadingsMoveTheBars()
    {
        QFETCH(QStringList, writes);
        QTemporaryDir tmp;
        QStringList script;
        for (const QString &text : std::as_const(writes))
            script << QStringLiteral("write ") + text << QStringLiteral("sleep 150");
        script << "output x" << "exit 0";
        TestSupport::UseFakeScript(tmp.path(), script);
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/in.mp4"), QStringLiteral("00:00:04.00"));
        BatchRunner runner(TestSupport::FakeEncoderPath());
        FollowReports(runner, model);
        QSignalSpy progress(&runner, &BatchRunner::progressChanged);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        runner.runBatch(Jobs(model, tmp.path()), settings);
        QVERIFY(finished.wait(20000));

        Progress seen;
        for (const QList<QVariant> &args : std::as_const(progress))
            seen.append({args.at(0).toInt(), args.at(1).toInt()});
        // 3 s of 4, then the converted task fills both bars.
        QCOMPARE(seen, (Progress{{0, 0}, {75, 75}, {100, 100}}));
        QCOMPARE(Statuses(model), QStringList{"Complete"});
    }
};

QTEST_GUILESS_MAIN(TestBatchReadings)
#include "tst_batchreadings.moc"
