/*
 * Drives the settings dialog's behaviour. The constructor wires each control to a handler. The two
 * show entry points place and raise the window and choose the Profiles page's profile. The General
 * page moves both ways through generalPage() and setGeneralPage(). Every change to a General rule
 * control calls passRulesOn(), which pushes the whole page into the Settings unless
 * setGeneralPage() is part-way through a fill, so a fill pushes once at its end. OK goes through
 * acceptSettings(), which stores the General page and writes the shown profile back only while
 * shownProfileIsWhole() holds.
 */
#include "shell/ui/SettingsDialog.h"

#include "platform/PathText.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/FolderPicker.h"
#include "platform/ui/UserMessage.h"
#include "profiles/ProfileFiles.h"
#include "shell/Preferences.h"
#include "shell/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The default save-file asker opens a window-modal, non-native save dialog in initialDir, filtered
// to .kvp files; a bare name gets that suffix, and the dialog deletes itself when closed. onChosen
// runs only on fileSelected, so a cancel calls nothing, and the connection ends when owner is
// destroyed.
void askProfileFile(QWidget *owner, const QString &initialDir, const SettingsDialog::PathCallback &onChosen)
{
    auto *dialog = new QFileDialog(owner, QCoreApplication::translate("SettingsDialog", "Save As"), initialDir,
                                   QCoreApplication::translate("SettingsDialog", "Profiles (*.kvp)"));
    dialog->setObjectName(QStringLiteral("saveProfileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("kvp"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::WindowModal);
    // Saving over a profile is the point of the button; it replaces the file
    // without a question.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    QObject::connect(dialog, &QFileDialog::fileSelected, owner, [onChosen](const QString &path) { onChosen(path); });
    // open() returns at once, so the answer arrives later through fileSelected.
    dialog->open();
}

} // namespace

SettingsDialog::SettingsDialog(Settings &settings, const QStringList &profileNames, QWidget *mainWindow)
    : QDialog(mainWindow), m_settings(settings),
      m_mainWindow(mainWindow),
      m_askFolder([](QWidget *owner, const QString &title, PathCallback onChosen) {
          // The default folder asker passes no starting folder.
          browseForFolder(owner, title, QString(), std::move(onChosen));
      }), m_askSaveFile(askProfileFile)
{
    setObjectName(QStringLiteral("settingsDialog"));
    // Modal to the main window it is kept above (see showOnPage()).
    setWindowModality(Qt::WindowModal);
    buildLayout();

    // Every connection uses this as its context, so no handler fires once the dialog is destroyed.
    connect(m_browse, &QToolButton::clicked, this, [this] { runGuarded([this] { browseForOutputFolder(); }, this); });
    // accept() is reached only when acceptSettings() succeeds, so on a failure the reason is shown
    // and the dialog stays open.
    connect(m_ok, &QPushButton::clicked, this, [this] { showIfFailed(acceptSettings(), this); });
    // Cancel resets nothing: the General page's rules are live.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_loadDefault, &QPushButton::clicked, this, [this] { askToLoadDefaults(); });
    connect(m_saveAs, &QPushButton::clicked, this, [this] { runGuarded([this] { askToSaveProfileAs(); }, this); });
    // Only a change of the selection reloads: picking the shown profile
    // again keeps the edits made to it.
    connect(m_profile, &QComboBox::currentIndexChanged, this, [this] { loadSelectedProfile(); });

    // The main window's profile list with nothing selected, and the General
    // page as the settings hold it.
    {
        const QSignalBlocker blocker(m_profile);
        m_profile->addItems(profileNames);
        // Index -1 shows no profile, so the first General-page showing can take the main window's
        // choice.
        m_profile->setCurrentIndex(-1);
    }
    setGeneralPage(m_settings.general());
    // Each rule control pushes the whole page on any change. The output path edit is not
    // connected, so the path reaches the Settings only on OK.
    connect(m_synMode, &QComboBox::currentIndexChanged, this, [this] { passRulesOn(); });
    connect(m_conversionsAtOnce, &QSpinBox::valueChanged, this, [this] { passRulesOn(); });
    // m_rename is not in the list. The two radios exclude each other, so toggling either one also
    // toggles m_overwrite, and one connection covers both.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_openFolder), static_cast<QAbstractButton *>(m_exit),
                                    static_cast<QAbstractButton *>(m_turnOff), static_cast<QAbstractButton *>(m_overwrite),
                                    static_cast<QAbstractButton *>(m_copyFitting), static_cast<QAbstractButton *>(m_fastCut),
                                    static_cast<QAbstractButton *>(m_removeCompleted),
                                    static_cast<QAbstractButton *>(m_subfolders)})
        connect(button, &QAbstractButton::toggled, this, [this] { passRulesOn(); });
}

