/*
 * Gives the settings dialog its behaviour. The constructor wires each control to its handler, most
 * through RunGuarded, fills the profile choice without triggering a load, and reads the
 * preferences. Both Show entry points go through ShowOnPage, which places the dialog over the main
 * window, refills the output path and picks the tab; showEvent and hideEvent disable and re-enable
 * the main window around each visible spell. Profile edits are written back only when
 * ShownProfileIsWhole agrees, and file and folder choices go through the replaceable askers, so
 * each continues in a callback.
 */
#include "shell/ui/Settings.h"

#include "platform/PathText.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/FolderPicker.h"
#include "profiles/ProfileFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHideEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

namespace {

// Opens a window-modal, non-native save dialog that deletes itself on close. fileSelected fires
// only on acceptance, so a cancel never reaches onChosen.
void AskProfileFile(QWidget *owner, const QString &initialDir, const TSettingForm::PathCallback &onChosen)
{
    auto *dialog = new QFileDialog(owner, QStringLiteral("Save As"), initialDir, QStringLiteral("Profiles (*.kvp)"));
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A typed "mine" becomes "mine.kvp".
    dialog->setDefaultSuffix(QStringLiteral("kvp"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::WindowModal);
    // Saving over a profile is the point of the button; it replaces the file
    // without a question.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // With owner as the context, the callback is dropped if owner is destroyed first.
    QObject::connect(dialog, &QFileDialog::fileSelected, owner, [onChosen](const QString &path) { onChosen(path); });
    dialog->open();
}

} // namespace

// m_appDir ends in a separator, so appending "Profiles/" directly gives a valid path.
TSettingForm::TSettingForm(const QString &appDir, const QStringList &profileNames, QWidget *mainWindow)
    : QDialog(nullptr), m_appDir(ensureTrailingSeparator(appDir)), m_mainWindow(mainWindow),
      m_askFolder([](QWidget *owner, const QString &title, PathCallback onChosen) {
          BrowseForFolder(owner, title, QString(), std::move(onChosen));
      }), m_askSaveFile(AskProfileFile)
{
    setObjectName(QStringLiteral("SettingForm"));
    BuildLayout();

    connect(m_sbtnBrowse, &QToolButton::clicked, this, [this] { RunGuarded([this] { sbtnBrowseClick(); }, this); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }, this); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(m_btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
    connect(m_btnSaveAs, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveAsClick(); }, this); });
    // Only a change of the selection reloads: picking the shown profile
    // again keeps the edits made to it.
    connect(m_cmbProfile, &QComboBox::currentIndexChanged, this, [this] { cmbProfileChange(); });
    if (mainWindow)
        connect(mainWindow, &QObject::destroyed, this, [this] {
            // The pointer is cleared before the self-delete, so nothing run during destruction
            // touches the dying window.
            m_mainWindow = nullptr;
            delete this;
        });

    // FormCreate: the main window's profile list, nothing selected, then the
    // General page from the preferences.
    {
        const QSignalBlocker blocker(m_cmbProfile);
        // Without the blocker, filling an empty combo would select its first item and load it. The
        // index is then set to -1 so that nothing is selected.
        m_cmbProfile->addItems(profileNames);
        m_cmbProfile->setCurrentIndex(-1);
    }
    RunGuarded([this] { LoadPreferences(); });
}

void TSettingForm::ShowGeneralPage(const QString &mainOutputDir, int mainProfileIndex)
{
    ShowOnPage(0, mainOutputDir);
    // A blank Profiles page would look as if no profile were in use; edits
    // left on a page that shows one are kept.
    if (m_cmbProfile->currentIndex() < 0)
        SelectAndLoadProfile(mainProfileIndex);
}

void TSettingForm::ShowProfilesPage(const QString &mainOutputDir, int mainProfileIndex)
{
    ShowOnPage(1, mainOutputDir);
    SelectAndLoadProfile(mainProfileIndex);
}

void TSettingForm::SelectAndLoadProfile(int index)
{
    {
        const QSignalBlocker blocker(m_cmbProfile);
        // An index out of range, such as 5 in a list of three, selects none.
        const bool inList = index >= 0 && index < m_cmbProfile->count();
        m_cmbProfile->setCurrentIndex(inList ? index : -1);
    }
    // Loaded afresh even when the same profile was selected already.
    cmbProfileChange();
}

void TSettingForm::ShowOnPage(int page, const QString &mainOutputDir)
{
    const bool wasVisible = isVisible();
    if (!wasVisible && m_mainWindow) {
        // A window of its own, kept above the main window and centred on it.
        create();
        if (QWindow *mainHandle = m_mainWindow->window()->windowHandle())
            windowHandle()->setTransientParent(mainHandle);
        const QRect mainFrame = m_mainWindow->window()->frameGeometry();
        // For example, a main frame centred on (500, 400) and a 300×200 dialog put the dialog's
        // top-left corner at (350, 300).
        move(mainFrame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    FormShow(mainOutputDir);
    m_pgcSetting->setCurrentIndex(page);
    // show() does not bring an already visible dialog forward, so it is raised and activated
    // explicitly.
    if (wasVisible) {
        raise();
        activateWindow();
    }
}

void TSettingForm::FormShow(const QString &mainOutputDir)
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
    // The output path is refilled from the main window at every show, overwriting whatever Cancel
    // kept there.
    m_edtOutputDir->setText(mainOutputDir);
}

void TSettingForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
}

void TSettingForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // FormClose: however the dialog was closed (OK, Cancel, Escape, the
    // close box), but not when the window system merely minimises it.
    if (!event->spontaneous() && m_mainWindow)
        m_mainWindow->setEnabled(true);
}

QString TSettingForm::OutputDir() const { return m_edtOutputDir->text(); }
int TSettingForm::SynMode() const { return m_cmbSyn->currentIndex(); }
bool TSettingForm::AutoOpenDir() const { return m_chkOpenDir->isChecked(); }
bool TSettingForm::AutoExit() const { return m_chkExit->isChecked(); }
bool TSettingForm::AutoTurnOff() const { return m_chkTurnoff->isChecked(); }
bool TSettingForm::Overwrite() const { return m_rdbOverWrite->isChecked(); }

GeneralSettings TSettingForm::General() const
{
    GeneralSettings g;
    g.OutputPath = OutputDir();
    g.SynMode = SynMode();
    g.AutoOpenDir = AutoOpenDir();
    g.AutoExit = AutoExit();
    g.AutoTurnOff = AutoTurnOff();
    g.Overwrite = Overwrite();
    return g;
}

void TSettingForm::SetGeneral(const GeneralSettings &general)
{
    m_edtOutputDir->setText(general.OutputPath);
    // A Syn Mode of 3 with three entries selects none rather than being clamped.
    const bool inList = general.SynMode >= 0 && general.SynMode < m_cmbSyn->count();
    m_cmbSyn->setCurrentIndex(inList ? general.SynMode : -1);
    m_chkOpenDir->setChecked(general.AutoOpenDir);
    m_chkExit->setChecked(general.AutoExit);
    m_chkTurnoff->setChecked(general.AutoTurnOff);
    if (general.Overwrite)
        m_rdbOverWrite->setChecked(true);
    else
        m_rdbRename->setChecked(true);
}

void TSettingForm::sbtnBrowseClick()
{
    m_askFolder(this, QStringLiteral("Select the output directory."), [this](const QString &path) {
        // An empty path leaves the field as it was.
        if (!path.isEmpty())
            m_edtOutputDir->setText(ensureTrailingSeparator(path));
    });
}

void TSettingForm::btnOKClick()
{
    // The order matters. If SavePreferences throws, the output path has already gone to the main
    // window, but the profile is not saved and the dialog stays open. profileAccepted follows the
    // save, so a window that reloads the profile reads the written file.
    emit outputDirAccepted(m_edtOutputDir->text());
    SavePreferences();
    const QString profilePath = SelectedProfilePath();
    if (QFileInfo(profilePath).isFile() && ShownProfileIsWhole())
        saveProfile(profilePath);
    emit profileAccepted(m_cmbProfile->currentText());
    accept();
}

void TSettingForm::btnCancelClick()
{
    // The General page is the live copy: nothing is reset here.
    reject();
}

void TSettingForm::btnDefaultClick()
{
    // While the question is open, a second press does nothing. The QPointer clears itself once the
    // box closes and deletes itself.
    if (m_loadDefaultQuestion)
        return;
    auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Load Default"),
                                QStringLiteral("Are you sure to load the default preferences?"),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("loadDefaultQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_loadDefaultQuestion = box;
    connect(box, &QMessageBox::finished, this, [this, box](int) {
        // No, Escape or the close box load nothing.
        if (box->clickedButton() == box->button(QMessageBox::Yes))
            RunGuarded([this] { LoadDefaultPreferences(); }, this);
    });
    box->open();
}

void TSettingForm::cmbProfileChange()
{
    RunGuarded([this] { loadProfile(SelectedProfilePath()); }, this);
}

void TSettingForm::btnSaveAsClick()
{
    m_askSaveFile(this, m_appDir + QStringLiteral("Profiles/"), [this](const QString &target) {
        RunGuarded([this, target] {
            // The copy is made from the selected profile's file, and only while the editors hold
            // that profile whole.
            if (!target.isEmpty() && ShownProfileIsWhole())
                saveProfileAs(SelectedProfilePath(), target);
        }, this);
    });
}

QString TSettingForm::SelectedProfilePath() const
{
    return profilePath(m_appDir, m_cmbProfile->currentText());
}

bool TSettingForm::ShownProfileIsWhole() const
{
    // After a load that failed part-way the editors lack some parameters;
    // writing them back would blank those parameters in the file.
    return !m_wholeProfilePath.isEmpty() && m_wholeProfilePath == SelectedProfilePath();
}
