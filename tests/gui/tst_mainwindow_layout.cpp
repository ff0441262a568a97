/*
 * Checks the main window's toolbar and geometry: button order, tips and shortcuts, the about box,
 * disabled icons, pane sizes, how the bottom strip and task columns follow width changes, and how
 * the splitter handles mouse moves. Each slot builds a new form from a temporary application
 * folder with MakeForm. Most slots show the form and wait until it is exposed, so layout has run
 * before any size is read. Sizes that follow a resize or a splitter move settle through later
 * events, hence the QTRY_ checks. CheckBottomStrip and ColumnWidths are shared assertions that are
 * reused after each change.
 */
#include "tst_mainwindow_fixture.h"

#include "shell/ui/About.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace MainWindowFixture;

namespace {

// Every control in the bottom strip is placed from the right edge of the work area W. The progress
// label may be wider than 27 pixels; ProgressLabelSpill is the excess, both labels move left by
// it, and both bars shrink by it. For example, a 40-pixel label at W = 588 spills 13, so the
// labels sit at x 548 and the bars are 425 wide.
void CheckBottomStrip(const TMainForm &form)
{
    const int W = form.panMain->width();
    QCOMPARE(form.panBottomCenter->width(), W);
    QCOMPARE(form.panBottomLeft->width(), W);
    QCOMPARE(form.bbtnSetting->x(), W - 90);
    QCOMPARE(form.bbtnOpen->x(), W - 90);
    QCOMPARE(form.bbtnBrowser->x(), W - 175);
    QCOMPARE(form.cmbProfile->width(), W - 173);
    QCOMPARE(form.edtOutputdir->width(), W - 258);
    const int spill = form.ProgressLabelSpill();
    QCOMPARE(spill, std::max(0, form.labCurProgress->width() - 27));
    QCOMPARE(form.labCurProgress->x(), W - 27 - spill);
    QCOMPARE(form.labTotalProgress->x(), W - 27 - spill);
    QCOMPARE(form.pgbCurrent->width(), W - 150 - spill);
    QCOMPARE(form.pgbTotal->width(), W - 150 - spill);
    // The whole label stays inside the strip.
    QVERIFY(form.labCurProgress->x() + form.labCurProgress->width() <= W);
    // Nothing else moves.
    QCOMPARE(form.cmbProfile->pos(), QPoint(74, 13));
    QCOMPARE(form.edtOutputdir->pos(), QPoint(75, 43));
    QCOMPARE(form.pgbCurrent->pos(), QPoint(115, 29));
    QCOMPARE(form.pgbTotal->pos(), QPoint(115, 52));
}

// Widths of the logical header sections 0 to 3, in that order, which are the values the
// column-share tests compare.
QList<int> ColumnWidths(const TMainForm &form)
{
    QList<int> widths;
    for (int column = 0; column < 4; ++column)
        widths.append(form.ltvTask->horizontalHeader()->sectionSize(column));
    return widths;
}

} // namespace

class TestMainWindowLayout final : public QObject
{
    Q_OBJECT
private slots:
    void toolbar_buttonsInOrderWithHintsAndShortcuts()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kelvane V2.5"));
        QCOMPARE(form->size(), QSize(798, 539));

        // Separators become "|", so both the order and the grouping of the toolbar are checked in
        // one comparison.
        QStringList layout;
        for (QAction *action : form->Toolbar1->actions())
            layout.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        QCOMPARE(layout, QStringList({"Add Video Files", "Add Directory", "|", "Move Up", "Move Down", "Remove", "Clear",
                                      "|", "Start", "Stop", "|", "Settings", "|", "About", "Help"}));

