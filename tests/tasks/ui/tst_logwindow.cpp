// An open log window of an encoder that writes without end keeps what the
// log file keeps, its start and its end, and no more.
#include "engine/TaskLogStore.h"
#include "tasks/ui/LogWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

class TestLogWindow final : public QObject
{
    Q_OBJECT
private slots:
    void endlessOutput_keepsTheStartAndTheEndWithinTheLimit_data()
    {
        QTest::addColumn<int>("chunkBytes");
        QTest::newRow("small pieces") << 100;
        QTest::newRow("pieces larger than the limit") << 3000;
    }
    void endlessOutput_keepsTheStartAndTheEndWithinTheLimit()
    {
        QFETCH(int, chunkBytes);
        constexpr qint64 Limit = 2000;
        QTemporaryDir dir;
        TaskLogStore logs(dir.path());
        logs.setLimits(Limit, 100 * Limit);
        logs.beginLog(1, QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("99")});
        LogWindow window(&logs, 1, QStringLiteral("Log"));
        window.show();
        for (int i = 0; i < 200; ++i)
            logs.appendOutput(1, QByteArray(chunkBytes - 6, char('a' + i % 26)) + QByteArray::number(100000 + i).right(5) + '\n');
        logs.appendOutput(1, "the last line\n");
        const QString shown = window.text();
        QVERIFY2(shown.size() <= Limit + 100, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.startsWith(QStringLiteral("ffmpeg -v 99")));
        QVERIFY(shown.endsWith(QStringLiteral("the last line\n")));
        QVERIFY(shown.contains(QStringLiteral("[... output left out ...]")));
        // What a new window shows of the same log is as long.
        LogWindow reopened(&logs, 1, QStringLiteral("Log"));
        QVERIFY(reopened.text().size() <= Limit + 200);
        QVERIFY(reopened.text().endsWith(QStringLiteral("the last line\n")));
        logs.endLog(1);
    }
};

QTEST_MAIN(TestLogWindow)
#include "tst_logwindow.moc"
