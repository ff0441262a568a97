// The main window's layout: toolbar, work area, splitter, profile pane and
// the bottom strip with its resize rule.
#include "shell/ui/Main.h"

#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/ProfileEditors.h"
#include "tasks/ui/PreviewPane.h"
#include "tasks/TaskListModel.h"

#include <QAction>
#include <QComboBox>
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
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel *PlacedLabel(QWidget *parent, const QString &text, int left, int top, const char *name = nullptr)
{
    auto *label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    label->adjustSize();
    label->move(left, top);
    return label;
}

// A caption that ends just before the control it names: the design placed
// captions for a narrower font, and this keeps them clear of their controls.
QLabel *CaptionBefore(QWidget *parent, const QString &text, int controlLeft, int top, const char *name)
{
    auto *label = PlacedLabel(parent, text, 0, top, name);
    label->move(std::max(0, controlLeft - 4 - label->width()), top);
    return label;
}

template <typename W>
W *Placed(W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QPushButton *PlacedButton(QWidget *parent, const QString &text, const char *name, int left, int top)
{
    auto *button = Placed(new QPushButton(text, parent), name, left, top, 75, 25);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return button;
}

} // namespace

void TMainForm::BuildToolbar()
{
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
        action->setObjectName(QLatin1String("act") + QLatin1String(b.name).mid(4));
        action->setShortcut(b.keys);
        action->setToolTip(b.keys.isEmpty()
                               ? b.hint
                               : b.hint + QStringLiteral(" (") + b.keys.toString(QKeySequence::NativeText)
                                     + QLatin1Char(')'));
        const auto click = b.click;
        connect(action, &QAction::triggered, this, [this, click] { RunGuarded([this, click] { (this->*click)(); }, this); });
        Toolbar1->addAction(action);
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
    for (QAction *action : {actUp, actDown, actRemove, actClear, actStart, actStop})
        action->setEnabled(false);
}

void TMainForm::BuildWorkArea()
{
    // Text sizes of the design: the bottom strip places its controls to the pixel.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("panClient"));
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    panMain = new QWidget(central);
    panMain->setObjectName(QStringLiteral("panMain"));
    auto *mainColumn = new QVBoxLayout(panMain);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    auto *listRow = new QHBoxLayout;
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->setSpacing(0);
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
    ltvTask->verticalHeader()->setDefaultSectionSize(ltvTask->fontMetrics().height() + 4);
    ltvTask->horizontalHeader()->setStretchLastSection(false);
    ltvTask->horizontalHeader()->setHighlightSections(false);
    ltvTask->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = TaskListModel::ColNewFilename; column < TaskListModel::ColumnCount; ++column)
        ltvTask->setColumnHidden(column, true);
    ltvTask->setContextMenuPolicy(Qt::CustomContextMenu);
    ltvTask->installEventFilter(this);
    ltvTask->viewport()->installEventFilter(this);
    listRow->addWidget(ltvTask, 1);
    mainColumn->addLayout(listRow, 1);

    BuildBottomStrip();
    mainColumn->addWidget(panBottom);
    panMain->installEventFilter(this);

    panSplitter = new QLabel(QStringLiteral("<>"), central);
    panSplitter->setObjectName(QStringLiteral("panSplitter"));
    panSplitter->setAccessibleName(QStringLiteral("Resize the profile pane"));
    panSplitter->setAlignment(Qt::AlignCenter);
    panSplitter->setFixedWidth(10);
    panSplitter->setCursor(Qt::SizeHorCursor);
    panSplitter->installEventFilter(this);

    BuildProfilePane();
    panProfile->setParent(central);

    row->addWidget(panMain, 1);
    row->addWidget(panSplitter);
    row->addWidget(panProfile);
    setCentralWidget(central);

    BuildTaskMenu();
    m_columnWidths = {260, 90, 80, 100};
}

