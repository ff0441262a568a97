// Showing and closing the window, the preferences it restores and stores,
// the profile combo and the output directory buttons.
#include "shell/ui/MainWindow.h"

#include "platform/PathText.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "profiles/ProfileFiles.h"
#include "shell/ui/ProfilePanel.h"
#include "shell/Preferences.h"
#include "shell/ui/SettingsDialog.h"
#include "tasks/InputAdder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    restoreOnFirstShow();
}

void MainWindow::restoreOnFirstShow()
{
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    loadPreferences();
    reportStartupInputProblems();
    if (!m_queueMessage.isEmpty()) {
        ShowErrorMessage(m_queueMessage, this);
        m_queueMessage.clear();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!mayCloseNow()) {
        event->ignore();
        return;
    }
    storeOnClose();
    event->accept();
}

void MainWindow::storeOnClose()
{
    // No encoder outlives the window, and the stopped task is marked before
    // anything is stored.
    abortBatch();
    m_startWhenProbed = false;
    m_adder->stop();
    // The dialog is a window of its own: left open, it would keep the
    // program running without its main window.
    if (m_settingsDialog)
        m_settingsDialog->hide();
    const Result<void> saved = savePreferences();
    if (!saved) {
        // The window closes regardless; the message outlives it, and the
        // program ends once it has been read.
        qWarning("%s", qUtf8Printable(saved.reason()));
        ShowErrorMessage(saved.reason(), nullptr);
    }
}

void MainWindow::loadPreferences()
{
    const bool hasProfiles = m_profileCombo->count() > 0;
    if (!ShowIfFailed(m_settings.loadWindowChoices(hasProfiles), this))
        return;
    m_outputFolderEdit->setText(m_settings.outputFolder());
    if (!hasProfiles)
        return;
    // A stored index outside the list (the profiles changed, or the file was
    // edited) would leave the window without a profile: the first one stands
    // in, and is what the file stores next.
    const int profile = m_settings.profileIndex();
    const bool known = profile >= 0 && profile < m_profileCombo->count();
    m_profileCombo->setCurrentIndex(known ? profile : 0);
    if (!known) {
        m_settings.setProfileIndex(0);
        ShowErrorMessage(tr("The profile stored in \"%1\" (Profile=%2) is not one of the %3 profiles; the first one, "
                            "\"%4\", is chosen instead.")
                             .arg(preferencesPath(m_appDir))
                             .arg(profile)
                             .arg(m_profileCombo->count())
                             .arg(m_profileCombo->itemText(0)),
                         this);
    }
    loadSelectedProfile();
}

Result<void> MainWindow::savePreferences()
{
    m_settings.setOutputFolder(m_outputFolderEdit->text());
    m_settings.setProfileIndex(m_profileCombo->currentIndex());
    return m_settings.store();
}

void MainWindow::loadSelectedProfile()
{
    if (m_profileCombo->currentIndex() < 0)
        return;
    const Result<bool> loaded = m_profilePanel->loadProfile(profileReadPath(m_layout, m_profileCombo->currentText()));
    // The extension is that of what the editors show, a part-way load included.
    if (!loaded || *loaded)
        m_currentExt = m_profilePanel->shownExtension();
    ShowIfFailed(loaded, this);
}

Result<QString> MainWindow::encoderArgumentsNow() const
{
    Result<std::optional<Profile>> loaded = Profile::load(profileReadPath(m_layout, m_profileCombo->currentText()));
    if (!loaded)
        return Failure{loaded.reason()};
    std::optional<Profile> &profile = *loaded;
    if (!profile)
        return QString();
    m_profilePanel->writeShownValues(*profile);
    return encoderArgumentString(*profile);
}

void MainWindow::browseOutputFolder()
{
    askForFolder(tr("Select the output directory."),
                 [this](const QString &path) { m_outputFolderEdit->setText(ensureTrailingSeparator(path)); });
}

void MainWindow::openOutputFolder()
{
    const QString dir = m_outputFolderEdit->text();
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        OpenWithDesktop(dir);
}
