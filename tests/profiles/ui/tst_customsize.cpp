/*
 * Tests the path from the "Video Size" row to the custom size dialog and back. Picking "Custom
 * Size" must bring the dialog up modally so the window takes no clicks. OK must check both numbers
 * before it writes WIDTHxHEIGHT into the row, and every other way of closing puts "Original Size"
 * back. Each test builds a MainWindow, which writes a two-row profile into a temporary directory,
 * loads it into the editors and installs the watch that ties the video rows to the dialog.
 * Arguments() reads that file again with the shown values applied, so it gives what a batch would
 * pass.
 */
#include "platform/ui/ValueListEditor.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "profiles/ui/CustomSizeDialog.h"
#include "profiles/ui/ProfileEditors.h"

#include "TakesClicks.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The key the tests use both to find the size row and to set its value.
const QString VideoSize = QStringLiteral("Video Size");

// "Video Size" is the first video row when sizeFirst, else the second.
QByteArray ProfileText(int sizeIndex, bool sizeFirst = true)
{
    const QByteArray size = "Video Size";
    const QByteArray codec = "Video Codec";
    // Index picks the caption shown after loading: 0 is "Original Size" and 1 is "Custom Size".
    // The first two Values are empty, so neither adds "-s" to the arguments, as
    // typedSize_reachesTheEncoderArguments expects. The codec row is a read-only single value.
    return "[Main]\nType=mp4\nPara=2\n0=" + (sizeFirst ? size : codec) + "\n1=" + (sizeFirst ? codec : size) + "\n"
           "[Video Size]\nSort=1\ncmd=-s\nCaption=Original Size,Custom Size,320x240,\nValue=,,320x240,\nIndex="
           + QByteArray::number(sizeIndex) + "\n"
           "[Video Codec]\nSort=1\nReadOnly=1\nList=0\ncmd=-vcodec\nCaption=MPEG-4\nValue=mpeg4\n";
}

// A stand-in for the main window: its editors, the size dialog and the watch.
struct MainWindow
{
    // Members are built in declaration order, so editors exists before form is handed its video
    // rows. dir keeps the profile file alive as long as the window.
    QTemporaryDir dir;
    QWidget window;
    ProfileEditors *editors = new ProfileEditors(ProfileEditors::Kind::MainWindow, &window);
    CustomSizeDialog form{&window, editors->videoRows()};
    // A plain widget of the main window outside the dialog, used to ask whether the window still
    // takes clicks.
    QLineEdit *elsewhere = new QLineEdit(&window);

    explicit MainWindow(const QByteArray &profile = ProfileText(0))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(editors);
        layout->addWidget(elsewhere);
        window.resize(220, 480);
        // The watch goes in before the first Load, so a profile that loads with "Custom Size" on
        // the current row opens the dialog at once.
        installVideoSizeWatch(editors->videoRows(), &form);
        Load(profile);
    }

    ValueListEditor *Video() const { return editors->videoRows(); }
    // What a batch started now would pass to the encoder.
    QStringList Arguments() const
    {
        // The file is read afresh each time and the editors' shown values are written over it, so
        // the result follows the rows as edited rather than the file's Index.
        std::optional<Profile> profile = Profile::load(Path()).value();
        if (!profile)
            return QStringList();
        editors->writeShownValues(*profile);
        return encoderArguments(*profile);
    }
    QString Path() const { return dir.filePath(QStringLiteral("p.kvp")); }

    void Load(const QByteArray &profile)
    {
        // The constructor cannot use QVERIFY, so a profile that fails to write or load stops the
        // whole run.
        if (!TestSupport::WriteFile(Path(), profile) || !editors->loadProfile(Path()).value())
            qFatal("cannot load the test profile");
    }

    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Whether the window takes a user's clicks (shown windows only).
    bool WindowTakesClicks() const { return TestSupport::TakesClicks(elsewhere); }

    // Brings the dialog up as a choice of "Custom Size" would.
    void AskForSize()
    {
        // The row must be current first: the watch looks at the current row, so setting the value
        // alone would not open the dialog.
        Video()->setCurrentRow(Video()->findRow(VideoSize));
        Video()->setValue(VideoSize, QStringLiteral("Custom Size"));
    }
};

// Finds the dialog's message box among the top-level widgets by its object name, and only while it
// is visible; null when none is shown.
QMessageBox *ShownMessage()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box && box->isVisible() && box->objectName() == QLatin1String("sizeMessage"))
            return box;
    }
    return nullptr;
}

} // namespace

