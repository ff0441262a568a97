/*
 * Tests of the main window's outward shape: toolbar order, tips and icons; the about box blocking
 * the window; the pane sizes and the splitter label's drag rules; whole texts at two font sizes;
 * the length column's format; the bottom strip's alignment; how column widths are shared; and the
 * window's shape coming back at the next start. Each test builds its own temporary program folder
 * (AppFolder) and window (MakeForm), so no state passes between tests. Controls are found through
 * control<T> by object name, which stops the run if a name is missing. The check helpers add text
 * lines to a faults list instead of failing at once, so one run reports every problem.
 */
#include "tst_mainwindow_fixture.h"
#include "TakesClicks.h"

#include "platform/ui/ElidedLabel.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/CustomSizeDialog.h"
#include "profiles/ui/FoldHeader.h"
#include "profiles/ui/ProfileEditors.h"
#include "shell/ProgramVersion.h"
#include "shell/ui/AboutDialog.h"
#include "shell/ui/SettingsDialog.h"
#include "tasks/ColumnShares.h"
#include "tasks/ui/PreviewPane.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSplitter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace MainWindowFixture;

namespace {

// The bottom strip's controls stay inside the work area, the buttons at its
// right edge, and the fields take the rest of its width.
void CheckBottomStrip(const MainWindow &form)
{
    // The idle face must span the work area's full width, so W also serves as the right limit for
    // the strip's buttons.
    const int W = control<QWidget>(form, "workArea")->width();
    QCOMPARE(control<QWidget>(form, "idleFace")->width(), W);
    // geometry().right() is x + width - 1, so a right() of W - 16 leaves the last 15 pixel columns
    // of the strip empty; with W 600 both buttons end at pixel 584.
    for (QWidget *button : {control<QPushButton>(form, "profileSettingsButton"), control<QPushButton>(form, "openFolderButton")})
        QCOMPARE(button->geometry().right(), W - 16);
    // right() + 1 is the first pixel past a control, so adding 8 and comparing with the next
    // control's x requires an 8-pixel gap: a browse button ending at 499 puts Open Folder at 508.
    QCOMPARE(control<QPushButton>(form, "browseButton")->geometry().right() + 1 + 8, control<QPushButton>(form, "openFolderButton")->x());
    QCOMPARE(control<QLineEdit>(form, "outputFolderEdit")->geometry().right() + 1 + 8, control<QPushButton>(form, "browseButton")->x());
    QCOMPARE(control<QComboBox>(form, "profileCombo")->geometry().right() + 1 + 8, control<QPushButton>(form, "profileSettingsButton")->x());
    // The profile row and the folder row start at the same x, so their fields line up in one
    // column.
    QCOMPARE(control<QComboBox>(form, "profileCombo")->x(), control<QLineEdit>(form, "outputFolderEdit")->x());
}

// Widths of the header's logical sections 0 to 3, the four columns shown by default.
QList<int> ColumnWidths(const MainWindow &form)
{
    QList<int> widths;
    for (int column = 0; column < 4; ++column)
        widths.append(form.taskListView()->horizontalHeader()->sectionSize(column));
    return widths;
}

// Mnemonic ampersands are not drawn, so widths are measured on what shows: "&Start" is measured as
// "Start". The QString copy is needed because remove() changes its string and text is const.
QString Shown(const QString &text)
{
    return QString(text).remove(QLatin1Char('&'));
}

// Every text of the window shows whole: labels, buttons, check boxes, radio
// buttons, group box titles and the editors' cells; and no two visible
// controls of one container overlap.
void CheckNothingCutOff(QWidget *window, QStringList &faults)
{
    // Prefix that tells apart entries from the main window and from each dialog.
    const QString where = window->objectName() + QLatin1Char('/');
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // isVisibleTo judges visibility relative to window, so controls inside a hidden panel are
        // skipped until the test shows that panel; separate windows are checked on their own.
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        const QFontMetrics metrics = w->fontMetrics();
        const QString name = where + w->objectName();
        // A text wider than its room adds an entry such as: name "text": 130 > 120.
        auto fits = [&](const QString &text, int room) {
            if (metrics.horizontalAdvance(text) > room)
                faults << QStringLiteral("%1 \"%2\": %3 > %4").arg(name, text).arg(metrics.horizontalAdvance(text)).arg(room);
        };
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // Elided, word-wrapped and rich-text labels, and any text with '<' (taken as markup),
            // are not required to fit on one line. The room is the contents width less both
            // margins and any positive indent; QLabel's default indent of -1 counts as 0.
            if (!qobject_cast<ElidedLabel *>(label) && !label->wordWrap() && label->textFormat() != Qt::RichText
                && !label->text().contains(QLatin1Char('<')))
                fits(Shown(label->text()), label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent()));
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            // The style computes the text area beside the box's indicator, and that area can
            // depend on the text, so the option carries it.
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = check->text();
            fits(Shown(check->text()), check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width());
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            // Same measure as for check boxes, using the radio button's contents rectangle.
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            fits(Shown(radio->text()), radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width());
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            // A push button's room is its contents rectangle, which lies inside the bevel.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            fits(Shown(button->text()), button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            // A group box title gets the box's width less two widths of 'x' for the margins on
            // both sides of the title.
            fits(Shown(group->title()), group->width() - 2 * metrics.horizontalAdvance(QLatin1Char('x')));
        } else if (auto *editor = qobject_cast<ValueListEditor *>(w)) {
            // A collapsed editor (height 0 or 1) shows no cells; continue also skips its overlap
            // check.
            if (editor->height() <= 1)
                continue;
            for (int row = 0; row < editor->rowCount(); ++row) {
                // Each key and value must fit in its column with 4 pixels to spare.
                fits(editor->keyAt(row), editor->columnWidth(0) - 4);
                fits(editor->valueAt(row), editor->columnWidth(1) - 4);
            }
        }
        // Siblings placed side by side never overlap (a fold bar's button sits
        // on its bar, before the caption's leading blanks).
        if (qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QToolBar *>(w)
            || qobject_cast<FoldHeader *>(w))
            continue;
        // Only direct visible child widgets are compared: siblings share their parent's
        // coordinates, so their geometries compare directly.
        QList<QWidget *> children;
        for (QObject *child : w->children()) {
            auto *c = qobject_cast<QWidget *>(child);
            if (c && !c->isWindow() && c->isVisibleTo(window))
                children << c;
        }
        // Each unordered pair is checked once; three children give (0,1), (0,2), (1,2). Touching
        // edges do not count, since a control ending at x 99 and one starting at 100 share no
        // pixel.
        for (int i = 0; i < children.size(); ++i) {
            for (int j = i + 1; j < children.size(); ++j) {
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    faults << QStringLiteral("%1: %2 overlaps %3").arg(name, children[i]->objectName(), children[j]->objectName());
            }
        }
    }
}

