// The main window's layout: toolbar, work area, splitter, profile pane and
// the bottom strip. Layouts place everything, so texts show whole in any
// font and the panes follow the window's size.
#include "shell/ui/Main.h"

#include "platform/ui/ElidedLabel.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/ProfileEditors.h"
#include "tasks/ui/PreviewPane.h"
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
#include <QProgressBar>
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

// Column-0 captions are right-aligned and vertically centred so each one sits flush against the
// field beside it in the strip's grids.
QLabel *Caption(QWidget *parent, const QString &text, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton *Button(QWidget *parent, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Assistive tools get the text without its mnemonic markers: "&Browse" is announced as
    // "Browse".
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    // The design's 75 pixels, or more where the font needs it.
    button->setMinimumWidth(75);
    return button;
}

// A value label that keeps one width whatever it shows, wide enough for
// sample, so that its neighbours never shift while a batch runs.
QLabel *ValueLabel(QWidget *parent, const QString &text, const QString &sample, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // The sample's width plus 2 pixels sets the floor. "100%" gives a label that does not widen as
    // the value grows from "0%".
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sample) + 2);
    return label;
}

// The key column of the window's editors: the design's 95 pixels, or the
// longest key with the cell's margins where the font needs more.
int KeyColumnWidthFor(const QList<ValueListEditor *> &editors)
{
    // Starts from 95 and takes the widest key over every row of every editor, plus 8 for the cell
    // margins. A longest key measuring 110 pixels gives 118, and an empty list of editors gives
    // 95.
    int width = 95;
    for (ValueListEditor *editor : editors) {
        for (int row = 0; row < editor->RowCount(); ++row)
            width = std::max(width, editor->fontMetrics().horizontalAdvance(editor->KeyAt(row)) + 8);
    }
    return width;
}

} // namespace

