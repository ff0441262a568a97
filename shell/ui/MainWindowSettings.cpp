// The settings dialog as this window uses it: made once with the window and
// opened on one of its pages; it edits the window's settings.
#include "shell/ui/MainWindow.h"

#include "platform/ui/ErrorDisplay.h"
#include "shell/ui/SettingsDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

void MainWindow::createSettingsDialog()
{
    QStringList profileNames;
    for (int i = 0; i < m_profileCombo->count(); ++i)
        profileNames.append(m_profileCombo->itemText(i));
    // A file that cannot be read is reported; the settings keep their
    // initial values.
    showIfFailed(m_settings.loadGeneral());
    // A window of its own, modal to this one, and this window's child.
    m_settingsDialog = new SettingsDialog(m_settings, profileNames, this);
    connect(m_settingsDialog, &SettingsDialog::outputDirAccepted, this,
            [this](const QString &outputDir) { m_outputFolderEdit->setText(outputDir); });
    connect(m_settingsDialog, &SettingsDialog::profileListChanged, this, [this](const QStringList &names) {
        // The profile in use stays chosen, and is not loaded again: the
        // editors keep what was chosen in them.
        const QString chosen = m_profileCombo->currentText();
        const QSignalBlocker blocker(m_profileCombo);
        m_profileCombo->clear();
        m_profileCombo->addItems(names);
        m_profileCombo->setCurrentIndex(m_profileCombo->findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    });
    connect(m_settingsDialog, &SettingsDialog::profileAccepted, this, [this](const QString &profileName) {
        // A failed reload is shown once the dialog has closed and this window
        // takes input again; the dialog still closes.
        if (m_profileCombo->currentText() == profileName)
            loadSelectedProfile();
    });
}

void MainWindow::openSettings()
{
    m_settingsDialog->showGeneralPage(m_outputFolderEdit->text(), m_profileCombo->currentIndex());
}

void MainWindow::openProfileSettings()
{
    m_settingsDialog->showProfilesPage(m_outputFolderEdit->text(), m_profileCombo->currentIndex());
}

SettingsDialog *MainWindow::settingsDialog() const
{
    return m_settingsDialog;
}
