/*
 * Tests the profile functions: comma-list splitting, profile paths, listing profile files, loading
 * a profile's parameters into video, audio and advanced editor rows, and saving shown values back.
 * Loading reads Para and the numbered names from [Main], then each named section, where Sort picks
 * the editor (1 video, 2 audio, 3 advanced) and a section without one follows the previous row's
 * editor. Saving walks the same parameters, asks an EditorLookup for the text each editor shows,
 * and changes only Index, Caption and Value lines. The helpers in the anonymous namespace build
 * rows, turn them into "key|value|ro or rw|list:choices or text" strings, and fake the editors'
 * answers from loaded rows.
 */
#include "platform/KelvaneError.h"
#include "profiles/ProfileFiles.h"

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// A profile touching every kind of parameter: read-only text, pick lists
// (one read-only, one without its final comma, one without Index), editable
// text, and a parameter without Sort that follows the one before it.
const QByteArray SampleProfile =
    "[Main]\r\nType=avi\r\nPara=7\r\n0=Video Codec\r\n1=Video Size\r\n2=Bit Rate\r\n"
    "3=Audio Codec\r\n4=Volumn\r\n5=Deinterlace\r\n6=Extra\r\n"
    "[Video Codec]\r\nSort=1\r\nReadOnly=1\r\nList=0\r\ncmd=-vcodec\r\nCaption=MPEG-4\r\nValue=mpeg4\r\n"
    "[Video Size]\r\nSort=1\r\ncmd=-s\r\nCaption=Original Size,320x240,Custom Size,\r\nValue=,320x240,,\r\nIndex=1\r\n"
    "[Bit Rate]\r\nSort=1\r\nList=0\r\ncmd=-b:v\r\nCaption=800k\r\nValue=800k\r\n"
    "[Audio Codec]\r\nSort=2\r\nReadOnly=1\r\ncmd=-acodec\r\nCaption=MP3,AAC\r\nValue=libmp3lame,aac,\r\n"
    "[Volumn]\r\nSort=2\r\ncmd=-af\r\nCaption=100%,150%,\r\nValue=,volume=1.5,\r\nIndex=1\r\n"
    "[Deinterlace]\r\nSort=3\r\ncmd=-vf\r\nCaption=No,Yes,\r\nValue=,yadif,\r\n"
    "[Extra]\r\nList=0\r\ncmd=-x\r\nCaption=abc\r\nValue=abc\r\n";

// A plain text row; the other fields keep their defaults, so "rw" and "text" show in Describe.
EditorRow TextRow(const QString &key, const QString &value)
{
    EditorRow row;
    row.Key = key;
    row.Value = value;
    return row;
}

QString Describe(const EditorRow &row)
{
    // For example the sample's size row reads "Video Size|320x240|ro|list:Original
    // Size;320x240;Custom Size".
    return row.Key + QLatin1Char('|') + row.Value + QLatin1Char('|')
           + (row.ReadOnly ? QStringLiteral("ro") : QStringLiteral("rw")) + QLatin1Char('|')
           + (row.PickList ? QStringLiteral("list:") + row.Choices.join(QLatin1Char(';')) : QStringLiteral("text"));
}

QStringList Describe(const QList<EditorRow> &rows)
{
    QStringList out;
    for (const EditorRow &row : rows)
        out.append(Describe(row));
    return out;
}

// Editor 0 is video, 1 is audio and any other number falls to advanced.
QList<EditorRow> &Editor(ProfileRows &rows, int editor)
{
    return editor == 0 ? rows.Video : editor == 1 ? rows.Audio : rows.Advanced;
}

// What the editors would answer for rows shown as they are.
EditorLookup LookupOf(ProfileRows rows)
{
    // The rows are captured by value, so later edits to the caller's rows are not seen; mutable is
    // needed because Editor takes a non-const reference. Keys match ignoring case, and a key no
    // row has answers an empty string.
    return [rows](int editor, const QString &key) mutable {
        for (const EditorRow &row : Editor(rows, editor)) {
            if (row.Key.compare(key, Qt::CaseInsensitive) == 0)
                return row.Value;
        }
        return QString();
    };
}

