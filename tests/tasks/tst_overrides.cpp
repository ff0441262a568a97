#include "tasks/OutputOverrides.h"
#include "tasks/TaskListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// A task as it is right after adding a 60-second input.
Task SixtySeconds()
{
    Task t = newTask(QStringLiteral("/v/clip.avi"));
    t.lengthSec = t.endSec = 60;
    t.startSec = 0;
    t.frameSize = QStringLiteral("320x240");
    return t;
}

// Stores t in a one-row model, applies the typed values as the editor does,
// and reads the task back.
Task StoredAfter(Task t, const OverrideValues &typed)
{
    TaskListModel m;
    t.id = m.appendTask(t.inputPath);
    m.updateTask(t);
    storeOverrides(m, {0}, typed, QStringLiteral(".flv"));
    return m.task(0);
}

} // namespace

class TestOverrides final : public QObject
{
    Q_OBJECT
private slots:
    void timesOfSixtySecondInput_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("startAfter");
        QTest::addColumn<double>("endAfter");
        QTest::newRow("start not before end: start kept, end accepted") << "00:00:10" << "00:00:05" << 0.0 << 5.0;
        QTest::newRow("both inside") << "00:00:20" << "00:00:50" << 20.0 << 50.0;
        QTest::newRow("end past the length refused") << "00:00:20" << "00:10:00" << 20.0 << 60.0;
        QTest::newRow("end a tenth past the length refused") << "00:00:20" << "00:01:00.1" << 20.0 << 60.0;
        QTest::newRow("end at the length taken") << "00:00:20" << "00:00:59" << 20.0 << 59.0;
        QTest::newRow("start at the full length rejected") << "00:01:00" << "00:01:00" << 0.0 << 60.0;
        QTest::newRow("start just before the full length") << "00:00:59.5" << "00:01:00" << 59.5 << 60.0;
        // Kept to the tenth, 59.96 s would be the full length: rejected as such.
        QTest::newRow("start rounding to the full length rejected") << "00:00:59.96" << "00:01:00" << 0.0 << 60.0;
        // Kept to the tenth, the end is the start: as any start not before
        // the end, the start stays and the end is taken; never an empty clip.
        QTest::newRow("end rounding onto the start: start kept, end accepted")
            << "00:00:20" << "00:00:20.04" << 0.0 << 20.0;
        QTest::newRow("start without colons") << "90" << "00:00:50" << 0.0 << 50.0;
        QTest::newRow("start as words") << "ten" << "00:00:50" << 0.0 << 50.0;
        QTest::newRow("negative start") << "-1:00:00" << "00:00:50" << 0.0 << 50.0;
        QTest::newRow("end at zero rejected") << "00:00:00.0" << "00:00:00" << 0.0 << 60.0;
        QTest::newRow("end as words rejected") << "00:00:00.0" << "end" << 0.0 << 60.0;
        QTest::newRow("an absurd hour count is no end time") << "00:00:20" << "99999999999990:00:00" << 20.0 << 60.0;
        QTest::newRow("same end in another form, clip follows the new start")
            << "00:00:10" << "00:01:00.00" << 10.0 << 60.0;
        QTest::newRow("a moved time is kept to the tenth its text shows") << "00:00:01.55" << "00:00:30.04"
                                                                          << 1.6 << 30.0;
        QTest::newRow("nothing changed") << "00:00:00" << "00:01:00" << 0.0 << 60.0;
    }
    void timesOfSixtySecondInput()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, startAfter);
        QFETCH(double, endAfter);
        const Task after = StoredAfter(SixtySeconds(), {QStringLiteral("clip.avi"), start, end});
        QCOMPARE(after.startSec, startAfter);
        QCOMPARE(after.endSec, endAfter);
        QCOMPARE(after.clipLengthSec(), endAfter - startAfter);
        QCOMPARE(after.lengthSec, 60.0);
    }

    // The editor shows this text when a time is kept out; an end past the
    // input names the input's length.
    void refusedTime_saysWhy_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("why");  // part of the reason; empty: both taken
        QTest::newRow("end past the length names the length")
            << "00:00:00" << "25:00:00" << "past the end of the input, which is 00:01:00 long";
        QTest::newRow("start past the length names the length") << "00:02:00" << "00:01:00" << "(00:01:00)";
        QTest::newRow("start not a time") << "ten" << "00:01:00" << "\"ten\" is not a time";
        QTest::newRow("end not a time") << "00:00:00" << "end" << "\"end\" is not a time";
        QTest::newRow("start after the end") << "00:00:40" << "00:00:30" << "not before the end time";
        QTest::newRow("end at zero") << "00:00:00" << "00:00:00" << "not after the start time";
        QTest::newRow("both inside") << "00:00:10" << "00:00:50" << "";
        QTest::newRow("as shown") << "00:00:00" << "00:01:00" << "";
    }
    void refusedTime_saysWhy()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, why);
        const QString problem = timeProblem(SixtySeconds(), {QStringLiteral("clip.avi"), start, end});
        if (why.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.contains(why), qPrintable(problem));
    }

    // The rows show times to the tenth; the encoder's length may have more
    // digits. Typing only a new name sends the shown times back, and the
    // range must stay exactly as it was, or the next conversion is cut short
    // (or given a "-t" it never had).
    void renameAlone_leavesTheRangeExactly_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("shownEnd");
        QTest::newRow("encoder length with hundredths") << 83.45 << "00:01:23.5";
        QTest::newRow("input the encoder could not read") << -1.0 << "";
    }
    void renameAlone_leavesTheRangeExactly()
    {
        QFETCH(double, length);
        QFETCH(QString, shownEnd);
        Task t = SixtySeconds();
        t.lengthSec = t.endSec = length;
        const OverrideValues shown = overrideDisplay(t, QStringLiteral(".flv"));
        QCOMPARE(shown.startTime, QStringLiteral("00:00:00"));
        QCOMPARE(shown.endTime, shownEnd);

        const Task after = StoredAfter(t, {QStringLiteral("renamed.flv"), shown.startTime, shown.endTime});
        QCOMPARE(after.newName, QStringLiteral("renamed"));
        // The profile's own type is no extension of the task's.
        QCOMPARE(after.newExt, QString());
        QCOMPARE(after.startSec, t.startSec);
        QCOMPARE(after.endSec, length);
        QVERIFY(!after.isCut());
        QVERIFY(!after.startsLate());
    }

    void nameSplit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("shown");  // what the row shows afterwards, under the ".flv" profile
        QTest::newRow("another extension than the profile's") << "clip.mp4" << "clip" << ".mp4" << "clip.mp4";
        QTest::newRow("the profile's extension") << "clip.flv" << "clip" << "" << "clip.flv";
        QTest::newRow("the profile's extension in capitals") << "clip.FLV" << "clip" << "" << "clip.flv";
        QTest::newRow("no dot") << "clip" << "clip" << "" << "clip.flv";
        QTest::newRow("several dots") << "my.movie.avi" << "my.movie" << ".avi" << "my.movie.avi";
        QTest::newRow("a dot that starts no media type") << "holiday.2024" << "holiday.2024" << ""
                                                         << "holiday.2024.flv";
    }
    void nameSplit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(QString, shown);
        const Task t = SixtySeconds();
        const OverrideValues before = overrideDisplay(t, QStringLiteral(".flv"));
        const Task after = applyOverrides(t, {typed, before.startTime, before.endTime}, QStringLiteral(".flv"));
        QCOMPARE(after.newName, name);
        QCOMPARE(after.newExt, ext);
        // The row shows the extension the output will be written with.
        QCOMPARE(overrideDisplay(after, QStringLiteral(".flv")).newFilename, shown);
        // A task without an extension of its own follows a change of profile.
        if (ext.isEmpty())
            QCOMPARE(overrideDisplay(after, QStringLiteral(".mkv")).newFilename, name + QStringLiteral(".mkv"));
        else
            QCOMPARE(overrideDisplay(after, QStringLiteral(".mkv")).newFilename, shown);
    }

    // A name is stored only where it names a file in the output folder; a
    // refused one leaves the stored name, while the times typed with it still
    // count.
    void newFilename_refusedUnlessItNamesAFileInTheOutputFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why");  // part of the reason; empty: accepted
        const QString slash = QStringLiteral("\"/\"");
        const QString control = QStringLiteral("control characters");
        const QString dots = QStringLiteral("\".\" or \"..\"");
        const QString tooLong = QStringLiteral("too long for the file system");
        QTest::newRow("a folder and a name") << "sub/dir" << slash;
        QTest::newRow("up out of the folder") << "../escape" << slash;
        QTest::newRow("an absolute path") << "/tmp/clip.mp4" << slash;
        QTest::newRow("a line break") << "two\nlines.mp4" << control;
        QTest::newRow("a tab") << "a\tb" << control;
        QTest::newRow("delete character") << QStringLiteral("a") + QChar(0x7f) << control;
        QTest::newRow("C1 control") << QStringLiteral("a") + QChar(0x85) + QStringLiteral(".mp4") << control;
        QTest::newRow("dot") << "." << dots;
        QTest::newRow("dot dot") << ".." << dots;
        // 235 bytes leave room for the hidden partial name and a number.
        QTest::newRow("235 bytes with the profile's extension") << QString(231, QLatin1Char('a')) + QStringLiteral(".flv") << "";
        QTest::newRow("236 bytes with the profile's extension") << QString(232, QLatin1Char('a')) << tooLong;
        QTest::newRow("255 bytes: no room for the partial name") << QString(251, QLatin1Char('a')) << tooLong;
        QTest::newRow("the typed extension is the longer one")
            << QString(231, QLatin1Char('a')) + QStringLiteral(".mpeg") << tooLong;
        // 127 characters, but two bytes each in UTF-8.
        QTest::newRow("counted in bytes, not characters") << QString(127, QChar(0xe9)) + QStringLiteral(".flv") << tooLong;
        QTest::newRow("a plain name") << "holiday.mp4" << "";
        QTest::newRow("dots inside a name") << "...mp4" << "";
        QTest::newRow("a backslash is a character like any other") << "a\\b.mp4" << "";
        const QString empty = QStringLiteral("empty or blank");
        QTest::newRow("empty") << "" << empty;
        QTest::newRow("only blanks") << "   " << empty;
        QTest::newRow("only an extension") << ".flv" << empty;
        QTest::newRow("blanks and an extension") << "  .mp4" << empty;
    }
    void newFilename_refusedUnlessItNamesAFileInTheOutputFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, why);
        const QString problem = newFilenameProblem(typed, QStringLiteral(".flv"));
        if (why.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.contains(why), qPrintable(problem));

        const Task t = SixtySeconds();
        const Task after = StoredAfter(t, {typed, QStringLiteral("00:00:20"), QStringLiteral("00:01:00")});
        if (why.isEmpty()) {
            QCOMPARE(overrideDisplay(after, QStringLiteral(".flv")).newFilename, typed);
        } else {
            QCOMPARE(after.newName, t.newName);
            QCOMPARE(after.newExt, t.newExt);
        }
        QCOMPARE(after.startSec, 20.0);
    }

    void store_goesToTheFirstSelectedTaskOnly()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 3; ++i) {
            Task t = SixtySeconds();
            t.inputPath = QStringLiteral("/v/%1.avi").arg(i);
            t.id = m.appendTask(t.inputPath);
            m.updateTask(t);
        }
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

        QCOMPARE(storeOverrides(m, {}, {QStringLiteral("x.mp4"), {}, {}}, QStringLiteral(".flv")), -1);
        QCOMPARE(storeOverrides(m, {7}, {QStringLiteral("x.mp4"), {}, {}}, QStringLiteral(".flv")), -1);
        QCOMPARE(changed.count(), 0);

        QCOMPARE(storeOverrides(m, {2, 1}, {QStringLiteral("x.mp4"), QStringLiteral("00:00:20"), {}}, QStringLiteral(".flv")), 1);
        QVERIFY(changed.count() > 0);
        for (const QList<QVariant> &args : changed) {
            QCOMPARE(args.at(0).toModelIndex().row(), 1);
            QCOMPARE(args.at(1).toModelIndex().row(), 1);
        }
        Task t = m.task(1);
        QCOMPARE(t.newName, QStringLiteral("x"));
        QCOMPARE(t.startSec, 20.0);
        QCOMPARE(t.clipLengthSec(), 40.0);
        for (int other : {0, 2}) {
            t = m.task(other);
            QCOMPARE(t.newName, QStringLiteral("clip"));
            QCOMPARE(t.startSec, 0.0);
        }
    }
};

QTEST_GUILESS_MAIN(TestOverrides)
#include "tst_overrides.moc"
