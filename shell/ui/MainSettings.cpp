// The settings dialog as this window uses it: made once with the window,
// opened on one of its pages, and the live source of the General page values.
#include "shell/ui/Main.h"

#include "platform/ui/ErrorDisplay.h"
#include "shell/ui/Settings.h"

#include <QComboBox>
#include <QLineEdit>

void TMainForm::CreateSettingForm()
{
    QStringList profileNames;
    for (int i = 0; i < cmbProfile->count(); ++i)
        profileNames.append(cmbProfile->itemText(i));
    // Not a child of this window, which is disabled while the dialog shows;
    // it deletes itself when this window goes.
    SettingForm = new TSettingForm(m_appDir, profileNames, this);
    connect(SettingForm, &TSettingForm::outputDirAccepted, this,
            [this](const QString &outputDir) { edtOutputdir->setText(outputDir); });
    connect(SettingForm, &TSettingForm::profileAccepted, this, [this](const QString &profileName) {
        // A failed reload is shown once the dialog has closed and this window
        // takes input again; the dialog still closes.
        if (cmbProfile->currentText() == profileName)
            RunGuarded([this] { cmbProfileChange(); }, this);
    });
}

void TMainForm::tbtnSettingClick()
{
    SettingForm->ShowGeneralPage(edtOutputdir->text(), cmbProfile->currentIndex());
}

void TMainForm::bbtnSettingClick()
{
    SettingForm->ShowProfilesPage(edtOutputdir->text(), cmbProfile->currentIndex());
}

const BatchSettings &TMainForm::BatchSettingsNow() const
{
    return *SettingForm;
}
