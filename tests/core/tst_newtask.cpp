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
        QTest::newRow("several dots") << "/v/my.movie.avi" << "00:01:23.45" << ".flv" << "my.movie";
        QTest::newRow("no dot, before any profile") << "/v/clip" << "00:00:01.00" << "" << "clip";
        QTest::newRow("dot only in the folder") << "/v.d/clip" << "00:00:01.00" << ".mp4" << "clip";
        QTest::newRow("unreadable input") << QString::fromUtf8("/v/my clïp.avi") << "" << ".flv"
                                          << QString::fromUtf8("my clïp");
    }
    void newTaskRecord()
    {
        QFETCH(QString, path);
        QFETCH(QString, length);
        QFETCH(QString, currentExt);
        QFETCH(QString, newName);
        ProbeResult probe;
        probe.ProbeLength = probe.ProbeEnd = length;
        probe.ProbeSize = length.isEmpty() ? QString() : QStringLiteral(" 320x240");
        probe.ProbeStart = QStringLiteral("00:00:00.0");

        const ltvItemData r = NewTaskRecord(path, probe, currentExt);
        QCOMPARE(r.InputFile, path);
        QCOMPARE(r.Length, length);
        QCOMPARE(r.Size, probe.ProbeSize);
        QCOMPARE(r.Status, QStringLiteral("OK"));
        QCOMPARE(r.NewFilename, newName);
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
