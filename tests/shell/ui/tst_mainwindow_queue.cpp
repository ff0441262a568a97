// The kept task list through the main window, with the scripted encoder:
// tasks coming back before the start-up inputs, a file that cannot be read,
// Start converting what is not complete (and asking before converting a
// finished list again), Convert Again in the pop-up menu, and the offer to
// make a missing output folder. Each window keeps its list in a temporary
// folder of its own.
#include "tst_mainwindow_fixture.h"

#include "shell/ui/SettingsDialog.h"
#include "tasks/QueueKeeper.h"
#include "tasks/TaskQueueFile.h"

#include "ProbedTask.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QStatusBar>
#include <QToolButton>
#include <QTest>

using namespace MainWindowFixture;

namespace {

constexpr int Timeout = 20000;

// A task as a queue file holds it, its length and size known.
Task Kept(const QString &input, TaskStatus status, const QString &detail = QString())
{
    Task task = TestSupport::probedTask(input, status);
    task.failureDetail = detail;
    return task;
}

// A program folder whose encoder is the scripted one, a folder of inputs,
// an output folder and the queue file, all temporary.
struct QueueWindow {
    AppFolder folder{{{QStringLiteral("MP4"), QStringLiteral("mp4")}}};
    QTemporaryDir tmp;
    QString inputs = tmp.path() + QStringLiteral("/in/");
    QString outDir = tmp.path() + QStringLiteral("/out/");
    QString queueFile = tmp.path() + QStringLiteral("/data/kelvane/queue.json");
    QString argsLog = tmp.path() + QStringLiteral("/args.log");
    TestSupport::FakeScriptFolder scripts;
    std::unique_ptr<MainWindow> form;

    QueueWindow()
    {
        QDir().mkpath(inputs);
        QDir().mkpath(outDir);
        QFile::link(TestSupport::FakeEncoderPath(), folder.appDir + QStringLiteral("wmaspi.dll"));
        for (const char *name : {"a.avi", "b.avi", "c.avi", "d.avi"})
            TestSupport::WriteFile(Input(QLatin1String(name)), "x");
        scripts.reset();
        scripts.use({"write time=00:00:01.00 ", "output converted", "exit 0"});
        qputenv("KELVANE_FAKE_ARGS_LOG", argsLog.toUtf8());
    }
    ~QueueWindow()
    {
        CloseMessages();
        qunsetenv("KELVANE_FAKE_ARGS_LOG");
    }
    QString Input(const QString &name) const { return inputs + name; }

    // The window, shown, its profile loaded, writing to outDir, nothing
    // chosen for the end of a batch.
    void Open(const QStringList &args = {})
    {
        form = std::make_unique<MainWindow>(folder.appDir, args, queueFile);
        form->askForFiles = [](const MainWindow::FilesAnswer &) { qFatal("unexpected file dialog"); };
        form->askForFolder = [](const QString &, const MainWindow::FolderAnswer &) { qFatal("unexpected folder dialog"); };
        form->openDirectory = [](const QString &) {};
        form->show();
        control<QComboBox>(*form, "profileCombo")->setCurrentIndex(0);
        form->loadSelectedProfile();
        control<QLineEdit>(*form, "outputFolderEdit")->setText(outDir);
        GeneralSettings general = form->settingsDialog()->generalPage();
        general.autoOpenDir = general.autoExit = general.autoTurnOff = false;
        form->settingsDialog()->setGeneralPage(general);
    }
    QStringList Statuses() const
    {
        QStringList statuses;
        for (int row = 0; row < form->tasks()->taskCount(); ++row)
            statuses << taskStatusText(form->tasks()->task(row).status);
        return statuses;
    }
    // The inputs the encoder was run on, in order, probes included.
    QStringList EncoderInputs() const
    {
        QStringList seen;
        const QStringList lines = QString::fromUtf8(TestSupport::ReadFile(argsLog)).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.startsWith(inputs))
                seen << line.mid(inputs.size());
        }
        return seen;
    }
    // Start, then the message at the end of the batch, dismissed.
    bool RunBatch()
    {
        form->startBatch();
        QMessageBox *box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = ShownMessage()) && box->objectName() == "batchMessage"; }, Timeout))
            return false;
        box->button(QMessageBox::Ok)->click();
        QApplication::processEvents();
        return true;
    }
};