void SettingsDialog::showGeneralPage(const QString &mainOutputDir, int mainProfileIndex)
{
    // Page 0 is General, the first tab that buildLayout() adds.
    showOnPage(0, mainOutputDir);
    // A blank Profiles page would look as if no profile were in use; edits
    // left on a page that shows one are kept.
    if (m_profile->currentIndex() < 0)
        selectAndLoadProfile(mainProfileIndex);
}

void SettingsDialog::showProfilesPage(const QString &mainOutputDir, int mainProfileIndex)
{
    showOnPage(1, mainOutputDir);
    // Page 1 is Profiles. Unlike the General entry point, this one always reselects and reloads,
    // which drops unsaved edits.
    selectAndLoadProfile(mainProfileIndex);
}

// An index out of range, such as 5 with 3 entries or -1, selects none, and the load still runs for
// that empty selection.
void SettingsDialog::selectAndLoadProfile(int index)
{
    {
        // Signals are blocked so that the index change does not also load through the
        // currentIndexChanged connection.
        const QSignalBlocker blocker(m_profile);
        const bool inList = index >= 0 && index < m_profile->count();
        m_profile->setCurrentIndex(inList ? index : -1);
    }
    // Loaded afresh even when the same profile was selected already.
    loadSelectedProfile();
}

