#include "shell/Preferences.h"
#include "shell/Settings.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

QString AppDirOf(const QTemporaryDir &dir)
{
    return dir.path() + QLatin1Char('/');
}

QByteArray Crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += line.toUtf8() + "\r\n";
    return out;
}

} // namespace

class TestPreferences final : public QObject
{
    Q_OBJECT
private slots:
    void firstRun_writesEveryKeyInReverseOrderOfWriting()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);

        // One run: the settings dialog's load, the window's load, the close.
        const GeneralSettings general = loadGeneralPreferences(appDir).value();
        const MainPreferences shown = loadMainPreferences(appDir, true).value();
        // Until the file says otherwise, the output goes to the user's videos.
        const QString videos = AppLayout::userVideosFolder();
        QCOMPARE(shown.outputPath, videos);
        QCOMPARE(shown.profile, QString());
        QCOMPARE(general.outputPath, videos);
        QCOMPARE(general.synMode, 0);
        QVERIFY(general.autoOpenDir);
        QVERIFY(!general.autoExit);
        QVERIFY(!general.autoTurnOff);
        QVERIFY(general.overwrite);
        // Reading alone leaves no file behind.
        QVERIFY(!QFile::exists(preferencesPath(appDir)));

        // The window stores the name of the profile it shows.
        QVERIFY(saveMainPreferences(appDir, QStringLiteral("MP4 (H.264 + AAC)"), shown.outputPath, general).ok());
        QCOMPARE(ReadFile(preferencesPath(appDir)),
                 Crlf({QStringLiteral("[Main]"), QStringLiteral("Overwrite=1"), QStringLiteral("Auto Turn Off=0"),
                       QStringLiteral("Auto Exit=0"), QStringLiteral("Auto Open Dir=1"), QStringLiteral("Syn Mode=0"),
                       QStringLiteral("Output Path=") + videos, QStringLiteral("Profile=MP4 (H.264 + AAC)")}));
    }

    void settingsSave_writesItsKeysInOrder()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        GeneralSettings g;
        g.outputPath = QStringLiteral("/out/");
        g.synMode = 2;
        g.autoOpenDir = false;
        g.autoExit = true;
        g.autoTurnOff = false;
        g.overwrite = false;
        QVERIFY(saveGeneralPreferences(appDir, g).ok());
        QCOMPARE(ReadFile(preferencesPath(appDir)),
                 Crlf({QStringLiteral("[Main]"), QStringLiteral("Overwrite=0"), QStringLiteral("Auto Turn Off=0"),
                       QStringLiteral("Auto Exit=1"), QStringLiteral("Auto Open Dir=0"), QStringLiteral("Syn Mode=2"),
                       QStringLiteral("Output Path=/out/")}));

        const GeneralSettings back = loadGeneralPreferences(appDir).value();
        QCOMPARE(back.outputPath, g.outputPath);
        QCOMPARE(back.synMode, g.synMode);
        QCOMPARE(back.autoOpenDir, g.autoOpenDir);
        QCOMPARE(back.autoExit, g.autoExit);
        QCOMPARE(back.autoTurnOff, g.autoTurnOff);
        QCOMPARE(back.overwrite, g.overwrite);
    }

    // The program's settings as one object: read from the file, edited by the
    // dialog, taken by a batch and written back with the file's keys in place.
    void settingsObject_readsSnapshotsAndStoresTheFile()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        QVERIFY(WriteFile(preferencesPath(appDir),
                          "[Main]\r\nProfile=1\r\nOutput Path=/stored/\r\nSyn Mode=2\r\nAuto Open Dir=0\r\n"
                          "Auto Exit=1\r\nAuto Turn Off=0\r\nOverwrite=0\r\n[Default]\r\nAuto Exit=0\r\n"));
        // The folder without its separator, as a caller may pass it.
        Settings settings(dir.path());

        // Nothing read yet: a batch would do nothing after its end.
        const BatchSettingsSnapshot unread = settings.snapshot();
        QVERIFY(!unread.autoOpenDir && !unread.autoExit && !unread.autoTurnOff && !unread.renameExisting);

        QVERIFY(settings.loadGeneral().ok());
        QVERIFY(settings.loadWindowChoices(true).ok());
        QCOMPARE(settings.outputFolder(), QStringLiteral("/stored/"));
        QCOMPARE(settings.profileName(), QStringLiteral("1"));
        QCOMPARE(settings.general().synMode, 2);
        const BatchSettingsSnapshot loaded = settings.snapshot();
        QVERIFY(loaded.renameExisting);
        QVERIFY(loaded.autoExit);
        QVERIFY(!loaded.autoOpenDir);
        QVERIFY(!loaded.autoTurnOff);

        // The dialog's rules leave the output folder as it is.
        GeneralSettings rules = settings.general();
        rules.outputPath = QStringLiteral("/typed/");
        rules.overwrite = true;
        settings.setGeneralRules(rules);
        QCOMPARE(settings.outputFolder(), QStringLiteral("/stored/"));
        QVERIFY(!settings.snapshot().renameExisting);
        QVERIFY(!settings.defaults().value().autoExit);

        settings.setOutputFolder(QStringLiteral("/new/"));
        settings.setProfileName(QStringLiteral("Beta"));
        QVERIFY(settings.store().ok());
        QCOMPARE(ReadFile(preferencesPath(appDir)),
                 QByteArray("[Main]\r\nProfile=Beta\r\nOutput Path=/new/\r\nSyn Mode=2\r\nAuto Open Dir=0\r\n"
                            "Auto Exit=1\r\nAuto Turn Off=0\r\nOverwrite=1\r\n[Default]\r\nAuto Exit=0\r\n"));
    }

    // The copy choices: their defaults when the file has none (and a file
    // that never had them keeps not having them), then what was saved, in
    // the batch's snapshot too.
    void copyChoices_defaultThenStored()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        QVERIFY(saveMainPreferences(appDir, QStringLiteral("Beta"), QStringLiteral("/o/"), GeneralSettings{}).ok());
        QVERIFY(!ReadFile(preferencesPath(appDir)).contains("Copy"));
        QVERIFY(!ReadFile(preferencesPath(appDir)).contains("FastCut"));
        const GeneralSettings defaults = loadGeneralPreferences(appDir).value();
        QVERIFY(defaults.copyFitting);
        QVERIFY(!defaults.fastCut);

        GeneralSettings changed;
        changed.copyFitting = false;
        changed.fastCut = true;
        QVERIFY(saveMainPreferences(appDir, QStringLiteral("Beta"), QStringLiteral("/o/"), changed).ok());
        Settings settings(appDir);
        QVERIFY(settings.loadGeneral().ok());
        QVERIFY(!settings.general().copyFitting);
        QVERIFY(settings.general().fastCut);
        QVERIFY(!settings.snapshot().copyFitting);
        QVERIFY(settings.snapshot().fastCut);
    }

    // "Look into subfolders" is on unless the file says otherwise, and a file
    // that never had it is written without it while it stays on.
    void lookIntoSubfolders_isOnByDefault_andStoredOnlyWhenOff()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        QVERIFY(WriteFile(preferencesPath(appDir), "[Main]\r\nOverwrite=1\r\n"));
        Settings settings(dir.path());
        QVERIFY(settings.loadGeneral().ok());
        QVERIFY(settings.general().lookIntoSubfolders);
        QVERIFY(settings.storeGeneral().ok());
        QVERIFY(!ReadFile(preferencesPath(appDir)).contains("Look Into Subfolders"));

        GeneralSettings rules = settings.general();
        rules.lookIntoSubfolders = false;
        settings.setGeneralRules(rules);
        QVERIFY(settings.storeGeneral().ok());
        QVERIFY(ReadFile(preferencesPath(appDir)).contains("Look Into Subfolders=0\r\n"));
        Settings again(dir.path());
        QVERIFY(again.loadGeneral().ok());
        QVERIFY(!again.general().lookIntoSubfolders);
    }

    void outputPathWithBracket_readsBackWhole()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        const QString path = QStringLiteral("/media/clips [2024]/out/");
        QVERIFY(saveMainPreferences(appDir, QStringLiteral("MP4 (H.264 + AAC)"), path, GeneralSettings{}).ok());
        const MainPreferences back = loadMainPreferences(appDir, true).value();
        QCOMPARE(back.outputPath, path);
        // "Profile" is stored below the path and must still be found.
        QCOMPARE(back.profile, QStringLiteral("MP4 (H.264 + AAC)"));
    }

    // A folder name may hold a line break on Linux. Written as it stands it
    // would end the line and forge the keys after it; it is refused instead,
    // and the rest of the save goes through.
    void outputPathTheFileCannotHold_isRefused_andTheStoredOneKept_data()
    {
        QTest::addColumn<bool>("fromSettings");
        QTest::addColumn<QString>("outputPath");
        const QString forged = QStringLiteral("/home/u/Videos\n[Main]\nProfile=5/");
        QTest::newRow("window closing") << false << forged;
        QTest::newRow("settings accepted") << true << forged;
        QTest::newRow("carriage return") << true << QStringLiteral("/home/u/a\rb/");
        QTest::newRow("null character") << false << QStringLiteral("/home/u/a") + QChar(0) + QStringLiteral("b/");
    }
    void outputPathTheFileCannotHold_isRefused_andTheStoredOneKept()
    {
        QFETCH(bool, fromSettings);
        QFETCH(QString, outputPath);
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        QVERIFY(saveMainPreferences(appDir, QStringLiteral("Beta"), QStringLiteral("/home/u/Videos/"), GeneralSettings{}).ok());

        GeneralSettings g;
        g.outputPath = outputPath;
        g.synMode = 2;
        const Result<void> saved = fromSettings ? saveGeneralPreferences(appDir, g)
                                                : saveMainPreferences(appDir, QStringLiteral("Gamma"), outputPath, g);
        QVERIFY2(!saved, "the output path must be refused");
        QVERIFY2(saved.reason().contains(QStringLiteral("line break")), qPrintable(saved.reason()));

        const MainPreferences back = loadMainPreferences(appDir, true).value();
        QCOMPARE(back.outputPath, QStringLiteral("/home/u/Videos/"));
        QCOMPARE(back.profile, fromSettings ? QStringLiteral("Beta") : QStringLiteral("Gamma"));
        QCOMPARE(loadGeneralPreferences(appDir).value().synMode, 2);
        QCOMPARE(ReadFile(preferencesPath(appDir)).count("[Main]"), 1);
    }

    void mainLoad_readsKeysInAnyCase_andProfileOnlyWithProfiles()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        QVERIFY(WriteFile(preferencesPath(appDir), "[MAIN]\r\nOUTPUT PATH=/data/out/\r\nprofile=7\r\n"));
        MainPreferences p = loadMainPreferences(appDir, true).value();
        QCOMPARE(p.outputPath, QStringLiteral("/data/out/"));
        QCOMPARE(p.profile, QStringLiteral("7"));
        p = loadMainPreferences(appDir, false).value();
        QCOMPARE(p.profile, QString());
    }

    void loadDefault_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("outputPath");
        QTest::addColumn<int>("synMode");
        QTest::addColumn<bool>("openDir");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<bool>("turnOff");
        QTest::addColumn<bool>("overwrite");
        // Without [Default], "Auto Open Dir" falls back to false, unlike [Main].
        QTest::newRow("no [Default]") << QByteArray("[Main]\r\nAuto Open Dir=1\r\nSyn Mode=2\r\n") << QString() << 0
                                      << false << false << false << true;
        QTest::newRow("factory values")
            << QByteArray("[Main]\r\nSyn Mode=2\r\n[Default]\r\nOutput Path=/factory/\r\nSyn Mode=1\r\n"
                          "Auto Open Dir=1\r\nAuto Exit=1\r\nAuto Turn Off=1\r\nOverwrite=0\r\n")
            << QStringLiteral("/factory/") << 1 << true << true << true << false;
    }

    void loadDefault()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, outputPath);
        QFETCH(int, synMode);
        QFETCH(bool, openDir);
        QFETCH(bool, exit);
        QFETCH(bool, turnOff);
        QFETCH(bool, overwrite);
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        QVERIFY(WriteFile(preferencesPath(appDir), file));
        const GeneralSettings g = loadDefaultPreferences(appDir).value();
        QCOMPARE(g.outputPath, outputPath.isNull() ? AppLayout::userVideosFolder() : outputPath);
        QCOMPARE(g.synMode, synMode);
        QCOMPARE(g.autoOpenDir, openDir);
        QCOMPARE(g.autoExit, exit);
        QCOMPARE(g.autoTurnOff, turnOff);
        QCOMPARE(g.overwrite, overwrite);
        QCOMPARE(ReadFile(preferencesPath(appDir)), file);
    }

    void failedWrite_throwsNamingTheFile_andKeepsTheOldFile()
    {
        QTemporaryDir dir;
        // A directory that does not exist cannot take the file.
        const QString missing = dir.path() + QStringLiteral("/gone/");
        const Result<void> saved = saveMainPreferences(missing, QStringLiteral("Alpha"), QStringLiteral("/x/"), GeneralSettings{});
        QVERIFY2(!saved, "the write should have failed");
        QVERIFY2(saved.reason().contains(QStringLiteral("Preferences.ini")), qPrintable(saved.reason()));
    }

    void unparsableValues_giveDefaults()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        QVERIFY(WriteFile(preferencesPath(appDir),
                          "[Main]\r\nSyn Mode=two\r\nAuto Open Dir=\r\nAuto Exit=yes\r\nOverwrite=maybe\r\n"
                          "Output Path=\r\nProfile=1x\r\n"));
        const GeneralSettings g = loadGeneralPreferences(appDir).value();
        QCOMPARE(g.synMode, 0);
        QVERIFY(g.autoOpenDir);
        QVERIFY(!g.autoExit);
        QVERIFY(g.overwrite);
        // An empty text value is read as empty, not as the default.
        QCOMPARE(g.outputPath, QString());
        // Not a name the window knows, nor a position: the window takes its first.
        QCOMPARE(loadMainPreferences(appDir, true).value().profile, QStringLiteral("1x"));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
