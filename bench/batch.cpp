// How much the batch runner adds to the encoder's own work, how long the
// event loop can go unserved while a batch runs, and what running two
// encoders at once gains.
//
// Usage: batch [N=20] [ROUNDS=3] [AT_ONCE_ROUNDS=4] [LONG_ROUNDS=2]
// N copies of a 2-second clip are converted with one profile-like argument
// string, by the runner and by a plain loop running the same command lines
// one after another. Rounds alternate which of the two goes first, to spread
// the machine's noise; the best rounds and the sums are compared. A last runner round carries a
// zero-interval timer that measures the longest gap between its ticks; the
// same timer beside the plain loop on another thread shows what the
// machine's load alone costs.
//
// Then the runner with two conversions at once against one at a time, in
// the same run, alternating which goes first: 20 tasks of 2-second clips,
// half MPEG-4 and half H.264 (AT_ONCE_ROUNDS rounds), and 4 tasks of a
// 30-second H.264 clip (LONG_ROUNDS rounds). Each compared figure is printed
// on a line of its own starting with "ratio".
#include "engine/BatchRunner.h"
#include "engine/BatchSettings.h"
#include "engine/EncoderArguments.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString Profile = QStringLiteral(" -c:v mpeg4 -c:a aac");

const QString Mpeg4Profile = Profile;
const QString H264Profile = QStringLiteral(" -c:v libx264 -c:a aac");

// A profile's text as the arguments a batch passes.
QStringList Words(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool MakeClip(const QString &encoder, const QString &path, const QString &size = QStringLiteral("160x120"),
              int seconds = 2, const QString &codec = QStringLiteral("mpeg4"))
{
    QProcess p;
    p.start(encoder, {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-nostdin"_s, u"-y"_s,
                      u"-f"_s, u"lavfi"_s, u"-i"_s, QStringLiteral("testsrc=size=%1:rate=25:duration=%2").arg(size).arg(seconds),
                      u"-f"_s, u"lavfi"_s, u"-i"_s, QStringLiteral("sine=frequency=440:sample_rate=22050:duration=%1").arg(seconds),
                      u"-c:v"_s, codec, u"-c:a"_s, u"aac"_s, u"-b:a"_s, u"32k"_s, u"-shortest"_s, path});
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

void EmptyDir(const QString &dir)
{
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
}

struct RunnerResult {
    qint64 ms = 0;
    qint64 longestStallMs = -1;
    int stallsOver50Ms = 0;
    int failed = 0;
};

RunnerResult RunWithRunner(const QString &encoder, const QStringList &inputs, const QString &outDir, bool probeStalls)
{
    EmptyDir(outDir);
    TaskListModel model;
    for (const QString &input : inputs) {
        Task task = model.taskById(model.appendTask(input, QStringLiteral(".mp4")));
        task.lengthSec = task.endSec = 2;
        task.startSec = 0;
        model.updateTask(task);
    }
    BatchRunner runner(encoder);
    const BatchSettingsSnapshot settings;
    QEventLoop loop;
    RunnerResult result;
    QObject::connect(&runner, &BatchRunner::batchFinished, &loop, [&](int failed) {
        result.failed = failed;
        loop.quit();
    });

    QTimer probe;
    QElapsedTimer sinceTick;
    if (probeStalls) {
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
            const qint64 gap = sinceTick.restart();
            result.longestStallMs = std::max(result.longestStallMs, gap);
            if (gap >= 50)
                ++result.stallsOver50Ms;
        });
    }
    QElapsedTimer timer;
    timer.start();
    runner.runBatch(planBatch(model, outDir, QStringLiteral(".mp4"), Words(Profile)).jobs, settings);
    if (probeStalls) {
        sinceTick.start();
        probe.start();
    }
    loop.exec();
    result.ms = timer.elapsed();
    return result;
}

// One task per input, each with its own switches and clip length.
struct AtOnceTask {
    QString input;
    QString arguments;
    double seconds = 2;
};