void TMainForm::BuildProfilePane()
{
    panProfile = new QWidget(this);
    panProfile->setObjectName(QStringLiteral("panProfile"));
    panProfile->setFixedWidth(200);
    auto *column = new QVBoxLayout(panProfile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    splProfile = new QSplitter(Qt::Vertical, panProfile);
    splProfile->setObjectName(QStringLiteral("splProfile"));
    splProfile->setHandleWidth(4);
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

    panPreview = new PreviewPane(splProfile);
    panPreview->setObjectName(QStringLiteral("panPreview"));
    connect(panPreview, &PreviewPane::playRequested, this, [this] {
        const int row = PreviewRow();
        if (row >= 0) {
            ltvItemData record;
            ReadTask(row, -1, record);
            panPreview->OpenPreview(record.InputFile);
        }
    });

    splProfile->addWidget(gpbProfile);
    splProfile->addWidget(panPreview);
    splProfile->setStretchFactor(0, 1);
    splProfile->setStretchFactor(1, 0);
    splProfile->setSizes({300, 177});
    column->addWidget(splProfile);
}

void TMainForm::BuildBottomStrip()
{
    panBottom = new QWidget(panMain);
    panBottom->setObjectName(QStringLiteral("panBottom"));
    panBottom->setFixedHeight(77);

    panBottomCenter = Placed(new QWidget(panBottom), "panBottomCenter", 0, 0, 607, 77);
    labProfile = CaptionBefore(panBottomCenter, QStringLiteral("Profile:"), 74, 16, "labProfile");
    cmbProfile = Placed(new QComboBox(panBottomCenter), "cmbProfile", 74, 13, 407, 21);
    cmbProfile->setEditable(false);
    cmbProfile->setAccessibleName(QStringLiteral("Profile"));
    bbtnSetting = PlacedButton(panBottomCenter, QStringLiteral("&Setting"), "bbtnSetting", 490, 10);
    labOutputPath = CaptionBefore(panBottomCenter, QStringLiteral("Output Path:"), 75, 46, "labOutputPath");
    edtOutputdir = Placed(new QLineEdit(panBottomCenter), "edtOutputdir", 75, 43, 322, 21);
    edtOutputdir->setAccessibleName(QStringLiteral("Output Path"));
    bbtnBrowser = PlacedButton(panBottomCenter, QStringLiteral("&Browse"), "bbtnBrowser", 405, 41);
    bbtnOpen = PlacedButton(panBottomCenter, QStringLiteral("&Open"), "bbtnOpen", 490, 40);
    labProfile->setBuddy(cmbProfile);
    labOutputPath->setBuddy(edtOutputdir);

    connect(cmbProfile, &QComboBox::activated, this, [this] { RunGuarded([this] { cmbProfileChange(); }, this); });
    connect(bbtnSetting, &QPushButton::clicked, this, [this] { RunGuarded([this] { bbtnSettingClick(); }, this); });
    connect(bbtnBrowser, &QPushButton::clicked, this, [this] { RunGuarded([this] { bbtnBrowserClick(); }, this); });
    connect(bbtnOpen, &QPushButton::clicked, this, [this] { RunGuarded([this] { bbtnOpenClick(); }, this); });

    panBottomLeft = Placed(new QWidget(panBottom), "panBottomLeft", 0, 0, 607, 77);
    // The top row keeps its design positions where the font allows; with a
    // wider font each value moves right of its caption and the next caption
    // right of that value, so nothing overlaps.
    labConverting = PlacedLabel(panBottomLeft, QStringLiteral("Converting:"), 11, 8, "labConverting");
    labConvertingFile = Placed(new QLabel(QStringLiteral("No File"), panBottomLeft), "labConvertingFile",
                               std::max(67, labConverting->x() + labConverting->width() + 4), 8, 222,
                               labConverting->height());
    labConvertingFile->setTextFormat(Qt::PlainText);
    labTimeElapsed = PlacedLabel(panBottomLeft, QStringLiteral("Time Elapsed:"), 298, 8, "labTimeElapsed");
    labElapsed = PlacedLabel(panBottomLeft, QStringLiteral("00:00:00"),
                             std::max(367, labTimeElapsed->x() + labTimeElapsed->width() + 4), 8, "labElapsed");
    labTimeRemaining = PlacedLabel(panBottomLeft, QStringLiteral("Time Remaining:"),
                                   std::max(433, labElapsed->x() + labElapsed->width() + 12), 8, "labTimeRemaining");
    labRemaining = PlacedLabel(panBottomLeft, QStringLiteral("00:00:00"),
                               std::max(515, labTimeRemaining->x() + labTimeRemaining->width() + 4), 8, "labRemaining");
    labConvertingFile->resize(std::min(222, labTimeElapsed->x() - 8 - labConvertingFile->x()), labConvertingFile->height());
    labCurrentProgress = CaptionBefore(panBottomLeft, QStringLiteral("Current Progress:"), 115, 29, "labCurrentProgress");
    pgbCurrent = Placed(new QProgressBar(panBottomLeft), "pgbCurrent", 115, 29, 430, 17);
    labCurProgress = PlacedLabel(panBottomLeft, QStringLiteral("0%"), 553, 31, "labCurProgress");
    labTotalProgressCaption = CaptionBefore(panBottomLeft, QStringLiteral("Total Progress:"), 115, 53, "labTotalProgressCaption");
    pgbTotal = Placed(new QProgressBar(panBottomLeft), "pgbTotal", 115, 52, 430, 17);
    labTotalProgress = PlacedLabel(panBottomLeft, QStringLiteral("0%"), 553, 54, "labTotalProgress");
    for (QProgressBar *bar : {pgbCurrent, pgbTotal}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    pgbCurrent->setAccessibleName(QStringLiteral("Current Progress"));
    pgbTotal->setAccessibleName(QStringLiteral("Total Progress"));
    // Room for "100%" beside each bar.
    for (QLabel *label : {labCurProgress, labTotalProgress})
        label->resize(label->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 2, label->height());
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

    const auto guarded = [this](void (TMainForm::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }, this); };
    };
    connect(mnuOpen, &QAction::triggered, this, [this] {
        const QList<int> rows = SelectedRows();
        if (!rows.isEmpty()) {
            ltvItemData record;
            ReadTask(rows.first(), -1, record);
            panPreview->OpenPreview(record.InputFile);
        }
    });
    connect(mnuAddFiles, &QAction::triggered, this, guarded(&TMainForm::tbtnAddFileClick));
    connect(mnuAddDir, &QAction::triggered, this, guarded(&TMainForm::tbtnAddDirClick));
    connect(mnuRemove, &QAction::triggered, this, guarded(&TMainForm::tbtnRemoveClick));
    connect(mnuClear, &QAction::triggered, this, guarded(&TMainForm::tbtnClearClick));
    connect(ltvTask, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        ppmTaskPopup();
        ppmTask->popup(ltvTask->viewport()->mapToGlobal(pos));
    });
}

