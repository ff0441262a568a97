/*
 * Tests the input rules: which extensions count as videos and how the open dialog lists them,
 * which files a folder scan picks, how a single named path is classified, and how start-up
 * arguments and list files become input paths. MakeScanFolder builds a folder of awkward entries,
 * shared by the scan and classification tests: mixed case, wrong or doubled extensions, a hidden
 * file, a broken link, a named pipe, a sub-folder and a folder named like a video. Data rows write
 * $D for the test's temporary folder, and In swaps in the real path just before comparing.
 */
#include "tasks/InputRules.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <unistd.h>

namespace {

// Replaces "$D" by the test folder.
QStringList In(const QString &dir, QStringList texts)
{
    for (QString &t : texts)
        t.replace(QStringLiteral("$D"), dir);
    return texts;
}

// The literal's bytes, null bytes included.
template<qsizetype N>
QByteArray Bytes(const char (&text)[N])
{
    // N counts the literal's terminating null, so N - 1 keeps every written byte, embedded nulls
    // included, where a plain char* constructor would stop at the first null.
    return QByteArray(text, N - 1);
}

// A folder with videos in mixed case, things that must be left out, and a
// sub-folder and a folder named like a video.
void MakeScanFolder(const QString &d)
{
    // Seven of these are top-level files with a listed extension and no leading dot: Zed.mov
    // through A.mp4.
    for (const char *name : {"Zed.mov", "alpha.wmv", "Beta.vob", "c.AVI", "my clïp.asf", "a.MPG", "A.mp4",
                             "clip.avi.bak", "notes.txt", "noext", ".hidden.avi", "sub/deep.mp4",
                             "folder.avi/inner.avi"}) {
        const QString path = d + QLatin1Char('/') + QString::fromUtf8(name);
        // section(…, 0, -2) is the path without its last part, so "sub/deep.mp4" makes d/sub
        // first, and "folder.avi/inner.avi" makes a folder named folder.avi.
        QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
        QVERIFY(TestSupport::WriteFile(path, "x"));
    }
    // The link points at a name that is never created, so it is broken from the start.
    QVERIFY(QFile::link(d + QStringLiteral("/nowhere"), d + QStringLiteral("/broken.avi")));
    // A named pipe with an accepted extension that is not a regular file.
    QVERIFY(::mkfifo(QFile::encodeName(d + QStringLiteral("/pipe.avi")).constData(), 0600) == 0);
}

} // namespace

class TestAddInputs final : public QObject
{
    Q_OBJECT
    const QString m_startDir = QDir::currentPath();
private slots:
    // Some tests run from inside their temporary folder.
    void cleanup() { QDir::setCurrent(m_startDir); }

    void dialogTexts()
    {
        const QStringList exts = acceptedExtensions();
        // The first eight extensions are fixed in this order; more may follow them.
        QCOMPARE(exts.mid(0, 8), (QStringList{".avi", ".mpg", ".mpeg", ".mp4", ".wmv", ".mov", ".vob", ".asf"}));
        // The list and a set made from it have the same size only when no extension appears twice.
        QCOMPARE(exts.size(), QSet<QString>(exts.cbegin(), exts.cend()).size());
        QStringList entries;
        for (const QString &ext : exts) {
            QCOMPARE(ext, ext.toLower());
            // Each entry is built from its extension: ".avi" gives "AVI Files (*.avi)".
            entries << ext.mid(1).toUpper() + " Files (*" + ext + ")";
        }
        const QStringList qt = openDialogFilters();
        QCOMPARE(qt.mid(1, exts.size()), entries);
        // Two entries beyond one per extension: the combined filter first and "All Files (*)"
        // last.
        QCOMPARE(qt.size(), exts.size() + 2);
        QVERIFY2(qt.first().startsWith(QStringLiteral("All Supported Files (*.avi *.mpg *.mpeg *.mp4 *.wmv *.mov *.vob *.asf *.")),
                 qPrintable(qt.first()));
        QVERIFY(qt.first().endsWith(QStringLiteral(" *.wv)")));
        // Index 3 is the third extension, .mpeg, because index 0 holds the combined filter.
        QCOMPARE(qt.at(3), QStringLiteral("MPEG Files (*.mpeg)"));
        QCOMPARE(qt.last(), QStringLiteral("All Files (*)"));
    }

