/*
 * Tests the settings dialog against a temporary program folder. Each case builds a Setup that
 * writes the preferences and profile files, loads Settings from them as the main window would, and
 * creates the dialog over a real main window. The cases drive the dialog through its accessors for
 * pages, buttons, boxes and editors. They then check what it shows, what Settings holds, which
 * signals it emits and the exact bytes written to Preferences.ini and the .kvp profiles. Folder
 * and save-file questions go through replaceable askers, modal blocking is checked with
 * TakesClicks, and error boxes with ShownError.
 */
#include "shell/ui/SettingsDialog.h"

#include "TestSupport.h"
#include "engine/CompletionAction.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/IniFile.h"
#include "profiles/ui/CustomSizeDialog.h"
#include "shell/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include "ShownError.h"
#include "TakesClicks.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Two pick lists and an editable text; Sort 2 puts "Audio Codec" in the
// audio editor.
QByteArray ProfileText(const char *bitRate, int audioIndex = 0)
{
    // audioIndex becomes the Audio Codec Index; its caption list has two choices, so any index
    // past 1 makes loading fail, as loadFailingPartWay uses with 9. bitRate fills both Caption and
    // Value of the List=0 row. Byte-exact comparisons against this text depend on the CRLF line
    // ends kept here.
    return QByteArray("[Main]\r\nType=mp4\r\nPara=3\r\n0=Video Codec\r\n1=Audio Codec\r\n2=Bit Rate\r\n"
                      "[Video Codec]\r\nSort=1\r\ncmd=-vcodec\r\nCaption=H264,MPEG4,Copy,\r\n"
                      "Value=libx264,mpeg4,copy,\r\nIndex=0\r\n"
                      "[Audio Codec]\r\nSort=2\r\ncmd=-acodec\r\nCaption=AAC,MP3,\r\nValue=aac,libmp3lame,\r\nIndex=")
        + QByteArray::number(audioIndex)
        + "\r\n[Bit Rate]\r\nSort=1\r\ncmd=-b:v\r\nList=0\r\nCaption=" + bitRate + "\r\nValue=" + bitRate + "\r\n";
}

QString Stored(const QString &path, const QString &section, const QString &key)
{
    return IniFile::read(path).value().readString(section, key, QStringLiteral("<none>"));
}

using TestSupport::ShownError;
using TestSupport::TakesClicks;

// A program folder with a preferences file, and a main window stand-in that
// the dialog blocks while it shows.
struct Setup
{
    // Declared first, so it is destroyed last, after the dialog and settings that use files inside
    // it.
    QTemporaryDir dir;
    QString appDir;
    // The dialog's parent; being declared before form, it outlives the unique_ptr, which deletes
    // the dialog first.
    QMainWindow mainWindow;
    Settings settings;
    // Created only in the constructor, after the settings are loaded, because the dialog takes the
    // settings and profile names when it is built.
    std::unique_ptr<SettingsDialog> form;

    explicit Setup(const QByteArray &preferences = QByteArray(), const QStringList &profiles = {},
                   bool realDialogs = false)
    {
        // The trailing slash lets Profile() and PreferencesPath() append names directly, and tests
        // compare edit texts with this exact form.
        appDir = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkdir(QStringLiteral("Profiles"));
        for (const QString &name : profiles)
            TestSupport::WriteFile(Profile(name), ProfileText("800k"));
        // A null array means no preferences file at all, which the defaults row of loadPreferences
        // relies on; an empty but non-null array would still write a file.
        if (!preferences.isNull())
            TestSupport::WriteFile(PreferencesPath(), preferences);
        // Shown before the dialog exists, so the blocking checks have a visible window whose
        // clicks can be tested.
        mainWindow.show();
        // As the main window does: an unreadable file is reported, and the
        // settings keep their initial values.
        settings = Settings(appDir);
        showIfFailed(settings.loadGeneral());
        form = std::make_unique<SettingsDialog>(settings, profiles, &mainWindow);
        // With realDialogs the dialog keeps its own QFileDialog askers, which
        // ownDialogs_askWithoutBlocking inspects.
        if (realDialogs)
            return;
        // The default askers fail the test at once, so an unexpected folder or file question is
        // reported instead of opening a dialog that waits for input.
        form->setFolderAsker([](QWidget *, const QString &, const SettingsDialog::PathCallback &) {
            QFAIL("no folder question expected");
        });
        form->setSaveFileAsker([](QWidget *, const QString &, const SettingsDialog::PathCallback &) {
            QFAIL("no file question expected");
        });
    }
    QString Profile(const QString &name) const { return appDir + QStringLiteral("Profiles/") + name + QStringLiteral(".kvp"); }
    QString PreferencesPath() const { return appDir + QStringLiteral("Preferences.ini"); }
    QByteArray Preferences() const { return TestSupport::ReadFile(PreferencesPath()); }
};

