// The settings dialog as this window uses it: made once with the window,
// opened on one of its pages, and the live source of the General page values.
#include "shell/ui/MainWindow.h"

#include "platform/ui/ErrorDisplay.h"
#include "shell/ui/Settings.h"

#include <QComboBox>
#include <QLineEdit>

void MainWindow::createSettingsDialog()
{
    QStringList profileNames;
    for (int i = 0; i < m_profileCombo->count(); ++i)
        profileNames.append(m_profileCombo->itemText(i));
    // Not a child of this window, which is disabled while the dialog shows;
    // it deletes itself when this window goes.
    m_settingsDialog = new TSettingForm(m_appDir, profileNames, this);
    connect(m_settingsDialog, &TSettingForm::outputDirAccepted, this,
            [this](const QString &outputDir) { m_outputFolderEdit->setText(outputDir); });
    connect(m_settingsDialog, &TSettingForm::profileAccepted, this, [this](const QString &profileName) {
        // A failed reload is shown once the dialog has closed and this window
        // takes input again; the dialog still closes.
        if (m_profileCombo->currentText() == profileName)
            RunGuarded([this] { loadSelectedProfile(); }, this);
    });
}

void MainWindow::openSettings()
{
    m_settingsDialog->ShowGeneralPage(m_outputFolderEdit->text(), m_profileCombo->currentIndex());
}

void MainWindow::openProfileSettings()
{
    m_settingsDialog->ShowProfilesPage(m_outputFolderEdit->text(), m_profileCombo->currentIndex());
}

const BatchSettings &MainWindow::batchSettingsNow() const
{
    return *m_settingsDialog;
}

TSettingForm *MainWindow::settingsDialog() const
{
    return m_settingsDialog;
}
