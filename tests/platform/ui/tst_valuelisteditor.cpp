/*
 * Exercises ValueListEditor, a two-column list with keys in column 0 and values in column 1,
 * through its public calls, simulated keys and clicks, and the pixels it paints. Host puts the
 * editor and a second line edit in one window, so a test can make the editor lose focus by
 * focusing the line edit. AddKinds fills the three row kinds that several tests share: editable
 * text, read-only text, and read-only rows with a pick list. Tests that open in-place editors must
 * call Show first, because keyboard and focus behaviour need an active window. OpenEditor returns
 * null whenever no editor is open on the current cell, and the tests rely on that.
 */
#include "platform/ui/ValueListEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QColor Silver(192, 192, 192);
// The exact background expected behind the current key cell while the editor has the focus; it is
// compared pixel for pixel, so it must match the paint code exactly.
const QColor FocusKeyBlue(49, 106, 197);

// A window holding an editor and a line edit to move the focus to.
struct Host
{
    QWidget window;
    // Both widgets are children of the window, so destroying Host destroys them too.
    ValueListEditor *valueList = new ValueListEditor(&window);
    QLineEdit *elsewhere = new QLineEdit(&window);

    Host()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(valueList);
        layout->addWidget(elsewhere);
        // Fixes the height in RowPitch units, so the list's height follows the row spacing rather
        // than whatever the layout would give it.
        valueList->setFixedHeight(4 * ValueListEditor::RowPitch);
        window.resize(260, 160);
    }

    bool Show()
    {
        window.show();
        window.activateWindow();
        // Returns false if the window never becomes active; callers wrap it in QVERIFY, since key
        // clicks and focus checks are unreliable on an inactive window.
        return QTest::qWaitForWindowActive(&window);
    }

    // Centres are in viewport coordinates, which is what Click sends to the viewport; column 1 is
    // the value cell and column 0 the key cell.
    QPoint ValueCell(int row) const { return valueList->visualRect(valueList->model()->index(row, 1)).center(); }
    QPoint KeyCell(int row) const { return valueList->visualRect(valueList->model()->index(row, 0)).center(); }
    void Click(QPoint at) const { QTest::mouseClick(valueList->viewport(), Qt::LeftButton, {}, at); }
    // An in-place editor sits as the index widget of the current cell, so a null result means no
    // editor is open.
    QWidget *OpenEditor() const { return valueList->indexWidget(valueList->currentIndex()); }
};

// The darkest value of any channel over the cell, grid line excluded.
int DarkestIn(const QImage &image, const QRect &cell)
{
    // Starts at 255, the highest channel value, so an empty rect gives 255.
    int darkest = 255;
    // QRect's bottom() and right() are inclusive, so stopping at < leaves out the last row and
    // column, where the grid line is drawn.
    for (int y = cell.top(); y < cell.bottom(); ++y) {
        for (int x = cell.left(); x < cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            darkest = qMin(darkest, qMin(c.red(), qMin(c.green(), c.blue())));
        }
    }
    return darkest;
}

// Rows come out as 0 editable, 1 read-only text, 2 read-only with a three-item pick list, and the
// tests later address them by these indices. The pick row's value is set to the middle choice.
void AddKinds(ValueListEditor *valueList)
{
    valueList->appendRow(QStringLiteral("Editable"), QStringLiteral("WWWW"));
    const int fixed = valueList->appendRow(QStringLiteral("Fixed"), QStringLiteral("WWWW"));
    valueList->setRowReadOnly(fixed, true);
    const int pick = valueList->appendRow(QStringLiteral("Pick"));
    valueList->setRowReadOnly(pick, true);
    valueList->setRowPickList(pick, {QStringLiteral("Low"), QStringLiteral("WWWW"), QStringLiteral("High")});
    valueList->setValueAt(pick, QStringLiteral("WWWW"));
}

} // namespace

