// Probe overhead: N copies of a small clip probed one after another through
// MediaProber, and the same files with the plain encoder one after another.
// Usage: probe [N]   (default 20)
#include "engine/MediaProber.h"
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool MakeClip(const QString &encoder, const QString &path)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(encoder, {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-nostdin"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                      u"testsrc=size=160x120:rate=25:duration=1"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                      u"sine=frequency=440:sample_rate=22050:duration=1"_s, u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s, u"libmp3lame"_s,
                      u"-b:a"_s, u"32k"_s, u"-shortest"_s, path});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The plain probe reads the whole report too, so both sides do the same work.
qint64 PlainProbe(const QString &encoder, const QString &file)
{
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(encoder, {u"-hide_banner"_s, u"-i"_s, file});
    p.waitForFinished(60000);
    p.readAll();
    return clock.elapsed();
}

struct Totals
{
    qint64 Prober = 0;
    qint64 Plain = 0;
    int Good = 0;
};

// The two ways take turns file by file, so that the load of a shared machine
// weighs on both alike.
Totals Measure(const QString &encoder, const QStringList &files)
{
    Totals totals;
    MediaProber prober(encoder);
    qsizetype next = 0;
    QElapsedTimer clock;
    QObject::connect(&prober, &MediaProber::probed, &prober, [&](const QString &input, const ProbeResult &result) {
        totals.Prober += clock.elapsed();
        if (!result.lengthText.isEmpty() && !result.sizeText.isEmpty())
            ++totals.Good;
        totals.Plain += PlainProbe(encoder, input);
        if (++next < files.size()) {
            clock.start();
            prober.probeInput(files.at(next));
        } else {
            QCoreApplication::quit();
        }
    });
    clock.start();
    prober.probeInput(files.first());
    QCoreApplication::exec();
    return totals;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 20;
    const QString encoder = encoderPathFor(appDirectory());
    if (QStandardPaths::findExecutable(encoder).isEmpty() && !QFile::exists(encoder)) {
        std::fprintf(stderr, "no encoder found\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.avi"));
    if (!dir.isValid() || !MakeClip(encoder, clip)) {
        std::fprintf(stderr, "could not make the clip\n");
        return 1;
    }
    QStringList files{clip};
    for (int i = 1; i < count; ++i) {
        files << dir.filePath(QStringLiteral("clip-%1.avi").arg(i));
        QFile::copy(clip, files.last());
    }

    // One untimed probe warms the disk cache and the encoder's libraries.
    PlainProbe(encoder, clip);

    const Totals totals = Measure(encoder, files);
    const qint64 prober = totals.Prober;
    const qint64 plain = totals.Plain;
    const int good = totals.Good;
    std::printf("files:             %d\n", count);
    std::printf("probeInput total:  %lld ms (%.1f ms a file, %d with length and size)\n", prober,
                double(prober) / count, good);
    std::printf("plain loop total:  %lld ms (%.1f ms a file)\n", plain, double(plain) / count);
    std::printf("ratio:             %.3f (target <= 1.1)\n", plain > 0 ? double(prober) / plain : 0.0);
    return good == count ? 0 : 2;
}
