// Showing and closing the window, the preferences it restores and stores,
// the profile combo and the output directory buttons.
#include "shell/ui/Main.h"

#include "platform/KelvaneError.h"
#include "platform/PathText.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ui/ProfileEditors.h"
#include "shell/Preferences.h"
#include "shell/ui/SettingsDialog.h"
#include "tasks/InputAdder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TMainForm::FormShow()
{
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    RunGuarded([this] { LoadPreferences(); }, this);
    if (!m_unreadableListFile.isEmpty()) {
        ShowErrorMessage(QStringLiteral("The list file \"%1\" could not be read; its inputs were not added.")
                             .arg(m_unreadableListFile),
                         this);
        m_unreadableListFile.clear();
    }
    ReportNamesNotAdded();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
    // No encoder outlives the window, and the stopped task is marked before
    // anything is stored.
    AbortBatch();
    m_startWhenProbed = false;
    m_adder->stop();
    // The dialog is a window of its own: left open, it would keep the
    // program running without its main window.
    if (SettingForm)
        SettingForm->hide();
    try {
        SavePreferences();
    } catch (const std::exception &e) {
        // The window closes regardless; the message outlives it, and the
        // program ends once it has been read.
        const QString text = ErrorText(e);
        qWarning("%s", qUtf8Printable(text));
        ShowErrorMessage(text, nullptr);
    }
}

void TMainForm::LoadPreferences()
{
    const bool hasProfiles = cmbProfile->count() > 0;
    m_settings.loadWindowChoices(hasProfiles);
    edtOutputdir->setText(m_settings.outputFolder());
    if (!hasProfiles)
        return;
    // An index outside the list selects nothing, and nothing is loaded.
    const int profile = m_settings.profileIndex();
    cmbProfile->setCurrentIndex(profile >= 0 && profile < cmbProfile->count() ? profile : -1);
    cmbProfileChange();
}

void TMainForm::SavePreferences()
{
    m_settings.setOutputFolder(edtOutputdir->text());
    m_settings.setProfileIndex(cmbProfile->currentIndex());
    m_settings.store();
}

void TMainForm::cmbProfileChange()
{
    if (cmbProfile->currentIndex() < 0)
        return;
    bool loaded = false;
    try {
        loaded = profileEditors->loadProfile(profilePath(m_appDir, cmbProfile->currentText()));
    } catch (const KelvaneError &) {
        // The extension is that of what the editors show, a part-way load included.
        m_currentExt = profileEditors->shownExtension();
        throw;
    }
    if (loaded)
        m_currentExt = profileEditors->shownExtension();
}

QString TMainForm::encoderArgumentsNow() const
{
    std::optional<Profile> profile = Profile::load(profilePath(m_appDir, cmbProfile->currentText()));
    if (!profile)
        return QString();
    profileEditors->writeShownValues(*profile);
    return encoderArgumentString(*profile);
}

void TMainForm::bbtnBrowserClick()
{
    AskForFolder(QStringLiteral("Select the output directory."),
                 [this](const QString &path) { edtOutputdir->setText(EnsureTrailingSeparator(path)); });
}

void TMainForm::bbtnOpenClick()
{
    const QString dir = edtOutputdir->text();
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        OpenWithDesktop(dir);
}
