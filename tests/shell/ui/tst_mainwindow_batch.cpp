// The batch through the main window, with the real encoder on tiny clips:
// Start and its checks, batch mode, the progress panel, Stop, failures, the
// end-of-batch choices and closing the window mid-batch.
#include "tst_mainwindow_fixture.h"

#include "shell/ui/SettingsDialog.h"
#include "tasks/ui/PreviewPane.h"

#include "BatchTest.h"
#include "engine/BatchRunner.h"
#include "platform/PowerOff.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <unistd.h>

using namespace MainWindowFixture;
using BatchTest::ChildProcesses;
using BatchTest::Entries;
using TestSupport::Fixture;

namespace {

// The General page is the live copy a batch reads: tests change it there.
template <typename Change>
void ChangeSettings(MainWindow &form, Change change)
{
    GeneralSettings general = form.settingsDialog()->generalPage();
    change(general);
    form.settingsDialog()->setGeneralPage(general);
}


constexpr int Timeout = 60000;

struct PowerOffDouble final : PowerOff {
    int calls = 0;
    void shutDownComputer() override { ++calls; }
};

// A window on a program folder with one MP4 profile, shown, its profile
// loaded, its output going to outDir, nothing chosen for the end of a batch,
// and the desktop opener recorded instead of run.
struct BatchWindow {
    AppFolder folder{{{QStringLiteral("MP4"), QStringLiteral("mp4")}}};
    QTemporaryDir out;
    QString outDir = out.path() + QLatin1Char('/');
    PowerOffDouble powerOff;
    QStringList opened;
    std::unique_ptr<MainWindow> form;  // goes first: it uses all of the above

    // brokenEncoder: an encoder file the system cannot run stands beside the
    // program, so no encoder can be started.
    explicit BatchWindow(bool brokenEncoder = false)
    {
        if (brokenEncoder) {
            const QString encoder = folder.appDir + QStringLiteral("wmaspi.dll");
            TestSupport::WriteFile(encoder, QByteArray("\x7f" "ELF, but not a program"));
            QFile::setPermissions(encoder, QFile::permissions(encoder) | QFile::ExeOwner);
        }
        form = MakeForm(folder.appDir);
        form->setPowerOff(&powerOff);
        // The countdown before a power-off, shortened.
        form->setPowerOffCountdown(2, 10);
        form->openDirectory = [this](const QString &dir) { opened << dir; };
        form->show();
        control<QComboBox>(*form, "profileCombo")->setCurrentIndex(0);
        form->loadSelectedProfile();
        control<QLineEdit>(*form, "outputFolderEdit")->setText(outDir);
        ChangeSettings(*form, [](GeneralSettings &general) {
            general.autoOpenDir = general.autoExit = general.autoTurnOff = false;
            general.overwrite = true;
        });
    }
    ~BatchWindow() { CloseMessages(); }

    bool AddAndProbe(const QStringList &fixtures)
    {
        for (const QString &name : fixtures) {
            const QString path = Fixture(name);
            if (path.isEmpty())
                return false;
            form->addTaskFile(path);
        }
        return QTest::qWaitFor([this] { return form->isAddingIdle(); }, Timeout);
    }
    QStringList Statuses() const { return BatchTest::Statuses(*form->tasks()); }
    template <typename T>
    bool Enabled(const char *name) const
    {
        return control<T>(*form, name)->isEnabled();
    }
    // Which face of the bottom strip shows: the progress or the idle one.
    bool ProgressShowing(bool progress = true) const
    {
        return form->progressPanel()->isVisibleTo(form.get()) == progress
               && control<QWidget>(*form, "idleFace")->isVisibleTo(form.get()) != progress;
    }
    bool InBatchMode() const
    {
        return ProgressShowing() && !Enabled<QAction>("startAction") && !Enabled<QAction>("addFilesAction")
               && !Enabled<QAction>("settingsAction") && !form->taskListView()->isEnabled()
               && !form->profilePanel()->isEnabled() && Enabled<QAction>("stopAction") && !form->acceptDrops();
    }
    // The profile and output panel showing, the list, the editors and drops
    // taking input, Stop off, the runner idle.
    bool NotInBatchMode() const
    {
        return ProgressShowing(false) && form->taskListView()->isEnabled() && form->profilePanel()->isEnabled()
               && !Enabled<QAction>("stopAction") && form->acceptDrops() && form->session()->runner()->state() == BatchState::Idle;
    }
    // After a batch: every control batch mode turned off is on again.
    bool Idle() const
    {
        return NotInBatchMode() && Enabled<QAction>("startAction") && Enabled<QAction>("addFilesAction")
               && Enabled<QAction>("settingsAction");
    }
};

QMessageBox *WaitForMessage()
{
    QMessageBox *box = nullptr;
    return QTest::qWaitFor([&box] { return (box = ShownMessage()) != nullptr; }, Timeout) ? box : nullptr;
}

void Dismiss(QMessageBox *box)
{
    box->button(QMessageBox::Ok)->click();
    QApplication::processEvents();
}

} // namespace

