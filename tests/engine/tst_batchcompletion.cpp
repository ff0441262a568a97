/*
 * Checks runCompletionStep, which decides what happens at the end of a batch from a settings
 * snapshot, the failed and total task counts and the output folder. Recorder stands in for every
 * hook, writing each call as a line of text, and keeps the dismiss continuation handed over with a
 * message; the tests call it to let the steps that wait on the message run. The tables set the
 * rules: a failure cancels power-off and turns the message into a warning, and the folder opens
 * only after a dismissed message and only when some task produced output.
 */
#include "engine/BatchSettings.h"
#include "engine/CompletionAction.h"
#include "platform/PowerOff.h"

#include <QTest>

namespace {

// Records what the end-of-batch step did, in order.
struct Recorder final : PowerOff {
    // Lines such as "power off", "close", "open <dir>" or the message text, in call order; the
    // idle callback adds "idle" here too.
    QStringList calls;
    // Set by showMessage; empty when no message was shown.
    std::function<void()> dismiss;
    void shutDownComputer() override { calls << QStringLiteral("power off"); }

    // Each hook captures this, so the Recorder must outlive the calls made through them, including
    // a later dismiss.
    CompletionHooks Hooks()
    {
        CompletionHooks hooks;
        hooks.powerOff = this;
        hooks.closeMainWindow = [this] { calls << QStringLiteral("close"); };
        hooks.showMessage = [this](const CompletionMessage &m, std::function<void()> dismissed) {
            calls << (m.warning ? QStringLiteral("warning: ") : QStringLiteral("message: ")) + m.caption + QStringLiteral(": ") + m.text;
            dismiss = std::move(dismissed);
        };
        hooks.openDirectory = [this](const QString &dir) { calls << QStringLiteral("open ") + dir; };
        return hooks;
    }
};

} // namespace

class TestBatchCompletion final : public QObject
{
    Q_OBJECT
private slots:
    void completion_data()
    {
        QTest::addColumn<bool>("turnOff");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<bool>("openDir");
        QTest::addColumn<int>("failed");  // of 3 tasks
        QTest::addColumn<QStringList>("calls");  // after the message, if any, is dismissed

        const QString success = QStringLiteral("message: Complete: The conversion is completed successfully.");
        const QString someFailed =
            QStringLiteral("warning: Completed with Errors: The conversion finished, but 2 of 3 tasks failed.");
        const QString allFailed =
            QStringLiteral("warning: Conversion Failed: The conversion finished, but 3 of 3 tasks failed.");
        // Power-off is followed by close; no idle, message or folder.
        QTest::newRow("power off, then close, no message")
            << true << true << true << 0 << QStringList{"power off", "close"};
        // Exit skips the folder even with autoOpenDir set.
        QTest::newRow("exit closes without message or folder")
            << false << true << true << 0 << QStringList{"close"};
        // The folder name with its blank is passed on unchanged.
        QTest::newRow("idle, message, then the folder as typed")
            << false << false << true << 0 << QStringList{"idle", success, "open /out dir"};
        QTest::newRow("idle, then the message only")
            << false << false << false << 0 << QStringList{"idle", success};
        QTest::newRow("failures turn the message into a warning")
            << false << false << true << 2 << QStringList{"idle", someFailed, "open /out dir"};
        // With all three tasks failed the folder is not opened.
        QTest::newRow("nothing produced: no folder to open")
            << false << false << true << 3 << QStringList{"idle", allFailed};
        QTest::newRow("failures do not keep the program from closing")
            << false << true << false << 3 << QStringList{"close"};
        // Nobody may be at the machine to see a failure after a power-off.
        QTest::newRow("a failure keeps the machine on and warns")
            << true << false << false << 2 << QStringList{"idle", someFailed};
        QTest::newRow("a failure keeps the machine on, even with exit chosen")
            << true << true << true << 3 << QStringList{"idle", allFailed};
    }
    void completion()
    {
        QFETCH(bool, turnOff);
        QFETCH(bool, exit);
        QFETCH(bool, openDir);
        QFETCH(int, failed);
        QFETCH(QStringList, calls);

        BatchSettingsSnapshot settings;
        settings.autoTurnOff = turnOff;
        settings.autoExit = exit;
        settings.autoOpenDir = openDir;
        Recorder recorder;
        // The last argument is the callback that puts the window back to idle, recorded as "idle".
        runCompletionStep(settings, failed, 3, QStringLiteral("/out dir"), recorder.Hooks(),
                          [&] { recorder.calls << QStringLiteral("idle"); });
        if (recorder.dismiss) {
            // The window is idle before the message shows; nothing else
            // follows until the message is dismissed.
            QCOMPARE(recorder.calls.size(), 2);
            recorder.dismiss();
        }
        QCOMPARE(recorder.calls, calls);
    }