// The shipped profiles beside the program, the first one loaded.
void UseShippedProfiles(const AppFolder &folder)
{
    // KELVANE_SOURCE_DIR comes from the build, so the shipped profiles are read from the source
    // tree. Only .kvp files are copied, into the folder's empty Profiles folder; QFile::copy does
    // not overwrite an existing file.
    const QString shipped = QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles/");
    for (const QString &name : QDir(shipped).entryList({QStringLiteral("*.kvp")}, QDir::Files))
        QFile::copy(shipped + name, folder.appDir + QStringLiteral("Profiles/") + name);
}

} // namespace

class TestMainWindowLayout final : public QObject
{
    Q_OBJECT
private slots:
    // Title and default size are checked before the window is shown, as the constructor leaves
    // them.
    void toolbar_buttonsInOrderWithHintsAndShortcuts()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kelvane V") + programVersion());
        QCOMPARE(form->size(), QSize(798, 539));

        QStringList layout;
        // Separators become "|" so one string list checks both the order and the grouping.
        for (QAction *action : control<QToolBar>(*form, "toolBar")->actions())
            layout.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        QCOMPARE(layout, QStringList({"Add Video Files", "Add Directory", "|", "Move Up", "Move Down", "Remove", "Clear",
                                      "|", "Start", "Stop", "|", "Settings", "|", "About", "Help", "More"}));

