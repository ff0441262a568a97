/*
 * Checks that the preview pane draws real frames on an X display by grabbing the screen over its
 * video widget. initTestCase encodes a 20-second test clip into a temporary directory, and skips
 * the test when no encoder is found. The test then shows the pane, confirms the video area holds
 * one colour, opens the clip, and waits first for the player's position, then for a varied
 * picture, then for that picture to change. main prefers the GStreamer backend before the
 * application object is built.
 */
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/MediaBackend.h"
#include "tasks/ui/PreviewPane.h"

#include "TestSupport.h"

#include <QMediaPlayer>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The picture on a real X display: frames must reach the screen, not only
// the player's clock.
class TestX11Preview final : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_clip;

    static QImage GrabVideoArea(QWidget *video)
    {
        // grabWindow with window 0 takes screen coordinates, so the widget's origin is mapped to
        // global coordinates first.
        const QPoint topLeft = video->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, topLeft.x(), topLeft.y(), video->width(), video->height())
            .toImage();
    }

    static int DistinctColours(const QImage &image)
    {
        QSet<QRgb> colours;
        // Samples every second pixel each way and keeps only the top four bits of each channel, so
        // noise and blur do not count as new colours: 0x1A2B3C and 0x1F2E3D both become 0x102030.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y) & 0xF0F0F0);
        }
        return int(colours.size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString ffmpeg = TestSupport::RealEncoderPath();
        if (ffmpeg.isEmpty())
            QSKIP("no encoder to make the test clip");
        m_clip = m_dir.path() + QStringLiteral("/bars.mp4");
        QProcess p;
        p.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                         QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                         QStringLiteral("-i"), QStringLiteral("testsrc=size=160x120:rate=10:duration=20"),
                         QStringLiteral("-c:v"), QStringLiteral("mpeg4"), m_clip});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }

    void playing_showsAMovingPicture()
    {
        PreviewPane pane;
        pane.resize(320, 260);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QWidget *video = pane.findChild<QWidget *>(QStringLiteral("previewVideo"));
        QVERIFY(video);

        // Before any preview the area is plain black.
        QTest::qWait(200);
        QCOMPARE(DistinctColours(GrabVideoArea(video)), 1);

        pane.openPreview(m_clip);
        auto *player = pane.findChild<QMediaPlayer *>();
        // A clock past one second shows that playback started, so the colour checks after it test
        // only whether frames reached the screen.
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 1000, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(DistinctColours(GrabVideoArea(video)) > 4, 10000);

        const QImage first = GrabVideoArea(video);
        // Compares against the grab taken once colours first showed, so a single frozen frame
        // fails.
        QTRY_VERIFY_WITH_TIMEOUT(GrabVideoArea(video) != first, 10000);
        pane.stopPreview();
    }
};

int main(int argc, char **argv)
{
    preferGStreamerBackend();
    KelvaneApplication app(argc, argv);
    TestX11Preview t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_x11_preview.moc"