int TMainForm::ProgressLabelSpill() const
{
    return std::max(0, labCurProgress->width() - 27);
}

void TMainForm::LayoutBottomStrip(int W)
{
    panBottomCenter->resize(W, panBottomCenter->height());
    panBottomLeft->resize(W, panBottomLeft->height());

    bbtnSetting->move(W - 90, bbtnSetting->y());
    cmbProfile->resize(bbtnSetting->x() - 83, cmbProfile->height());

    bbtnOpen->move(W - 90, bbtnOpen->y());
    bbtnBrowser->move(bbtnOpen->x() - 85, bbtnBrowser->y());
    edtOutputdir->resize(bbtnBrowser->x() - 83, edtOutputdir->height());

    // "100%" must show whole: where the font needs more than the 27 pixels
    // the design leaves it, the label and the end of the bar move left.
    const int spill = ProgressLabelSpill();
    labCurProgress->move(W - 27 - spill, labCurProgress->y());
    pgbCurrent->resize(labCurProgress->x() - 123, pgbCurrent->height());
    labTotalProgress->move(W - 27 - spill, labTotalProgress->y());
    pgbTotal->resize(labTotalProgress->x() - 123, pgbTotal->height());
}

void TMainForm::panSplitterMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x)
{
    if (buttons != Qt::LeftButton || modifiers != Qt::NoModifier || x == 0)
        return;
    // Brings the splitter's middle column under the pointer. The pane may
    // shrink to nothing, and may grow only as far as the work area can give.
    const int room = centralWidget()->width() - panSplitter->width() - panMain->minimumSizeHint().width();
    const int width = std::clamp(panProfile->width() + 5 - x, 0, std::max(0, room));
    panProfile->setFixedWidth(width);
}
