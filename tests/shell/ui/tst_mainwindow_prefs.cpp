/*
 * Tests how the main window loads, shows and stores its preferences and profiles: first-run
 * defaults, a stored profile found by name or by an older position, files at the preferences path
 * that cannot be used, profiles that cannot be used, a failed write at close, the Browse button
 * and the end of a session. Each test builds a temporary program folder with AppFolder and starts
 * the window through Start or MakeForm. It then checks the controls, the message boxes showing and
 * the bytes left on disk. cleanup closes any message box left open, so none leaks into the next
 * test's ShownTexts.
 */
#include "tst_mainwindow_fixture.h"

#include "platform/ui/FolderPicker.h"
#include "platform/ui/ValueListEditor.h"
#include "shell/Preferences.h"
#include "shell/ProgramVersion.h"
#include "shell/ui/SessionEnd.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

#include <sys/stat.h>

using namespace MainWindowFixture;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// Puts CRLF after each line, the last one included, which is how the stored preferences file is
// expected to end; {"[Main]","Overwrite=1"} gives "[Main]\r\nOverwrite=1\r\n".
QByteArray Crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += line.toUtf8() + "\r\n";
    return out;
}

// Start-up as the program does it: the window (its settings dialog loads the
// General page), then showing it.
std::unique_ptr<MainWindow> Start(const AppFolder &folder)
{
    auto form = MakeForm(folder.appDir);
    form->show();
    // Returns null when the window is not exposed in time, so every caller must QVERIFY the result
    // before using it.
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

// The texts of every message box showing, in no particular order.
QStringList ShownTexts()
{
    QStringList texts;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            texts << box->text();
    }
    // Sorting lets QCOMPARE check the result whatever order the top-level widgets come in.
    texts.sort();
    return texts;
}

// Each pair is a profile's name and its extension; the stored-profile rows rely on Alpha at index
// 0, Beta at 1 and Gamma at 2.
QList<std::pair<QString, QString>> ThreeProfiles()
{
    return {{QStringLiteral("Alpha"), QStringLiteral("avi")},
            {QStringLiteral("Beta"), QStringLiteral("flv")},
            {QStringLiteral("Gamma"), QStringLiteral("mkv")}};
}

} // namespace

