// Several conversions at once as the user meets them: the General page's
// setting and its storage, and the task list while two tasks convert; and the
// page's copy choices beside it.
#include "tst_mainwindow_fixture.h"

#include "BatchTest.h"
#include "engine/BatchRunner.h"
#include "shell/Preferences.h"
#include "shell/Settings.h"
#include "shell/ui/SettingsDialog.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QSpinBox>
#include <QTest>
#include <QThread>

using namespace MainWindowFixture;

namespace {

struct Dialog {
    QTemporaryDir dir;
    QString appDir = dir.path() + QLatin1Char('/');
    QMainWindow mainWindow;
    Settings settings{appDir};
    std::unique_ptr<SettingsDialog> form;

    explicit Dialog(const QByteArray &preferences)
    {
        if (!preferences.isNull())
            TestSupport::WriteFile(PreferencesPath(), preferences);
        QVERIFY(settings.loadGeneral().ok());
        form = std::make_unique<SettingsDialog>(settings, QStringList(), &mainWindow);
    }
    QString PreferencesPath() const { return appDir + QStringLiteral("Preferences.ini"); }
};

int Cores()
{
    return qMax(1, QThread::idealThreadCount());
}

} // namespace

class TestConversionsAtOnce final : public QObject
{
    Q_OBJECT
private slots:
    // From 1 to the machine's cores; whatever the file holds, the page shows
    // a count this machine can run.
    void settingRangeAndStoredValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("shown");
        QTest::newRow("no file") << QByteArray() << 1;
        QTest::newRow("stored 2") << QByteArray("[Main]\r\nConversionsAtOnce=2\r\n") << qMin(2, Cores());
        QTest::newRow("zero") << QByteArray("[Main]\r\nConversionsAtOnce=0\r\n") << 1;
        QTest::newRow("negative") << QByteArray("[Main]\r\nConversionsAtOnce=-3\r\n") << 1;
        QTest::newRow("more than the cores") << QByteArray("[Main]\r\nConversionsAtOnce=4096\r\n") << Cores();
        QTest::newRow("garbage") << QByteArray("[Main]\r\nConversionsAtOnce=two\r\n") << 1;
    }
    void settingRangeAndStoredValues()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, shown);
        Dialog d(file);
        QSpinBox *box = d.form->conversionsAtOnceBox();
        QCOMPARE(box->minimum(), 1);
        QCOMPARE(box->maximum(), Cores());
        QCOMPARE(box->value(), shown);
        QCOMPARE(d.settings.snapshot().conversionsAtOnce, shown);
        QCOMPARE(d.form->findChild<QLabel *>(QStringLiteral("conversionsAtOnceCaption"))->text(),
                 QStringLiteral("Conversions at once:"));
    }

    // The page is live like its other rules, OK stores the count, and a file
    // that never had the setting keeps its lines while it stays at 1.
    void changeIsLiveAndStored()
    {
        Dialog d(QByteArray("[Main]\r\nOverwrite=1\r\n"));
        d.form->showGeneralPage(d.appDir);
        d.form->okButton()->click();
        QVERIFY(!TestSupport::ReadFile(d.PreferencesPath()).contains("ConversionsAtOnce"));

        if (Cores() < 2)
            QSKIP("one core: nothing to choose");
        d.form->showGeneralPage(d.appDir);
        d.form->conversionsAtOnceBox()->setValue(2);
        QCOMPARE(d.settings.snapshot().conversionsAtOnce, 2);
        d.form->okButton()->click();
        QVERIFY(TestSupport::ReadFile(d.PreferencesPath()).contains("ConversionsAtOnce=2\r\n"));
        QCOMPARE(loadGeneralPreferences(d.appDir).value().conversionsAtOnce, 2);

        // Back to 1 is written, not left at 2.
        d.form->showGeneralPage(d.appDir);
        d.form->conversionsAtOnceBox()->setValue(1);
        d.form->okButton()->click();
        QVERIFY(TestSupport::ReadFile(d.PreferencesPath()).contains("ConversionsAtOnce=1\r\n"));
    }

    // "Copy streams that already fit" is on and "Fast cut at keyframes" off
    // until the user changes them; a change is live for the next batch and
    // OK stores it.
    void copyChoices_liveAndStored()
    {
        Dialog d(QByteArray("[Main]\r\nOverwrite=1\r\n"));
        d.form->showGeneralPage(d.appDir);
        auto *copy = d.form->findChild<QCheckBox *>(QStringLiteral("copyFittingCheckBox"));
        auto *fastCut = d.form->findChild<QCheckBox *>(QStringLiteral("fastCutCheckBox"));
        QVERIFY(copy && fastCut);
        QCOMPARE(copy->text(), QStringLiteral("Copy streams that already fit"));
        QCOMPARE(fastCut->text(), QStringLiteral("Fast cut at keyframes"));
        QVERIFY(copy->isChecked());
        QVERIFY(!fastCut->isChecked());
        QVERIFY(copy->isVisible() && fastCut->isVisible());

        copy->click();
        fastCut->click();
        QVERIFY(!d.settings.snapshot().copyFitting);
        QVERIFY(d.settings.snapshot().fastCut);
        d.form->okButton()->click();
        const GeneralSettings stored = loadGeneralPreferences(d.appDir).value();
        QVERIFY(!stored.copyFitting);
        QVERIFY(stored.fastCut);
    }

    // Two at once: both converting rows show their own percentage, the label
    // names the task that started first, the third waits as "OK".
    void rowsShowTheirOwnPercentage()
    {
        AppFolder folder{{{QStringLiteral("MP4"), QStringLiteral("mp4")}}};
        // The scripted encoder stands beside the program in the encoder's place.
        const QString encoder = folder.appDir + QStringLiteral("wmaspi.dll");
        QVERIFY(QFile::copy(TestSupport::FakeEncoderPath(), encoder));
        QFile::setPermissions(encoder, QFile::permissions(encoder) | QFile::ExeOwner);
        QTemporaryDir scripts;
        qputenv("KELVANE_FAKE_SCRIPT_DIR", scripts.path().toUtf8());
        const QStringList percents{"42", "7", "0"};
        for (int i = 0; i < 3; ++i) {
            TestSupport::WriteFile(scripts.filePath(QStringLiteral("%1.avi.script").arg(i)),
                                   QStringLiteral("write banner\\n\nsleep 300\nwrite Input\\n\nsleep 300\n"
                                                  "write time=00:00:00.%1 \\r\nsleep 1500\noutput x\nexit 0\n")
                                       .arg(percents.at(i).rightJustified(2, QLatin1Char('0')))
                                       .toUtf8());
        }
        QTemporaryDir out;
        {
            auto form = MakeForm(folder.appDir);
            form->show();
            control<QComboBox>(*form, "profileCombo")->setCurrentIndex(0);
            form->loadSelectedProfile();
            control<QLineEdit>(*form, "outputFolderEdit")->setText(out.path() + QLatin1Char('/'));
            GeneralSettings general = form->settingsDialog()->generalPage();
            general.autoOpenDir = general.autoExit = general.autoTurnOff = false;
            general.conversionsAtOnce = 2;
            form->settingsDialog()->setGeneralPage(general);
            for (int i = 0; i < 3; ++i)
                BatchTest::AddTask(*form->tasks(), scripts.filePath(QStringLiteral("%1.avi").arg(i)),
                                   QStringLiteral("00:00:01"));
            const auto shown = [&form] {
                QStringList texts;
                for (int row = 0; row < form->tasks()->taskCount(); ++row)
                    texts << form->tasks()->index(row, TaskListModel::StatusColumn).data().toString();
                return texts;
            };

            form->startBatch();
            QTRY_COMPARE_WITH_TIMEOUT(shown(), (QStringList{"Converting 42%", "Converting 7%", "OK"}), 10000);
            QCOMPARE(form->progressPanel()->convertingFile(), QStringLiteral("0.avi"));
            QCOMPARE(form->progressPanel()->currentPercent(), 42);
            QTRY_COMPARE_WITH_TIMEOUT(shown(), (QStringList{"Complete", "Complete", "Complete"}), 20000);
            form->session()->runner()->abort();
            CloseMessages();
        }
        qunsetenv("KELVANE_FAKE_SCRIPT_DIR");
    }
};

QTEST_MAIN(TestConversionsAtOnce)
#include "tst_conversionsatonce.moc"
