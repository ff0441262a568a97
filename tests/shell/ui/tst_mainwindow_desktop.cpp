// What the window keeps and tells beyond its own controls, with the real
// encoder on tiny clips: the log of each task and its window, the desktop's
// launcher and notification, a session end during a batch, and the countdown
// before the computer is turned off.
#include "tst_mainwindow_fixture.h"

#include "BatchTest.h"
#include "engine/BatchRunner.h"
#include "engine/TaskLogStore.h"
#include "platform/DesktopNotifier.h"
#include "platform/PowerOff.h"
#include "shell/ui/PowerOffCountdown.h"
#include "shell/ui/SessionEnd.h"
#include "shell/ui/SettingsDialog.h"
#include "tasks/ui/LogWindow.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QUrl>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace MainWindowFixture;
using BatchTest::ChildProcesses;
using BatchTest::Entries;

namespace {

constexpr int Timeout = 60000;

struct PowerOffDouble final : PowerOff {
    int calls = 0;
    void shutDownComputer() override { ++calls; }
};

struct DesktopDouble final : DesktopNotifier {
    QStringList calls;
    void showProgress(double fraction) override { calls << QStringLiteral("progress %1").arg(fraction); }
    void clearProgress() override { calls << QStringLiteral("clear"); }
    void notify(const QString &summary, const QString &body) override { calls << summary + QStringLiteral(": ") + body; }
};

// A shown window with one MP4 profile, output to its own folder, the
// doubles in place of the power-off and the desktop.
struct Window {
    AppFolder folder{{{QStringLiteral("MP4"), QStringLiteral("mp4")}}};
    QTemporaryDir out;
    QString outDir = out.path() + QLatin1Char('/');
    PowerOffDouble powerOff;
    DesktopDouble desktop;
    std::unique_ptr<MainWindow> form;

    Window()
    {
        form = MakeForm(folder.appDir);
        form->setPowerOff(&powerOff);
        form->setDesktopNotifier(&desktop);
        form->openDirectory = [](const QString &) {};
        form->show();
        control<QComboBox>(*form, "profileCombo")->setCurrentIndex(0);
        form->loadSelectedProfile();
        control<QLineEdit>(*form, "outputFolderEdit")->setText(outDir);
        Settings([](GeneralSettings &general) {
            general.autoOpenDir = general.autoExit = general.autoTurnOff = false;
            general.overwrite = true;
        });
    }
    ~Window() { CloseMessages(); }

    template <typename Change>
    void Settings(Change change)
    {
        GeneralSettings general = form->settingsDialog()->generalPage();
        change(general);
        form->settingsDialog()->setGeneralPage(general);
    }
    bool Add(const QStringList &fixtures)
    {
        for (const QString &name : fixtures) {
            const QString path = TestSupport::Fixture(name);
            if (path.isEmpty())
                return false;
            form->addTaskFile(path);
        }
        return QTest::qWaitFor([this] { return form->isAddingIdle(); }, Timeout);
    }
    QStringList Statuses() const { return BatchTest::Statuses(*form->tasks()); }
    QList<LogWindow *> LogWindows() const { return form->findChildren<LogWindow *>(); }
};

// The log as the window shows it: each progress line on a line of its own.
QString AsShown(const QByteArray &log)
{
    QString text = QString::fromUtf8(log);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

class TestMainWindowDesktop final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (TestSupport::RealEncoderPath().isEmpty())
            QSKIP("no encoder on PATH");
    }

