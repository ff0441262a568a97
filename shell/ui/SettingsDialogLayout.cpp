#include "shell/ui/SettingsDialog.h"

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
W *placed(W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// The positions were laid out for a small dialog font; with a larger one a
// text must still show whole. A field beside its label moves right of the
// label's text, keeping its right edge.
void keepRightOfLabel(QLabel *label, QWidget *field)
{
    const int left = label->x() + label->sizeHint().width() + 4;
    if (left > field->x()) {
        const QRect g = field->geometry();
        field->setGeometry(left, g.y(), g.right() - left + 1, g.height());
    }
}

// A check box or radio button is at least as wide as its text.
void widenToText(QWidget *button)
{
    if (button->sizeHint().width() > button->width())
        button->resize(button->sizeHint().width(), button->height());
}

// The width a push button needs for its text with a margin on either side.
int widthForText(QPushButton *button)
{
    return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')))
           + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
}

} // namespace

void SettingsDialog::buildLayout()
{
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(391, 498);
    setSizeGripEnabled(false);

    m_pages = placed(new QTabWidget(this), "pgcSetting", 0, 5, 391, 442);
    m_pages->setAccessibleName(QStringLiteral("Settings pages"));
    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto *profiles = new QWidget;
    profiles->setObjectName(QStringLiteral("tsProfiles"));
    m_pages->addTab(general, QStringLiteral("     General     "));
    m_pages->addTab(profiles, QStringLiteral("     Profiles     "));
    buildGeneralPage(general);
    buildProfilesPage(profiles);

    m_loadDefault = placed(new QPushButton(QStringLiteral("&Load Default"), this), "btnDefault", 16, 461, 89, 25);
    m_ok = placed(new QPushButton(QStringLiteral("&OK"), this), "btnOK", 208, 461, 75, 25);
    m_cancel = placed(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel", 296, 461, 75, 25);
    m_ok->setDefault(true);
    // Buttons widen for their text where the font needs it: "&Load Default"
    // to the right, OK and Cancel to the left of their right edges.
    for (QPushButton *button : {m_loadDefault, m_cancel, m_ok}) {
        const QRect g = button->geometry();
        const int width = std::max(g.width(), widthForText(button));
        const int right = button == m_ok ? std::min(g.right(), m_cancel->x() - 14) : g.right();
        button->setGeometry(button == m_loadDefault ? g.x() : right - width + 1, g.y(), width, g.height());
    }
}

void SettingsDialog::buildGeneralPage(QWidget *page)
{
    auto *outputLabel = placed(new QLabel(QStringLiteral("Default Output Path:"), page), "labOutputDir", 11, 19, 100, 13);
    outputLabel->adjustSize();
    m_outputFolder = placed(new QLineEdit(page), "edtOutputDir", 112, 16, 225, 21);
    outputLabel->setBuddy(m_outputFolder);

    m_browse = placed(new QToolButton(page), "sbtnBrowse", 344, 16, 23, 22);
    m_browse->setAutoRaise(true);
    m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_browse->setToolTip(QStringLiteral("Browse"));
    m_browse->setAccessibleName(QStringLiteral("Browse"));

    auto *synLabel = placed(new QLabel(QStringLiteral("Synchronization Mode:"), page), "synLabel", 11, 59, 110, 13);
    synLabel->adjustSize();
    m_synMode = placed(new QComboBox(page), "cmbSyn", 124, 56, 245, 21);
    m_synMode->setEditable(false);
    m_synMode->addItems({QStringLiteral("Auto"), QStringLiteral("Force Mode"), QStringLiteral("Progressive Mode")});
    synLabel->setBuddy(m_synMode);
    keepRightOfLabel(outputLabel, m_outputFolder);
    keepRightOfLabel(synLabel, m_synMode);

    auto *separator = placed(new QFrame(page), "bvlSyn", 8, 88, 369, 2);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    m_openFolder = placed(new QCheckBox(QStringLiteral("Open the output directory when the task is completed. "), page),
                          "chkOpenDir", 24, 128, 313, 17);
    m_exit = placed(new QCheckBox(QStringLiteral("Exit the program when the task is completed."), page),
                       "chkExit", 24, 160, 337, 17);
    m_turnOff = placed(new QCheckBox(QStringLiteral("Turn off the computer when the task is completed."), page),
                          "chkTurnoff", 24, 192, 281, 17);

    m_overwriteGroup = placed(new QGroupBox(QStringLiteral("Output File Overwrite"), page), "gpbOverWrite", 16, 240, 353, 105);
    m_overwrite = placed(new QRadioButton(QStringLiteral("Overwrite"), m_overwriteGroup), "rdbOverWrite", 24, 32, 305, 17);
    m_rename = placed(new QRadioButton(QStringLiteral("Not overwrite (Rename to <Filename> + Index)"), m_overwriteGroup),
                         "rdbRename", 24, 67, 305, 17);
    for (QWidget *button : {static_cast<QWidget *>(m_openFolder), static_cast<QWidget *>(m_exit),
                            static_cast<QWidget *>(m_turnOff), static_cast<QWidget *>(m_overwrite),
                            static_cast<QWidget *>(m_rename)})
        widenToText(button);
    // Radio buttons sharing a parent exclude each other, so exactly one of
    // the two is on from here on.
    m_overwrite->setChecked(true);
}

void SettingsDialog::buildProfilesPage(QWidget *page)
{
    m_profile = placed(new QComboBox(page), "cmbProfile", 8, 7, 283, 21);
    m_profile->setEditable(false);
    m_profile->setAccessibleName(QStringLiteral("Profile"));
    m_saveAs = placed(new QPushButton(QStringLiteral("&Save as..."), page), "btnSaveAs", 298, 4, 75, 25);
    m_editors = placed(new ProfileEditors(ProfileEditors::Kind::SettingsDialog, page), "profileEditors", 8, 36, 366, 373);
    // "Custom Size" asks for the size here as on the main window; the dialog
    // takes no input while the question is up.
    m_customSizeDialog = new CustomSizeDialog(this, m_editors->videoRows());
    installVideoSizeWatch(m_editors->videoRows(), m_customSizeDialog);
}