        // Move, remove, clear, start and stop begin disabled on a new form. The other buttons
        // begin enabled.
        const struct
        {
            QToolButton *button;
            QString tip;
            bool enabled;
        } expected[] = {
            {form->tbtnAddFile, QStringLiteral("Add Video Files (Ctrl+O)"), true},
            {form->tbtnAddDir, QStringLiteral("Add Directory (Ctrl+Shift+O)"), true},
            {form->tbtnUp, QStringLiteral("Move Up (Ctrl+Up)"), false},
            {form->tbtnDown, QStringLiteral("Move Down (Ctrl+Down)"), false},
            {form->tbtnRemove, QStringLiteral("Remove"), false},
            {form->tbtnClear, QStringLiteral("Clear"), false},
            {form->tbtnStart, QStringLiteral("Start (F5)"), false},
            {form->tbtnStop, QStringLiteral("Stop (Shift+F5)"), false},
            {form->tbtnSetting, QStringLiteral("Settings (Ctrl+,)"), true},
            {form->tbtnAbout, QStringLiteral("About"), true},
            {form->tbtnHelp, QStringLiteral("Help (F1)"), true},
        };
        for (const auto &e : expected) {
            QVERIFY(e.button);
            QCOMPARE(e.button->toolTip(), e.tip);
            // The accessible name is the tip cut before " (", so "Start (F5)" gives "Start". A tip
            // without a shortcut is compared whole.
            QCOMPARE(e.button->accessibleName(), e.tip.section(QStringLiteral(" ("), 0, 0));
            QCOMPARE(e.button->isEnabled(), e.enabled);
            QCOMPARE(e.button->size(), QSize(56, 54));
            QCOMPARE(e.button->iconSize(), QSize(48, 48));
            QVERIFY(!e.button->icon().isNull());
        }
    }

    void about_disablesTheWindowWhileItShows()
    {
        AppFolder folder;
        // The Version key written here is what the about box shows. The test finds it by scanning
        // every label in the box.
        QVERIFY(TestSupport::WriteFile(folder.Preferences(), "[Main]\r\nVersion=3.1\r\n"));
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->tbtnAboutClick();
        QVERIFY(form->AboutForm);
        QTRY_VERIFY(form->AboutForm->isVisible());
        // Showing the about box disables the main window, and closing it enables the window again.
        // Both happen through events, hence QTRY_.
        QVERIFY(!form->isEnabled());
        QVERIFY(form->AboutForm->findChild<QLabel *>(QString(), Qt::FindChildrenRecursively));
        bool versionShown = false;
        for (const QLabel *label : form->AboutForm->findChildren<QLabel *>())
            versionShown = versionShown || label->text().contains(QStringLiteral("Version 3.1"));
        QVERIFY(versionShown);
        form->AboutForm->close();
        QTRY_VERIFY(form->isEnabled());
        // The same box comes back.
        TAboutForm *first = form->AboutForm;
        form->tbtnAboutClick();
        // Comparing the held pointer shows that the closed box was neither deleted nor replaced by
        // a new one.
        QCOMPARE(form->AboutForm.data(), first);
        form->AboutForm->close();
    }

    void toolbarIcons_lookDisabledWhenDisabled()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        // Start is disabled at first; its icon is green when enabled.
        const QImage normal = form->tbtnStart->icon().pixmap(48, QIcon::Normal).toImage();
        const QImage disabled = form->tbtnStart->icon().pixmap(48, QIcon::Disabled).toImage();
        // One pixel of the 48-pixel pixmap is sampled in each mode. The normal pixel must be
        // clearly green, with green more than 60 above red. The disabled pixel must be near grey,
        // with each channel within 30 of the next.
        const QColor n = normal.pixelColor(10, 24);
        const QColor d = disabled.pixelColor(10, 24);
        QVERIFY2(n.green() > n.red() + 60, qPrintable(n.name()));
        QVERIFY2(qAbs(d.red() - d.green()) < 30 && qAbs(d.green() - d.blue()) < 30, qPrintable(d.name()));
    }

    void panes_haveTheirDesignSizes()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The profile pane reaches its 200-pixel width only after layout, so the test waits for it
        // before reading the other panes.
        QTRY_COMPARE(form->panProfile->width(), 200);
        QCOMPARE(form->panSplitter->width(), 10);
        QCOMPARE(form->panSplitter->text(), QStringLiteral("<>"));
        QCOMPARE(form->panBottom->height(), 77);
        QCOMPARE(form->gpbProfile->title(), QStringLiteral("Profile Detail"));
        QVERIFY(form->panBottomCenter->isVisible());
        QVERIFY(!form->panBottomLeft->isVisible());
        QCOMPARE(form->labConvertingFile->text(), QStringLiteral("No File"));
        // The splitter's last pixel column sits directly beside the profile pane, with no gap
        // between them.
        QCOMPARE(form->panSplitter->geometry().right() + 1, form->panProfile->x());

        QStringList headers;
        // Only the columns the view shows are collected, so hidden model columns do not change the
        // header list.
        for (int column = 0; column < TaskListModel::ColumnCount; ++column) {
            if (!form->ltvTask->isColumnHidden(column))
                headers.append(form->Tasks()->headerData(column, Qt::Horizontal).toString());
        }
        QCOMPARE(headers, QStringList({"Input File", "Length", "Size", "Status"}));
        QCOMPARE(form->ltvTask->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(form->ltvTask->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    void bottomStrip_followsTheWorkArea_data()
    {
        QTest::addColumn<int>("windowWidth");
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
        // The work area is the central widget minus 210: the 200-pixel profile pane plus the
        // 10-pixel splitter.
        QTRY_COMPARE(form->panMain->width(), form->centralWidget()->width() - 210);
        CheckBottomStrip(*form);

        // Dragging the splitter changes the work area too; the strip keeps
        // its buttons inside it.
        QMouseEvent drag(QEvent::MouseMove, QPointF(-40, 5), QPointF(-40, 5), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(form->panSplitter, &drag);
        QTRY_COMPARE(form->panProfile->width(), 245);
        QTRY_COMPARE(form->panMain->width(), form->centralWidget()->width() - 255);
        CheckBottomStrip(*form);
    }

    void splitterDrag_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("change");
        // The pane changes by the distance of x from 5, the splitter's middle: x 2 widens it by 3,
        // x 8 narrows it by 3, and x -50 widens it by 55. The rows below show that a move at
        // exactly x 0 is ignored, and so is a move with Ctrl or Shift, with the right button, with
        // two buttons, or with no button.
        QTest::newRow("left of the middle widens") << 2 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << 3;
        QTest::newRow("right of the middle narrows") << 8 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << -3;
        QTest::newRow("dragged far left") << -50 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << 55;
        QTest::newRow("x 0 changes nothing") << 0 << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << 0;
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
        QTRY_COMPARE(form->panProfile->width(), 200);

        // The global position is mapped from the local one so that both describe the same point on
        // the splitter.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), form->panSplitter->mapToGlobal(QPointF(x, 10)), Qt::NoButton,
                         buttons, modifiers);
        QApplication::sendEvent(form->panSplitter, &move);
        QTRY_COMPARE(form->panProfile->width(), 200 + change);
        // The work area gives up or takes the difference.
        QTRY_COMPARE(form->panMain->width() + form->panSplitter->width() + form->panProfile->width(),
                     form->centralWidget()->width());
    }

    void splitterDrag_staysInsideTheWindow()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QSize size = form->size();
        // Drags far past both sides must never make the pane width negative or resize the window.
        // The end width is not known, so a plain wait replaces QTRY_.
        for (int x : {-5000, 5000}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), QPointF(x, 10), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(form->panSplitter, &move);
            QTest::qWait(20);
            QVERIFY(form->panProfile->width() >= 0);
            QCOMPARE(form->size(), size);
        }
    }

    void columnShares_data()
    {
        QTest::addColumn<QList<int>>("listWidths");
        QTest::addColumn<QList<int>>("expected");
        // The last-known width starts at 562; columns at 260, 90, 80, 100.
        QTest::newRow("same width") << QList<int>{562} << QList<int>{260, 90, 80, 100};
        // 264.9, 91.7, 81.5, 101.9: the half goes to the even 82.
        QTest::newRow("10 wider") << QList<int>{572} << QList<int>{265, 92, 82, 102};
        // Growing by 100 adds 49, 17, 15 and 19, the same split that
        // columnShares_followAWindowResize expects after a real resize.
        QTest::newRow("100 wider") << QList<int>{662} << QList<int>{309, 107, 95, 119};
        // Going back to the starting width restores the starting widths exactly, so in this row
        // rounding does not pile up across the two resizes.
        QTest::newRow("10 wider and back") << QList<int>{572, 562} << QList<int>{260, 90, 80, 100};
        QTest::newRow("30 narrower") << QList<int>{532} << QList<int>{245, 85, 76, 94};
    }

    void columnShares()
    {
        QFETCH(QList<int>, listWidths);
        QFETCH(QList<int>, expected);
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        QCOMPARE(ColumnWidths(*form), QList<int>({260, 90, 80, 100}));
        for (int width : listWidths)
            form->ltvTaskResize(width);
        QCOMPARE(ColumnWidths(*form), expected);
    }

    void columnShares_followAWindowResize()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE(form->panMain->width(), form->centralWidget()->width() - 210);
        // Waiting after the first layout lets the column widths settle before they are recorded as
        // the starting point.
        QTest::qWait(20);
        const QList<int> before = ColumnWidths(*form);
        form->resize(form->width() + 100, form->height());
        // 100 pixels more: 49, 17, 15 and 19 of them.
        QTRY_COMPARE(ColumnWidths(*form),
                     QList<int>({before[0] + 49, before[1] + 17, before[2] + 15, before[3] + 19}));
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindow_layout.moc"
