// kelvane-cli through its real process, on clips made at test time and the
// real encoder.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace TestSupport;

namespace {

// Path of the built command-line program, fixed at compile time from the build folder;
// initTestCase checks that it is executable before any test runs.
QString cliPath()
{
    return QStringLiteral(KELVANE_BUILD_DIR "/kelvane-cli");
}

// What one run of the program left behind: its exit code and both output streams, decoded as
// UTF-8. exitCode stays -1 when the process did not exit normally, as after a crash or a kill on
// timeout, so a test expecting 0, 1, 2 or 130 fails rather than reading a stray code.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The program's preferences say which profile and folder the window last
// used; the tests name their own, except where the default is the point.
Run runCli(const QStringList &arguments, const QString &home = QString(), int timeoutMs = 120000)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The language is pinned so that the texts the tests look for, such as "3 complete.",
    // "Channels: Stereo" and the quoted choice lists, come out in English whatever the machine's
    // locale.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // With a home given, the three XDG folders point inside it, so any preferences, data or cache
    // the program writes land there, where keptListUntouched looks for them. Without one, the
    // program sees the real user folders.
    if (!home.isEmpty()) {
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    }
    process.setProcessEnvironment(env);
    process.start(cliPath(), arguments);
    // A run that outlasts timeoutMs (two minutes by default) is killed and waited for, so no
    // process carries over into the next test; the output read afterwards is whatever it had
    // written by then.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    Run run;
    // After an abnormal exit the process's exit code means nothing, so -1 is recorded in its
    // place.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// ffprobe's answer for one entry of the first stream of a kind ("v", "a"),
// or of the format ("format=duration").
QString probe(const QString &file, const QString &entries, const QString &streams = QString())
{
    // "-v error" keeps ffprobe's banner and warnings off, and the "default=nw=1:nk=1" writer
    // prints bare values one per line, without section wrappers or key names. For example,
    // "stream=codec_name,width,height" on stream "v" gives "h264\n320\n240".
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("error")};
    if (!streams.isEmpty())
        arguments << QStringLiteral("-select_streams") << streams;
    arguments << QStringLiteral("-show_entries") << entries << QStringLiteral("-of")
              << QStringLiteral("default=nw=1:nk=1") << file;
    QProcess process;
    process.start(QStringLiteral("ffprobe"), arguments);
    // The wait's result is not checked: a missing or hung ffprobe yields an empty string, which
    // the callers' comparisons then reject.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Length in seconds from the container's duration; an empty or unparsable answer gives 0.0.
double lengthOf(const QString &file)
{
    return probe(file, QStringLiteral("format=duration")).toDouble();
}

// Every entry of a folder, hidden ones (a partial folder) included.
QStringList entries(const QString &dir)
{
    // Sorted by name, so results compare reliably with QStringList literals. Hidden and System
    // make a leftover dot-folder count, and "." and ".." are left out, so an empty folder gives an
    // empty list.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Makes a test clip with ffmpeg from two lavfi sources. The video is videoFilter with the length
// appended as its last option: "testsrc=size=320x240:rate=25" and 60 give
// "testsrc=size=320x240:rate=25:duration=60". The audio is a 22050 Hz sine of the same length.
// They are encoded as MPEG-4 video and AAC audio; -y overwrites and -nostdin keeps ffmpeg off the
// test's input. Returns true only when ffmpeg finishes within a minute with exit code 0.
bool makeClip(const QString &path, const QString &videoFilter, double seconds)
{
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"),
             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y"),
              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
              videoFilter + QStringLiteral(":duration=") + QString::number(seconds), QStringLiteral("-f"),
              QStringLiteral("lavfi"), QStringLiteral("-i"),
              QStringLiteral("sine=sample_rate=22050:duration=") + QString::number(seconds), QStringLiteral("-c:v"),
              QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"),
              path});
    return ff.waitForFinished(60000) && ff.exitCode() == 0;
}