class TestCustomSize final : public QObject
{
    Q_OBJECT
private slots:
    void choosingCustomSize_opensTheDialogOverABlockedMainWindow()
    {
        MainWindow main;
        QVERIFY(main.Show());
        QCOMPARE(main.form.windowTitle(), QStringLiteral("Video Size of output files"));
        QVERIFY(!main.form.isVisible());

        ValueListEditor *video = main.Video();
        // A click on the value column of the size row opens its combo box. Down then moves from
        // "Original Size" to "Custom Size", and Return picks it.
        QTest::mouseClick(video->viewport(), Qt::LeftButton, {},
                          video->visualRect(video->model()->index(video->findRow(VideoSize), 1)).center());
        auto *combo = qobject_cast<QComboBox *>(video->indexWidget(video->currentIndex()));
        QVERIFY(combo);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);

        QCOMPARE(video->value(VideoSize), QStringLiteral("Custom Size"));
        QVERIFY(main.form.isVisible());
        // With the dialog modal, the window refuses clicks while the dialog's width field still
        // takes them.
        QVERIFY(!main.WindowTakesClicks());
        QVERIFY(TestSupport::TakesClicks(main.form.widthEdit()));
    }

    void watch_looksAtTheCurrentRowNotTheChangedOne()
    {
        // With the size row second, "Video Codec" is current after loading, so the value set on
        // the size row next opens nothing.
        MainWindow main(ProfileText(0, false));
        ValueListEditor *video = main.Video();
        QCOMPARE(video->currentKey(), QStringLiteral("Video Codec"));
        video->setValue(VideoSize, QStringLiteral("Custom Size"));
        QVERIFY(!main.form.isVisible());

        // Any later change while "Video Size" is current and still holds it.
        video->setCurrentRow(video->findRow(VideoSize));
        // A change to another row is enough once "Video Size" is current and holds "Custom Size".
        video->setValue(QStringLiteral("Video Codec"), QStringLiteral("MPEG-4"));
        QVERIFY(main.form.isVisible());
    }

    void loadingCustomSize_opensTheDialogWhenTheRowIsCurrent_data()
    {
        QTest::addColumn<bool>("sizeFirst");
        QTest::addColumn<bool>("opens");
        QTest::newRow("size row first: current after the load") << true << true;
        QTest::newRow("size row second: not current") << false << false;
    }
    void loadingCustomSize_opensTheDialogWhenTheRowIsCurrent()
    {
        QFETCH(bool, sizeFirst);
        QFETCH(bool, opens);
        MainWindow main;
        // Index 1 loads "Custom Size". Only when that row ends up current does the watch open the
        // dialog.
        main.Load(ProfileText(1, sizeFirst));
        QCOMPARE(main.form.isVisible(), opens);
        // The window is not shown here: what blocks it once shown is the
        // dialog being the modal one.
        QCOMPARE(QApplication::activeModalWidget() == &main.form, opens);
    }

    void okButton_checksBothNumbers_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // Rows are checked in order: the width is looked at first, so when both are wrong only the
        // width is named.
        QTest::addColumn<QString>("size");    // the row's value after OK; empty when refused
        QTest::addColumn<QString>("title");   // the message when refused
        QTest::addColumn<QString>("message");
        const QString widthTitle = QStringLiteral("Incorrect Width");
        const QString widthText = QStringLiteral("Please specify a proper width for output videos.");
        const QString heightTitle = QStringLiteral("Incorrect Height");
        const QString heightText = QStringLiteral("Please specify a proper height for output videos.");
        // Every video codec the profiles use needs even sizes.
        const QString widthEven = QStringLiteral("The width must be an even number greater than 0.");
        const QString heightEven = QStringLiteral("The height must be an even number greater than 0.");
        QTest::newRow("320 by 240") << "320" << "240" << "320x240" << "" << "";
        QTest::newRow("sign kept as typed") << "+320" << "240" << "+320x240" << "" << "";
        QTest::newRow("smallest even size") << "2" << "2" << "2x2" << "" << "";
        QTest::newRow("odd width") << "321" << "240" << "" << widthTitle << widthEven;
        QTest::newRow("odd height") << "320" << "241" << "" << heightTitle << heightEven;
        QTest::newRow("zero width") << "0" << "240" << "" << widthTitle << widthEven;
        // "-0" and "-2" read as numbers but fail the even, greater-than-zero rule. " 320", letters
        // and an overflowing value are refused as not numbers at all, while "+320" passes and is
        // kept with its sign.
        QTest::newRow("zero height") << "320" << "-0" << "" << heightTitle << heightEven;
        QTest::newRow("negative even height") << "320" << "-2" << "" << heightTitle << heightEven;
        QTest::newRow("zero and negative: the width is named") << "0" << "-1" << "" << widthTitle << widthEven;
        QTest::newRow("letters in the width") << "abc" << "240" << "" << widthTitle << widthText;
        QTest::newRow("empty width") << "" << "240" << "" << widthTitle << widthText;
        QTest::newRow("width too large for a number") << "99999999999" << "240" << "" << widthTitle << widthText;
        QTest::newRow("blanks around the width") << " 320" << "240" << "" << widthTitle << widthText;
        QTest::newRow("empty height") << "320" << "" << "" << heightTitle << heightText;
        QTest::newRow("both wrong: the width is named") << "x" << "y" << "" << widthTitle << widthText;
    }
    void okButton_checksBothNumbers()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, size);
        QFETCH(QString, title);
        QFETCH(QString, message);
        MainWindow main;
        QVERIFY(main.Show());
        main.AskForSize();
        QVERIFY(main.form.isVisible());
        main.form.widthEdit()->setText(width);
        main.form.heightEdit()->setText(height);
        QTest::mouseClick(main.form.okButton(), Qt::LeftButton);

        // Accepted: the dialog closes, the row holds the text exactly as typed, the window takes
        // clicks again and no message is shown.
        if (!size.isEmpty()) {
            QVERIFY(!main.form.isVisible());
            QCOMPARE(main.Video()->value(VideoSize), size);
            QVERIFY(main.WindowTakesClicks());
            QCOMPARE(ShownMessage(), nullptr);
            return;
        }
        QMessageBox *box = ShownMessage();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), message);
        QCOMPARE(box->icon(), QMessageBox::Information);
        // After a refusal, focus goes back to the field the message title names, so the user can
        // retype it.
        QLineEdit *offending = title == QLatin1String("Incorrect Width") ? main.form.widthEdit() : main.form.heightEdit();
        QCOMPARE(main.form.focusWidget(), offending);
        QVERIFY(main.form.isVisible());
        QCOMPARE(main.Video()->value(VideoSize), QStringLiteral("Custom Size"));
        // The dialog stays up and modal under the message box, and the row still reads "Custom
        // Size" until a size is accepted.
        QVERIFY(!main.WindowTakesClicks());
        box->close();
        // Closing the message leaves the dialog open for another try.
        QTRY_COMPARE(ShownMessage(), nullptr);
        QVERIFY(main.form.isVisible());
    }

    void closingWithoutASize_putsOriginalSizeBack_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel button") << 0;
        QTest::newRow("escape key") << 1;
        QTest::newRow("title bar") << 2;
    }
    void closingWithoutASize_putsOriginalSizeBack()
    {
        QFETCH(int, how);
        MainWindow main;
        QVERIFY(main.Show());
        main.AskForSize();
        QVERIFY(!main.WindowTakesClicks());
        // 0 clicks Cancel, 1 presses Escape and 2 closes the dialog as its title bar would. All
        // three must end the same way.
        if (how == 0)
            QTest::mouseClick(main.form.cancelButton(), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(&main.form, Qt::Key_Escape);
        else
            main.form.close();
        QVERIFY(!main.form.isVisible());
        QCOMPARE(main.Video()->value(VideoSize), QStringLiteral("Original Size"));
        QVERIFY(main.WindowTakesClicks());
    }

    void typedSize_reachesTheEncoderArguments()
    {
        MainWindow main;
        QVERIFY(main.Show());
        // With "Original Size", only the codec row gives arguments.
        QCOMPARE(main.Arguments(), QStringList({"-vcodec", "mpeg4"}));

        main.AskForSize();
        main.form.widthEdit()->setText(QStringLiteral("352"));
        main.form.heightEdit()->setText(QStringLiteral("288"));
        QTest::mouseClick(main.form.okButton(), Qt::LeftButton);
        // The typed size follows the "-s" switch and comes ahead of the codec, in the order of the
        // profile's rows.
        QCOMPARE(main.Arguments(), QStringList({"-s", "352x288", "-vcodec", "mpeg4"}));
    }

    void secondShowing_keepsTheTypedTexts()
    {
        MainWindow main;
        QVERIFY(main.Show());
        main.AskForSize();
        main.form.widthEdit()->setText(QStringLiteral("640"));
        main.form.heightEdit()->setText(QStringLiteral("480"));
        QTest::mouseClick(main.form.okButton(), Qt::LeftButton);
        QCOMPARE(main.Video()->value(VideoSize), QStringLiteral("640x480"));

        main.AskForSize();
        QVERIFY(main.form.isVisible());
        // The dialog keeps the previously accepted texts between showings rather than clearing
        // them.
        QCOMPARE(main.form.widthEdit()->text(), QStringLiteral("640"));
        QCOMPARE(main.form.heightEdit()->text(), QStringLiteral("480"));
        QTest::mouseClick(main.form.cancelButton(), Qt::LeftButton);
        // Cancelling a second showing resets the row to "Original Size", even though it held
        // "640x480" before.
        QCOMPARE(main.Video()->value(VideoSize), QStringLiteral("Original Size"));
    }
};

// QTEST_MAIN, not the GUI-less main, because these tests show widgets and send them mouse and key
// events.
QTEST_MAIN(TestCustomSize)
#include "tst_customsize.moc"
