// Failures reach the user as a message in the error display, carried back
// as a result by the operation that failed; nothing is thrown through the
// event loop, and the loop goes on.
#include "platform/ui/ErrorDisplay.h"
#include "shell/Settings.h"
#include "shell/ui/SettingsDialog.h"

#include "ShownError.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using TestSupport::ShownError;

class TestErrorDisplay final : public QObject
{
    Q_OBJECT
private slots:
    void failedResult_isShown()
    {
        QVERIFY(showIfFailed(Result<int>(3)));
        QVERIFY(ShownError() == nullptr);
        QVERIFY(!showIfFailed(Result<void>(Failure{QStringLiteral("Cannot write /x/Preferences.ini: Permission denied")})));
        QTRY_VERIFY(ShownError() != nullptr);
        QCOMPARE(ShownError()->text(), QStringLiteral("Cannot write /x/Preferences.ini: Permission denied"));
        ShownError()->close();
    }

    // The settings dialog's OK stores the preferences in a folder that
    // cannot take them: the click shows the reason, naming the file, the
    // dialog stays open, and the window goes on serving events.
    void failingPreferencesSave_reachesTheUserAsAMessage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder that is not there takes no file, for root as for anyone.
        const QString appDir = dir.filePath(QStringLiteral("gone")) + QLatin1Char('/');
        QMainWindow mainWindow;
        mainWindow.show();
        Settings settings(appDir);
        QVERIFY(settings.loadGeneral().ok());
        SettingsDialog form(settings, QStringList(), &mainWindow);
        form.showGeneralPage(dir.path() + QLatin1Char('/'), -1);
        QTRY_VERIFY(form.isVisible());

        QTest::mouseClick(form.okButton(), Qt::LeftButton);
        QTRY_VERIFY(ShownError() != nullptr);
        const QString text = ShownError()->text();
        QVERIFY2(text.contains(appDir + QStringLiteral("Preferences.ini")), qPrintable(text));
        QVERIFY(form.isVisible());
        ShownError()->close();

        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        QTRY_VERIFY(fired);
    }
};

int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TestErrorDisplay t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_errordisplay.moc"
