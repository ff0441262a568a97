/*
 * Checks the argument lists the engine builds: the probe's, a conversion's, and the whole command
 * a task's batch job gives, along with its seek text and the fields batchJob copies or derives
 * from the task. Start and length switches are compared as separate list items next to the
 * profile's arguments, and clipSecondsText's rounding is pinned down on its own.
 */
#include "engine/BatchJob.h"
#include "engine/EncoderArguments.h"
#include "engine/JobCommand.h"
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
        QCOMPARE(convertArgumentList("/v/in.avi", QString(), {"-b", "800k"}, "/o/out.mp4"),
                 QStringList({"-y", "-i", "/v/in.avi", "-b", "800k", "/o/out.mp4"}));
        // A start goes in as -ss before -i; an empty start adds no switch.
        QCOMPARE(convertArgumentList("/v/in.avi", "00:00:05.5", {}, "/o/out.mp4"),
                 QStringList({"-y", "-ss", "00:00:05.5", "-i", "/v/in.avi", "/o/out.mp4"}));
        // Paths that begin with a dash get a ./ prefix, input and output alike, so they cannot be
        // taken for switches.
        QCOMPARE(convertArgumentList("-in.avi", QString(), {}, "-"), QStringList({"-y", "-i", "./-in.avi", "./-"}));
    }

    // A task's whole command: a start only when the task starts later than
    // its input, a length only when the clip is not the whole input, each
    // its own argument whatever the profile's arguments hold.
    void jobCommands_data()
    {
        QTest::addColumn<QStringList>("profile");
        QTest::addColumn<double>("lengthSec");
        QTest::addColumn<double>("startSec");
        QTest::addColumn<double>("endSec");
        QTest::addColumn<QString>("seek");
        QTest::addColumn<QStringList>("arguments");

        const QStringList mpeg4{"-c:v", "mpeg4", "-b:v", "800k"};
        const QStringList maps{"-map", "0:V:0?", "-map", "0:a?"};
        const QStringList in{"-y", "-i", "/v/clip.avi"};
        const QStringList withSeek{"-y", "-ss", "00:00:02.5", "-i", "/v/clip.avi"};
        QTest::newRow("whole input: no range switches")
            << mpeg4 << 83.45 << 0.0 << 83.45 << "" << in + maps + mpeg4 + QStringList{"/out/clip.mp4"};
        // -t is endSec minus startSec: 13.0 − 2.5 = 10.5, and the seek text is the start, 2.5 s.
        QTest::newRow("start and length with tenths")
            << mpeg4 << 83.45 << 2.5 << 13.0 << "00:00:02.5"
            << withSeek + maps + mpeg4 + QStringList{"-t", "10.5", "/out/clip.mp4"};
        // Here endSec − startSec is 10 s, equal to lengthSec, and no -t is written.
        QTest::newRow("start only: clip ends at the end")
            << mpeg4 << 10.0 << 1.0 << 11.0 << "00:00:01"
            << QStringList{"-y", "-ss", "00:00:01", "-i", "/v/clip.avi"} + maps + mpeg4 + QStringList{"/out/clip.mp4"};
        QTest::newRow("length only") << mpeg4 << 10.0 << 0.0 << 3.0 << ""
                                     << in + maps + mpeg4 + QStringList{"-t", "3", "/out/clip.mp4"};
        // 2.25 s sits on a tie and rounds to the even 2.2.
        QTest::newRow("hundredths round to tenths, halves to even")
            << mpeg4 << 10.0 << 0.0 << 2.25 << "" << in + maps + mpeg4 + QStringList{"-t", "2.2", "/out/clip.mp4"};
        // A length of -1 with an end of -1 writes no -t.
        QTest::newRow("length the encoder did not tell")
            << mpeg4 << -1.0 << 0.0 << -1.0 << "" << in + maps + mpeg4 + QStringList{"/out/clip.mp4"};
        // The text a quote left open in the profile stays one argument; the
        // task's length is still the task's.
        const QStringList openQuote{"-c:v", "mpeg4", "-metadata", "title=My clip"};
        QTest::newRow("open quote in a profile value")
            << openQuote << 10.0 << 0.0 << 2.5 << ""
            << in + maps + openQuote + QStringList{"-t", "2.5", "/out/clip.mp4"};
        const QStringList blanks{"-metadata", "comment=a \"b\" c", "-c:v", "mpeg4"};
        // 7.5 = 10.0 − 2.5; the quoted comment value stays one list item.
        QTest::newRow("blanks and quotes inside one argument")
            << blanks << 10.0 << 2.5 << 10.0 << "00:00:02.5"
            << withSeek + maps + blanks + QStringList{"-t", "7.5", "/out/clip.mp4"};
    }
    void jobCommands()
    {
        QFETCH(QStringList, profile);
        QFETCH(double, lengthSec);
        QFETCH(double, startSec);
        QFETCH(double, endSec);
        QFETCH(QString, seek);
        Task task = newTask(QStringLiteral("/v/clip.avi"), QStringLiteral(".avi"));
        task.id = 7;
        task.lengthSec = lengthSec;
        task.startSec = startSec;
        task.endSec = endSec;
        // Job number 3 comes from the caller, not from the task's id 7.
        const BatchJob job = batchJob(task, 3, QStringLiteral("/out"), QStringLiteral(".mp4"), profile);
        QCOMPARE(jobSeekText(job), seek);
        // QTEST reads the expected list straight from the arguments column, which was not fetched
        // above.
        QTEST(jobCommand(job, QStringLiteral("/out/clip.mp4"), BatchSettingsSnapshot()).arguments, "arguments");
        QCOMPARE(job.id, quint64(7));
        QCOMPARE(job.number, 3);
        // The output folder gains a trailing slash; newName is the input's base name, newExt keeps
        // the input's .avi and extension holds the requested .mp4.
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
        // 3.04 rounds to 3.0 in tenths and the trailing .0 is dropped, as with 1.96 giving 2.
        QTest::newRow("tenths that round to a whole") << 3.04 << "3";
        QTest::newRow("carry into the next second") << 1.96 << "2";
        QTest::newRow("below one second") << 0.4 << "0.4";
        QTest::newRow("negative below one second") << -0.5 << "-0.5";
        // -1 is formatted like any other number.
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