// The profile names exactly as the program lists them; profileAndParameterByName lowercases one to
// show that names match in any case.
const QString Mp4 = QStringLiteral("MP4 (H.264 + AAC)");
const QString Mkv = QStringLiteral("MKV (H.264 + AAC)");

} // namespace

// Each slot checks one behaviour of the program: it builds the arguments, runs the real program
// through runCli, then checks the exit code, the printed text and the files made.
class TestKelvaneCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void convertsFolderAndListFile();
    void profileAndParameterByName();
    void rangeCutsEveryTask();
    void failedInputGivesOne();
    void usageErrorsGiveTwo_data();
    void usageErrorsGiveTwo();
    void listsAndShowsProfiles();
    void jsonEventsParse();
    void interruptStopsCleanly();
    void printedCommandsMakeTheSameFiles();
    void keptListUntouched();

private:
    // One temporary folder for the whole run, removed with the test object; init makes fresh
    // output and home folders inside it for each test.
    QTemporaryDir m_dir;
    QString m_out;
    QString m_home;
};

// Every test runs the encoder, so the whole class is skipped without one. The program must be
// executable and the fixture must be found, or the tests that follow would fail for unrelated
// reasons.
void TestKelvaneCli::initTestCase()
{
    if (RealEncoderPath().isEmpty())
        QSKIP("ffmpeg is not installed");
    QVERIFY(QFileInfo(cliPath()).isExecutable());
    QVERIFY(!Fixture(QStringLiteral("clip.mp4")).isEmpty());
}

// Runs before each test and before each data row of usageErrorsGiveTwo. The static counter gives
// out1 and home1, then out2 and home2, and so on, so no test sees another's output or settings.
void TestKelvaneCli::init()
{
    static int n = 0;
    m_out = m_dir.filePath(QStringLiteral("out%1").arg(++n));
    m_home = m_dir.filePath(QStringLiteral("home%1").arg(n));
    QVERIFY(QDir().mkpath(m_out));
    QVERIFY(QDir().mkpath(m_home));
}

// Inputs arrive two ways: a folder whose two clips are both converted, one of them with a space
// and a non-ASCII letter in its name, and a list file naming one path per line.
void TestKelvaneCli::convertsFolderAndListFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("clip.avi")), folder + QStringLiteral("/a.avi")));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("my clïp.avi")), folder + QStringLiteral("/b ä.avi")));
    const QString list = m_dir.filePath(QStringLiteral("inputs.tmp"));
    QVERIFY(WriteFile(list, Fixture(QStringLiteral("two-seconds.mp4")).toUtf8() + "\n"));

    // Three outputs are expected, each named after its input with the profile's extension; the
    // two-second clip must keep its length within 0.15 s.
    const Run run = runCli({QStringLiteral("--profile"), Mp4, QStringLiteral("--output"), m_out, folder, list});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(entries(m_out), (QStringList{QStringLiteral("a.mp4"), QStringLiteral("b ä.mp4"),
                                          QStringLiteral("two-seconds.mp4")}));
    QVERIFY2(qAbs(lengthOf(m_out + QStringLiteral("/two-seconds.mp4")) - 2.0) < 0.15, qPrintable(run.out));
    // Not a terminal: plain lines, one per start and end, and a summary.
    QCOMPARE(run.out.count(QStringLiteral(": Complete")), 3);
    QVERIFY2(run.out.contains(QStringLiteral("3 complete.")), qPrintable(run.out));
    // No escape character (0x1b) means no terminal control sequences, since the program's output
    // here is a pipe.
    QVERIFY(!run.out.contains(QLatin1Char('\x1b')));
}