void TMainForm::BuildToolbar()
{
    // Fixed in place and hidden from the toggle menu, so the user cannot move, float or close the
    // toolbar.
    Toolbar1 = new QToolBar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->toggleViewAction()->setVisible(false);
    Toolbar1->setIconSize(QSize(48, 48));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setContentsMargins(5, 5, 5, 5);
    Toolbar1->setFixedHeight(75);
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    // Inside this method, Button names this struct and hides the helper function of the same name.
    // Each entry points at the member fields that receive the created action and tool button.
    struct Button
    {
        QAction **action;
        QToolButton **button;
        const char *name;
        const char *icon;
        QString hint;
        QKeySequence keys;
        void (TMainForm::*click)();
        bool separatorAfter;
    };
    // The array's order is the order on the toolbar. A separator follows Add Directory, Clear,
    // Stop and Settings.
    const Button buttons[] = {
        {&actAddFile, &tbtnAddFile, "tbtnAddFile", "add-file", QStringLiteral("Add Video Files"),
         QKeySequence(Qt::CTRL | Qt::Key_O), &TMainForm::tbtnAddFileClick, false},
        {&actAddDir, &tbtnAddDir, "tbtnAddDir", "add-dir", QStringLiteral("Add Directory"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TMainForm::tbtnAddDirClick, true},
        {&actUp, &tbtnUp, "tbtnUp", "move-up", QStringLiteral("Move Up"), QKeySequence(Qt::CTRL | Qt::Key_Up),
         &TMainForm::tbtnUpClick, false},
        {&actDown, &tbtnDown, "tbtnDown", "move-down", QStringLiteral("Move Down"),
         QKeySequence(Qt::CTRL | Qt::Key_Down), &TMainForm::tbtnDownClick, false},
        {&actRemove, &tbtnRemove, "tbtnRemove", "remove", QStringLiteral("Remove"), QKeySequence(),
         &TMainForm::tbtnRemoveClick, false},
        {&actClear, &tbtnClear, "tbtnClear", "clear", QStringLiteral("Clear"), QKeySequence(),
         &TMainForm::tbtnClearClick, true},
        {&actStart, &tbtnStart, "tbtnStart", "start", QStringLiteral("Start"), QKeySequence(Qt::Key_F5),
         &TMainForm::tbtnStartClick, false},
        {&actStop, &tbtnStop, "tbtnStop", "stop", QStringLiteral("Stop"), QKeySequence(Qt::SHIFT | Qt::Key_F5),
         &TMainForm::tbtnStopClick, true},
        {&actSetting, &tbtnSetting, "tbtnSetting", "settings", QStringLiteral("Settings"),
         QKeySequence(Qt::CTRL | Qt::Key_Comma), &TMainForm::tbtnSettingClick, true},
        {&actAbout, &tbtnAbout, "tbtnAbout", "about", QStringLiteral("About"), QKeySequence(),
         &TMainForm::tbtnAboutClick, false},
        {&actHelp, &tbtnHelp, "tbtnHelp", "help", QStringLiteral("Help"), QKeySequence(Qt::Key_F1),
         &TMainForm::tbtnHelpClick, false},
    };
    for (const Button &b : buttons) {
        auto *action = new QAction(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(b.icon))), b.hint, this);
        // The first four characters of the button's name are swapped for "act", so "tbtnAddFile"
        // names its action "actAddFile".
        action->setObjectName(QLatin1String("act") + QLatin1String(b.name).mid(4));
        action->setShortcut(b.keys);
        // When a shortcut is set, the tooltip shows it in the platform's own text, e.g. "Start
        // (F5)". Entries without keys show the hint alone.
        action->setToolTip(b.keys.isEmpty()
                               ? b.hint
                               : b.hint + QStringLiteral(" (") + b.keys.toString(QKeySequence::NativeText)
                                     + QLatin1Char(')'));
        // The member pointer is copied out because the lambda outlives this method and its local
        // array.
        const auto click = b.click;
        // Every toolbar action runs its handler through RunGuarded with this window as the second
        // argument, never calling it directly.
        connect(action, &QAction::triggered, this, [this, click] { RunGuarded([this, click] { (this->*click)(); }, this); });
        Toolbar1->addAction(action);
        // The toolbar creates a tool button for each plain action it is given; that widget is
        // fetched here so its name, size and accessible name can be set.
        auto *button = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(action));
        button->setObjectName(QLatin1String(b.name));
        button->setFixedSize(56, 54);
        button->setAutoRaise(true);
        button->setAccessibleName(b.hint);
        *b.action = action;
        *b.button = button;
        if (b.separatorAfter)
            Toolbar1->addSeparator();
    }
    // Of the eleven actions, only these six start disabled; adding files, settings, about and help
    // are usable at once.
    for (QAction *action : {actUp, actDown, actRemove, actClear, actStart, actStop})
        action->setEnabled(false);
}