class TestMainWindowBatch final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (TestSupport::RealEncoderPath().isEmpty())
            QSKIP("no encoder on PATH");
    }

    void threeTasks_completeWithProgressAndOutputs()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("my clïp.avi"),
                               QStringLiteral("two-seconds.mp4")}));
        // "Not overwrite": the first task's plain name is taken, so it gets
        // the numbered one and the old file stays as it was.
        ChangeSettings(*w.form, [](GeneralSettings &general) { general.overwrite = false; });
        QVERIFY(TestSupport::WriteFile(w.outDir + QStringLiteral("clip.mp4"), "keep me"));
        QSignalSpy progress(w.form->session()->runner(), &BatchRunner::progressChanged);

        w.form->startBatch();
        QVERIFY(w.InBatchMode());
        QCOMPARE(w.form->progressPanel()->totalPercentText(), QStringLiteral("0%"));
        QCOMPARE(w.form->progressPanel()->elapsedText(), QString());
        w.form->session()->runner()->clock().advanceOneSecond();
        QCOMPARE(w.form->progressPanel()->elapsedText(), QStringLiteral("00:00:01"));

        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Complete"));
        QCOMPARE(box->text(), QStringLiteral("The conversion is completed successfully."));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(w.Statuses(), QStringList({"Complete", "Complete", "Complete"}));
        QCOMPARE(w.form->progressPanel()->totalPercent(), 100);
        QCOMPARE(w.form->progressPanel()->totalPercentText(), QStringLiteral("100%"));
        int highestCurrent = 0;
        for (const QList<QVariant> &args : std::as_const(progress))
            highestCurrent = qMax(highestCurrent, args.at(0).toInt());
        QCOMPARE(highestCurrent, 100);
        QCOMPARE(w.form->progressPanel()->convertingFile(), QStringLiteral("two-seconds.mp4"));
        // The batch is over by the time its message shows.
        QVERIFY(w.Idle());

        QCOMPARE(Entries(w.outDir),
                 QStringList({"clip.mp4", "clip_1.mp4", QStringLiteral("my clïp.mp4"), "two-seconds.mp4"}));
        QCOMPARE(TestSupport::ReadFile(w.outDir + QStringLiteral("clip.mp4")), QByteArray("keep me"));
        for (const QString &name : {QStringLiteral("clip_1.mp4"), QStringLiteral("two-seconds.mp4")})
            QVERIFY2(QFileInfo(w.outDir + name).size() > 1000, qPrintable(name));

        Dismiss(box);
        QVERIFY(w.Idle());
        QCOMPARE(w.opened, QStringList());
        QCOMPARE(w.powerOff.calls, 0);
    }

    void batchStart_stopsThePreview()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi")}));
        w.form->previewPane()->openPreview(TestSupport::Fixture(QStringLiteral("two-seconds.mp4")));
        QTRY_COMPARE_WITH_TIMEOUT(w.form->previewPane()->playbackState(), PreviewPane::State::Playing, Timeout);
        QSignalSpy finished(w.form->session()->runner(), &BatchRunner::batchFinished);

        w.form->startBatch();
        QTRY_VERIFY_WITH_TIMEOUT(w.InBatchMode(), Timeout);
        QCOMPARE(w.form->previewPane()->playbackState(), PreviewPane::State::Stopped);
        QVERIFY(finished.wait(Timeout));
        // Nothing restarts it afterwards.
        QCOMPARE(w.form->previewPane()->playbackState(), PreviewPane::State::Stopped);
    }

    void stopDuringTheSecondTask_cancelsWithoutAnyCompletionAction()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("two-seconds.mp4"),
                               QStringLiteral("clip.mov")}));
        // Every choice on: a stopped batch must still run none of them.
        ChangeSettings(*w.form, [](GeneralSettings &general) {
            general.autoOpenDir = general.autoExit = general.autoTurnOff = true;
        });
        QSignalSpy started(w.form->session()->runner(), &BatchRunner::jobStarted);

        w.form->startBatch();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, Timeout);
        // The second encoder has just been started and its end not yet seen.
        w.form->stopBatch();

        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Conversion Stopped"));
        QCOMPARE(box->text(), QStringLiteral("The conversion was stopped."));
        QCOMPARE(w.Statuses(), QStringList({"Complete", "Stop", "OK"}));
        QCOMPARE(Entries(w.outDir), QStringList({"clip.mp4"}));
        QCOMPARE(ChildProcesses(), 0);
        QCOMPARE(w.powerOff.calls, 0);
        QVERIFY(w.form->isVisible());
        QVERIFY(w.Idle());

        Dismiss(box);
        QVERIFY(w.Idle());
        QTest::qWait(100);
        QCOMPARE(w.opened, QStringList());
        QCOMPARE(w.Statuses(), QStringList({"Complete", "Stop", "OK"}));
    }

    // A missing output folder is offered to be made (see
    // tst_mainwindow_queue for the answer Yes); answered No, nothing starts
    // and nothing is made. With nothing to convert, the plain refusal stays.
    void start_checksTheOutputDirThenTheList_data()
    {
        QTest::addColumn<bool>("dirExists");
        QTest::addColumn<bool>("withTask");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing dir") << false << true << QStringLiteral("question");
        QTest::newRow("missing dir and empty list") << false << false << QStringLiteral("refusal");
        QTest::newRow("empty list") << true << false << QString();
    }
    void start_checksTheOutputDirThenTheList()
    {
        QFETCH(bool, dirExists);
        QFETCH(bool, withTask);
        QFETCH(QString, message);
        BatchWindow w;
        if (withTask)
            QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi")}));
        const QString missing = w.outDir + QStringLiteral("missing/");
        if (!dirExists)
            control<QLineEdit>(*w.form, "outputFolderEdit")->setText(missing);

        // Focus moves as the user would see it only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.form->startBatch();
        QApplication::processEvents();
        QVERIFY(w.NotInBatchMode());
        QMessageBox *box = ShownMessage();
        QCOMPARE(box != nullptr, !message.isEmpty());
        if (box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Output path does not exist"));
            if (message == QStringLiteral("question")) {
                QCOMPARE(box->objectName(), QStringLiteral("createFolderQuestion"));
                QVERIFY(box->text().contains(missing));
                box->button(QMessageBox::No)->click();
                QApplication::processEvents();
                QCOMPARE(ShownMessage(), nullptr);
            } else {
                QCOMPARE(box->text(), QStringLiteral("The output path does not exist. Please specify another one."));
                QCOMPARE(box->icon(), QMessageBox::Information);
                Dismiss(box);
            }
            QCOMPARE(w.form->focusWidget(), control<QLineEdit>(*w.form, "outputFolderEdit"));
        } else {
            QCOMPARE(w.form->focusWidget(), w.form->taskListView());
        }
        QVERIFY(w.NotInBatchMode());
        QCOMPARE(w.Statuses(), withTask ? QStringList({"OK"}) : QStringList());
        QCOMPARE(Entries(w.outDir), QStringList());
    }

    void unreadableProfile_isReportedAndNothingStarts()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi")}));
        // A profile that opens but cannot be read (a read here always fails).
        const QString profile = w.folder.appDir + QStringLiteral("Profiles/MP4.kvp");
        QVERIFY(QFile::remove(profile));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), profile));

        w.form->startBatch();
        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("errorDisplay"));
        QVERIFY2(box->text().contains(profile), qPrintable(box->text()));
        QVERIFY(w.NotInBatchMode());
        QCOMPARE(w.Statuses(), QStringList({"OK"}));
        QCOMPARE(Entries(w.outDir), QStringList());
    }

    void corruptInput_failsWithItsOutputAsTooltip()
    {
        BatchWindow w;
        ChangeSettings(*w.form, [](GeneralSettings &general) { general.autoOpenDir = true; });
        // Read well when it was added, cut short before Start.
        QTemporaryDir tmp;
        const QString changed = tmp.path() + QStringLiteral("/changed.mp4");
        QVERIFY(QFile::copy(Fixture(QStringLiteral("clip.mp4")), changed));
        w.form->addTaskFile(Fixture(QStringLiteral("clip.avi")));
        w.form->addTaskFile(changed);
        QVERIFY(w.AddAndProbe({QStringLiteral("two-seconds.mp4")}));
        QVERIFY(TestSupport::WriteFile(changed, TestSupport::ReadFile(Fixture(QStringLiteral("truncated.mp4")))));

        w.form->startBatch();
        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Completed with Errors"));
        QCOMPARE(box->text(), QStringLiteral("The conversion finished, but 1 of 3 tasks failed."));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(w.Statuses(), QStringList({"Complete", "Failed", "Complete"}));
        QCOMPARE(Entries(w.outDir), QStringList({"clip.mp4", "two-seconds.mp4"}));
        // The directory opens once the warning has been read, as after a success.
        QCOMPARE(w.opened, QStringList());
        Dismiss(box);
        QCOMPARE(w.opened, QStringList({w.outDir}));
        QVERIFY(w.Idle());

        // The list shows the encoder's last words when the pointer rests on
        // the failed row.
        const QString toolTip = w.form->tasks()->task(1).failureDetail;
        QVERIFY2(toolTip.contains(QStringLiteral("changed.mp4")), qPrintable(toolTip));
        QTableView *view = w.form->taskListView();
        const QPoint at = view->visualRect(w.form->tasks()->index(1, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        QVERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(QStringLiteral("changed.mp4")), qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }

    // An input the encoder refused when it was added is not run: it keeps
    // its status and reason, the others convert, and the end warning counts
    // it among the failed tasks.
    void unreadableInput_isSkippedAndCountsAsFailed()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("not-a-video.mp4"),
                               QStringLiteral("truncated.mp4"), QStringLiteral("two-seconds.mp4")}));
        QCOMPARE(w.Statuses(), QStringList({"OK", "Unreadable", "Unreadable", "OK"}));
        QSignalSpy started(w.form->session()->runner(), &BatchRunner::jobStarted);

        w.form->startBatch();
        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Completed with Errors"));
        QCOMPARE(box->text(), QStringLiteral("The conversion finished, but 2 of 4 tasks failed."));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(w.Statuses(), QStringList({"Complete", "Unreadable", "Unreadable", "Complete"}));
        QCOMPARE(started.size(), 2);
        QCOMPARE(w.form->tasks()->task(1).failureDetail, QStringLiteral("Invalid data found when processing input"));
        QCOMPARE(Entries(w.outDir), QStringList({"clip.mp4", "two-seconds.mp4"}));
        QCOMPARE(w.form->progressPanel()->totalPercent(), 100);
        Dismiss(box);
        QVERIFY(w.Idle());
    }

    // With nothing left that the encoder could convert (every task complete
    // or unreadable, one at least converted), Start says so and points at
    // Convert Again: no batch, no failure box, nothing written.
    void nothingLeftToConvert_saysSoAndStartsNothing()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("not-a-video.mp4"), QStringLiteral("clip.avi")}));
        TaskListModel &tasks = *w.form->tasks();
        tasks.setStatus(tasks.taskId(1), TaskStatus::Complete, QString());
        ChangeSettings(*w.form, [](GeneralSettings &general) { general.autoOpenDir = true; });
        QSignalSpy started(w.form->session(), &ConversionSession::batchStarted);

        w.form->startBatch();
        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Every task is already converted. Use Convert Again to convert one again."));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(started.size(), 0);
        QVERIFY(w.NotInBatchMode());
        Dismiss(box);
        QCOMPARE(ShownMessage(), nullptr);
        QCOMPARE(w.opened, QStringList());
        QCOMPARE(Entries(w.outDir), QStringList());
    }

    // An output folder nothing can be written into is found before any task
    // runs: one warning naming the folder and the system's reason, every task
    // as it was.
    void unwritableOutputFolder_isReportedBeforeAnyTaskRuns()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("clip.mp4")}));
        // Rights do not stop root, a folder of the kernel's does.
        QString folder = QStringLiteral("/proc/self/");
        if (::geteuid() != 0) {
            folder = w.outDir + QStringLiteral("locked/");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        control<QLineEdit>(*w.form, "outputFolderEdit")->setText(folder);
        QSignalSpy started(w.form->session(), &ConversionSession::batchStarted);

        w.form->startBatch();
        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Output folder not writable"));
        QVERIFY2(box->text().startsWith(QStringLiteral("Nothing can be written into the output folder \"%1\": ").arg(folder)),
                 qPrintable(box->text()));
        QCOMPARE(started.size(), 0);
        QCOMPARE(w.Statuses(), QStringList({"OK", "OK"}));
        Dismiss(box);
        QCOMPARE(w.form->focusWidget(), control<QLineEdit>(*w.form, "outputFolderEdit"));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The encoder refuses the profile, so every task fails on readable inputs:
    // with every end-of-batch choice on, the machine stays on, the window
    // stays open and warns, and there is no folder of results to open.
    void everyTaskFailing_warnsAndNeitherPowersOffNorOpensTheFolder()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("clip.mov")}));
        w.form->profilePanel()->setEditorValue(1, QStringLiteral("Video Codec"), QStringLiteral("no_such_codec"));
        ChangeSettings(*w.form, [](GeneralSettings &general) {
            general.autoOpenDir = general.autoExit = general.autoTurnOff = true;
        });

        w.form->startBatch();
        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Conversion Failed"));
        QCOMPARE(box->text(), QStringLiteral("The conversion finished, but 2 of 2 tasks failed."));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(w.powerOff.calls, 0);
        QVERIFY(w.form->isVisible());
        QVERIFY(w.Idle());
        QCOMPARE(Entries(w.outDir), QStringList());

        Dismiss(box);
        QVERIFY(w.Idle());
        QVERIFY(w.form->isVisible());
        QCOMPARE(w.opened, QStringList());
        QCOMPARE(w.powerOff.calls, 0);
    }

    void encoderThatCannotStart_reportsAndReturnsToIdle()
    {
        BatchWindow w(true);
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("clip.mov")}));

        w.form->startBatch();
        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QVERIFY2(box->text().endsWith(QStringLiteral("\" could not be started.")), qPrintable(box->text()));
        QCOMPARE(w.Statuses(), QStringList({"Failed", "OK"}));
        QVERIFY(!w.form->tasks()->task(0).failureDetail.isEmpty());
        QVERIFY(!w.form->session()->runner()->clock().isRunning());
        QVERIFY(w.Idle());
        Dismiss(box);
        QVERIFY(w.Idle());
        QCOMPARE(Entries(w.outDir), QStringList());
    }

    // No ffmpeg on the system and no probe helper: the user hears so when
    // the window shows and again at Start, and no task is marked failed.
    void noEncoderInstalled_saysWhatToInstall()
    {
        QTemporaryDir emptyPath;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(emptyPath.path()));
        BatchWindow w;
        QMessageBox *box = WaitForMessage();
        QVERIFY(box);
        QVERIFY2(box->text().contains(QStringLiteral("sudo apt-get install ffmpeg")), qPrintable(box->text()));
        Dismiss(box);
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("clip.mov")}));
        QCOMPARE(w.Statuses(), QStringList({"OK", "OK"}));

        w.form->startBatch();
        box = WaitForMessage();
        qputenv("PATH", path);
        QVERIFY(box);
        QVERIFY2(box->text().contains(QStringLiteral("ffmpeg")) && box->text().contains(QStringLiteral("apt-get install ffmpeg")),
                 qPrintable(box->text()));
        QCOMPARE(w.Statuses(), QStringList({"OK", "OK"}));
        QVERIFY(w.NotInBatchMode());
        Dismiss(box);
        QVERIFY(!ShownMessage());
        QCOMPARE(Entries(w.outDir), QStringList());
    }

    void completionChoices_data()
    {
        QTest::addColumn<bool>("turnOff");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<bool>("openDir");
        QTest::addColumn<int>("powerOffs");
        QTest::addColumn<bool>("closes");
        QTest::newRow("power off, then close") << true << false << false << 1 << true;
        QTest::newRow("power off wins over exit") << true << true << true << 1 << true;
        QTest::newRow("exit, no message, no directory") << false << true << true << 0 << true;
        QTest::newRow("message, then the directory") << false << false << true << 0 << false;
        QTest::newRow("message only") << false << false << false << 0 << false;
    }
    void completionChoices()
    {
        QFETCH(bool, turnOff);
        QFETCH(bool, exit);
        QFETCH(bool, openDir);
        QFETCH(int, powerOffs);
        QFETCH(bool, closes);
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("clip.avi")}));
        ChangeSettings(*w.form, [&](GeneralSettings &general) {
            general.autoTurnOff = turnOff;
            general.autoExit = exit;
            general.autoOpenDir = openDir;
        });
        QSignalSpy finished(w.form->session()->runner(), &BatchRunner::batchFinished);

        w.form->startBatch();
        QVERIFY(finished.wait(Timeout));
        QCOMPARE(w.Statuses(), QStringList({"Complete"}));
        // A power-off comes once its countdown has run out.
        QTRY_COMPARE_WITH_TIMEOUT(w.powerOff.calls, powerOffs, Timeout);
        QTRY_COMPARE(w.form->isVisible(), !closes);
        QMessageBox *box = ShownMessage();
        QCOMPARE(box != nullptr, !closes);
        if (closes) {
            // Closed as the user would close it: the preferences are stored.
            QVERIFY(QFileInfo::exists(w.folder.Preferences()));
            QVERIFY(TestSupport::ReadFile(w.folder.Preferences()).contains(w.outDir.toUtf8()));
        } else {
            QCOMPARE(w.opened, QStringList());
            Dismiss(box);
            QVERIFY(w.Idle());
        }
        QCOMPARE(w.opened, openDir && !closes ? QStringList({w.outDir}) : QStringList());
    }

    void closingMidBatch_endsTheEncoderAndLeavesNoPartialFile()
    {
        BatchWindow w;
        QVERIFY(w.AddAndProbe({QStringLiteral("two-seconds.mp4"), QStringLiteral("clip.avi")}));
        QSignalSpy started(w.form->session()->runner(), &BatchRunner::jobStarted);
        w.form->startBatch();
        QVERIFY(started.wait(Timeout));

        // Closing asks first; No keeps the batch going.
        w.form->close();
        QVERIFY(w.form->isVisible());
        QVERIFY(AnswerQuestion(QMessageBox::No));
        QVERIFY(w.form->isVisible());
        QCOMPARE(w.form->session()->runner()->state(), BatchState::Running);
        w.form->close();
        QCOMPARE(ShownMessage()->text(), QStringLiteral("A conversion is running. Stop it and quit?"));
        QVERIFY(AnswerQuestion(QMessageBox::Yes));
        QVERIFY(!w.form->isVisible());
        QCOMPARE(ChildProcesses(), 0);
        QCOMPARE(w.Statuses(), QStringList({"Stop", "OK"}));
        QCOMPARE(Entries(w.outDir), QStringList());
        QVERIFY(QFileInfo::exists(w.folder.Preferences()));
        // Nothing of the batch goes on behind the closed window.
        QTest::qWait(200);
        QCOMPARE(ShownMessage(), nullptr);
        QCOMPARE(w.Statuses(), QStringList({"Stop", "OK"}));
        QCOMPARE(Entries(w.outDir), QStringList());
        QCOMPARE(ChildProcesses(), 0);
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowBatch)
#include "tst_mainwindow_batch.moc"
