/*
 * Builds the settings dialog's widget tree once, from the constructor. buildLayout() makes the tab
 * widget and the button row, then calls the two page builders, and together they create every
 * control pointer the rest of the dialog uses. Each control gets an object name through named(),
 * so code can look it up by name. Layouts place everything, and a size grip lets the dialog grow.
 * The Profiles page also creates the custom size question and installs the watch that raises it
 * from the video rows.
 */
#include "shell/ui/SettingsDialog.h"

#include "profiles/ui/CustomSizeDialog.h"
#include "profiles/ui/ProfileEditors.h"
#include "shell/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Must run before any connect in the constructor, because it sets the control pointers. The order
// the tabs are added fixes the page indices: General is 0 and Profiles is 1, the numbers the
// showOnPage() callers pass.
void SettingsDialog::buildLayout()
{
    setWindowTitle(tr("Settings"));
    // The design's size; layouts place the controls, so a larger font or a
    // larger dialog moves and widens them instead of cutting texts off.
    resize(391, 498);
    setSizeGripEnabled(true);

    m_pages = named(new QTabWidget(this), "settingsPages");
    m_pages->setAccessibleName(tr("Settings pages"));
    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("generalPage"));
    auto *profiles = new QWidget;
    profiles->setObjectName(QStringLiteral("profilesPage"));
    // The spaces around the translated titles widen the tabs and stay out of the translated text.
    m_pages->addTab(general, QStringLiteral("     ") + tr("General") + QStringLiteral("     "));
    m_pages->addTab(profiles, QStringLiteral("     ") + tr("Profiles") + QStringLiteral("     "));
    buildGeneralPage(general);
    buildProfilesPage(profiles);

    m_loadDefault = named(new QPushButton(tr("&Load Default"), this), "loadDefaultButton");
    m_ok = named(new QPushButton(tr("&OK"), this), "okButton");
    m_cancel = named(new QPushButton(tr("&Cancel"), this), "cancelButton");
    // As the default button, OK is the one that Enter presses.
    m_ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 20, 0);
    buttons->setSpacing(13);
    buttons->addWidget(m_loadDefault);
    // The stretch keeps Load Default at the left and OK and Cancel at the right at any width.
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 12);
    column->setSpacing(14);
    // Stretch 1 gives the pages all the extra height, while the button row keeps its natural
    // height.
    column->addWidget(m_pages, 1);
    column->addLayout(buttons);
}