QMessageBox *WaitForBox(const char *objectName)
{
    QMessageBox *box = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] { return (box = ShownMessage()) && box->objectName() == QLatin1String(objectName); }, Timeout);
    return shown ? box : nullptr;
}

} // namespace

class TestMainWindowQueue final : public QObject
{
    Q_OBJECT
private slots:
    // The kept tasks come first, with their names, ranges, statuses and
    // details, and without a probe; the start-up inputs follow (one already
    // kept is not added twice: a complete one goes back in line, and the
    // status bar says so), and only the new or unprobed ones are probed.
    void keptTasks_comeBackBeforeTheStartupInputs()
    {
        QueueWindow w;
        Task renamed = Kept(w.Input(QStringLiteral("a.avi")), TaskStatus::Complete);
        renamed.newName = QStringLiteral("renamed");
        renamed.startSec = 0.5;
        renamed.endSec = 1.5;
        const Task failed = Kept(w.Input(QStringLiteral("b.avi")), TaskStatus::Failed, QStringLiteral("it broke"));
        const Task unprobed = newTask(w.Input(QStringLiteral("c.avi")), QStringLiteral(".mp4"));
        QCOMPARE(TaskQueueFile(w.queueFile).write({renamed, failed, unprobed}).reason(), QString());

        w.Open({w.Input(QStringLiteral("d.avi")), w.Input(QStringLiteral("a.avi"))});
        QTRY_VERIFY_WITH_TIMEOUT(w.form->isAddingIdle(), Timeout);
        QCOMPARE(InputFiles(*w.form), (QStringList{w.Input("a.avi"), w.Input("b.avi"), w.Input("c.avi"),
                                                   w.Input("d.avi")}));
        Task back = w.form->tasks()->task(0);
        back.id = 0;
        renamed.status = TaskStatus::Ready;
        QCOMPARE(back, renamed);
        QTRY_COMPARE(w.form->statusBar()->currentMessage(),
                     QStringLiteral("Already in the list, put back in line to be converted again: 1"));
        QCOMPARE(w.form->tasks()->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("it broke"));
        // Two probes run at once, so either may reach the encoder first.
        QStringList probed = w.EncoderInputs();
        probed.sort();
        QCOMPARE(probed, (QStringList{"c.avi", "d.avi"}));
        QCOMPARE(ShownMessage(), nullptr);

        // Shown in the override rows like any task.
        w.form->taskListView()->selectRows({0});
        w.form->reloadShownOverrides();
        QCOMPARE(ShownOverrides(*w.form),
                 (QStringList{QStringLiteral("renamed.mp4"), QStringLiteral("00:00:00.5"), QStringLiteral("00:00:01.5")}));

        // And the list goes on being kept.
        w.form->taskListView()->selectRows({3});
        w.form->moveTasksUp();
        QTRY_COMPARE(TaskQueueFile(w.queueFile).read().tasks.value(2).inputPath, w.Input("d.avi"));
    }

