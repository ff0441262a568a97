/*
 * Tests how typed edits to a task's output name and time range are checked and stored.
 * StoreOverrides checks the typed name, start and end against the stored task and writes the
 * result into a TaskListModel. ValidateOverrides does the same check on a record alone.
 * OverrideDisplay gives the values the editor shows, and NewFilenameProblem gives the reason a
 * name is refused. The helpers build a 60 s task and send it through a one-row model. The rows fix
 * the rules: the start must parse and lie below the full length, and the end must parse and be
 * above zero but may lie past the length. Text equal in value to the stored text keeps its stored
 * form, and the clip length follows the stored start and end.
 */
#include "tasks/OutputOverrides.h"
#include "tasks/TaskListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// A task as it is right after adding a 60-second input: the encoder's own
// length text, and the probe's start text.
ltvItemData SixtySeconds()
{
    ltvItemData r;
    r.InputFile = QStringLiteral("/v/clip.avi");
    r.Length = QStringLiteral("00:01:00.00");
    r.Size = QStringLiteral(" 320x240");
    r.Status = QStringLiteral("OK");
    r.NewFilename = QStringLiteral("clip");
    r.NewExt = QStringLiteral(".avi");
    r.FullStart = r.StartTime = QStringLiteral("00:00:00.0");
    // These fields share Length's exact text, so an end typed in that same form counts as
    // unchanged.
    r.FullEnd = r.ClipLength = r.EndTime = r.Length;
    return r;
}