    // The folder opens once the message is dismissed, as the batch's
    // settings said when it started.
    void folderChoiceKeptUntilTheMessageIsDismissed()
    {
        Recorder recorder;
        {
            BatchSettingsSnapshot settings;
            settings.autoOpenDir = true;
            // settings goes out of scope before dismiss is called, so the folder choice must
            // already be held by the step; an empty idle callback is also accepted.
            runCompletionStep(settings, 0, 1, QStringLiteral("/out"), recorder.Hooks(), {});
        }
        QVERIFY(!recorder.calls.last().startsWith(QStringLiteral("open")));
        recorder.dismiss();
        QCOMPARE(recorder.calls.last(), QStringLiteral("open /out"));
    }

    // With a countdown the power-off waits for it: nothing happens until it
    // ends, and a cancelled one keeps the machine on and ends the batch as
    // one without power-off would.
    void powerOffWaitsForTheCountdown_data()
    {
        QTest::addColumn<bool>("proceed");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("runs out or turn off now") << true << QStringList{"power off", "close"};
        // Cancelling leads to the same idle, message and folder steps as a batch without
        // power-off.
        QTest::newRow("cancelled")
            << false
            << QStringList{"idle", "message: Complete: The conversion is completed successfully.", "open /out"};
    }
    void powerOffWaitsForTheCountdown()
    {
        QFETCH(bool, proceed);
        QFETCH(QStringList, calls);
        BatchSettingsSnapshot settings;
        settings.autoTurnOff = settings.autoOpenDir = true;
        Recorder recorder;
        std::function<void()> onProceed, onCancel;
        CompletionHooks hooks = recorder.Hooks();
        int countdowns = 0;
        // The countdown hook keeps both continuations; the step waits until one of them is called.
        hooks.countDownToPowerOff = [&](std::function<void()> p, std::function<void()> c) {
            ++countdowns;
            onProceed = std::move(p);
            onCancel = std::move(c);
        };
        runCompletionStep(settings, 0, 2, QStringLiteral("/out"), hooks, [&] { recorder.calls << QStringLiteral("idle"); });
        QCOMPARE(countdowns, 1);
        // Nothing, not even idle, happens while the countdown runs.
        QCOMPARE(recorder.calls, QStringList());
        proceed ? onProceed() : onCancel();
        if (recorder.dismiss)
            recorder.dismiss();
        QCOMPARE(recorder.calls, calls);

        // A failed task never gets as far as a countdown.
        Recorder failing;
        CompletionHooks failingHooks = failing.Hooks();
        // The failing run shares the counting hook, so an unchanged count shows no countdown
        // started.
        failingHooks.countDownToPowerOff = hooks.countDownToPowerOff;
        runCompletionStep(settings, 1, 2, QStringLiteral("/out"), failingHooks, {});
        QCOMPARE(countdowns, 1);
    }
};

QTEST_GUILESS_MAIN(TestBatchCompletion)
#include "tst_batchcompletion.moc"