void TestKelvaneCli::profileAndParameterByName()
{
    // Names in any case, as a user types them.
    const Run run = runCli({QStringLiteral("--profile"), Mkv.toLower(), QStringLiteral("--set"),
                            QStringLiteral("video size=320X240 (qvga)"), QStringLiteral("--set=Channels=Mono"),
                            QStringLiteral("--output"), m_out, Fixture(QStringLiteral("clip.mp4"))});
    // "320X240" and the lowercased profile name must still match, and "--set=Channels=Mono" shows
    // that the option also takes its value after "=". ffprobe then confirms H.264 video at 320 by
    // 240 and one audio channel.
    QCOMPARE(run.exitCode, 0);
    const QString output = m_out + QStringLiteral("/clip.mkv");
    QCOMPARE(probe(output, QStringLiteral("stream=codec_name,width,height"), QStringLiteral("v")),
             QStringLiteral("h264\n320\n240"));
    QCOMPARE(probe(output, QStringLiteral("stream=channels"), QStringLiteral("a")), QStringLiteral("1"));
}

void TestKelvaneCli::rangeCutsEveryTask()
{
    // The end past the one-second clip converts that clip to its end; a start
    // past it is no range for that clip, which fails alone.
    const Run run = runCli({QStringLiteral("--profile"), Mp4, QStringLiteral("--output"), m_out,
                            QStringLiteral("--start"), QStringLiteral("0.5"), QStringLiteral("--end"),
                            QStringLiteral("0:00:01.5"), Fixture(QStringLiteral("two-seconds.mp4")),
                            Fixture(QStringLiteral("clip.avi"))});
    QCOMPARE(run.exitCode, 0);
    // With start 0.5 and end 1.5, the two-second clip gives 1.5 - 0.5 = 1.0 s. The one-second
    // clip.avi ends at 1.0, so it gives 1.0 - 0.5 = 0.5 s.
    QVERIFY(qAbs(lengthOf(m_out + QStringLiteral("/two-seconds.mp4")) - 1.0) < 0.15);
    QVERIFY(qAbs(lengthOf(m_out + QStringLiteral("/clip.mp4")) - 0.5) < 0.15);

    // A second run into the same folder, where two-seconds.mp4 already exists: "--rename" gives
    // the new file the suffix "_1". A start of 1.5 leaves 0.5 s of the two-second clip, while
    // clip.avi has nothing after 1.5 and fails alone, so the exit code is 1 and standard error
    // names the failed clip.
    const Run late = runCli({QStringLiteral("--profile"), Mp4, QStringLiteral("--output"), m_out,
                             QStringLiteral("--rename"), QStringLiteral("--start"), QStringLiteral("1.5"),
                             Fixture(QStringLiteral("two-seconds.mp4")), Fixture(QStringLiteral("clip.avi"))});
    QCOMPARE(late.exitCode, 1);
    QVERIFY2(late.err.contains(QStringLiteral("clip.avi")), qPrintable(late.err));
    QVERIFY(qAbs(lengthOf(m_out + QStringLiteral("/two-seconds_1.mp4")) - 0.5) < 0.15);
}

void TestKelvaneCli::failedInputGivesOne()
{
    const Run run = runCli({QStringLiteral("--profile"), Mp4, QStringLiteral("--output"), m_out,
                            Fixture(QStringLiteral("clip.avi")), Fixture(QStringLiteral("not-a-video.mp4"))});
    // One failed input makes the exit code 1, while the summary still counts both outcomes.
    QCOMPARE(run.exitCode, 1);
    // The good one is converted all the same.
    QVERIFY(QFileInfo::exists(m_out + QStringLiteral("/clip.mp4")));
    QVERIFY2(run.out.contains(QStringLiteral("1 complete, 1 failed.")), qPrintable(run.out + run.err));
}

