// Adding a folder of N clips to the real main window (offscreen): how long
// until every row is probed, against the same files probed one after another
// by a plain encoder run, and the longest stall of the event loop meanwhile.
// Usage: add [N]   (default 200). Prints figures only.
#include "engine/ProbeQueue.h"
#include "platform/AppPaths.h"
#include "platform/ui/ErrorDisplay.h"
#include "shell/ui/MainWindow.h"
#include "tasks/TaskListModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

namespace {

bool MakeClip(const QString &encoder, const QString &path)
{
    QProcess p;
    p.start(encoder, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                      QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"), QStringLiteral("testsrc=size=160x120:rate=25:duration=1"),
                      QStringLiteral("-c:v"), QStringLiteral("mpeg4"), path});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

double PlainProbesSeconds(const QString &encoder, const QStringList &files)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString &file : files) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(encoder, {QStringLiteral("-hide_banner"), QStringLiteral("-i"), file});
        p.waitForFinished(60000);
        p.readAll();
    }
    return clock.nsecsElapsed() / 1e9;
}

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Gaps between two turns of a zero-interval timer: the longest one, and the
// longest time the GUI thread itself was busy within one gap. The second
// leaves out the time the system gave to other processes.
struct StallMeter
{
    QElapsedTimer wall;
    double cpuAtTick = 0;
    qint64 longestMs = 0;
    double busyInLongestMs = 0;
    double longestBusyMs = 0;

    void Start()
    {
        wall.start();
        cpuAtTick = ThreadCpuMs();
    }
    void Tick()
    {
        const qint64 gap = wall.restart();
        const double cpu = ThreadCpuMs();
        const double busy = cpu - cpuAtTick;
        cpuAtTick = cpu;
        if (gap > longestMs) {
            longestMs = gap;
            busyInLongestMs = busy;
        }
        longestBusyMs = std::max(longestBusyMs, busy);
    }
};

struct AddRun
{
    double seconds = 0;
    StallMeter stalls;
    int rows = 0;
    int probed = 0;
};

// Adds the folder to a fresh window and reports when every row is probed.
// With measureStalls, a zero-interval timer records the longest gap between
// two of its turns; it keeps one core busy, so the timing run goes without it.
void RunAdd(const QString &appDir, const QString &folder, bool measureStalls, std::function<void(AddRun)> done)
{
    auto form = std::make_shared<MainWindow>(appDir, QStringList());
    form->show();
    auto run = std::make_shared<AddRun>();
    auto clock = std::make_shared<QElapsedTimer>();
    auto ticker = std::make_shared<QTimer>();
    ticker->setInterval(0);
    QObject::connect(ticker.get(), &QTimer::timeout, ticker.get(), [run] { run->stalls.Tick(); });

    auto finish = [form, run, clock, ticker, done]() mutable {
        if (!form || !form->isAddingIdle())
            return;
        run->seconds = clock->nsecsElapsed() / 1e9;
        ticker->stop();
        run->rows = form->tasks()->taskCount();
        for (int row = 0; row < run->rows; ++row)
            run->probed += form->tasks()->task(row).lengthSec >= 0 ? 1 : 0;
        const AddRun result = *run;
        auto closing = form;
        form.reset();
        QTimer::singleShot(0, qApp, [closing, done, result] {
            closing->close();
            done(result);
        });
    };
    QObject::connect(form->probes(), &ProbeQueue::idle, form.get(), finish);

    QTimer::singleShot(200, form.get(), [form, folder, measureStalls, clock, ticker, run] {
        if (measureStalls) {
            run->stalls.Start();
            ticker->start();
        }
        clock->start();
        form->addTaskDirectory(folder);
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KelvaneApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    QTemporaryDir appDir;
    QTemporaryDir clips;
    QDir().mkpath(appDir.path() + QStringLiteral("/Profiles"));
    const QString app_dir = appDir.path() + QLatin1Char('/');
    const QString encoder = encoderPathFor(app_dir);
    const QString first = clips.path() + QStringLiteral("/clip000.avi");
    if (!MakeClip(encoder, first)) {
        std::fprintf(stderr, "could not make the clip with %s\n", qPrintable(encoder));
        return 1;
    }
    QStringList files{first};
    for (int i = 1; i < n; ++i) {
        const QString copy = clips.path() + QStringLiteral("/clip%1.avi").arg(i, 3, 10, QLatin1Char('0'));
        QFile::copy(first, copy);
        files.append(copy);
    }

    std::printf("add: %d copies of a 1-second clip, encoder %s, %d cores\n", n, qPrintable(encoder),
                QThread::idealThreadCount());
    std::fflush(stdout);

    AddRun timed;
    RunAdd(app_dir, clips.path(), false, [&](AddRun r) {
        timed = r;
        const double plain = PlainProbesSeconds(encoder, files);
        std::printf("window, folder added until every row probed: %.2f s (%d rows, %d with a length)\n",
                    timed.seconds, timed.rows, timed.probed);
        std::printf("plain '-hide_banner -i', one after another:   %.2f s\n", plain);
        std::printf("ratio (target <= 0.75):                        %.3f\n", timed.seconds / plain);
        std::fflush(stdout);
        RunAdd(app_dir, clips.path(), true, [&](AddRun s) {
            std::printf("longest event-loop stall while adding (target < 100 ms): %lld ms, the GUI thread busy %.0f ms "
                        "of it\n",
                        static_cast<long long>(s.stalls.longestMs), s.stalls.busyInLongestMs);
            std::printf("longest time the GUI thread itself kept the loop waiting: %.0f ms (run took %.2f s)\n",
                        s.stalls.longestBusyMs, s.seconds);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    return KelvaneApplication::exec();
}
