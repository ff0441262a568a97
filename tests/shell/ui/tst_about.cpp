/*
 * Tests the about box: it shows the program name, the version, an icon, and two links that open
 * through the desktop, pointing at programHomepage and at the help file given to it, with an
 * accessible name on every label and button. A data-driven test closes the box by the OK button,
 * by Escape or by close(). Over two showings of one box, it checks that the main window takes no
 * clicks while the box is visible and takes them again afterwards. A last test checks that the
 * box, as a child of the main window, is deleted with it.
 */
#include "platform/ui/ErrorDisplay.h"
#include "shell/ProgramVersion.h"
#include "shell/ui/AboutDialog.h"
#include "TakesClicks.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <functional>

using TestSupport::TakesClicks;
using Closer = std::function<void(AboutDialog &)>;
// Registers Closer, so that a QTest data column can carry the action that closes the box.
Q_DECLARE_METATYPE(Closer)

class TestAbout final : public QObject
{
    Q_OBJECT
private slots:
    void shows_nameVersionLinksAndIcon()
    {
        QMainWindow mainWindow;
        const QString helpFile = QStringLiteral("/opt/kelvane/share/kelvane/KelvaneHelp.html");
        // Parented to the main window, which deletes it at the end of the test.
        auto *about = new AboutDialog(QStringLiteral("3.0"), &mainWindow, helpFile);
        about->show();

        const QList<QLabel *> labels = about->findChildren<QLabel *>();
        QStringList texts;
        for (const QLabel *label : labels)
            texts << label->text();
        // The failure message lists every label text, separated by '|'.
        QVERIFY2(texts.contains(QStringLiteral("Kelvane")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("Version 3.0")));

        // Both links open through the desktop when clicked.
        for (const char *name : {"webLinkLabel", "supportLinkLabel"}) {
            auto *link = about->findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(link, name);
            QVERIFY(link->openExternalLinks());
            QVERIFY(link->textInteractionFlags() & Qt::LinksAccessibleByMouse);
        }
        // The project's own pages: its web page as the build defines it, and
        // the user's guide shipped with this copy of the program.
        QCOMPARE(AboutDialog::webLink(), programHomepage());
        const QUrl web(AboutDialog::webLink());
        // The homepage must use https and must not sit under the reserved .example domain.
        QVERIFY2(web.scheme() == QLatin1String("https") && !web.host().endsWith(QLatin1String(".example")),
                 qPrintable(web.toString()));
        // The support link is the help file passed to the constructor, as a file URL.
        QCOMPARE(QUrl(about->supportLink()), QUrl::fromLocalFile(helpFile));
        QVERIFY(about->findChild<QLabel *>(QStringLiteral("webLinkLabel"))->text().contains(AboutDialog::webLink()));
        QVERIFY(about->findChild<QLabel *>(QStringLiteral("supportLinkLabel"))->text().contains(about->supportLink()));

        auto *icon = about->findChild<QLabel *>(QStringLiteral("iconLabel"));
        QVERIFY(icon);
        QVERIFY(!icon->pixmap().isNull());
        QVERIFY(!about->windowIcon().isNull());

        // Screen readers find every control by a name.
        for (const QWidget *w : about->findChildren<QWidget *>()) {
            // Only labels and push buttons are checked, and a failure reports the object name.
            if (qobject_cast<const QLabel *>(w) || qobject_cast<const QPushButton *>(w))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        about->close();
    }

    void mainWindowBlockedWhileVisible_data()
    {
        QTest::addColumn<Closer>("closeIt");
        QTest::newRow("OK button") << Closer([](AboutDialog &f) {
            QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        });
        QTest::newRow("Escape") << Closer([](AboutDialog &f) { QTest::keyClick(&f, Qt::Key_Escape); });
        QTest::newRow("window close") << Closer([](AboutDialog &f) { f.close(); });
    }
    void mainWindowBlockedWhileVisible()
    {
        QFETCH(Closer, closeIt);
        QMainWindow mainWindow;
        mainWindow.show();
        // Made without a help file, and shown again in each round.
        auto *about = new AboutDialog(programVersion(), &mainWindow);

        // Shown twice: the box is reused, and each showing blocks the main window.
        for (int round = 0; round < 2; ++round) {
            about->show();
            QVERIFY(QTest::qWaitForWindowExposed(about));
            QVERIFY(!TakesClicks(&mainWindow));
            // The box itself stays usable while the main window is blocked.
            QVERIFY(TakesClicks(about->findChild<QLabel *>(QStringLiteral("versionLabel"))));

            closeIt(*about);
            // Closing may complete through the event loop, so QTRY waits for it.
            QTRY_VERIFY(!about->isVisible());
            QVERIFY(TakesClicks(&mainWindow));
        }
    }

    void goesWithTheMainWindow()
    {
        QPointer<AboutDialog> about;
        {
            QMainWindow mainWindow;
            // The box is a child of the main window, which is destroyed at the end of this block;
            // QPointer becomes null once the box is deleted.
            about = new AboutDialog(programVersion(), &mainWindow);
            about->show();
        }
        QVERIFY(about.isNull());
    }
};

int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TestAbout t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_about.moc"