void SettingsDialog::buildGeneralPage(QWidget *page)
{
    auto *outputLabel = named(new QLabel(tr("Default Output Path:"), page), "defaultOutputFolderCaption");
    m_outputFolder = named(new QLineEdit(page), "defaultOutputFolderEdit");
    outputLabel->setBuddy(m_outputFolder);

    m_browse = named(new QToolButton(page), "defaultOutputBrowseButton");
    m_browse->setAutoRaise(true);
    m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_browse->setToolTip(tr("Browse"));
    m_browse->setAccessibleName(tr("Browse"));

    auto *synLabel = named(new QLabel(tr("Synchronization Mode:"), page), "synModeCaption");
    m_synMode = named(new QComboBox(page), "synModeCombo");
    m_synMode->setEditable(false);
    // The item order is the synMode value (0 Auto, 1 Force Mode, 2 Progressive Mode), which
    // generalPage() and setGeneralPage() read and set by index.
    m_synMode->addItems({tr("Auto"), tr("Force Mode"), tr("Progressive Mode")});
    m_synMode->setItemData(0, tr("The encoder chooses how frames are timed, by the file type."), Qt::ToolTipRole);
    m_synMode->setItemData(1, tr("A constant frame rate: frames are repeated or dropped where needed."),
                           Qt::ToolTipRole);
    m_synMode->setItemData(2, tr("Every frame keeps the time the source shows it at: a variable frame rate "
                                 "stays variable, also in MP4 and MOV."),
                           Qt::ToolTipRole);
    m_synMode->setToolTip(tr("How the output's frames are timed"));
    synLabel->setBuddy(m_synMode);

    auto *atOnceLabel = named(new QLabel(tr("Conversions at once:"), page), "conversionsAtOnceCaption");
    m_conversionsAtOnce = named(new QSpinBox(page), "conversionsAtOnceSpinBox");
    // The lowest value is 1, and maxConversionsAtOnce() sets the highest.
    m_conversionsAtOnce->setRange(1, maxConversionsAtOnce());
    atOnceLabel->setBuddy(m_conversionsAtOnce);
    m_conversionsAtOnce->setAccessibleName(tr("Conversions at once"));
    // A screen reader may land on the text field inside the box.
    if (auto *field = m_conversionsAtOnce->findChild<QLineEdit *>())
        field->setAccessibleName(m_conversionsAtOnce->accessibleName());

    m_copyFitting = named(new QCheckBox(tr("Copy streams that already fit"), page), "copyFittingCheckBox");
    m_copyFitting->setToolTip(tr("A stream whose format and settings are already what the profile makes is "
                                 "written as it is: much faster, and nothing is lost."));
    m_fastCut = named(new QCheckBox(tr("Fast cut at keyframes"), page), "fastCutCheckBox");
    m_fastCut->setToolTip(tr("A task with a start or end time copies its video too. The cut then falls on the "
                             "keyframe before the start, so the output may begin a little early."));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(4);
    fields->setVerticalSpacing(16);
    fields->addWidget(outputLabel, 0, 0);
    fields->addWidget(m_outputFolder, 0, 1);
    fields->addWidget(m_browse, 0, 2);
    fields->addWidget(synLabel, 1, 0);
    // The combo spans columns 1 and 2, covering the width of the edit and the browse button
    // together.
    fields->addWidget(m_synMode, 1, 1, 1, 2);
    fields->addWidget(atOnceLabel, 2, 0);
    // With AlignLeft, the spin box keeps its own width rather than stretching across column 1.
    fields->addWidget(m_conversionsAtOnce, 2, 1, Qt::AlignLeft);
    // Both check boxes span all three columns below the fields.
    fields->addWidget(m_copyFitting, 3, 0, 1, 3);
    fields->addWidget(m_fastCut, 4, 0, 1, 3);
    // Only column 1 stretches, so the edit and the combo take the spare width.
    fields->setColumnStretch(1, 1);

    auto *separator = named(new QFrame(page), "synModeSeparator");
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    m_openFolder = named(new QCheckBox(tr("Open the output directory when the task is completed. "), page),
                         "openFolderCheckBox");
    m_exit = named(new QCheckBox(tr("Exit the program when the task is completed."), page), "exitCheckBox");
    m_turnOff = named(new QCheckBox(tr("Turn off the computer when the task is completed."), page),
                      "turnOffCheckBox");

    m_overwriteGroup = named(new QGroupBox(tr("Output File Overwrite"), page), "overwriteGroup");
    m_overwrite = named(new QRadioButton(tr("Overwrite"), m_overwriteGroup), "overwriteRadio");
    m_rename = named(new QRadioButton(tr("Not overwrite (Rename to <Filename> + Index)"), m_overwriteGroup),
                     "renameRadio");
    auto *choices = new QVBoxLayout(m_overwriteGroup);
    choices->setContentsMargins(24, 14, 16, 14);
    choices->setSpacing(18);
    choices->addWidget(m_overwrite);
    choices->addWidget(m_rename);
    // Radio buttons sharing a parent exclude each other, so exactly one of
    // the two is on from here on.
    m_overwrite->setChecked(true);

    auto *actions = new QVBoxLayout;
    actions->setContentsMargins(16, 0, 0, 0);
    actions->setSpacing(15);
    actions->addWidget(m_openFolder);
    actions->addWidget(m_exit);
    actions->addWidget(m_turnOff);

    m_subfolders = named(new QCheckBox(tr("Look into subfolders"), page), "lookIntoSubfoldersCheckBox");
    m_subfolders->setToolTip(tr("Add Directory also adds the videos in the folder's subfolders; hidden folders are left out."));
    actions->addWidget(m_subfolders);

    // Spacing is 0, so the addSpacing() steps below alone set the vertical gaps.
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(11, 16, 14, 16);
    column->setSpacing(0);
    column->addLayout(fields);
    column->addSpacing(12);
    column->addWidget(separator);
    column->addSpacing(36);
    column->addLayout(actions);
    column->addSpacing(30);
    column->addWidget(m_overwriteGroup);

    // The kept task list.
    m_removeCompleted = named(new QCheckBox(tr("Remove completed tasks at start"), page), "removeCompletedCheckBox");
    m_removeCompleted->setToolTip(tr("Tasks converted in an earlier run leave the list when Kelvane starts."));
    column->addSpacing(18);
    column->addWidget(m_removeCompleted);
    // The final stretch keeps the controls at the top when the page is taller than they need.
    column->addStretch(1);
}

void SettingsDialog::buildProfilesPage(QWidget *page)
{
    // The combo is not editable, so currentText() is always a listed name or empty.
    m_profile = named(new QComboBox(page), "editedProfileCombo");
    m_profile->setEditable(false);
    m_profile->setAccessibleName(tr("Profile"));
    m_saveAs = named(new QPushButton(tr("&Save as..."), page), "saveProfileAsButton");
    m_editors = named(new ProfileEditors(ProfileEditors::Kind::SettingsDialog, page), "profileEditors");
    // "Custom Size" asks for the size here as on the main window; the dialog
    // takes no input while the question is up.
    m_customSizeDialog = new CustomSizeDialog(this, m_editors->videoRows());
    // This follows the creation of m_customSizeDialog, which it needs, and uses the same video
    // rows.
    installVideoSizeWatch(m_editors->videoRows(), m_customSizeDialog);

    auto *top = new QHBoxLayout;
    top->setSpacing(7);
    // The profile combo takes the row's spare width, while Save as keeps its size.
    top->addWidget(m_profile, 1);
    top->addWidget(m_saveAs);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(7);
    column->addLayout(top);
    // The editors take all the extra height of the page.
    column->addWidget(m_editors, 1);
}
