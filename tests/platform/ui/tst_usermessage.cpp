/*
 * Checks the boxes that UserMessage opens without waiting. Each call returns a visible QMessageBox
 * that is window-modal over the given window and shows its text as plain text unless rich text is
 * asked for. Once it is closed, the box goes away and its dismissed callback runs once. ask offers
 * Yes and No and runs one of its two callbacks from the answer. An exception thrown by an answer
 * appears in a box named errorDisplay under the window. The tests hold each box in a QPointer,
 * which turns null once the box is deleted.
 */
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/UserMessage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using Show = std::function<QMessageBox *(QWidget *parent, const QString &text, UserMessage::Options options)>;

// The label that shows the box's text.
QLabel *textLabel(QMessageBox *box)
{
    // Looks the text label up by the object name QMessageBox gives it, so a test can compare the
    // text actually on screen with the text it passed in.
    return box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

} // namespace

class TestUserMessage final : public QObject
{
    Q_OBJECT
private slots:
    void statement_opensWithoutWaitingAndGoesWhenClosed_data()
    {
        // Show wraps each of the four calls to one signature, so one test body checks the icon and
        // caption of each.
        QTest::addColumn<Show>("show");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("caption");
        QTest::newRow("tell") << Show([](QWidget *p, const QString &t, UserMessage::Options o) {
            return UserMessage::tell(p, QStringLiteral("Told"), t, std::move(o));
        }) << int(QMessageBox::Information) << QStringLiteral("Told");
        QTest::newRow("warn") << Show([](QWidget *p, const QString &t, UserMessage::Options o) {
            return UserMessage::warn(p, QStringLiteral("Warned"), t, std::move(o));
        }) << int(QMessageBox::Warning) << QStringLiteral("Warned");
        // error takes no caption, and the row expects the application's name as the title.
        QTest::newRow("error, captioned with the program's name")
            << Show([](QWidget *p, const QString &t, UserMessage::Options o) {
                   return UserMessage::error(p, t, std::move(o));
               })
            << int(QMessageBox::Critical) << QApplication::applicationName();
        QTest::newRow("no icon") << Show([](QWidget *p, const QString &t, UserMessage::Options o) {
            return UserMessage::show(p, QMessageBox::NoIcon, QStringLiteral("Plain"), t, std::move(o));
        }) << int(QMessageBox::NoIcon) << QStringLiteral("Plain");
    }

    void statement_opensWithoutWaitingAndGoesWhenClosed()
    {
        QFETCH(Show, show);
        QFETCH(int, icon);
        QFETCH(QString, caption);
        QMainWindow window;
        window.show();
        int dismissed = 0;
        // A file name that looks like markup is shown as it is.
        const QString text = QStringLiteral("Cannot read <b>clip</b>.avi");
        // The options are set by designated initializers, and fields left out keep their defaults.
        QPointer<QMessageBox> box =
            show(&window, text, {.objectName = QStringLiteral("told"), .dismissed = [&] { ++dismissed; }});

        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->parentWidget(), static_cast<QWidget *>(&window));
        // The call has already returned with the box visible, so the box blocks only its parent
        // window rather than a nested loop.
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->objectName(), QStringLiteral("told"));
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        // The markup in the file name must reach the label unchanged, tags included.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(textLabel(box)->text(), text);
        QCOMPARE(dismissed, 0);

        box->button(QMessageBox::Ok)->click();
        // The dismissed callback runs during the click itself, before the box is gone.
        QCOMPARE(dismissed, 1);
        QTRY_VERIFY(box.isNull());
        // Deleting the box must not run the dismissed callback a second time.
        QCOMPARE(dismissed, 1);
    }

    void richText_onlyWhenAskedFor()
    {
        QMainWindow window;
        // The window is never shown here, and the box is still built, with the rich text format
        // passed through.
        QPointer<QMessageBox> box = UserMessage::tell(&window, QStringLiteral("Link"), QStringLiteral("<a href=\"x\">x</a>"),
                                                      {.textFormat = Qt::RichText});
        QCOMPARE(box->textFormat(), Qt::RichText);
        box->close();
        QTRY_VERIFY(box.isNull());
    }

    void question_answerDecidesWhatRuns_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");  // a standard button, or 0 for Escape
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("no");
        QTest::newRow("yes") << int(QMessageBox::Yes) << int(QMessageBox::Yes) << true << false;
        QTest::newRow("no") << int(QMessageBox::Yes) << int(QMessageBox::No) << false << true;
        QTest::newRow("escape counts as no") << int(QMessageBox::No) << 0 << false << true;
        // With no default button, the default is not checked, and Yes still runs the yes callback.
        QTest::newRow("no default chosen") << int(QMessageBox::NoButton) << int(QMessageBox::Yes) << true << false;
    }

    void question_answerDecidesWhatRuns()
    {
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        QFETCH(bool, yes);
        QFETCH(bool, no);
        QMainWindow window;
        window.show();
        bool saidYes = false;
        bool saidNo = false;
        QPointer<QMessageBox> box = UserMessage::ask(
            &window, QStringLiteral("Question"), QStringLiteral("Go <on>?"), [&] { saidYes = true; },
            {.objectName = QStringLiteral("asked"),
             .defaultButton = QMessageBox::StandardButton(defaultButton),
             .answeredNo = [&] { saidNo = true; }});

        QVERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->objectName(), QStringLiteral("asked"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // The default is compared only when a row names one.
        if (defaultButton != QMessageBox::NoButton)
            QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::StandardButton(defaultButton)));
        QVERIFY(!saidYes && !saidNo);

        // Escape gives no button, and the escape row expects it to run answeredNo.
        if (answer == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(answer))->click();
        QCOMPARE(saidYes, yes);
        QCOMPARE(saidNo, no);
        // The callbacks have already run, so the box is deleted only afterwards.
        QTRY_VERIFY(box.isNull());
    }

    void failingAnswer_isShownNotThrownThroughTheLoop()
    {
        QMainWindow window;
        window.show();
        QPointer<QMessageBox> box = UserMessage::ask(&window, QStringLiteral("Question"), QStringLiteral("Go?"),
                                                     [] { throw std::runtime_error("cannot go"); });
        box->button(QMessageBox::Yes)->click();
        // findChild is called without waiting, so the error box must already exist under the
        // window when click returns.
        QMessageBox *shown = window.findChild<QMessageBox *>(QStringLiteral("errorDisplay"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), QStringLiteral("cannot go"));
        shown->close();
    }
};

int main(int argc, char **argv)
{
    // The application object is built before the test object, since the message boxes and windows
    // the tests make need one to exist.
    KelvaneApplication app(argc, argv);
    TestUserMessage t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_usermessage.moc"