// Waits, polling the event loop, for the dialog's Load Default question to become visible, checks
// its title, text and icon, clicks the given button, then waits until the dialog no longer holds a
// question. The QVERIFY checks return from this helper only, so the calling test continues after a
// failure here.
void AnswerLoadDefault(SettingsDialog &form, QMessageBox::StandardButton answer)
{
    QMessageBox *box = form.loadDefaultQuestion();
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("Load Default"));
    QCOMPARE(box->text(), QStringLiteral("Replace the settings shown with the default ones?"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    box->button(answer)->click();
    QTRY_VERIFY(!form.loadDefaultQuestion());
}

} // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows for the slot of the
// same name without that suffix.
class TestSettings final : public QObject
{
    Q_OBJECT
private slots:
    // Deleting the parent must delete the dialog with it; QPointer becomes null once the dialog is
    // gone. The second half resets the unique_ptr first, which removes the dialog from the
    // parent's children, so deleting the parent afterwards does not delete it a second time.
    void mainWindowGone_takesTheDialogWithIt()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        auto *mainWindow = new QMainWindow;
        QPointer<SettingsDialog> form = new SettingsDialog(settings, {}, mainWindow);
        form->showGeneralPage(QString());
        delete mainWindow;
        QVERIFY(form.isNull());

