// Adding inputs to the real main window (offscreen), with the probe helper
// beside the program as it is after a build.
//
// 1. A folder of N copies of a 1-second clip: how long until every row is
//    probed, against the same files probed one after another by a plain
//    encoder run, and the longest stall of the event loop meanwhile.
// 2. One folder of M files (hard links to a few small clips of several
//    kinds): how long until every row is probed, how soon the first rows are
//    in the list, and the longest stall of the event loop.
//
// Usage: add [N [M]]   (default 200 and 5000). Prints figures only; each
// figure compared with another, or with its target, is on a line of its own
// that starts with "ratio".
#include "engine/ProbeQueue.h"
#include "platform/AppPaths.h"
#include "platform/ui/ErrorDisplay.h"
#include "shell/ConversionSession.h"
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
#include <unistd.h>

namespace {

bool MakeClip(const QString &encoder, const QStringList &how, const QString &path)
{
    QProcess p;
    p.start(encoder, QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                 QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"),
                                 QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("testsrc=size=160x120:rate=25:duration=1"), QStringLiteral("-f"),
                                 QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("sine=sample_rate=22050:duration=1"), QStringLiteral("-shortest")}
                         + how + QStringList{path});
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
    // From the add until the event loop first turned with rows in the list,
    // free to show them.
    double firstRowsMs = -1;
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
    QObject::connect(form->tasks(), &QAbstractItemModel::rowsInserted, form.get(), [run, clock] {
        if (run->firstRowsMs >= 0 || !clock->isValid())
            return;
        run->firstRowsMs = 0;
        QTimer::singleShot(0, qApp, [run, clock] { run->firstRowsMs = clock->nsecsElapsed() / 1e6; });
    });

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
    QObject::connect(form->session()->probes(), &ProbeQueue::idle, form.get(), finish);

    QTimer::singleShot(200, form.get(), [form, folder, measureStalls, clock, ticker, run] {
        if (measureStalls) {
            run->stalls.Start();
            ticker->start();
        }
        clock->start();
        form->addTaskDirectory(folder);
    });
}

void PrintRatio(const char *what, double value)
{
    std::printf("ratio %s: %.3f\n", what, value);
    std::fflush(stdout);
}

void PrintStalls(const char *what, const AddRun &s)
{
    std::printf("%s: longest event-loop stall %lld ms (the GUI thread busy %.0f ms of it); longest time the GUI "
                "thread itself kept the loop waiting %.0f ms; run took %.2f s\n",
                what, static_cast<long long>(s.stalls.longestMs), s.stalls.busyInLongestMs, s.stalls.longestBusyMs,
                s.seconds);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KelvaneApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int m = argc > 2 ? std::max(1, atoi(argv[2])) : 5000;

    QTemporaryDir appDir;
    QTemporaryDir clips;
    QTemporaryDir bigFolder;
    QTemporaryDir sourceDir;
    QDir().mkpath(appDir.path() + QStringLiteral("/Profiles"));
    const QString app_dir = appDir.path() + QLatin1Char('/');
    const QString encoder = encoderPathFor(app_dir);
    // The window looks for the helper beside the program.
    const QString helper = probeHelperPathFor(QCoreApplication::applicationDirPath() + QStringLiteral("/../"));
    if (helper.isEmpty() || !QFile::link(helper, app_dir + QStringLiteral("kelvane-probe"))) {
        std::fprintf(stderr, "no probe helper beside %s\n", qPrintable(QCoreApplication::applicationDirPath()));
        return 1;
    }

    const QString first = clips.path() + QStringLiteral("/clip000.avi");
    if (!MakeClip(encoder, {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                            QStringLiteral("libmp3lame")}, first)) {
        std::fprintf(stderr, "could not make the clip with %s\n", qPrintable(encoder));
        return 1;
    }
    QStringList files{first};
    for (int i = 1; i < n; ++i) {
        const QString copy = clips.path() + QStringLiteral("/clip%1.avi").arg(i, 3, 10, QLatin1Char('0'));
        QFile::copy(first, copy);
        files.append(copy);
    }

    // The large folder: a few kinds of clip, each linked under many names.
    struct Kind
    {
        QString ext;
        QStringList how;
    };
    const QList<Kind> kinds{
        {QStringLiteral(".avi"), {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame")}},
        {QStringLiteral(".mp4"), {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac")}},
        {QStringLiteral(".mkv"), {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("aac")}},
        {QStringLiteral(".mpg"), {QStringLiteral("-c:v"), QStringLiteral("mpeg2video"), QStringLiteral("-c:a"), QStringLiteral("mp2"), QStringLiteral("-f"), QStringLiteral("vob")}},
        {QStringLiteral(".wmv"), {QStringLiteral("-c:v"), QStringLiteral("wmv2"), QStringLiteral("-c:a"), QStringLiteral("wmav2")}},
    };
    QStringList sources;
    for (const Kind &kind : kinds) {
        const QString source = sourceDir.path() + QStringLiteral("/source") + kind.ext;
        if (!MakeClip(encoder, kind.how, source)) {
            std::fprintf(stderr, "could not make %s\n", qPrintable(source));
            return 1;
        }
        sources << source;
    }
    for (int i = 0; i < m; ++i) {
        const QString &source = sources.at(i % sources.size());
        const QString name = bigFolder.path() + QStringLiteral("/clip%1").arg(i, 5, 10, QLatin1Char('0'))
                             + source.mid(source.lastIndexOf(QLatin1Char('.')));
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(name).constData()) != 0)
            QFile::copy(source, name);
    }

    std::printf("add: encoder %s, probe helper %s, %d cores\n", qPrintable(encoder), qPrintable(helper),
                QThread::idealThreadCount());
    std::fflush(stdout);

    RunAdd(app_dir, clips.path(), false, [&](AddRun timed) {
        const double plain = PlainProbesSeconds(encoder, files);
        std::printf("\n%d copies of a 1-second clip\n", n);
        std::printf("window, folder added until every row probed: %.3f s (%d rows, %d with a length)\n",
                    timed.seconds, timed.rows, timed.probed);
        std::printf("plain '-hide_banner -i' over the %d files, one after another: %.2f s\n", int(files.size()),
                    plain);
        PrintRatio("window with helper / plain loop (target <= 0.05)", timed.seconds / plain);
        RunAdd(app_dir, clips.path(), true, [&](AddRun s) {
            PrintStalls("while adding", s);
            PrintRatio("longest stall / 50 ms (target < 1)", s.stalls.longestMs / 50.0);

            RunAdd(app_dir, bigFolder.path(), false, [&](AddRun big) {
                std::printf("\none folder of %d files (hard links to %d clips of %d kinds)\n", m,
                            int(sources.size()), int(sources.size()));
                std::printf("every row probed: %.2f s (%d rows, %d with a length)\n", big.seconds, big.rows,
                            big.probed);
                std::printf("first rows in the list, the event loop free to show them: %.1f ms\n",
                            big.firstRowsMs);
                PrintRatio("every row probed / 10 s (target <= 1)", big.seconds / 10.0);
                PrintRatio("first rows shown / 100 ms (target <= 1)", big.firstRowsMs / 100.0);
                RunAdd(app_dir, bigFolder.path(), true, [&](AddRun bigStalls) {
                    PrintStalls("while adding the large folder", bigStalls);
                    PrintRatio("longest stall, large folder / 50 ms (target < 1)",
                               bigStalls.stalls.longestMs / 50.0);
                    QCoreApplication::quit();
                });
            });
        });
    });
    return KelvaneApplication::exec();
}
