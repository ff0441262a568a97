/*
 * Checks how the main window reads and writes its preferences file. The cases cover what the first
 * close writes, restoring a stored profile and output path, reporting a bad profile file, showing
 * a failed write at close, setting the output folder through the browse dialog, and closing when
 * the session ends. Start shows the form the way the program does, so profiles and stored settings
 * are loaded before any assertion. Controls are found by object name through control<>. cleanup
 * closes any message a test left open, so the next test begins without one.
 */
#include "tst_mainwindow_fixture.h"

#include "platform/ui/FolderPicker.h"
#include "platform/ui/ValueListEditor.h"
#include "shell/Preferences.h"
#include "shell/ProgramVersion.h"
#include "shell/ui/SessionEnd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <csignal>

using namespace MainWindowFixture;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// A CRLF follows every line, the last one too, matching the line endings the preferences file is
// compared against.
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
    // QVERIFY can only be used in functions that return void, so a failure is passed back as null
    // for the caller's QVERIFY(form).
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

QList<std::pair<QString, QString>> ThreeProfiles()
{
    // Three profiles with distinct extensions, so the selected index can be told apart through
    // currentExt.
    return {{QStringLiteral("Alpha"), QStringLiteral("avi")},
            {QStringLiteral("Beta"), QStringLiteral("flv")},
            {QStringLiteral("Gamma"), QStringLiteral("mkv")}};
}

} // namespace