// Stores r in a one-row model, applies the typed values as the editor does,
// and reads the task back.
ltvItemData StoredAfter(const ltvItemData &r, const OverrideValues &typed)
{
    TaskListModel m;
    m.WriteTask(m.AppendTask(r.InputFile), -2, r);
    // Row 0 is the only selected row, and ".flv" plays the profile's extension.
    StoreOverrides(m, {0}, typed, QStringLiteral(".flv"));
    ltvItemData back;
    m.ReadTask(0, -2, back);
    return back;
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
        QTest::addColumn<QString>("startAfter");
        QTest::addColumn<QString>("endAfter");
        QTest::addColumn<QString>("clipAfter");
        // Start 10 is not before end 5, so the start is refused and stays 0. End 5 is accepted,
        // and the clip is 5 - 0 = 00:00:05.
        QTest::newRow("start not before end: start kept, end accepted")
            << "00:00:10" << "00:00:05" << "00:00:00.0" << "00:00:05" << "00:00:05";
        QTest::newRow("both inside") << "00:00:20" << "00:00:50" << "00:00:20" << "00:00:50" << "00:00:30";
        // An end of 600 s lies past the 60 s input but is accepted. The clip is 600 - 20 = 580 s,
        // shown as 00:09:40.
        QTest::newRow("end beyond the length has no bound")
            << "00:00:20" << "00:10:00" << "00:00:20" << "00:10:00" << "00:09:40";
        // A start equal to the 60 s length is refused. The end 120 s is accepted, so the clip is
        // 120 - 0 = 00:02:00.
        QTest::newRow("start at the full length rejected")
            << "00:01:00" << "00:02:00" << "00:00:00.0" << "00:02:00" << "00:02:00";
        // 59.5 is below 60 and is accepted. The clip is 120 - 59.5 = 60.5 s, shown as 00:01:00.5.
        QTest::newRow("start just before the full length")
            << "00:00:59.5" << "00:02:00" << "00:00:59.5" << "00:02:00" << "00:01:00.5";
        // A bare number of seconds with no colons is refused as a start.
        QTest::newRow("start without colons") << "90" << "00:00:50" << "00:00:00.0" << "00:00:50" << "00:00:50";
        QTest::newRow("start as words") << "ten" << "00:00:50" << "00:00:00.0" << "00:00:50" << "00:00:50";
        QTest::newRow("negative start") << "-1:00:00" << "00:00:50" << "00:00:00.0" << "00:00:50" << "00:00:50";
        QTest::newRow("end at zero rejected")
            << "00:00:00.0" << "00:00:00" << "00:00:00.0" << "00:01:00.00" << "00:01:00.00";
        QTest::newRow("end as words rejected") << "00:00:00.0" << "end" << "00:00:00.0" << "00:01:00.00"
                                               << "00:01:00.00";
        // An hour count this large is refused, so the stored end and its text stay. The clip is 60
        // - 20 = 40.
        QTest::newRow("an absurd hour count is no end time")
            << "00:00:20" << "99999999999990:00:00" << "00:00:20" << "00:01:00.00" << "00:00:40";
        // "00:01:00" equals the stored end in value, so the stored text "00:01:00.00" is kept. The
        // clip is 60 - 10 = 50.
        QTest::newRow("same end in another form keeps its text, clip follows the new start")
            << "00:00:10" << "00:01:00" << "00:00:10" << "00:01:00.00" << "00:00:50";
        QTest::newRow("nothing changed keeps every text")
            << "00:00:00.0" << "00:01:00.00" << "00:00:00.0" << "00:01:00.00" << "00:01:00.00";
    }
    void timesOfSixtySecondInput()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, startAfter);
        QFETCH(QString, endAfter);
        QFETCH(QString, clipAfter);
        const ltvItemData after = StoredAfter(SixtySeconds(), {QStringLiteral("clip.avi"), start, end});
        QCOMPARE(after.StartTime, startAfter);
        QCOMPARE(after.EndTime, endAfter);
        QCOMPARE(after.ClipLength, clipAfter);
        QCOMPARE(after.FullStart, QStringLiteral("00:00:00.0"));
        QCOMPARE(after.FullEnd, QStringLiteral("00:01:00.00"));
        QCOMPARE(after.Length, QStringLiteral("00:01:00.00"));
    }

    void renameAlone_leavesTheRangeExactly_data()
    {
        QTest::addColumn<QString>("length");
        QTest::newRow("encoder length with hundredths") << "00:01:23.45";
        QTest::newRow("input the encoder could not read") << "";
    }
    void renameAlone_leavesTheRangeExactly()
    {
        QFETCH(QString, length);
        ltvItemData r = SixtySeconds();
        // An empty text is what an input the encoder could not read carries.
        r.Length = r.FullEnd = r.ClipLength = r.EndTime = length;
        // The editor shows the stored end text unchanged, so sending it back unedited counts as no
        // change to the range.
        const OverrideValues shown = OverrideDisplay(r, QStringLiteral(".flv"));
        QCOMPARE(shown.EndTime, length);

        const ltvItemData after = StoredAfter(r, {QStringLiteral("renamed.flv"), shown.StartTime, shown.EndTime});
        QCOMPARE(after.NewFilename, QStringLiteral("renamed"));
        QCOMPARE(after.NewExt, QStringLiteral(".flv"));
        QCOMPARE(after.StartTime, r.StartTime);
        QCOMPARE(after.EndTime, length);
        QCOMPARE(after.ClipLength, length);
        // The seconds fields are set on storing, and with the range untouched the clip seconds
        // match the whole length.
        QCOMPARE(after.ClipLengthSec, after.LengthSec);
    }

    void nameSplit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::newRow("another extension than the profile's") << "clip.mp4" << "clip" << ".mp4";
        QTest::newRow("no dot") << "clip" << "clip" << "";
        QTest::newRow("several dots") << "my.movie.avi" << "my.movie" << ".avi";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("only an extension") << ".flv" << "" << ".flv";
    }
    void nameSplit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, ext);
        const ltvItemData r = SixtySeconds();
        // Works on the record without a model. The typed name is split at its last dot.
        const ltvItemData after = ValidateOverrides(r, {typed, r.StartTime, r.EndTime}, QStringLiteral(".flv"));
        QCOMPARE(after.NewFilename, name);
        QCOMPARE(after.NewExt, ext);
        // The rows show the profile's extension, whatever the task's own is.
        QCOMPARE(OverrideDisplay(after, QStringLiteral(".flv")).NewFilename, name + QStringLiteral(".flv"));
    }

    // A name is stored only where it names a file in the output folder; a
    // refused one leaves the stored name, while the times typed with it still
    // count.
    void newFilename_refusedUnlessItNamesAFileInTheOutputFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why");  // part of the reason; empty: accepted
        // Each one is only part of the expected reason text, checked with contains().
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
        // With no typed extension, the profile's ".flv" counts: 232 + 4 = 236 bytes, one over 235.
        QTest::newRow("236 bytes with the profile's extension") << QString(232, QLatin1Char('a')) << tooLong;
        // 251 + 4 = 255 bytes.
        QTest::newRow("255 bytes: no room for the partial name") << QString(251, QLatin1Char('a')) << tooLong;
        // The typed ".mpeg4" is longer than ".flv" and is the one counted: 250 + 6 = 256 bytes.
        QTest::newRow("the typed extension is the longer one")
            << QString(250, QLatin1Char('a')) + QStringLiteral(".mpeg4") << tooLong;
        // 127 characters, but two bytes each in UTF-8.
        QTest::newRow("counted in bytes, not characters") << QString(127, QChar(0xe9)) + QStringLiteral(".flv") << tooLong;
        QTest::newRow("a plain name") << "holiday.mp4" << "";
        QTest::newRow("dots inside a name") << "...mp4" << "";
        // A backslash is not treated as a folder separator.
        QTest::newRow("a backslash is a character like any other") << "a\\b.mp4" << "";
        // An empty name is accepted here; the nameSplit rows show it stored as an empty name and
        // extension.
        QTest::newRow("empty") << "" << "";
    }
    void newFilename_refusedUnlessItNamesAFileInTheOutputFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, why);
        const QString problem = NewFilenameProblem(typed, QStringLiteral(".flv"));
        if (why.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.contains(why), qPrintable(problem));

        const ltvItemData r = SixtySeconds();
        // A start is typed alongside the name, so both the accept and the refuse paths can be
        // checked for the times.
        const ltvItemData after = StoredAfter(r, {typed, QStringLiteral("00:00:20"), r.EndTime});
        if (why.isEmpty()) {
            // An accepted name is stored split, and the two parts join back into the typed text.
            QCOMPARE(after.NewFilename + after.NewExt, typed);
        } else {
            QCOMPARE(after.NewFilename, r.NewFilename);
            QCOMPARE(after.NewExt, r.NewExt);
        }
        QCOMPARE(after.StartTime, QStringLiteral("00:00:20"));
    }

    void store_goesToTheFirstSelectedTaskOnly()
    {
        TaskListModel m;
        // Checks the model's index and signal rules while the test runs and reports any breach as
        // a QtTest failure.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 3; ++i) {
            ltvItemData r = SixtySeconds();
            r.InputFile = QStringLiteral("/v/%1.avi").arg(i);
            m.WriteTask(m.AppendTask(r.InputFile), -2, r);
        }
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

        // With nothing selected, -1 is returned and no dataChanged is sent.
        QCOMPARE(StoreOverrides(m, {}, {QStringLiteral("x.mp4"), {}, {}}, QStringLiteral(".flv")), -1);
        // Row 7 does not exist in a three-row model, so the call is refused in the same way.
        QCOMPARE(StoreOverrides(m, {7}, {QStringLiteral("x.mp4"), {}, {}}, QStringLiteral(".flv")), -1);
        QCOMPARE(changed.count(), 0);

        // With rows 2 and 1 selected, row 1 is written and returned, and row 2 is left alone. The
        // empty end keeps the stored end.
        QCOMPARE(StoreOverrides(m, {2, 1}, {QStringLiteral("x.mp4"), QStringLiteral("00:00:20"), {}}, QStringLiteral(".flv")), 1);
        QList<int> columns;
        // Every dataChanged must be for row 1. The columns are gathered in the order they were
        // signalled.
        for (const QList<QVariant> &args : changed) {
            const QModelIndex first = args.at(0).toModelIndex(), last = args.at(1).toModelIndex();
            QCOMPARE(first.row(), 1);
            for (int c = first.column(); c <= last.column(); ++c)
                columns << c;
        }
        // ColEndTime is reported even though the end text stayed the same.
        QCOMPARE(columns, (QList<int>{TaskListModel::ColNewFilename, TaskListModel::ColNewExt,
                                      TaskListModel::ColClipLength, TaskListModel::ColStartTime,
                                      TaskListModel::ColEndTime}));
        ltvItemData r;
        m.ReadTask(1, -2, r);
        QCOMPARE(r.NewFilename, QStringLiteral("x"));
        // Start 20 and the stored end 60 give a clip of 60 - 20 = 40 s.
        QCOMPARE(r.StartSec, 20.0);
        QCOMPARE(r.ClipLengthSec, 40.0);
        for (int other : {0, 2}) {
            m.ReadTask(other, -2, r);
            QCOMPARE(r.NewFilename, QStringLiteral("clip"));
            QCOMPARE(r.StartTime, QStringLiteral("00:00:00.0"));
        }
    }
};

QTEST_GUILESS_MAIN(TestOverrides)
#include "tst_overrides.moc"