// Each row is an argument list the program must refuse before converting anything, paired with
// text its standard error must contain. That text is the bad value itself or what would have been
// accepted, such as a known profile name or the choices for Channels.
void TestKelvaneCli::usageErrorsGiveTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    const QString clip = Fixture(QStringLiteral("clip.mp4"));
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--fast"), clip} << QStringLiteral("--fast");
    QTest::newRow("unknown profile") << QStringList{QStringLiteral("--profile"), QStringLiteral("Nope"), clip}
                                     << QStringLiteral("\"MP4 (H.264 + AAC)\"");
    QTest::newRow("unknown parameter")
        << QStringList{QStringLiteral("--profile"), Mp4, QStringLiteral("--set"), QStringLiteral("Colour=Red"), clip}
        << QStringLiteral("\"Video Size\"");
    QTest::newRow("unknown choice")
        << QStringList{QStringLiteral("--profile"), Mp4, QStringLiteral("--set"), QStringLiteral("Channels=Five"),
                       clip}
        << QStringLiteral("\"Original\", \"Mono\", \"Stereo\"");
    QTest::newRow("fixed parameter")
        << QStringList{QStringLiteral("--profile"), Mp4, QStringLiteral("--set"), QStringLiteral("Video Codec=VP9"),
                       clip}
        << QStringLiteral("fixed");
    QTest::newRow("missing folder") << QStringList{QStringLiteral("--profile"), Mp4, QStringLiteral("--output"),
                                                   QStringLiteral("OUT/missing"), clip}
                                    << QStringLiteral("--mkdir");
    QTest::newRow("end before start") << QStringList{QStringLiteral("--start"), QStringLiteral("2"),
                                                     QStringLiteral("--end"), QStringLiteral("1"), clip}
                                      << QStringLiteral("--end");
    QTest::newRow("bad time") << QStringList{QStringLiteral("--start"), QStringLiteral("soon"), clip}
                              << QStringLiteral("soon");
    QTest::newRow("no inputs") << QStringList{QStringLiteral("--profile"), Mp4} << QStringLiteral("Nothing");
}

void TestKelvaneCli::usageErrorsGiveTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    // "OUT/" stands for this row's output folder, known only after init has run. Rows without
    // --output get one put in front, so the only error left is the one the row is about.
    arguments.replaceInStrings(QStringLiteral("OUT/"), m_out + QLatin1Char('/'));
    if (!arguments.contains(QStringLiteral("--output")))
        arguments.prepend(m_out), arguments.prepend(QStringLiteral("--output"));
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    // A refused command line writes nothing into the output folder.
    QCOMPARE(entries(m_out), QStringList());

    // --mkdir makes the missing folder.
    if (qstrcmp(QTest::currentDataTag(), "missing folder") == 0) {
        // The same arguments with --mkdir appended must now succeed, creating the folder with the
        // converted clip inside it.
        const Run made = runCli(arguments << QStringLiteral("--mkdir"));
        QCOMPARE(made.exitCode, 0);
        QVERIFY(QFileInfo::exists(m_out + QStringLiteral("/missing/clip.mp4")));
    }
}

void TestKelvaneCli::listsAndShowsProfiles()
{
    const Run list = runCli({QStringLiteral("--list-profiles")});
    QCOMPARE(list.exitCode, 0);
    // The profile list has one name per line, so the MP4 profile's full name is looked for as a
    // whole line.
    QVERIFY(list.out.split(QLatin1Char('\n')).contains(Mp4));
    const Run shown = runCli({QStringLiteral("--show-profile"), Mp4});
    QCOMPARE(shown.exitCode, 0);
    // A shown profile lists each changeable parameter with its current value and its choices.
    QVERIFY2(shown.out.contains(QStringLiteral("Channels: Stereo")), qPrintable(shown.out));
    QVERIFY(shown.out.contains(QStringLiteral("choices: Original, Mono, Stereo")));
    // What the user may not change is not offered.
    QVERIFY(!shown.out.contains(QStringLiteral("Video Codec")));
}

