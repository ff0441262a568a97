// The main window's layout: toolbar, work area, splitter, profile pane and
// the bottom strip. Layouts place everything, so texts show whole in any
// font and the panes follow the window's size.
#include "shell/ui/MainWindow.h"

#include "platform/ui/CaptionLabel.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/ProfileEditors.h"
#include "shell/ui/ProfilePanel.h"
#include "shell/ui/ProgressPanel.h"
#include "tasks/ui/PreviewPane.h"
#include "tasks/ui/TaskListView.h"
#include "tasks/TaskListModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton *stripButton(QWidget *parent, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // The mnemonic markers are dropped from the accessible name, so "&Browse" is announced as
    // "Browse".
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    // The design's 75 pixels, or more where the font needs it.
    button->setMinimumWidth(75);
    return button;
}

} // namespace

// Each entry of the table yields one action whose icon is ":/toolbar/<icon>.svg". Its tooltip adds
// the shortcut in native text when there is one, such as "Start (F5)". The action is stored in the
// member the entry points to, and a separator follows where the entry asks for one.
void MainWindow::buildToolBar()
{
    m_toolBar = new QToolBar(tr("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    // Hiding the toggle action keeps the toolbar from being switched off from its context menu.
    m_toolBar->toggleViewAction()->setVisible(false);
    m_toolBar->setIconSize(QSize(48, 48));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setContentsMargins(5, 5, 5, 5);
    m_toolBar->setFixedHeight(75);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    struct ToolButton
    {
        // Points at the MainWindow member that receives the created action.
        QAction **action;
        const char *actionName;
        const char *buttonName;
        const char *icon;
        QString hint;
        QKeySequence keys;
        void (MainWindow::*click)();
        bool separatorAfter;
    };
    const ToolButton buttons[] = {
        {&m_addFilesAction, "addFilesAction", "addFilesButton", "add-file", tr("Add Video Files"),
         QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::addFiles, false},
        {&m_addFolderAction, "addFolderAction", "addFolderButton", "add-dir", tr("Add Directory"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &MainWindow::addFolder, true},
        {&m_moveUpAction, "moveUpAction", "moveUpButton", "move-up", tr("Move Up"), QKeySequence(Qt::CTRL | Qt::Key_Up),
         &MainWindow::moveTasksUp, false},
        {&m_moveDownAction, "moveDownAction", "moveDownButton", "move-down", tr("Move Down"),
         QKeySequence(Qt::CTRL | Qt::Key_Down), &MainWindow::moveTasksDown, false},
        {&m_removeAction, "removeAction", "removeButton", "remove", tr("Remove"), QKeySequence(),
         &MainWindow::removeSelectedTasks, false},
        {&m_clearAction, "clearAction", "clearButton", "clear", tr("Clear"), QKeySequence(),
         &MainWindow::clearTasks, true},
        {&m_startAction, "startAction", "startButton", "start", tr("Start"), QKeySequence(Qt::Key_F5),
         &MainWindow::startBatch, false},
        {&m_stopAction, "stopAction", "stopButton", "stop", tr("Stop"), QKeySequence(Qt::SHIFT | Qt::Key_F5),
         &MainWindow::stopBatch, true},
        {&m_settingsAction, "settingsAction", "settingsButton", "settings", tr("Settings"),
         QKeySequence(Qt::CTRL | Qt::Key_Comma), &MainWindow::openSettings, true},
        {&m_aboutAction, "aboutAction", "aboutButton", "about", tr("About"), QKeySequence(),
         &MainWindow::showAbout, false},
        {&m_helpAction, "helpAction", "helpButton", "help", tr("Help"), QKeySequence(Qt::Key_F1),
         &MainWindow::showHelp, false},
    };
    for (const ToolButton &b : buttons) {
        auto *action = new QAction(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(b.icon))), b.hint, this);
        action->setObjectName(QLatin1String(b.actionName));
        action->setShortcut(b.keys);
        action->setToolTip(b.keys.isEmpty()
                               ? b.hint
                               : b.hint + QStringLiteral(" (") + b.keys.toString(QKeySequence::NativeText)
                                     + QLatin1Char(')'));
        // The member-function pointer is copied so the lambda captures it by value and does not
        // depend on the loop's table entry.
        const auto click = b.click;
        connect(action, &QAction::triggered, this, [this, click] { runGuarded([this, click] { (this->*click)(); }, this); });
        m_toolBar->addAction(action);
        // widgetForAction only has a button for an action that is already added, so addAction must
        // come first.
        auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(action));
        button->setObjectName(QLatin1String(b.buttonName));
        button->setFixedSize(56, 54);
        button->setAutoRaise(true);
        button->setAccessibleName(b.hint);
        *b.action = action;
        if (b.separatorAfter)
            m_toolBar->addSeparator();
    }
    // At start only Add, Add Directory, Settings, About and Help are usable; the others wait until
    // there are tasks or a batch runs.
    for (QAction *action : {m_moveUpAction, m_moveDownAction, m_removeAction, m_clearAction, m_startAction, m_stopAction})
        action->setEnabled(false);
    // Ctrl+Z takes back the last Remove, Clear or move of the list; a typing
    // field with the focus keeps Ctrl+Z for its own text.
    m_undoAction = new QAction(tr("Undo"), this);
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_undoAction->setEnabled(false);
    connect(m_undoAction, &QAction::triggered, this, [this] { runGuarded([this] { undoListChange(); }, this); });
    // Adding the action to the window makes its shortcut work wherever the focus is in the window.
    addAction(m_undoAction);
}

