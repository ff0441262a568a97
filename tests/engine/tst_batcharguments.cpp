#include "engine/BatchJob.h"
#include "engine/EncoderArguments.h"
#include "engine/TaskArguments.h"
#include "tasks/TaskJobs.h"

#include <QTest>

class TestBatchArguments final : public QObject
{
    Q_OBJECT
private slots:
    void argumentLists()
    {
        QCOMPARE(probeArguments(QStringLiteral("/v/a b.avi")), QStringList({"-i", "/v/a b.avi"}));
        QCOMPARE(convertArguments("/v/in.avi", QString(), " -b 800k", "/o/out.mp4"),
                 QStringList({"-y", "-i", "/v/in.avi", "-b", "800k", "/o/out.mp4"}));
        QCOMPARE(convertArguments("/v/in.avi", "00:00:05.5", QString(), "/o/out.mp4"),
                 QStringList({"-y", "-ss", "00:00:05.5", "-i", "/v/in.avi", "/o/out.mp4"}));
    }

    void splitsArgumentStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("profile style, leading blank") << " -vcodec mpeg4 -b 800k"
                                                      << QStringList({"-vcodec", "mpeg4", "-b", "800k"});
        QTest::newRow("runs of blanks and a tab") << "  -r   25\t-ac 2  " << QStringList({"-r", "25", "-ac", "2"});
        QTest::newRow("quotes group") << " -vf \"scale=320:240, fps=25\" -an"
                                      << QStringList({"-vf", "scale=320:240, fps=25", "-an"});
        QTest::newRow("quote inside a piece") << "-metadata title=\"My clip\"x"
                                              << QStringList({"-metadata", "title=My clipx"});
        QTest::newRow("quoted empty kept") << "-title \"\" -an" << QStringList({"-title", "", "-an"});
        QTest::newRow("unclosed quote runs to the end") << "-vf \"a b" << QStringList({"-vf", "a b"});
    }
    void splitsArgumentStrings()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(splitArgumentString(text), pieces);
    }

    // A task's range as the encoder gets it: a start only when the task
    // starts later than its input, a length only when the clip is not the
    // whole input.
    void taskArguments_data()
    {
        QTest::addColumn<double>("lengthSec");
        QTest::addColumn<double>("startSec");
        QTest::addColumn<double>("endSec");
        QTest::addColumn<QString>("seek");
        QTest::addColumn<QString>("arguments");

        const QString batch = QStringLiteral(" -c:v mpeg4 -b:v 800k");
        QTest::newRow("whole input: no range switches") << 83.45 << 0.0 << 83.45 << "" << batch;
        QTest::newRow("start and length with tenths") << 83.45 << 2.5 << 13.0 << "00:00:02.5" << batch + " -t 10.5";
        QTest::newRow("start only: clip ends at the end") << 10.0 << 1.0 << 11.0 << "00:00:01" << batch;
        QTest::newRow("length only") << 10.0 << 0.0 << 3.0 << "" << batch + " -t 3";
        QTest::newRow("hundredths round to tenths, halves to even") << 10.0 << 0.0 << 2.25 << "" << batch + " -t 2.2";
        QTest::newRow("length the encoder did not tell") << -1.0 << 0.0 << -1.0 << "" << batch;
    }
    void taskArguments()
    {
        QFETCH(double, lengthSec);
        QFETCH(double, startSec);
        QFETCH(double, endSec);
        QFETCH(QString, seek);
        QFETCH(QString, arguments);
        const QString batch = QStringLiteral(" -c:v mpeg4 -b:v 800k");
        Task task = newTask(QStringLiteral("/v/clip.avi"), QStringLiteral(".avi"));
        task.id = 7;
        task.lengthSec = lengthSec;
        task.startSec = startSec;
        task.endSec = endSec;
        const BatchJob job = batchJob(task, 3, QStringLiteral("/out"), QStringLiteral(".mp4"), batch);
        QCOMPARE(jobSeekText(job), seek);
        QCOMPARE(jobArgumentString(job.argumentString, job), arguments);
        QCOMPARE(job.id, quint64(7));
        QCOMPARE(job.number, 3);
        QCOMPARE(job.outputDir, QStringLiteral("/out/"));
        QCOMPARE(job.newName, QStringLiteral("clip"));
        QCOMPARE(job.newExt, QStringLiteral(".avi"));
        QCOMPARE(job.extension, QStringLiteral(".mp4"));
    }

    void clipSeconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("tenths") << 2.5 << "2.5";
        QTest::newRow("tenths that round to a whole") << 3.04 << "3";
        QTest::newRow("carry into the next second") << 1.96 << "2";
        QTest::newRow("below one second") << 0.4 << "0.4";
        QTest::newRow("negative below one second") << -0.5 << "-0.5";
        QTest::newRow("unparsed length") << -1.0 << "-1";
    }
    void clipSeconds()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(clipSecondsText(seconds), text);
    }
};

QTEST_GUILESS_MAIN(TestBatchArguments)
#include "tst_batcharguments.moc"