class TestMainWindowPrefs final : public QObject
{
    Q_OBJECT
private slots:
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
        QCOMPARE(control<QLineEdit>(*form, "edtOutputdir")->text(), folder.appDir);
        QCOMPARE(control<QComboBox>(*form, "cmbProfile")->currentIndex(), 0);
        QCOMPARE(form->currentExt(), QStringLiteral(".avi"));
        QVERIFY(form->close());
        // The file written at the first close is compared byte for byte. The check therefore
        // covers key order, CRLF endings and the absence of a Version key.
        QCOMPARE(ReadFile(folder.Preferences()),
                 Crlf({QStringLiteral("[Main]"), QStringLiteral("Overwrite=1"), QStringLiteral("Auto Turn Off=0"),
                       QStringLiteral("Auto Exit=0"), QStringLiteral("Auto Open Dir=1"), QStringLiteral("Syn Mode=0"),
                       QStringLiteral("Output Path=") + folder.appDir, QStringLiteral("Profile=0")}));
    }

    void storedProfile_isRestoredAndLoaded_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("savedBack");
        QTest::newRow("second profile") << 1 << 1 << QStringLiteral(".flv") << 1;
        // A stored index outside the three profiles, or -1, leaves nothing selected and no
        // extension, and -1 is written back at close.
        QTest::newRow("out of range") << 7 << -1 << QString() << -1;
        QTest::newRow("none") << -1 << -1 << QString() << -1;
    }

    void storedProfile_isRestoredAndLoaded()
    {
        QFETCH(int, stored);
        QFETCH(int, selected);
        QFETCH(QString, ext);
        QFETCH(int, savedBack);
        AppFolder folder(ThreeProfiles());
        QVERIFY(WriteFile(folder.Preferences(),
                          QStringLiteral("[Main]\r\nVersion=3.0\r\nProfile=%1\r\nOutput Path=/some/where/\r\n")
                              .arg(stored)
                              .toUtf8()));
        auto form = Start(folder);
        QVERIFY(form);
        // The Version older releases stored names no build: the title shows
        // this one's, and the key stays in the file as it was.
        QCOMPARE(form->windowTitle(), QStringLiteral("Kelvane V") + programVersion());
        QCOMPARE(control<QLineEdit>(*form, "edtOutputdir")->text(), QStringLiteral("/some/where/"));
        QCOMPARE(control<QComboBox>(*form, "cmbProfile")->count(), 3);
        QCOMPARE(control<QComboBox>(*form, "cmbProfile")->itemText(0), QStringLiteral("Alpha"));
        QCOMPARE(control<QComboBox>(*form, "cmbProfile")->currentIndex(), selected);
        QCOMPARE(form->currentExt(), ext);
        // The codec value is checked only when a profile was selected.
        if (selected >= 0)
            QCOMPARE(form->profilePanel()->editors()->videoRows()->Value(QStringLiteral("Video Codec")), QStringLiteral("MPEG-4"));
        QVERIFY(form->close());
        // Reading the file back after close shows which profile index was saved.
        QCOMPARE(loadMainPreferences(folder.appDir, true).profile, savedBack);
        QVERIFY(ReadFile(folder.Preferences()).contains("\r\nVersion=3.0\r\n"));
    }

    void profileCombo_loadsTheChosenProfile()
    {
        AppFolder folder(ThreeProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        QCOMPARE(form->currentExt(), QStringLiteral(".avi"));
        control<QComboBox>(*form, "cmbProfile")->setFocus();
        // Two Down presses move from Alpha to Gamma. The extension changes with them, which shows
        // the profile was loaded and not just the combo text changed.
        QTest::keyClick(control<QComboBox>(*form, "cmbProfile"), Qt::Key_Down);
        QTest::keyClick(control<QComboBox>(*form, "cmbProfile"), Qt::Key_Down);
        QCOMPARE(control<QComboBox>(*form, "cmbProfile")->currentText(), QStringLiteral("Gamma"));
        QCOMPARE(form->currentExt(), QStringLiteral(".mkv"));
    }

    void badChoiceIndex_isReported_andTheRowsBeforeItStay()
    {
        AppFolder folder;
        // Video Codec is given Index 1 among its choices. Audio Codec's Index 5 is past its single
        // choice. The message names that index, while Video Codec keeps its choice B and Type
        // still sets the extension.
        QVERIFY(WriteFile(folder.appDir + QStringLiteral("Profiles/Broken.kvp"),
                          "[Main]\r\nType=webm\r\nPara=2\r\n0=Video Codec\r\n1=Audio Codec\r\n"
                          "[Video Codec]\r\nSort=1\r\nCaption=A,B,\r\nIndex=1\r\n"
                          "[Audio Codec]\r\nSort=2\r\nCaption=X,\r\nIndex=5\r\n"));
        auto form = Start(folder);
        QVERIFY(form);
        QTRY_VERIFY(ShownMessage() != nullptr);
        QCOMPARE(ShownMessage()->text(), QStringLiteral("List index out of bounds (5)"));
        QCOMPARE(form->profilePanel()->editors()->videoRows()->Value(QStringLiteral("Video Codec")), QStringLiteral("B"));
        QCOMPARE(form->currentExt(), QStringLiteral(".webm"));
    }

    void outputPathWithBracket_survivesARestart()
    {
        AppFolder folder(ThreeProfiles());
        {
            // This first form is destroyed when the block ends, after its close has written the
            // file that the second start reads.
            auto form = Start(folder);
            QVERIFY(form);
            // A square bracket inside a value must survive the write and the next read unchanged.
            control<QLineEdit>(*form, "edtOutputdir")->setText(QStringLiteral("/media/clips [2024]/"));
            control<QComboBox>(*form, "cmbProfile")->setCurrentIndex(2);
            QVERIFY(form->close());
        }
        auto form = Start(folder);
        QVERIFY(form);
        QCOMPARE(control<QLineEdit>(*form, "edtOutputdir")->text(), QStringLiteral("/media/clips [2024]/"));
        QCOMPARE(control<QComboBox>(*form, "cmbProfile")->currentIndex(), 2);
    }

    void failedWriteAtClose_isShown_andTheWindowStillCloses()
    {
        AppFolder folder;
        // A folder in the file's place cannot be written over.
        QVERIFY(QDir().mkpath(folder.Preferences()));
        auto form = Start(folder);
        QVERIFY(form);
        // Closing succeeds even though the write fails. The error message appears afterwards and
        // must name the file.
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QTRY_VERIFY(ShownMessage() != nullptr);
        QVERIFY2(ShownMessage()->text().contains(QStringLiteral("Preferences.ini")), qPrintable(ShownMessage()->text()));
    }

    void browse_setsTheOutputDirectory_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shown");
        // A picked folder gets a trailing separator, except the root, which already ends in one.
        QTest::newRow("a folder") << QStringLiteral("/srv/video") << QStringLiteral("/srv/video/");
        QTest::newRow("the root") << QStringLiteral("/") << QStringLiteral("/");
        QTest::newRow("cancelled") << QString() << QStringLiteral("/kept/");
    }

    void browse_setsTheOutputDirectory()
    {
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        control<QLineEdit>(*form, "edtOutputdir")->setText(QStringLiteral("/kept/"));
        QString title;
        // The lambda replaces the folder dialog. It records the prompt and answers only when the
        // row has a folder, so in the cancelled row answer is never called and the field keeps
        // /kept/.
        form->askForFolder = [&](const QString &asked, const MainWindow::FolderAnswer &answer) {
            title = asked;
            if (!picked.isNull())
                answer(picked);
        };
        form->browseOutputFolder();
        QCOMPARE(title, QStringLiteral("Select the output directory."));
        QCOMPARE(control<QLineEdit>(*form, "edtOutputdir")->text(), shown);
    }

    void folderPickerResult_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("result");
        QTest::newRow("plain") << QStringLiteral("/srv/video") << QStringLiteral("/srv/video");
        // FolderPickerResult drops a trailing separator, but the root keeps its only character.
        QTest::newRow("trailing separator") << QStringLiteral("/srv/video/") << QStringLiteral("/srv/video");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    }

    void folderPickerResult()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, result);
        QCOMPARE(FolderPickerResult(chosen), result);
    }

    void endOfSession_closesTheWindowAndStoresThePreferences()
    {
        AppFolder folder({{QStringLiteral("Only"), QStringLiteral("avi")}});
        auto form = Start(folder);
        QVERIFY(form);
        control<QLineEdit>(*form, "edtOutputdir")->setText(QStringLiteral("/from/the/session/"));
        // The callback closes the form once the session end is seen. Raising SIGTERM in this
        // process triggers it, and the close stores the output path that is read back from the
        // file.
        WatchSessionEnd(form.get(), [&form] { form->close(); });
        QCOMPARE(::raise(SIGTERM), 0);
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(loadMainPreferences(folder.appDir, true).outputPath, QStringLiteral("/from/the/session/"));
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowPrefs)
#include "tst_mainwindow_prefs.moc"
