// Files a later start of the program hands over to the running window.
#include "tst_mainwindow_fixture.h"

#include <QTest>

using namespace MainWindowFixture;

class TestMainWindowHandOver final : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        CloseMessages();
    }

    void handedOverNames_areAddedAsStartUpInputsAre()
    {
        AppFolder folder;
        QTemporaryDir inputs;
        QVERIFY(QDir().mkpath(inputs.filePath(QStringLiteral("folder"))));
        const QString file = inputs.filePath(QStringLiteral("a.mp4"));
        const QString inFolder = inputs.filePath(QStringLiteral("folder/b.avi"));
        const QString missing = inputs.filePath(QStringLiteral("gone.mp4"));
        QVERIFY(TestSupport::WriteFile(file, "x"));
        QVERIFY(TestSupport::WriteFile(inFolder, "x"));

        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->addHandedOverInputs({file, inputs.filePath(QStringLiteral("folder")), missing});

        QTRY_COMPARE(InputFiles(*form), (QStringList{file, inFolder}));
        // What could not be added is said at once: the window is showing.
        QMessageBox *box = ShownMessage();
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("notAddedMessage"));
        QVERIFY2(box->text().contains(QStringLiteral("gone.mp4")), qPrintable(box->text()));
    }

    // Names handed over during a batch wait for its end: see
    // tst_conversionsession.
};

int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TestMainWindowHandOver t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_mainwindow_handover.moc"
