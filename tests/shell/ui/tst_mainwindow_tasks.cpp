/*
 * Tests the task list of the main window: moving rows by the Move Up and Move Down commands and by
 * drag, one level of undo, Remove and Clear with the enabling of the list buttons, keys and
 * shortcuts, the selection that the override rows follow, the context menu, the preview row, tab
 * order, double-click playing, the custom size dialog and setEditorValue. Most tests fill the list
 * through AddRows, which writes tasks straight into the model with a 60 s length and a "-out" new
 * name, so no file is probed; tests that need real media use the clip.avi and clip.mp4 fixtures.
 * Rows are checked by their input paths, read top to bottom through InputFiles.
 */
#include "tst_mainwindow_fixture.h"
#include "TakesClicks.h"

#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/CustomSizeDialog.h"
#include "tasks/ui/PreviewPane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMediaPlayer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace MainWindowFixture;

namespace {

// Rows put straight into the list, without a probe.
void AddRows(MainWindow &form, const QStringList &names)
{
    for (const QString &name : names) {
        // appendTask returns the new task's id; t is a value, so its changes reach the model only
        // through updateTask.
        Task t = form.tasks()->taskById(form.tasks()->appendTask(name));
        // Start 0 and end 60 s over a 60 s length: the override rows then show times such as
        // 00:01:00 for the end.
        t.lengthSec = t.endSec = 60;
        t.startSec = 0;
        // New names follow the input names, for example "b-out" for "b", which the click and
        // preview tests look for.
        t.newName = name + QStringLiteral("-out");
        form.tasks()->updateTask(t);
    }
}

// The five buttons that follow the list's content; stopButton and addFilesButton are checked on
// their own because they follow other rules.
QList<QToolButton *> ListButtons(const MainWindow &form)
{
    QList<QToolButton *> buttons;
    for (const char *name : {"moveUpButton", "moveDownButton", "removeButton", "clearButton", "startButton"})
        buttons.append(control<QToolButton>(form, name));
    return buttons;
}

// True when every button's enabled state equals enabled; an empty list also gives true.
bool AllEnabled(const QList<QToolButton *> &buttons, bool enabled)
{
    for (QToolButton *b : buttons) {
        if (b->isEnabled() != enabled)
            return false;
    }
    return true;
}

void ClickRow(MainWindow &form, int row)
{
    // Clicks the centre of the row's cell in column 0, where a user would click.
    const QRect rect = form.taskListView()->visualRect(form.tasks()->index(row, 0));
    QTest::mouseClick(form.taskListView()->viewport(), Qt::LeftButton, {}, rect.center());
}

// As the window system delivers one: press, release, double-click, release.
void DoubleClick(MainWindow &form, QPoint pos)
{
    QWidget *viewport = form.taskListView()->viewport();
    // mouseClick is a press and a release, so together with the double-click event the sequence
    // ends in the release that a real double-click has.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
}

} // namespace

class TestMainWindowTasks final : public QObject
{
    Q_OBJECT
private slots:
    void moves_data()
    {
        // Columns: direction, rows selected before, input names after the move read top to bottom,
        // rows selected after.
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::newRow("row 0 up stays") << true << QList<int>{0} << QStringLiteral("abcde") << QList<int>{0};
        QTest::newRow("last row down stays") << false << QList<int>{4} << QStringLiteral("abcde") << QList<int>{4};
        QTest::newRow("rows 0 and 1 up") << true << QList<int>{0, 1} << QStringLiteral("bacde") << QList<int>{0};
        QTest::newRow("rows 3 and 4 down") << false << QList<int>{3, 4} << QStringLiteral("abced") << QList<int>{4};
        // c and d step up one row together, b drops below them and the selection follows them to
        // rows 1 and 2.
        QTest::newRow("rows 2 and 3 up as a block") << true << QList<int>{2, 3} << QStringLiteral("acdbe") << QList<int>{1, 2};
        QTest::newRow("rows 1 and 2 down as a block") << false << QList<int>{1, 2} << QStringLiteral("adbce") << QList<int>{2, 3};
        // b and d each swap with the row above, giving badce with rows 0 and 2 selected.
        QTest::newRow("rows 1 and 3 up") << true << QList<int>{1, 3} << QStringLiteral("badce") << QList<int>{0, 2};
        // With nothing selected both commands leave the order and the empty selection alone.
        QTest::newRow("nothing selected up") << true << QList<int>{} << QStringLiteral("abcde") << QList<int>{};
        QTest::newRow("nothing selected down") << false << QList<int>{} << QStringLiteral("abcde") << QList<int>{};
    }

