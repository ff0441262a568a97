// The window with the probe helper beside it, as after a build: the rows
// get their facts from the helper, and what it cannot read is still judged
// by the encoder.
#include "tst_mainwindow_fixture.h"

#include <QFile>
#include <QTest>

using namespace MainWindowFixture;

class TestMainWindowProbeHelper final : public QObject
{
    Q_OBJECT

private slots:
    void rowsShowTheHelpersFacts()
    {
        // The test needs a real encoder on PATH; without one it is skipped rather than failed.
        if (TestSupport::RealEncoderPath().isEmpty())
            QSKIP("no encoder on PATH");
        AppFolder folder;
        // Links the helper from the build folder into the program folder, so the window finds it
        // beside the program.
        QVERIFY(QFile::link(QStringLiteral(KELVANE_BUILD_DIR "/kelvane-probe"),
                            folder.appDir + QStringLiteral("kelvane-probe")));
        auto form = MakeForm(folder.appDir);
        const QStringList inputs{TestSupport::Fixture(QStringLiteral("my clïp.avi")),
                                 TestSupport::Fixture(QStringLiteral("truncated.mp4")),
                                 TestSupport::Fixture(QStringLiteral("cover.mp3"))};
        for (const QString &input : inputs) {
            QVERIFY(!input.isEmpty());
            form->addTaskFile(input);
        }
        // Files are probed in the background; all three get up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), 30000);
        const TaskListModel *tasks = form->tasks();

        // The AVI's length and frame size come from the helper, and its tooltip lists those facts
        // one per line.
        QCOMPARE(tasks->task(0).lengthSec, 1.08);
        QCOMPARE(tasks->task(0).frameSize, QStringLiteral("160x120"));
        QCOMPARE(tasks->index(0, TaskListModel::InputColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Container: avi\nVideo: mpeg4, 160x120\nAudio: mp3, 1 channel\nBit rate: 331 kb/s"));

        // The truncated MP4 is marked Unreadable, with the encoder's own error text as the status
        // tooltip.
        QCOMPARE(tasks->task(1).status, TaskStatus::Unreadable);
        QCOMPARE(tasks->index(1, TaskListModel::StatusColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Invalid data found when processing input"));

        // An audio file gets no frame size; its cover picture appears only in the tooltip.
        QCOMPARE(tasks->task(2).frameSize, QString());
        QCOMPARE(tasks->index(2, TaskListModel::InputColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Container: mp3\nAudio: mp3, 1 channel\nCover picture: png\nBit rate: 35 kb/s"));
    }
};

QTEST_MAIN(TestMainWindowProbeHelper)
#include "tst_mainwindow_probehelper.moc"
