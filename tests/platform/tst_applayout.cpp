/*
 * Checks how the application decides between a portable and an installed layout from what lies
 * around its program folder. It also checks where each layout puts shipped data, user data,
 * helpers, the queue file and logs. Installed trees are built in temporary folders with a factory
 * preferences file, and prepareUserData then makes the user's folder that Settings, the
 * preferences loader and the profile path functions read and write. Shipped profiles and the
 * user's are merged into one list of names, in which the user's copy wins and every write goes to
 * the user folder.
 */
#include "platform/AppLayout.h"
#include "profiles/ProfileFiles.h"
#include "shell/Preferences.h"
#include "shell/Settings.h"

#include "TestSupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// An installed tree: <prefix>/bin, <prefix>/share/kelvane with its profiles
// and factory preferences, and a configuration folder of the user's.
struct InstalledTree
{
    // Separate temporary folders for the install prefix and for the user's configuration root;
    // both are removed with the tree.
    QTemporaryDir prefix;
    QTemporaryDir config;
    QString bin, data, user;

    InstalledTree()
    {
        bin = prefix.path() + QStringLiteral("/bin/");
        data = prefix.path() + QStringLiteral("/share/kelvane/");
        user = config.path() + QStringLiteral("/kelvane/");
        // Creating share/kelvane/Profiles lets detect treat bin as installed. A factory
        // preferences file with Overwrite=0 is written beside it.
        QDir().mkpath(bin);
        QDir().mkpath(data + QStringLiteral("Profiles"));
        WriteFile(data + QStringLiteral("Preferences.ini"), "[Main]\r\nVersion=2.5\r\n[Default]\r\nOverwrite=0\r\n");
    }

    // Detects from the bin folder against the temporary configuration root.
    AppLayout layout() const { return AppLayout::detect(bin, config.path()); }
};

} // namespace

