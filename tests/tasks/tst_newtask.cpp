/*
 * Builds a task from a path and an extension with newTask, then fills it from a hand-made probe
 * result with applyProbe and checks every field this sets. Each row varies the path, the length
 * text and the encoder's error, so that the name split, the length parsing and the status can be
 * checked apart.
 */
#include "engine/ProbeParser.h"
#include "tasks/Task.h"

#include <QTest>

class TestNewTask final : public QObject
{
    Q_OBJECT
private slots:
    void newTaskFromProbe_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("length"); // what the probe found; empty when it found nothing
        QTest::addColumn<double>("lengthSec");
        QTest::addColumn<QString>("currentExt");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("error");  // the encoder's reason for refusing the input
        QTest::addColumn<int>("status");
        const int ok = int(TaskStatus::Ready);
        // Only the last dot of the file name splits it, so "my.movie.avi" keeps the name
        // "my.movie".
        QTest::newRow("several dots") << "/v/my.movie.avi" << "00:01:23.45" << 83.45 << ".flv" << "my.movie" << "" << ok;
        QTest::newRow("no dot, before any profile") << "/v/clip" << "00:00:01.00" << 1.0 << "" << "clip" << "" << ok;
        // The dot lies in the folder "/v.d", so the whole file name "clip" is the name.
        QTest::newRow("dot only in the folder") << "/v.d/clip" << "00:00:01.00" << 1.0 << ".mp4" << "clip" << "" << ok;
        QTest::newRow("encoder said nothing") << QString::fromUtf8("/v/my clïp.avi") << "" << -1.0 << ".flv"
                                              << QString::fromUtf8("my clïp") << "" << ok;
        // "N/A" parses as no time, so the length stays at -1.
        QTest::newRow("a length that is no time") << "/v/still.gif" << "N/A" << -1.0 << ".flv" << "still" << "" << ok;
        QTest::newRow("encoder refused the input") << "/v/notes.mp4" << "" << -1.0 << ".flv" << "notes"
                                                   << "Invalid data found when processing input"
                                                   << int(TaskStatus::Unreadable);
    }
    void newTaskFromProbe()
    {
        QFETCH(QString, path);
        QFETCH(QString, length);
        QFETCH(double, lengthSec);
        QFETCH(QString, currentExt);
        QFETCH(QString, newName);
        QFETCH(QString, error);
        QFETCH(int, status);
        ProbeResult probe;
        probe.errorText = error;
        probe.lengthText = probe.endText = length;
        // A size is given only with a length, and with a leading blank that the task is expected
        // to trim.
        probe.sizeText = length.isEmpty() ? QString() : QStringLiteral(" 320x240");
        probe.startText = QStringLiteral("00:00:00.0");

        Task t = newTask(path, currentExt);
        // Before the probe the status is Ready, so any other status comes from applyProbe.
        QCOMPARE(t.status, TaskStatus::Ready);
        applyProbe(t, probe);
        QCOMPARE(t.inputPath, path);
        QCOMPARE(t.lengthSec, lengthSec);
        QCOMPARE(t.frameSize, probe.sizeText.trimmed());
        QCOMPARE(int(t.status), status);
        QCOMPARE(t.failureDetail, error);
        QCOMPARE(t.newName, newName);
        // The new extension is the one passed to newTask, not the input's own ".avi".
        QCOMPARE(t.newExt, currentExt);
        QCOMPARE(t.startSec, 0.0);
        // The end follows the length, -1 included; with the start at 0 the clip length is the
        // length too.
        QCOMPARE(t.endSec, lengthSec);
        QCOMPARE(t.clipLengthSec(), lengthSec);
        // The whole input: nothing to seek, nothing to cut.
        QVERIFY(!t.startsLate());
        QVERIFY(!t.isCut());
    }
};

QTEST_GUILESS_MAIN(TestNewTask)
#include "tst_newtask.moc"
