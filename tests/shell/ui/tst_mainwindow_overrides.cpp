#include "tst_mainwindow_fixture.h"

#include "engine/JobCommand.h"
#include "engine/TaskArguments.h"
#include "engine/TimeText.h"
#include "tasks/TaskJobs.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/ValueListEditor.h"
#include "shell/ui/SettingsDialog.h"

#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

using namespace MainWindowFixture;

namespace {

const QStringList BatchArgs{QStringLiteral("-vcodec"), QStringLiteral("mpeg4")};

struct Range
{
    QString Length, Start, End;
};

// Rows put straight into the list, without a probe; each input starts at 0
// and its whole length is its range.
void AddRows(MainWindow &form, const QList<std::pair<QString, Range>> &rows)
{
    for (const auto &[name, range] : rows) {
        Task t = form.tasks()->taskById(form.tasks()->appendTask(name, form.currentExt()));
        t.lengthSec = timeTextToSeconds(range.Length);
        t.startSec = timeTextToSeconds(range.Start);
        t.endSec = timeTextToSeconds(range.End);
        form.tasks()->updateTask(t);
    }
}

Task StoredTask(const MainWindow &form, int row)
{
    return form.tasks()->task(row);
}

// The job Start would make of the task.
BatchJob JobOf(const Task &task)
{
    return batchJob(task, 1, QStringLiteral("/out/"), QStringLiteral(".flv"), BatchArgs);
}

// The clip length the job's command passes, or empty when it converts to
// the input's end.
QString CutLength(const BatchJob &job)
{
    const QStringList args = jobCommand(job, QStringLiteral("/out/a.flv"), {}).arguments;
    const qsizetype at = args.indexOf(QStringLiteral("-t"));
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

void ClickRow(MainWindow &form, int row)
{
    const QRect rect = form.taskListView()->visualRect(form.tasks()->index(row, 0));
    QTest::mouseClick(form.taskListView()->viewport(), Qt::LeftButton, {}, rect.center());
}

QPoint ValueCell(const MainWindow &form, const QString &key)
{
    const ValueListEditor *output = form.profilePanel()->editors()->outputRows();
    return output->visualRect(output->model()->index(output->findRow(key), 1)).center();
}

QWidget *TypingField(const MainWindow &form)
{
    const ValueListEditor *output = form.profilePanel()->editors()->outputRows();
    return output->indexWidget(output->currentIndex());
}

// Clicks the row's value and types text over it; the typing field stays open.
bool TypeInto(MainWindow &form, const QString &key, const QString &text)
{
    QTest::mouseClick(form.profilePanel()->editors()->outputRows()->viewport(), Qt::LeftButton, {}, ValueCell(form, key));
    auto *edit = qobject_cast<QLineEdit *>(TypingField(form));
    if (!edit)
        return false;
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return true;
}

// A window on a program folder with one profile of type flv, shown so that
// the profile is loaded and the focus can move.
std::unique_ptr<MainWindow> ShownForm(const AppFolder &folder)
{
    auto form = MakeForm(folder.appDir);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

// A shown window on a program folder with the profile "Video" of type flv,
// holding tasks of one minute each (whole range) and the first one clicked.
struct OneMinuteTasks
{
    AppFolder folder{{{QStringLiteral("Video"), QStringLiteral("flv")}}};
    std::unique_ptr<MainWindow> form;

    // False when the window never became active.
    bool open(const QStringList &names = {QStringLiteral("a")})
    {
        form = ShownForm(folder);
        if (!form)
            return false;
        const QString minute = QStringLiteral("00:01:00.00");
        QList<std::pair<QString, Range>> rows;
        for (const QString &name : names)
            rows.append({name, {minute, QStringLiteral("00:00:00.0"), minute}});
        AddRows(*form, rows);
        ClickRow(*form, 0);
        return true;
    }
};

// Five tasks "a" to "e" of 10, 20, 30, 40 and 50 seconds, so that every
// task's rows differ.
void AddFiveTasks(MainWindow &form)
{
    const QString start = QStringLiteral("00:00:00.0");
    QList<std::pair<QString, Range>> rows;
    for (int i = 0; i < 5; ++i) {
        const QString length = QStringLiteral("00:00:%1.00").arg((i + 1) * 10);
        rows.append({QString(QLatin1Char('a' + i)), {length, start, length}});
    }
    AddRows(form, rows);
}

// What the rows show for task name of AddFiveTasks, or three empty rows.
QStringList ShownFor(const QString &name)
{
    if (name.isEmpty())
        return {QString(), QString(), QString()};
    const QString length = QStringLiteral("00:00:%1.00").arg((name.at(0).unicode() - 'a' + 1) * 10);
    return {name + QStringLiteral(".flv"), QStringLiteral("00:00:00"), secondsToTimeText(timeTextToSeconds(length))};
}

QString TaskNames(const MainWindow &form)
{
    QString names;
    for (int row = 0; row < form.tasks()->taskCount(); ++row)
        names += StoredTask(form, row).inputPath;
    return names;
}

BalloonHint *VisibleHint()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *hint = qobject_cast<BalloonHint *>(w); hint && hint->isVisible())
            return hint;
    }
    return nullptr;
}

} // namespace