void TMainForm::BuildWorkArea()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("panClient"));
    m_paneRow = new QHBoxLayout(central);
    m_paneRow->setContentsMargins(0, 0, 0, 0);
    m_paneRow->setSpacing(0);

    // The work area has to exist before BuildBottomStrip, which parents panBottom to it.
    panMain = new QWidget(central);
    panMain->setObjectName(QStringLiteral("panMain"));
    auto *mainColumn = new QVBoxLayout(panMain);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    auto *listRow = new QHBoxLayout;
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->setSpacing(0);
    // A 10-pixel gap stays to the left of the task list.
    listRow->addSpacing(10);

    ltvTask = new QTableView(panMain);
    ltvTask->setObjectName(QStringLiteral("ltvTask"));
    ltvTask->setAccessibleName(QStringLiteral("Task List"));
    ltvTask->setModel(m_tasks);
    ltvTask->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ltvTask->setSelectionBehavior(QAbstractItemView::SelectRows);
    ltvTask->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ltvTask->setShowGrid(false);
    ltvTask->setWordWrap(false);
    ltvTask->setSortingEnabled(false);
    ltvTask->setTextElideMode(Qt::ElideMiddle);
    ltvTask->verticalHeader()->hide();
    ltvTask->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep one height, the font's height plus 4, so a 15-pixel font gives 19-pixel rows.
    ltvTask->verticalHeader()->setDefaultSectionSize(ltvTask->fontMetrics().height() + 4);
    ltvTask->horizontalHeader()->setStretchLastSection(false);
    ltvTask->horizontalHeader()->setHighlightSections(false);
    ltvTask->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ltvTask->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events on a table arrive at its viewport, so both the view and its viewport are
    // filtered through this window.
    ltvTask->installEventFilter(this);
    ltvTask->viewport()->installEventFilter(this);
    listRow->addWidget(ltvTask, 1);
    mainColumn->addLayout(listRow, 1);

    BuildBottomStrip();
    mainColumn->addWidget(panBottom);

    // The handle is a label, not a QSplitter. panSplitterMouseMove turns a pointer position over
    // it into new pane widths.
    panSplitter = new QLabel(QStringLiteral("<>"), central);
    panSplitter->setObjectName(QStringLiteral("panSplitter"));
    panSplitter->setAccessibleName(QStringLiteral("Resize the profile pane"));
    panSplitter->setAlignment(Qt::AlignCenter);
    panSplitter->setFixedWidth(10);
    panSplitter->setCursor(Qt::SizeHorCursor);
    panSplitter->installEventFilter(this);

    // BuildProfilePane parents its pane to the window itself, so it is moved into the row here. It
    // also has to run before DefaultProfilePaneWidth reads vleVideo and the editors' scroll box.
    BuildProfilePane();
    panProfile->setParent(central);

    // The work area and the profile pane share the width in a fixed
    // proportion, so both grow with the window; the work area never gets
    // less than its controls need.
    panMain->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With Ignored, the layout would shrink the work area to nothing, so its column's own minimum
    // becomes the floor.
    panMain->setMinimumWidth(mainColumn->minimumSize().width());
    panProfile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_paneRow->addWidget(panMain);
    m_paneRow->addWidget(panSplitter);
    m_paneRow->addWidget(panProfile);
    // With the splitter's fixed 10 pixels, 788 pixels are shared. A default width of 300 and a
    // work-area minimum of 400 clamp to 300, giving shares of 488 and 300.
    const int shared = 798 - panSplitter->width();
    const int profileWidth = std::clamp(DefaultProfilePaneWidth(), 200, shared - panMain->minimumWidth());
    // These widths become stretch factors, so the two panes keep their 488:300 proportion as the
    // window resizes.
    SetPaneShares(shared - profileWidth, profileWidth);
    setCentralWidget(central);

    // The menu connects to ltvTask, which therefore must already exist.
    BuildTaskMenu();
    ConnectTaskList();
    m_columnWidths = {260, 90, 80, 100};
}

// Example: a 95-pixel key column, 16 "x" at 7 pixels (112), 8, a 17-pixel scroll bar and 20 make
// 252.
int TMainForm::DefaultProfilePaneWidth() const
{
    // Room for every key and a value of 16 characters beside it (a frame
    // size with its name), the editors' scroll bar and the group's frame.
    const QFontMetrics metrics(vleVideo->font());
    return vleVideo->KeyColumnWidth() + metrics.horizontalAdvance(QString(16, QLatin1Char('x'))) + 8
           + profileEditors->ScrollBox1()->verticalScrollBar()->sizeHint().width() + 20;
}

void TMainForm::SetPaneShares(int mainShare, int profileShare)
{
    // The work area's stretch never drops below 1, so a profile pane dragged to zero still leaves
    // the work area a positive share to take the room.
    m_paneRow->setStretch(m_paneRow->indexOf(panMain), std::max(1, mainShare));
    m_paneRow->setStretch(m_paneRow->indexOf(panProfile), std::max(0, profileShare));
}

