/*
 * Tests how the main window and its settings dialog work together: which page the dialog opens on
 * and which profile it shows, what OK and Cancel do to the profile files and the preferences file,
 * how "Save as" feeds both profile lists, and that the dialog goes away with the window. Each test
 * builds an app folder with the two profiles Alpha and Beta, starts the window through Start and
 * drives the dialog through its accessors and buttons. Start swaps the folder and save-file askers
 * for ones that abort the run, so a test may reach them only after putting in its own asker.
 * cleanup closes any message box a test leaves open.
 */
#include "tst_mainwindow_fixture.h"
#include "TakesClicks.h"

#include "ShownError.h"

#include "engine/BatchSettings.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/IniFile.h"
#include "shell/ui/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <QToolButton>

using namespace MainWindowFixture;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// Section of the profile files whose Index key the tests write and read back, and also the row
// name looked up in the video editors. The ok test's data shows Index "0" stored for the value
// Same and "1" for MPEG-4.
const QString VideoCodec = QStringLiteral("Video Codec");

// Profiles every test folder holds, in the order the lists show them: Alpha at index 0 and Beta at
// index 1, as the first test checks.
QList<std::pair<QString, QString>> TwoProfiles()
{
    return {{QStringLiteral("Alpha"), QStringLiteral("avi")}, {QStringLiteral("Beta"), QStringLiteral("flv")}};
}

// Builds the file path by plain concatenation, for example appDir + "Profiles/Beta.kvp" for Beta,
// so appDir must already end in a separator.
QString ProfileFile(const AppFolder &folder, const QString &name)
{
    return folder.appDir + QStringLiteral("Profiles/") + name + QStringLiteral(".kvp");
}

// Returns the stored Index of the Video Codec section as text, or an empty string when the key is
// absent; value() expects the file to read without error.
QString StoredIndex(const AppFolder &folder, const QString &name)
{
    return IniFile::read(ProfileFile(folder, name)).value().readString(VideoCodec, QStringLiteral("Index"), QString());
}

// Start-up as the program does it, the dialogs of the settings replaced so
// that none opens for real.
std::unique_ptr<MainWindow> Start(const AppFolder &folder)
{
    // MakeForm builds the window on the folder; the two askers are replaced before anything can
    // open them.
    auto form = MakeForm(folder.appDir);
    // qFatal stops the whole run, so a test that reaches a real folder or save dialog fails at
    // once instead of blocking on it.
    form->settingsDialog()->setFolderAsker(
        [](QWidget *, const QString &, const SettingsDialog::PathCallback &) { qFatal("unexpected folder dialog"); });
    form->settingsDialog()->setSaveFileAsker(
        [](QWidget *, const QString &, const SettingsDialog::PathCallback &) { qFatal("unexpected save dialog"); });
    // The window must be shown and exposed before clicks, visibility and focus checks mean
    // anything; a null return makes the caller's QVERIFY(form) fail.
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

void ChooseMainProfile(MainWindow &form, int index)
{
    // Index -1 leaves the combo with no profile chosen.
    control<QComboBox>(form, "profileCombo")->setCurrentIndex(index);
    // The load is called explicitly, so the window holds the chosen profile before the test goes
    // on.
    form.loadSelectedProfile();
}

} // namespace