    // The next day, with another profile: the files converted yesterday are
    // added again and converted again into the new type. Remove Completed
    // (pop-up menu and the toolbar's overflow) drops the finished tasks, and
    // the General page's choice does so at the start.
    void readdedFiles_areConvertedAgain_andCompletedOnesCanGo()
    {
        QueueWindow w;
        QCOMPARE(TaskQueueFile(w.queueFile)
                     .write({Kept(w.Input("a.avi"), TaskStatus::Complete),
                             Kept(w.Input("b.avi"), TaskStatus::Complete),
                             Kept(w.Input("c.avi"), TaskStatus::Failed, QStringLiteral("it broke")),
                             Kept(w.Input("d.avi"), TaskStatus::Ready)}).reason(),
                 QString());
        w.Open();
        w.form->addHandedOverInputs({w.Input("a.avi"), w.Input("c.avi"), w.Input("d.avi")});
        QTRY_VERIFY_WITH_TIMEOUT(w.form->isAddingIdle(), Timeout);
        QCOMPARE(w.Statuses(), (QStringList{"OK", "Complete", "OK", "OK"}));
        QTRY_COMPARE(w.form->statusBar()->currentMessage(),
                     QStringLiteral("Already in the list, put back in line to be converted again: 2"));
        QVERIFY(w.RunBatch());
        QCOMPARE(w.EncoderInputs(), (QStringList{"a.avi", "c.avi", "d.avi"}));

        auto *fromMenu = control<QAction>(*w.form->taskListView(), "taskListRemoveCompletedAction");
        QCOMPARE(fromMenu->text(), QStringLiteral("Remove Completed"));
        w.form->taskListView()->updateMenu();
        QVERIFY(fromMenu->isEnabled());
        auto *fromToolbar = control<QAction>(*w.form, "removeCompletedAction");
        QVERIFY(control<QToolButton>(*w.form, "moreButton")->menu()->actions().contains(fromToolbar));
        w.form->tasks()->setStatus(w.form->tasks()->taskId(1), TaskStatus::Failed, QStringLiteral("x"));
        fromMenu->trigger();
        QCOMPARE(InputFiles(*w.form), QStringList{w.Input("b.avi")});
        w.form->tasks()->setStatus(w.form->tasks()->taskId(0), TaskStatus::Complete);
        fromToolbar->trigger();
        QCOMPARE(w.form->tasks()->taskCount(), 0);
        w.form.reset();

        // At the start, when the General page asks for it; off by default.
        QCOMPARE(TaskQueueFile(w.queueFile)
                     .write({Kept(w.Input("a.avi"), TaskStatus::Complete),
                             Kept(w.Input("b.avi"), TaskStatus::Stopped)}).reason(),
                 QString());
        w.Open();
        QCOMPARE(w.form->tasks()->taskCount(), 2);
        QVERIFY(!w.form->settingsDialog()->removeCompletedBox()->isChecked());
        w.form->settingsDialog()->removeCompletedBox()->setChecked(true);
        QVERIFY(w.form->settings().storeGeneral().ok());
        w.form.reset();
        w.Open();
        QCOMPARE(InputFiles(*w.form), QStringList{w.Input("b.avi")});
    }

