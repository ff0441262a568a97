// File managers offer Kelvane for the files its desktop entry names: every
// kind of file the program takes must be among them.
#include "tasks/InputRules.h"

#include "TestSupport.h"

#include <QFile>
#include <QMimeDatabase>
#include <QTest>

class TestDesktopEntry final : public QObject
{
    Q_OBJECT
private slots:
    void mimeTypes_coverEveryAcceptedExtension()
    {
        QFile entry(QStringLiteral(KELVANE_SOURCE_DIR "/resources/kelvane.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QStringList listed;
        for (const QByteArray &line : entry.readAll().split('\n')) {
            if (line.startsWith("MimeType="))
                listed = QString::fromUtf8(line.mid(9)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
        QVERIFY(!listed.isEmpty());
        // A camcorder's .mod shares its extension with tracker music, which
        // Kelvane should not be offered for.
        const QStringList notOffered{QStringLiteral(".mod")};
        const QMimeDatabase types;
        QStringList missing;
        for (const QString &extension : acceptedExtensions()) {
            const QList<QMimeType> known = types.mimeTypesForFileName(QStringLiteral("clip") + extension);
            if (known.isEmpty() || notOffered.contains(extension))
                continue;  // the system knows no type for it: nothing to list
            bool found = false;
            for (const QMimeType &type : known)
                found = found || listed.contains(type.name());
            if (!found)
                missing << extension + QStringLiteral(" (") + known.first().name() + QLatin1Char(')');
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