// The central row holds the work area, a 10-pixel splitter label and the profile pane. The work
// area is a column of the task list, set 10 pixels in from the left, above the bottom strip. The
// strip and the profile pane are built before the widths below are measured from them.
void MainWindow::buildWorkArea()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    m_paneRow = new QHBoxLayout(central);
    m_paneRow->setContentsMargins(0, 0, 0, 0);
    m_paneRow->setSpacing(0);

    m_workArea = new QWidget(central);
    m_workArea->setObjectName(QStringLiteral("workArea"));
    auto *mainColumn = new QVBoxLayout(m_workArea);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    auto *listRow = new QHBoxLayout;
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->setSpacing(0);
    listRow->addSpacing(10);

    m_taskView = new TaskListView(m_tasks, m_workArea);
    listRow->addWidget(m_taskView, 1);
    mainColumn->addLayout(listRow, 1);

    buildBottomStrip();
    mainColumn->addWidget(m_bottomStrip);

    // The splitter is a plain label, and its mouse events go through this window's event filter.
    m_paneSplitter = new QLabel(QStringLiteral("<>"), central);
    m_paneSplitter->setObjectName(QStringLiteral("paneSplitter"));
    m_paneSplitter->setAccessibleName(tr("Resize the profile pane"));
    m_paneSplitter->setAlignment(Qt::AlignCenter);
    m_paneSplitter->setFixedWidth(10);
    m_paneSplitter->setCursor(Qt::SizeHorCursor);
    m_paneSplitter->installEventFilter(this);

    buildProfilePane();
    m_profilePane->setParent(central);

    // The work area and the profile pane share the width in a fixed
    // proportion, so both grow with the window; the work area never gets
    // less than its controls need.
    m_workArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The column's layout minimum, bottom strip included, becomes the floor that dragPaneSplitter
    // also keeps.
    m_workArea->setMinimumWidth(mainColumn->minimumSize().width());
    m_profilePane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_paneRow->addWidget(m_workArea);
    m_paneRow->addWidget(m_paneSplitter);
    m_paneRow->addWidget(m_profilePane);
    // The stretch shares start from a 798-unit total less the splitter's width. With a 10-pixel
    // splitter, a work-area minimum of 400 and a default panel width of 300, the clamp keeps 300
    // within 200 to 388, so the shares are 488 and 300.
    const int shared = 798 - m_paneSplitter->width();
    const int profileWidth = std::clamp(m_profilePanel->defaultWidth(), 200, shared - m_workArea->minimumWidth());
    setPaneShares(shared - profileWidth, profileWidth);
    setCentralWidget(central);

    connectTaskList();
}

// The shares are stretch factors in the pane row. The work area's factor never falls below 1,
// while the pane's may reach 0.
void MainWindow::setPaneShares(int mainShare, int profileShare)
{
    m_paneRow->setStretch(m_paneRow->indexOf(m_workArea), std::max(1, mainShare));
    m_paneRow->setStretch(m_paneRow->indexOf(m_profilePane), std::max(0, profileShare));
}

