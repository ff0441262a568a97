// The settings dialog of an installed copy: the shipped profiles and
// preferences are only read, and everything the dialog writes goes into the
// user's folder.
#include "shell/ui/SettingsDialog.h"

#include "TestSupport.h"
#include "platform/AppLayout.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/IniFile.h"
#include "shell/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

const QByteArray Shipped = "[Main]\r\nType=mp4\r\nPara=1\r\n0=Bit Rate\r\n"
                           "[Bit Rate]\r\nSort=1\r\ncmd=-b:v\r\nList=0\r\nCaption=800k\r\nValue=800k\r\n";

QString Stored(const QString &path)
{
    return IniFile::read(path).value().readString(QStringLiteral("Bit Rate"), QStringLiteral("Value"), QStringLiteral("<none>"));
}

} // namespace

class TestSettingsUserFolder final : public QObject
{
    Q_OBJECT
private slots:
    void dialogWritesOnlyIntoTheUserFolder()
    {
        QTemporaryDir prefix, config;
        const QString data = prefix.filePath(QStringLiteral("share/kelvane/"));
        QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
        QVERIFY(QDir().mkpath(data + QStringLiteral("Profiles")));
        QVERIFY(WriteFile(data + QStringLiteral("Profiles/A.kvp"), Shipped));
        QVERIFY(WriteFile(data + QStringLiteral("Preferences.ini"), "[Main]\r\nVersion=2.5\r\n"));
        const AppLayout layout = AppLayout::detect(prefix.filePath(QStringLiteral("bin")), config.path());
        QVERIFY(layout.installed);
        QVERIFY(layout.prepareUserData());
        const QString own = layout.userProfileDir() + QStringLiteral("A.kvp");

        QMainWindow mainWindow;
        mainWindow.show();
        Settings settings(layout);
        QVERIFY(settings.loadGeneral().ok());
        SettingsDialog form(settings, {QStringLiteral("A")}, &mainWindow);
        QString offeredDir;
        form.setSaveFileAsker([&offeredDir](QWidget *, const QString &initialDir, const SettingsDialog::PathCallback &chosen) {
            offeredDir = initialDir;
            chosen(initialDir + QStringLiteral("Mine.kvp"));
        });

        // OK on a shipped profile makes the user's copy of it.
        form.showProfilesPage(layout.defaultOutputDir, 0);
        form.videoEditor()->setValue(QStringLiteral("Bit Rate"), QStringLiteral("1200k"));
        form.okButton()->click();
        QCOMPARE(Stored(own), QStringLiteral("1200k"));

        // Opened again with the profile still on show, the copy is what a
        // further OK saves into.
        form.showGeneralPage(layout.defaultOutputDir, 0);
        form.videoEditor()->setValue(QStringLiteral("Bit Rate"), QStringLiteral("1500k"));
        form.okButton()->click();
        QCOMPARE(Stored(own), QStringLiteral("1500k"));

        // "Save as..." offers the user's folder.
        form.showProfilesPage(layout.defaultOutputDir, 0);
        QCOMPARE(form.videoEditor()->value(QStringLiteral("Bit Rate")), QStringLiteral("1500k"));
        form.saveAsButton()->click();
        QCOMPARE(offeredDir, layout.userProfileDir());
        QCOMPARE(Stored(offeredDir + QStringLiteral("Mine.kvp")), QStringLiteral("1500k"));
        form.okButton()->click();

        // The preferences went to the user's file; the shipped tree is as it came.
        QVERIFY(ReadFile(layout.preferencesFile()).contains("Output Path="));
        QCOMPARE(ReadFile(data + QStringLiteral("Profiles/A.kvp")), Shipped);
        QCOMPARE(ReadFile(data + QStringLiteral("Preferences.ini")), QByteArray("[Main]\r\nVersion=2.5\r\n"));
        QCOMPARE(QDir(data + QStringLiteral("Profiles")).entryList(QDir::Files), QStringList{QStringLiteral("A.kvp")});
    }
};

int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TestSettingsUserFolder t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_settings_userfolder.moc"
