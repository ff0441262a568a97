// What Start converts: the tasks that are not complete, in list order; and
// Convert Again, which puts tasks back in line.
#include "BatchTest.h"

#include <QTemporaryDir>
#include <QTest>

using namespace BatchTest;

namespace {

// Ids in plan order, so comparing the lists checks the order as well as which jobs are there.
QList<quint64> JobIds(const BatchPlan &plan)
{
    QList<quint64> ids;
    for (const BatchJob &job : plan.jobs)
        ids << job.id;
    return ids;
}

} // namespace

class TestConvertAgain final : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString Input(const QString &name)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        // The file is created on first use only, so asking for the same name twice gives the same
        // file.
        if (!QFileInfo::exists(path))
            TestSupport::WriteFile(path, "x");
        return path;
    }

private slots:
    void start_convertsWhatIsNotCompleteInListOrder()
    {
        TaskListModel model;
        // By index: 0 and 5 Complete, 1 Failed, 2 Stopped, 3 Ready, 4 Unreadable.
        const QList<TaskStatus> statuses = {TaskStatus::Complete, TaskStatus::Failed,   TaskStatus::Stopped,
                                            TaskStatus::Ready,    TaskStatus::Unreadable, TaskStatus::Complete};
        for (int i = 0; i < statuses.size(); ++i) {
            AddTask(model, Input(QStringLiteral("in%1.avi").arg(i)), QStringLiteral("00:00:01"));
            model.setStatus(model.taskId(i), statuses.at(i));
        }
        const BatchPlan plan = planBatch(model, QStringLiteral("/out"), QStringLiteral(".mp4"), QStringList());
        // Failed, Stopped and Ready tasks are converted, in list order; Complete and Unreadable
        // ones are not.
        QCOMPARE(JobIds(plan), (QList<quint64>{model.taskId(1), model.taskId(2), model.taskId(3)}));
        // A numbered name still counts from the task's place in the whole list.
        QCOMPARE(plan.jobs.first().number, 2);
        // The unreadable task's input goes into passedInputs, not into a job.
        QCOMPARE(plan.passedInputs, QStringList{model.task(4).inputPath});
        // Each complete task keeps two paths, its input and its output, such as /out/in0.mp4 for
        // in0.avi with the .mp4 extension.
        QCOMPARE(plan.keptPaths, (QStringList{model.task(0).inputPath, QStringLiteral("/out/in0.mp4"),
                                              model.task(5).inputPath, QStringLiteral("/out/in5.mp4")}));
    }

    void allTasksComplete_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("complete");
        // An empty list is not complete.
        QTest::newRow("empty list") << QList<int>{} << false;
        QTest::newRow("all complete") << QList<int>{int(TaskStatus::Complete), int(TaskStatus::Complete)} << true;
        QTest::newRow("one failed") << QList<int>{int(TaskStatus::Complete), int(TaskStatus::Failed)} << false;
        QTest::newRow("one unreadable") << QList<int>{int(TaskStatus::Unreadable), int(TaskStatus::Complete)}
                                        << false;
    }
    void allTasksComplete()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(bool, complete);
        TaskListModel model;
        for (int status : statuses) {
            // The count makes each path different.
            const quint64 id = model.appendTask(QStringLiteral("/v/%1.avi").arg(model.taskCount()));
            model.setStatus(id, TaskStatus(status));
        }
        QCOMPARE(::allTasksComplete(model), complete);
    }

    // The selected tasks wait again with their detail gone; the others keep
    // theirs. A task whose input has gone says so instead, and one whose
    // length was never learned wants a probe first.
    void convertAgain_putsTheChosenTasksBackInLine()
    {
        TaskListModel model;
        AddTask(model, Input(QStringLiteral("a.avi")), QStringLiteral("00:00:01"));
        AddTask(model, Input(QStringLiteral("b.avi")), QStringLiteral("00:00:01"));
        // gone.avi is never written, so this task's input does not exist.
        AddTask(model, m_dir.path() + QStringLiteral("/gone.avi"), QStringLiteral("00:00:01"));
        // Added by path alone, so this task has no length and needs a probe.
        const quint64 unprobed = model.appendTask(Input(QStringLiteral("c.avi")));
        model.setStatus(model.taskId(0), TaskStatus::Failed, QStringLiteral("it broke"));
        model.setStatus(model.taskId(1), TaskStatus::Failed, QStringLiteral("it broke too"));
        model.setStatus(model.taskId(2), TaskStatus::Complete);
        model.setStatus(unprobed, TaskStatus::Unreadable, QStringLiteral("Invalid data"));
        // The name and start point are set after the failure, to check that Convert Again keeps
        // them.
        Task renamed = model.task(0);
        renamed.newName = QStringLiteral("kept name");
        renamed.startSec = 0.5;
        model.updateTask(renamed);

        // Rows 0, 2 and 3 are chosen, and 99 is past the end and ignored. Only the unprobed task
        // is returned, so it can be probed first.
        const QList<quint64> toProbe = ::convertAgain(model, {0, 2, 3, 99});
        QCOMPARE(toProbe, QList<quint64>{unprobed});
        // Row 0 waits again, row 1 was not chosen, row 2 reports that its input is gone, and row 3
        // also shows OK.
        QCOMPARE(Statuses(model), (QStringList{"OK", "Failed", "Unreadable", "OK"}));
        QCOMPARE(Detail(model, 0), QString());
        QCOMPARE(Detail(model, 1), QStringLiteral("it broke too"));
        QCOMPARE(Detail(model, 2), QStringLiteral("The input file no longer exists."));
        QCOMPARE(model.task(0).newName, QStringLiteral("kept name"));
        QCOMPARE(model.task(0).startSec, 0.5);
    }

    // A complete task left out of a batch still holds its input and its
    // output: a task converted now that would be given the same name is
    // numbered instead, even under "Overwrite".
    void completeTasksLeftOut_keepTheirInputAndOutput()
    {
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out/");
        QDir().mkpath(out);
        QDir().mkpath(tmp.path() + QStringLiteral("/other"));
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/clip.avi"), QStringLiteral("00:00:01"));
        AddTask(model, tmp.path() + QStringLiteral("/other/clip.avi"), QStringLiteral("00:00:01"));
        // This task's input sits in the output folder under the name that source.avi's output
        // would take.
        AddTask(model, out + QStringLiteral("source.mp4"), QStringLiteral("00:00:01"));
        AddTask(model, tmp.path() + QStringLiteral("/source.avi"), QStringLiteral("00:00:01"));
        model.setStatus(model.taskId(0), TaskStatus::Complete);
        model.setStatus(model.taskId(2), TaskStatus::Complete);
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral("clip.mp4"), "first output"));
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral("source.mp4"), "an input"));

        const BatchPlan plan = planBatch(model, out, QStringLiteral(".mp4"), QStringList());
        // Only tasks 1 and 3 are converted.
        QCOMPARE(plan.jobs.size(), 2);
        Settings settings;
        // renameExisting false is the Overwrite setting; the clashing names are numbered all the
        // same.
        settings.renameExisting = false;
        TestSupport::FakeScriptFolder scripts;
        // Clears any script or argument log left by an earlier test.
        QVERIFY(scripts.reset());
        // Each fake encoder run reports one second of progress, writes "converted" into its output
        // path and exits 0.
        scripts.use({"write time=00:00:01.00 ", "output converted", "exit 0"});
        BatchRunner runner(TestSupport::FakeEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        // The passed inputs and the kept paths go to the runner together, as the paths its outputs
        // must not take.
        runner.runBatch(plan.jobs, settings, plan.passedInputs + plan.keptPaths);
        QVERIFY(finished.wait(10000));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Complete", "Complete", "Complete"}));
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("clip.mp4")), QByteArray("first output"));
        // other/clip.avi would be written as clip.mp4, which task 0 keeps, so it takes its task
        // number, 2, as clip_2.mp4.
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("clip_2.mp4")), QByteArray("converted"));
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("source.mp4")), QByteArray("an input"));
        // source.avi would be written as source.mp4, which is task 2's kept input, so the fourth
        // task writes source_4.mp4.
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("source_4.mp4")), QByteArray("converted"));
    }
};

QTEST_GUILESS_MAIN(TestConvertAgain)
#include "tst_convertagain.moc"
