// What copying streams that already fit saves, and what the "Faster" speed
// costs in quality.
//
// Usage: copy [SECONDS=20]
// A SECONDS-long 720p H.264 + AAC clip (a phone clip's shape) goes through
// the batch runner with the shipped profiles, probed by kelvane-probe as the
// window probes it:
//   - the MP4 (H.264 + AAC) profile at its defaults, copying streams that
//     fit against the same task with copying off (expected at most 0.05);
//   - the same through the MKV (H.264 + AAC) profile, a container change;
//   - the MP4 profile with copying off at the speed "Faster" against
//     "Balanced": the time ratio and each output's SSIM against the clip
//     (the encoder's ssim filter).
// Each compared figure is printed on a line of its own starting with "ratio".
#include "engine/BatchRunner.h"
#include "engine/BatchSettings.h"
#include "engine/ProbeHelper.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QByteArray Run(const QString &program, const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return {};
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return p.readAll();
}

bool MakeClip(const QString &encoder, const QString &path, int seconds)
{
    const QString length = QString::number(seconds);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(encoder, {u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                      u"testsrc2=size=1280x720:rate=30:duration="_s + length, u"-f"_s, u"lavfi"_s, u"-i"_s,
                      u"sine=frequency=440:sample_rate=48000:duration="_s + length, u"-ac"_s, u"2"_s, u"-c:v"_s,
                      u"libx264"_s, u"-preset"_s, u"veryfast"_s, u"-pix_fmt"_s, u"yuv420p"_s, u"-c:a"_s, u"aac"_s,
                      u"-b:a"_s, u"128k"_s, path});
    return p.waitForFinished(-1) && p.exitCode() == 0;
}

// The shipped profile's arguments with some rows set as a user sets them.
QStringList ProfileArguments(const QString &name, const QHash<QString, QString> &choices = {})
{
    const Result<std::optional<Profile>> loaded =
        Profile::load(QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles/") + name + u".kvp"_s);
    if (!loaded || !*loaded)
        return {};
    std::optional<Profile> profile = *loaded;
    QHash<QString, QString> texts;
    for (const ProfileParameter &p : profile->parameters())
        texts.insert(p.name, choices.value(p.name, p.text));
    profile->setTexts([texts](int, const QString &n) { return texts.value(n); });
    return encoderArguments(*profile);
}

struct Conversion
{
    qint64 ms = -1;
    QString output;
};

// One task over clip through the runner; its time from Start to the end of
// the batch.
Conversion Convert(const QString &encoder, const Task &probed, const QString &outDir, const QString &extension,
                   const QStringList &arguments, bool copyFitting)
{
    QDir(outDir).removeRecursively();
    QDir().mkpath(outDir);
    TaskListModel model;
    model.appendTask(probed);
    BatchRunner runner(encoder);
    BatchSettingsSnapshot settings;
    settings.copyFitting = copyFitting;
    QEventLoop loop;
    int failed = -1;
    QObject::connect(&runner, &BatchRunner::batchFinished, &loop, [&](int failedCount) {
        failed = failedCount;
        loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    runner.runBatch(planBatch(model, outDir, extension, arguments).jobs, settings);
    loop.exec();
    Conversion done;
    if (failed == 0) {
        done.ms = timer.elapsed();
        done.output = outDir + u"/clip"_s + extension;
    }
    return done;
}

double Ssim(const QString &encoder, const QString &output, const QString &reference)
{
    const QString report = QString::fromUtf8(Run(encoder, {u"-hide_banner"_s, u"-i"_s, output, u"-i"_s, reference,
                                                           u"-lavfi"_s, u"ssim"_s, u"-f"_s, u"null"_s, u"-"_s}));
    static const QRegularExpression all(u"SSIM .* All:([0-9.]+)"_s);
    const QRegularExpressionMatch m = all.match(report);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

void PrintRatio(const char *what, const Conversion &a, const Conversion &b, const char *expected)
{
    if (a.ms < 0 || b.ms < 0) {
        std::printf("ratio %s: a conversion failed\n", what);
        return;
    }
    std::printf("ratio %s: %.3f (%lld ms / %lld ms; %s)\n", what, double(a.ms) / double(std::max<qint64>(1, b.ms)),
                static_cast<long long>(a.ms), static_cast<long long>(b.ms), expected);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const QString encoder = QStandardPaths::findExecutable(u"ffmpeg"_s);
    if (encoder.isEmpty()) {
        std::printf("no encoder (ffmpeg) on PATH\n");
        return 1;
    }
    QTemporaryDir tmp;
    const QString clip = tmp.path() + u"/clip.mp4"_s;
    if (!MakeClip(encoder, clip, seconds)) {
        std::printf("could not make the clip\n");
        return 1;
    }
    QByteArray answer = Run(QCoreApplication::applicationDirPath() + u"/../kelvane-probe"_s, {}, clip.toUtf8() + '\n');
    answer.chop(1);
    bool opened = false;
    Task probed = newTask(clip, QString());
    applyProbe(probed, helperAnswerToResult(answer, &opened));
    if (!opened || !probed.streamsKnown) {
        std::printf("kelvane-probe could not read the clip\n");
        return 1;
    }
    QFile loadavg(u"/proc/loadavg"_s);
    if (loadavg.open(QIODevice::ReadOnly))
        std::printf("load average at the start: %s", loadavg.readLine().constData());
    std::printf("copy benchmark: a %d-second 1280x720 H.264 + AAC clip\n", seconds);

    const QString out = tmp.path() + u"/out"_s;
    const QStringList mp4 = ProfileArguments(u"MP4 (H.264 + AAC)"_s);
    const Conversion mp4Copy = Convert(encoder, probed, out, u".mp4"_s, mp4, true);
    const Conversion mp4Encode = Convert(encoder, probed, out, u".mp4"_s, mp4, false);
    PrintRatio("MP4 profile, copy on / off", mp4Copy, mp4Encode, "expected at most 0.05");

    const QStringList mkv = ProfileArguments(u"MKV (H.264 + AAC)"_s);
    const Conversion mkvCopy = Convert(encoder, probed, out, u".mkv"_s, mkv, true);
    const Conversion mkvEncode = Convert(encoder, probed, out, u".mkv"_s, mkv, false);
    PrintRatio("MKV profile, copy on / off", mkvCopy, mkvEncode, "expected at most 0.05");

    const QString outFaster = tmp.path() + u"/faster"_s;
    const QString outBalanced = tmp.path() + u"/balanced"_s;
    const Conversion faster =
        Convert(encoder, probed, outFaster, u".mp4"_s, ProfileArguments(u"MP4 (H.264 + AAC)"_s, {{u"Speed"_s, u"Faster"_s}}), false);
    const Conversion balanced = Convert(encoder, probed, outBalanced, u".mp4"_s,
                                        ProfileArguments(u"MP4 (H.264 + AAC)"_s, {{u"Speed"_s, u"Balanced"_s}}), false);
    PrintRatio("x264 Faster / Balanced", faster, balanced, "expected at most 0.6");
    const double ssimFaster = faster.ms >= 0 ? Ssim(encoder, faster.output, clip) : -1;
    const double ssimBalanced = balanced.ms >= 0 ? Ssim(encoder, balanced.output, clip) : -1;
    std::printf("SSIM against the clip: Faster %.4f, Balanced %.4f, difference %.4f (expected within 0.005)\n",
                ssimFaster, ssimBalanced, ssimBalanced - ssimFaster);
    return 0;
}