// With "--json", every line of standard output must parse as one JSON object. The "end" events are
// collected by input file name, and the last object must be the "finished" event carrying the exit
// code and the counts: one complete and one failed, with two-seconds.mp4 the complete one.
void TestKelvaneCli::jsonEventsParse()
{
    const Run run = runCli({QStringLiteral("--json"), QStringLiteral("--profile"), Mp4, QStringLiteral("--output"),
                            m_out, Fixture(QStringLiteral("two-seconds.mp4")), Fixture(QStringLiteral("truncated.mp4"))});
    QCOMPARE(run.exitCode, 1);
    QStringList events;
    QJsonObject last;
    QHash<QString, QString> endStatus;
    for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), qPrintable(line));
        last = document.object();
        events << last.value(QStringLiteral("event")).toString();
        if (events.last() == QLatin1String("end"))
            endStatus.insert(QFileInfo(last.value(QStringLiteral("input")).toString()).fileName(),
                             last.value(QStringLiteral("status")).toString());
    }
    QVERIFY(events.contains(QStringLiteral("start")));
    QCOMPARE(events.last(), QStringLiteral("finished"));
    QCOMPARE(endStatus.value(QStringLiteral("two-seconds.mp4")), QStringLiteral("complete"));
    QCOMPARE(last.value(QStringLiteral("exit")).toInt(), 1);
    QCOMPARE(last.value(QStringLiteral("completed")).toInt(), 1);
    QCOMPARE(last.value(QStringLiteral("failed")).toInt(), 1);
}

void TestKelvaneCli::interruptStopsCleanly()
{
    // Long enough at 1080p that the interrupt comes while it converts.
    const QString input = m_dir.filePath(QStringLiteral("long.mp4"));
    // A 60-second 320x240 test pattern, which Video Size scales up to 1080p, so the conversion is
    // still running when the interrupt comes.
    QVERIFY(makeClip(input, QStringLiteral("testsrc=size=320x240:rate=25"), 60));
    QProcess process;
    process.start(cliPath(), {QStringLiteral("--json"), QStringLiteral("--profile"), Mp4, QStringLiteral("--set"),
                              QStringLiteral("Video Size=1920x1080 (1080p)"), QStringLiteral("--output"), m_out,
                              input});
    QVERIFY(process.waitForStarted());
    QString seen;
    QElapsedTimer waited;
    waited.start();
    // Reads output until the first "progress" event, for at most a minute, so SIGINT arrives while
    // the encoder is working rather than before it starts.
    while (!seen.contains(QStringLiteral("\"progress\"")) && waited.elapsed() < 60000) {
        process.waitForReadyRead(1000);
        seen += QString::fromUtf8(process.readAllStandardOutput());
    }
    QVERIFY2(seen.contains(QStringLiteral("\"progress\"")), qPrintable(seen));
    // Ctrl+C in a terminal reaches the terminal's whole foreground group;
    // the program's own group stands for it here.
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(30000));
    seen += QString::fromUtf8(process.readAllStandardOutput());
    // 130 follows the shell convention of 128 plus the signal number, 2 for SIGINT. The program
    // must exit normally with that code and report the task as "stopped".
    QCOMPARE(process.exitCode(), 130);
    QVERIFY2(seen.contains(QStringLiteral("\"status\":\"stopped\"")), qPrintable(seen));
    // No output, no partial folder, and no encoder left writing one.
    QCOMPARE(entries(m_out), QStringList());
    QCOMPARE(childProcessCount(true), 0);
    // Scans every process's command line under /proc; any that still names the output folder would
    // be an encoder left running.
    for (const QFileInfo &proc : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs)) {
        const QByteArray commandLine = ReadFile(proc.filePath() + QStringLiteral("/cmdline"));
        QVERIFY2(!commandLine.contains(QFile::encodeName(m_out)), commandLine.constData());
    }
}