// Only a hidden dialog is moved, centred on the main window's frame at its current size. For
// example, a 391×498 dialog over a frame centred at (800,500) goes to (605,251). A dialog that is
// already visible keeps its place and is brought forward instead.
void SettingsDialog::showOnPage(int page, const QString &mainOutputDir)
{
    const bool wasVisible = isVisible();
    if (!wasVisible && m_mainWindow) {
        // Centred on the main window at each showing, wherever it was left.
        const QRect mainFrame = m_mainWindow->window()->frameGeometry();
        move(mainFrame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    // The path is refilled at each show, so text typed earlier and not accepted is lost.
    m_outputFolder->setText(mainOutputDir);
    m_pages->setCurrentIndex(page);
    if (wasVisible) {
        raise();
        activateWindow();
    }
}

// Reads the controls at call time. overwrite comes from m_overwrite alone, with false meaning
// rename, and synMode is the combo's index, or -1 when none is selected.
GeneralSettings SettingsDialog::generalPage() const
{
    GeneralSettings g;
    g.outputPath = m_outputFolder->text();
    g.synMode = m_synMode->currentIndex();
    g.autoOpenDir = m_openFolder->isChecked();
    g.autoExit = m_exit->isChecked();
    g.autoTurnOff = m_turnOff->isChecked();
    g.overwrite = m_overwrite->isChecked();
    g.conversionsAtOnce = m_conversionsAtOnce->value();
    g.copyFitting = m_copyFitting->isChecked();
    g.fastCut = m_fastCut->isChecked();
    g.removeCompletedAtStart = m_removeCompleted->isChecked();
    g.lookIntoSubfolders = m_subfolders->isChecked();
    return g;
}

void SettingsDialog::setGeneralPage(const GeneralSettings &general)
{
    // While the flag is set, the signal from each setter below skips passRulesOn(), so the
    // Settings never sees a page that is half old and half new.
    m_fillingPage = true;
    m_outputFolder->setText(general.outputPath);
    // The combo has three items, so a synMode such as 7 or -2 selects none.
    const bool inList = general.synMode >= 0 && general.synMode < m_synMode->count();
    m_synMode->setCurrentIndex(inList ? general.synMode : -1);
    m_openFolder->setChecked(general.autoOpenDir);
    m_exit->setChecked(general.autoExit);
    m_turnOff->setChecked(general.autoTurnOff);
    // Checking the chosen radio unchecks the other one.
    if (general.overwrite)
        m_overwrite->setChecked(true);
    else
        m_rename->setChecked(true);
    m_conversionsAtOnce->setValue(clampConversionsAtOnce(general.conversionsAtOnce));
    m_copyFitting->setChecked(general.copyFitting);
    m_fastCut->setChecked(general.fastCut);
    m_removeCompleted->setChecked(general.removeCompletedAtStart);
    m_subfolders->setChecked(general.lookIntoSubfolders);
    m_fillingPage = false;
    // The one push of the filled page.
    passRulesOn();
}

void SettingsDialog::passRulesOn()
{
    if (!m_fillingPage)
        m_settings.setGeneralRules(generalPage());
}

void SettingsDialog::browseForOutputFolder()
{
    // The callback runs only when a folder was chosen. An empty path changes nothing, and any
    // other path is stored ending in a separator.
    m_askFolder(this, tr("Select the output directory."), [this](const QString &path) {
        if (!path.isEmpty())
            m_outputFolder->setText(ensureTrailingSeparator(path));
    });
}

// Order matters. The main window gets the path and the General page is stored first, so a failed
// store returns before any profile is written. The profile is written, to the path
// profileWritePath() gives for the current name, only when its file exists and its last load
// completed. profileAccepted and accept() come only after every step succeeded.
Result<void> SettingsDialog::acceptSettings()
{
    emit outputDirAccepted(m_outputFolder->text());
    m_settings.setGeneral(generalPage());
    const Result<void> stored = m_settings.storeGeneral();
    if (!stored)
        return stored;
    const QString profilePath = selectedProfilePath();
    // isFile() is false for a missing file or an empty selection, so nothing is written then, yet
    // profileAccepted is still sent with that name.
    if (QFileInfo(profilePath).isFile() && shownProfileIsWhole()) {
        const Result<void> saved = saveProfile(profilePath, profileWritePath(m_settings.layout(), m_profile->currentText()));
        if (!saved)
            return saved;
    }
    emit profileAccepted(m_profile->currentText());
    accept();
    return {};
}

void SettingsDialog::askToLoadDefaults()
{
    // A second click does nothing while the question is open. The member is a QPointer, so it
    // reads null again once the box is destroyed.
    if (m_loadDefaultQuestion)
        return;
    // The question does not block. Only its accept action loads, and a failure is shown.
    m_loadDefaultQuestion = UserMessage::ask(this, tr("Load Default"), tr("Replace the settings shown with the default ones?"),
                                             [this] { showIfFailed(loadDefaults(), this); },
                                             {.objectName = QStringLiteral("loadDefaultQuestion")});
}

Result<void> SettingsDialog::loadDefaults()
{
    // If the defaults cannot be read, their reason is passed on and the page is left unchanged.
    const Result<GeneralSettings> defaults = m_settings.defaults();
    if (!defaults)
        return Failure{defaults.reason()};
    setGeneralPage(*defaults);
    return {};
}

void SettingsDialog::loadSelectedProfile()
{
    // Any failure from loadProfile() is shown, and the dialog stays usable.
    showIfFailed(loadProfile(selectedProfilePath()), this);
}

void SettingsDialog::askToSaveProfileAs()
{
    // An installed copy may not have made the user's folder yet.
    if (m_settings.layout().installed)
        QDir().mkpath(m_settings.layout().userProfileDir());
    // The target arrives later. The profile is checked again at that moment, so only editors
    // filled by a completed load of the selected profile are saved.
    m_askSaveFile(this, m_settings.layout().userProfileDir(), [this](const QString &target) {
        if (target.isEmpty() || !shownProfileIsWhole())
            return;
        // After a failed save, the lists are left as they were.
        if (!showIfFailed(saveProfileAs(selectedProfilePath(), target), this))
            return;
        // The new profile joins the lists at once; the one shown stays
        // selected, with its edits.
        const QStringList names = listProfileNames(m_settings.layout());
        const QString shown = m_profile->currentText();
        {
            const QSignalBlocker blocker(m_profile);
            m_profile->clear();
            m_profile->addItems(names);
            // The list is rebuilt with signals blocked, so no reload discards the edits. The
            // exact, case-sensitive match reselects the shown name, or -1 if it has gone.
            m_profile->setCurrentIndex(m_profile->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        }
        emit profileListChanged(names);
    });
}

QString SettingsDialog::selectedProfilePath() const
{
    return profileReadPath(m_settings.layout(), m_profile->currentText());
}

// An empty m_wholeProfilePath means no load has completed, so nothing counts as whole, even when
// the selected path is empty too.
bool SettingsDialog::shownProfileIsWhole() const
{
    // After a load that failed part-way the editors lack some parameters;
    // writing them back would blank those parameters in the file.
    return !m_wholeProfilePath.isEmpty() && m_wholeProfilePath == selectedProfilePath();
}