        // Each row holds a button, its tooltip and whether it starts enabled. With no tasks
        // loaded, the list buttons and Start and Stop start disabled.
        const struct
        {
            QToolButton *button;
            QString tip;
            bool enabled;
        } expected[] = {
            {control<QToolButton>(*form, "addFilesButton"), QStringLiteral("Add Video Files (Ctrl+O)"), true},
            {control<QToolButton>(*form, "addFolderButton"), QStringLiteral("Add Directory (Ctrl+Shift+O)"), true},
            {control<QToolButton>(*form, "moveUpButton"), QStringLiteral("Move Up (Ctrl+Up)"), false},
            {control<QToolButton>(*form, "moveDownButton"), QStringLiteral("Move Down (Ctrl+Down)"), false},
            {control<QToolButton>(*form, "removeButton"), QStringLiteral("Remove"), false},
            {control<QToolButton>(*form, "clearButton"), QStringLiteral("Clear"), false},
            {control<QToolButton>(*form, "startButton"), QStringLiteral("Start (F5)"), false},
            {control<QToolButton>(*form, "stopButton"), QStringLiteral("Stop (Shift+F5)"), false},
            {control<QToolButton>(*form, "settingsButton"), QStringLiteral("Settings (Ctrl+,)"), true},
            {control<QToolButton>(*form, "aboutButton"), QStringLiteral("About"), true},
            {control<QToolButton>(*form, "helpButton"), QStringLiteral("Help (F1)"), true},
        };
        for (const auto &e : expected) {
            QVERIFY(e.button);
            QCOMPARE(e.button->toolTip(), e.tip);
            // The accessible name is the tooltip up to " (": "Start (F5)" gives "Start"; "Remove"
            // has no " (", so section() returns it whole.
            QCOMPARE(e.button->accessibleName(), e.tip.section(QStringLiteral(" ("), 0, 0));
            QCOMPARE(e.button->isEnabled(), e.enabled);
            // All toolbar buttons share one 56x54 size and one 48x48 icon size.
            QCOMPARE(e.button->size(), QSize(56, 54));
            QCOMPARE(e.button->iconSize(), QSize(48, 48));
            QVERIFY(!e.button->icon().isNull());
        }
    }

    void about_disablesTheWindowWhileItShows()
    {
        AppFolder folder;
        // The build's version, whatever an older release stored.
        QVERIFY(TestSupport::WriteFile(folder.Preferences(), "[Main]\r\nVersion=3.1\r\n"));
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->showAbout();
        // The dialog exists as soon as showAbout returns, even before it is visible.
        QVERIFY(form->aboutDialog());
        QTRY_VERIFY(form->aboutDialog()->isVisible());
        // A field of the main window takes no clicks while the about box shows, so the box blocks
        // input to the window.
        QVERIFY(!TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
        // An empty name makes findChild match any QLabel, so this only requires the box to have a
        // label.
        QVERIFY(form->aboutDialog()->findChild<QLabel *>(QString(), Qt::FindChildrenRecursively));
        bool versionShown = false;
        // One label must read exactly "Version " plus the build's version, not the Version=3.1
        // stored in the preferences.
        for (const QLabel *label : form->aboutDialog()->findChildren<QLabel *>())
            versionShown = versionShown || label->text() == QStringLiteral("Version ") + programVersion();
        QVERIFY(versionShown);
        form->aboutDialog()->close();
        // QTRY_VERIFY because input to the window may come back only after the close has been
        // processed.
        QTRY_VERIFY(TestSupport::TakesClicks(control<QLineEdit>(*form, "outputFolderEdit")));
        // The same box comes back.
        AboutDialog *first = form->aboutDialog();
        // A second showAbout reuses the same dialog rather than making a new one.
        form->showAbout();
        QCOMPARE(form->aboutDialog(), first);
        form->aboutDialog()->close();
    }

    void toolbarIcons_lookDisabledWhenDisabled()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        // Start is disabled at first; its icon is green when enabled.
        const QImage normal = control<QToolButton>(*form, "startButton")->icon().pixmap(48, QIcon::Normal).toImage();
        const QImage disabled = control<QToolButton>(*form, "startButton")->icon().pixmap(48, QIcon::Disabled).toImage();
        // One pixel at (10, 24) of each 48-pixel image stands for the icon's color.
        const QColor n = normal.pixelColor(10, 24);
        const QColor d = disabled.pixelColor(10, 24);
        // Normal must be clearly green, its green more than 60 above its red; the disabled one
        // must be near gray, all channels within 30 of each other, as #808080 is.
        QVERIFY2(n.green() > n.red() + 60, qPrintable(n.name()));
        QVERIFY2(qAbs(d.red() - d.green()) < 30 && qAbs(d.green() - d.blue()) < 30, qPrintable(d.name()));
    }

    void panes_keepTheirPlacesAndTheProfilePaneGrowsWithTheWindow()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->size(), QSize(798, 539));
        // The splitter is a 10-pixel label showing "<>", not a QSplitter; dragging on it moves the
        // pane border.
        QCOMPARE(control<QLabel>(*form, "paneSplitter")->width(), 10);
        QCOMPARE(control<QLabel>(*form, "paneSplitter")->text(), QStringLiteral("<>"));
        QVERIFY(control<QWidget>(*form, "bottomStrip")->height() >= 77);
        QCOMPARE(form->profilePanel()->title(), QStringLiteral("Profile Detail"));
        QVERIFY(control<QWidget>(*form, "idleFace")->isVisible());
        QVERIFY(!form->progressPanel()->isVisible());
        QCOMPARE(form->progressPanel()->convertingFile(), QStringLiteral("No File"));
        // The profile pane starts right after the splitter.
        QCOMPARE(control<QLabel>(*form, "paneSplitter")->geometry().right() + 1, control<QWidget>(*form, "profilePane")->x());
        // Work area, splitter and profile pane fill the central widget's width with no gap between
        // them.
        QCOMPARE(control<QWidget>(*form, "workArea")->width() + control<QLabel>(*form, "paneSplitter")->width() + control<QWidget>(*form, "profilePane")->width(),
                 form->centralWidget()->width());
        // Wider than the design's 200 pixels, so that the editors show their
        // texts, and still the smaller part of the window.
        const int profileWidth = control<QWidget>(*form, "profilePane")->width();
        QVERIFY2(profileWidth >= 200 && profileWidth < control<QWidget>(*form, "workArea")->width(), qPrintable(QString::number(profileWidth)));

        QStringList headers;
        // Only the columns the view shows are collected; the model may have more, hidden.
        for (int column = 0; column < TaskListModel::ColumnCount; ++column) {
            if (!form->taskListView()->isColumnHidden(column))
                headers.append(form->tasks()->headerData(column, Qt::Horizontal).toString());
        }
        QCOMPARE(headers, QStringList({"Input File", "Length", "Size", "Status"}));
        // Clicks select whole rows, and Ctrl or Shift extend the selection.
        QCOMPARE(form->taskListView()->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(form->taskListView()->selectionMode(), QAbstractItemView::ExtendedSelection);

        // A wide window widens the editors and the preview too, in proportion.
        const int mainWidth = control<QWidget>(*form, "workArea")->width();
        // Doubling the width must widen both sides: the profile pane by over 250 pixels, the work
        // area by over 400.
        form->resize(1598, 539);
        QTRY_VERIFY(control<QWidget>(*form, "profilePane")->width() > profileWidth + 250);
        QVERIFY(control<QWidget>(*form, "workArea")->width() > mainWidth + 400);
        QVERIFY(form->profilePanel()->editors()->width() > profileWidth + 200);
        QVERIFY(form->previewPane()->width() > profileWidth + 200);
    }

    // With the default font and one 20 % larger, at the default size, in
    // every window: the main window idle and converting, both pages of the
    // settings dialog and the custom size dialog.
    void texts_showWhole_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("font 20 % larger") << 1.2;
    }
    void texts_showWhole()
    {
        QFETCH(double, scale);
        const QFont original = QApplication::font();
        QFont font = original;
        // The size is set as a point size, so the new font is scale times the application's
        // default.
        font.setPointSizeF(original.pointSizeF() * scale);
        QApplication::setFont(font);
        // The scope guard puts the default font back even when a QVERIFY returns early, so later
        // tests start with the usual font.
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(original); });

        AppFolder folder;
        UseShippedProfiles(folder);
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->size(), QSize(798, 539));
        // The first shipped profile is picked and loaded, so the editors hold real and long texts.
        control<QComboBox>(*form, "profileCombo")->setCurrentIndex(0);
        form->loadSelectedProfile();
        // "(QCIF)" in Video Size shows that a shipped profile, not an empty one, filled the
        // editors.
        QVERIFY(form->profilePanel()->editors()->videoRows()->value(QStringLiteral("Video Size")).contains(QStringLiteral("(QCIF)")));
        // Lets the layout settle before anything is measured.
        QApplication::processEvents();

        QStringList faults;
        CheckNothingCutOff(form.get(), faults);
        // The task list's short columns hold their usual widest texts: a
        // full-HD frame size, an hour-long length, the longest status.
        {
            // The list's own font is used, since its cells can differ from the window font.
            const QFontMetrics metrics(form->taskListView()->font());
            const QHeaderView *header = form->taskListView()->horizontalHeader();
            const QList<QPair<int, QString>> cells{{1, QStringLiteral("00:59:59")},
                                                   {2, QStringLiteral("1920x1080")},
                                                   {3, QStringLiteral("Unreadable")},
                                                   {3, QStringLiteral("Converting")}};
            for (const auto &[column, text] : cells) {
                // A text needs its advance plus 8 pixels: "1920x1080" at 70 pixels needs a section
                // of at least 78.
                if (metrics.horizontalAdvance(text) + 8 > header->sectionSize(column))
                    faults << QStringLiteral("task list column %1 too narrow for %2").arg(column).arg(text);
            }
        }
        // The converting face, with its widest values.
        control<QWidget>(*form, "idleFace")->hide();
        // The progress panel is shown by hand; until it is shown, CheckNothingCutOff skips its
        // controls.
        form->progressPanel()->show();
        form->progressPanel()->setElapsedText(QStringLiteral("99:59:59"));
        form->progressPanel()->setRemainingText(QStringLiteral("99:59:59"));
        form->progressPanel()->setProgress(100, 100);
        QApplication::processEvents();
        // The second pass adds to the same faults list, so both faces are reported together.
        CheckNothingCutOff(form.get(), faults);
        form->progressPanel()->hide();
        control<QWidget>(*form, "idleFace")->show();

        form->openProfileSettings();
        SettingsDialog *settings = form->settingsDialog();
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        // The settings dialog opens on the profile the window loaded.
        QCOMPARE(settings->profileBox()->currentIndex(), 0);
        // Each page is made current in turn because the controls on a hidden page are skipped.
        for (int page : {0, 1}) {
            settings->pages()->setCurrentIndex(page);
            QApplication::processEvents();
            CheckNothingCutOff(settings, faults);
        }
        // Cancel closes the dialog without keeping changes.
        settings->cancelButton()->click();

        form->customSizeDialog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(form->customSizeDialog()));
        CheckNothingCutOff(form->customSizeDialog(), faults);
        // Its title too, beside the title bar's buttons.
        const int titleRoom = form->customSizeDialog()->width() - 3 * QFontMetrics(font).height() - 24;
        if (QFontMetrics(font).horizontalAdvance(form->customSizeDialog()->windowTitle()) > titleRoom)
            faults << QStringLiteral("custom size dialog title");
        form->customSizeDialog()->close();

        // Every entry is printed before the single check, so one failing run lists all of them.
        for (const QString &fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY(faults.isEmpty());
    }

    // The list shows a length as every other time of the window, hh:mm:ss,
    // whatever digits the encoder wrote; the task keeps the encoder's length.
    void lengthColumn_showsWholeSeconds_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("shown");
        QTest::newRow("hundredths") << 1.08 << "00:00:01";
        QTest::newRow("rounds to the nearest second") << 119.6 << "00:02:00";
        // Rounding is half to even: 2.5 gives 00:00:02, while 119.6 rounds to 120 and shows
        // 00:02:00; a length of -1 means unknown and shows as empty.
        QTest::newRow("a half goes to even") << 2.5 << "00:00:02";
        QTest::newRow("already whole") << 3723.0 << "01:02:03";
        QTest::newRow("unknown: nothing") << -1.0 << "";
    }
    void lengthColumn_showsWholeSeconds()
    {
        QFETCH(double, length);
        QFETCH(QString, shown);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        // appendTask returns the new task's id; taskById gives a Task value, which is changed and
        // then written back with updateTask; the row is then looked up by id.
        Task task = form->tasks()->taskById(form->tasks()->appendTask(QStringLiteral("/videos/a.avi")));
        task.lengthSec = length;
        form->tasks()->updateTask(task);
        const int row = form->tasks()->rowOfTask(task.id);

        const QModelIndex index = form->tasks()->index(row, TaskListModel::LengthColumn);
        QStyleOptionViewItem option;
        option.initFrom(form->taskListView());
        // The delegate for this exact index, as a column can have its own delegate.
        QAbstractItemDelegate *delegate = form->taskListView()->itemDelegateForIndex(index);
        QVERIFY(delegate);
        // What the delegate draws is the text its style option carries.
        auto *styled = qobject_cast<QStyledItemDelegate *>(delegate);
        QVERIFY(styled);
        // initStyleOption is protected; a derived class may take &Peek::initStyleOption, whose
        // type is a pointer to the QStyledItemDelegate member, and call it on any
        // QStyledItemDelegate, here the view's own.
        struct Peek : QStyledItemDelegate
        {
            static void Init(const QStyledItemDelegate *d, QStyleOptionViewItem *o, const QModelIndex &i)
            {
                (d->*(&Peek::initStyleOption))(o, i);
            }
        };
        Peek::Init(styled, &option, index);
        QCOMPARE(option.text, shown);
        // The model keeps the encoder's length as given: 1.08 stays 1.08, however it is shown.
        QCOMPARE(form->tasks()->task(row).lengthSec, length);
    }

    void bottomStrip_followsTheWorkArea_data()
    {
        QTest::addColumn<int>("windowWidth");
        // Widths at, above and below the design width of 798.
        QTest::newRow("design size") << 798;
        QTest::newRow("wider") << 1031;
        QTest::newRow("narrower") << 700;
    }

    void bottomStrip_followsTheWorkArea()
    {
        QFETCH(int, windowWidth);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->resize(windowWidth, 539);
        // QTRY_COMPARE because the window system may apply the resize only after a delay.
        QTRY_COMPARE(form->width(), windowWidth);
        QApplication::processEvents();
        CheckBottomStrip(*form);

        // Dragging the splitter changes the work area too; the strip keeps
        // its buttons inside it.
        const int before = control<QWidget>(*form, "profilePane")->width();
        // A move with the left button held, 40 pixels left of the splitter's origin; by the rule
        // in splitterDrag's rows this widens the pane by 5 + 40 = 45.
        QMouseEvent drag(QEvent::MouseMove, QPointF(-40, 5), QPointF(-40, 5), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(control<QLabel>(*form, "paneSplitter"), &drag);
        QTRY_COMPARE(control<QWidget>(*form, "profilePane")->width(), before + 45);
        QApplication::processEvents();
        CheckBottomStrip(*form);
    }

    void splitterDrag_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("change");
        // With the 10-pixel splitter the rows fit a change of 5 minus x: x 2 gives 3, x 8 gives
        // -3, x -50 gives 55; x 0 is the one exception and changes nothing.
        QTest::newRow("left of the middle widens") << 2 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << 3;
        QTest::newRow("right of the middle narrows") << 8 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << -3;
        QTest::newRow("dragged far left") << -50 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << 55;
        QTest::newRow("x 0 changes nothing") << 0 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << 0;
        // Only a plain left-button drag moves the border; modifiers, another or an extra button,
        // and hovering change nothing.
        QTest::newRow("with Ctrl") << 2 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("with Shift") << 2 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
        QTest::newRow("right button") << 2 << Qt::MouseButtons(Qt::RightButton) << Qt::KeyboardModifiers() << 0;
        QTest::newRow("two buttons") << 2 << Qt::MouseButtons(Qt::LeftButton | Qt::RightButton) << Qt::KeyboardModifiers() << 0;
        QTest::newRow("hovering") << 2 << Qt::MouseButtons() << Qt::KeyboardModifiers() << 0;
    }

    void splitterDrag()
    {
        QFETCH(int, x);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, change);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const int before = control<QWidget>(*form, "profilePane")->width();

        // A move event reports the held buttons in buttons while its own button is NoButton; the
        // global position is mapped from the local one.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), control<QLabel>(*form, "paneSplitter")->mapToGlobal(QPointF(x, 10)), Qt::NoButton,
                         buttons, modifiers);
        QApplication::sendEvent(control<QLabel>(*form, "paneSplitter"), &move);
        QTRY_COMPARE(control<QWidget>(*form, "profilePane")->width(), before + change);
        // The work area gives up or takes the difference.
        QTRY_COMPARE(control<QWidget>(*form, "workArea")->width() + control<QLabel>(*form, "paneSplitter")->width() + control<QWidget>(*form, "profilePane")->width(),
                     form->centralWidget()->width());
    }

    void splitterDrag_staysInsideTheWindow()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QSize size = form->size();
        // Far beyond both edges: the pane must never get a negative width, and the window must
        // keep its size.
        for (int x : {-5000, 5000}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), QPointF(x, 10), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(control<QLabel>(*form, "paneSplitter"), &move);
            // Gives the resulting layout time to run before widths are read.
            QTest::qWait(20);
            QVERIFY(control<QWidget>(*form, "profilePane")->width() >= 0);
            QCOMPARE(form->size(), size);
        }
    }

    void columnShares_data()
    {
        QTest::addColumn<QList<int>>("listWidths");
        QTest::addColumn<QList<int>>("expected");
        // The last-known width starts at 562; the design's columns are 260,
        // 90, 80, 100, but "Complete with warnings" needs 157 in the test
        // font, so the status column starts at 157 and the input file column
        // gives up the 57.
        QTest::newRow("same width") << QList<int>{562} << QList<int>{203, 90, 80, 157};
        // Each column takes its share of the difference: 90 + 1.7, 80 + 1.5,
        // 157 + 1.9 (the half goes to the even 82).
        QTest::newRow("10 wider") << QList<int>{572} << QList<int>{208, 92, 82, 159};
        // The same shares over 100 pixels: 90 + 17, 80 + 15, 157 + 19.
        QTest::newRow("100 wider") << QList<int>{662} << QList<int>{252, 107, 95, 176};
        // Widening and then narrowing back gives the first widths again, so rounding does not
        // drift.
        QTest::newRow("10 wider and back") << QList<int>{572, 562} << QList<int>{203, 90, 80, 157};
        // By the shares the size column would be 76, too narrow for
        // "1920x1080", and the status column less than it needs: both keep
        // their least widths and the input file column gives up the
        // difference.
        QTest::newRow("30 narrower") << QList<int>{532} << QList<int>{178, 85, 80, 157};
    }

    void columnShares()
    {
        QFETCH(QList<int>, listWidths);
        QFETCH(QList<int>, expected);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        // The input file column takes whatever the others leave (see below).
        QCOMPARE(ColumnWidths(*form).mid(1), QList<int>({90, 80, 157}));
        // Each width is applied in turn, so a later call starts from the widths the earlier one
        // left.
        for (int width : listWidths)
            form->taskListView()->shareColumnWidths(width);
        // Column 0 is not compared; only the three short columns are.
        QCOMPARE(ColumnWidths(*form).mid(1), expected.mid(1));
    }

    void columnShares_followAWindowResize()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Lets the first layout finish before the widths are read.
        QTest::qWait(20);
        const QList<int> before = ColumnWidths(*form);
        const int listBefore = form->taskListView()->width();
        form->resize(form->width() + 100, form->height());
        // The list's share of the 100 pixels, spread over the columns as
        // the column share rule says.
        QTRY_VERIFY(form->taskListView()->width() > listBefore);
        const int delta = form->taskListView()->width() - listBefore;
        // The window's extra 100 pixels are split between the list and other parts, so the list
        // gains less than all of them.
        QVERIFY(delta < 100);
        // The expected widths come from the same shareColumnWidths function, applied to the
        // earlier widths and the list's gain.
        QTRY_COMPARE(ColumnWidths(*form).mid(1), shareColumnWidths(before, delta).mid(1));
        // However the window grows or shrinks, the columns fill the list:
        // no blank strip beside the last one, no scroll bar below.
        for (int width : {1500, 900, 798}) {
            form->resize(width, form->height());
            const QTableView *list = form->taskListView();
            // At each width the four sections add up to exactly the viewport's width.
            QTRY_COMPARE(ColumnWidths(*form)[0] + ColumnWidths(*form)[1] + ColumnWidths(*form)[2] + ColumnWidths(*form)[3],
                         list->viewport()->width());
        }
    }

    // The window comes back as it was left: size, place, the profile pane's
    // share, the splitter above the preview, the columns, and the folder the
    // Add Files dialog opens in.
    void windowShape_comesBackAtTheNextStart()
    {
        AppFolder folder;
        QRect geometry;
        int profileWidth = 0;
        QList<int> splitterSizes, columns;
        const QString input = TestSupport::Fixture(QStringLiteral("clip.avi"));
        {
            // The first window lives in this block, so it is destroyed before the second one is
            // built on the same folder.
            auto form = MakeForm(folder.appDir);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            // No input folder is known before the first pick.
            QCOMPARE(form->lastInputFolder(), QString());
            // Before any pick the dialogs open in the user's folders, not
            // in the folder the program was started from.
            QVERIFY2((QStringList{QDir::homePath(), QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)}
                          .contains(form->inputDialogFolder())),
                     qPrintable(form->inputDialogFolder()));
            form->resize(1100, 700);
            form->move(50, 50);
            QTRY_COMPARE(form->size(), QSize(1100, 700));
            QMouseEvent drag(QEvent::MouseMove, QPointF(-60, 10), QPointF(-60, 10), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(control<QLabel>(*form, "paneSplitter"), &drag);
            // Splitter sizes differ from the default, so their return proves they were kept.
            control<QSplitter>(*form, "profileSplitter")->setSizes({150, 300});
            // The file dialog is replaced by an answer with the fixture clip, so addFiles runs
            // without a real dialog.
            form->askForFiles = [input](const MainWindow::FilesAnswer &answer) { answer({input}, true); };
            form->addFiles();
            QCOMPARE(form->lastInputFolder(), QFileInfo(input).absolutePath());
            // Lets the adding started by addFiles run before the columns are set.
            QTest::qWait(50);
            // Column 2 is set to 130, a width the share rule would not produce, so getting it back
            // shows that widths are kept.
            form->taskListView()->horizontalHeader()->resizeSection(2, 130);
            geometry = form->geometry();
            profileWidth = control<QWidget>(*form, "profilePane")->width();
            splitterSizes = control<QSplitter>(*form, "profileSplitter")->sizes();
            columns = ColumnWidths(*form);
            QCOMPARE(columns[2], 130);
            // close() must return true: the window accepted closing, and the values read above are
            // what it has to bring back.
            QVERIFY(form->close());
        }
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // QTRY_COMPARE because the saved geometry may take effect only after the window is shown.
        QTRY_COMPARE(form->geometry(), geometry);
        QTRY_COMPARE(control<QWidget>(*form, "profilePane")->width(), profileWidth);
        QCOMPARE(control<QSplitter>(*form, "profileSplitter")->sizes(), splitterSizes);
        QCOMPARE(ColumnWidths(*form), columns);
        QCOMPARE(form->lastInputFolder(), QFileInfo(input).absolutePath());
        // Once a file has been picked, the dialogs open in that file's folder instead of the
        // user's folders.
        QCOMPARE(form->inputDialogFolder(), QFileInfo(input).absolutePath());
        // Waits until the window reports that it has finished adding before the test ends.
        QTRY_VERIFY(form->isAddingIdle());
    }
};

// The macro builds the application object, sends per-user files to test locations and sets the
// application name before the test object is created.
MAINWINDOW_TEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindow_layout.moc"