class TestValueListEditor final : public QObject
{
    Q_OBJECT
private slots:
    // Rows 3 and 4 differ only in case, so "frame rate" matches both and the first, 3, must win.
    // Removing the blank gives a different key and finds nothing.
    void rowsAreFoundByKeyIgnoringCase_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("row");
        QTest::newRow("exact") << QStringLiteral("Video Size") << 1;
        QTest::newRow("lower case") << QStringLiteral("video size") << 1;
        QTest::newRow("upper case") << QStringLiteral("BIT RATE") << 2;
        QTest::newRow("first of two equal keys") << QStringLiteral("frame rate") << 3;
        QTest::newRow("other spacing is another key") << QStringLiteral("VideoSize") << -1;
        QTest::newRow("empty key") << QString() << -1;
    }
    void rowsAreFoundByKeyIgnoringCase()
    {
        QFETCH(QString, key);
        QFETCH(int, row);
        ValueListEditor valueList;
        valueList.appendRow(QStringLiteral("Video Codec"), QStringLiteral("h264"));
        valueList.appendRow(QStringLiteral("Video Size"), QStringLiteral("320x240"));
        valueList.appendRow(QStringLiteral("Bit Rate"), QStringLiteral("800"));
        valueList.appendRow(QStringLiteral("Frame Rate"), QStringLiteral("25"));
        valueList.appendRow(QStringLiteral("FRAME RATE"), QStringLiteral("30"));
        QCOMPARE(valueList.findRow(key), row);
        // value(key) must agree with valueAt(findRow(key)) and give an empty string when no row
        // matches.
        QCOMPARE(valueList.value(key), row < 0 ? QString() : valueList.valueAt(row));
    }

    void settingValues_updatesFirstMatchOrAppends()
    {
        ValueListEditor valueList;
        // Counting starts before the appends: each appendRow emits once, hence 2.
        QSignalSpy changed(&valueList, &ValueListEditor::stringsChanged);
        valueList.appendRow(QStringLiteral("Start Time"));
        valueList.appendRow(QStringLiteral("start time"), QStringLiteral("second"));
        QCOMPARE(changed.count(), 2);

        // Only the first case-insensitive match, row 0, changes; row 1 keeps "second".
        valueList.setValue(QStringLiteral("START TIME"), QStringLiteral("00:00:10"));
        QCOMPARE(valueList.valueAt(0), QStringLiteral("00:00:10"));
        QCOMPARE(valueList.valueAt(1), QStringLiteral("second"));
        QCOMPARE(changed.count(), 3);

        // Setting the value it already has is still a change of the rows.
        valueList.setValue(QStringLiteral("Start Time"), QStringLiteral("00:00:10"));
        QCOMPARE(changed.count(), 4);

        // No row has this key, so setValue appends it as row 2 and emits once.
        valueList.setValue(QStringLiteral("End Time"), QStringLiteral("00:01:00"));
        QCOMPARE(valueList.rowCount(), 3);
        QCOMPARE(valueList.keyAt(2), QStringLiteral("End Time"));
        QCOMPARE(valueList.valueAt(2), QStringLiteral("00:01:00"));
        QCOMPARE(changed.count(), 5);

        // Clearing a filled list emits once, and clearing the now-empty list emits nothing, so the
        // count stays at 6.
        valueList.clearRows();
        QCOMPARE(valueList.rowCount(), 0);
        QCOMPARE(changed.count(), 6);
        valueList.clearRows();
        QCOMPARE(changed.count(), 6);

        // Out-of-range rows, including -1, give empty strings rather than failing, and an empty
        // list has no current row.
        QCOMPARE(valueList.keyAt(0), QString());
        QCOMPARE(valueList.valueAt(-1), QString());
        QCOMPARE(valueList.currentRow(), -1);
        QCOMPARE(valueList.currentKey(), QString());
    }

    void reloadedRows_putTheCurrentCellOnTheFirstRow()
    {
        ValueListEditor valueList;
        for (const char *key : {"Video Codec", "Video Size", "Bit Rate"})
            valueList.appendRow(QString::fromLatin1(key));
        // The first appended row becomes current without any call to setCurrentRow.
        QCOMPARE(valueList.currentRow(), 0);
        valueList.setCurrentRow(2);
        QCOMPARE(valueList.currentKey(), QStringLiteral("Bit Rate"));

        // Clearing resets the current row to -1, and the next appended row becomes current again,
        // on its value cell in column 1.
        valueList.clearRows();
        QCOMPARE(valueList.currentRow(), -1);
        valueList.appendRow(QStringLiteral("Video Size"));
        valueList.appendRow(QStringLiteral("Video Codec"));
        QCOMPARE(valueList.currentKey(), QStringLiteral("Video Size"));
        QCOMPARE(valueList.currentIndex().column(), 1);
    }

    void userEdits_followTheRowKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Only the editable row ends with "typed"; the others keep the "WWWW" that AddKinds gave
        // them.
        QTest::newRow("editable text takes typing") << QStringLiteral("Editable") << QStringLiteral("typed");
        QTest::newRow("fixed text refuses typing") << QStringLiteral("Fixed") << QStringLiteral("WWWW");
        QTest::newRow("read-only pick list refuses typing") << QStringLiteral("Pick") << QStringLiteral("WWWW");
    }
    void userEdits_followTheRowKind()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        Host host;
        AddKinds(host.valueList);
        QVERIFY(host.Show());
        const int row = host.valueList->findRow(key);
        QSignalSpy changed(host.valueList, &ValueListEditor::stringsChanged);

        host.valueList->setFocus();
        host.valueList->setCurrentRow(row);
        // The first key opens the typing field, if the row takes typing at all.
        QTest::keyClick(host.valueList, Qt::Key_T);
        if (QWidget *editor = host.OpenEditor()) {
            QTest::keyClicks(editor, QStringLiteral("yped"));
            QTest::keyClick(editor, Qt::Key_Return);
            // Return commits the text and closes the editor; QTRY polls because the close may only
            // happen once events are processed.
            QTRY_COMPARE(host.OpenEditor(), nullptr);
        }
        QCOMPARE(host.valueList->valueAt(row), expected);
        // An accepted edit emits stringsChanged exactly once; a refused one emits nothing.
        QCOMPARE(changed.count(), expected == QLatin1String("typed") ? 1 : 0);
    }

    void pickList_takesAChoiceEvenWhenReadOnly()
    {
        Host host;
        AddKinds(host.valueList);
        QVERIFY(host.Show());
        QSignalSpy changed(host.valueList, &ValueListEditor::stringsChanged);

        // A single click on the pick row's value opens a combo box that is not editable, because
        // the row is read-only. It already shows the stored value and pops its list open.
        host.Click(host.ValueCell(2));
        auto *combo = qobject_cast<QComboBox *>(host.OpenEditor());
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QStringLiteral("WWWW"));
        QTRY_VERIFY(combo->view()->isVisible());
        // The open list is a window of its own; the editor still has the keyboard.
        QVERIFY(host.valueList->hasEditorFocus());

        // From "WWWW", Down moves to "High" and Return chooses it. The value is stored at once
        // with one signal, and the editor then closes.
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QCOMPARE(host.valueList->valueAt(2), QStringLiteral("High"));
        QCOMPARE(changed.count(), 1);
        QTRY_COMPARE(host.OpenEditor(), nullptr);
    }

    void pickList_leftWithoutChoosing_keepsAValueThatIsNoChoice()
    {
        Host host;
        AddKinds(host.valueList);
        // A value that is none of the pick list's three choices.
        host.valueList->setValueAt(2, QStringLiteral("320x240"));
        QVERIFY(host.Show());

        host.Click(host.ValueCell(2));
        auto *combo = qobject_cast<QComboBox *>(host.OpenEditor());
        QVERIFY(combo);
        // The popup is closed and the focus moved away without choosing anything, so the combo's
        // current text must not overwrite the stored value.
        combo->hidePopup();
        host.elsewhere->setFocus();
        QTRY_COMPARE(host.OpenEditor(), nullptr);
        QCOMPARE(host.valueList->valueAt(2), QStringLiteral("320x240"));
    }

    void valueCommitted_firesOncePerLeavingAfterATypedChange()
    {
        Host host;
        host.valueList->appendRow(QStringLiteral("New Filename"), QStringLiteral("clip.mp4"));
        host.valueList->appendRow(QStringLiteral("Start Time"), QStringLiteral("00:00:00"));
        host.valueList->appendRow(QStringLiteral("End Time"), QStringLiteral("00:01:00"));
        QVERIFY(host.Show());
        QSignalSpy validated(host.valueList, &ValueListEditor::valueCommitted);

        // Moving around without typing validates nothing.
        host.Click(host.ValueCell(0));
        host.Click(host.ValueCell(1));
        host.elsewhere->setFocus();
        QCOMPARE(validated.count(), 0);

        // Typed, then another row: the typed text is stored before the signal.
        host.Click(host.ValueCell(1));
        auto *edit = qobject_cast<QLineEdit *>(host.OpenEditor());
        QVERIFY(edit);
        // Selecting all first makes the typed text replace the old value instead of being inserted
        // into it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("00:00:20"));
        QString seenAtValidate;
        // The handler is connected after the typing and before leaving the cell. It records what
        // value() returns during the signal, which proves the text is stored before the signal is
        // emitted.
        connect(host.valueList, &ValueListEditor::valueCommitted, this,
                [&] { seenAtValidate = host.valueList->value(QStringLiteral("Start Time")); });
        // Clicking row 2 both leaves row 1 and opens the editor that the next step types into.
        host.Click(host.ValueCell(2));
        QCOMPARE(validated.count(), 1);
        QCOMPARE(seenAtValidate, QStringLiteral("00:00:20"));

        // Typed, then the focus leaves the editor.
        edit = qobject_cast<QLineEdit *>(host.OpenEditor());
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("00:00:50"));
        // Moving the focus out of the editor commits "End Time", which is the second signal.
        host.elsewhere->setFocus();
        QCOMPARE(validated.count(), 2);
        QCOMPARE(host.valueList->value(QStringLiteral("End Time")), QStringLiteral("00:00:50"));

        // The program's own changes are not the user's.
        host.valueList->setFocus();
        // A setValue from the program while the editor has focus, followed by leaving, must not
        // add a signal.
        host.valueList->setValue(QStringLiteral("New Filename"), QStringLiteral("other.mp4"));
        host.elsewhere->setFocus();
        QCOMPARE(validated.count(), 2);
    }

    void endEditingOnPress_opensNoTypingField()
    {
        Host host;
        host.valueList->appendRow(QStringLiteral("New Filename"));
        QVERIFY(host.Show());
        QSignalSpy pressed(host.valueList, &ValueListEditor::mousePressed);
        // Editing is ended from inside the mousePressed handler, so the click still emits one
        // press but leaves no editor open.
        connect(host.valueList, &ValueListEditor::mousePressed, this, [&] { host.valueList->endEditing(); });
        host.Click(host.ValueCell(0));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(host.OpenEditor(), nullptr);
    }

    void valueColumn_takesTheRestOfTheWidth()
    {
        Host host;
        host.valueList->appendRow(QStringLiteral("Video Codec"));
        QVERIFY(host.Show());
        const int client = host.valueList->viewport()->width();
        // The value column is the viewport width less the key column (95 before any set) and 2
        // more pixels; with a viewport 240 wide that is 240 - 95 - 2 = 143.
        QCOMPARE(host.valueList->columnWidth(1), client - 95 - 2);

        host.valueList->setKeyColumnWidth(160);
        QCOMPARE(host.valueList->columnWidth(1), client - 160 - 2);

        // Dragging the line between the columns resizes them.
        const int y = host.KeyCell(0).y();
        // After setKeyColumnWidth(160) the column boundary sits at x=160, so the press lands on it
        // and the drag moves it to 130.
        QTest::mousePress(host.valueList->viewport(), Qt::LeftButton, {}, QPoint(160, y));
        // The move event is built by hand so that it reports the left button as held, as a drag
        // does.
        QMouseEvent move(QEvent::MouseMove, QPointF(130, y), host.valueList->viewport()->mapToGlobal(QPointF(130, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host.valueList->viewport(), &move);
        QTest::mouseRelease(host.valueList->viewport(), Qt::LeftButton, {}, QPoint(130, y));
        // The key column follows the drag to 130, and the value column takes the rest: client -
        // 130 - 2.
        QCOMPARE(host.valueList->keyColumnWidth(), 130);
        QCOMPARE(host.valueList->columnWidth(1), client - 130 - 2);
    }

    void fixedTextValues_areDrawnSilver_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("silver");
        // Only read-only text without a pick list is silver, whether current or not; the pick row
        // is read-only but drawn normally.
        QTest::newRow("fixed text") << QStringLiteral("Fixed") << false << true;
        QTest::newRow("fixed text, current cell") << QStringLiteral("Fixed") << true << true;
        QTest::newRow("read-only pick list") << QStringLiteral("Pick") << false << false;
        QTest::newRow("editable text") << QStringLiteral("Editable") << false << false;
        QTest::newRow("editable text, current cell") << QStringLiteral("Editable") << true << false;
    }
    void fixedTextValues_areDrawnSilver()
    {
        QFETCH(QString, key);
        QFETCH(bool, current);
        QFETCH(bool, silver);
        Host host;
        AddKinds(host.valueList);
        host.valueList->appendRow(QStringLiteral("Spare"));
        QVERIFY(host.Show());
        const int row = host.valueList->findRow(key);
        // In the non-current rows, row 3 ("Spare") is made current so the cell under test is not.
        host.valueList->setCurrentRow(current ? row : 3);

        const QImage image = host.valueList->grab().toImage();
        const QRect cell = host.valueList->visualRect(host.valueList->model()->index(row, 1));
        const int darkest = DarkestIn(image, cell);
        // Silver text's darkest channel is exactly 192; normal text must reach below 100, and the
        // actual value is printed when it does not.
        if (silver)
            QCOMPARE(darkest, 192);
        else
            QVERIFY2(darkest < 100, qPrintable(QString::number(darkest)));
        // Never the selection colour behind the current value.
        QCOMPARE(image.pixelColor(cell.topLeft() + QPoint(1, 1)), host.valueList->palette().color(QPalette::Base));
    }

    void currentKeyCell_isBlueOnlyWithFocus()
    {
        Host host;
        AddKinds(host.valueList);
        QVERIFY(host.Show());
        // Clicking the key cell makes row 1 current and gives the editor the focus.
        host.Click(host.KeyCell(1));
        QVERIFY(host.valueList->hasEditorFocus());
        // Each call grabs a fresh image, so it shows the current focus state. The pixel at (1,1)
        // inside the cell is background, clear of both the text and the grid.
        auto keyBackground = [&](int row) {
            const QRect cell = host.valueList->visualRect(host.valueList->model()->index(row, 0));
            return host.valueList->grab().toImage().pixelColor(cell.topLeft() + QPoint(1, 1));
        };
        const QColor base = host.valueList->palette().color(QPalette::Base);
        QCOMPARE(keyBackground(1), FocusKeyBlue);
        QCOMPARE(keyBackground(0), base);

        // Once the focus leaves, the current key cell goes back to the base colour.
        host.elsewhere->setFocus();
        QVERIFY(!host.valueList->hasEditorFocus());
        QCOMPARE(keyBackground(1), base);
    }
};

// QTEST_MAIN builds a full QApplication, which these widget tests need.
QTEST_MAIN(TestValueListEditor)
#include "tst_valuelisteditor.moc"