// Keys here must match exactly. QFAIL records the failure and returns from this helper only, so
// the calling test goes on but is marked failed.
void SetShown(ProfileRows &rows, int editor, const QString &key, const QString &value)
{
    for (EditorRow &row : Editor(rows, editor)) {
        if (row.Key == key) {
            row.Value = value;
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no row ") + key));
}

} // namespace

class TestProfileFiles final : public QObject
{
    Q_OBJECT
private slots:
    void splitCommaList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        // Each item must end in a comma: text after the last comma is dropped, so "Low,High" gives
        // only "Low" and "Low" gives nothing.
        QTest::newRow("terminated") << "Low,High," << QStringList{"Low", "High"};
        QTest::newRow("last item without comma is dropped") << "Low,High" << QStringList{"Low"};
        QTest::newRow("no comma") << "Low" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // Items are not trimmed, and ",," gives two empty items.
        QTest::newRow("empty items kept") << ",," << QStringList{"", ""};
        QTest::newRow("blanks kept") << " a , b ," << QStringList{" a ", " b "};
    }
    void splitCommaList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(SplitCommaList(text), items);
    }

    void profilePath()
    {
        // The name gets a Profiles subfolder and a .kvp ending; the base path gives the same
        // result with or without its trailing slash.
        QCOMPARE(ProfilePath(QStringLiteral("/opt/kelvane/"), QStringLiteral("MP4 (H.264 + AAC)")),
                 QStringLiteral("/opt/kelvane/Profiles/MP4 (H.264 + AAC).kvp"));
        QCOMPARE(ProfilePath(QStringLiteral("/opt/kelvane"), QStringLiteral("a")),
                 QStringLiteral("/opt/kelvane/Profiles/a.kvp"));
    }

    void listFilesWithExt()
    {
        QTemporaryDir dir;
        // Besides the four that must be found, these are names without a dot before kvp, with a
        // further ending, and in a subfolder, none of which may match.
        for (const char *name : {"b.kvp", "a.KVP", "C.kvp", ".hidden.kvp", "notes.txt", "kvp", "y.kvp.bak", "sub/z.kvp"}) {
            QDir().mkpath(QFileInfo(dir.filePath(QString::fromUtf8(name))).path());
            QVERIFY(WriteFile(dir.filePath(QString::fromUtf8(name)), "[Main]\r\n"));
        }
        // A folder named like a profile must not be listed either.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.kvp")));

        // Only file names are returned, sorted ignoring case (C after b), and hidden files are
        // kept; the extension matches in either case, as the second call shows.
        const QStringList expected{".hidden.kvp", "a.KVP", "b.kvp", "C.kvp"};
        QCOMPARE(ListFilesWithExt(dir.path(), QStringLiteral(".kvp")), expected);
        QCOMPARE(ListFilesWithExt(dir.path() + QLatin1Char('/'), QStringLiteral(".KVP")), expected);
        // A folder that does not exist gives an empty list.
        QCOMPARE(ListFilesWithExt(dir.filePath(QStringLiteral("missing")), QStringLiteral(".kvp")), QStringList{});
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("currentExt");
        QTest::addColumn<QStringList>("video");
        QTest::addColumn<QStringList>("audio");
        QTest::addColumn<QStringList>("advanced");

        // Text rows take Caption as their value and are read-only only with ReadOnly=1, while
        // every pick list here shows as "ro". Audio Codec has no final comma, so only MP3 is a
        // choice, and with no Index the first choice is shown. Extra has no Sort and follows
        // Deinterlace into advanced. CurrentExt is a dot before Type.
        QTest::newRow("every kind of parameter") << SampleProfile << ".avi"
            << QStringList{"Video Codec|MPEG-4|ro|text", "Video Size|320x240|ro|list:Original Size;320x240;Custom Size",
                           "Bit Rate|800k|rw|text"}
            << QStringList{"Audio Codec|MP3|ro|list:MP3", "Volumn|150%|ro|list:100%;150%"}
            << QStringList{"Deinterlace|No|ro|list:No;Yes", "Extra|abc|rw|text"};
        // Para=0 gives no rows at all, and the left-over rows from the test are gone too.
        QTest::newRow("no parameters") << QByteArray("[Main]\r\nType=mkv\r\nPara=0\r\n0=A\r\n[A]\r\nSort=1\r\n") << ".mkv"
            << QStringList{} << QStringList{} << QStringList{};
        // Without [Main] there are no rows, and without a Type the extension is ".mp4".
        QTest::newRow("no main section") << QByteArray("[A]\r\nSort=1\r\n") << ".mp4"
            << QStringList{} << QStringList{} << QStringList{};
        // Sort=7 is no valid editor, so A goes to video; B has no Sort and follows A; C's Sort=2
        // sends it to audio.
        QTest::newRow("first parameter without a valid Sort goes to video")
            << QByteArray("[Main]\nPara=3\n0=A\n1=B\n2=C\n[A]\nSort=7\nList=0\n[B]\nList=0\n[C]\nSort=2\nList=0\n")
            << ".mp4" << QStringList{"A||rw|text", "B||rw|text"} << QStringList{"C||rw|text"} << QStringList{};
        // The count only bounds the walk: names not listed in [Main] make no rows, so one huge
        // Para still gives the single row A.
        QTest::newRow("count far beyond the names listed")
            << QByteArray("[Main]\nPara=2147483647\n0=A\n[A]\nSort=2\nList=0\nCaption=a\n")
            << ".mp4" << QStringList{} << QStringList{"A|a|rw|text"} << QStringList{};
        // Duplicate names are not merged; each listing makes its own row.
        QTest::newRow("a name listed twice gives two rows")
            << QByteArray("[Main]\nPara=2\n0=A\n1=A\n[A]\nSort=3\nCaption=x,y,\nIndex=1\n")
            << ".mp4" << QStringList{} << QStringList{} << QStringList{"A|y|ro|list:x;y", "A|y|ro|list:x;y"};
    }
    void load()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QString, currentExt);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, profile));

        ProfileRows rows;
        // Rows left from before must be replaced, not kept; the expected lists do not hold them.
        rows.Video.append(TextRow(QStringLiteral("left over"), QStringLiteral("x")));
        rows.Advanced.append(TextRow(QStringLiteral("left over"), QStringLiteral("y")));
        QVERIFY(LoadProfileRows(path, rows));
        QTEST(Describe(rows.Video), "video");
        QTEST(Describe(rows.Audio), "audio");
        QTEST(Describe(rows.Advanced), "advanced");
        QCOMPARE(rows.CurrentExt, currentExt);
        QCOMPARE(ReadFile(path), profile);  // loading never rewrites the file
    }

    void loadMissingFileLeavesRowsUntouched()
    {
        QTemporaryDir dir;
        ProfileRows rows;
        rows.Audio.append(TextRow(QStringLiteral("Audio Codec"), QStringLiteral("AAC")));
        rows.CurrentExt = QStringLiteral(".mov");
        // Both a missing file and a folder path answer false without touching rows or CurrentExt.
        QVERIFY(!LoadProfileRows(dir.filePath(QStringLiteral("missing.kvp")), rows));
        QVERIFY(!LoadProfileRows(dir.path(), rows));
        QCOMPARE(Describe(rows.Audio), QStringList{"Audio Codec|AAC|rw|text"});
        QCOMPARE(rows.CurrentExt, QStringLiteral(".mov"));
    }

    void indexOutOfBoundsStopsTheLoad_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("video");
        // B has two choices, so Index 2 and -1 both lie outside them; the message shows the bad
        // index in brackets.
        QTest::newRow("past the end") << "Caption=Low,High,\nIndex=2\n" << "List index out of bounds (2)"
                                      << QStringList{"A|a|rw|text", "B||rw|list:Low;High"};
        QTest::newRow("negative") << "Caption=Low,High,\nIndex=-1\n" << "List index out of bounds (-1)"
                                  << QStringList{"A|a|rw|text", "B||rw|list:Low;High"};
        // "Low" has no comma, so B has no choices and even the default Index 0 is refused.
        QTest::newRow("no choices at all") << "ReadOnly=1\nCaption=Low\n" << "List index out of bounds (0)"
                                           << QStringList{"A|a|rw|text", "B||ro|list:"};
    }
    void indexOutOfBoundsStopsTheLoad()
    {
        QFETCH(QString, bad);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, "[Main]\nPara=3\n0=A\n1=B\n2=C\n[A]\nSort=1\nList=0\nCaption=a\n[B]\nSort=1\n"
                                    + bad.toUtf8() + "[C]\nSort=2\nList=0\n"));
        ProfileRows rows;
        // The load must throw KelvaneError; returning normally fails the test.
        try {
            LoadProfileRows(path, rows);
            QFAIL("the load must stop");
        } catch (const KelvaneError &e) {
            QCOMPARE(e.message(), message);
        }
        // A stays and B is already in video, with no value and its choices, when the load stops;
        // C, in audio, is never read.
        QTEST(Describe(rows.Video), "video");
        QVERIFY(rows.Audio.isEmpty());
    }

    void saveWritesOnlyIndexCaptionAndValue()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, SampleProfile));
        ProfileRows rows;
        QVERIFY(LoadProfileRows(path, rows));
        SetShown(rows, 0, QStringLiteral("Video Codec"), QStringLiteral("typed over"));  // read-only: never written
        SetShown(rows, 0, QStringLiteral("Video Size"), QStringLiteral("Custom Size"));
        SetShown(rows, 0, QStringLiteral("Bit Rate"), QStringLiteral("1200k"));
        SetShown(rows, 2, QStringLiteral("Deinterlace"), QStringLiteral("yes"));  // choices match ignoring case
        SetShown(rows, 2, QStringLiteral("Extra"), QString());
        SaveProfile(path, LookupOf(rows));

        // Video Size's "Custom Size" becomes Index=2, Bit Rate's text fills both Caption and
        // Value, and Deinterlace, which had no Index, gets Index=1 straight after its header.
        // Extra's empty text empties both lines, and the read-only rows keep their file text.
        QByteArray expected = SampleProfile;
        expected.replace("Value=,320x240,,\r\nIndex=1\r\n", "Value=,320x240,,\r\nIndex=2\r\n");
        expected.replace("Caption=800k\r\nValue=800k\r\n", "Caption=1200k\r\nValue=1200k\r\n");
        expected.replace("[Deinterlace]\r\n", "[Deinterlace]\r\nIndex=1\r\n");
        expected.replace("[Extra]\r\nList=0\r\ncmd=-x\r\nCaption=abc\r\nValue=abc\r\n", "[Extra]\r\nList=0\r\ncmd=-x\r\nCaption=\r\nValue=\r\n");
        QCOMPARE(ReadFile(path), expected);

        ProfileRows again;
        QVERIFY(LoadProfileRows(path, again));
        // The read-only row reloads with its file text, not what was typed over it.
        QCOMPARE(Describe(again.Video), Describe(rows.Video).replaceInStrings("typed over", "MPEG-4"));
        QCOMPARE(Describe(again.Audio), Describe(rows.Audio));
        // A choice matched ignoring case is stored by index, so it reloads in the choice's own
        // case, "Yes".
        QCOMPARE(Describe(again.Advanced), QStringList({"Deinterlace|Yes|ro|list:No;Yes", "Extra||rw|text"}));
    }

    // A shown text that is none of the choices (a custom size, or no row at
    // all) must not store an Index the next load refuses.
    void saveKeepsIndexOfTextThatIsNoChoice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, SampleProfile));
        ProfileRows rows;
        QVERIFY(LoadProfileRows(path, rows));
        SetShown(rows, 0, QStringLiteral("Video Size"), QStringLiteral("640x480"));
        SaveProfile(path, LookupOf(rows));
        ProfileRows again;
        QVERIFY(LoadProfileRows(path, again));
        // "640x480" is not a choice, so the saved Index stays 1 and the reload shows 320x240
        // again.
        QCOMPARE(again.Video.at(1).Value, QStringLiteral("320x240"));

        // A lookup that knows no row must leave each Index as it was, so the file still loads with
        // the same audio rows.
        SaveProfile(path, [](int, const QString &) { return QString(); });
        QVERIFY(!ReadFile(path).contains("Index=-1"));
        QVERIFY(LoadProfileRows(path, again));
        QCOMPARE(Describe(again.Audio), Describe(rows.Audio));
    }

    // A parameter without a Sort of its own, after a read-only one, lives in
    // the read-only one's editor; saving must read it there.
    void saveFindsRowsWhereLoadPutThem()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        // C has no Sort and follows B, a read-only audio row, so C lives in the audio editor.
        QVERIFY(WriteFile(path, "[Main]\r\nPara=3\r\n0=A\r\n1=B\r\n2=C\r\n"
                                "[A]\r\nSort=1\r\nList=0\r\nCaption=a\r\n"
                                "[B]\r\nSort=2\r\nReadOnly=1\r\nList=0\r\nCaption=b\r\n"
                                "[C]\r\nList=0\r\nCaption=keep me\r\nValue=keep me\r\n"));
        ProfileRows rows;
        QVERIFY(LoadProfileRows(path, rows));
        QCOMPARE(Describe(rows.Audio), QStringList({"B|b|ro|text", "C|keep me|rw|text"}));
        SaveProfile(path, LookupOf(rows));
        ProfileRows again;
        QVERIFY(LoadProfileRows(path, again));
        QCOMPARE(Describe(again.Audio), Describe(rows.Audio));
    }

    // Para claims far more parameters than [Main] names; the lookup counts its calls and throws
    // after 1000, so a walk over the claimed count would end this test rather than run on.
    void saveWalksOnlyTheParametersTheFileHolds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, "[Main]\nPara=2147483647\n0=A\n[A]\nSort=1\nCaption=x,y,\n"));
        int asked = 0;
        SaveProfile(path, [&asked](int, const QString &) {
            if (++asked > 1000)
                throw std::runtime_error("the walk goes past the parameters the file holds");
            return QStringLiteral("y");
        });
        // Only A is asked for. "y" is choice 1, so Index=1 is written straight after A's header
        // and the whole file is rewritten with CRLF endings.
        QCOMPARE(asked, 1);
        QCOMPARE(ReadFile(path), QByteArray("[Main]\r\nPara=2147483647\r\n0=A\r\n[A]\r\nIndex=1\r\nSort=1\r\nCaption=x,y,\r\n"));
    }

    // Every read used to search the file from its top; a profile this size
    // took seconds and a larger one froze the window.
    void manyParameters_loadAndSaveWhole()
    {
        // Sort cycles 1, 2, 3 by n % 3; even n get a two-choice pick list with Index n % 4 / 2,
        // odd n a text row. For example n = 1998 has Sort 1 (video) and Index 1, "high", while n =
        // 1997 has Sort 3 (advanced) and is text.
        constexpr int count = 2000;
        QByteArray names = "[Main]\r\nType=mkv\r\nPara=" + QByteArray::number(count) + "\r\n";
        QByteArray sections;
        for (int n = 0; n < count; ++n) {
            const QByteArray name = "Parameter " + QByteArray::number(n);
            names += QByteArray::number(n) + "=" + name + "\r\n";
            sections += "[" + name + "]\r\nSort=" + QByteArray::number(n % 3 + 1) + "\r\ncmd=-p" + QByteArray::number(n) + "\r\n";
            if (n % 2 == 0)
                sections += "Caption=low,high,\r\nValue=1,2,\r\nIndex=" + QByteArray::number(n % 4 / 2) + "\r\n";
            else
                sections += "List=0\r\nCaption=text " + QByteArray::number(n) + "\r\n";
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, names + sections));

        QElapsedTimer clock;
        clock.start();
        ProfileRows rows;
        QVERIFY(LoadProfileRows(path, rows));
        // The time is only logged; the test fails on wrong rows, not on slowness.
        qDebug("%d parameters loaded in %lld ms", count, qint64(clock.elapsed()));
        QCOMPARE(rows.CurrentExt, QStringLiteral(".mkv"));
        QCOMPARE(rows.Video.size() + rows.Audio.size() + rows.Advanced.size(), count);
        QCOMPARE(Describe(rows.Video.first()), QStringLiteral("Parameter 0|low|ro|list:low;high"));
        QCOMPARE(Describe(rows.Audio.first()), QStringLiteral("Parameter 1|text 1|rw|text"));
        QCOMPARE(Describe(rows.Advanced.last()), QStringLiteral("Parameter 1997|text 1997|rw|text"));
        QCOMPARE(Describe(rows.Video.last()), QStringLiteral("Parameter 1998|high|ro|list:low;high"));

        // Every choice flipped, saved, and read back.
        for (QList<EditorRow> *editor : {&rows.Video, &rows.Audio, &rows.Advanced}) {
            for (EditorRow &row : *editor) {
                // Both choices are "low" and "high", so each pick list gets the other one.
                if (row.PickList)
                    row.Value = row.Value == QLatin1String("low") ? QStringLiteral("high") : QStringLiteral("low");
            }
        }
        SaveProfile(path, LookupOf(rows));
        ProfileRows again;
        QVERIFY(LoadProfileRows(path, again));
        QCOMPARE(Describe(again.Video), Describe(rows.Video));
        QCOMPARE(Describe(again.Audio), Describe(rows.Audio));
        QCOMPARE(Describe(again.Advanced), Describe(rows.Advanced));
    }

    void saveAsReplacesTargetAndLeavesSource()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("source.kvp"));
        const QString target = dir.filePath(QStringLiteral("my copy.kvp"));
        QVERIFY(WriteFile(source, SampleProfile));
        QVERIFY(WriteFile(target, "[Main]\r\nType=old\r\n"));
        ProfileRows rows;
        QVERIFY(LoadProfileRows(source, rows));
        SetShown(rows, 1, QStringLiteral("Volumn"), QStringLiteral("100%"));

        // The copy goes to the target, which is replaced whole, and the source stays as it was.
        // Volumn's "100%" becomes Index=0, and Deinterlace, shown as its first choice, gets
        // Index=0 after its header.
        SaveProfileAs(source, target, LookupOf(rows));
        QCOMPARE(ReadFile(source), SampleProfile);
        QByteArray expected = SampleProfile;
        expected.replace("Value=,volume=1.5,\r\nIndex=1\r\n", "Value=,volume=1.5,\r\nIndex=0\r\n");
        expected.replace("[Deinterlace]\r\n", "[Deinterlace]\r\nIndex=0\r\n");
        QCOMPARE(ReadFile(target), expected);

        // A missing source does nothing; a copy that cannot be written says so.
        SaveProfileAs(dir.filePath(QStringLiteral("missing.kvp")), target, LookupOf(rows));
        QCOMPARE(ReadFile(target), expected);
        // A target in a folder that does not exist throws KelvaneError.
        QVERIFY_THROWS_EXCEPTION(KelvaneError,
                                 SaveProfileAs(source, dir.filePath(QStringLiteral("no-folder/x.kvp")), LookupOf(rows)));
    }
};

QTEST_GUILESS_MAIN(TestProfileFiles)
#include "tst_profilefiles.moc"
