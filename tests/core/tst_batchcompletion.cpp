/*
 * Tests RunCompletionStep, the step run after a batch ends. It uses fake settings and a Recorder
 * whose hooks log each action as a line of text. The rows fix the order of actions. Powering off
 * comes before closing. Exiting closes with no message and no folder. Otherwise a message is
 * shown, as a warning if any task failed, and opening the folder and the idle callback wait until
 * that message is dismissed. A second test shows that the folder setting is read at dismissal
 * time, not when the step starts.
 */
#include "engine/BatchSettings.h"
#include "engine/CompletionAction.h"
#include "platform/PowerOff.h"

#include <QTest>

namespace {

// Every flag starts false, so a default FakeSettings asks for no action at the end of a batch.
struct FakeSettings final : BatchSettings {
    bool rename = false, openDir = false, exit = false, turnOff = false;
    bool RenameExisting() const override { return rename; }
    bool AutoOpenDir() const override { return openDir; }
    bool AutoExit() const override { return exit; }
    bool AutoTurnOff() const override { return turnOff; }
};

// Records what the end-of-batch step did, in order.
struct Recorder final : PowerOff {
    QStringList calls;
    // Holds the callback handed over with the message. It stays empty when no message was shown,
    // and completion() relies on that to tell the two paths apart.
    std::function<void()> dismiss;
    void ShutDownComputer() override { calls << QStringLiteral("power off"); }

    CompletionHooks Hooks()
    {
        CompletionHooks hooks;
        // Points at the recorder itself, so a power-off request logs "power off" instead of
        // acting.
        hooks.powerOff = this;
        hooks.closeMainWindow = [this] { calls << QStringLiteral("close"); };
        hooks.showMessage = [this](const CompletionMessage &m, std::function<void()> dismissed) {
            // The prefix tells a warning from a plain message, and caption and text are joined so
            // each row compares the whole message.
            calls << (m.Warning ? QStringLiteral("warning: ") : QStringLiteral("message: ")) + m.Caption + QStringLiteral(": ") + m.Text;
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
        QTest::addColumn<int>("failed");
        QTest::addColumn<QStringList>("calls");  // after the message, if any, is dismissed

        const QString success = QStringLiteral("message: Complete: The conversion is completed successfully.");
        // Power off wins over every other setting: the folder is never opened, no message is shown
        // and idle never runs.
        QTest::newRow("power off, then close, no message")
            << true << true << true << 0 << QStringList{"power off", "close"};
        QTest::newRow("exit closes without message or folder")
            << false << true << true << 0 << QStringList{"close"};
        QTest::newRow("message, then the folder as typed")
            << false << false << true << 0 << QStringList{success, "open /out dir", "idle"};
        QTest::newRow("message only")
            << false << false << false << 0 << QStringList{success, "idle"};
        QTest::newRow("failures turn the message into a warning")
            << false << false << true << 2
            << QStringList{"warning: Complete: The conversion finished, but 2 of 3 tasks failed.", "open /out dir", "idle"};
        QTest::newRow("failures do not keep the program from closing")
            << false << true << false << 3 << QStringList{"close"};
    }
    void completion()
    {
        QFETCH(bool, turnOff);
        QFETCH(bool, exit);
        QFETCH(bool, openDir);
        QFETCH(int, failed);
        QFETCH(QStringList, calls);

        FakeSettings settings;
        settings.turnOff = turnOff;
        settings.exit = exit;
        settings.openDir = openDir;
        Recorder recorder;
        // 3 is the task total. The idle callback logs "idle", so the rows show whether it ran and
        // in what order.
        RunCompletionStep(settings, failed, 3, QStringLiteral("/out dir"), recorder.Hooks(),
                          [&] { recorder.calls << QStringLiteral("idle"); });
        // A message was shown, so nothing else may have happened until the stored callback is
        // called.
        if (recorder.dismiss) {
            // Nothing follows the message until it is dismissed.
            QCOMPARE(recorder.calls.size(), 1);
            recorder.dismiss();
        }
        QCOMPARE(recorder.calls, calls);
    }

    void folderChoiceReadWhenTheMessageIsDismissed()
    {
        FakeSettings settings;
        Recorder recorder;
        // No idle callback is given. openDir is still false here and is switched on only after the
        // step returns.
        RunCompletionStep(settings, 0, 1, QStringLiteral("/out"), recorder.Hooks(), {});
        settings.openDir = true;
        recorder.dismiss();
        // The folder opens even though openDir was false when the step started, so the setting is
        // read at dismissal.
        QCOMPARE(recorder.calls.last(), QStringLiteral("open /out"));
    }
};

QTEST_GUILESS_MAIN(TestBatchCompletion)
#include "tst_batchcompletion.moc"