// The runner over tasks with this many conversions at once.
RunnerResult RunAtOnce(const QString &encoder, const QList<AtOnceTask> &tasks, const QString &outDir, int atOnce)
{
    EmptyDir(outDir);
    TaskListModel model;
    for (const AtOnceTask &each : tasks) {
        Task task = model.taskById(model.appendTask(each.input, QStringLiteral(".mp4")));
        task.lengthSec = task.endSec = each.seconds;
        task.startSec = 0;
        model.updateTask(task);
    }
    QList<BatchJob> jobs = planBatch(model, outDir, QStringLiteral(".mp4"), QStringList()).jobs;
    for (qsizetype i = 0; i < jobs.size(); ++i)
        jobs[i].profileArguments = Words(tasks.at(i).arguments);
    BatchRunner runner(encoder);
    BatchSettingsSnapshot settings;
    settings.conversionsAtOnce = atOnce;
    QEventLoop loop;
    RunnerResult result;
    QObject::connect(&runner, &BatchRunner::batchFinished, &loop, [&](int failed) {
        result.failed = failed;
        loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    runner.runBatch(jobs, settings);
    loop.exec();
    result.ms = timer.elapsed();
    return result;
}

// Two at once against one at a time over rounds, alternating which goes
// first; prints each round and the ratio of the sums.
void CompareAtOnce(const QString &encoder, const QList<AtOnceTask> &tasks, const QString &outDir, int rounds,
                   const char *what, double target)
{
    qint64 sumOne = 0, sumTwo = 0;
    for (int round = 1; round <= rounds; ++round) {
        RunnerResult one, two;
        if (round % 2 == 1) {
            one = RunAtOnce(encoder, tasks, outDir, 1);
            two = RunAtOnce(encoder, tasks, outDir, 2);
        } else {
            two = RunAtOnce(encoder, tasks, outDir, 2);
            one = RunAtOnce(encoder, tasks, outDir, 1);
        }
        std::printf("%s, round %d: 1 at a time %lld ms (%d failed), 2 at once %lld ms (%d failed)\n", what, round,
                    static_cast<long long>(one.ms), one.failed, static_cast<long long>(two.ms), two.failed);
        std::fflush(stdout);
        sumOne += one.ms;
        sumTwo += two.ms;
    }
    std::printf("ratio 2 at once / 1 at a time (%s): %.3f over %d rounds (target <= %.2f)\n", what,
                double(sumTwo) / double(sumOne), rounds, target);
    std::fflush(stdout);
}

qint64 RunPlainLoop(const QString &encoder, const QStringList &inputs, const QString &outDir)
{
    EmptyDir(outDir);
    QElapsedTimer timer;
    timer.start();
    for (const QString &input : inputs) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        const QString output = outDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() + QStringLiteral(".mp4");
        p.start(encoder, convertArgumentList(input, QString(), Words(Profile), output));
        p.waitForFinished(-1);
        p.readAll();
    }
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const int atOnceRounds = argc > 3 ? std::max(1, atoi(argv[3])) : 4;
    const int longRounds = argc > 4 ? std::max(1, atoi(argv[4])) : 2;
    const QString encoder = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (encoder.isEmpty()) {
        std::printf("no encoder (ffmpeg) on PATH\n");
        return 1;
    }
    QTemporaryDir tmp;
    const QString inDir = tmp.path() + QStringLiteral("/in");
    QDir().mkpath(inDir);
    const QString clip = inDir + QStringLiteral("/clip-00.mp4");
    if (!MakeClip(encoder, clip)) {
        std::printf("could not make the clip\n");
        return 1;
    }
    QStringList inputs{clip};
    for (int i = 1; i < n; ++i) {
        const QString copy = inDir + QStringLiteral("/clip-%1.mp4").arg(i, 2, 10, QLatin1Char('0'));
        QFile::copy(clip, copy);
        inputs << copy;
    }
    const QString outRunner = tmp.path() + QStringLiteral("/out-runner");
    const QString outPlain = tmp.path() + QStringLiteral("/out-plain");

    RunPlainLoop(encoder, inputs.mid(0, 2), outPlain);  // warm the caches and the encoder's pages
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (loadavg.open(QIODevice::ReadOnly))
        std::printf("load average at the start: %s", loadavg.readLine().constData());
    std::printf("batch benchmark: %d tasks of a 2-second clip, arguments \"%s\", %d rounds\n", n,
                qPrintable(Profile.trimmed()), rounds);
    qint64 bestRunner = -1, bestPlain = -1, sumRunner = 0, sumPlain = 0;
    for (int round = 1; round <= rounds; ++round) {
        // Alternate which goes first, so that a change in the machine's load
        // does not always fall on the same side.
        qint64 plain = 0;
        RunnerResult runner;
        if (round % 2 == 1) {
            plain = RunPlainLoop(encoder, inputs, outPlain);
            runner = RunWithRunner(encoder, inputs, outRunner, false);
        } else {
            runner = RunWithRunner(encoder, inputs, outRunner, false);
            plain = RunPlainLoop(encoder, inputs, outPlain);
        }
        std::printf("round %d: runner %lld ms (%d failed), plain loop %lld ms\n", round,
                    static_cast<long long>(runner.ms), runner.failed, static_cast<long long>(plain));
        bestRunner = bestRunner < 0 ? runner.ms : std::min(bestRunner, runner.ms);
        bestPlain = bestPlain < 0 ? plain : std::min(bestPlain, plain);
        sumRunner += runner.ms;
        sumPlain += plain;
    }
    std::printf("runner total:      %lld ms (best round), %lld ms (all rounds)\n",
                static_cast<long long>(bestRunner), static_cast<long long>(sumRunner));
    std::printf("plain loop total:  %lld ms (best round), %lld ms (all rounds)\n",
                static_cast<long long>(bestPlain), static_cast<long long>(sumPlain));
    std::fflush(stdout);
    std::printf("ratio runner/plain: %.3f best rounds, %.3f all rounds (target <= 1.03)\n",
                double(bestRunner) / double(bestPlain), double(sumRunner) / double(sumPlain));

    // The same probe while the plain loop runs on another thread: what the
    // machine's load alone costs the event loop, with the runner out of it.
    {
        qint64 longest = 0;
        int over50 = 0;
        QEventLoop loop;
        QTimer probe;
        probe.setInterval(0);
        QElapsedTimer sinceTick;
        QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
            const qint64 gap = sinceTick.restart();
            longest = std::max(longest, gap);
            if (gap >= 50)
                ++over50;
        });
        std::thread plain([&] {
            RunPlainLoop(encoder, inputs, outPlain);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        sinceTick.start();
        probe.start();
        loop.exec();
        plain.join();
        std::printf("control, the plain loop on another thread: longest event-loop stall %lld ms, "
                    "%d stalls of 50 ms or more\n",
                    static_cast<long long>(longest), over50);
    }

    const RunnerResult probed = RunWithRunner(encoder, inputs, outRunner, true);
    std::printf("with a zero-interval timer: runner %lld ms, longest event-loop stall %lld ms (target < 50), "
                "%d stalls of 50 ms or more\n",
                static_cast<long long>(probed.ms), static_cast<long long>(probed.longestStallMs),
                probed.stallsOver50Ms);
    std::fflush(stdout);

    // Several at once: 20 short tasks, half MPEG-4 and half H.264.
    const QString h264Clip = inDir + QStringLiteral("/h264-00.mp4");
    const QString longClip = inDir + QStringLiteral("/long-00.mp4");
    if (!MakeClip(encoder, h264Clip, QStringLiteral("160x120"), 2, QStringLiteral("libx264"))
        || !MakeClip(encoder, longClip, QStringLiteral("640x360"), 30, QStringLiteral("libx264"))) {
        std::printf("could not make the H.264 clips\n");
        return 1;
    }
    QList<AtOnceTask> shortTasks;
    for (int i = 0; i < 20; ++i) {
        const bool h264 = i % 2 == 1;
        const QString copy = inDir + QStringLiteral("/short-%1.mp4").arg(i, 2, 10, QLatin1Char('0'));
        QFile::copy(h264 ? h264Clip : clip, copy);
        shortTasks.append({copy, h264 ? H264Profile : Mpeg4Profile, 2});
    }
    QList<AtOnceTask> longTasks;
    for (int i = 0; i < 4; ++i) {
        const QString copy = inDir + QStringLiteral("/long-%1.mp4").arg(i + 1, 2, 10, QLatin1Char('0'));
        QFile::copy(longClip, copy);
        longTasks.append({copy, H264Profile, 30});
    }
    const QString outAtOnce = tmp.path() + QStringLiteral("/out-at-once");
    std::printf("several at once: 20 tasks of a 2-second 160x120 clip (\"%s\" and \"%s\"), %d rounds; "
                "4 tasks of a 30-second 640x360 H.264 clip (\"%s\"), %d rounds\n",
                qPrintable(Mpeg4Profile.trimmed()), qPrintable(H264Profile.trimmed()), atOnceRounds,
                qPrintable(H264Profile.trimmed()), longRounds);
    std::fflush(stdout);
    CompareAtOnce(encoder, shortTasks, outAtOnce, atOnceRounds, "20 short tasks", 0.85);
    CompareAtOnce(encoder, longTasks, outAtOnce, longRounds, "4 long H.264 tasks", 1.05);
    return 0;
}
