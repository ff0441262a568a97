/*
 * Tests for the preview pane: its control layout and names, the time text, the button rules,
 * position tracking, seeking, and how it reports files it cannot play. The media tests share one
 * pane, made in initTestCase and stopped after every test in cleanup, so each starts from a
 * stopped pane whose player has already played other clips. Tests that need a fresh pane or a
 * fixed size make their own local one. initTestCase tries to make a 30-second clip with the real
 * encoder, and the tests that need it skip when that failed. The player answers asynchronously, so
 * most checks poll with the QTRY macros up to MediaTimeoutMs.
 */
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/MediaBackend.h"
#include "tasks/ui/PreviewPane.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <QLabel>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include "ShownError.h"

#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

using State = PreviewPane::State;

namespace {

// Upper bound for each QTRY wait on the player; a QTRY check returns as soon as its condition
// holds, so the long bound only costs time when a test fails.
constexpr int MediaTimeoutMs = 15000;
// The player now and then never answers for an unreadable file after another
// was stopped; the pane then reports it after its load wait. A local clip
// loads in well under a second, so the tests need not wait the full 8 s.
constexpr int LoadTimeoutMs = 2000;

using TestSupport::ShownError;

// Keeps asking ShownError for a box until it returns null, so more than one open box gets closed;
// cleanup calls this first so a box left by one test does not show up in the next.
void CloseShownErrors()
{
    while (QMessageBox *box = ShownError())
        box->close();
}

} // namespace

class TestPreview final : public QObject
{
    Q_OBJECT
private:
    // Holds the generated long clip and the files the failure test writes; it lives for the whole
    // test case.
    QTemporaryDir m_dir;
    // Stays empty when no encoder is found or it fails; RequireLongClip checks this before a test
    // uses the clip.
    QString m_longClip;
    // One pane plays every clip, as in the program, where the pane and its
    // player live from the first preview to the end.
    std::unique_ptr<PreviewPane> m_pane;
    PreviewPane &Pane() { return *m_pane; }

    // findChild returns the first QMediaPlayer below the pane, or null if none exists yet;
    // everyAcceptedType_plays handles the null case by asking again after openPreview.
    QMediaPlayer *Player(PreviewPane &pane) { return pane.findChild<QMediaPlayer *>(); }
    template <typename T> T *Control(PreviewPane &pane, const char *name)
    {
        // Lookup by object name and type, so these tests depend on names such as
        // previewPlayButton; the result is null when no child matches both.
        return pane.findChild<T *>(QLatin1String(name));
    }
    // Playing and past its first frames: from here on a seek is honoured
    // (the player ignores one before it calls the media seekable).
    bool PlayingForReal(PreviewPane &pane)
    {
        QMediaPlayer *player = Player(pane);
        // Playing alone can be reported before the media is loaded; a position above zero, a known
        // duration and seekable media together show that frames are really advancing.
        return pane.playbackState() == State::Playing && player && player->position() > 0
            && player->duration() > 0 && player->isSeekable();
    }
    void RequireLongClip()
    {
        if (m_longClip.isEmpty())
            QSKIP("the encoder could not make the test clip");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Held by unique_ptr so cleanupTestCase can destroy it at the end of the run; the load
        // timeout is set before the pane is shown or used.
        m_pane = std::make_unique<PreviewPane>();
        m_pane->setLoadTimeout(LoadTimeoutMs);
        m_pane->show();
        // The shared fixtures last a second or two: too short to pause, seek
        // and watch the position move. This one lasts 30 s and is tiny.
        const QString ffmpeg = TestSupport::RealEncoderPath();
        if (ffmpeg.isEmpty())
            return;
        const QString path = m_dir.path() + QStringLiteral("/long.mp4");
        QProcess p;
        // Two generated inputs, a 96x72 test pattern at 10 frames a second and a 440 Hz sine, both
        // 30 s; -y overwrites an old file and -shortest ends the output with the shorter stream.
        p.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                         QStringLiteral("-nostdin"), QStringLiteral("-y"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"),
                         QStringLiteral("-i"), QStringLiteral("testsrc=size=96x72:rate=10:duration=30"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"),
                         QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=22050:duration=30"),
                         QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                         QStringLiteral("-b:a"), QStringLiteral("32k"), QStringLiteral("-shortest"), path});
        // The clip is accepted only after a normal exit with code 0 within 60 s; waitForFinished
        // also returns false when the process never started, which leaves m_longClip empty.
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            m_longClip = path;
    }

