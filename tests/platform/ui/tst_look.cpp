#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/KelvaneStyle.h"

#include "TestSupport.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>

class TestLook final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Start from a dark palette, as on a desktop with a dark scheme: the
        // program must still look the same.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        applyKelvaneStyle(*qApp);
    }

    void application_usesOneStyleIconAndLightPalette()
    {
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(240, 240, 240));
        QCOMPARE(QApplication::palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!programIcon().pixmap(48, 48).isNull());
        QVERIFY(QApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    }

    void listHeader_isDrawnInTheHeaderColour()
    {
        QStandardItemModel model(2, 4);
        model.setHorizontalHeaderLabels({QStringLiteral("Input File"), QStringLiteral("Length"),
                                         QStringLiteral("Size"), QStringLiteral("Status")});
        QTableView view;
        view.setModel(&model);
        view.resize(500, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QHeaderView *header = view.horizontalHeader();
        const QImage image = header->grab().toImage();
        // Right part of the first section, away from its caption and border.
        const int x = header->sectionViewportPosition(0) + header->sectionSize(0) - 20;
        QCOMPARE(QColor(image.pixel(x, image.height() / 2)), QColor(QRgb(HeaderColour)));
    }

    void dialogs_shareTheLook()
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Kelvane"), QStringLiteral("Done."));
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.style(), QApplication::style());
        QCOMPARE(box.palette().color(QPalette::Window), QColor(240, 240, 240));
        box.close();

        // Qt's own file dialog (a widget we style), not the desktop's.
        QFileDialog files(nullptr, QStringLiteral("Add Files"));
        files.open();
        QTRY_VERIFY(files.isVisible());
        QVERIFY(files.findChild<QListView *>() != nullptr);
        QCOMPARE(files.style(), QApplication::style());
        QCOMPARE(files.palette().color(QPalette::Window), QColor(240, 240, 240));
        files.close();
    }

    // The help page names the menu items and messages the window shows, so
    // it must spell them as the window does.
    void helpPage_spellsTheProgramsTexts()
    {
        const QString help = QString::fromUtf8(TestSupport::ReadFile(QStringLiteral(KELVANE_SOURCE_DIR "/data/KelvaneHelp.html")));
        QVERIFY(!help.isEmpty());
        for (const char *wrong : {"oversion", "Directorys"})
            QVERIFY2(!help.contains(QLatin1String(wrong)), wrong);
        QVERIFY(help.contains(QStringLiteral("Add Directories...")));
    }
};

int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TestLook t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_look.moc"