class TestAppLayout final : public QObject
{
    Q_OBJECT
private slots:
    // In these cases the layout is installed only when share/kelvane/Profiles exists one level up
    // and neither a Profiles folder nor Preferences.ini lies beside the program.
    void detect_decidesByWhatLiesAroundTheProgram_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("installed");
        // Paths below a temporary root; the program is in "bin".
        QTest::newRow("profiles beside the program") << QStringList{"bin/Profiles"} << QStringList{} << false;
        QTest::newRow("preferences beside the program") << QStringList{} << QStringList{"bin/Preferences.ini"} << false;
        QTest::newRow("data in ../share/kelvane") << QStringList{"share/kelvane/Profiles"} << QStringList{} << true;
        // A build folder that happens to sit beside an installed tree stays
        // what it is.
        QTest::newRow("both: beside wins") << QStringList{"bin/Profiles", "share/kelvane/Profiles"} << QStringList{}
                                            << false;
        QTest::newRow("neither") << QStringList{} << QStringList{} << false;
    }
    void detect_decidesByWhatLiesAroundTheProgram()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(bool, installed);
        QTemporaryDir root;
        QDir().mkpath(root.filePath(QStringLiteral("bin")));
        // The data and cache homes point into the temporary root, so the installed queue and log
        // paths can be compared exactly.
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toUtf8());
        for (const QString &f : folders)
            QVERIFY(QDir().mkpath(root.filePath(f)));
        for (const QString &f : files)
            QVERIFY(WriteFile(root.filePath(f), "[Main]\r\n"));

        const QString bin = root.filePath(QStringLiteral("bin"));
        const QString config = root.filePath(QStringLiteral("config"));
        const AppLayout layout = AppLayout::detect(bin, config);
        QCOMPARE(layout.installed, installed);
        // Folder paths carry a trailing slash.
        QCOMPARE(layout.programDir, bin + QLatin1Char('/'));
        // Either way the output goes to the user's videos, not the program's folder.
        QCOMPARE(layout.defaultOutputDir,
                 QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QLatin1Char('/'));
        if (installed) {
            QCOMPARE(layout.shippedDataDir, root.filePath(QStringLiteral("share/kelvane/")));
            QCOMPARE(layout.userDataDir, config + QStringLiteral("/kelvane/"));
            QCOMPARE(layout.preferencesFile(), config + QStringLiteral("/kelvane/Preferences.ini"));
            QCOMPARE(layout.helpFile(), root.filePath(QStringLiteral("share/kelvane/KelvaneHelp.html")));
            // Helpers sit in libexec/kelvane/ under the same prefix as share.
            QCOMPARE(layout.helperDir, root.filePath(QStringLiteral("libexec/kelvane/")));
            QCOMPARE(layout.queueFile, qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/kelvane/queue.json"));
            QCOMPARE(layout.logDir, qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/kelvane/logs/"));
        } else {
            // Everything beside the program, as it always was.
            for (const QString &dir : {layout.shippedDataDir, layout.userDataDir, layout.helperDir})
                QCOMPARE(dir, bin + QLatin1Char('/'));
            QCOMPARE(layout.profileDirs(), QStringList{bin + QStringLiteral("/Profiles/")});
            // The list and the logs too: two portable copies share nothing.
            QCOMPARE(layout.queueFile, bin + QStringLiteral("/queue.json"));
            QCOMPARE(layout.logDir, bin + QStringLiteral("/logs/"));
        }
    }

    // The factory file is copied into the user's folder only while no user copy exists, and the
    // copy must be writable.
    void prepareUserData_copiesFactoryPreferencesOnlyOnce()
    {
        InstalledTree tree;
        const AppLayout layout = tree.layout();
        QVERIFY(layout.installed);
        QVERIFY(layout.prepareUserData());
        QVERIFY(QFileInfo(tree.user + QStringLiteral("Profiles")).isDir());
        QCOMPARE(ReadFile(layout.preferencesFile()), ReadFile(layout.factoryPreferencesFile()));
        QVERIFY(QFileInfo(layout.preferencesFile()).isWritable());

        // The user's file is theirs from then on.
        QVERIFY(WriteFile(layout.preferencesFile(), "[Main]\r\nProfile=3\r\n"));
        QVERIFY(layout.prepareUserData());
        QCOMPARE(ReadFile(layout.preferencesFile()), QByteArray("[Main]\r\nProfile=3\r\n"));

        // A portable copy has nothing to prepare and writes nothing.
        QTemporaryDir portableDir;
        QVERIFY(AppLayout::portable(portableDir.path()).prepareUserData());
        QVERIFY(QDir(portableDir.path()).isEmpty());
    }

    // Settings loaded from an installed tree take their defaults from the factory file, so
    // Overwrite=0 means overwrite is off, and they store their changes in the user folder. The
    // shipped folder keeps exactly its two entries and its file's content.
    void settings_storeInTheUserFolderWithTheShippedFactoryValues()
    {
        InstalledTree tree;
        const AppLayout layout = tree.layout();
        QVERIFY(layout.prepareUserData());
        Settings settings(layout);
        QVERIFY(settings.loadWindowChoices(true).ok());
        // Not the program's folder: nobody keeps videos in <prefix>/bin.
        QCOMPARE(settings.outputFolder(), layout.defaultOutputDir);
        QVERIFY(!settings.defaults().value().overwrite);
        settings.setProfileName(QStringLiteral("MKV (H.264 + AAC)"));
        QVERIFY(settings.store().ok());

        QCOMPARE(loadMainPreferences(layout, true).value().profile, QStringLiteral("MKV (H.264 + AAC)"));
        // The shipped folder is only read.
        QCOMPARE(QDir(tree.data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"Preferences.ini", "Profiles"}));
        QCOMPARE(ReadFile(layout.factoryPreferencesFile()),
                 QByteArray("[Main]\r\nVersion=2.5\r\n[Default]\r\nOverwrite=0\r\n"));
    }

    // Names from both folders appear once each, sorted without regard to case, as 'C mine' between
    // 'b shipped' and 'd shipped' shows. Reading a name takes the user's file when one exists, and
    // the shipped file otherwise.
    void profiles_userCopyStandsInForTheShippedOne()
    {
        InstalledTree tree;
        const AppLayout layout = tree.layout();
        QVERIFY(layout.prepareUserData());
        for (const char *name : {"b shipped", "Shared", "d shipped"})
            QVERIFY(WriteFile(tree.data + QStringLiteral("Profiles/%1.kvp").arg(QLatin1String(name)), "shipped"));
        for (const char *name : {"Shared", "a mine", "C mine"})
            QVERIFY(WriteFile(tree.user + QStringLiteral("Profiles/%1.kvp").arg(QLatin1String(name)), "mine"));

        // One list, each name once, in the order a single folder would give.
        QCOMPARE(listProfileNames(layout),
                 (QStringList{"a mine", "b shipped", "C mine", "d shipped", "Shared"}));
        // 'Shared' exists in both folders, and the user's content wins.
        QCOMPARE(ReadFile(profileReadPath(layout, QStringLiteral("Shared"))), QByteArray("mine"));
        QCOMPARE(ReadFile(profileReadPath(layout, QStringLiteral("b shipped"))), QByteArray("shipped"));
        // Changes always go to the user's folder.
        QCOMPARE(profileWritePath(layout, QStringLiteral("b shipped")),
                 tree.user + QStringLiteral("Profiles/b shipped.kvp"));

        // A portable copy reads and writes the one folder beside the program.
        const AppLayout portable = AppLayout::portable(tree.data);
        QCOMPARE(listProfileNames(portable), (QStringList{"b shipped", "d shipped", "Shared"}));
        QCOMPARE(profileReadPath(portable, QStringLiteral("Shared")), profileWritePath(portable, QStringLiteral("Shared")));
    }
};

// Runs every private slot as a test without creating a GUI application.
QTEST_GUILESS_MAIN(TestAppLayout)
#include "tst_applayout.moc"