    void unreadableQueue_isSetAsideWithAMessage()
    {
        QueueWindow w;
        QDir().mkpath(QFileInfo(w.queueFile).absolutePath());
        QVERIFY(TestSupport::WriteFile(w.queueFile, "{ not json"));
        w.Open({w.Input(QStringLiteral("a.avi"))});
        QMessageBox *box = ShownMessage();
        QVERIFY(box);
        const QStringList aside =
            QDir(QFileInfo(w.queueFile).absolutePath()).entryList({QStringLiteral("queue.json.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QVERIFY2(box->text().contains(aside.first()), qPrintable(box->text()));
        QCOMPARE(TestSupport::ReadFile(QFileInfo(w.queueFile).absolutePath() + QLatin1Char('/') + aside.first()),
                 QByteArray("{ not json"));
        QCOMPARE(InputFiles(*w.form), QStringList{w.Input("a.avi")});
    }

    // Start converts what is not complete, in list order; once everything
    // is, it asks first, and only Yes converts them all again.
    void start_convertsWhatIsLeftThenAsksBeforeConvertingAllAgain()
    {
        QueueWindow w;
        QCOMPARE(TaskQueueFile(w.queueFile)
                     .write({Kept(w.Input("a.avi"), TaskStatus::Complete),
                             Kept(w.Input("b.avi"), TaskStatus::Failed, QStringLiteral("it broke")),
                             Kept(w.Input("c.avi"), TaskStatus::Stopped), Kept(w.Input("d.avi"), TaskStatus::Ready)}).reason(),
                 QString());
        w.Open();
        QVERIFY(w.RunBatch());
        QCOMPARE(w.EncoderInputs(), (QStringList{"b.avi", "c.avi", "d.avi"}));
        QCOMPARE(w.Statuses(), (QStringList{"Complete", "Complete", "Complete", "Complete"}));

        w.form->startBatch();
        QMessageBox *question = WaitForBox("convertAgainQuestion");
        QVERIFY(question);
        QCOMPARE(question->text(), QStringLiteral("Every task in the list is complete. Convert them all again?"));
        QVERIFY(question->windowModality() == Qt::WindowModal);
        question->button(QMessageBox::No)->click();
        QApplication::processEvents();
        QCOMPARE(ShownMessage(), nullptr);
        QTest::qWait(100);
        QCOMPARE(w.EncoderInputs().size(), 3);

        w.form->startBatch();
        question = WaitForBox("convertAgainQuestion");
        QVERIFY(question);
        question->button(QMessageBox::Yes)->click();
        QMessageBox *end = WaitForBox("batchMessage");
        QVERIFY(end);
        QCOMPARE(w.EncoderInputs().mid(3), (QStringList{"a.avi", "b.avi", "c.avi", "d.avi"}));
        QCOMPARE(w.Statuses(), (QStringList{"Complete", "Complete", "Complete", "Complete"}));
    }

    // Convert Again puts the selected tasks back in line, their failure
    // detail gone; a failed task not chosen keeps its detail.
    void convertAgain_marksTheSelectedTasks()
    {
        QueueWindow w;
        QCOMPARE(TaskQueueFile(w.queueFile)
                     .write({Kept(w.Input("a.avi"), TaskStatus::Complete),
                             Kept(w.Input("b.avi"), TaskStatus::Failed, QStringLiteral("it broke")),
                             Kept(w.Input("c.avi"), TaskStatus::Failed, QStringLiteral("it broke too"))}).reason(),
                 QString());
        w.Open();
        auto *action = control<QAction>(*w.form->taskListView(), "taskListConvertAgainAction");
        QCOMPARE(action->text(), QStringLiteral("Convert Again"));
        w.form->taskListView()->updateMenu();
        QVERIFY(!action->isEnabled());
        w.form->taskListView()->selectRows({0, 1});
        w.form->taskListView()->updateMenu();
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(w.Statuses(), (QStringList{"OK", "OK", "Failed"}));
        QCOMPARE(w.form->tasks()->index(1, 0).data(Qt::ToolTipRole), QVariant());
        QCOMPARE(w.form->tasks()->index(2, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("it broke too"));
        QTRY_COMPARE(TaskQueueFile(w.queueFile).read().tasks.value(0).status, TaskStatus::Ready);
    }

    // A missing output folder is offered to be made, parents and all; Yes
    // makes it and the batch runs. What cannot be made says why; a relative
    // name gets the plain refusal.
    void missingOutputFolder_isOfferedToBeMade_data()
    {
        QTest::addColumn<QString>("folder");  // "@" stands for the temporary folder
        QTest::addColumn<QString>("outcome");
        QTest::newRow("made with its parents") << QStringLiteral("@/new/nested/out/") << QStringLiteral("made");
        QTest::newRow("under a file") << QStringLiteral("@/in/a.avi/out/") << QStringLiteral("Not a directory");
        QTest::newRow("relative name") << QStringLiteral("relative/out/") << QStringLiteral("refusal");
    }
    void missingOutputFolder_isOfferedToBeMade()
    {
        QFETCH(QString, folder);
        QFETCH(QString, outcome);
        QueueWindow w;
        QCOMPARE(TaskQueueFile(w.queueFile).write({Kept(w.Input("a.avi"), TaskStatus::Ready)}).reason(), QString());
        w.Open();
        folder.replace(QLatin1Char('@'), w.tmp.path());
        control<QLineEdit>(*w.form, "outputFolderEdit")->setText(folder);
        w.form->startBatch();
        QMessageBox *box = ShownMessage();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Output path does not exist"));
        if (outcome == QStringLiteral("refusal")) {
            QCOMPARE(box->text(), QStringLiteral("The output path does not exist. Please specify another one."));
            QVERIFY(!QFileInfo::exists(QStringLiteral("relative")));
            return;
        }
        QCOMPARE(box->objectName(), QStringLiteral("createFolderQuestion"));
        QVERIFY(box->windowModality() == Qt::WindowModal);
        box->button(QMessageBox::Yes)->click();
        QMessageBox *after = WaitForBox("batchMessage");
        QVERIFY(after);
        if (outcome == QStringLiteral("made")) {
            QCOMPARE(after->windowTitle(), QStringLiteral("Complete"));
            QCOMPARE(TestSupport::ReadFile(folder + QStringLiteral("a.mp4")), QByteArray("converted"));
            QCOMPARE(w.Statuses(), QStringList{"Complete"});
        } else {
            QVERIFY2(after->text().contains(outcome), qPrintable(after->text()));
            QCOMPARE(w.Statuses(), QStringList{"OK"});
            QCOMPARE(w.EncoderInputs(), QStringList());
        }
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowQueue)
#include "tst_mainwindow_queue.moc"