    void acceptsByExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lower case") << "/v/a.avi" << true;
        QTest::newRow("capitals") << "/v/A.AVI" << true;
        QTest::newRow("mixed case mpeg") << "/v/a.MpEg" << true;
        QTest::newRow("several dots") << "/v/my.movie.asf" << true;
        // A name that is only an extension still passes this check.
        QTest::newRow("only an extension") << "/v/.mp4" << true;
        // Only the last extension counts.
        QTest::newRow("another extension after") << "/v/a.avi.bak" << false;
        QTest::newRow("not in the list") << "/v/a.srt" << false;
        // Containers the encoder reads, among them the ones Kelvane writes,
        // and audio files.
        for (const char *ext : {"mkv", "WEBM", "flv", "m4v", "3gp", "ts", "mts", "M2TS", "ogv", "gif",
                                "mp3", "wav", "m4a", "flac", "ogg", "opus"})
            QTest::addRow("accepted .%s", ext) << QStringLiteral("/v/a.") + QLatin1String(ext) << true;
        QTest::newRow("no dot") << "/v/avi" << false;
        QTest::newRow("trailing dot") << "/v/a." << false;
        QTest::newRow("dot only in the folder") << "/v.avi/a" << false;
        // The dotted capital İ is not lowered to i, so this name does not match .avi.
        QTest::newRow("non-ASCII capital is not folded") << QString::fromUtf8("/v/a.AVİ") << false;
    }
    void acceptsByExtension()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        QCOMPARE(isAcceptedExt(path, acceptedExtensions()), accepted);
    }

    void directoryInputs_acceptedFilesByNameIgnoringCase()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        MakeScanFolder(d);
        // The order is by name ignoring case, so A.mp4 comes before a.MPG ('4' sorts before 'g').
        // The hidden file, the unlisted types, the broken link, the pipe, the folders and anything
        // nested are all left out.
        const QStringList expected = In(d, {"$D/A.mp4", "$D/a.MPG", "$D/alpha.wmv", "$D/Beta.vob", "$D/c.AVI",
                                            QString::fromUtf8("$D/my clïp.asf"), "$D/Zed.mov"});
        bool listed = false;
        // listed separates a folder with no videos from one that could not be listed.
        QCOMPARE(inputsInDirectory(d, &listed), expected);
        QVERIFY(listed);
        // A trailing separator or a relative name gives the same full paths.
        QCOMPARE(inputsInDirectory(d + QLatin1Char('/')), expected);
        // cleanup puts the working folder back after this change.
        QDir::setCurrent(d + QStringLiteral("/sub"));
        QCOMPARE(inputsInDirectory(QStringLiteral("..")), expected);
        // A folder named like a video is a folder: its own files count, nothing else.
        QCOMPARE(inputsInDirectory(d + QStringLiteral("/folder.avi")), In(d, {"$D/folder.avi/inner.avi"}));
        // A missing folder gives no inputs and sets listed to false.
        QVERIFY(inputsInDirectory(d + QStringLiteral("/empty-or-missing"), &listed).isEmpty());
        QVERIFY(!listed);
    }

    void directoryInputs_unreadableFolderIsToldApart()
    {
        // Root ignores permission bits, so the folder would still be listed.
        if (geteuid() == 0)
            QSKIP("permissions do not apply to root");
        QTemporaryDir tmp;
        const QString d = tmp.path() + QStringLiteral("/locked");
        QDir().mkpath(d);
        TestSupport::WriteFile(d + QStringLiteral("/a.avi"), "x");
        // With no permissions at all, the folder exists but cannot be read.
        QFile::setPermissions(d, QFileDevice::Permissions());
        // listed starts as true, so the call must set it to false itself.
        bool listed = true;
        QVERIFY(inputsInDirectory(d, &listed).isEmpty());
        QVERIFY(!listed);
        // Owner permissions are restored so QTemporaryDir can delete the folder.
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void classifiesInputs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("accepted file in capitals") << "$D/c.AVI" << int(InputKind::AcceptedFile);
        // Named on its own, any file is the encoder's to judge; only a folder
        // scan goes by the list of types.
        QTest::newRow("file with another extension") << "$D/notes.txt" << int(InputKind::AcceptedFile);
        QTest::newRow("file without an extension") << "$D/noext" << int(InputKind::AcceptedFile);
        // The pipe exists but is not a regular file, so it is NotAFile despite its name.
        QTest::newRow("a named pipe") << "$D/pipe.avi" << int(InputKind::NotAFile);
        QTest::newRow("folder named like a video") << "$D/folder.avi" << int(InputKind::Directory);
        QTest::newRow("plain folder") << "$D/sub" << int(InputKind::Directory);
        QTest::newRow("missing file") << "$D/gone.avi" << int(InputKind::Missing);
        QTest::newRow("missing file of another type") << "$D/gone.txt" << int(InputKind::Missing);
        // A link whose target does not exist is treated as missing.
        QTest::newRow("broken link") << "$D/broken.avi" << int(InputKind::Missing);
        // An empty path is skipped instead of being reported as missing.
        QTest::newRow("empty") << "" << int(InputKind::Skip);
    }
    void classifiesInputs()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QTemporaryDir tmp;
        MakeScanFolder(tmp.path());
        // Each row builds its own folder and fills in $D before classifying.
        QCOMPARE(int(classifyInput(In(tmp.path(), {path}).first())), kind);
    }

    void startupInputs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("listFile"); // written to $D/list.TMP when not empty
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("unreadable");
        // An empty unreadable value means no list file was reported.
        QTest::newRow("no arguments") << QStringList{} << QByteArray() << QStringList{} << "";
        // Relative names resolve against the working folder, which the test sets to $D, and
        // "sub/../c.mp4" is cleaned to $D/c.mp4.
        QTest::newRow("arguments in order, relative ones made absolute")
            << QStringList{"b.avi", "$D/a.avi", "sub", "sub/../c.mp4"} << QByteArray()
            << QStringList{"$D/b.avi", "$D/a.avi", "$D/sub", "$D/c.mp4"} << "";
        // A first argument ending in .tmp, in any case, is read as a list of inputs, and the other
        // arguments are ignored.
        QTest::newRow("list file in capitals, other arguments ignored")
            << QStringList{"$D/list.TMP", "$D/ignored.avi"} << QByteArray("x.avi\n$D/sub\n")
            << QStringList{"$D/x.avi", "$D/sub"} << "";
        // CR LF endings are stripped, empty lines are dropped, and relative lines resolve the same
        // way as arguments.
        QTest::newRow("list file with CR LF and empty lines")
            << QStringList{"list.TMP"} << QByteArray("\r\nx.avi\r\n\r\nmy cl\xc3\xafp.avi\r\n")
            << QStringList{"$D/x.avi", QString::fromUtf8("$D/my clïp.avi")} << "";
        // A list that cannot be read gives no inputs at all, not even the other arguments, and its
        // path comes back as unreadable.
        QTest::newRow("list file that is not there")
            << QStringList{"$D/missing.tmp", "$D/a.avi"} << QByteArray() << QStringList{} << "$D/missing.tmp";
        // A folder ending in .tmp is taken as a list and reported as unreadable, not scanned.
        QTest::newRow("a folder named like a list file")
            << QStringList{"$D/sub.tmp"} << QByteArray() << QStringList{} << "$D/sub.tmp";
        QTest::newRow("list extension not last") << QStringList{"a.tmp.avi"} << QByteArray()
                                                 << QStringList{"$D/a.tmp.avi"} << "";
        // A leading ":" would make Qt look among the program's resources.
        QTest::newRow("argument starting with a colon is a file here")
            << QStringList{":clip.avi", "sub/:x.avi"} << QByteArray()
            << QStringList{"$D/:clip.avi", "$D/sub/:x.avi"} << "";
        QTest::newRow("list line starting with a colon is a file here")
            << QStringList{"list.TMP"} << QByteArray(":clip.avi\n") << QStringList{"$D/:clip.avi"} << "";
        // Lines that are not valid UTF-8 are read as Latin-1, one line at a time, as the next row
        // shows with both kinds in one file.
        QTest::newRow("list in Latin-1")
            << QStringList{"list.TMP"} << QByteArray("caf\xe9.avi\r\n$D/na\xefve.mp4\n")
            << QStringList{QString::fromUtf8("$D/café.avi"), QString::fromUtf8("$D/naïve.mp4")} << "";
        QTest::newRow("UTF-8 and Latin-1 lines in one list")
            << QStringList{"list.TMP"} << QByteArray("caf\xc3\xa9.avi\ncaf\xe9.mp4\n")
            << QStringList{QString::fromUtf8("$D/café.avi"), QString::fromUtf8("$D/café.mp4")} << "";
    }
    void startupInputs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, listFile);
        QFETCH(QStringList, inputs);
        QFETCH(QString, unreadable);
        QTemporaryDir tmp;
        const QString d = tmp.path();
        QDir().mkpath(d + QStringLiteral("/sub.tmp"));
        const QString listPath = d + QStringLiteral("/list.TMP");
        // replace edits listFile in place and returns it, so both hold the text with $D filled in.
        const QByteArray listText = listFile.replace("$D", d.toUtf8());
        if (!listFile.isEmpty())
            QVERIFY(TestSupport::WriteFile(listPath, listText));
        // Relative arguments and list lines resolve against this folder.
        QVERIFY(QDir::setCurrent(d));

        // Starts as a stale value, so the call is shown to overwrite it even when nothing is
        // unreadable.
        QString reported = QStringLiteral("stale");
        QCOMPARE(inputsFromArguments(In(d, arguments), &reported), In(d, inputs));
        QCOMPARE(reported, In(d, {unreadable}).first());
        if (!listFile.isEmpty())
            QCOMPARE(TestSupport::ReadFile(listPath), listText);
    }

    // Lists written by other tools: blank lines, a byte-order mark, and null
    // bytes, which no file name holds. A line with one is reported, not cut
    // short into the name of some other file.
    void listFileOddBytes_data()
    {
        QTest::addColumn<QByteArray>("listFile");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("refused");
        // Lines made only of blanks and tabs are dropped.
        QTest::newRow("blank lines are no entries")
            << QByteArray("  \n\t\r\na.avi\n \t \n") << QStringList{"$D/a.avi"} << QStringList{};
        // A line with a name keeps its blanks as part of that name.
        QTest::newRow("blanks around a name are kept")
            << QByteArray(" a.avi \n") << QStringList{"$D/ a.avi "} << QStringList{};
        QTest::newRow("a byte-order mark is not part of the first name")
            << QByteArray("\xEF\xBB\xBF" "a.avi\nb.avi\n") << QStringList{"$D/a.avi", "$D/b.avi"} << QStringList{};
        QTest::newRow("lists joined end to end, each with its mark")
            << QByteArray("\xEF\xBB\xBF" "a.avi\n\xEF\xBB\xBF" "b.avi\n") << QStringList{"$D/a.avi", "$D/b.avi"}
            << QStringList{};
        QTest::newRow("a null byte refuses its line only")
            << Bytes("a.avi\nb\0.avi\n\0\nc.avi") << QStringList{"$D/a.avi", "$D/c.avi"}
            << QStringList{"$D/list.TMP line 2 (it holds a null character)", "$D/list.TMP line 3 (it holds a null character)"};
        QTest::newRow("Latin-1 beside a null byte")
            << Bytes("caf\xe9\0.avi\ncaf\xe9.avi\r\n") << QStringList{QString::fromUtf8("$D/café.avi")}
            << QStringList{"$D/list.TMP line 1 (it holds a null character)"};
    }
    void listFileOddBytes()
    {
        QFETCH(QByteArray, listFile);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, refused);
        QTemporaryDir tmp;
        const QString d = tmp.path();
        const QString listPath = d + QStringLiteral("/list.TMP");
        QVERIFY(TestSupport::WriteFile(listPath, listFile));
        QVERIFY(QDir::setCurrent(d));
        QString unreadable;
        QStringList refusedLines;
        // The third argument collects one message per refused line, in the form "<list path> line
        // N (it holds a null character)".
        QCOMPARE(inputsFromArguments({listPath}, &unreadable, &refusedLines), In(d, inputs));
        // Refused lines do not make the list unreadable.
        QCOMPARE(unreadable, QString());
        QCOMPARE(refusedLines, In(d, refused));
        QCOMPARE(TestSupport::ReadFile(listPath), listFile);
    }
};

QTEST_GUILESS_MAIN(TestAddInputs)
#include "tst_addinputs.moc"
