/*
 * Tests parseProbeReport, which turns the encoder's text report on one input into a ProbeResult
 * holding length, frame size, start, end and a reason the input is unreadable. Table-driven slots
 * feed it whole reports captured from the real encoder and read from fixture files, plus short
 * hand-written reports, each paired with the input path. The parser uses that path twice: it skips
 * past it before searching for a length, and it looks for the line that names it to find the
 * reason. The last slot follows a damaged length through TaskListModel and the override editing
 * functions, where it must act as no time.
 */
#include "engine/ProbeParser.h"

#include "TestSupport.h"
#include "tasks/OutputOverrides.h"
#include "tasks/TaskListModel.h"

#include <QTest>

// Test class with no state; each slot parses a fresh string, so rows cannot affect one another.
class TestProbeParser final : public QObject
{
    Q_OBJECT

    static void CheckResult(const ProbeResult &result, const QString &length, const QString &size,
                            const QString &error = QString())
    {
        QCOMPARE(result.lengthText, length);
        QCOMPARE(result.sizeText, size);
        // Every report here gives the start as this fixed text, with one decimal, unlike the
        // two-decimal length.
        QCOMPARE(result.startText, QStringLiteral("00:00:00.0"));
        // The end is expected to equal the whole length, so an empty length must give an empty end
        // too.
        QCOMPARE(result.endText, length);
        QCOMPARE(result.errorText, error);
    }

private slots:
    // Whole reports captured from the real encoder, one per kind of input.
    void capturedReports_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("error");
        // Each row is named after its report, and that name is also the fixture file name; the
        // error defaults to empty, meaning the report shows the input was read.
        const auto row = [](const char *report, const QString &input, const char *length, const char *size,
                            const char *error = "") {
            QTest::newRow(report) << QString::fromLatin1(report) << input << QString::fromLatin1(length)
                                  << QString::fromLatin1(size) << QString::fromLatin1(error);
        };
        // Sizes keep the leading blank the parser leaves in front of them, so " 160x120" must
        // match exactly.
        row("clip.avi", "/tmp/videos/clip.avi", "00:00:01.08", " 160x120");
        row("clip.mpg", "/tmp/videos/clip.mpg", "00:00:00.90", " 160x120");
        row("clip.mpeg", "/tmp/videos/clip.mpeg", "00:00:00.94", " 160x120");
        row("clip.mp4", "/tmp/videos/clip.mp4", "00:00:01.00", " 160x120");
        row("clip.wmv", "/tmp/videos/clip.wmv", "00:00:01.09", " 160x120");
        row("clip.mov", "/tmp/videos/clip.mov", "00:00:01.00", " 160x120");
        row("clip.vob", "/tmp/videos/clip.vob", "00:00:01.02", " 192x144");
        row("clip.asf", "/tmp/videos/clip.asf", "00:00:01.09", " 160x120");
        row("tagged.mp4", "/tmp/videos/tagged.mp4", "00:00:01.00", " 160x120");
        // An audio-only input still has a length but no frame size.
        row("audio-only.mp4", "/tmp/videos/audio-only.mp4", "00:00:01.00", "");
        // Both damaged inputs must give the encoder's reason and leave the length and size empty.
        row("truncated.mp4", "/tmp/videos/truncated.mp4", "", "", "Invalid data found when processing input");
        row("not-a-video.mp4", "/tmp/videos/not-a-video.mp4", "", "", "Invalid data found when processing input");
        // The fixture name is plain ASCII, but the path has a blank and a non-ASCII letter; it
        // must match how the captured report writes it.
        row("my-clip.avi", QStringLiteral("/tmp/videos/my clïp.avi"), "00:00:01.08", " 160x120");
        // The size has no brackets after it here.
        row("clip.webm", "/tmp/videos/clip.webm", "00:00:01.01", " 160x120");
        // The cover picture of a tagged MP3 is listed as a video stream.
        row("cover.mp3", "/tmp/videos/cover.mp3", "00:00:01.07", "");
    }
    void capturedReports()
    {
        QFETCH(QString, report);
        QFETCH(QString, input);
        QFETCH(QString, length);
        QFETCH(QString, size);
        QFETCH(QString, error);
        // The report is read from the source tree, so the row name must match a file in
        // tests/fixtures/probe-reports.
        const QByteArray text =
            TestSupport::ReadFile(QStringLiteral(KELVANE_SOURCE_DIR "/tests/fixtures/probe-reports/") + report + ".txt");
        // An empty read means the fixture is missing; checking here gives a clear failure rather
        // than a puzzling field mismatch later.
        QVERIFY(!text.isEmpty());
        // The text is decoded as UTF-8 so a path with non-ASCII letters matches its spelling in
        // the report.
        CheckResult(parseProbeReport(input, QString::fromUtf8(text)), length, size, error);
    }

    void syntheticReports_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("size");
        const QString path = QStringLiteral("/v/a.avi");
        // Shared header that quotes the path and gives the length; each row adds stream lines
        // after it, so every row built on it expects 00:01:23.45.
        const QString head = "Input #0, avi, from '/v/a.avi':\n  Duration: 00:01:23.45, start: 0.000000, bitrate: 9 kb/s\n";
        QTest::newRow("plain fields") << path << head + "  Stream #0:0: Video: mpeg4, yuv420p, 320x240, 25 fps\n"
                                      << "00:01:23.45" << " 320x240";
        QTest::newRow("size followed by aspect brackets")
            << path << head + "  Stream #0:0: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 160x120 [SAR 1:1 DAR 4:3], 208 kb/s\n"
            << "00:01:23.45" << " 160x120";
        QTest::newRow("commas inside the pixel format")
            << path << head + "  Stream #0:0: Video: mpeg2video (Main), yuv420p(tv, progressive), 192x144 [SAR 1:1 DAR 4:3]\n"
            << "00:01:23.45" << " 192x144";
        QTest::newRow("colour tags")
            << path << head + "  Stream #0:0: Video: h264 (High), yuv420p(tv, bt709, progressive), 160x120 [SAR 1:1 DAR 4:3], 25 fps\n"
            << "00:01:23.45" << " 160x120";
        QTest::newRow("no video: audio fields are not a size")
            << path << head + "  Stream #0:0: Audio: aac (LC), 22050 Hz, mono, fltp, 33 kb/s\n" << "00:01:23.45" << "";
        QTest::newRow("video field with only two commas") << path << head + "  Stream #0:0: Video: mpeg4, yuv420p\n"
                                                          << "00:01:23.45" << "";
        QTest::newRow("metadata naming Video is not the stream line")
            << path << head + "    title           : Video: 1x2, a, 3x4, b\n  Stream #0:0: Video: mpeg4, yuv420p, 640x480\n"
            << "00:01:23.45" << " 640x480";
        // A cover picture is listed as a video stream and marked as attached;
        // it gives no frame size, while a real video beside it still does.
        QTest::newRow("attached picture is not a video")
            << path << head + "  Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp, 320 kb/s\n"
                              "  Stream #0:1: Video: mjpeg (Baseline), yuvj420p(pc, bt470bg/unknown/unknown), 600x600 [SAR 1:1 DAR 1:1], 90k tbr, 90k tbn (attached pic)\n"
            << "00:01:23.45" << "";
        QTest::newRow("real video after an attached picture")
            << path << head + "  Stream #0:0: Video: png, rgb24(pc), 600x600, 90k tbr, 90k tbn (attached pic)\n"
                              "  Stream #0:1: Video: h264 (High), yuv420p(tv, progressive), 1280x720 [SAR 1:1 DAR 16:9], 25 fps\n"
            << "00:01:23.45" << " 1280x720";
        // Only the length and size are checked here; the reason for this report is checked in
        // unreadableReason.
        QTest::newRow("cannot read the input") << path << "/v/a.avi: No such file or directory\n" << "" << "";
        QTest::newRow("nothing written") << path << "" << "" << "";
        QTest::newRow("a length the encoder does not know is kept as written")
            << path << "from '/v/a.avi':\n  Duration: N/A, bitrate: N/A\n" << "N/A" << "";
        // Damaged or binary output before the comma is no length: the
        // Length column would show it as garbage.
        QTest::newRow("binary text before the comma is no length")
            << path << QString::fromLatin1("from '/v/a.avi':\n  Duration: \x01\xFF\x7Fzz\x02, start: 0\n") << "" << "";
        QTest::newRow("a time with text after it is no length")
            << path << "from '/v/a.avi':\n  Duration: 00:00:01.00 junk, start: 0\n" << "" << "";
        // "01:02" has only two time fields, so it is rejected, while "1:02:03" below is kept even
        // without decimals.
        QTest::newRow("two fields are no length")
            << path << "from '/v/a.avi':\n  Duration: 01:02, start: 0\n" << "" << "";
        QTest::newRow("a length without decimals")
            << path << "from '/v/a.avi':\n  Duration: 1:02:03, start: 0\n" << "1:02:03" << "";
        // The path is skipped first, so a "Duration" in a folder name is not taken.
        QTest::newRow("Duration in the path")
            << "/v/Duration: 9, x/a.avi"
            << "from '/v/Duration: 9, x/a.avi':\n  Duration: 00:00:02.00, start: 0\n  Stream #0:0: Video: mpeg4, yuv420p, 8x6\n"
            << "00:00:02.00" << " 8x6";
        // Without the path the report is still read, from the character at the path's length on.
        QTest::newRow("path not in the report")
            << "/somewhere/else/entirely.avi" << "Duration: 99:00:00, early!\n  Duration: 00:00:05.00, start: 0\n"
            << "00:00:05.00" << "";
        // The size must come out as " 320x240" with no carriage return left on it, and the
        // trailing output-file line must not disturb the length.
        QTest::newRow("lines ending in CR LF")
            << path << "from '/v/a.avi':\r\n  Duration: 00:00:03.00, start: 0\r\n  Stream #0:0: Video: mpeg4, yuv420p, 320x240\r\nAt least one output file must be specified\r\n"
            << "00:00:03.00" << " 320x240";
    }
    // Unlike CheckResult, the error is not compared, so rows whose input cannot be read can share
    // this table.
    void syntheticReports()
    {
        QFETCH(QString, input);
        QFETCH(QString, report);
        QFETCH(QString, length);
        QFETCH(QString, size);
        const ProbeResult result = parseProbeReport(input, report);
        QCOMPARE(result.lengthText, length);
        QCOMPARE(result.sizeText, size);
        QCOMPARE(result.startText, QStringLiteral("00:00:00.0"));
        QCOMPARE(result.endText, length);
    }

    // What makes an input unreadable, and the reason shown for it: the
    // encoder's complaint about the path, without the path, or else its last
    // words. A report that reads the input, however oddly, has no reason.
    void unreadableReason_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("error");
        const QString path = QStringLiteral("/v/a.avi");
        QTest::newRow("missing file") << path << "/v/a.avi: No such file or directory\n" << "No such file or directory";
        QTest::newRow("no permission, after the banner")
            << path << "ffmpeg version 5.1\n  libavutil      57. 28.100\n/v/a.avi: Permission denied\n"
            << "Permission denied";
        QTest::newRow("complaint about the path comes before other lines")
            << path << "/v/a.avi: Invalid data found when processing input\nsomething else\n"
            << "Invalid data found when processing input";
        // The report names the input as "./-a.avi", so the reason is still taken from that line,
        // with the CR stripped from its end.
        QTest::newRow("a path beginning with a dash is given as ./")
            << "-a.avi" << "[avi @ 0x1] bad header\n./-a.avi: Invalid data found when processing input\r\n"
            << "Invalid data found when processing input";
        // Trailing blank lines are skipped, so the last line with text, "something went wrong",
        // becomes the reason.
        QTest::newRow("no line names the path: the last words")
            << path << "[mov @ 0x55d] moov atom not found\nsomething went wrong\n\n" << "something went wrong";
        // The bracketed demuxer prefix "[mov,mp4,m4a @ 0x55d] " is removed, leaving only the
        // message.
        QTest::newRow("the last words without the demuxer's prefix")
            << path << "[mov,mp4,m4a @ 0x55d] moov atom not found\n" << "moov atom not found";
        // The header words inside the path must not be taken as signs that the input was read; the
        // complaint after the path is still found.
        QTest::newRow("the words of a header in the path")
            << "/v/Input #1 Duration/a.avi" << "/v/Input #1 Duration/a.avi: No such file or directory\n"
            << "No such file or directory";
        // Any report that shows a Duration means the input was read, even with no path, an unknown
        // length or warnings after it.
        QTest::newRow("read, the path not in the report") << path << "Duration: 00:00:01.00, x" << "";
        QTest::newRow("read, length unknown") << path << "from '/v/a.avi':\n  Duration: N/A, bitrate: N/A\n" << "";
        QTest::newRow("read, with warnings after")
            << path << "Input #0, avi, from '/v/a.avi':\n  Duration: 00:00:01.00, start: 0\n[avi @ 0x1] odd\n" << "";
        // With nothing written there is no verdict, so the error stays empty.
        QTest::newRow("nothing written: no verdict") << path << "" << "";
    }
    void unreadableReason()
    {
        QFETCH(QString, input);
        QFETCH(QString, report);
        QFETCH(QString, error);
        const ProbeResult result = parseProbeReport(input, report);
        QCOMPARE(result.errorText, error);
        // Whenever a reason is given, no length or size may be reported beside it.
        if (!error.isEmpty()) {
            QCOMPARE(result.lengthText, QString());
            QCOMPARE(result.sizeText, QString());
        }
    }

    // A damaged report whose hour count no video can have: the probe keeps the
    // text as written, the task reads it as no time, and editing its range is
    // safe.
    void absurdHourCountIsNoLength()
    {
        const QString input = QStringLiteral("/v/a.avi");
        const ProbeResult probe =
            parseProbeReport(input, QStringLiteral("/v/a.avi\nDuration: 99999999999990:00:00,"));
        QCOMPARE(probe.lengthText, QStringLiteral("99999999999990:00:00"));
        TaskListModel model;
        // The model starts empty, so the appended task is row 0 and is read back below.
        model.applyProbe(model.appendTask(input, QStringLiteral(".mp4")), probe);
        Task task = model.task(0);
        // -1.0 marks no known time, so the absurd hour count gives no length, end or clip length.
        QCOMPARE(task.lengthSec, -1.0);
        QCOMPARE(task.endSec, -1.0);
        QCOMPARE(task.clipLengthSec(), -1.0);

        // The override values are shown for the task before editing, so the end passed back is
        // exactly what the editor would display.
        const OverrideValues shown = overrideDisplay(task, QStringLiteral(".mp4"));
        // This stores an output name, a start of one second, and the unchanged end for row 0 only.
        storeOverrides(model, {0}, {QStringLiteral("a.mp4"), QStringLiteral("00:00:01"), shown.endTime}, QStringLiteral(".mp4"));
        task = model.task(0);
        // With no known length, the requested start of one second is not kept: the start stays at
        // zero and the end stays unknown.
        QCOMPARE(task.startSec, 0.0);
        QCOMPARE(task.endSec, -1.0);
    }
};

// Runs the slots with a non-GUI application object, since only text parsing and the model are
// used.
QTEST_GUILESS_MAIN(TestProbeParser)
#include "tst_probeparser.moc"
