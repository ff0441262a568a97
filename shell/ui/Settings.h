#pragma once

#include "engine/BatchSettings.h"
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
class QTabWidget;
class QToolButton;
class ValueListEditor;
class QWidget;

// The settings dialog: the General page (default output path, completion
// actions, overwrite rule, synchronisation mode) and the Profiles page (its
// own profile choice and editors, written back on OK or "Save as...").
//
// It is created once and hidden between uses. While it is visible the main
// window is disabled. It is not a child widget of the main window, because a
// disabled parent would disable the dialog too; it deletes itself when the
// main window is destroyed, so the main window may also own it outright
// (e.g. in a std::unique_ptr member) without a double delete.
//
// The General page controls are the live values of the running program:
// read them through the accessors below (a batch can take the dialog as its
// BatchSettings). Cancel keeps what was changed there; only the output path
// is refilled from the main window at each show.
class TSettingForm final : public QDialog, public BatchSettings
{
    Q_OBJECT
public:
    // profileNames: the main window's profile list, in its order. Loads the
    // General page from the preferences file beside the program (an error
    // reading it is shown and the controls keep their initial values).
    TSettingForm(const QString &appDir, const QStringList &profileNames, QWidget *mainWindow);

    // The toolbar's entry point: shows the dialog on the General page. The
    // Profiles page stays as it was last left; while it shows no profile yet,
    // it takes the one at mainProfileIndex (none when out of range).
    void ShowGeneralPage(const QString &mainOutputDir, int mainProfileIndex = -1);
    // The "&Setting" entry point: shows the Profiles page with the profile at
    // mainProfileIndex selected (none when out of range) and loaded afresh.
    void ShowProfilesPage(const QString &mainOutputDir, int mainProfileIndex);

    // The live General page values.
    QString OutputDir() const;
    // Position in "Auto", "Force Mode", "Progressive Mode"; -1 when none.
    int SynMode() const;
    bool AutoOpenDir() const override;
    bool AutoExit() const override;
    bool AutoTurnOff() const override;
    // true: an existing output file is overwritten; false: renamed.
    bool Overwrite() const;
    bool RenameExisting() const override { return !Overwrite(); }
    // All of the page at once, for storing it at exit.
    GeneralSettings General() const;
    // Puts values into the page's controls (a Syn Mode outside the list
    // selects none).
    void SetGeneral(const GeneralSettings &general);

    // [Main] of the preferences file into the General page controls.
    void LoadPreferences();
    // The General page controls into [Main]. Throws KelvaneError when the
    // file cannot be written.
    void SavePreferences();
    // [Default] into the General page controls; the file is not written.
    void LoadDefaultPreferences();

    // Handlers, public so that the main window and tests can drive them as
    // the controls do.
    void sbtnBrowseClick();
    // Passes the output path on, stores the General page, writes the shown
    // profile back into its file (only when that file exists and its last
    // load completed), tells the main window which profile was accepted,
    // closes. A failed write is thrown and the dialog stays open.
    void btnOKClick();
    void btnCancelClick();
    void btnDefaultClick();
    void cmbProfileChange();
    void btnSaveAsClick();

    // Replaceable dialogs; tests install their own so no real dialog opens.
    // Each calls onChosen with the chosen path, and never when cancelled.
    using PathCallback = std::function<void(const QString &path)>;
    using FolderAsker = std::function<void(QWidget *owner, const QString &title, PathCallback onChosen)>;
    using SaveFileAsker = std::function<void(QWidget *owner, const QString &initialDir, PathCallback onChosen)>;
    void SetFolderAsker(FolderAsker asker) { m_askFolder = std::move(asker); }
    void SetSaveFileAsker(SaveFileAsker asker) { m_askSaveFile = std::move(asker); }

    // The controls.
    QTabWidget *pgcSetting() const { return m_pgcSetting; }
    QLineEdit *edtOutputDir() const { return m_edtOutputDir; }
    QToolButton *sbtnBrowse() const { return m_sbtnBrowse; }
    QComboBox *cmbSyn() const { return m_cmbSyn; }
    QCheckBox *chkOpenDir() const { return m_chkOpenDir; }
    QCheckBox *chkExit() const { return m_chkExit; }
    QCheckBox *chkTurnoff() const { return m_chkTurnoff; }
    QGroupBox *gpbOverWrite() const { return m_gpbOverWrite; }
    QRadioButton *rdbOverWrite() const { return m_rdbOverWrite; }
    QRadioButton *rdbRename() const { return m_rdbRename; }
    QComboBox *cmbProfile() const { return m_cmbProfile; }
    QPushButton *btnSaveAs() const { return m_btnSaveAs; }
    ProfileEditors *Editors() const { return m_editors; }
    ValueListEditor *vleVideo() const;
    ValueListEditor *vleAudio() const;
    ValueListEditor *vleAdvanced() const;
    // Asks for a custom frame size when the Profiles page's "Video Size"
    // becomes "Custom Size".
    CustomSizeDialog *customSizeDialog() const { return m_customSizeDialog; }
    QPushButton *btnDefault() const { return m_btnDefault; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    // The Load Default question while it is open, else nullptr.
    QMessageBox *LoadDefaultQuestion() const { return m_loadDefaultQuestion; }

signals:
    // OK, first step: the main window's output path takes this text.
    void outputDirAccepted(const QString &outputDir);
    // OK, after the profile was saved: a window showing the profile of this
    // exact name reloads it from its file.
    void profileAccepted(const QString &profileName);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildLayout();
    void BuildGeneralPage(QWidget *page);
    void BuildProfilesPage(QWidget *page);
    void FormShow(const QString &mainOutputDir);
    void ShowOnPage(int page, const QString &mainOutputDir);
    void SelectAndLoadProfile(int index);
    QString SelectedProfilePath() const;
    bool ShownProfileIsWhole() const;
    // Fills the Profiles page editors from the profile file at path (see
    // ProfileEditors::loadProfile()) and notes whether it was read whole.
    void loadProfile(const QString &path);
    // The Profiles page editors' choices into the profile file at path, or
    // into a copy of it made at target.
    void saveProfile(const QString &path);
    void saveProfileAs(const QString &source, const QString &target);

    QString m_appDir;
    QPointer<QWidget> m_mainWindow;
    FolderAsker m_askFolder;
    SaveFileAsker m_askSaveFile;
    // The profile whose rows the editors show, when its load completed; the
    // editors are written back only into that profile.
    QString m_wholeProfilePath;

    QTabWidget *m_pgcSetting = nullptr;
    QLineEdit *m_edtOutputDir = nullptr;
    QToolButton *m_sbtnBrowse = nullptr;
    QComboBox *m_cmbSyn = nullptr;
    QCheckBox *m_chkOpenDir = nullptr;
    QCheckBox *m_chkExit = nullptr;
    QCheckBox *m_chkTurnoff = nullptr;
    QGroupBox *m_gpbOverWrite = nullptr;
    QRadioButton *m_rdbOverWrite = nullptr;
    QRadioButton *m_rdbRename = nullptr;
    QComboBox *m_cmbProfile = nullptr;
    QPushButton *m_btnSaveAs = nullptr;
    ProfileEditors *m_editors = nullptr;
    CustomSizeDialog *m_customSizeDialog = nullptr;
    QPushButton *m_btnDefault = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPointer<QMessageBox> m_loadDefaultQuestion;
};