    // The running task's log opens from the progress panel and grows with
    // the encoder's output; afterwards the list's menu opens the same
    // window, and a failed task's log holds the encoder's own words.
    void logWindowFollowsTheRunningTask()
    {
        Window w;
        QTemporaryDir tmp;
        const QString broken = tmp.path() + QStringLiteral("/it's broken.mp4");
        QVERIFY(QFile::copy(TestSupport::Fixture(QStringLiteral("clip.mp4")), broken));
        QVERIFY(w.Add({QStringLiteral("two-seconds.mp4")}));
        w.form->addTaskFile(broken);
        QVERIFY(QTest::qWaitFor([&] { return w.form->isAddingIdle(); }, Timeout));
        QVERIFY(TestSupport::WriteFile(broken, TestSupport::ReadFile(TestSupport::Fixture(QStringLiteral("truncated.mp4")))));
        TaskLogStore *logs = w.form->taskLogs();
        QSignalSpy logStarted(logs, &TaskLogStore::logStarted);
        QSignalSpy finished(w.form->session()->runner(), &BatchRunner::batchFinished);
        const quint64 first = w.form->tasks()->taskId(0), second = w.form->tasks()->taskId(1);

        w.form->startBatch();
        QVERIFY(logStarted.wait(Timeout));
        control<QToolButton>(*w.form, "showLogButton")->click();
        QCOMPARE(w.LogWindows().size(), 1);
        LogWindow *window = w.LogWindows().first();
        QCOMPARE(window->taskId(), first);
        QVERIFY(window->isVisible());
        QVERIFY(window->view()->isReadOnly());
        QVERIFY(window->view()->textInteractionFlags() & Qt::TextSelectableByMouse);
        const int shownAtOpen = int(window->text().size());
        QVERIFY(finished.wait(Timeout));
        QCOMPARE(w.Statuses(), QStringList({"Complete", "Failed"}));

        // Followed to the end: what the window shows is the whole log.
        const QByteArray log = logs->logText(first);
        QVERIFY(window->text().size() > shownAtOpen);
        QCOMPARE(window->text(), AsShown(log));
        QVERIFY(log.startsWith(QFile::encodeName(w.form->encoderPath())));
        QVERIFY(log.contains("two-seconds.mp4"));

        // The menu offers the log of a task that has one, and brings up the
        // window already open rather than a second one.
        CloseMessages();
        w.form->taskListView()->selectRows({0});
        w.form->taskListView()->updateMenu();
        QAction *showLog = control<QAction>(*w.form, "taskListShowLogAction");
        QVERIFY(showLog->isEnabled());
        showLog->trigger();
        QCOMPARE(w.LogWindows().size(), 1);

        w.form->taskListView()->selectRows({1});
        showLog->trigger();
        QCOMPARE(w.LogWindows().size(), 2);
        const QString failedLog = AsShown(logs->logText(second));
        QVERIFY2(failedLog.contains(QStringLiteral("'") + tmp.path() + QStringLiteral("/it'\\''s broken.mp4'")),
                 qPrintable(failedLog));
        for (const QString &line : w.form->tasks()->task(1).failureDetail.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QStringLiteral("The encoder ended")))
                QVERIFY2(failedLog.contains(line), qPrintable(line));
        }

        // A task that has not run has no log to show.
        w.form->addTaskFile(TestSupport::Fixture(QStringLiteral("clip.avi")));
        w.form->taskListView()->selectRows({2});
        w.form->taskListView()->updateMenu();
        QVERIFY(!showLog->isEnabled());

        // The log windows go with the main window.
        QVERIFY(w.form->close());
        QTRY_COMPARE(w.LogWindows().size(), 0);
    }

    // A log window's title tells two inputs of one name apart by their
    // folder, and Escape closes the window as it closes a dialog.
    void logWindowTitleAndEscape()
    {
        Window w;
        QTemporaryDir other;
        const QString twin = other.filePath(QStringLiteral("clip.mp4"));
        QVERIFY(QFile::copy(TestSupport::Fixture(QStringLiteral("clip.mp4")), twin));
        QVERIFY(w.Add({QStringLiteral("clip.mp4"), QStringLiteral("clip.avi")}));
        w.form->addTaskFile(twin);
        QVERIFY(QTest::qWaitFor([&] { return w.form->isAddingIdle(); }, Timeout));
        w.Settings([](GeneralSettings &general) { general.overwrite = false; });
        QSignalSpy finished(w.form->session()->runner(), &BatchRunner::batchFinished);
        w.form->startBatch();
        QVERIFY(finished.wait(Timeout));
        CloseMessages();

        const QStringList expected{
            QStringLiteral("Log: clip.mp4 (in %1)").arg(QFileInfo(TestSupport::Fixture(QStringLiteral("clip.mp4"))).absolutePath()),
            QStringLiteral("Log: clip.avi"), QStringLiteral("Log: clip.mp4 (in %1)").arg(other.path())};
        for (int row = 0; row < 3; ++row) {
            w.form->showTaskLog(w.form->tasks()->taskId(row));
            QPointer<LogWindow> window;
            for (LogWindow *shown : w.LogWindows())
                if (shown->taskId() == w.form->tasks()->taskId(row))
                    window = shown;
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), expected.at(row));
            QTest::keyClick(window->view(), Qt::Key_Escape);
            QTRY_VERIFY(!window || !window->isVisible());
        }
    }

    // While a batch runs the launcher shows its share done; at the end it
    // is cleared, and a user looking elsewhere gets a notification.
    void desktopHearsOfTheBatch_data()
    {
        QTest::addColumn<bool>("lookingElsewhere");
        QTest::newRow("window not active") << true;
        QTest::newRow("window active") << false;
    }
    void desktopHearsOfTheBatch()
    {
        QFETCH(bool, lookingElsewhere);
        Window w;
        QVERIFY(w.Add({QStringLiteral("clip.avi"), QStringLiteral("not-a-video.mp4")}));
        QWidget elsewhere;
        if (lookingElsewhere) {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        } else {
            w.form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        }
        QSignalSpy finished(w.form->session()->runner(), &BatchRunner::batchFinished);

        w.form->startBatch();
        QVERIFY(finished.wait(Timeout));
        const QStringList calls = w.desktop.calls;
        QVERIFY2(calls.size() >= 3, qPrintable(calls.join(QLatin1Char('|'))));
        QCOMPARE(calls.first(), QStringLiteral("progress 0"));
        QVERIFY(calls.contains(QStringLiteral("progress 1")));
        const QString notification = QStringLiteral("Conversion finished with errors: 1 succeeded, 1 failed.");
        QCOMPARE(calls.last(), lookingElsewhere ? notification : QStringLiteral("clear"));
        QCOMPARE(calls.count(QStringLiteral("clear")), 1);
        // Only changes of the figure are sent.
        for (qsizetype i = 1; i < calls.size(); ++i)
            QVERIFY(calls.at(i) != calls.at(i - 1));
    }

    // The end of the session stops a running batch without a question and
    // closes the window, its encoder reaped and its partial file gone.
    void sessionEndMidBatchClosesWithoutAsking()
    {
        Window w;
        QVERIFY(w.Add({QStringLiteral("two-seconds.mp4"), QStringLiteral("clip.avi")}));
        QSignalSpy started(w.form->session()->runner(), &BatchRunner::jobStarted);
        watchSessionEnd(w.form.get(), [&w] { w.form->closeForSessionEnd(); });
        w.form->startBatch();
        QVERIFY(started.wait(Timeout));

        QCOMPARE(::raise(SIGTERM), 0);
        QTRY_VERIFY(!w.form->isVisible());
        QCOMPARE(ShownMessage(), nullptr);
        QCOMPARE(ChildProcesses(), 0);
        QCOMPARE(w.Statuses(), QStringList({"Stop", "OK"}));
        QCOMPARE(Entries(w.outDir), QStringList());
        QVERIFY(QFileInfo::exists(w.folder.Preferences()));
        QCOMPARE(w.desktop.calls.last(), QStringLiteral("clear"));
    }

    // The power-off at the end waits behind a countdown that can be
    // cancelled or cut short; it never comes after a failed task.
    void powerOffCountdown_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("powerOffs");
        QTest::newRow("cancel") << QStringLiteral("cancelButton") << 0;
        QTest::newRow("turn off now") << QStringLiteral("turnOffNowButton") << 1;
        QTest::newRow("runs out") << QString() << 1;
    }
    void powerOffCountdown()
    {
        QFETCH(QString, answer);
        QFETCH(int, powerOffs);
        Window w;
        QVERIFY(w.Add({QStringLiteral("clip.avi")}));
        w.Settings([](GeneralSettings &general) { general.autoTurnOff = true; });
        // Answered: a full minute that the test does not wait for; left to
        // run out: three short steps.
        if (answer.isEmpty())
            w.form->setPowerOffCountdown(3, 20);
        QSignalSpy finished(w.form->session()->runner(), &BatchRunner::batchFinished);

        w.form->startBatch();
        QVERIFY(finished.wait(Timeout));
        QCOMPARE(w.Statuses(), QStringList({"Complete"}));
        if (!answer.isEmpty()) {
            PowerOffCountdown *countdown = w.form->powerOffCountdown();
            QVERIFY(countdown);
            QVERIFY(countdown->isVisible());
            QCOMPARE(countdown->windowModality(), Qt::WindowModal);
            QCOMPARE(countdown->text(), QStringLiteral("The computer will be turned off in 60 seconds."));
            QVERIFY(countdown->cancelButton()->isDefault());
            QCOMPARE(w.powerOff.calls, 0);
            control<QPushButton>(*countdown, qPrintable(answer))->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(w.powerOff.calls, powerOffs, Timeout);
        QTRY_COMPARE(w.form->isVisible(), powerOffs == 0);
        QCOMPARE(w.form->powerOffCountdown(), nullptr);
        if (powerOffs == 0) {
            // Kept on: the batch ends as one without a power-off.
            QMessageBox *box = ShownMessage();
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Complete"));
            QTest::qWait(100);
            QCOMPARE(w.powerOff.calls, 0);
        }
    }

    // When nothing on the desktop opens the help page or the output folder
    // (no browser, no file manager: the desktop's opener fails), the window
    // says where the file is. Open on a missing folder first offers to make it.
    void nothingOpensIt_theWindowSaysWhere_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("help") << "help";
        QTest::newRow("open the output folder") << "open";
        QTest::newRow("open a missing output folder") << "open missing";
    }
    void nothingOpensIt_theWindowSaysWhere()
    {
        QFETCH(QString, action);
        QTemporaryDir bin;
        const QString asked = bin.filePath(QStringLiteral("asked"));
        TestSupport::WriteFile(bin.filePath(QStringLiteral("xdg-open")),
                               QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit 3\n").arg(asked).toUtf8());
        QFile::setPermissions(bin.filePath(QStringLiteral("xdg-open")), QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + path);
        const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });

        Window w;
        QString target = action == QLatin1String("help") ? w.form->helpFile() : w.outDir;
        if (action == QLatin1String("open missing")) {
            target = w.outDir + QStringLiteral("new/folder/");
            control<QLineEdit>(*w.form, "outputFolderEdit")->setText(target);
            w.form->openOutputFolder();
            QMessageBox *question = ShownMessage();
            QVERIFY(question);
            QCOMPARE(question->objectName(), QStringLiteral("createFolderQuestion"));
            question->button(QMessageBox::Yes)->click();
            QVERIFY(QFileInfo(target).isDir());
        } else if (action == QLatin1String("help")) {
            w.form->showHelp();
        } else {
            w.form->openOutputFolder();
        }
        QMessageBox *box = nullptr;
        QVERIFY(QTest::qWaitFor([&box] { return (box = ShownMessage()) && box->objectName() == QLatin1String("desktopMessage"); },
                                Timeout));
        QVERIFY2(box->text().endsWith(QLatin1Char('\n') + target), qPrintable(box->text()));
        QCOMPARE(QString::fromUtf8(TestSupport::ReadFile(asked)).trimmed(),
                 QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded));
    }

    // A window closed during the countdown (the session ending) takes the
    // power-off with it.
    void closingDuringTheCountdownKeepsTheComputerOn()
    {
        Window w;
        QVERIFY(w.Add({QStringLiteral("clip.avi")}));
        w.Settings([](GeneralSettings &general) { general.autoTurnOff = true; });
        w.form->setPowerOffCountdown(2, 50);
        QSignalSpy finished(w.form->session()->runner(), &BatchRunner::batchFinished);
        w.form->startBatch();
        QVERIFY(finished.wait(Timeout));
        QVERIFY(w.form->powerOffCountdown());
        w.form->closeForSessionEnd();
        QVERIFY(!w.form->isVisible());
        QTest::qWait(300);
        QCOMPARE(w.powerOff.calls, 0);
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowDesktop)
#include "tst_mainwindow_desktop.moc"
