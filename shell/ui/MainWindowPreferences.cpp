// Showing and closing the window, the preferences it restores and stores,
// the profile combo and the output directory buttons.
#include "shell/ui/MainWindow.h"

#include "platform/AppPaths.h"
#include "platform/FolderMaking.h"
#include "platform/PathText.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/UserMessage.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "profiles/ProfileFiles.h"
#include "shell/ui/OutputEditor.h"
#include "shell/ui/ProfilePanel.h"
#include "shell/ConversionSession.h"
#include "shell/Preferences.h"
#include "shell/SessionTexts.h"
#include "shell/ui/SettingsDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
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
    if (const QScreen *screen = this->screen(); screen && !m_geometryRestored) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    loadPreferences();
    reportStartupInputProblems();
    // Rows would show "OK" with no length, and Start would only say the same
    // later.
    if (!m_session->canProbe())
        showErrorMessage(SessionTexts::probingUnavailableText(), this);
    if (!m_session->queueMessage().isEmpty())
        showErrorMessage(m_session->queueMessage(), this);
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
    m_session->stopAdding();
    // The dialog is a window of its own: left open, it would keep the
    // program running without its main window.
    if (m_settingsDialog)
        m_settingsDialog->hide();
    storeWindowMemory();
    const Result<void> saved = savePreferences();
    if (!saved) {
        // The window closes regardless; the message outlives it, and the
        // program ends once it has been read.
        qWarning("%s", qUtf8Printable(saved.reason()));
        showErrorMessage(saved.reason(), nullptr);
    }
}

namespace {

// What a first start offers when the preferences name no profile: the one
// that plays almost everywhere. Without it, the first profile of the list.
QString firstStartProfile()
{
    return QStringLiteral("MP4 (H.264 + AAC)");
}

} // namespace

void MainWindow::loadPreferences()
{
    const bool hasProfiles = m_profileCombo->count() > 0;
    if (!showIfFailed(m_settings.loadWindowChoices(hasProfiles), this))
        return;
    m_outputFolderEdit->setText(m_settings.outputFolder());
    if (!hasProfiles)
        return;
    // The profile is stored by name; an older file stores its position in
    // the list, which is taken once and stored as the name from then on. A
    // profile that is gone (or a position outside the list) leaves the
    // window with the first one, which is what the file stores next.
    const QString stored = m_settings.profileName();
    int row = stored.isEmpty() ? qMax(0, m_profileCombo->findText(firstStartProfile(), Qt::MatchFixedString | Qt::MatchCaseSensitive))
                               : m_profileCombo->findText(stored, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (row < 0) {
        bool isNumber = false;
        const int position = stored.toInt(&isNumber);
        if (isNumber && position >= 0 && position < m_profileCombo->count())
            row = position;
    }
    m_profileCombo->setCurrentIndex(row >= 0 ? row : 0);
    m_settings.setProfileName(m_profileCombo->currentText());
    if (row < 0) {
        showErrorMessage(tr("The profile stored in \"%1\" (Profile=%2) is not one of the %3 profiles; the first one, "
                            "\"%4\", is chosen instead.")
                             .arg(preferencesPath(m_appDir))
                             .arg(stored)
                             .arg(m_profileCombo->count())
                             .arg(m_profileCombo->itemText(0)),
                         this);
    }
    loadSelectedProfile();
}

Result<void> MainWindow::savePreferences()
{
    m_settings.setOutputFolder(m_outputFolderEdit->text());
    m_settings.setProfileName(m_profileCombo->currentText());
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
    if (m_outputEditor)
        m_outputEditor->profileChanged();
    showIfFailed(loaded, this);
}

Result<QStringList> MainWindow::encoderArgumentsNow() const
{
    Result<std::optional<Profile>> loaded = Profile::load(profileReadPath(m_layout, m_profileCombo->currentText()));
    if (!loaded)
        return Failure{loaded.reason()};
    std::optional<Profile> &profile = *loaded;
    if (!profile)
        return QStringList();
    m_profilePanel->writeShownValues(*profile);
    return encoderArguments(*profile);
}

void MainWindow::makeDefaultOutputFolder(const QString &dir)
{
    // The user's videos folder, chosen for them, is made without a question
    // when first used; any other missing folder is the user's to make.
    if (QDir::cleanPath(dir) == QDir::cleanPath(m_layout.defaultOutputDir) && !QFileInfo(dir).isDir())
        makeFolderWithParents(dir);
}

void MainWindow::browseOutputFolder()
{
    // The folder shown, when it exists, else the one last browsed to.
    m_folderDialogStart = QFileInfo(m_outputFolderEdit->text()).isDir() ? m_outputFolderEdit->text() : m_lastOutputFolder;
    askForFolder(tr("Select the output directory."), [this](const QString &path) {
        m_lastOutputFolder = path;
        m_outputFolderEdit->setText(ensureTrailingSeparator(path));
    });
}

QString MainWindow::outputFolderNotOpenedText(const QString &dir)
{
    return tr("No file manager opened the output folder. It is here:\n%1").arg(dir);
}

void MainWindow::openOutputFolder()
{
    const QString dir = m_outputFolderEdit->text();
    makeDefaultOutputFolder(dir);
    const auto open = [this, dir] {
        openWithDesktop(dir, this, [this, dir] {
            UserMessage::tell(this, tr("Open"),
                              outputFolderNotOpenedText(dir),
                              {.objectName = QStringLiteral("desktopMessage")});
        });
    };
    if (QFileInfo(dir).isDir()) {
        open();
        return;
    }
    // Only an absolute name that nothing else has can become the folder.
    if (!QDir::isAbsolutePath(dir) || QFileInfo::exists(dir)) {
        UserMessage::tell(this, tr("Open"),
                          dir.isEmpty() ? tr("No output folder is set.")
                                        : tr("\"%1\" is not a folder that can be opened.").arg(dir),
                          {.objectName = QStringLiteral("desktopMessage"),
                           .dismissed = [this] { m_outputFolderEdit->setFocus(); }});
        return;
    }
    UserMessage::ask(
        this, tr("Open"), tr("The output folder \"%1\" does not exist. Create it?").arg(dir),
        [this, dir, open] {
            const QString reason = makeFolderWithParents(dir);
            if (!reason.isEmpty()) {
                UserMessage::warn(this, tr("Open"),
                                  tr("The output folder \"%1\" could not be created: %2").arg(dir, reason),
                                  {.objectName = QStringLiteral("desktopMessage")});
                return;
            }
            open();
        },
        {.objectName = QStringLiteral("createFolderQuestion"), .defaultButton = QMessageBox::Yes});
}