class TestMainWindowOverrides final : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // No hint of an earlier test may linger into the next one.
        while (BalloonHint *hint = VisibleHint())
            hint->hide();
    }

    // Start typed, then the end row chosen (one check), end typed, then the
    // list clicked (another check): each check stores what the rows show.
    void typedRange_isStoredAndDrivesTheNextRun_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("startSec");
        QTest::addColumn<double>("endSec");
        QTest::addColumn<QString>("seek");
        QTest::addColumn<QString>("cut");

        QTest::newRow("a range inside the input")
            << "00:00:20" << "00:00:50" << 20.0 << 50.0 << "00:00:20" << "30";
        QTest::newRow("an end past the input's length is refused")
            << "00:00:00" << "00:10:00" << 0.0 << 60.0 << "" << "";
        QTest::newRow("a start after the typed end keeps the end")
            << "00:00:40" << "00:00:30" << 40.0 << 60.0 << "00:00:40" << "20";
        QTest::newRow("texts that are no times change nothing") << "90" << "soon" << 0.0 << 60.0 << "" << "";
        QTest::newRow("a start at the full length and an end of 0 are refused")
            << "00:01:00" << "00:00:00" << 0.0 << 60.0 << "" << "";
    }

    void typedRange_isStoredAndDrivesTheNextRun()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, startSec);
        QFETCH(double, endSec);
        QFETCH(QString, seek);
        QFETCH(QString, cut);
        OneMinuteTasks fixture;
        QVERIFY(fixture.open());
        auto &form = fixture.form;
        QCOMPARE(ShownOverrides(*form), (QStringList{"a.flv", "00:00:00", "00:01:00"}));

        QVERIFY(TypeInto(*form, QStringLiteral("Start Time"), start));
        QVERIFY(TypeInto(*form, QStringLiteral("End Time"), end));
        form->taskListView()->setFocus();

        const Task t = StoredTask(*form, 0);
        QCOMPARE(t.startSec, startSec);
        QCOMPARE(t.endSec, endSec);
        QCOMPARE(t.lengthSec, 60.0);
        QCOMPARE(jobSeekText(JobOf(t)), seek);
        QCOMPARE(CutLength(JobOf(t)), cut);
        // The rows show what the task holds: a refused time was put back at once.
        QCOMPARE(ShownOverrides(*form), (QStringList{"a.flv", secondsToTimeText(startSec), secondsToTimeText(endSec)}));
        ClickRow(*form, 0);
        QCOMPARE(ShownOverrides(*form), (QStringList{"a.flv", secondsToTimeText(startSec), secondsToTimeText(endSec)}));
    }

    // The encoder's length has two decimals and the rows one: a rename that
    // rewrote the range would cut the end off the next conversion.
    void renameOnly_leavesTheRangeAndTheArgumentsAlone()
    {
        AppFolder folder({{QStringLiteral("Video"), QStringLiteral("flv")}});
        auto form = ShownForm(folder);
        QVERIFY(form);
        const QString length = QStringLiteral("00:01:23.45");
        AddRows(*form, {{QStringLiteral("holiday"), {length, QStringLiteral("00:00:00.0"), length}}});
        ClickRow(*form, 0);
        QCOMPARE(ShownOverrides(*form), (QStringList{"holiday.flv", "00:00:00", "00:01:23.5"}));

        QVERIFY(TypeInto(*form, QStringLiteral("New Filename"), QStringLiteral("beach.mp4")));
        QTest::mouseClick(form->profilePanel()->editors()->outputRows()->viewport(), Qt::LeftButton, {}, ValueCell(*form, QStringLiteral("End Time")));
        // The end's typing field, left as it shows, is checked by the click.
        ClickRow(*form, 0);

        const Task t = StoredTask(*form, 0);
        QCOMPARE(t.newName, QStringLiteral("beach"));
        QCOMPARE(t.newExt, QStringLiteral(".mp4"));
        QCOMPARE(t.startSec, 0.0);
        QCOMPARE(t.endSec, 83.45);
        QCOMPARE(jobSeekText(JobOf(t)), QString());
        QCOMPARE(CutLength(JobOf(t)), QString());
        // The typed type is the output's, whatever the profile.
        QCOMPARE(ShownOverrides(*form).first(), QStringLiteral("beach.mp4"));
    }

    // A selection made by the program moves the rows too; with several tasks
    // selected they show, and take edits for, the first one only.
    void edits_goToTheShownTask()
    {
        OneMinuteTasks fixture;
        QVERIFY(fixture.open({"a", "b", "c"}));
        auto &form = fixture.form;
        form->taskListView()->selectRows({2, 1});
        QCOMPARE(ShownOverrides(*form).first(), QStringLiteral("b.flv"));

        QVERIFY(TypeInto(*form, QStringLiteral("New Filename"), QStringLiteral("renamed.flv")));
        form->taskListView()->setFocus();

        QCOMPARE(StoredTask(*form, 0).newName, QStringLiteral("a"));
        QCOMPARE(StoredTask(*form, 1).newName, QStringLiteral("renamed"));
        QCOMPARE(StoredTask(*form, 2).newName, QStringLiteral("c"));
    }

    // Clicking another task ends the typing: the text belongs to the task it
    // was typed for, and the rows then show the task clicked.
    void clickingAnotherTask_storesIntoTheOneBeingEdited()
    {
        OneMinuteTasks fixture;
        QVERIFY(fixture.open({"a", "b"}));
        auto &form = fixture.form;

        QVERIFY(TypeInto(*form, QStringLiteral("Start Time"), QStringLiteral("00:00:15")));
        ClickRow(*form, 1);

        QCOMPARE(StoredTask(*form, 0).startSec, 15.0);
        QCOMPARE(StoredTask(*form, 1).startSec, 0.0);
        QCOMPARE(ShownOverrides(*form), (QStringList{"b.flv", "00:00:00", "00:01:00"}));
    }

    // Nothing selected: the rows are empty, a press gives the hint, and no
    // task changes.
    void nothingSelected_showsNothingAndStoresNothing()
    {
        OneMinuteTasks fixture;
        QVERIFY(fixture.open());
        auto &form = fixture.form;
        form->taskListView()->selectRows({});
        QCOMPARE(ShownOverrides(*form), (QStringList{QString(), QString(), QString()}));

        QVERIFY(!TypeInto(*form, QStringLiteral("New Filename"), QStringLiteral("renamed.flv")));
        QVERIFY(VisibleHint());
        form->taskListView()->setFocus();

        QCOMPARE(StoredTask(*form, 0).newName, QStringLiteral("a"));
    }

    // However the current task changes, the rows show it, and an end typed
    // next lands in that task and no other.
    void rowsFollowTheCurrentTask_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("keys");  // "Right-click N" clicks row N instead
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("shown");  // empty: no task
        QTest::newRow("Down") << 0 << "Down" << "abcde" << "b";
        QTest::newRow("Up") << 2 << "Up" << "abcde" << "b";
        QTest::newRow("Page Down") << 0 << "PgDown" << "abcde" << "e";
        QTest::newRow("Page Up") << 4 << "PgUp" << "abcde" << "a";
        QTest::newRow("End") << 1 << "End" << "abcde" << "e";
        QTest::newRow("Home") << 3 << "Home" << "abcde" << "a";
        QTest::newRow("Shift+End") << 1 << "Shift+End" << "abcde" << "e";
        QTest::newRow("Shift+Down: the row the keyboard is on") << 1 << "Shift+Down" << "abcde" << "c";
        QTest::newRow("right-click") << 0 << "Right-click 3" << "abcde" << "d";
        QTest::newRow("select-all keeps the current task") << 2 << "Ctrl+A" << "abcde" << "c";
        QTest::newRow("select-all after the current row was deselected") << 2 << "Ctrl+Space,Ctrl+A" << "abcde"
                                                                           << "c";
        QTest::newRow("a move brings another task to the selection")
            << 0 << "Shift+Down,Ctrl+Up" << "bacde" << "b";
        QTest::newRow("a moved task stays shown") << 3 << "Ctrl+Up,Ctrl+Up" << "adbce" << "d";
        QTest::newRow("removal leaves nothing shown") << 1 << "Del" << "acde" << "";
    }

    void rowsFollowTheCurrentTask()
    {
        QFETCH(int, clicked);
        QFETCH(QString, keys);
        QFETCH(QString, order);
        QFETCH(QString, shown);
        AppFolder folder({{QStringLiteral("Video"), QStringLiteral("flv")}});
        auto form = ShownForm(folder);
        QVERIFY(form);
        AddFiveTasks(*form);
        form->dropFiles({});  // enables the list buttons, as any add does
        ClickRow(*form, clicked);
        QCOMPARE(ShownOverrides(*form), ShownFor(QString(QLatin1Char('a' + clicked))));

        for (const QString &key : keys.split(QLatin1Char(','))) {
            if (key.startsWith(QLatin1String("Right-click "))) {
                const QRect rect = form->taskListView()->visualRect(form->tasks()->index(key.mid(12).toInt(), 0));
                QTest::mouseClick(form->taskListView()->viewport(), Qt::RightButton, {}, rect.center());
                control<QMenu>(*form, "taskListMenu")->hide();
            } else {
                const QKeySequence sequence(key);
                QTest::keySequence(form->taskListView(), sequence);
            }
        }
        QCOMPARE(TaskNames(*form), order);
        QCOMPARE(ShownOverrides(*form), ShownFor(shown));

        const QString typedEnd = QStringLiteral("00:00:05");
        QCOMPARE(TypeInto(*form, QStringLiteral("End Time"), typedEnd), !shown.isEmpty());
        form->taskListView()->setFocus();
        for (int row = 0; row < form->tasks()->taskCount(); ++row) {
            const Task t = StoredTask(*form, row);
            QCOMPARE(t.endSec, t.inputPath == shown ? 5.0 : t.lengthSec);
        }
    }

    // The batch locks the list and gives it back: the rows still show the
    // task the list is on, and follow it from there.
    void rowsFollowTheCurrentTask_afterABatch()
    {
        AppFolder folder({{QStringLiteral("Video"), QStringLiteral("flv")}});
        QVERIFY(QFile::link(TestSupport::FakeEncoderPath(), folder.appDir + QStringLiteral("wmaspi.dll")));
        QTemporaryDir out;
        auto form = ShownForm(folder);
        QVERIFY(form);
        control<QComboBox>(*form, "profileCombo")->setCurrentIndex(0);
        form->loadSelectedProfile();
        control<QLineEdit>(*form, "outputFolderEdit")->setText(out.path() + QLatin1Char('/'));
        GeneralSettings general = form->settingsDialog()->generalPage();
        general.autoOpenDir = general.autoExit = general.autoTurnOff = false;
        form->settingsDialog()->setGeneralPage(general);
        AddFiveTasks(*form);
        form->dropFiles({});
        ClickRow(*form, 1);

        form->startBatch();
        QTRY_VERIFY_WITH_TIMEOUT(ShownMessage(), 20000);
        CloseMessages();
        QTRY_VERIFY(form->taskListView()->isEnabled());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(ShownOverrides(*form), ShownFor(QStringLiteral("b")));

        form->taskListView()->setFocus();
        QTest::keyClick(form->taskListView(), Qt::Key_Down);
        QCOMPARE(ShownOverrides(*form), ShownFor(QStringLiteral("c")));
        QVERIFY(TypeInto(*form, QStringLiteral("End Time"), QStringLiteral("00:00:05")));
        form->taskListView()->setFocus();
        QCOMPARE(StoredTask(*form, 2).endSec, 5.0);
        QCOMPARE(StoredTask(*form, 1).endSec, 20.0);
    }

    // A name that is no plain file name is refused with the reason, the task
    // keeps its name and the row shows it again.
    void pathLikeName_isRefusedWithTheReason_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder") << "sub/dir" << "\"/\"";
        QTest::newRow("out of the output folder") << "../escape" << "\"/\"";
        QTest::newRow("the parent folder's name") << ".." << "\"..\"";
        QTest::newRow("longer than a file name can be") << QString(300, QLatin1Char('x')) << "too long";
    }

    void pathLikeName_isRefusedWithTheReason()
    {
        QFETCH(QString, typed);
        QFETCH(QString, why);
        OneMinuteTasks fixture;
        QVERIFY(fixture.open());
        auto &form = fixture.form;

        QVERIFY(TypeInto(*form, QStringLiteral("New Filename"), typed));
        form->taskListView()->setFocus();
        QMessageBox *box = ShownMessage();
        QVERIFY(box);
        QVERIFY2(box->text().contains(why), qPrintable(box->text()));
        QVERIFY(box->text().contains(QStringLiteral("\"a.flv\"")));
        box->close();

        const Task t = StoredTask(*form, 0);
        QCOMPARE(t.newName, QStringLiteral("a"));
        QCOMPARE(t.newExt, QStringLiteral(".flv"));
        QCOMPARE(ShownOverrides(*form).first(), QStringLiteral("a.flv"));
        QCOMPARE(ShownMessage(), nullptr);

        // A plain name afterwards is taken without a word.
        QVERIFY(TypeInto(*form, QStringLiteral("New Filename"), QStringLiteral("b.flv")));
        form->taskListView()->setFocus();
        QCOMPARE(StoredTask(*form, 0).newName, QStringLiteral("b"));
        QCOMPARE(ShownMessage(), nullptr);
    }

    // A refused time is answered on Enter, while the typing field's cell is
    // still current: the reason shows and the cell shows the kept time again
    // at once, not only after another row is clicked.
    void refusedTime_onEnter_saysWhyAndPutsTheKeptTimeBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("kept");
        QTest::newRow("not a time") << "Start Time" << "soon" << "is not a time" << "00:00:00";
        QTest::newRow("end past the input") << "End Time" << "00:02:00" << "past the end of the input" << "00:01:00";
        QTest::newRow("start after the end") << "Start Time" << "00:01:30" << "not before the end" << "00:00:00";
    }
    void refusedTime_onEnter_saysWhyAndPutsTheKeptTimeBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, why);
        QFETCH(QString, kept);
        OneMinuteTasks fixture;
        QVERIFY(fixture.open());
        auto &form = fixture.form;
        const ValueListEditor *output = form->profilePanel()->editors()->outputRows();

        QVERIFY(TypeInto(*form, key, typed));
        QTest::keyClick(TypingField(*form), Qt::Key_Return);
        // The typing field hands its text over from the event loop.
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = ShownMessage()) != nullptr);
        QVERIFY2(box->text().contains(why), qPrintable(box->text()));
        QCOMPARE(output->value(key), kept);
        QCOMPARE(output->currentIndex().row(), output->findRow(key));
        box->close();
        QCOMPARE(StoredTask(*form, 0).startSec, 0.0);
        QCOMPARE(StoredTask(*form, 0).endSec, 60.0);
    }

    void pressInTheEmptyEditor_showsTheHintAndNoTypingField()
    {
        AppFolder folder({{QStringLiteral("Video"), QStringLiteral("flv")}});
        auto form = ShownForm(folder);
        QVERIFY(form);
        QCOMPARE(VisibleHint(), nullptr);

        QTest::mouseClick(form->profilePanel()->editors()->outputRows()->viewport(), Qt::LeftButton, {},
                          ValueCell(*form, QStringLiteral("Start Time")));
        BalloonHint *hint = VisibleHint();
        QVERIFY(hint);
        QCOMPARE(hint, form->outputEditor()->hint());
        QCOMPARE(hint->title(), QStringLiteral("Tip:"));
        QCOMPARE(hint->text(), QStringLiteral("Please select a file in Task List."));
        QVERIFY(hint->hasIcon());
        QVERIFY(!hint->isActiveWindow());
        QCOMPARE(TypingField(*form), nullptr);

        // It goes by itself, and the next press brings back the same one.
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), BalloonHint::ShowMs + 2000);
        QTest::mouseClick(form->profilePanel()->editors()->outputRows()->viewport(), Qt::LeftButton, {},
                          ValueCell(*form, QStringLiteral("New Filename")));
        QCOMPARE(VisibleHint(), hint);
        // Any later press elsewhere takes it away.
        QTest::mouseClick(form->taskListView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(VisibleHint(), nullptr);
    }

    void pressWithATaskShown_opensTheTypingField()
    {
        OneMinuteTasks fixture;
        QVERIFY(fixture.open());
        auto &form = fixture.form;

        QTest::mouseClick(form->profilePanel()->editors()->outputRows()->viewport(), Qt::LeftButton, {},
                          ValueCell(*form, QStringLiteral("New Filename")));
        QVERIFY(qobject_cast<QLineEdit *>(TypingField(*form)));
        QCOMPARE(VisibleHint(), nullptr);
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowOverrides)
#include "tst_mainwindow_overrides.moc"
