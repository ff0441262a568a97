// Renders the main window on a real X display with a few tasks and a shipped
// profile loaded, and checks that what reaches the screen is a drawn window,
// not a blank one. The picture is kept in the build folder for a person to
// look at (build/test-artifacts/mainwindow.png).
#include "tst_mainwindow_fixture.h"

#include "platform/ui/KelvaneStyle.h"
#include "shell/ProgramVersion.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>

using namespace MainWindowFixture;

namespace {

// The value of a text property of an X window as xprop prints it (quoted);
// empty when xprop is missing or the property is not set.
QString WindowProperty(WId window, const QString &name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), name});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return QString();
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype equals = line.indexOf(QStringLiteral(" = "));
    return equals < 0 ? QString() : line.mid(equals + 3);
}

} // namespace

class TestScreenshot final : public QObject
{
    Q_OBJECT
private slots:
    void mainWindow_isDrawn()
    {
        if (TestSupport::RealEncoderPath().isEmpty())
            QSKIP("no encoder on PATH");
        applyKelvaneStyle(*qApp);
        AppFolder folder;
        const QString shipped = QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles/");
        for (const QString &name : QDir(shipped).entryList({QStringLiteral("*.kvp")}, QDir::Files))
            QFile::copy(shipped + name, folder.appDir + QStringLiteral("Profiles/") + name);

        const QStringList inputs = {TestSupport::Fixture(QStringLiteral("clip.mp4")),
                                    TestSupport::Fixture(QStringLiteral("clip.avi")),
                                    TestSupport::Fixture(QStringLiteral("clip.vob"))};
        auto form = MakeForm(folder.appDir, inputs);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), 20000);
        QCOMPARE(form->tasks()->taskCount(), 3);
        QVERIFY(control<QComboBox>(*form, "profileCombo")->count() > 0);
        const QString title = QStringLiteral("Kelvane V") + programVersion();
        QCOMPARE(form->windowTitle(), title);
        QTest::qWait(300);

        // What the window system shows is the caption exactly, nothing appended.
        const QString netName = WindowProperty(form->winId(), QStringLiteral("_NET_WM_NAME"));
        if (netName.isEmpty())
            QSKIP("xprop cannot read the window's name");
        QCOMPARE(netName, QLatin1Char('"') + title + QLatin1Char('"'));
        QCOMPARE(WindowProperty(form->winId(), QStringLiteral("WM_NAME")), QLatin1Char('"') + title + QLatin1Char('"'));

        QScreen *screen = QGuiApplication::primaryScreen();
        const QImage shot = screen->grabWindow(form->winId()).toImage();
        QVERIFY(!shot.isNull());
        QDir().mkpath(QStringLiteral(KELVANE_BUILD_DIR "/test-artifacts"));
        shot.save(QStringLiteral(KELVANE_BUILD_DIR "/test-artifacts/mainwindow.png"));

        // A blank window has one or two colours; a drawn one, with icons,
        // text and a list, has many.
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 50, qPrintable(QStringLiteral("only %1 colours").arg(colours.size())));
        QVERIFY(shot.width() >= 700 && shot.height() >= 500);
        form->close();
    }
};

MAINWINDOW_TEST_MAIN(TestScreenshot)
#include "tst_x11_screenshot.moc"
