// The settings dialog as this window uses it: made once with the window and
// opened on one of its pages; it edits the window's settings.
#include "shell/ui/Main.h"

#include "platform/ui/ErrorDisplay.h"
#include "shell/ui/SettingsDialog.h"

#include <QComboBox>
#include <QLineEdit>

void TMainForm::CreateSettingForm()
{
    QStringList profileNames;
    for (int i = 0; i < cmbProfile->count(); ++i)
        profileNames.append(cmbProfile->itemText(i));
    // A file that cannot be read is reported; the settings keep their
    // initial values.
    RunGuarded([this] { m_settings.loadGeneral(); });
    // A window of its own, modal to this one; it deletes itself when this
    // window goes.
    SettingForm = new SettingsDialog(m_settings, profileNames, this);
    connect(SettingForm, &SettingsDialog::outputDirAccepted, this,
            [this](const QString &outputDir) { edtOutputdir->setText(outputDir); });
    connect(SettingForm, &SettingsDialog::profileAccepted, this, [this](const QString &profileName) {
        // A failed reload is shown once the dialog has closed and this window
        // takes input again; the dialog still closes.
        if (cmbProfile->currentText() == profileName)
            RunGuarded([this] { cmbProfileChange(); }, this);
    });
}

void TMainForm::tbtnSettingClick()
{
    SettingForm->showGeneralPage(edtOutputdir->text(), cmbProfile->currentIndex());
}

void TMainForm::bbtnSettingClick()
{
    SettingForm->showProfilesPage(edtOutputdir->text(), cmbProfile->currentIndex());
}
