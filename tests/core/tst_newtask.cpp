/*
 * Checks NewTaskRecord, which builds a task-list row from an input path, a probe result and the
 * current profile's extension. The rows expect the new name to be the file name without its last
 * extension. The status is "Unreadable" only when the probe reports an error. Start is
 * "00:00:00.0", and every range field carries the probe's length text unchanged.
 */
#include "tasks/NewTask.h"

#include <QTest>

class TestNewTask final : public QObject
{
    Q_OBJECT
private slots:
    void newTaskRecord_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("length"); // what the probe found; empty when it found nothing
        QTest::addColumn<QString>("currentExt");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("error");  // the encoder's reason for refusing the input
        QTest::addColumn<QString>("status");
        // Only the last dot separates the extension, so "my.movie" keeps its inner dot.
        QTest::newRow("several dots") << "/v/my.movie.avi" << "00:01:23.45" << ".flv" << "my.movie" << "" << "OK";
        QTest::newRow("no dot, before any profile") << "/v/clip" << "00:00:01.00" << "" << "clip" << "" << "OK";
        // A dot in the folder part is not taken as an extension.
        QTest::newRow("dot only in the folder") << "/v.d/clip" << "00:00:01.00" << ".mp4" << "clip" << "" << "OK";
        // An empty length with no probe error still gives status "OK". Non-ASCII names pass
        // through unchanged.
        QTest::newRow("encoder said nothing") << QString::fromUtf8("/v/my clïp.avi") << "" << ".flv"
                                              << QString::fromUtf8("my clïp") << "" << "OK";
        QTest::newRow("encoder refused the input") << "/v/notes.mp4" << "" << ".flv" << "notes"
                                                   << "Invalid data found when processing input" << "Unreadable";
    }
    void newTaskRecord()
    {
        QFETCH(QString, path);
        QFETCH(QString, length);
        QFETCH(QString, currentExt);
        QFETCH(QString, newName);
        QFETCH(QString, error);
        QFETCH(QString, status);
        ProbeResult probe;
        probe.ProbeError = error;
        // End equals length, so the new task's clip is the whole input.
        probe.ProbeLength = probe.ProbeEnd = length;
        probe.ProbeSize = length.isEmpty() ? QString() : QStringLiteral(" 320x240");
        probe.ProbeStart = QStringLiteral("00:00:00.0");

        const ltvItemData r = NewTaskRecord(path, probe, currentExt);
        QCOMPARE(r.InputFile, path);
        QCOMPARE(r.Length, length);
        QCOMPARE(r.Size, probe.ProbeSize);
        QCOMPARE(r.Status, status);
        QCOMPARE(r.NewFilename, newName);
        // The extension comes from the current profile, not from the input file, even when the
        // profile's is empty.
        QCOMPARE(r.NewExt, currentExt);
        QCOMPARE(r.FullStart, QStringLiteral("00:00:00.0"));
        QCOMPARE(r.StartTime, QStringLiteral("00:00:00.0"));
        QCOMPARE(r.FullEnd, length);
        QCOMPARE(r.ClipLength, length);
        QCOMPARE(r.EndTime, length);
    }
};

QTEST_GUILESS_MAIN(TestNewTask)
#include "tst_newtask.moc"
