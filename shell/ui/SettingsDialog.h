#pragma once

#include "platform/Result.h"
#include "shell/GeneralSettings.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CustomSizeDialog;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class ProfileEditors;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class Settings;
class ValueListEditor;
class QWidget;

// The settings dialog: the General page (default output path, completion
// actions, overwrite rule, synchronisation mode, conversions at once) and the Profiles page (its
// own profile choice and editors, written back on OK or "Save as...").
//
// It edits the program's Settings. The General page's rules are the live
// values: each change goes into the Settings at once, so Cancel keeps what
// was changed there and a batch started meanwhile follows it. The output
// path is refilled from the main window at each show and goes into the
// Settings only on OK, which also stores the General page.
//
// It is created once and hidden between uses. It is a window of its own, a
// child of the main window (which deletes it when it goes) and modal to it:
// the main window takes no input while it shows. It shows without a loop of
// its own.
class SettingsDialog final : public QDialog
{
    Q_OBJECT
public:
    // settings: must outlive the dialog; its General page values fill the
    // page. profileNames: the main window's profile list, in its order.
    SettingsDialog(Settings &settings, const QStringList &profileNames, QWidget *mainWindow);

    // The toolbar's entry point: shows the dialog on the General page. The
    // Profiles page stays as it was last left; while it shows no profile yet,
    // it takes the one at mainProfileIndex (none when out of range).
    void showGeneralPage(const QString &mainOutputDir, int mainProfileIndex = -1);
    // The "&Setting" entry point: shows the Profiles page with the profile at
    // mainProfileIndex selected (none when out of range) and loaded afresh.
    void showProfilesPage(const QString &mainOutputDir, int mainProfileIndex);

    // What the General page shows, its output path included.
    GeneralSettings generalPage() const;
    // Puts values into the page's controls (a Syn Mode outside the list
    // selects none); the rules reach the Settings as any change does.
    void setGeneralPage(const GeneralSettings &general);

    // What the controls do, public so that the main window and tests can
    // drive them as the controls do.
    void browseForOutputFolder();
    // Passes the output path on, stores the General page, writes the shown
    // profile back into its file (only when that file exists and its last
    // load completed), tells the main window which profile was accepted,
    // closes. A failed write gives its reason and the dialog stays open.
    Result<void> acceptSettings();
    // Asks whether to load the factory values; Yes loads them.
    void askToLoadDefaults();
    // [Default] into the General page; the file is not written.
    Result<void> loadDefaults();
    void loadSelectedProfile();
    void askToSaveProfileAs();

    // Replaceable dialogs; tests install their own so no real dialog opens.
    // Each calls onChosen with the chosen path, and never when cancelled.
    using PathCallback = std::function<void(const QString &path)>;
    using FolderAsker = std::function<void(QWidget *owner, const QString &title, PathCallback onChosen)>;
    using SaveFileAsker = std::function<void(QWidget *owner, const QString &initialDir, PathCallback onChosen)>;
    void setFolderAsker(FolderAsker asker) { m_askFolder = std::move(asker); }
    void setSaveFileAsker(SaveFileAsker asker) { m_askSaveFile = std::move(asker); }

    // The controls.
    QTabWidget *pages() const { return m_pages; }
    QLineEdit *outputFolderEdit() const { return m_outputFolder; }
    QToolButton *browseButton() const { return m_browse; }
    QComboBox *synModeBox() const { return m_synMode; }
    QSpinBox *conversionsAtOnceBox() const { return m_conversionsAtOnce; }
    QCheckBox *openFolderBox() const { return m_openFolder; }
    QCheckBox *removeCompletedBox() const { return m_removeCompleted; }
    QCheckBox *exitBox() const { return m_exit; }
    QCheckBox *turnOffBox() const { return m_turnOff; }
    QCheckBox *copyFittingBox() const { return m_copyFitting; }
    QCheckBox *fastCutBox() const { return m_fastCut; }
    QGroupBox *overwriteGroup() const { return m_overwriteGroup; }
    QRadioButton *overwriteButton() const { return m_overwrite; }
    QRadioButton *renameButton() const { return m_rename; }
    QComboBox *profileBox() const { return m_profile; }
    QPushButton *saveAsButton() const { return m_saveAs; }
    ProfileEditors *editors() const { return m_editors; }
    ValueListEditor *videoEditor() const;
    ValueListEditor *audioEditor() const;
    ValueListEditor *advancedEditor() const;
    // Asks for a custom frame size when the Profiles page's "Video Size"
    // becomes "Custom Size".
    CustomSizeDialog *customSizeDialog() const { return m_customSizeDialog; }
    QPushButton *loadDefaultButton() const { return m_loadDefault; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The Load Default question while it is open, else nullptr.
    QMessageBox *loadDefaultQuestion() const { return m_loadDefaultQuestion; }

signals:
    // OK, first step: the main window's output path takes this text.
    void outputDirAccepted(const QString &outputDir);
    // OK, after the profile was saved: a window showing the profile of this
    // exact name reloads it from its file.
    void profileAccepted(const QString &profileName);
    // "Save as" wrote a new profile file; the dialog's own list shows it
    // already, and these are the names of the list as it is now.
    void profileListChanged(const QStringList &profileNames);

private:
    void buildLayout();
    void buildGeneralPage(QWidget *page);
    void buildProfilesPage(QWidget *page);
    void showOnPage(int page, const QString &mainOutputDir);
    void selectAndLoadProfile(int index);
    // The General page's rules into the Settings, as they change.
    void passRulesOn();
    QString selectedProfilePath() const;
    bool shownProfileIsWhole() const;
    // Fills the Profiles page editors from the profile file at path (see
    // ProfileEditors::loadProfile()) and notes whether it was read whole.
    Result<void> loadProfile(const QString &path);
    // The Profiles page editors' choices into the profile file at path;
    // when target is another file (the user's copy of a shipped profile),
    // into a copy of path made there.
    Result<void> saveProfile(const QString &path, const QString &target);
    Result<void> saveProfileAs(const QString &source, const QString &target);

    Settings &m_settings;
    QPointer<QWidget> m_mainWindow;
    FolderAsker m_askFolder;
    SaveFileAsker m_askSaveFile;
    // The profile whose rows the editors show, when its load completed; the
    // editors are written back only into that profile.
    QString m_wholeProfilePath;
    // While setGeneralPage() fills the page, the rules go on once at its end.
    bool m_fillingPage = false;

    QTabWidget *m_pages = nullptr;
    QLineEdit *m_outputFolder = nullptr;
    QToolButton *m_browse = nullptr;
    QComboBox *m_synMode = nullptr;
    QSpinBox *m_conversionsAtOnce = nullptr;
    QCheckBox *m_openFolder = nullptr;
    QCheckBox *m_removeCompleted = nullptr;
    QCheckBox *m_exit = nullptr;
    QCheckBox *m_subfolders = nullptr;
    QCheckBox *m_turnOff = nullptr;
    QCheckBox *m_copyFitting = nullptr;
    QCheckBox *m_fastCut = nullptr;
    QGroupBox *m_overwriteGroup = nullptr;
    QRadioButton *m_overwrite = nullptr;
    QRadioButton *m_rename = nullptr;
    QComboBox *m_profile = nullptr;
    QPushButton *m_saveAs = nullptr;
    ProfileEditors *m_editors = nullptr;
    CustomSizeDialog *m_customSizeDialog = nullptr;
    QPushButton *m_loadDefault = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPointer<QMessageBox> m_loadDefaultQuestion;
};