void MainWindow::buildProfilePane()
{
    m_profilePane = new QWidget(this);
    m_profilePane->setObjectName(QStringLiteral("profilePane"));
    auto *column = new QVBoxLayout(m_profilePane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The profile panel sits above the preview, and neither of them can be collapsed to nothing.
    m_profileSplitter = new QSplitter(Qt::Vertical, m_profilePane);
    m_profileSplitter->setObjectName(QStringLiteral("profileSplitter"));
    m_profileSplitter->setHandleWidth(4);
    m_profileSplitter->setChildrenCollapsible(false);

    m_profilePanel = new ProfilePanel(m_profileSplitter);

    m_preview = new PreviewPane(m_profileSplitter);
    connect(m_preview, &PreviewPane::playRequested, this, [this] {
        // With no row to preview, a negative previewRow, the play request does nothing.
        const int row = previewRow();
        if (row >= 0) {
            m_preview->openPreview(m_tasks->task(row).inputPath);
        }
    });

    m_profileSplitter->addWidget(m_profilePanel);
    m_profileSplitter->addWidget(m_preview);
    // Extra height goes to the profile panel, and the preview keeps its own. Both start at 300 and
    // 177.
    m_profileSplitter->setStretchFactor(0, 1);
    m_profileSplitter->setStretchFactor(1, 0);
    m_profileSplitter->setSizes({300, 177});
    column->addWidget(m_profileSplitter);
}

void MainWindow::buildBottomStrip()
{
    // The strip stacks two faces, the idle grid and the progress panel; enterBatchMode and
    // backToIdle show one and hide the other.
    m_bottomStrip = new QWidget(m_workArea);
    m_bottomStrip->setObjectName(QStringLiteral("bottomStrip"));
    auto *strip = new QVBoxLayout(m_bottomStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    // Idle: the profile and the output path, each field as wide as the strip
    // allows, the buttons at its right edge.
    m_idleFace = new QWidget(m_bottomStrip);
    m_idleFace->setObjectName(QStringLiteral("idleFace"));
    auto *idle = new QGridLayout(m_idleFace);
    idle->setContentsMargins(12, 8, 15, 8);
    idle->setHorizontalSpacing(8);
    idle->setVerticalSpacing(6);
    m_profileCaption = captionLabel(m_idleFace, tr("Profile:"), "profileCaption");
    m_profileCombo = new QComboBox(m_idleFace);
    m_profileCombo->setObjectName(QStringLiteral("profileCombo"));
    m_profileCombo->setEditable(false);
    m_profileCombo->setAccessibleName(tr("Profile"));
    // A long profile name shortens in a narrow window instead of pushing
    // the strip's buttons out of it.
    m_profileCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo box's minimum width holds 12 characters.
    m_profileCombo->setMinimumContentsLength(12);
    m_profileCombo->view()->setAccessibleName(tr("Profiles"));
    // A long profile name may be cut in the box; the tooltip has it whole.
    connect(m_profileCombo, &QComboBox::currentTextChanged, m_profileCombo, &QWidget::setToolTip);
    m_profileSettingsButton = stripButton(m_idleFace, tr("&Setting"), "profileSettingsButton");
    m_outputFolderCaption = captionLabel(m_idleFace, tr("Output Path:"), "outputFolderCaption");
    m_outputFolderEdit = new QLineEdit(m_idleFace);
    m_outputFolderEdit->setObjectName(QStringLiteral("outputFolderEdit"));
    m_outputFolderEdit->setAccessibleName(tr("Output Path"));
    // The edit is never narrower than twelve 'x' characters in its own font.
    m_outputFolderEdit->setMinimumWidth(m_outputFolderEdit->fontMetrics().horizontalAdvance(QString(12, QLatin1Char('x'))));
    m_browseButton = stripButton(m_idleFace, tr("&Browse"), "browseButton");
    m_openFolderButton = stripButton(m_idleFace, tr("&Open"), "openFolderButton");
    m_profileCaption->setBuddy(m_profileCombo);
    m_outputFolderCaption->setBuddy(m_outputFolderEdit);
    idle->addWidget(m_profileCaption, 0, 0);
    // The combo box spans columns 1 and 2, so it lines up with the edit and the Browse button
    // below it. Column 1 alone takes the spare width.
    idle->addWidget(m_profileCombo, 0, 1, 1, 2);
    idle->addWidget(m_profileSettingsButton, 0, 3);
    idle->addWidget(m_outputFolderCaption, 1, 0);
    idle->addWidget(m_outputFolderEdit, 1, 1);
    idle->addWidget(m_browseButton, 1, 2);
    idle->addWidget(m_openFolderButton, 1, 3);
    idle->setColumnStretch(1, 1);

    // Since activated fires only on a user's choice, setting the current item from code does not
    // load a profile.
    connect(m_profileCombo, &QComboBox::activated, this, [this] { loadSelectedProfile(); });
    connect(m_profileSettingsButton, &QPushButton::clicked, this,
            [this] { runGuarded([this] { openProfileSettings(); }, this); });
    connect(m_browseButton, &QPushButton::clicked, this, [this] { runGuarded([this] { browseOutputFolder(); }, this); });
    connect(m_openFolderButton, &QPushButton::clicked, this, [this] { runGuarded([this] { openOutputFolder(); }, this); });

    m_progressPanel = new ProgressPanel(m_bottomStrip);

    strip->addWidget(m_idleFace);
    // Both faces sit in the strip; only one is visible at a time.
    strip->addWidget(m_progressPanel);
    // The strip keeps one height for both of its faces, the design's 77
    // pixels where the font allows.
    m_bottomStrip->setFixedHeight(std::max({77, m_idleFace->sizeHint().height(), m_progressPanel->sizeHint().height()}));
}

void MainWindow::dragPaneSplitter(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x)
{
    // Only a plain left-button drag moves the splitter. An x of 0 means the pointer is already
    // over the splitter's middle column, so nothing changes.
    if (buttons != Qt::LeftButton || modifiers != Qt::NoModifier || x == 0)
        return;
    // Brings the splitter's middle column under the pointer. The pane may
    // shrink to nothing, and may grow only as far as the work area can give;
    // the new widths become the shares both keep as the window resizes.
    const int shared = centralWidget()->width() - m_paneSplitter->width();
    // The room is what the work area can give up beyond its minimum. When it is negative, the
    // clamp's upper bound becomes 0.
    const int room = shared - m_workArea->minimumWidth();
    // Here x is read as a position across the 10-pixel splitter, whose middle is 5. With a pane
    // 300 wide and x at 25, the width becomes 300 + 5 - 25 = 280, so the pane shrinks by the 20
    // pixels the pointer moved right.
    const int width = std::clamp(m_profilePane->width() + 5 - x, 0, std::max(0, room));
    setPaneShares(shared - width, width);
}