        // Owned outright by the main window, it is deleted once only.
        auto *owner = new QMainWindow;
        auto owned = std::make_unique<SettingsDialog>(settings, QStringList(), owner);
        owned.reset();
        delete owner;
    }

    void layout_hasTheControlsAndTexts()
    {
        Setup s;
        SettingsDialog &f = *s.form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(f.size(), QSize(391, 498));
        QCOMPARE(f.pages()->tabText(0), QStringLiteral("     General     "));
        QCOMPARE(f.pages()->tabText(1), QStringLiteral("     Profiles     "));
        QCOMPARE(f.loadDefaultButton()->text(), QStringLiteral("&Load Default"));
        // The buttons stand in one row below the pages: Load Default on the
        // left, OK then Cancel on the right, whatever the dialog's size.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The two sizes check that the button row follows a resize. The buttons sit below the
        // pages, share one top edge and run in order. Cancel ends inside the dialog, within 40
        // pixels of its right edge, and the pages take nearly the full width.
        for (const QSize size : {QSize(391, 498), QSize(600, 640)}) {
            f.resize(size);
            QApplication::processEvents();
            const QRect pages = f.pages()->geometry(), load = f.loadDefaultButton()->geometry(),
                        ok = f.okButton()->geometry(), cancel = f.cancelButton()->geometry();
            QVERIFY(load.top() > pages.bottom() && ok.top() == load.top() && cancel.top() == load.top());
            QVERIFY(load.right() < ok.left() && ok.right() < cancel.left());
            QVERIFY(cancel.right() < f.width() && f.width() - cancel.right() < 40);
            QVERIFY(pages.width() > f.width() - 10);
        }
        QCOMPARE(f.synModeBox()->count(), 3);
        QCOMPARE(f.synModeBox()->itemText(2), QStringLiteral("Progressive Mode"));
        QCOMPARE(f.openFolderBox()->text(), QStringLiteral("Open the output directory when the task is completed. "));
        QCOMPARE(f.renameButton()->text(), QStringLiteral("Not overwrite (Rename to <Filename> + Index)"));
        QCOMPARE(f.saveAsButton()->text(), QStringLiteral("&Save as..."));
    }

    // useAppDir true means the output edit must show AppLayout::userVideosFolder() rather than the
    // outputDir column. The third row shows that Syn Mode 7, beyond the three entries, leaves the
    // combo at -1. The last row shows that an empty Output Path is kept empty rather than replaced
    // by the default folder.
    void loadPreferences_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("useAppDir");
        QTest::addColumn<QString>("outputDir");
        QTest::addColumn<int>("synMode");
        QTest::addColumn<bool>("openDir");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<bool>("turnOff");
        QTest::addColumn<bool>("overwrite");

        QTest::newRow("no file: defaults, open dir on") << QByteArray() << true << QString() << 0 << true << false << false << true;
        QTest::newRow("stored values, keys in any case")
            << QByteArray("[Main]\r\nOUTPUT PATH=/data/out/\r\nsyn mode=2\r\nAuto Open Dir=0\r\nAuto Exit=1\r\nAuto Turn Off=1\r\nOverwrite=0\r\n")
            << false << QStringLiteral("/data/out/") << 2 << false << true << true << false;
        QTest::newRow("syn mode outside the list selects none")
            << QByteArray("[Main]\r\nSyn Mode=7\r\n") << true << QString() << -1 << true << false << false << true;
        QTest::newRow("empty output path stays empty")
            << QByteArray("[Main]\r\nOutput Path=\r\n") << false << QString() << 0 << true << false << false << true;
    }
    void loadPreferences()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, useAppDir);
        QFETCH(QString, outputDir);
        Setup s(file);
        SettingsDialog &f = *s.form;
        QCOMPARE(f.outputFolderEdit()->text(), useAppDir ? AppLayout::userVideosFolder() : outputDir);
        // QTEST compares with the column of that name in the current data row.
        QTEST(f.synModeBox()->currentIndex(), "synMode");
        QTEST(f.openFolderBox()->isChecked(), "openDir");
        QTEST(f.exitBox()->isChecked(), "exit");
        QTEST(f.turnOffBox()->isChecked(), "turnOff");
        QTEST(f.overwriteButton()->isChecked(), "overwrite");
        // The two radio buttons are exclusive, so rename is always the opposite of overwrite.
        QCOMPARE(f.renameButton()->isChecked(), !f.overwriteButton()->isChecked());
    }

    // The General page's check boxes take effect as they change: Cancel hides the dialog but does
    // not undo them.
    void exitTickedThenCancel_staysLiveAndIsStored()
    {
        Setup s;
        SettingsDialog &f = *s.form;
        f.showGeneralPage(s.appDir);
        f.exitBox()->setChecked(true);
        f.renameButton()->setChecked(true);
        f.cancelButton()->click();
        QVERIFY(!f.isVisible());

        // The page is live: a batch started now closes the program at its end
        // and numbers outputs instead of overwriting them.
        QCOMPARE(chooseCompletionAction(s.settings.snapshot(), 0), CompletionAction::Close);
        QVERIFY(s.settings.snapshot().renameExisting);
        // Storing the settings writes the ticks as Auto Exit=1 and, because rename was chosen,
        // Overwrite=0.
        QVERIFY(s.settings.store().ok());
        const QByteArray saved = s.Preferences();
        QVERIFY2(saved.contains("Auto Exit=1\r\n"), saved.constData());
        QVERIFY2(saved.contains("Overwrite=0\r\n"), saved.constData());
    }

    // Unlike the check boxes, a typed output path reaches Settings only through OK, and the next
    // showGeneralPage refills the edit from the path it is given.
    void cancel_dropsAnEditedOutputPathAtTheNextShow()
    {
        Setup s;
        SettingsDialog &f = *s.form;
        f.showGeneralPage(QStringLiteral("/main/out/"));
        QCOMPARE(f.outputFolderEdit()->text(), QStringLiteral("/main/out/"));
        f.outputFolderEdit()->setText(QStringLiteral("/typed/"));
        f.cancelButton()->click();
        // Only OK passes a typed folder on.
        QCOMPARE(s.settings.outputFolder(), AppLayout::userVideosFolder());
        f.showGeneralPage(QStringLiteral("/main/out/"));
        QCOMPARE(f.outputFolderEdit()->text(), QStringLiteral("/main/out/"));
        f.cancelButton()->click();
    }

    void loadDefault_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("useAppDir");
        QTest::addColumn<QString>("outputDir");
        QTest::addColumn<int>("synMode");
        QTest::addColumn<bool>("openDir");
        QTest::addColumn<bool>("overwrite");

        // Every General value here differs from the defaults, so a reset is visible on each
        // control.
        const QByteArray main("[Main]\r\nOutput Path=/mine/\r\nSyn Mode=1\r\nAuto Open Dir=1\r\nAuto Exit=1\r\nAuto Turn Off=1\r\nOverwrite=0\r\n");
        // Without a [Default] section the fallbacks apply, and here Auto Open Dir is off, whereas
        // with no file at all loadPreferences shows it on.
        QTest::newRow("no [Default]: fallbacks, open dir off") << main << true << QString() << 0 << false << true;
        QTest::newRow("[Default] values")
            << main + "[Default]\r\nOutput Path=/factory/\r\nSyn Mode=2\r\nAuto Open Dir=1\r\nOverwrite=1\r\n"
            << false << QStringLiteral("/factory/") << 2 << true << true;
    }
    void loadDefault()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, useAppDir);
        QFETCH(QString, outputDir);
        Setup s(file);
        SettingsDialog &f = *s.form;
        f.showGeneralPage(QStringLiteral("/main/"));

        // No leaves the page as it was.
        f.loadDefaultButton()->click();
        AnswerLoadDefault(f, QMessageBox::No);
        QVERIFY(f.exitBox()->isChecked());
        QCOMPARE(f.outputFolderEdit()->text(), QStringLiteral("/main/"));

        f.loadDefaultButton()->click();
        AnswerLoadDefault(f, QMessageBox::Yes);
        QCOMPARE(f.outputFolderEdit()->text(), useAppDir ? AppLayout::userVideosFolder() : outputDir);
        QTEST(f.synModeBox()->currentIndex(), "synMode");
        QTEST(f.openFolderBox()->isChecked(), "openDir");
        // Exit and Turn Off are cleared in both rows: the [Default] section in the data gives
        // neither key.
        QVERIFY(!f.exitBox()->isChecked());
        QVERIFY(!f.turnOffBox()->isChecked());
        QTEST(f.overwriteButton()->isChecked(), "overwrite");

        // Cancel keeps the defaults in effect, and [Main] is not written yet.
        f.cancelButton()->click();
        QVERIFY(!f.exitBox()->isChecked());
        QTEST(f.synModeBox()->currentIndex(), "synMode");
        // The preferences file is still byte-for-byte the one written by Setup.
        QCOMPARE(s.Preferences(), file);
    }

    void browse_data()
    {
        // A null chosen value means the asker never calls back, as when the user cancels the
        // question.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        // A chosen "/data/Out" is shown as "/data/Out/"; "/" already ends in a separator and gets
        // no second one.
        QTest::newRow("folder gets a trailing separator") << QStringLiteral("/data/Out") << QStringLiteral("/data/Out/");
        QTest::newRow("root stays as it is") << QStringLiteral("/") << QStringLiteral("/");
        QTest::newRow("cancelled leaves the text") << QString() << QStringLiteral("/before/");
    }
    void browse()
    {
        QFETCH(QString, chosen);
        Setup s;
        SettingsDialog &f = *s.form;
        QString askedTitle;
        // The asker checks that the dialog itself is the owner, records the title, and calls back
        // only when the row gives a path.
        f.setFolderAsker([&](QWidget *owner, const QString &title, const SettingsDialog::PathCallback &onChosen) {
            QCOMPARE(owner, static_cast<QWidget *>(&f));
            askedTitle = title;
            if (!chosen.isNull())
                onChosen(chosen);
        });
        f.showGeneralPage(QStringLiteral("/before/"));
        f.browseButton()->click();
        QCOMPARE(askedTitle, QStringLiteral("Select the output directory."));
        QTEST(f.outputFolderEdit()->text(), "expected");
        f.cancelButton()->click();
    }

    void mainWindowBlockedWhileShown_data()
    {
        // how picks the way of closing: 0 OK, 1 Cancel, 2 close(), anything else Escape.
        QTest::addColumn<int>("how");
        QTest::newRow("OK") << 0;
        QTest::newRow("Cancel") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("Escape") << 3;
    }
    void mainWindowBlockedWhileShown()
    {
        QFETCH(int, how);
        Setup s;
        SettingsDialog &f = *s.form;
        // Two rounds, first through the General page, then through the Profiles page with no
        // profile (-1). The main window must take clicks again after each close, so the dialog
        // blocks it afresh on every show.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(TakesClicks(&s.mainWindow));
            if (round == 0)
                f.showGeneralPage(s.appDir);
            else
                f.showProfilesPage(s.appDir, -1);
            QVERIFY(f.isVisible());
            QVERIFY(TakesClicks(f.pages()->tabBar()));
            QVERIFY(!TakesClicks(&s.mainWindow));
            switch (how) {
            case 0: f.okButton()->click(); break;
            case 1: f.cancelButton()->click(); break;
            case 2: f.close(); break;
            default: QTest::keyClick(&f, Qt::Key_Escape); break;
            }
            QVERIFY(!f.isVisible());
            QVERIFY(TakesClicks(&s.mainWindow));
        }
    }

    void ok_passesOutputPathOnAndSavesPreferences()
    {
        // Version and Profile are keys the dialog does not manage; the saved file must keep them.
        Setup s(QByteArray("[Main]\r\nVersion=2.5\r\nProfile=1\r\n"));
        SettingsDialog &f = *s.form;
        QSignalSpy outputSpy(&f, &SettingsDialog::outputDirAccepted);
        QSignalSpy profileSpy(&f, &SettingsDialog::profileAccepted);
        f.showGeneralPage(s.appDir);
        // Any text goes through as typed, an empty one included.
        f.outputFolderEdit()->setText(QString());
        f.synModeBox()->setCurrentIndex(2);
        f.openFolderBox()->setChecked(false);
        f.okButton()->click();

        QCOMPARE(outputSpy.count(), 1);
        QCOMPARE(outputSpy.at(0).at(0).toString(), QString());
        QCOMPARE(s.settings.outputFolder(), QString());
        QCOMPARE(s.settings.general().synMode, 2);
        // No profile was shown, so profileAccepted still fires once, with an empty name.
        QCOMPARE(profileSpy.count(), 1);
        QCOMPARE(profileSpy.at(0).at(0).toString(), QString());
        // The dialog's own keys come first, in this order, with the General values just set,
        // followed by the untouched Version and Profile keys.
        QCOMPARE(s.Preferences(),
                 QByteArray("[Main]\r\nOverwrite=1\r\nAuto Turn Off=0\r\nAuto Exit=0\r\nAuto Open Dir=0\r\n"
                            "Syn Mode=2\r\nOutput Path=\r\nVersion=2.5\r\nProfile=1\r\n"));
    }
    // The dialog's real QFileDialog children are found by object name, and accept() is called
    // through QDialog to finish them without a native window.
    void ownDialogs_askWithoutBlocking()
    {
        Setup s(QByteArray(), {QStringLiteral("A")}, true);
        SettingsDialog &f = *s.form;
        f.showProfilesPage(s.appDir, 0);

        f.saveAsButton()->click();
        auto *save = f.findChild<QFileDialog *>(QStringLiteral("saveProfileDialog"));
        QVERIFY(save);
        QTRY_VERIFY(save->isVisible());
        QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(save->nameFilters(), QStringList(QStringLiteral("Profiles (*.kvp)")));
        QCOMPARE(save->defaultSuffix(), QStringLiteral("kvp"));
        // With DontConfirmOverwrite set, choosing the existing B.kvp replaces it without a
        // question.
        QVERIFY(save->testOption(QFileDialog::DontConfirmOverwrite));
        const QString existing = s.Profile(QStringLiteral("B"));
        QVERIFY(TestSupport::WriteFile(existing, "old"));
        // The name is given without a suffix; the dialog's default suffix kvp makes the write land
        // on B.kvp, which then holds A's profile text.
        save->selectFile(s.appDir + QStringLiteral("Profiles/B"));
        static_cast<QDialog *>(save)->accept();
        QCOMPARE(TestSupport::ReadFile(existing), ProfileText("800k"));

        f.pages()->setCurrentIndex(0);
        f.browseButton()->click();
        QFileDialog *folder = nullptr;
        // Polled because the folder picker appears only after events are processed; the assignment
        // inside the condition keeps the found dialog.
        QTRY_VERIFY((folder = f.findChild<QFileDialog *>(QStringLiteral("folderPicker"))) && folder->isVisible());
        QCOMPARE(folder->windowTitle(), QStringLiteral("Select the output directory."));
        folder->selectFile(s.dir.path());
        static_cast<QDialog *>(folder)->accept();
        // The folder is picked as dir.path() without a slash, and the edit shows it with the
        // trailing slash, equal to appDir.
        QCOMPARE(f.outputFolderEdit()->text(), s.appDir);
        f.cancelButton()->click();
    }

    void ok_whenPreferencesCannotBeWritten_reportsAndStaysOpen()
    {
        Setup s(QByteArray(), {QStringLiteral("A")});
        // A folder named Preferences.ini makes writing the preferences file fail.
        QDir(s.dir.path()).mkdir(QStringLiteral("Preferences.ini"));
        SettingsDialog &f = *s.form;
        QSignalSpy profileSpy(&f, &SettingsDialog::profileAccepted);
        const QByteArray before = TestSupport::ReadFile(s.Profile(QStringLiteral("A")));
        f.showProfilesPage(s.appDir, 0);
        f.videoEditor()->setValue(QStringLiteral("Video Codec"), QStringLiteral("Copy"));
        f.okButton()->click();

        // The error names the file, and the dialog stays open and modal. profileAccepted is not
        // emitted and profile A keeps its old bytes despite the edit, so the failed write also
        // stops the profile from being saved.
        QTRY_VERIFY(ShownError());
        QVERIFY(ShownError()->text().contains(QStringLiteral("Preferences.ini")));
        ShownError()->close();
        QVERIFY(f.isVisible());
        QVERIFY(!TakesClicks(&s.mainWindow));
        QCOMPARE(profileSpy.count(), 0);
        QCOMPARE(TestSupport::ReadFile(s.Profile(QStringLiteral("A"))), before);
        f.cancelButton()->click();
    }

    void settingEntry_loadsTheMainWindowsProfileAfresh()
    {
        Setup s(QByteArray(), {QStringLiteral("A"), QStringLiteral("B")});
        SettingsDialog &f = *s.form;
        // The profile box is filled with the names given at construction, but nothing is selected
        // until a page is shown.
        QCOMPARE(f.profileBox()->count(), 2);
        QCOMPARE(f.profileBox()->currentIndex(), -1);

        // Index 1 selects B and loads its rows, with the Profiles page brought to the front.
        f.showProfilesPage(s.appDir, 1);
        QCOMPARE(f.pages()->currentIndex(), 1);
        QCOMPARE(f.profileBox()->currentText(), QStringLiteral("B"));
        QCOMPARE(f.videoEditor()->value(QStringLiteral("Bit Rate")), QStringLiteral("800k"));
        QCOMPARE(f.audioEditor()->value(QStringLiteral("Audio Codec")), QStringLiteral("AAC"));

        // Edits left behind by Cancel are dropped by the next "&Setting"...
        f.videoEditor()->setValue(QStringLiteral("Bit Rate"), QStringLiteral("999k"));
        f.cancelButton()->click();
        f.showProfilesPage(s.appDir, 1);
        QCOMPARE(f.videoEditor()->value(QStringLiteral("Bit Rate")), QStringLiteral("800k"));

        // ...but the toolbar's entry leaves the Profiles page as it was, even
        // when the main window has moved to another profile meanwhile.
        f.videoEditor()->setValue(QStringLiteral("Bit Rate"), QStringLiteral("999k"));
        f.cancelButton()->click();
        f.showGeneralPage(s.appDir);
        QCOMPARE(f.pages()->currentIndex(), 0);
        QCOMPARE(f.profileBox()->currentText(), QStringLiteral("B"));
        QCOMPARE(f.videoEditor()->value(QStringLiteral("Bit Rate")), QStringLiteral("999k"));
        f.cancelButton()->click();

        // With no profile on the main window nothing is selected or reloaded.
        f.showProfilesPage(s.appDir, -1);
        QCOMPARE(f.profileBox()->currentIndex(), -1);
        QCOMPARE(f.videoEditor()->value(QStringLiteral("Bit Rate")), QStringLiteral("999k"));
        f.cancelButton()->click();
        // Only Cancel was used, so B on disk keeps its 800k.
        QCOMPARE(TestSupport::ReadFile(s.Profile(QStringLiteral("B"))), ProfileText("800k"));
    }

    void ok_savesTheDialogsProfile_data()
    {
        // mainProfile is the index the main window passes; in both rows the user then picks B
        // inside the dialog.
        QTest::addColumn<int>("mainProfile");
        QTest::addColumn<QString>("mainProfileName");
        QTest::newRow("same profile as the main window") << 1 << QStringLiteral("B");
        QTest::newRow("another profile than the main window") << 0 << QStringLiteral("A");
    }
    void ok_savesTheDialogsProfile()
    {
        QFETCH(int, mainProfile);
        Setup s(QByteArray(), {QStringLiteral("A"), QStringLiteral("B")});
        SettingsDialog &f = *s.form;
        QSignalSpy profileSpy(&f, &SettingsDialog::profileAccepted);
        f.showProfilesPage(s.appDir, mainProfile);
        // Changing the box selection loads B, which shows H264 before any edit.
        f.profileBox()->setCurrentIndex(1);  // the user picks B
        QCOMPARE(f.videoEditor()->value(QStringLiteral("Video Codec")), QStringLiteral("H264"));
        f.videoEditor()->setValue(QStringLiteral("Video Codec"), QStringLiteral("Copy"));
        // "mp3" matches the caption "MP3" ignoring case, giving Index 1, while "Copy" is the third
        // video caption, giving Index 2. The editable Bit Rate stores the typed 1200k as both
        // Caption and Value.
        f.audioEditor()->setValue(QStringLiteral("Audio Codec"), QStringLiteral("mp3"));
        f.videoEditor()->setValue(QStringLiteral("Bit Rate"), QStringLiteral("1200k"));
        f.okButton()->click();
        QVERIFY(!f.isVisible());

        const QString b = s.Profile(QStringLiteral("B"));
        QCOMPARE(Stored(b, QStringLiteral("Video Codec"), QStringLiteral("Index")), QStringLiteral("2"));
        // Choices match ignoring case.
        QCOMPARE(Stored(b, QStringLiteral("Audio Codec"), QStringLiteral("Index")), QStringLiteral("1"));
        QCOMPARE(Stored(b, QStringLiteral("Bit Rate"), QStringLiteral("Caption")), QStringLiteral("1200k"));
        QCOMPARE(Stored(b, QStringLiteral("Bit Rate"), QStringLiteral("Value")), QStringLiteral("1200k"));
        // Profile A is untouched although the main window's profile in the second row is A.
        QCOMPARE(TestSupport::ReadFile(s.Profile(QStringLiteral("A"))), ProfileText("800k"));
        // The main window compares this name with its own to decide on a reload.
        QCOMPARE(profileSpy.count(), 1);
        QCOMPARE(profileSpy.at(0).at(0).toString(), QStringLiteral("B"));
    }

    // The profile file is deleted after it was loaded: OK must not recreate it, yet it still
    // writes the preferences file.
    void ok_whenTheProfileFileIsGone_writesNoProfile()
    {
        Setup s(QByteArray(), {QStringLiteral("A")});
        SettingsDialog &f = *s.form;
        f.showProfilesPage(s.appDir, 0);
        QVERIFY(QFile::remove(s.Profile(QStringLiteral("A"))));
        f.okButton()->click();
        QVERIFY(!f.isVisible());
        QVERIFY(!QFile::exists(s.Profile(QStringLiteral("A"))));
        QVERIFY(QFile::exists(s.PreferencesPath()));
    }

    void saveAs_ontoAnExistingFile_replacesIt()
    {
        Setup s(QByteArray(), {QStringLiteral("A")});
        SettingsDialog &f = *s.form;
        const QString target = s.dir.path() + QStringLiteral("/elsewhere.kvp");
        // The old file has another type and a stray line, so a partial merge would show in the
        // byte comparison.
        QVERIFY(TestSupport::WriteFile(target, "[Main]\r\nType=avi\r\nPara=0\r\nleft over\r\n"));
        QString initialDir;
        f.setSaveFileAsker([&](QWidget *, const QString &dir, const SettingsDialog::PathCallback &onChosen) {
            initialDir = dir;
            onChosen(target);
        });
        f.showProfilesPage(s.appDir, 0);
        f.videoEditor()->setValue(QStringLiteral("Bit Rate"), QStringLiteral("1500k"));
        f.saveAsButton()->click();

        // The save question starts in the program's Profiles folder.
        QCOMPARE(initialDir, s.appDir + QStringLiteral("Profiles/"));
        // The target holds exactly the profile with the edited bit rate, and A keeps 800k until
        // OK.
        QCOMPARE(TestSupport::ReadFile(target), ProfileText("1500k"));
        QCOMPARE(TestSupport::ReadFile(s.Profile(QStringLiteral("A"))), ProfileText("800k"));
        QCOMPARE(f.profileBox()->currentText(), QStringLiteral("A"));

        // The dialog goes on with A: OK writes the same edits there.
        f.okButton()->click();
        QCOMPARE(TestSupport::ReadFile(s.Profile(QStringLiteral("A"))), ProfileText("1500k"));
    }

    void loadFailingPartWay_neverBlanksTheFileOnSave()
    {
        Setup s(QByteArray(), {QStringLiteral("A"), QStringLiteral("Broken")});
        const QString broken = s.Profile(QStringLiteral("Broken"));
        // Audio Codec Index 9 points past its two choices. [Main] lists Video Codec, then Audio
        // Codec, then Bit Rate, so loading stops after Video Codec and Bit Rate is never read.
        const QByteArray bad = ProfileText("800k", 9);
        QVERIFY(TestSupport::WriteFile(broken, bad));
        SettingsDialog &f = *s.form;
        const QString target = s.dir.path() + QStringLiteral("/copy.kvp");
        f.setSaveFileAsker([&](QWidget *, const QString &, const SettingsDialog::PathCallback &onChosen) {
            onChosen(target);
        });
        f.showProfilesPage(s.appDir, 0);
        f.profileBox()->setCurrentIndex(1);

        QTRY_VERIFY(ShownError());
        QCOMPARE(ShownError()->text(), QStringLiteral("List index out of bounds (9): parameter \"Audio Codec\" in file \"%1\"").arg(broken));
        ShownError()->close();
        // The rows read before the fault are shown; the rest are missing.
        QCOMPARE(f.videoEditor()->value(QStringLiteral("Video Codec")), QStringLiteral("H264"));
        QCOMPARE(f.videoEditor()->findRow(QStringLiteral("Bit Rate")), -1);

        // Written back, the missing "Bit Rate" row would blank its Caption
        // and Value; the file is left as it is instead.
        f.saveAsButton()->click();
        QVERIFY(!QFile::exists(target));
        f.okButton()->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(TestSupport::ReadFile(broken), bad);

        // A whole load afterwards saves as usual.
        f.showProfilesPage(s.appDir, 0);
        f.videoEditor()->setValue(QStringLiteral("Bit Rate"), QStringLiteral("640k"));
        f.okButton()->click();
        QCOMPARE(TestSupport::ReadFile(s.Profile(QStringLiteral("A"))), ProfileText("640k"));
    }

    // The Profiles page asks for a custom size as the main window does, with
    // the same checks, over the settings dialog.
    void customSize_asksForTheSizeOverTheDialog()
    {
        Setup s(QByteArray(), {QStringLiteral("A")});
        // Video Size offers Original Size, Custom Size and 320x240; the first two have empty
        // values.
        QVERIFY(TestSupport::WriteFile(
            s.Profile(QStringLiteral("A")),
            "[Main]\r\nType=mp4\r\nPara=2\r\n0=Video Codec\r\n1=Video Size\r\n"
            "[Video Codec]\r\nSort=1\r\ncmd=-vcodec\r\nCaption=H264,\r\nValue=libx264,\r\nIndex=0\r\n"
            "[Video Size]\r\nSort=1\r\ncmd=-s\r\nCaption=Original Size,Custom Size,320x240,\r\nValue=,,320x240,\r\nIndex=0\r\n"));
        SettingsDialog &f = *s.form;
        f.showProfilesPage(s.appDir, 0);
        const QString videoSize = QStringLiteral("Video Size");
        QCOMPARE(f.videoEditor()->value(videoSize), QStringLiteral("Original Size"));
        // Makes the Video Size row current before setting its value, as a user picking from that
        // row would.
        const auto chooseCustomSize = [&] {
            f.videoEditor()->setCurrentRow(f.videoEditor()->findRow(videoSize));
            f.videoEditor()->setValue(videoSize, QStringLiteral("Custom Size"));
        };

        chooseCustomSize();
        // The custom size question is created as a child of the settings dialog.
        auto *sizeForm = f.findChild<CustomSizeDialog *>();
        QVERIFY(sizeForm);
        QVERIFY(sizeForm->isVisible());
        // Both windows below the question are blocked; the question is not.
        f.pages()->setCurrentIndex(0);
        QVERIFY(!TakesClicks(f.outputFolderEdit()));
        QVERIFY(!TakesClicks(&s.mainWindow));
        QVERIFY(TakesClicks(sizeForm->widthEdit()));
        // A width of 321 is refused with an "Incorrect Width" message, and the size question stays
        // open for another try.
        sizeForm->widthEdit()->setText(QStringLiteral("321"));
        sizeForm->heightEdit()->setText(QStringLiteral("240"));
        sizeForm->okButton()->click();
        QMessageBox *refusal = sizeForm->findChild<QMessageBox *>(QStringLiteral("sizeMessage"));
        QVERIFY(refusal);
        QCOMPARE(refusal->windowTitle(), QStringLiteral("Incorrect Width"));
        refusal->close();
        QVERIFY(sizeForm->isVisible());

        sizeForm->widthEdit()->setText(QStringLiteral("352"));
        sizeForm->heightEdit()->setText(QStringLiteral("288"));
        sizeForm->okButton()->click();
        QVERIFY(!sizeForm->isVisible());
        // The accepted size is written into the row as width x height text.
        QCOMPARE(f.videoEditor()->value(videoSize), QStringLiteral("352x288"));
        QVERIFY(f.isVisible());
        QVERIFY(TakesClicks(f.outputFolderEdit()));
        QVERIFY(!TakesClicks(&s.mainWindow));

        chooseCustomSize();
        QVERIFY(sizeForm->isVisible());
        // Cancel sets the row back to Original Size, not to the 352x288 chosen before, and
        // unblocks the settings dialog.
        sizeForm->cancelButton()->click();
        QCOMPARE(f.videoEditor()->value(videoSize), QStringLiteral("Original Size"));
        QVERIFY(TakesClicks(f.outputFolderEdit()));
        f.cancelButton()->click();
        QVERIFY(TakesClicks(&s.mainWindow));
    }
};

// QTEST_MAIN creates the QApplication the widgets need; the moc include supplies the Q_OBJECT code
// for this class.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
