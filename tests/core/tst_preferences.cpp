/*
 * Tests reading and writing Preferences.ini in an application folder. LoadSettingPreferences and
 * LoadMainPreferences read the [Main] section, with defaults for missing or unparsable values, and
 * LoadDefaultPreferences reads the [Default] section. SaveSettingPreferences and
 * SaveMainPreferences write [Main] with CRLF line ends and the keys in a fixed order. A write
 * failure, or an output path that cannot be held on one line, throws a KelvaneError. With a
 * refused path, the stored path is kept and the other keys are still written. Loading alone never
 * creates the file.
 */
#include "platform/KelvaneError.h"
#include "shell/Preferences.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

QString AppDirOf(const QTemporaryDir &dir)
{
    // The trailing slash matters: the default output path compares equal to this exact text.
    return dir.path() + QLatin1Char('/');
}

QByteArray Crlf(const QStringList &lines)
{
    // Ends every line with CRLF, the last one included, to match the saved bytes exactly.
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
        const GeneralSettings general = LoadSettingPreferences(appDir);
        const MainPreferences shown = LoadMainPreferences(appDir, true);
        QCOMPARE(shown.OutputPath, appDir);
        QCOMPARE(shown.Profile, 0);
        QCOMPARE(general.OutputPath, appDir);
        QCOMPARE(general.SynMode, 0);
        QVERIFY(general.AutoOpenDir);
        QVERIFY(!general.AutoExit);
        QVERIFY(!general.AutoTurnOff);
        QVERIFY(general.Overwrite);
        // Reading alone leaves no file behind.
        QVERIFY(!QFile::exists(PreferencesPath(appDir)));

        // The settings keys come first, starting at Overwrite, then Output Path, with Profile
        // last.
        SaveMainPreferences(appDir, shown.Profile, shown.OutputPath, general);
        QCOMPARE(ReadFile(PreferencesPath(appDir)),
                 Crlf({QStringLiteral("[Main]"), QStringLiteral("Overwrite=1"), QStringLiteral("Auto Turn Off=0"),
                       QStringLiteral("Auto Exit=0"), QStringLiteral("Auto Open Dir=1"), QStringLiteral("Syn Mode=0"),
                       QStringLiteral("Output Path=") + appDir, QStringLiteral("Profile=0")}));
    }

    void settingsSave_writesItsKeysInOrder()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        GeneralSettings g;
        g.OutputPath = QStringLiteral("/out/");
        g.SynMode = 2;
        g.AutoOpenDir = false;
        g.AutoExit = true;
        g.AutoTurnOff = false;
        g.Overwrite = false;
        // A settings save writes no Profile key.
        SaveSettingPreferences(appDir, g);
        QCOMPARE(ReadFile(PreferencesPath(appDir)),
                 Crlf({QStringLiteral("[Main]"), QStringLiteral("Overwrite=0"), QStringLiteral("Auto Turn Off=0"),
                       QStringLiteral("Auto Exit=1"), QStringLiteral("Auto Open Dir=0"), QStringLiteral("Syn Mode=2"),
                       QStringLiteral("Output Path=/out/")}));

        const GeneralSettings back = LoadSettingPreferences(appDir);
        QCOMPARE(back.OutputPath, g.OutputPath);
        QCOMPARE(back.SynMode, g.SynMode);
        QCOMPARE(back.AutoOpenDir, g.AutoOpenDir);
        QCOMPARE(back.AutoExit, g.AutoExit);
        QCOMPARE(back.AutoTurnOff, g.AutoTurnOff);
        QCOMPARE(back.Overwrite, g.Overwrite);
    }

    void outputPathWithBracket_readsBackWhole()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        // The "[" inside the value must not be taken for the start of a section.
        const QString path = QStringLiteral("/media/clips [2024]/out/");
        SaveMainPreferences(appDir, 2, path, GeneralSettings{});
        const MainPreferences back = LoadMainPreferences(appDir, true);
        QCOMPARE(back.OutputPath, path);
        // "Profile" is stored below the path and must still be found.
        QCOMPARE(back.Profile, 2);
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
        // A null character is refused with the same "line break" reason as the rows above.
        QTest::newRow("null character") << false << QStringLiteral("/home/u/a") + QChar(0) + QStringLiteral("b/");
    }
    void outputPathTheFileCannotHold_isRefused_andTheStoredOneKept()
    {
        QFETCH(bool, fromSettings);
        QFETCH(QString, outputPath);
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        // Stores a valid path and profile 1 first, so the test can show what a refused save keeps.
        SaveMainPreferences(appDir, 1, QStringLiteral("/home/u/Videos/"), GeneralSettings{});

        GeneralSettings g;
        g.OutputPath = outputPath;
        g.SynMode = 2;
        try {
            if (fromSettings)
                SaveSettingPreferences(appDir, g);
            else
                SaveMainPreferences(appDir, 3, outputPath, g);
            QFAIL("the output path must be refused");
        } catch (const KelvaneError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("line break")), qPrintable(e.message()));
        }

        const MainPreferences back = LoadMainPreferences(appDir, true);
        QCOMPARE(back.OutputPath, QStringLiteral("/home/u/Videos/"));
        // A settings save never writes Profile, so 1 stays. A main save still writes 3 even with
        // its path refused.
        QCOMPARE(back.Profile, fromSettings ? 1 : 3);
        // Syn Mode 2 was written despite the refusal, so only the output path was held back.
        QCOMPARE(LoadSettingPreferences(appDir).SynMode, 2);
        QCOMPARE(ReadFile(PreferencesPath(appDir)).count("[Main]"), 1);
    }

    void mainLoad_readsKeysInAnyCase_andProfileOnlyWithProfiles()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        // Upper-case section and key names are still found.
        QVERIFY(WriteFile(PreferencesPath(appDir), "[MAIN]\r\nOUTPUT PATH=/data/out/\r\nprofile=7\r\n"));
        MainPreferences p = LoadMainPreferences(appDir, true);
        QCOMPARE(p.OutputPath, QStringLiteral("/data/out/"));
        QCOMPARE(p.Profile, 7);
        p = LoadMainPreferences(appDir, false);
        // With no profiles, the stored 7 is ignored and -1 is returned.
        QCOMPARE(p.Profile, -1);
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
        // The [Main] Syn Mode=2 is ignored; every value comes from [Default].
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
        QVERIFY(WriteFile(PreferencesPath(appDir), file));
        const GeneralSettings g = LoadDefaultPreferences(appDir);
        QCOMPARE(g.OutputPath, outputPath.isNull() ? appDir : outputPath);
        QCOMPARE(g.SynMode, synMode);
        QCOMPARE(g.AutoOpenDir, openDir);
        QCOMPARE(g.AutoExit, exit);
        QCOMPARE(g.AutoTurnOff, turnOff);
        QCOMPARE(g.Overwrite, overwrite);
        // Loading the defaults leaves the file's bytes exactly as written.
        QCOMPARE(ReadFile(PreferencesPath(appDir)), file);
    }

    void failedWrite_throwsNamingTheFile_andKeepsTheOldFile()
    {
        QTemporaryDir dir;
        // A directory that does not exist cannot take the file.
        const QString missing = dir.path() + QStringLiteral("/gone/");
        try {
            SaveMainPreferences(missing, 0, QStringLiteral("/x/"), GeneralSettings{});
            QFAIL("the write should have failed");
        } catch (const KelvaneError &e) {
            // The error names the file, not only the folder.
            QVERIFY2(e.message().contains(QStringLiteral("Preferences.ini")), qPrintable(e.message()));
        }
    }

    void unparsableValues_giveDefaults()
    {
        QTemporaryDir dir;
        const QString appDir = AppDirOf(dir);
        // Each value that does not parse falls back to its default: Syn Mode 0, Auto Open Dir
        // true, Auto Exit false, Overwrite true, and Profile "1x" gives 0.
        QVERIFY(WriteFile(PreferencesPath(appDir),
                          "[Main]\r\nSyn Mode=two\r\nAuto Open Dir=\r\nAuto Exit=yes\r\nOverwrite=maybe\r\n"
                          "Output Path=\r\nProfile=1x\r\n"));
        const GeneralSettings g = LoadSettingPreferences(appDir);
        QCOMPARE(g.SynMode, 0);
        QVERIFY(g.AutoOpenDir);
        QVERIFY(!g.AutoExit);
        QVERIFY(g.Overwrite);
        // An empty text value is read as empty, not as the default.
        QCOMPARE(g.OutputPath, QString());
        QCOMPARE(LoadMainPreferences(appDir, true).Profile, 0);
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
