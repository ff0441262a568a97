#include "shell/ui/Settings.h"

#include "profiles/ui/CustomSizeDialog.h"
#include "profiles/ui/ProfileEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

// The dialog keeps the fixed geometry it was designed with: every control
// sits at its own position on a client area of 391 x 498.

namespace {

template <typename W>
W *Placed(W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// The positions were laid out for a small dialog font; with a larger one a
// text must still show whole. A field beside its label moves right of the
// label's text, keeping its right edge.
void KeepRightOfLabel(QLabel *label, QWidget *field)
{
    const int left = label->x() + label->sizeHint().width() + 4;
    if (left > field->x()) {
        const QRect g = field->geometry();
        field->setGeometry(left, g.y(), g.right() - left + 1, g.height());
    }
}

// A check box or radio button is at least as wide as its text.
void WidenToText(QWidget *button)
{
    if (button->sizeHint().width() > button->width())
        button->resize(button->sizeHint().width(), button->height());
}

// The width a push button needs for its text with a margin on either side.
int WidthForText(QPushButton *button)
{
    return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')))
           + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
}

} // namespace

void TSettingForm::BuildLayout()
{
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(391, 498);
    setSizeGripEnabled(false);

    m_pgcSetting = Placed(new QTabWidget(this), "pgcSetting", 0, 5, 391, 442);
    m_pgcSetting->setAccessibleName(QStringLiteral("Settings pages"));
    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto *profiles = new QWidget;
    profiles->setObjectName(QStringLiteral("tsProfiles"));
    m_pgcSetting->addTab(general, QStringLiteral("     General     "));
    m_pgcSetting->addTab(profiles, QStringLiteral("     Profiles     "));
    BuildGeneralPage(general);
    BuildProfilesPage(profiles);

    m_btnDefault = Placed(new QPushButton(QStringLiteral("&Load Default"), this), "btnDefault", 16, 461, 89, 25);
    m_btnOK = Placed(new QPushButton(QStringLiteral("&OK"), this), "btnOK", 208, 461, 75, 25);
    m_btnCancel = Placed(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel", 296, 461, 75, 25);
    m_btnOK->setDefault(true);
    // Buttons widen for their text where the font needs it: "&Load Default"
    // to the right, OK and Cancel to the left of their right edges.
    for (QPushButton *button : {m_btnDefault, m_btnCancel, m_btnOK}) {
        const QRect g = button->geometry();
        const int width = std::max(g.width(), WidthForText(button));
        const int right = button == m_btnOK ? std::min(g.right(), m_btnCancel->x() - 14) : g.right();
        button->setGeometry(button == m_btnDefault ? g.x() : right - width + 1, g.y(), width, g.height());
    }
}

void TSettingForm::BuildGeneralPage(QWidget *page)
{
    auto *labOutput = Placed(new QLabel(QStringLiteral("Default Output Path:"), page), "labOutputDir", 11, 19, 100, 13);
    labOutput->adjustSize();
    m_edtOutputDir = Placed(new QLineEdit(page), "edtOutputDir", 112, 16, 225, 21);
    labOutput->setBuddy(m_edtOutputDir);

    m_sbtnBrowse = Placed(new QToolButton(page), "sbtnBrowse", 344, 16, 23, 22);
    m_sbtnBrowse->setAutoRaise(true);
    m_sbtnBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_sbtnBrowse->setToolTip(QStringLiteral("Browse"));
    m_sbtnBrowse->setAccessibleName(QStringLiteral("Browse"));

    auto *labSyn = Placed(new QLabel(QStringLiteral("Synchronization Mode:"), page), "labSyn", 11, 59, 110, 13);
    labSyn->adjustSize();
    m_cmbSyn = Placed(new QComboBox(page), "cmbSyn", 124, 56, 245, 21);
    m_cmbSyn->setEditable(false);
    m_cmbSyn->addItems({QStringLiteral("Auto"), QStringLiteral("Force Mode"), QStringLiteral("Progressive Mode")});
    labSyn->setBuddy(m_cmbSyn);
    KeepRightOfLabel(labOutput, m_edtOutputDir);
    KeepRightOfLabel(labSyn, m_cmbSyn);

    auto *separator = Placed(new QFrame(page), "bvlSyn", 8, 88, 369, 2);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    m_chkOpenDir = Placed(new QCheckBox(QStringLiteral("Open the output directory when the task is completed. "), page),
                          "chkOpenDir", 24, 128, 313, 17);
    m_chkExit = Placed(new QCheckBox(QStringLiteral("Exit the program when the task is completed."), page),
                       "chkExit", 24, 160, 337, 17);
    m_chkTurnoff = Placed(new QCheckBox(QStringLiteral("Turn off the computer when the task is completed."), page),
                          "chkTurnoff", 24, 192, 281, 17);

    m_gpbOverWrite = Placed(new QGroupBox(QStringLiteral("Output File Overwrite"), page), "gpbOverWrite", 16, 240, 353, 105);
    m_rdbOverWrite = Placed(new QRadioButton(QStringLiteral("Overwrite"), m_gpbOverWrite), "rdbOverWrite", 24, 32, 305, 17);
    m_rdbRename = Placed(new QRadioButton(QStringLiteral("Not overwrite (Rename to <Filename> + Index)"), m_gpbOverWrite),
                         "rdbRename", 24, 67, 305, 17);
    for (QWidget *button : {static_cast<QWidget *>(m_chkOpenDir), static_cast<QWidget *>(m_chkExit),
                            static_cast<QWidget *>(m_chkTurnoff), static_cast<QWidget *>(m_rdbOverWrite),
                            static_cast<QWidget *>(m_rdbRename)})
        WidenToText(button);
    // Radio buttons sharing a parent exclude each other, so exactly one of
    // the two is on from here on.
    m_rdbOverWrite->setChecked(true);
}

void TSettingForm::BuildProfilesPage(QWidget *page)
{
    m_cmbProfile = Placed(new QComboBox(page), "cmbProfile", 8, 7, 283, 21);
    m_cmbProfile->setEditable(false);
    m_cmbProfile->setAccessibleName(QStringLiteral("Profile"));
    m_btnSaveAs = Placed(new QPushButton(QStringLiteral("&Save as..."), page), "btnSaveAs", 298, 4, 75, 25);
    m_editors = Placed(new ProfileEditors(ProfileEditors::Kind::SettingsDialog, page), "profileEditors", 8, 36, 366, 373);
    // "Custom Size" asks for the size here as on the main window; the dialog
    // is disabled while the question is up.
    m_customSizeDialog = new CustomSizeDialog(this, m_editors->vleVideo());
    installVideoSizeWatch(m_editors->vleVideo(), m_customSizeDialog);
}