    void cleanup()
    {
        CloseShownErrors();
        // Stopping and waiting for Stopped after every test gives the next one a stopped shared
        // pane; errors are closed first so no box is left open behind the stop.
        m_pane->stopPreview();
        QTRY_COMPARE_WITH_TIMEOUT(m_pane->playbackState(), State::Stopped, MediaTimeoutMs);
    }

    void cleanupTestCase()
    {
        m_pane.reset();
    }

    void controls_haveNamesAndDesignPlaces()
    {
        // A local pane, so its size can be fixed without disturbing the shared one; every expected
        // geometry below follows from 200x177.
        PreviewPane pane;
        pane.resize(200, 177);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));

        struct Expect { const char *name; QRect geometry; QString accessible; };
        // The three buttons sit side by side, 39 wide at y 26: 9 + 39 = 48 and 48 + 39 = 87.
        const Expect expected[] = {
            {"previewPlayButton", QRect(9, 26, 39, 22), QStringLiteral("Play")},
            {"previewPauseButton", QRect(48, 26, 39, 22), QStringLiteral("Pause / Resume")},
            {"previewStopButton", QRect(87, 26, 39, 22), QStringLiteral("Stop")},
        };
        for (const Expect &e : expected) {
            auto *button = Control<QToolButton>(pane, e.name);
            QVERIFY2(button, e.name);
            QCOMPARE(button->geometry(), e.geometry);
            QCOMPARE(button->toolTip(), e.accessible);
            QCOMPARE(button->accessibleName(), e.accessible);
            QVERIFY(!button->icon().isNull());
        }
        auto *panel = Control<QWidget>(pane, "previewControls");
        // The control panel is 54 high, so the video gets 177 - 54 = 123; its width of 190 is the
        // 200 of the pane less the 10-pixel right margin.
        QCOMPARE(panel->height(), 54);
        QCOMPARE(panel->width(), 200);
        auto *bar = Control<QSlider>(pane, "positionSlider");
        QCOMPARE(bar->geometry(), QRect(0, 0, 200, 21));
        QVERIFY(!bar->accessibleName().isEmpty());
        auto *label = Control<QLabel>(pane, "previewTimeLabel");
        QCOMPARE(label->text(), QStringLiteral("00:00:00"));
        QVERIFY(!label->accessibleName().isEmpty());
        QCOMPARE(Control<QWidget>(pane, "previewVideo")->geometry(), QRect(0, 0, 190, 123));
        QCOMPARE(Control<QWidget>(pane, "videoRightMargin")->width(), 10);

        // The bar follows the pane's width.
        pane.resize(260, 177);
        // QTRY because the layout catches up only after the resize event is handled.
        QTRY_COMPARE(bar->width(), 260);
    }

    void showPosition_wholeSecondsAsTimeText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << QStringLiteral("00:00:00");
        QTest::newRow("75 s") << qint64(75) << QStringLiteral("00:01:15");
        // 3725 s is 1 h (3600) plus 2 min (120) plus 5 s, shown as 01:02:05.
        QTest::newRow("over an hour") << qint64(3725) << QStringLiteral("01:02:05");
    }
    void showPosition_wholeSecondsAsTimeText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        PreviewPane pane;
        // Takes whole seconds and writes them to the time label in hours, minutes and seconds.
        pane.showPosition(seconds);
        QCOMPARE(Control<QLabel>(pane, "previewTimeLabel")->text(), text);
    }

    void buttons_followThePlaybackRules()
    {
        {
            // Before any preview: Pause and Stop do nothing, Play asks the owner.
            PreviewPane fresh;
            // A fresh pane with no clip ever loaded, kept apart so the state of the shared pane
            // cannot hide what these buttons do.
            fresh.show();
            QTest::mouseClick(Control<QToolButton>(fresh, "previewPauseButton"), Qt::LeftButton);
            QTest::mouseClick(Control<QToolButton>(fresh, "previewStopButton"), Qt::LeftButton);
            QCOMPARE(fresh.playbackState(), State::Stopped);
            QSignalSpy requested(&fresh, &PreviewPane::playRequested);
            QTest::mouseClick(Control<QToolButton>(fresh, "previewPlayButton"), Qt::LeftButton);
            // Play with nothing loaded emits playRequested once and leaves the state Stopped: the
            // owner decides what to open.
            QCOMPARE(requested.count(), 1);
            QCOMPARE(fresh.playbackState(), State::Stopped);
        }

        RequireLongClip();
        PreviewPane &pane = Pane();
        auto *pause = Control<QToolButton>(pane, "previewPauseButton");
        auto *stop = Control<QToolButton>(pane, "previewStopButton");

        pane.openPreview(m_longClip);
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Playing, MediaTimeoutMs);

        // Pause twice: pauses, then resumes.
        QTest::mouseClick(pause, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Paused, MediaTimeoutMs);
        QTest::mouseClick(pause, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Playing, MediaTimeoutMs);

        // Stop, then Pause: still stopped.
        QTest::mouseClick(stop, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Stopped, MediaTimeoutMs);
        QTest::mouseClick(pause, Qt::LeftButton);
        // A plain wait and compare, because this checks that nothing changes; a QTRY check would
        // pass at once.
        QTest::qWait(200);
        QCOMPARE(pane.playbackState(), State::Stopped);

        // Paused, then stopped from outside (a batch starting).
        pane.openPreview(m_longClip);
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Playing, MediaTimeoutMs);
        pane.pausePreview();
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Paused, MediaTimeoutMs);
        // Stopping from the paused state, as an outside caller does, must still end in Stopped.
        pane.stopPreview();
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Stopped, MediaTimeoutMs);
    }

    void playing_movesLabelAndBarOnceASecond()
    {
        RequireLongClip();
        PreviewPane &pane = Pane();
        auto *label = Control<QLabel>(pane, "previewTimeLabel");
        auto *bar = Control<QSlider>(pane, "positionSlider");

        pane.openPreview(m_longClip);
        // Checked at once after openPreview, before the player has reported anything: the bar
        // starts at zero.
        QCOMPARE(bar->value(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Playing, MediaTimeoutMs);
        // The bar counts in seconds, so its maximum matches the 30-second clip.
        QTRY_COMPARE_WITH_TIMEOUT(bar->maximum(), 30, MediaTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 2, MediaTimeoutMs);
        // Whole seconds only, never a tenths digit.
        QVERIFY2(!label->text().contains(QLatin1Char('.')), qPrintable(label->text()));
        QVERIFY(label->text() != QLatin1String("00:00:00"));

        // Paused: the label holds still.
        pane.pausePreview();
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Paused, MediaTimeoutMs);
        // The first wait lets any update already due land; the next 1500 ms span at least one more
        // second, and the label must not move.
        QTest::qWait(1100);
        const QString held = label->text();
        QTest::qWait(1500);
        QCOMPARE(label->text(), held);
        pane.stopPreview();
    }

    void openAgain_startsFromTheBeginning()
    {
        RequireLongClip();
        PreviewPane &pane = Pane();
        pane.openPreview(m_longClip);
        QTRY_VERIFY_WITH_TIMEOUT(PlayingForReal(pane), MediaTimeoutMs);
        QMediaPlayer *player = Player(pane);
        // Positions are in milliseconds: 20000 is 20 s into the clip.
        player->setPosition(20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 20000, MediaTimeoutMs);

        pane.openPreview(m_longClip);
        QTRY_VERIFY_WITH_TIMEOUT(PlayingForReal(pane), MediaTimeoutMs);
        // Below 10 s after reopening shows playback restarted rather than going on from 20 s.
        QVERIFY2(player->position() < 10000, qPrintable(QString::number(player->position())));

        // The same from a paused preview.
        pane.pausePreview();
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Paused, MediaTimeoutMs);
        player->setPosition(20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 20000, MediaTimeoutMs);
        pane.openPreview(m_longClip);
        QTRY_VERIFY_WITH_TIMEOUT(PlayingForReal(pane) && player->position() < 10000, MediaTimeoutMs);
        pane.stopPreview();
    }

    void heldThumb_isLeftAloneAndReleaseSeeks()
    {
        RequireLongClip();
        PreviewPane &pane = Pane();
        auto *bar = Control<QSlider>(pane, "positionSlider");
        pane.openPreview(m_longClip);
        QTRY_VERIFY_WITH_TIMEOUT(PlayingForReal(pane), MediaTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(bar->maximum(), 30, MediaTimeoutMs);
        QMediaPlayer *player = Player(pane);

        // Holding the thumb down and moving it changes the value at once, as with slider tracking
        // on; the pane must leave that value alone while it is held.
        bar->setSliderDown(true);
        bar->setSliderPosition(20);
        QCOMPARE(bar->value(), 20);
        QTest::qWait(2500); // two updates pass while the thumb is held
        QCOMPARE(bar->value(), 20);
        // Still below 15 s shows that holding the thumb at 20 did not seek the player.
        QVERIFY(player->position() < 15000);

        bar->setSliderDown(false); // the release seeks
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 20000, MediaTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 20, MediaTimeoutMs);
        QCOMPARE(pane.playbackState(), State::Playing);
        pane.stopPreview();
    }

    // While paused the time follows a seek at once; Stop goes back to the
    // start, bar and time both.
    void pausedSeekShowsTheTime_andStopReturnsToTheStart()
    {
        RequireLongClip();
        PreviewPane &pane = Pane();
        auto *bar = Control<QSlider>(pane, "positionSlider");
        auto *time = Control<QLabel>(pane, "previewTimeLabel");
        pane.openPreview(m_longClip);
        QTRY_VERIFY_WITH_TIMEOUT(PlayingForReal(pane), MediaTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(bar->maximum(), 30, MediaTimeoutMs);
        pane.pausePreview();
        QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Paused, MediaTimeoutMs);
        // While paused the label follows the new bar value at once, with no wait, and the player
        // then seeks to at least 17000 ms.
        bar->setValue(17);
        QCOMPARE(time->text(), QStringLiteral("00:00:17"));
        QTRY_VERIFY_WITH_TIMEOUT(Player(pane)->position() >= 17000, MediaTimeoutMs);

        pane.stopPreview();
        // Plain compares: stopPreview resets bar and label before it returns.
        QCOMPARE(bar->value(), 0);
        QCOMPARE(time->text(), QStringLiteral("00:00:00"));
    }

    void unplayableFile_reportsAndNothingElseBreaks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("keepPlaying");
        // After another clip was played: the case where the player forgets
        // to report the failure.
        QTest::newRow("truncated clip after a stopped one") << QStringLiteral("truncated") << false;
        // Opening the bad file while the good one still plays, with no stop in between.
        QTest::newRow("truncated clip while one plays") << QStringLiteral("truncated") << true;
        QTest::newRow("missing file") << QStringLiteral("missing") << false;
        QTest::newRow("text named .mp4") << QStringLiteral("text") << false;
    }
    void unplayableFile_reportsAndNothingElseBreaks()
    {
        QFETCH(QString, kind);
        QFETCH(bool, keepPlaying);
        QString path;
        if (kind == QLatin1String("truncated")) {
            path = TestSupport::Fixture(QStringLiteral("truncated.mp4"));
            if (path.isEmpty())
                QSKIP("no fixture");
        } else if (kind == QLatin1String("missing")) {
            path = m_dir.path() + QStringLiteral("/no such clip.mp4");
        } else {
            path = m_dir.path() + QStringLiteral("/notes.mp4");
            QVERIFY(TestSupport::WriteFile(path, "not a video at all\n"));
        }
        // Checked after the fixture lookup, so a missing fixture skips before the long clip is
        // needed.
        RequireLongClip();

        PreviewPane &pane = Pane();
        pane.openPreview(m_longClip);
        QTRY_VERIFY_WITH_TIMEOUT(PlayingForReal(pane), MediaTimeoutMs);
        if (!keepPlaying) {
            pane.stopPreview();
            QTRY_COMPARE_WITH_TIMEOUT(pane.playbackState(), State::Stopped, MediaTimeoutMs);
        }

        QSignalSpy errors(&pane, &PreviewPane::playbackFailed);
        pane.openPreview(path);
        // With the pane's load wait set to LoadTimeoutMs, a player that never reports the failure
        // still ends in one report within this wait.
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, MediaTimeoutMs);
        // First emission, first argument: the message text.
        const QString text = errors.first().first().toString();
        // The message names the file, whatever the player said.
        QVERIFY2(text.startsWith(QStringLiteral("Cannot play \"%1\"").arg(QFileInfo(path).fileName())), qPrintable(text));
        QTRY_VERIFY(ShownError() != nullptr);
        QCOMPARE(ShownError()->text(), text);
        QTest::qWait(300); // a second report of the same failure must not follow
        QCOMPARE(errors.count(), 1);
        // A failed preview must not claim to play: Pause would act on nothing.
        QCOMPARE(pane.playbackState(), State::Stopped);
        pane.pausePreview();
        QCOMPARE(pane.playbackState(), State::Stopped);
        CloseShownErrors();

        // The pane still plays a good file afterwards, and reports nothing.
        pane.openPreview(m_longClip);
        QTRY_VERIFY_WITH_TIMEOUT(PlayingForReal(pane), MediaTimeoutMs);
        QCOMPARE(errors.count(), 1);
    }

    void everyAcceptedType_plays_data()
    {
        QTest::addColumn<QString>("fixture");
        // The last name holds a non-ASCII letter and a space, which the path handling must pass
        // through unchanged; fromUtf8 matches the UTF-8 source literal.
        for (const char *name : {"clip.avi", "clip.mpg", "clip.mpeg", "clip.mp4", "clip.wmv", "clip.mov",
                                 "clip.vob", "clip.asf", "my clïp.avi"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void everyAcceptedType_plays()
    {
        QFETCH(QString, fixture);
        const QString path = TestSupport::Fixture(fixture);
        if (path.isEmpty())
            QSKIP("no fixture");
        PreviewPane &pane = Pane();
        QSignalSpy errors(&pane, &PreviewPane::playbackFailed);
        QMediaPlayer *player = Player(pane);
        std::unique_ptr<QSignalSpy> statuses;
        // When the player already exists, the spy is made before openPreview so no early status
        // change is missed; otherwise the player appears only with the first open and the spy
        // follows it.
        if (player)
            statuses = std::make_unique<QSignalSpy>(player, &QMediaPlayer::mediaStatusChanged);
        pane.openPreview(path);
        if (!player) {
            player = Player(pane);
            QVERIFY(player);
            statuses = std::make_unique<QSignalSpy>(player, &QMediaPlayer::mediaStatusChanged);
        }
        // The clip lasts a second: it plays through to its end.
        const auto reachedEnd = [&] {
            for (const QList<QVariant> &args : std::as_const(*statuses)) {
                if (args.first().value<QMediaPlayer::MediaStatus>() == QMediaPlayer::EndOfMedia)
                    return true;
            }
            return false;
        };
        // The wait ends at EndOfMedia or at the first error; the next line then fails with the
        // error text if one came.
        QTRY_VERIFY_WITH_TIMEOUT(reachedEnd() || !errors.isEmpty(), MediaTimeoutMs);
        QVERIFY2(errors.isEmpty(), errors.isEmpty() ? "" : qPrintable(errors.first().first().toString()));
        // Reaching the end is not enough: the player must also have found a video stream.
        QVERIFY(player->hasVideo());
    }
};

int main(int argc, char **argv)
{
    // Called before the application object is made, so it takes effect before any test runs.
    preferGStreamerBackend();
    KelvaneApplication app(argc, argv);
    TestPreview t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_preview.moc"