void TMainForm::BuildProfilePane()
{
    panProfile = new QWidget(this);
    panProfile->setObjectName(QStringLiteral("panProfile"));
    auto *column = new QVBoxLayout(panProfile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    splProfile = new QSplitter(Qt::Vertical, panProfile);
    splProfile->setObjectName(QStringLiteral("splProfile"));
    splProfile->setHandleWidth(4);
    // Neither the profile group nor the preview can be dragged down to nothing.
    splProfile->setChildrenCollapsible(false);

    gpbProfile = new QGroupBox(QStringLiteral("Profile Detail"), splProfile);
    gpbProfile->setObjectName(QStringLiteral("gpbProfile"));
    auto *group = new QVBoxLayout(gpbProfile);
    group->setContentsMargins(2, 2, 2, 2);
    profileEditors = new ProfileEditors(ProfileEditors::Kind::MainWindow, gpbProfile);
    profileEditors->setObjectName(QStringLiteral("profileEditors"));
    group->addWidget(profileEditors);
    vleOutput = profileEditors->vleOutput();
    vleVideo = profileEditors->vleVideo();
    vleAudio = profileEditors->vleAudio();
    vleAdvanced = profileEditors->vleAdvanced();
    // One key width serves all four editors, so their key columns line up. DefaultProfilePaneWidth
    // later reads this width back from vleVideo.
    const QList<ValueListEditor *> editors{vleOutput, vleVideo, vleAudio, vleAdvanced};
    const int keyWidth = KeyColumnWidthFor(editors);
    for (ValueListEditor *editor : editors)
        editor->SetKeyColumnWidth(keyWidth);

    panPreview = new PreviewPane(splProfile);
    panPreview->setObjectName(QStringLiteral("panPreview"));
    // PreviewRow answers negative when no task qualifies; a play request is then ignored.
    connect(panPreview, &PreviewPane::playRequested, this, [this] {
        const int row = PreviewRow();
        if (row >= 0) {
            panPreview->OpenPreview(m_tasks->task(row).inputPath);
        }
    });

    splProfile->addWidget(gpbProfile);
    splProfile->addWidget(panPreview);
    // Height changes go to the profile group while the preview keeps its size. The splitter scales
    // the initial 300 and 177 to fit the space it gets.
    splProfile->setStretchFactor(0, 1);
    splProfile->setStretchFactor(1, 0);
    splProfile->setSizes({300, 177});
    column->addWidget(splProfile);
}

void TMainForm::BuildBottomStrip()
{
    panBottom = new QWidget(panMain);
    panBottom->setObjectName(QStringLiteral("panBottom"));
    auto *strip = new QVBoxLayout(panBottom);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    // Idle: the profile and the output path, each field as wide as the strip
    // allows, the buttons at its right edge.
    panBottomCenter = new QWidget(panBottom);
    panBottomCenter->setObjectName(QStringLiteral("panBottomCenter"));
    auto *idle = new QGridLayout(panBottomCenter);
    // Grid layout: row 0 holds the caption, the combo across columns 1–2 and Setting. Row 1 holds
    // the caption, the path, Browse and Open. Column 1's stretch gives the fields all the extra
    // width and keeps the buttons at the right edge.
    idle->setContentsMargins(12, 8, 15, 8);
    idle->setHorizontalSpacing(8);
    idle->setVerticalSpacing(6);
    labProfile = Caption(panBottomCenter, QStringLiteral("Profile:"), "labProfile");
    cmbProfile = new QComboBox(panBottomCenter);
    cmbProfile->setObjectName(QStringLiteral("cmbProfile"));
    cmbProfile->setEditable(false);
    cmbProfile->setAccessibleName(QStringLiteral("Profile"));
    // A long profile name shortens in a narrow window instead of pushing
    // the strip's buttons out of it.
    cmbProfile->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo box never narrows below 12 characters.
    cmbProfile->setMinimumContentsLength(12);
    cmbProfile->view()->setAccessibleName(QStringLiteral("Profiles"));
    bbtnSetting = Button(panBottomCenter, QStringLiteral("&Setting"), "bbtnSetting");
    labOutputPath = Caption(panBottomCenter, QStringLiteral("Output Path:"), "labOutputPath");
    edtOutputdir = new QLineEdit(panBottomCenter);
    edtOutputdir->setObjectName(QStringLiteral("edtOutputdir"));
    edtOutputdir->setAccessibleName(QStringLiteral("Output Path"));
    // The path field never narrows below the width of 12 "x" characters.
    edtOutputdir->setMinimumWidth(edtOutputdir->fontMetrics().horizontalAdvance(QString(12, QLatin1Char('x'))));
    bbtnBrowser = Button(panBottomCenter, QStringLiteral("&Browse"), "bbtnBrowser");
    bbtnOpen = Button(panBottomCenter, QStringLiteral("&Open"), "bbtnOpen");
    // Buddies tie each caption to its field, for focus and for assistive tools.
    labProfile->setBuddy(cmbProfile);
    labOutputPath->setBuddy(edtOutputdir);
    idle->addWidget(labProfile, 0, 0);
    idle->addWidget(cmbProfile, 0, 1, 1, 2);
    idle->addWidget(bbtnSetting, 0, 3);
    idle->addWidget(labOutputPath, 1, 0);
    idle->addWidget(edtOutputdir, 1, 1);
    idle->addWidget(bbtnBrowser, 1, 2);
    idle->addWidget(bbtnOpen, 1, 3);
    idle->setColumnStretch(1, 1);

    // activated fires only on a user's choice, not on setCurrentIndex. LoadPreferences therefore
    // calls cmbProfileChange itself after restoring the index.
    connect(cmbProfile, &QComboBox::activated, this, [this] { RunGuarded([this] { cmbProfileChange(); }, this); });
    connect(bbtnSetting, &QPushButton::clicked, this, [this] { RunGuarded([this] { bbtnSettingClick(); }, this); });
    connect(bbtnBrowser, &QPushButton::clicked, this, [this] { RunGuarded([this] { bbtnBrowserClick(); }, this); });
    connect(bbtnOpen, &QPushButton::clicked, this, [this] { RunGuarded([this] { bbtnOpenClick(); }, this); });

    // Converting: the file, the two times, and the two bars with their
    // percentages, captions in one column.
    panBottomLeft = new QWidget(panBottom);
    panBottomLeft->setObjectName(QStringLiteral("panBottomLeft"));
    auto *progress = new QGridLayout(panBottomLeft);
    progress->setContentsMargins(11, 4, 15, 4);
    progress->setHorizontalSpacing(8);
    progress->setVerticalSpacing(2);
    labConverting = Caption(panBottomLeft, QStringLiteral("Converting:"), "labConverting");
    // The file name is an ElidedLabel rather than a plain QLabel.
    labConvertingFile = new ElidedLabel(QStringLiteral("No File"), panBottomLeft);
    labConvertingFile->setObjectName(QStringLiteral("labConvertingFile"));
    labTimeElapsed = Caption(panBottomLeft, QStringLiteral("Time Elapsed:"), "labTimeElapsed");
    // Times show as hh:mm:ss; a batch of 100 hours or more takes a third
    // hour digit, which the width allows for.
    labElapsed = ValueLabel(panBottomLeft, QStringLiteral("00:00:00"), QStringLiteral("000:00:00"), "labElapsed");
    // Left as a plain label rather than a Caption, it sits in the times row beside the elapsed
    // value instead of in the caption column.
    labTimeRemaining = new QLabel(QStringLiteral("Time Remaining:"), panBottomLeft);
    labTimeRemaining->setObjectName(QStringLiteral("labTimeRemaining"));
    labRemaining = ValueLabel(panBottomLeft, QStringLiteral("00:00:00"), QStringLiteral("000:00:00"), "labRemaining");
    labCurrentProgress = Caption(panBottomLeft, QStringLiteral("Current Progress:"), "labCurrentProgress");
    pgbCurrent = new QProgressBar(panBottomLeft);
    pgbCurrent->setObjectName(QStringLiteral("pgbCurrent"));
    labCurProgress = ValueLabel(panBottomLeft, QStringLiteral("0%"), QStringLiteral("100%"), "labCurProgress");
    labTotalProgressCaption = Caption(panBottomLeft, QStringLiteral("Total Progress:"), "labTotalProgressCaption");
    pgbTotal = new QProgressBar(panBottomLeft);
    pgbTotal->setObjectName(QStringLiteral("pgbTotal"));
    labTotalProgress = ValueLabel(panBottomLeft, QStringLiteral("0%"), QStringLiteral("100%"), "labTotalProgress");
    // Both bars run from 0 to 100 with their own text hidden. The value labels beside them carry
    // the percentage.
    for (QProgressBar *bar : {pgbCurrent, pgbTotal}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setFixedHeight(17);
        bar->setMinimumWidth(60);
    }
    pgbCurrent->setAccessibleName(QStringLiteral("Current Progress"));
    pgbTotal->setAccessibleName(QStringLiteral("Total Progress"));

    // The times row holds the elapsed value, a gap, then the remaining caption and value, with a
    // stretch holding them to the left.
    auto *times = new QHBoxLayout;
    times->setSpacing(8);
    times->addWidget(labElapsed);
    times->addSpacing(8);
    times->addWidget(labTimeRemaining);
    times->addWidget(labRemaining);
    times->addStretch(1);
    progress->addWidget(labConverting, 0, 0);
    // The file name and the times row span columns 1–2. Each bar sits in column 1 with its
    // percentage in column 2.
    progress->addWidget(labConvertingFile, 0, 1, 1, 2);
    progress->addWidget(labTimeElapsed, 1, 0);
    progress->addLayout(times, 1, 1, 1, 2);
    progress->addWidget(labCurrentProgress, 2, 0);
    progress->addWidget(pgbCurrent, 2, 1);
    progress->addWidget(labCurProgress, 2, 2);
    progress->addWidget(labTotalProgressCaption, 3, 0);
    progress->addWidget(pgbTotal, 3, 1);
    progress->addWidget(labTotalProgress, 3, 2);
    progress->setColumnStretch(1, 1);

    strip->addWidget(panBottomCenter);
    strip->addWidget(panBottomLeft);
    // The strip keeps one height for both of its faces, the design's 77
    // pixels where the font allows.
    panBottom->setFixedHeight(std::max({77, panBottomCenter->sizeHint().height(), panBottomLeft->sizeHint().height()}));
}

void TMainForm::BuildTaskMenu()
{
    ppmTask = new QMenu(this);
    ppmTask->setObjectName(QStringLiteral("ppmTask"));
    mnuOpen = ppmTask->addAction(QStringLiteral("Open"));
    ppmTask->addSeparator();
    mnuAddFiles = ppmTask->addAction(QStringLiteral("Add Files..."));
    mnuAddDir = ppmTask->addAction(QStringLiteral("Add Directories..."));
    ppmTask->addSeparator();
    mnuRemove = ppmTask->addAction(QStringLiteral("Remove"));
    mnuClear = ppmTask->addAction(QStringLiteral("Clear"));

    // The helper turns a handler into a slot that runs it through RunGuarded, the same path the
    // toolbar uses.
    const auto guarded = [this](void (TMainForm::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }, this); };
    };
    // Open previews the first selected task and does nothing when no row is selected. Unlike the
    // other menu items, it does not pass through RunGuarded.
    connect(mnuOpen, &QAction::triggered, this, [this] {
        const QList<int> rows = SelectedRows();
        if (!rows.isEmpty()) {
            panPreview->OpenPreview(m_tasks->task(rows.first()).inputPath);
        }
    });
    connect(mnuAddFiles, &QAction::triggered, this, guarded(&TMainForm::tbtnAddFileClick));
    connect(mnuAddDir, &QAction::triggered, this, guarded(&TMainForm::tbtnAddDirClick));
    connect(mnuRemove, &QAction::triggered, this, guarded(&TMainForm::tbtnRemoveClick));
    connect(mnuClear, &QAction::triggered, this, guarded(&TMainForm::tbtnClearClick));
    // On a scroll area this signal reports the position in viewport coordinates, so it is mapped
    // from the viewport. ppmTaskPopup runs before the menu appears.
    connect(ltvTask, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        ppmTaskPopup();
        ppmTask->popup(ltvTask->viewport()->mapToGlobal(pos));
    });
}

void TMainForm::panSplitterMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x)
{
    // Only a plain left-button drag resizes. At x of 0 the pointer is at the handle's left edge,
    // and no move is applied.
    if (buttons != Qt::LeftButton || modifiers != Qt::NoModifier || x == 0)
        return;
    // Brings the splitter's middle column under the pointer. The pane may
    // shrink to nothing, and may grow only as far as the work area can give;
    // the new widths become the shares both keep as the window resizes.
    const int shared = centralWidget()->width() - panSplitter->width();
    const int room = shared - panMain->minimumWidth();
    // The 5 is half the handle's 10 pixels. With a 300-pixel pane and the pointer at x 25, 20
    // pixels right of the middle, the pane becomes 280. If room is negative, the pane collapses to
    // 0.
    const int width = std::clamp(panProfile->width() + 5 - x, 0, std::max(0, room));
    SetPaneShares(shared - width, width);
}
