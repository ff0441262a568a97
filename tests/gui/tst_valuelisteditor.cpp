/*
 * Checks the value list editor on its own. It covers finding rows by key, setting and clearing
 * values and the change signals these emit, which row kinds take typing or a choice, when the
 * validate signal fires, how the two columns share the width, and how value and key cells are
 * painted. Interactive cases place the editor in a small window beside a line edit that takes the
 * focus away, drive it with simulated mouse and key input, and wait for fields to open or close.
 * Painting is judged from a grab of the widget, by the darkest channel in a value cell or by one
 * pixel of a key cell.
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

// Colour expected for the text of fixed rows; the darkness check compares its channel value 192.
const QColor Silver(192, 192, 192);
// The same colour the profile editors test expects behind the focused current key.
const QColor FocusKeyBlue(49, 106, 197);

// A window holding an editor and a line edit to move the focus to.
struct Host
{
    QWidget window;
    // The window is declared first, so it exists when these initialisers make it the parent of
    // both children, which it then deletes with itself.
    ValueListEditor *vle = new ValueListEditor(&window);
    QLineEdit *elsewhere = new QLineEdit(&window);

    Host()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(vle);
        layout->addWidget(elsewhere);
        // Four rows high, enough for the at most four rows any test adds.
        vle->setFixedHeight(4 * ValueListEditor::RowPitch);
        window.resize(260, 160);
    }

    // Focus and key input need an active window; this returns false if the window does not become
    // active in time.
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Centres of a row's value cell (column 1) and key cell (column 0), in the viewport
    // coordinates that visualRect gives and the clicks expect.
    QPoint ValueCell(int row) const { return vle->visualRect(vle->model()->index(row, 1)).center(); }
    QPoint KeyCell(int row) const { return vle->visualRect(vle->model()->index(row, 0)).center(); }
    void Click(QPoint at) const { QTest::mouseClick(vle->viewport(), Qt::LeftButton, {}, at); }
    // The widget open on the current cell, or null when no field is being edited.
    QWidget *OpenEditor() const { return vle->indexWidget(vle->currentIndex()); }
};

// The darkest value of any channel over the cell, grid line excluded.
int DarkestIn(const QImage &image, const QRect &cell)
{
    // Starting at 255 means a blank white cell reports 255. The loops stop one short of right()
    // and bottom(), which QRect counts as inside, so the last pixel column and row, where the grid
    // line lies, are skipped.
    int darkest = 255;
    for (int y = cell.top(); y < cell.bottom(); ++y) {
        for (int x = cell.left(); x < cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            darkest = qMin(darkest, qMin(c.red(), qMin(c.green(), c.blue())));
        }
    }
    return darkest;
}

// Adds rows 0, 1 and 2: editable text, read-only fixed text, and a read-only pick list of three
// choices showing its middle one. The row numbers used in the tests rely on this order.
void AddKinds(ValueListEditor *vle)
{
    vle->appendRow(QStringLiteral("Editable"), QStringLiteral("WWWW"));
    const int fixed = vle->appendRow(QStringLiteral("Fixed"), QStringLiteral("WWWW"));
    vle->setRowReadOnly(fixed, true);
    // appendRow returns the new row's index, which is used to set its kind.
    const int pick = vle->appendRow(QStringLiteral("Pick"));
    vle->setRowReadOnly(pick, true);
    vle->setRowPickList(pick, {QStringLiteral("Low"), QStringLiteral("WWWW"), QStringLiteral("High")});
    vle->setValueAt(pick, QStringLiteral("WWWW"));
}

} // namespace

class TestValueListEditor final : public QObject
{
    Q_OBJECT
private slots:
    // Lookup ignores case but not spacing. It gives the first of two rows whose keys differ only
    // in case (row 3, not 4), and -1 for an empty key. value(key) must agree with findRow and be
    // empty when no row matches.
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
        ValueListEditor vle;
        vle.appendRow(QStringLiteral("Video Codec"), QStringLiteral("h264"));
        vle.appendRow(QStringLiteral("Video Size"), QStringLiteral("320x240"));
        vle.appendRow(QStringLiteral("Bit Rate"), QStringLiteral("800"));
        vle.appendRow(QStringLiteral("Frame Rate"), QStringLiteral("25"));
        vle.appendRow(QStringLiteral("FRAME RATE"), QStringLiteral("30"));
        QCOMPARE(vle.findRow(key), row);
        QCOMPARE(vle.value(key), row < 0 ? QString() : vle.valueAt(row));
    }

    // stringsChanged fires once per append, once per setValue even when the value is unchanged,
    // once for a setValue that appends, and once for clearing, but not for clearing an empty list.
    void settingValues_updatesFirstMatchOrAppends()
    {
        ValueListEditor vle;
        QSignalSpy changed(&vle, &ValueListEditor::stringsChanged);
        vle.appendRow(QStringLiteral("Start Time"));
        vle.appendRow(QStringLiteral("start time"), QStringLiteral("second"));
        QCOMPARE(changed.count(), 2);

        // Only the first case-insensitive match, row 0, changes; row 1 keeps 'second'.
        vle.setValue(QStringLiteral("START TIME"), QStringLiteral("00:00:10"));
        QCOMPARE(vle.valueAt(0), QStringLiteral("00:00:10"));
        QCOMPARE(vle.valueAt(1), QStringLiteral("second"));
        QCOMPARE(changed.count(), 3);

        // Setting the value it already has is still a change of the rows.
        vle.setValue(QStringLiteral("Start Time"), QStringLiteral("00:00:10"));
        QCOMPARE(changed.count(), 4);

        // No row matches, so a third row is appended with this key and value.
        vle.setValue(QStringLiteral("End Time"), QStringLiteral("00:01:00"));
        QCOMPARE(vle.rowCount(), 3);
        QCOMPARE(vle.keyAt(2), QStringLiteral("End Time"));
        QCOMPARE(vle.valueAt(2), QStringLiteral("00:01:00"));
        QCOMPARE(changed.count(), 5);

        vle.clearRows();
        QCOMPARE(vle.rowCount(), 0);
        QCOMPARE(changed.count(), 6);
        vle.clearRows();
        QCOMPARE(changed.count(), 6);

        // Out-of-range reads give empty strings, and an empty list has no current row.
        QCOMPARE(vle.keyAt(0), QString());
        QCOMPARE(vle.valueAt(-1), QString());
        QCOMPARE(vle.currentRow(), -1);
        QCOMPARE(vle.currentKey(), QString());
    }

    // The first appended row becomes current. After a clear there is none, and the next append
    // makes the new first row current, on its value column.
    void reloadedRows_putTheCurrentCellOnTheFirstRow()
    {
        ValueListEditor vle;
        for (const char *key : {"Video Codec", "Video Size", "Bit Rate"})
            vle.appendRow(QString::fromLatin1(key));
        QCOMPARE(vle.currentRow(), 0);
        vle.setCurrentRow(2);
        QCOMPARE(vle.currentKey(), QStringLiteral("Bit Rate"));

        vle.clearRows();
        QCOMPARE(vle.currentRow(), -1);
        vle.appendRow(QStringLiteral("Video Size"));
        vle.appendRow(QStringLiteral("Video Codec"));
        QCOMPARE(vle.currentKey(), QStringLiteral("Video Size"));
        QCOMPARE(vle.currentIndex().column(), 1);
    }

    // Pressing 'T' and then typing 'yped' gives 'typed' only on the editable row; both read-only
    // kinds keep 'WWWW'.
    void userEdits_followTheRowKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("editable text takes typing") << QStringLiteral("Editable") << QStringLiteral("typed");
        QTest::newRow("fixed text refuses typing") << QStringLiteral("Fixed") << QStringLiteral("WWWW");
        QTest::newRow("read-only pick list refuses typing") << QStringLiteral("Pick") << QStringLiteral("WWWW");
    }
    void userEdits_followTheRowKind()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        Host host;
        AddKinds(host.vle);
        QVERIFY(host.Show());
        const int row = host.vle->findRow(key);
        // The spy starts after AddKinds, so only the user's edit is counted.
        QSignalSpy changed(host.vle, &ValueListEditor::stringsChanged);

        host.vle->setFocus();
        host.vle->setCurrentRow(row);
        // The first key opens the typing field, if the row takes typing at all.
        QTest::keyClick(host.vle, Qt::Key_T);
        // With no field open the row refused the key, and the value is checked unchanged.
        if (QWidget *editor = host.OpenEditor()) {
            QTest::keyClicks(editor, QStringLiteral("yped"));
            // Return commits the text; the field may close later, so the check waits.
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(host.OpenEditor(), nullptr);
        }
        QCOMPARE(host.vle->valueAt(row), expected);
        // One change for an accepted edit, none when typing is refused.
        QCOMPARE(changed.count(), expected == QLatin1String("typed") ? 1 : 0);
    }

    // A click on the value cell of the read-only pick list opens a combo box that cannot be typed
    // into, holding the three choices with the current one selected.
    void pickList_takesAChoiceEvenWhenReadOnly()
    {
        Host host;
        AddKinds(host.vle);
        QVERIFY(host.Show());
        QSignalSpy changed(host.vle, &ValueListEditor::stringsChanged);

        host.Click(host.ValueCell(2));
        auto *combo = qobject_cast<QComboBox *>(host.OpenEditor());
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QStringLiteral("WWWW"));
        // The list may appear later, so the check waits.
        QTRY_VERIFY(combo->view()->isVisible());
        // The open list is a window of its own; the editor still has the keyboard.
        QVERIFY(host.vle->hasEditorFocus());

        // Down moves from WWWW to High; Return commits it with one change signal and closes the
        // field.
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QCOMPARE(host.vle->valueAt(2), QStringLiteral("High"));
        QCOMPARE(changed.count(), 1);
        QTRY_COMPARE(host.OpenEditor(), nullptr);
    }

    // The value 320x240 is not among the choices. Opening the combo box and leaving without a pick
    // keeps that value instead of replacing it with a choice.
    void pickList_leftWithoutChoosing_keepsAValueThatIsNoChoice()
    {
        Host host;
        AddKinds(host.vle);
        host.vle->setValueAt(2, QStringLiteral("320x240"));
        QVERIFY(host.Show());

        host.Click(host.ValueCell(2));
        auto *combo = qobject_cast<QComboBox *>(host.OpenEditor());
        QVERIFY(combo);
        // The list is closed first, so moving the focus is what ends the editing.
        combo->hidePopup();
        host.elsewhere->setFocus();
        QTRY_COMPARE(host.OpenEditor(), nullptr);
        QCOMPARE(host.vle->valueAt(2), QStringLiteral("320x240"));
    }

    // validate fires once each time a value that was typed into is left, whether by clicking
    // another row or by the focus leaving. Moving around without typing and changes made by the
    // program do not fire it.
    void validate_firesOncePerLeavingAfterATypedChange()
    {
        Host host;
        host.vle->appendRow(QStringLiteral("New Filename"), QStringLiteral("clip.mp4"));
        host.vle->appendRow(QStringLiteral("Start Time"), QStringLiteral("00:00:00"));
        host.vle->appendRow(QStringLiteral("End Time"), QStringLiteral("00:01:00"));
        QVERIFY(host.Show());
        QSignalSpy validated(host.vle, &ValueListEditor::validate);

        // Moving around without typing validates nothing.
        host.Click(host.ValueCell(0));
        host.Click(host.ValueCell(1));
        host.elsewhere->setFocus();
        QCOMPARE(validated.count(), 0);

        // Typed, then another row: the typed text is stored before the signal.
        host.Click(host.ValueCell(1));
        auto *edit = qobject_cast<QLineEdit *>(host.OpenEditor());
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("00:00:20"));
        QString seenAtValidate;
        // This handler records what the editor holds while the signal is delivered, which shows
        // whether the typed text was stored first.
        connect(host.vle, &ValueListEditor::validate, this,
                [&] { seenAtValidate = host.vle->value(QStringLiteral("Start Time")); });
        // Clicking row 2's value cell ends the edit on row 1 and opens a field on row 2, which the
        // next step types into.
        host.Click(host.ValueCell(2));
        QCOMPARE(validated.count(), 1);
        QCOMPARE(seenAtValidate, QStringLiteral("00:00:20"));

        // Typed, then the focus leaves the editor.
        edit = qobject_cast<QLineEdit *>(host.OpenEditor());
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("00:00:50"));
        host.elsewhere->setFocus();
        QCOMPARE(validated.count(), 2);
        QCOMPARE(host.vle->value(QStringLiteral("End Time")), QStringLiteral("00:00:50"));

        // The program's own changes are not the user's.
        host.vle->setFocus();
        // A setValue made while the editor has focus, followed by leaving, still fires nothing.
        host.vle->setValue(QStringLiteral("New Filename"), QStringLiteral("other.mp4"));
        host.elsewhere->setFocus();
        QCOMPARE(validated.count(), 2);
    }

    // mousePressed is emitted on the press, before a field would open, so ending editing from its
    // handler leaves no field open.
    void endEditingOnPress_opensNoTypingField()
    {
        Host host;
        host.vle->appendRow(QStringLiteral("New Filename"));
        QVERIFY(host.Show());
        QSignalSpy pressed(host.vle, &ValueListEditor::mousePressed);
        connect(host.vle, &ValueListEditor::mousePressed, this, [&] { host.vle->endEditing(); });
        host.Click(host.ValueCell(0));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(host.OpenEditor(), nullptr);
    }

    // The value column gets the viewport width minus the key column width minus 2; with the
    // default key width of 95 that is client - 97.
    void valueColumn_takesTheRestOfTheWidth()
    {
        Host host;
        host.vle->appendRow(QStringLiteral("Video Codec"));
        QVERIFY(host.Show());
        const int client = host.vle->viewport()->width();
        QCOMPARE(host.vle->columnWidth(1), client - 95 - 2);

        // Changing the key width resizes the value column at once.
        host.vle->setKeyColumnWidth(160);
        QCOMPARE(host.vle->columnWidth(1), client - 160 - 2);

        // Dragging the line between the columns resizes them.
        const int y = host.KeyCell(0).y();
        // The press at x=160 falls on the line between the columns; the drag ends at 130.
        QTest::mousePress(host.vle->viewport(), Qt::LeftButton, {}, QPoint(160, y));
        // The move event is built by hand so that it carries the held left button among its
        // buttons.
        QMouseEvent move(QEvent::MouseMove, QPointF(130, y), host.vle->viewport()->mapToGlobal(QPointF(130, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host.vle->viewport(), &move);
        QTest::mouseRelease(host.vle->viewport(), Qt::LeftButton, {}, QPoint(130, y));
        QCOMPARE(host.vle->keyColumnWidth(), 130);
        QCOMPARE(host.vle->columnWidth(1), client - 130 - 2);
    }

    // Only fixed text is drawn silver, with a darkest channel of exactly 192, even in the current
    // cell. Pick list and editable values are drawn dark, below 100.
    void fixedTextValues_areDrawnSilver_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("silver");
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
        AddKinds(host.vle);
        host.vle->appendRow(QStringLiteral("Spare"));
        QVERIFY(host.Show());
        const int row = host.vle->findRow(key);
        // When the tested row must not be current, the spare row 3 takes the current cell.
        host.vle->setCurrentRow(current ? row : 3);

        const QImage image = host.vle->grab().toImage();
        const QRect cell = host.vle->visualRect(host.vle->model()->index(row, 1));
        const int darkest = DarkestIn(image, cell);
        if (silver)
            QCOMPARE(darkest, 192);
        else
            QVERIFY2(darkest < 100, qPrintable(QString::number(darkest)));
        // Never the selection colour behind the current value.
        QCOMPARE(image.pixelColor(cell.topLeft() + QPoint(1, 1)), host.vle->palette().color(QPalette::Base));
    }

    // The key cell of the current row is blue only while the editor has the focus; other key
    // cells, and all of them once the focus has left, show the base colour.
    void currentKeyCell_isBlueOnlyWithFocus()
    {
        Host host;
        AddKinds(host.vle);
        QVERIFY(host.Show());
        host.Click(host.KeyCell(1));
        QVERIFY(host.vle->hasEditorFocus());
        // Grabs again on each call, so a check made after a focus change sees the repainted
        // widget.
        auto keyBackground = [&](int row) {
            const QRect cell = host.vle->visualRect(host.vle->model()->index(row, 0));
            return host.vle->grab().toImage().pixelColor(cell.topLeft() + QPoint(1, 1));
        };
        const QColor base = host.vle->palette().color(QPalette::Base);
        QCOMPARE(keyBackground(1), FocusKeyBlue);
        QCOMPARE(keyBackground(0), base);

        host.elsewhere->setFocus();
        QVERIFY(!host.vle->hasEditorFocus());
        QCOMPARE(keyBackground(1), base);
    }
};

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(TestValueListEditor)
#include "tst_valuelisteditor.moc"