    void moves()
    {
        QFETCH(bool, up);
        QFETCH(QList<int>, selected);
        QFETCH(QString, order);
        QFETCH(QList<int>, selectedAfter);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        AddRows(*form, {"a", "b", "c", "d", "e"});
        form->taskListView()->selectRows(selected);
        // The data's direction picks which of the two commands runs.
        up ? form->moveTasksUp() : form->moveTasksDown();
        QCOMPARE(InputFiles(*form).join(QString()), order);
        QCOMPARE(form->taskListView()->selectedRows(), selectedAfter);
    }

    // A drag in the list moves the selected rows before the row dropped on,
    // as Move Up and Move Down would step by step.
    void drag_movesTheRowsLikeTheMoveButtons_data()
    {
        QTest::addColumn<QList<int>>("selected");
        // beforeRow counts rows as they were before the move; 5, one past the last of five, means
        // the end.
        QTest::addColumn<int>("beforeRow");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QList<int>>("selectedAfter");
        // d, dropped before b, gives adbce with d selected at row 1.
        QTest::newRow("one row up two places") << QList<int>{3} << 1 << "adbce" << QList<int>{1};
        QTest::newRow("a block to the end") << QList<int>{1, 2} << 5 << "adebc" << QList<int>{3, 4};
        QTest::newRow("a block to the top") << QList<int>{2, 3} << 0 << "cdabe" << QList<int>{0, 1};
        // Dropping a block before its own second row leaves the order and the selection as they
        // were.
        QTest::newRow("onto itself: nothing moves") << QList<int>{1, 2} << 2 << "abcde" << QList<int>{1, 2};
        // c and e both go up toward the top with one row between them, giving caebd with rows 0
        // and 2 selected.
        QTest::newRow("rows with a gap keep it") << QList<int>{2, 4} << 0 << "caebd" << QList<int>{0, 2};
    }
    void drag_movesTheRowsLikeTheMoveButtons()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, beforeRow);
        QFETCH(QString, order);
        QFETCH(QList<int>, selectedAfter);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        AddRows(*form, {"a", "b", "c", "d", "e"});
        form->taskListView()->selectRows(selected);
        // The view's signal is emitted directly, as a drop would emit it, so no mouse drag is
        // simulated.
        emit form->taskListView()->rowsDragged(selected, beforeRow);
        QCOMPARE(InputFiles(*form).join(QString()), order);
        QCOMPARE(form->taskListView()->selectedRows(), selectedAfter);
    }

    // Ctrl+Z takes back the last Remove, Clear, move or drag, whole tasks
    // and all; one level, and adding to the list forgets it.
    void undo_bringsTheListBack_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("remove") << "remove";
        QTest::newRow("clear") << "clear";
        QTest::newRow("move down") << "move down";
        QTest::newRow("drag") << "drag";
    }
    void undo_bringsTheListBack()
    {
        QFETCH(QString, change);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        // The window is shown and active so that Ctrl+Z below can reach it.
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        AddRows(*form, {"a", "b", "c"});
        // b's new name is kept to prove the undo restores whole tasks, not only their input names.
        const QString kept = form->tasks()->task(1).newName;
        QAction *undo = control<QAction>(*form, "undoAction");
        // Nothing can be undone before the first change.
        QVERIFY(!undo->isEnabled());
        form->taskListView()->selectRows({1});
        if (change == QLatin1String("remove"))
            form->removeSelectedTasks();
        else if (change == QLatin1String("clear")) {
            form->clearTasks();
            // Clear asks first because the list holds more than one task.
            QVERIFY(AnswerQuestion(QMessageBox::Yes));
        } else if (change == QLatin1String("move down"))
            form->moveTasksDown();
        else
            emit form->taskListView()->rowsDragged({1}, 0);

        // Every change in the data alters the order abc, so the undo below has something to
        // restore.
        QVERIFY(InputFiles(*form).join(QString()) != QStringLiteral("abc"));
        QVERIFY(undo->isEnabled());

        // Ctrl+Z as the window's shortcut; after the Clear question the
        // window may not have the keyboard back yet, so the action is
        // triggered as the shortcut would.
        form->activateWindow();
        form->taskListView()->setFocus();
        if (QTest::qWaitForWindowActive(form.get()))
            QTest::keyClick(form->taskListView(), Qt::Key_Z, Qt::ControlModifier);
        else
            undo->trigger();
        QCOMPARE(InputFiles(*form).join(QString()), QStringLiteral("abc"));
        QCOMPARE(form->tasks()->task(1).newName, kept);
        QVERIFY(!undo->isEnabled());
        // With the list full again, Clear is enabled once more.
        QVERIFY(control<QToolButton>(*form, "clearButton")->isEnabled());

        // One level only, and what is added since cannot be undone away.
        form->taskListView()->selectRows({0});
        // After Remove the list holds two tasks; adding the fixture brings it back to three.
        form->removeSelectedTasks();
        form->addTaskFile(TestSupport::Fixture(QStringLiteral("clip.avi")));
        // The add takes effect through the event loop, so the disabling of undo is polled for.
        QTRY_VERIFY(!undo->isEnabled());
        form->undoListChange();
        // The undo call now does nothing: the two remaining tasks plus the added one make three.
        QCOMPARE(form->tasks()->taskCount(), 3);
        // Waits until the probe of the added file has ended.
        QTRY_VERIFY(form->isAddingIdle());
    }

    void move_carriesEveryHiddenField()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        AddRows(*form, {"a", "b", "c"});
        Task custom = form->tasks()->task(2);
        custom.status = TaskStatus::Complete;
        custom.failureDetail = QStringLiteral("detail");
        custom.newName = QStringLiteral("renamed");
        custom.startSec = 10;
        custom.endSec = 20;
        form->tasks()->updateTask(custom);

        form->taskListView()->selectRows({2});
        form->moveTasksUp();
        const Task moved = form->tasks()->task(1);
        QCOMPARE(moved.inputPath, QStringLiteral("c"));
        // One compare covers every field set above; the move must not rebuild the task from its
        // visible columns.
        QCOMPARE(moved, custom);
        // The clip length is end minus start: 20 - 10 gives 10.
        QCOMPARE(moved.clipLengthSec(), 10.0);
        // The id still finds the task, now at its new row.
        QCOMPARE(form->tasks()->rowOfTask(custom.id), 1);
    }

    void remove_andClear_enableTheButtonsByContent()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        const QString clip = TestSupport::Fixture(QStringLiteral("clip.avi"));
        const QString other = TestSupport::Fixture(QStringLiteral("clip.mp4"));
        QVERIFY(!clip.isEmpty() && !other.isEmpty());
        // Dropping real files goes through the add path, which enables the list buttons.
        form->dropFiles({clip, other});
        QCOMPARE(form->tasks()->taskCount(), 2);
        QVERIFY(AllEnabled(ListButtons(*form), true));
        // Stop stays disabled with tasks in the list.
        QVERIFY(!control<QToolButton>(*form, "stopButton")->isEnabled());

        // Nothing selected: nothing goes, the override rows are cleared, the
        // buttons stay.
        form->profilePanel()->setEditorValue(0, QStringLiteral("New Filename"), QStringLiteral("x.mp4"));
        form->taskListView()->selectRows({});
        form->removeSelectedTasks();
        QCOMPARE(form->tasks()->taskCount(), 2);
        QCOMPARE(ShownOverrides(*form), QStringList({QString(), QString(), QString()}));
        QVERIFY(AllEnabled(ListButtons(*form), true));

        form->taskListView()->selectRows({0});
        form->removeSelectedTasks();
        // InputFiles holds the full fixture paths here.
        QCOMPARE(InputFiles(*form), QStringList({other}));
        QVERIFY(AllEnabled(ListButtons(*form), true));

        form->taskListView()->selectRows({0});
        form->removeSelectedTasks();
        QCOMPARE(form->tasks()->taskCount(), 0);
        QVERIFY(AllEnabled(ListButtons(*form), false));
        // Add Files stays enabled when the list is empty.
        QVERIFY(control<QToolButton>(*form, "addFilesButton")->isEnabled());

        form->dropFiles({clip, other});
        QVERIFY(AllEnabled(ListButtons(*form), true));
        // Emptying a list of more than one task asks first; No keeps it.
        form->clearTasks();
        // The question is open but unanswered, so nothing has gone yet.
        QCOMPARE(form->tasks()->taskCount(), 2);
        QVERIFY(AnswerQuestion(QMessageBox::No));
        QCOMPARE(form->tasks()->taskCount(), 2);
        form->clearTasks();
        QVERIFY(AnswerQuestion(QMessageBox::Yes));
        QCOMPARE(form->tasks()->taskCount(), 0);
        QVERIFY(AllEnabled(ListButtons(*form), false));
        // Probes of removed rows are dropped.
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), 20000);
        QCOMPARE(form->tasks()->taskCount(), 0);
    }

    void keys_clearAndRemove_evenWithTheButtonsDisabled()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        AddRows(*form, {"a", "b", "c"});
        // AddRows makes no add, so Remove was never enabled; the keys must work anyway.
        QVERIFY(!control<QToolButton>(*form, "removeButton")->isEnabled());
        form->taskListView()->selectRows({1});
        // Delete removes the selected rows only.
        QTest::keyClick(form->taskListView(), Qt::Key_Delete);
        QCOMPARE(InputFiles(*form), QStringList({"a", "c"}));
        // Backspace clears the whole list and asks because two tasks remain.
        QTest::keyClick(form->taskListView(), Qt::Key_Backspace);
        QVERIFY(AnswerQuestion(QMessageBox::Yes));
        QCOMPARE(form->tasks()->taskCount(), 0);
        QVERIFY(AllEnabled(ListButtons(*form), false));
        // A single task goes without a question.
        AddRows(*form, {"d"});
        QTest::keyClick(form->taskListView(), Qt::Key_Backspace);
        QCOMPARE(ShownMessage(), nullptr);
        QCOMPARE(form->tasks()->taskCount(), 0);
    }

    void click_showsTheTaskWithTheProfilesExtension()
    {
        AppFolder folder({{QStringLiteral("Flash"), QStringLiteral("flv")}});
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The extension comes from the only profile in the folder.
        QCOMPARE(form->currentExt(), QStringLiteral(".flv"));
        AddRows(*form, {"a", "b", "c"});
        Task t = form->tasks()->task(1);
        // Start 5 s shows as 00:00:05 in the override rows below.
        t.startSec = 5;
        form->tasks()->updateTask(t);

        ClickRow(*form, 1);
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>({1}));
        // The profile's extension, not the task's own ".avi".
        QCOMPARE(ShownOverrides(*form), QStringList({"b-out.flv", "00:00:05", "00:01:00"}));

        // The rows follow the keyboard as well.
        form->taskListView()->setFocus();
        // Down moves the selection to row 2, and the override rows follow it.
        QTest::keyClick(form->taskListView(), Qt::Key_Down);
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>({2}));
        QCOMPARE(ShownOverrides(*form).first(), QStringLiteral("c-out.flv"));

        // A click that leaves nothing selected clears them.
        const QRect last = form->taskListView()->visualRect(form->tasks()->index(2, 0));
        // Clicks 30 pixels below the last row, where there is no row.
        QTest::mouseClick(form->taskListView()->viewport(), Qt::LeftButton, {}, QPoint(5, last.bottom() + 30));
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>());
        QCOMPARE(ShownOverrides(*form), QStringList({QString(), QString(), QString()}));
    }

    void popupMenu_enabling_data()
    {
        // Columns: tasks in the list, rows selected, whether Open and Remove are enabled, whether
        // Clear is enabled.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("openAndRemove");
        QTest::addColumn<bool>("clear");
        QTest::newRow("empty list") << 0 << QList<int>{} << false << false;
        // Rows without a selection enable Clear but not Open or Remove.
        QTest::newRow("rows, none selected") << 2 << QList<int>{} << false << true;
        QTest::newRow("a row selected") << 2 << QList<int>{1} << true << true;
    }

    void popupMenu_enabling()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, selected);
        QFETCH(bool, openAndRemove);
        QFETCH(bool, clear);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        // mid(0, rows) takes the first rows names; 0 gives an empty list.
        AddRows(*form, QStringList({"a", "b"}).mid(0, rows));
        form->taskListView()->selectRows(selected);
        // Sets the actions' enabled states without opening the menu.
        form->taskListView()->updateMenu();
        QCOMPARE(control<QAction>(*form, "taskListOpenAction")->isEnabled(), openAndRemove);
        QCOMPARE(control<QAction>(*form, "taskListRemoveAction")->isEnabled(), openAndRemove);
        QCOMPARE(control<QAction>(*form, "taskListClearAction")->isEnabled(), clear);
        QVERIFY(control<QAction>(*form, "taskListAddFilesAction")->isEnabled());
        QVERIFY(control<QAction>(*form, "taskListAddFolderAction")->isEnabled());
        QCOMPARE(control<QAction>(*form, "taskListAddFolderAction")->text(), QStringLiteral("Add Directories..."));
    }

    void shortcuts_reachTheCommandsFromTheList()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        int filesAsked = 0;
        QString folderTitle;
        // The askers only record what was asked, so no real dialog opens.
        form->askForFiles = [&](const MainWindow::FilesAnswer &) { ++filesAsked; };
        form->askForFolder = [&](const QString &title, const MainWindow::FolderAnswer &) { folderTitle = title; };
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        AddRows(*form, {"a", "b", "c"});
        // An add, even of nothing, enables the list buttons for the rows there.
        form->dropFiles({});
        form->taskListView()->setFocus();
        form->taskListView()->selectRows({2});

        // Ctrl+Up moves c above b; Ctrl+Down puts it back.
        QTest::keyClick(form->taskListView(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(InputFiles(*form), QStringList({"a", "c", "b"}));
        QTest::keyClick(form->taskListView(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(InputFiles(*form), QStringList({"a", "b", "c"}));
        // Ctrl+O asks for files; Ctrl+Shift+O asks for a folder with the title checked below.
        QTest::keyClick(form->taskListView(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(filesAsked, 1);
        QTest::keyClick(form->taskListView(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(folderTitle, QStringLiteral("Add a directory to the Task List"));
    }

    void previewRow_data()
    {
        // Columns: tasks in the list, rows selected, row the preview plays or -1 for none.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("played");
        QTest::newRow("empty list") << 0 << QList<int>{} << -1;
        // With nothing selected row 0 is played, and it becomes selected.
        QTest::newRow("none selected: row 0") << 3 << QList<int>{} << 0;
        // With rows 2 and 4 selected the first of them is played and the selection is kept.
        QTest::newRow("rows 2 and 4: the first") << 5 << QList<int>{2, 4} << 2;
    }

    void previewRow()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, selected);
        QFETCH(int, played);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        AddRows(*form, QStringList({"a", "b", "c", "d", "e"}).mid(0, rows));
        form->taskListView()->selectRows(selected);
        QCOMPARE(form->previewRow(), played);
        // The expected selection: none for an empty list, row 0 when nothing was selected,
        // otherwise the selection as it was.
        QCOMPARE(form->taskListView()->selectedRows(), played < 0 ? QList<int>() : selected.isEmpty() ? QList<int>{0} : selected);
        // The row chosen for the preview is the one the override rows show.
        QCOMPARE(ShownOverrides(*form).first(), played < 0 ? QString() : InputFiles(*form).at(played) + QStringLiteral("-out"));
    }

    // Tab and Shift+Tab leave the list and go round the window in screen
    // order; the arrows stay in the list.
    void tab_movesTheFocusInScreenOrder()
    {
        AppFolder folder({{QStringLiteral("Flash"), QStringLiteral("flv")}});
        auto form = MakeForm(folder.appDir);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        AddRows(*form, {"a", "b", "c"});
        ClickRow(*form, 1);
        QCOMPARE(QApplication::focusWidget(), form->taskListView());

        // Fourteen names in screen order, starting from the list that has the focus.
        const QStringList screenOrder{"taskList",     "outputRows",    "videoRows",    "audioRows", "advancedRows",
                                      "profileCombo",  "profileSettingsButton",  "outputFolderEdit", "browseButton", "openFolderButton",
                                      "positionSlider",    "previewPlayButton",     "previewPauseButton",   "previewStopButton"};
        const auto walk = [](Qt::KeyboardModifiers modifiers) {
            QStringList visited{QApplication::focusWidget()->objectName()};
            // Fourteen presses from the list visit the other thirteen and then the list again, so
            // the forward walk gives the fourteen names plus "taskList".
            for (int i = 0; i < 14; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                visited << QApplication::focusWidget()->objectName();
            }
            return visited;
        };
        QCOMPARE(walk(Qt::NoModifier), screenOrder + QStringList{"taskList"});
        QStringList backwards{"taskList"};
        // Backwards the walk starts at the list and takes the names in reverse, ending with
        // "taskList" as its fifteenth entry.
        for (qsizetype i = screenOrder.size() - 1; i >= 0; --i)
            backwards << screenOrder.at(i);
        QCOMPARE(walk(Qt::ShiftModifier), backwards);
        // Tabbing through the window leaves the list's selection at row 1.
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>({1}));

        QTest::keyClick(form->taskListView(), Qt::Key_Down);
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>({2}));
        QCOMPARE(QApplication::focusWidget(), form->taskListView());
    }

    // A double-click plays the row clicked; one below the rows plays nothing.
    void doubleClick_playsThatTask()
    {
        const QString avi = TestSupport::Fixture(QStringLiteral("clip.avi"));
        const QString mp4 = TestSupport::Fixture(QStringLiteral("clip.mp4"));
        QVERIFY(!avi.isEmpty() && !mp4.isEmpty());
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        AddRows(*form, {avi, mp4});
        // The player is looked up as a child of the preview pane; it is null until a preview has
        // started.
        const auto player = [&form] { return form->previewPane()->findChild<QMediaPlayer *>(); };

        const QRect last = form->taskListView()->visualRect(form->tasks()->index(1, 0));
        // Below the last row nothing is played, so no player is made.
        DoubleClick(*form, QPoint(5, last.bottom() + 30));
        QCOMPARE(player(), nullptr);

        // Row 1 and then row 0 are played in turn; the second play must switch the player's
        // source.
        for (int row : {1, 0}) {
            DoubleClick(*form, form->taskListView()->visualRect(form->tasks()->index(row, 0)).center());
            QVERIFY(player());
            QCOMPARE(player()->source(), QUrl::fromLocalFile(InputFiles(*form).at(row)));
            // Playback may take up to 15 s to start.
            QTRY_COMPARE_WITH_TIMEOUT(form->previewPane()->playbackState(), PreviewPane::State::Playing, 15000);
        }
        // Stops the preview before the window goes away.
        form->previewPane()->stopPreview();
    }

    void customVideoSize_asksForTheSize()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The Video Size row is appended when the profile has none, so the test works on any
        // profile.
        int row = form->profilePanel()->editors()->videoRows()->findRow(QStringLiteral("Video Size"));
        if (row < 0)
            row = form->profilePanel()->editors()->videoRows()->appendRow(QStringLiteral("Video Size"));
        form->profilePanel()->editors()->videoRows()->setCurrentRow(row);
        form->profilePanel()->editors()->videoRows()->setValue(QStringLiteral("Video Size"), QStringLiteral("Custom Size"));
        // Choosing Custom Size opens the size dialog; while it shows, the main window takes no
        // clicks.
        QTRY_VERIFY(form->customSizeDialog()->isVisible());
        QVERIFY(!TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
        form->customSizeDialog()->close();
        QTRY_VERIFY(TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
        // Closing the dialog without a size puts the row back to Original Size.
        QCOMPARE(form->profilePanel()->editors()->videoRows()->value(QStringLiteral("Video Size")), QStringLiteral("Original Size"));
    }

    void setEditorValue_findsKeysInAnyCaseAndAppendsMissingOnes()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        const int rows = form->profilePanel()->editors()->outputRows()->rowCount();
        // Index 0 is the output rows; the key is matched without regard to case, so the row count
        // does not change.
        form->profilePanel()->setEditorValue(0, QStringLiteral("new filename"), QStringLiteral("x.mp4"));
        QCOMPARE(form->profilePanel()->editors()->outputRows()->value(QStringLiteral("New Filename")), QStringLiteral("x.mp4"));
        QCOMPARE(form->profilePanel()->editors()->outputRows()->rowCount(), rows);
        // Index 3 is the advanced rows; a key they lack is appended there.
        form->profilePanel()->setEditorValue(3, QStringLiteral("Extra"), QStringLiteral("1"));
        QCOMPARE(form->profilePanel()->editors()->advancedRows()->value(QStringLiteral("Extra")), QStringLiteral("1"));
        // Indexes 4 and -1 name no editor; nothing is checked after these calls.
        form->profilePanel()->setEditorValue(4, QStringLiteral("Nowhere"), QStringLiteral("1"));
        form->profilePanel()->setEditorValue(-1, QStringLiteral("Nowhere"), QStringLiteral("1"));
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowTasks)
#include "tst_mainwindow_tasks.moc"