void TestKelvaneCli::printedCommandsMakeTheSameFiles()
{
    const QString printedDir = m_out + QStringLiteral("/printed");
    const QString convertedDir = m_out + QStringLiteral("/converted");
    QVERIFY(QDir().mkpath(printedDir));
    QVERIFY(QDir().mkpath(convertedDir));
    const QStringList inputs{Fixture(QStringLiteral("two-seconds.mp4")), Fixture(QStringLiteral("my clïp.avi")),
                             Fixture(QStringLiteral("clip.mkv"))};
    const QStringList common{QStringLiteral("--profile"), Mkv, QStringLiteral("--start"), QStringLiteral("0.5")};

    // With --print-commands, the program prints one shell command per input instead of converting:
    // three inputs give three lines, and the printed folder stays empty.
    const Run printed = runCli(QStringList(common) << QStringLiteral("--print-commands") << QStringLiteral("--output")
                                                   << printedDir << inputs);
    QCOMPARE(printed.exitCode, 0);
    const QStringList lines = printed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), inputs.size());
    QCOMPARE(entries(printedDir), QStringList());  // printed, not run

    // Run by a job runner as it would across machines: GNU parallel, else a
    // plain shell.
    QProcess runner;
    // GNU parallel with no command runs each input line as a command, two at a time, and
    // --will-cite silences its citation notice. bash -e runs the lines in order and stops at the
    // first one that fails. Either way, exit code 0 means every command succeeded.
    const bool hasParallel = !QStandardPaths::findExecutable(QStringLiteral("parallel")).isEmpty();
    if (hasParallel)
        runner.start(QStringLiteral("parallel"), {QStringLiteral("-j2"), QStringLiteral("--will-cite")});
    else
        runner.start(QStringLiteral("bash"), {QStringLiteral("-e")});
    runner.write(printed.out.toUtf8());
    runner.closeWriteChannel();
    QVERIFY(runner.waitForFinished(120000));
    QCOMPARE(runner.exitCode(), 0);

    // Running the same options directly must give the same file names. Each pair of files must
    // also have the same codecs and sizes, and lengths within 0.05 s; they are compared by these
    // stream facts, not byte for byte.
    const Run converted =
        runCli(QStringList(common) << QStringLiteral("--output") << convertedDir << inputs);
    QCOMPARE(converted.exitCode, 0);
    QCOMPARE(entries(printedDir), entries(convertedDir));
    for (const QString &name : entries(convertedDir)) {
        const QString a = printedDir + QLatin1Char('/') + name, b = convertedDir + QLatin1Char('/') + name;
        QCOMPARE(probe(a, QStringLiteral("stream=codec_name,width,height")),
                 probe(b, QStringLiteral("stream=codec_name,width,height")));
        QVERIFY(qAbs(lengthOf(a) - lengthOf(b)) < 0.05);
    }
}

void TestKelvaneCli::keptListUntouched()
{
    // The window's kept list, logs and preferences are the window's: the
    // program neither reads the list into its batch nor writes any of them.
    const QString preferences = QStringLiteral(KELVANE_BUILD_DIR "/Preferences.ini");
    const QString keptList = QStringLiteral(KELVANE_BUILD_DIR "/queue.json");
    const QString logs = QStringLiteral(KELVANE_BUILD_DIR "/logs");
    // The preferences file, kept list and log folder in the build folder are read before the run.
    // The run gets its own home, and afterwards all three must be unchanged and the home must hold
    // no file in any subfolder, hidden files included.
    const QByteArray before = ReadFile(preferences);
    const QByteArray listBefore = ReadFile(keptList);
    const QStringList logsBefore = entries(logs);
    const Run run = runCli({QStringLiteral("--profile"), Mp4, QStringLiteral("--output"), m_out,
                            Fixture(QStringLiteral("clip.avi"))},
                           m_home);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(preferences), before);
    QCOMPARE(ReadFile(keptList), listBefore);
    QCOMPARE(entries(logs), logsBefore);
    QDirIterator it(m_home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList written;
    while (it.hasNext())
        written << it.next();
    QCOMPARE(written, QStringList());
}

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication, as no test here needs widgets. The
// .moc include supplies the meta-object code for the class declared in this file.
QTEST_GUILESS_MAIN(TestKelvaneCli)
#include "tst_kelvanecli.moc"