class TestMainWindowSettings final : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after every test function, so a box left by one test cannot answer or block the
        // next.
        CloseMessages();
    }

    void settingButton_opensTheProfilesPageOnTheMainProfile_data()
    {
        // Columns: the main window's profile index, then the profile name and Video Codec value
        // the Profiles page must show.
        QTest::addColumn<int>("mainIndex");
        QTest::addColumn<QString>("shownProfile");
        QTest::addColumn<QString>("shownCodec");
        // The file changed on disk after start-up: the page shows it afresh.
        QTest::newRow("the second profile") << 1 << QStringLiteral("Beta") << QStringLiteral("Same");
        // With no main profile the page shows no name and an empty codec value.
        QTest::newRow("no profile") << -1 << QString() << QString();
    }

    void settingButton_opensTheProfilesPageOnTheMainProfile()
    {
        QFETCH(int, mainIndex);
        QFETCH(QString, shownProfile);
        QFETCH(QString, shownCodec);
        AppFolder folder(TwoProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        ChooseMainProfile(*form, mainIndex);
        control<QLineEdit>(*form, "outputFolderEdit")->setText(QStringLiteral("/videos/out/"));
        {
            // Beta's Index is set to 0 after start-up, the index stored for Same; the block ends
            // the IniFile before the dialog opens.
            IniFile ini = IniFile::read(ProfileFile(folder, QStringLiteral("Beta"))).value();
            QVERIFY(ini.writeInteger(VideoCodec, QStringLiteral("Index"), 0).ok());
            QVERIFY(ini.save().ok());
        }
        SettingsDialog *dialog = form->settingsDialog();
        // Both profiles are already in the dialog's list before it has been shown once.
        QCOMPARE(dialog->profileBox()->count(), 2);
        QCOMPARE(dialog->profileBox()->itemText(1), QStringLiteral("Beta"));

        // While the dialog shows, the main window's output folder edit must take no clicks.
        control<QPushButton>(*form, "profileSettingsButton")->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(!TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
        // Page 1 is the Profiles page; page 0 is the General page opened from the toolbar.
        QCOMPARE(dialog->pages()->currentIndex(), 1);
        QCOMPARE(dialog->profileBox()->currentText(), shownProfile);
        QCOMPARE(dialog->videoEditor()->value(VideoCodec), shownCodec);
        // The dialog takes the main window's output folder when it opens.
        QCOMPARE(dialog->outputFolderEdit()->text(), QStringLiteral("/videos/out/"));

        // Cancel hides the dialog and gives the main window its clicks back.
        dialog->cancelButton()->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
    }

    void toolbarButton_opensTheGeneralPage_andLeavesTheProfilesPage()
    {
        AppFolder folder(TwoProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        SettingsDialog *dialog = form->settingsDialog();
        control<QPushButton>(*form, "profileSettingsButton")->click();
        QCOMPARE(dialog->profileBox()->currentText(), QStringLiteral("Alpha"));
        // An unsaved edit on the Profiles page, thrown away by nothing but Cancel.
        dialog->videoEditor()->setValue(VideoCodec, QStringLiteral("Same"));
        dialog->cancelButton()->click();

        // The main window now shows Beta while the dialog last showed Alpha; the toolbar must not
        // pull the dialog over to Beta.
        ChooseMainProfile(*form, 1);
        control<QToolButton>(*form, "settingsButton")->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(!TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
        QCOMPARE(dialog->pages()->currentIndex(), 0);
        QCOMPARE(dialog->profileBox()->currentText(), QStringLiteral("Alpha"));
        // Not reloaded: the edit made before Cancel is still there.
        QCOMPARE(dialog->videoEditor()->value(VideoCodec), QStringLiteral("Same"));
        dialog->cancelButton()->click();
        QVERIFY(TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
    }

    // Opened first from the toolbar or its shortcut, the Profiles page is not
    // left blank: it shows the main window's profile and its parameters.
    void toolbarOrShortcutFirst_showsTheMainProfileOnTheProfilesPage_data()
    {
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("toolbar") << false;
        QTest::newRow("shortcut") << true;
    }
    void toolbarOrShortcutFirst_showsTheMainProfileOnTheProfilesPage()
    {
        QFETCH(bool, shortcut);
        AppFolder folder(TwoProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        ChooseMainProfile(*form, 1);
        SettingsDialog *dialog = form->settingsDialog();

        // The shortcut reaches the window only once it is active, so activation is waited for
        // before Ctrl+Comma is sent.
        if (shortcut) {
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form.get(), Qt::Key_Comma, Qt::ControlModifier);
        } else {
            control<QToolButton>(*form, "settingsButton")->click();
        }
        // QTRY_VERIFY runs the event loop until the dialog shows, whichever way it was opened.
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->pages()->currentIndex(), 0);
        QCOMPARE(dialog->profileBox()->currentText(), QStringLiteral("Beta"));
        // MPEG-4 is Beta's codec as first stored, the value its Index 1 stands for.
        QCOMPARE(dialog->videoEditor()->value(VideoCodec), QStringLiteral("MPEG-4"));
        dialog->cancelButton()->click();
        QVERIFY(TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
    }

    // The dialog's profile is saved; the main window reloads only when it
    // shows that same profile, and takes the dialog's output path either way.
    void ok_savesTheDialogsProfile_andReloadsTheMainOneWhenTheSame_data()
    {
        QTest::addColumn<int>("dialogIndex");
        QTest::addColumn<QString>("mainCodec");
        QTest::addColumn<QString>("alphaIndex");
        QTest::addColumn<QString>("betaIndex");
        // Same profile: the dialog edits Alpha, which the main window shows, so Alpha stores 0 and
        // the window reloads to Same while Beta keeps 1.
        QTest::newRow("same profile") << 0 << QStringLiteral("Same") << QStringLiteral("0") << QStringLiteral("1");
        // Another profile: Beta stores 0, Alpha keeps 1 and the main window keeps MPEG-4.
        QTest::newRow("another profile") << 1 << QStringLiteral("MPEG-4") << QStringLiteral("1") << QStringLiteral("0");
    }

    void ok_savesTheDialogsProfile_andReloadsTheMainOneWhenTheSame()
    {
        QFETCH(int, dialogIndex);
        QFETCH(QString, mainCodec);
        QFETCH(QString, alphaIndex);
        QFETCH(QString, betaIndex);
        AppFolder folder(TwoProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentText(), QStringLiteral("Alpha"));
        QCOMPARE(form->profilePanel()->editors()->videoRows()->value(VideoCodec), QStringLiteral("MPEG-4"));
        SettingsDialog *dialog = form->settingsDialog();

        control<QPushButton>(*form, "profileSettingsButton")->click();
        dialog->profileBox()->setCurrentIndex(dialogIndex);
        dialog->videoEditor()->setValue(VideoCodec, QStringLiteral("Same"));
        // The output path goes back to the main window in both rows, whichever profile was saved.
        dialog->outputFolderEdit()->setText(QStringLiteral("/srv/converted/"));
        dialog->okButton()->click();

        QVERIFY(!dialog->isVisible());
        QVERIFY(TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentText(), QStringLiteral("Alpha"));
        QCOMPARE(form->profilePanel()->editors()->videoRows()->value(VideoCodec), mainCodec);
        QCOMPARE(StoredIndex(folder, QStringLiteral("Alpha")), alphaIndex);
        QCOMPARE(StoredIndex(folder, QStringLiteral("Beta")), betaIndex);
        QCOMPARE(control<QLineEdit>(*form, "outputFolderEdit")->text(), QStringLiteral("/srv/converted/"));
        // A good save leaves no message box showing.
        QCOMPARE(ShownMessage(), nullptr);
    }

    // The reload after OK meets a broken profile: the error is shown and can
    // be answered, and the dialog still closes.
    void ok_whenTheMainReloadFails_theMessageCanBeAnswered()
    {
        AppFolder folder(TwoProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        control<QPushButton>(*form, "profileSettingsButton")->click();
        // Alpha is rewritten while the dialog is open, with an Index of 4 that the reload after OK
        // rejects; the expected text below names the index, the parameter and the file.
        QVERIFY(WriteFile(ProfileFile(folder, QStringLiteral("Alpha")),
                          "[Main]\r\nType=avi\r\nPara=1\r\n0=Video Codec\r\n"
                          "[Video Codec]\r\nSort=1\r\nReadOnly=1\r\nCaption=A,\r\nIndex=4\r\n"));
        form->settingsDialog()->okButton()->click();

        QVERIFY(!form->settingsDialog()->isVisible());
        // The error may show after the dialog has closed, so its appearance is polled for.
        QTRY_VERIFY(TestSupport::ShownError() != nullptr);
        QCOMPARE(TestSupport::ShownError()->text(), QStringLiteral("List index out of bounds (4): parameter \"Video Codec\" in file \"%1\"")
                                                          .arg(ProfileFile(folder, QStringLiteral("Alpha"))));
        // The error's OK button must take clicks, so the box can be answered.
        QVERIFY(TestSupport::TakesClicks(TestSupport::ShownError()->button(QMessageBox::Ok)));
    }

    // The General page is the live copy: Cancel keeps what was changed, a
    // batch sees it at once, and the window's close stores it.
    void generalPageThenCancel_isLiveAndStoredAtClose_data()
    {
        QTest::addColumn<bool>("loadDefaults");
        QTest::addColumn<bool>("autoExit");
        QTest::addColumn<bool>("renameExisting");
        // Stored values in the order Auto Exit, Auto Turn Off, Overwrite.
        QTest::addColumn<QStringList>("stored");
        // Ticking exit sets Auto Exit to 1; the other two keep the Main values 0 and 1, so
        // renameExisting stays false with Overwrite 1.
        QTest::newRow("exit ticked") << false << true << false << QStringList{"1", "0", "1"};
        // Defaults bring in the Default section's Auto Turn Off 1 and Overwrite 0, so
        // renameExisting turns true; Auto Exit, which has no Default entry, ends 0.
        QTest::newRow("defaults loaded") << true << false << true << QStringList{"0", "1", "0"};
    }

    void generalPageThenCancel_isLiveAndStoredAtClose()
    {
        QFETCH(bool, loadDefaults);
        QFETCH(bool, autoExit);
        QFETCH(bool, renameExisting);
        QFETCH(QStringList, stored);
        AppFolder folder(TwoProfiles());
        // The Main and Default sections differ on purpose, so loading the defaults changes what
        // close stores.
        QVERIFY(WriteFile(folder.Preferences(), "[Main]\r\nAuto Exit=0\r\nAuto Turn Off=0\r\nOverwrite=1\r\n"
                                                "[Default]\r\nAuto Turn Off=1\r\nOverwrite=0\r\n"));
        auto form = Start(folder);
        QVERIFY(form);
        SettingsDialog *dialog = form->settingsDialog();
        control<QToolButton>(*form, "settingsButton")->click();
        if (loadDefaults) {
            dialog->loadDefaultButton()->click();
            // The question is a window of its own: first wait until it shows, then after Yes wait
            // until the dialog's pointer to it goes null.
            QTRY_VERIFY(dialog->loadDefaultQuestion() && dialog->loadDefaultQuestion()->isVisible());
            dialog->loadDefaultQuestion()->button(QMessageBox::Yes)->click();
            QTRY_VERIFY(!dialog->loadDefaultQuestion());
        } else {
            dialog->exitBox()->click();
        }
        dialog->cancelButton()->click();

        // Read after Cancel: the live settings already hold the change.
        QCOMPARE(form->settings().snapshot().autoExit, autoExit);
        QCOMPARE(form->settings().snapshot().renameExisting, renameExisting);
        QVERIFY(form->close());
        IniFile ini = IniFile::read(folder.Preferences()).value();
        const auto main = [&ini](const char *key) {
            return ini.readString(QStringLiteral("Main"), QLatin1String(key), QStringLiteral("<none>"));
        };
        // The extra parentheses keep the commas of the brace list from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{main("Auto Exit"), main("Auto Turn Off"), main("Overwrite")}), stored);
    }

    // A profile saved with "Save as" joins both profile lists at once, in
    // name order; the profiles chosen in them stay chosen.
    void saveAs_addsTheProfileToBothListsAtOnce()
    {
        AppFolder folder(TwoProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        ChooseMainProfile(*form, 1);
        const QString chosen = control<QComboBox>(*form, "profileCombo")->currentText();
        // This asker answers at once with a name that sorts before Alpha and Beta, so the new
        // profile must come first in both lists.
        form->settingsDialog()->setSaveFileAsker(
            [&folder](QWidget *, const QString &, const SettingsDialog::PathCallback &answer) {
                answer(folder.appDir + QStringLiteral("Profiles/A first.kvp"));
            });
        control<QToolButton>(*form, "settingsButton")->click();
        form->settingsDialog()->profileBox()->setCurrentIndex(0);
        const QString edited = form->settingsDialog()->profileBox()->currentText();
        // The button is found among the dialog's children, not the main window's.
        control<QPushButton>(*form->settingsDialog(), "saveProfileAsButton")->click();

        QVERIFY(QFileInfo::exists(folder.appDir + QStringLiteral("Profiles/A first.kvp")));
        // Each list holds three names with "A first" at the top.
        for (const QComboBox *list : {control<QComboBox>(*form, "profileCombo"), form->settingsDialog()->profileBox()}) {
            QStringList names;
            for (int i = 0; i < list->count(); ++i)
                names << list->itemText(i);
            QCOMPARE(names.size(), 3);
            QCOMPARE(names.first(), QStringLiteral("A first"));
        }
        // Neither list's current choice moves when the new name is put in above it.
        QCOMPARE(control<QComboBox>(*form, "profileCombo")->currentText(), chosen);
        QCOMPARE(form->settingsDialog()->profileBox()->currentText(), edited);
    }

    // The dialog is a window of its own, owned by the main window; left
    // showing, it would keep the program running after the window closed.
    void closingTheWindow_hidesAnOpenDialog()
    {
        AppFolder folder(TwoProfiles());
        auto form = Start(folder);
        QVERIFY(form);
        // The window owns the dialog, yet the dialog is a top-level window.
        QCOMPARE(form->settingsDialog()->parentWidget(), static_cast<QWidget *>(form.get()));
        QVERIFY(form->settingsDialog()->isWindow());
        control<QToolButton>(*form, "settingsButton")->click();
        QVERIFY(form->settingsDialog()->isVisible());
        // The shown dialog's native window stays on top of the main one as its transient child.
        QCOMPARE(form->settingsDialog()->windowHandle()->transientParent(), form->windowHandle());
        QVERIFY(form->close());
        QVERIFY(!form->settingsDialog()->isVisible());
        QPointer<SettingsDialog> dialog = form->settingsDialog();
        // Resetting the unique_ptr deletes the window and with it the dialog it owns, which the
        // QPointer then shows as null.
        form.reset();
        QVERIFY(dialog.isNull());
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindow_settings.moc"