class TestMainWindowPrefs final : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and data row, so a box left open by a failing check does not
    // show up in the next row's ShownTexts.
    void cleanup()
    {
        CloseMessages();
    }

    void firstRun_leavesTheFileKeyForKey()
    {
        AppFolder folder({{QStringLiteral("Only"), QStringLiteral("avi")}});
        auto form = Start(folder);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kelvane V") + programVersion());
        const QString videos = AppLayout::userVideosFolder();
        QCOMPARE(control<QLineEdit>(*form, "outputFolderEdit")->text(), videos);
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentIndex(), 0);
        QCOMPARE(form->currentExt(), QStringLiteral(".avi"));
        QVERIFY(form->close());
        // The whole file is compared byte for byte: every [Main] key in this order, factory values
        // plus the videos folder and the only profile's name, so an extra key, a new order or
        // LF-only line ends all fail.
        QCOMPARE(ReadFile(folder.Preferences()),
                 Crlf({QStringLiteral("[Main]"), QStringLiteral("Overwrite=1"), QStringLiteral("Auto Turn Off=0"),
                       QStringLiteral("Auto Exit=0"), QStringLiteral("Auto Open Dir=1"), QStringLiteral("Syn Mode=0"),
                       QStringLiteral("Output Path=") + videos, QStringLiteral("Profile=Only")}));
    }

    // A first start, with preferences that name neither a profile nor an
    // output folder, offers the MP4 profile wherever it stands in the list
    // and the user's videos folder, which Start makes when it is missing.
    void firstStart_offersMp4AndTheVideosFolder()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // HOME points at an empty temporary folder, so the Movies location resolves inside it and
        // does not exist yet.
        qputenv("HOME", QFile::encodeName(home.path()));
        // The guard puts the old HOME back even when a check fails and the test returns early.
        const auto restoreHome = qScopeGuard([oldHome] { qputenv("HOME", oldHome); });
        const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QLatin1Char('/');
        // Guards the premise: if Movies resolved outside the temporary HOME, the later checks
        // would look at a real folder.
        QVERIFY2(videos.startsWith(home.path()), qPrintable(videos));

        // MP4 is placed last, so its choice cannot come from simply taking the first entry.
        AppFolder folder({{QStringLiteral("3GP for phones (H.263 + AAC)"), QStringLiteral("3gp")},
                          {QStringLiteral("AVI (MPEG-4 + MP3)"), QStringLiteral("avi")},
                          {QStringLiteral("MP4 (H.264 + AAC)"), QStringLiteral("mp4")}});
        auto form = Start(folder);
        QVERIFY(form);
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentText(), QStringLiteral("MP4 (H.264 + AAC)"));
        QCOMPARE(form->currentExt(), QStringLiteral(".mp4"));
        QCOMPARE(control<QLineEdit>(*form, "outputFolderEdit")->text(), videos);
        // Before a batch the folder is only shown in the edit, not created.
        QVERIFY(!QFileInfo::exists(videos));
        // startBatch creates the missing videos folder, and ShownTexts must stay empty, so no
        // question is asked before making it in this case.
        form->startBatch();
        QVERIFY(QFileInfo(videos).isDir());
        QCOMPARE(ShownTexts(), QStringList());
    }

    // The profile is stored by name, so that a profile saved since (which
    // moves the others in the list) does not change the choice. An older
    // file's position still loads, once; the name is stored from then on.
    void storedProfile_isRestoredAndLoaded_data()
    {
        // stored is the Profile= value written, selected the expected combo index, ext the
        // extension loaded, savedBack the Profile value read back after close, and told whether
        // the fallback message must show.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("savedBack");
        QTest::addColumn<bool>("told");
        QTest::newRow("second profile by name") << "Beta" << 1 << QStringLiteral(".flv") << "Beta" << false;
        // "1" is taken as a zero-based position: index 1 is Beta, and from then on the name Beta
        // is stored instead of the number.
        QTest::newRow("an older file's position") << "1" << 1 << QStringLiteral(".flv") << "Beta" << false;
        QTest::newRow("the last one by name") << "Gamma" << 2 << QStringLiteral(".mkv") << "Gamma" << false;
        // A stored profile no longer there falls back to the first, said
        // once; the file then stores that one.
        QTest::newRow("a name no profile has") << "Delta" << 0 << QStringLiteral(".avi") << "Alpha" << true;
        // Position 7 is past the three profiles, so it falls back to Alpha just like an unknown
        // name.
        QTest::newRow("a position out of range") << "7" << 0 << QStringLiteral(".avi") << "Alpha" << true;
        // -1 is no valid position either, so it also falls back, with the message.
        QTest::newRow("none") << "-1" << 0 << QStringLiteral(".avi") << "Alpha" << true;
    }

    void storedProfile_isRestoredAndLoaded()
    {
        QFETCH(QString, stored);
        QFETCH(int, selected);
        QFETCH(QString, ext);
        QFETCH(QString, savedBack);
        QFETCH(bool, told);
        AppFolder folder(ThreeProfiles());
        // Written with CRLF, a Version key and an absolute output path, all of which must survive
        // a load and a store.
        QVERIFY(WriteFile(folder.Preferences(),
                          QStringLiteral("[Main]\r\nVersion=3.0\r\nProfile=%1\r\nOutput Path=/some/where/\r\n")
                              .arg(stored)
                              .toUtf8()));
        auto form = Start(folder);
        QVERIFY(form);
        // The Version older releases stored names no build: the title shows
        // this one's, and the key stays in the file as it was.
        QCOMPARE(form->windowTitle(), QStringLiteral("Kelvane V") + programVersion());
        QCOMPARE(control<QLineEdit>(*form, "outputFolderEdit")->text(), QStringLiteral("/some/where/"));
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->count(), 3);
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->itemText(0), QStringLiteral("Alpha"));
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentIndex(), selected);
        QCOMPARE(form->currentExt(), ext);
        // The video row reads MPEG-4 whichever of the three profiles is selected, which shows the
        // selected profile's parameters reached the editors.
        QCOMPARE(form->profilePanel()->editors()->videoRows()->value(QStringLiteral("Video Codec")), QStringLiteral("MPEG-4"));
        if (told) {
            // The message quotes the file's path and the raw stored value, and counts the profiles
            // it searched.
            QCOMPARE(ShownTexts(), QStringList{QStringLiteral("The profile stored in \"%1\" (Profile=%2) is not one of "
                                                              "the 3 profiles; the first one, \"Alpha\", is chosen instead.")
                                                   .arg(folder.Preferences())
                                                   .arg(stored)});
        } else {
            QCOMPARE(ShownTexts(), QStringList{});
        }
        CloseMessages();
        QVERIFY(form->close());
        // Reading the file back shows a name, never a position, is stored at close, the fallback's
        // name included.
        QCOMPARE(loadMainPreferences(folder.appDir, true).value().profile, savedBack);
        // The Version key and its surrounding line ends are still in the file after the store.
        QVERIFY(ReadFile(folder.Preferences()).contains("\r\nVersion=3.0\r\n"));
    }

    void profileCombo_loadsTheChosenProfile()
    {
        AppFolder folder(ThreeProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        QCOMPARE(form->currentExt(), QStringLiteral(".avi"));
        // The combo needs focus to receive key clicks; two Down presses move from Alpha (0) to
        // Gamma (2), and that change alone loads the profile, as currentExt shows.
        control<QComboBox>(*form, "profileCombo")->setFocus();
        QTest::keyClick(control<QComboBox>(*form, "profileCombo"), Qt::Key_Down);
        QTest::keyClick(control<QComboBox>(*form, "profileCombo"), Qt::Key_Down);
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentText(), QStringLiteral("Gamma"));
        QCOMPARE(form->currentExt(), QStringLiteral(".mkv"));
    }

    void badChoiceIndex_isReported_andTheRowsBeforeItStay()
    {
        AppFolder folder;
        // Para=2 names two parameters; Video Codec's Index=1 picks B among its choices, while
        // Audio Codec has the single choice X but stores Index=5.
        QVERIFY(WriteFile(folder.appDir + QStringLiteral("Profiles/Broken.kvp"),
                          "[Main]\r\nType=webm\r\nPara=2\r\n0=Video Codec\r\n1=Audio Codec\r\n"
                          "[Video Codec]\r\nSort=1\r\nCaption=A,B,\r\nIndex=1\r\n"
                          "[Audio Codec]\r\nSort=2\r\nCaption=X,\r\nIndex=5\r\n"));
        auto form = Start(folder);
        QVERIFY(form);
        // The message may appear only after the window is shown, so the check waits for it.
        QTRY_VERIFY(ShownMessage() != nullptr);
        QCOMPARE(ShownMessage()->text(), QStringLiteral("List index out of bounds (5): parameter \"Audio Codec\" in file \"%1\"")
                                             .arg(folder.appDir + QStringLiteral("Profiles/Broken.kvp")));
        // The row read before the bad one keeps its choice B, and Type still gives the extension
        // .webm.
        QCOMPARE(form->profilePanel()->editors()->videoRows()->value(QStringLiteral("Video Codec")), QStringLiteral("B"));
        QCOMPARE(form->currentExt(), QStringLiteral(".webm"));
    }

    // Preferences.ini as users may leave it: each case is said once, at the
    // start, and the file is left exactly as it was.
    void unusablePreferences_areReportedOnce_andKept_data()
    {
        // kind selects what is put at the path: a folder, a pipe, the unreadable link, or a
        // regular file holding content; an empty reason means the system's own error text stands
        // in the message.
        QTest::addColumn<QString>("kind");  // what stands at the path
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << "folder" << QByteArray() << "it is a folder";
        // Opening a pipe would wait for a writer for ever.
        QTest::newRow("a pipe") << "pipe" << QByteArray() << "it is not a regular file";
        // 50 * 1024 * 1024 is 52428800, the byte count the message must print.
        QTest::newRow("50 MB on one line") << "file" << QByteArray(50 * 1024 * 1024, 'x')
                                           << QStringLiteral("it is %1 bytes long, far more than preferences take").arg(50 * 1024 * 1024);
        // The length 30 is given so the embedded NUL bytes are kept; from the literal alone
        // QByteArray would stop at the first NUL.
        QTest::newRow("binary") << "file" << QByteArray("[Main]\r\nProfile=1\r\n\0\x01\xff\xfe\0garbage", 30)
                                << "it holds binary data, not text";
        // A file that opens but whose every read fails, whoever reads it.
        QTest::newRow("unreadable") << "unreadable" << QByteArray() << QString();
    }
    void unusablePreferences_areReportedOnce_andKept()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        AppFolder folder(ThreeProfiles());
        const QString path = folder.Preferences();
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("pipe")) {
            // mkfifo makes a named pipe with mode 0600 and returns 0 on success.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("unreadable")) {
            // A symbolic link to /proc/self/mem opens, but its reads fail, so the message carries
            // the system's error text instead of a fixed reason.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        } else {
            QVERIFY(WriteFile(path, content));
        }

        auto form = Start(folder);
        QVERIFY(form);
        // Waits until exactly one box is showing, which proves the problem is reported once, not
        // once per read.
        QTRY_COMPARE(ShownTexts().size(), 1);
        const QString shown = ShownTexts().first();
        const QString head = QStringLiteral("The preferences file \"%1\" cannot be used: ").arg(path);
        const QString tail = QStringLiteral(". Kelvane starts with its factory settings and leaves the file as it is; "
                                            "settings changed in this run are not stored in it.");
        if (reason.isEmpty()) {  // the system's own words for the failed read
            // Without a fixed reason, the check is that the head and tail frame the text and some
            // words stand between them.
            QVERIFY2(shown.startsWith(head) && shown.endsWith(tail) && shown.size() > head.size() + tail.size(),
                     qPrintable(shown));
        } else {
            QCOMPARE(shown, head + reason + tail);
        }
        CloseMessages();
        // Factory values: the first profile, the user's videos folder.
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentIndex(), 0);
        QCOMPARE(control<QLineEdit>(*form, "outputFolderEdit")->text(), AppLayout::userVideosFolder());
        // Picking another profile gives the close something to store, so the unchanged file
        // afterwards shows nothing was written.
        control<QComboBox>(*form, "profileCombo")->setCurrentIndex(2);
        QVERIFY(form->close());
        // A short wait lets any late message from the close appear before checking that none
        // shows.
        QTest::qWait(50);
        QCOMPARE(ShownTexts(), QStringList{});

        // Each kind must still be what it was: the folder, the pipe (existing but not a regular
        // file), the link with its target, or the same bytes.
        const QFileInfo info(path);
        if (kind == QLatin1String("folder"))
            QVERIFY(info.isDir());
        else if (kind == QLatin1String("pipe"))
            QVERIFY(!info.isFile() && info.exists());
        else if (kind == QLatin1String("unreadable"))
            QCOMPARE(info.symLinkTarget(), QStringLiteral("/proc/self/mem"));
        else
            QVERIFY(ReadFile(path) == content);
    }

    // Profiles as users may leave them: a clear message, and the file as it was.
    void unusableProfiles_areReported_andKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");  // %1: the profile's path
        // The length 20 keeps the NUL bytes that a plain literal would cut off.
        QTest::newRow("binary") << QByteArray("[Main]\r\nPara=1\r\n\0\0\xff", 20)
                                << "The profile \"%1\" is not a text file: it holds binary data. It is left as it is.";
        QTest::newRow("an Index no choice has")
            << QByteArray("[Main]\r\nPara=1\r\n0=Size\r\n[Size]\r\nSort=1\r\nCaption=a,b,\r\nIndex=-5\r\n")
            << "List index out of bounds (-5): parameter \"Size\" in file \"%1\"";
        // Nothing in it names a parameter: nothing to show, nothing written.
        QTest::newRow("50 MB on one line") << QByteArray(50 * 1024 * 1024, 'x') << QString();
    }
    void unusableProfiles_areReported_andKept()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        AppFolder folder;
        const QString path = folder.appDir + QStringLiteral("Profiles/Odd.kvp");
        QVERIFY(WriteFile(path, content));
        auto form = Start(folder);
        QVERIFY(form);
        if (message.isEmpty()) {
            // With no message expected, a short wait gives a late one time to appear before the
            // check.
            QTest::qWait(50);
            QCOMPARE(ShownTexts(), QStringList{});
        } else {
            QTRY_COMPARE(ShownTexts(), QStringList{message.arg(path)});
        }
        CloseMessages();
        QVERIFY(form->close());
        // The profile is compared byte for byte: loading never rewrote it.
        QVERIFY(ReadFile(path) == content);
    }

    void outputPathWithBracket_survivesARestart()
    {
        AppFolder folder(ThreeProfiles());
        {
            auto form = Start(folder);
            QVERIFY(form);
            // Square brackets mark sections in INI files, and the value also holds a space; both
            // must come back unchanged after a restart.
            control<QLineEdit>(*form, "outputFolderEdit")->setText(QStringLiteral("/media/clips [2024]/"));
            control<QComboBox>(*form, "profileCombo")->setCurrentIndex(2);
            QVERIFY(form->close());
        }
        auto form = Start(folder);
        QVERIFY(form);
        QCOMPARE(control<QLineEdit>(*form, "outputFolderEdit")->text(), QStringLiteral("/media/clips [2024]/"));
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentIndex(), 2);
    }

    void failedWriteAtClose_isShown_andTheWindowStillCloses()
    {
        AppFolder folder;
        auto form = Start(folder);
        QVERIFY(form);
        // A folder put in the file's place while the program runs cannot be
        // written over.
        QVERIFY(QDir().mkpath(folder.Preferences()));
        // close still succeeds and hides the window even though storing fails; the error message
        // only follows, hence the wait.
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QTRY_VERIFY(ShownMessage() != nullptr);
        // Only the file's name is checked in the text, not the full wording.
        QVERIFY2(ShownMessage()->text().contains(QStringLiteral("Preferences.ini")), qPrintable(ShownMessage()->text()));
    }

    void browse_setsTheOutputDirectory_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shown");
        // picked is what the stubbed dialog answers, a null string meaning cancel; shown is the
        // edit's text afterwards, with a trailing separator added unless one is already there.
        QTest::newRow("a folder") << QStringLiteral("/srv/video") << QStringLiteral("/srv/video/");
        QTest::newRow("the root") << QStringLiteral("/") << QStringLiteral("/");
        QTest::newRow("cancelled") << QString() << QStringLiteral("/kept/");
    }

    void browse_setsTheOutputDirectory()
    {
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        AppFolder folder;
        // Built without showing; browsing needs no visible window.
        auto form = MakeForm(folder.appDir);
        control<QLineEdit>(*form, "outputFolderEdit")->setText(QStringLiteral("/kept/"));
        QString title;
        // Replaces the real folder dialog: it records the title it was asked with and calls back
        // only when picked is not null, so a cancel is a call that never answers.
        form->askForFolder = [&](const QString &asked, const MainWindow::FolderAnswer &answer) {
            title = asked;
            if (!picked.isNull())
                answer(picked);
        };
        form->browseOutputFolder();
        QCOMPARE(title, QStringLiteral("Select the output directory."));
        QCOMPARE(control<QLineEdit>(*form, "outputFolderEdit")->text(), shown);
    }

    void folderPickerResult_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("result");
        // folderPickerResult drops a trailing separator, but the root alone stays "/".
        QTest::newRow("plain") << QStringLiteral("/srv/video") << QStringLiteral("/srv/video");
        QTest::newRow("trailing separator") << QStringLiteral("/srv/video/") << QStringLiteral("/srv/video");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    }

    void folderPickerResult()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, result);
        QCOMPARE(::folderPickerResult(chosen), result);
    }

    void endOfSession_closesTheWindowAndStoresThePreferences()
    {
        AppFolder folder({{QStringLiteral("Only"), QStringLiteral("avi")}});
        auto form = Start(folder);
        QVERIFY(form);
        control<QLineEdit>(*form, "outputFolderEdit")->setText(QStringLiteral("/from/the/session/"));
        // The callback closes the window when the session ends; raising SIGTERM in this process
        // sets that off.
        watchSessionEnd(form.get(), [&form] { form->close(); });
        QCOMPARE(::raise(SIGTERM), 0);
        // The close is awaited, not expected to have happened by the time raise returns.
        QTRY_VERIFY(!form->isVisible());
        // The close that the signal caused stored the output path set just before.
        QCOMPARE(loadMainPreferences(folder.appDir, true).value().outputPath, QStringLiteral("/from/the/session/"));
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowPrefs)
#include "tst_mainwindow_prefs.moc"
