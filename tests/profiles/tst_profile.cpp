/*
 * Exercises loading, showing and saving encoder profiles through Profile and its free helpers,
 * each test working in its own QTemporaryDir so its files vanish when it returns. A test writes a
 * profile's bytes, loads them with Load, reads what each editor would show through Rows and
 * Describe, and feeds edited texts back with setTexts, either directly, through SetShown or
 * through ShownRows. After that it calls save, saveAs or encoderArguments and compares the file
 * bytes or arguments with an expected text. The order the tests keep is load, then setTexts, then
 * save or encoderArguments, so each save and each argument list reflects the texts passed last.
 */
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "profiles/ProfileFiles.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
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

// Turns the absence of a profile into an exception, so a test using it fails at once instead of
// working on an empty Profile; loadMissingFileGivesNothing checks the absent case directly instead
// of through this helper.
Profile Load(const QString &path)
{
    const std::optional<Profile> profile = Profile::load(path).value();
    if (!profile)
        throw std::runtime_error("no profile at the path");
    return *profile;
}

// A parameter as the editors show it: key|value|ro or rw|list:choices or text.
QString Describe(const ProfileParameter &p)
{
    // Captions are joined with ';' only for pick lists; a List=0 parameter reads as 'text' even
    // when it has a Caption, so the sample's Video Codec describes as 'Video
    // Codec|MPEG-4|ro|text'.
    QStringList captions;
    for (const ProfileChoice &choice : p.choices)
        captions.append(choice.caption);
    return p.name + QLatin1Char('|') + p.text + QLatin1Char('|')
           + (p.readOnly ? QStringLiteral("ro") : QStringLiteral("rw")) + QLatin1Char('|')
           + (p.pickList ? QStringLiteral("list:") + captions.join(QLatin1Char(';')) : QStringLiteral("text"));
}

// The rows the profile gives one editor.
QStringList Rows(const Profile &profile, int editor)
{
    QStringList out;
    // Only the first shownCount() parameters are rows; after a bad Index the parameters list is
    // longer than what the editors show, 3 against 2 in indexOutOfBoundsStopsTheLoad.
    for (qsizetype i = 0; i < profile.shownCount(); ++i) {
        const ProfileParameter &p = profile.parameters().at(i);
        if (p.editor == editor)
            out.append(Describe(p));
    }
    return out;
}

// What editors showing the profile's rows would answer: the first row of the
// name in that editor, ASCII case ignored; "" when there is none.
Profile::TextSource ShownRows(const Profile &profile)
{
    // The lambda holds its own Profile taken by value, so it keeps answering from the profile as
    // it was when ShownRows was called, whatever texts are set later.
    return [profile](int editor, const QString &name) {
        for (qsizetype i = 0; i < profile.shownCount(); ++i) {
            const ProfileParameter &p = profile.parameters().at(i);
            if (p.editor == editor && p.name.compare(name, Qt::CaseInsensitive) == 0)
                return p.text;
        }
        return QString();
    };
}

// The profile with one parameter's text changed, as an edit in its row does.
void SetShown(Profile &profile, const QString &name, const QString &text)
{
    // Builds a name-to-text map from the first listing of each name only; a repeated listing is
    // skipped because the profile asks for and saves a name once. The map ignores the editor
    // argument, so a name answers the same in every editor.
    QHash<QString, QString> texts;
    bool found = false;
    for (const ProfileParameter &p : profile.parameters()) {
        if (p.repeated)
            continue;
        // found stays true once set; a name with no row marks the test failed and returns from the
        // helper before setTexts, instead of saving unchanged texts.
        found = found || p.name == name;
        texts.insert(p.name, p.name == name ? text : p.text);
    }
    QVERIFY2(found, qPrintable(QStringLiteral("no row ") + name));
    // Every other parameter gets its current text back, so one call changes exactly one row; a
    // name missing from the map answers an empty string.
    profile.setTexts([texts](int, const QString &n) { return texts.value(n); });
}

} // namespace

// Each private slot is one test; a slot with a _data partner runs once per row that partner adds,
// with QFETCH and QTEST reading that row's columns.
class TestProfile final : public QObject
{
    Q_OBJECT
private slots:
    void splitCommaList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        // Only items ended by a comma count: 'Low,High' yields just 'Low', a text with no comma
        // yields nothing, and blanks or empty items between commas are kept unchanged.
        QTest::newRow("terminated") << "Low,High," << QStringList{"Low", "High"};
        QTest::newRow("last item without comma is dropped") << "Low,High" << QStringList{"Low"};
        QTest::newRow("no comma") << "Low" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("empty items kept") << ",," << QStringList{"", ""};
        QTest::newRow("blanks kept") << " a , b ," << QStringList{" a ", " b "};
    }
    void splitCommaList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        // The leading :: calls the free function rather than this slot of the same name.
        QCOMPARE(::splitCommaList(text), items);
    }

    void profilePath()
    {
        // The base path gets 'Profiles/' and the name gets '.kvp' whether or not the base ends in
        // a slash, as the two cases show.
        QCOMPARE(::profilePath(QStringLiteral("/opt/kelvane/"), QStringLiteral("MP4 (H.264 + AAC)")),
                 QStringLiteral("/opt/kelvane/Profiles/MP4 (H.264 + AAC).kvp"));
        QCOMPARE(::profilePath(QStringLiteral("/opt/kelvane"), QStringLiteral("a")),
                 QStringLiteral("/opt/kelvane/Profiles/a.kvp"));
    }

    void listProfileNames()
    {
        QTemporaryDir dir;
        const QString profiles = dir.filePath(QStringLiteral("Profiles/"));
        // The names cover an upper-case extension, a leading dot, a wrong or doubled extension, a
        // bare 'kvp' and a nested file; only the direct .kvp files are expected, the extension
        // matched ignoring case and removed, sorted so 'C' follows 'b'.
        for (const char *name : {"b.kvp", "a.KVP", "C.kvp", ".hidden.kvp", "notes.txt", "kvp", "y.kvp.bak", "sub/z.kvp"}) {
            // mkpath creates the sub folder first so 'sub/z.kvp' can be written.
            QDir().mkpath(QFileInfo(profiles + QString::fromUtf8(name)).path());
            QVERIFY(WriteFile(profiles + QString::fromUtf8(name), "[Main]\r\n"));
        }
        // A directory named like a profile must not appear in the list.
        QVERIFY(QDir(profiles).mkdir(QStringLiteral("x.kvp")));

        const QStringList expected{".hidden", "a", "b", "C"};
        QCOMPARE(::listProfileNames(dir.path()), expected);
        QCOMPARE(::listProfileNames(dir.path() + QLatin1Char('/')), expected);
        // A missing folder gives an empty list, not a failure.
        QCOMPARE(::listProfileNames(dir.filePath(QStringLiteral("missing"))), QStringList{});
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("currentExt");
        QTest::addColumn<QStringList>("video");
        QTest::addColumn<QStringList>("audio");
        QTest::addColumn<QStringList>("advanced");

        // Video Size shows 320x240 because Index=1 picks the second caption; Audio Codec lists
        // only MP3 since its Caption lacks the final comma and, with no Index, shows the first;
        // Extra has no Sort and joins Deinterlace's advanced editor before it.
        QTest::newRow("every kind of parameter") << SampleProfile << ".avi"
            << QStringList{"Video Codec|MPEG-4|ro|text", "Video Size|320x240|rw|list:Original Size;320x240;Custom Size",
                           "Bit Rate|800k|rw|text"}
            << QStringList{"Audio Codec|MP3|ro|list:MP3", "Volumn|150%|rw|list:100%;150%"}
            << QStringList{"Deinterlace|No|rw|list:No;Yes", "Extra|abc|rw|text"};
        // Para=0 gives no parameters even though 0=A is listed, and a file without [Main] loads as
        // an empty profile rather than failing.
        QTest::newRow("no parameters") << QByteArray("[Main]\r\nType=mkv\r\nPara=0\r\n0=A\r\n[A]\r\nSort=1\r\n") << ".mkv"
            << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("no main section") << QByteArray("[A]\r\nSort=1\r\n") << ".mp4"
            << QStringList{} << QStringList{} << QStringList{};
        // A's Sort=7 lies outside 1..3 and, being first, lands in video; B has no Sort and follows
        // A there; C with Sort=2 goes to audio. None has a Caption, so every text is empty.
        QTest::newRow("first parameter without a valid Sort goes to video")
            << QByteArray("[Main]\nPara=3\n0=A\n1=B\n2=C\n[A]\nSort=7\nList=0\n[B]\nList=0\n[C]\nSort=2\nList=0\n")
            << ".mp4" << QStringList{"A||rw|text", "B||rw|text"} << QStringList{"C||rw|text"} << QStringList{};
        // Para=2147483647 with one listed name gives a single row, its text taken from Caption=a.
        QTest::newRow("count far beyond the names listed")
            << QByteArray("[Main]\nPara=2147483647\n0=A\n[A]\nSort=2\nList=0\nCaption=a\n")
            << ".mp4" << QStringList{} << QStringList{"A|a|rw|text"} << QStringList{};
        // Both listings of A read the same section and show the same row, Index=1 picking 'y'.
        QTest::newRow("a name listed twice gives two rows")
            << QByteArray("[Main]\nPara=2\n0=A\n1=A\n[A]\nSort=3\nCaption=x,y,\nIndex=1\n")
            << ".mp4" << QStringList{} << QStringList{} << QStringList{"A|y|rw|list:x;y", "A|y|rw|list:x;y"};
    }
    void load()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QString, currentExt);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, profile));

        const Profile loaded = Load(path);
        QTEST(Rows(loaded, VideoEditor), "video");
        QTEST(Rows(loaded, AudioEditor), "audio");
        QTEST(Rows(loaded, AdvancedEditor), "advanced");
        // The extension is '.' plus Type, and '.mp4' when [Main] has no Type or is missing, as in
        // the last four rows.
        QCOMPARE(loaded.outputExtension(), currentExt);
        // An empty fault means the load met no out-of-bounds Index.
        QCOMPARE(loaded.fault(), QString());
        QCOMPARE(loaded.path(), path);
        QCOMPARE(ReadFile(path), profile);  // loading never rewrites the file
    }

    void loadMissingFileGivesNothing()
    {
        QTemporaryDir dir;
        // Both a missing file and a directory path give an empty optional rather than an error
        // result.
        QVERIFY(!Profile::load(dir.filePath(QStringLiteral("missing.kvp"))).value());
        QVERIFY(!Profile::load(dir.path()).value());
    }

    void indexOutOfBoundsStopsTheLoad_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("video");
        // Each bad B has an Index outside its choices: 2 with two captions, -1, and 0 when 'Low'
        // lacks its final comma so there are no choices at all. The message carries that Index,
        // and %1 becomes the file's path.
        QTest::newRow("past the end") << "Caption=Low,High,\nIndex=2\n" << "List index out of bounds (2): parameter \"B\" in file \"%1\""
                                      << QStringList{"A|a|rw|text", "B||rw|list:Low;High"};
        QTest::newRow("negative") << "Caption=Low,High,\nIndex=-1\n" << "List index out of bounds (-1): parameter \"B\" in file \"%1\""
                                  << QStringList{"A|a|rw|text", "B||rw|list:Low;High"};
        QTest::newRow("no choices at all") << "ReadOnly=1\nCaption=Low\n" << "List index out of bounds (0): parameter \"B\" in file \"%1\""
                                           << QStringList{"A|a|rw|text", "B||ro|list:"};
    }
    void indexOutOfBoundsStopsTheLoad()
    {
        QFETCH(QString, bad);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        // A loads fine, B carries the bad lines and C would go to audio; the checks below show
        // rows stop at B while C's editor is still recorded.
        QVERIFY(WriteFile(path, "[Main]\nPara=3\n0=A\n1=B\n2=C\n[A]\nSort=1\nList=0\nCaption=a\n[B]\nSort=1\n"
                                    + bad.toUtf8() + "[C]\nSort=2\nList=0\n"));
        const Profile loaded = Load(path);
        QFETCH(QString, message);
        QCOMPARE(loaded.fault(), message.arg(path));
        // The rows up to the bad one are shown, that one without a value.
        QCOMPARE(loaded.shownCount(), 2);
        QTEST(Rows(loaded, VideoEditor), "video");
        QVERIFY(Rows(loaded, AudioEditor).isEmpty());
        // The parameters after it are still the profile's.
        QCOMPARE(loaded.parameters().size(), 3);
        QCOMPARE(loaded.parameters().at(2).editor, int(AudioEditor));
    }

    void saveWritesOnlyIndexCaptionAndValue()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, SampleProfile));
        Profile profile = Load(path);
        const QStringList loadedVideo = Rows(profile, VideoEditor);
        SetShown(profile, QStringLiteral("Video Codec"), QStringLiteral("typed over"));  // read-only: never written
        // Custom Size is already the third caption, so only Index changes, from 1 to 2.
        SetShown(profile, QStringLiteral("Video Size"), QStringLiteral("Custom Size"));
        SetShown(profile, QStringLiteral("Bit Rate"), QStringLiteral("1200k"));
        SetShown(profile, QStringLiteral("Deinterlace"), QStringLiteral("yes"));  // choices match ignoring case
        SetShown(profile, QStringLiteral("Extra"), QString());
        QVERIFY(profile.save(path).ok());

        // Only the changed lines differ: Bit Rate, a text parameter, writes the new text as both
        // Caption and Value; Deinterlace had no Index and gains one right after its header; Extra
        // emptied writes empty Caption and Value. Everything else, CRLF ends included, stays byte
        // for byte.
        QByteArray expected = SampleProfile;
        expected.replace("Value=,320x240,,\r\nIndex=1\r\n", "Value=,320x240,,\r\nIndex=2\r\n");
        expected.replace("Caption=800k\r\nValue=800k\r\n", "Caption=1200k\r\nValue=1200k\r\n");
        expected.replace("[Deinterlace]\r\n", "[Deinterlace]\r\nIndex=1\r\n");
        expected.replace("[Extra]\r\nList=0\r\ncmd=-x\r\nCaption=abc\r\nValue=abc\r\n", "[Extra]\r\nList=0\r\ncmd=-x\r\nCaption=\r\nValue=\r\n");
        QCOMPARE(ReadFile(path), expected);

        const Profile again = Load(path);
        // After reloading, the read-only Video Codec shows its stored MPEG-4 again, not the text
        // typed over it.
        QCOMPARE(Rows(again, VideoEditor), Rows(profile, VideoEditor).replaceInStrings("typed over", "MPEG-4"));
        QCOMPARE(Rows(again, VideoEditor).first(), loadedVideo.first());
        QCOMPARE(Rows(again, AudioEditor), Rows(profile, AudioEditor));
        // Deinterlace comes back as the caption 'Yes', not the typed 'yes'.
        QCOMPARE(Rows(again, AdvancedEditor), QStringList({"Deinterlace|Yes|rw|list:No;Yes", "Extra||rw|text"}));
    }

    // Saving what was loaded changes nothing, and a file nothing changed in
    // is not written at all.
    void saveUnchangedLeavesTheFileAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        // A mark, LF line ends and a trailing blank: a rewrite would change them.
        const QByteArray text = "\xEF\xBB\xBF[Main]\nPara=2\n0=A\n1=B\n[A]\nSort=1\nCaption=x,y,\nIndex=1\n"
                                "[B]\nSort=1\nList=0\nCaption=t \nValue=t \n";
        QVERIFY(WriteFile(path, text));
        // The time is read before a 20 ms pause so that any rewrite would show a later
        // modification time.
        const QDateTime written = QFileInfo(path).lastModified();
        QTest::qSleep(20);
        // No texts are passed between load and save, and the save must still leave the BOM, LF
        // ends and trailing blanks byte for byte.
        QVERIFY(Load(path).save(path).ok());
        QCOMPARE(ReadFile(path), text);
        QCOMPARE(QFileInfo(path).lastModified(), written);
    }

    // Two choices with one caption: the one stored at Index is the one
    // passed and kept, not the first with that caption.
    void equalCaptions_keepTheLoadedChoice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        const QByteArray text = "[Main]\r\nPara=1\r\n0=A\r\n[A]\r\nSort=1\r\ncmd=-q\r\n"
                                "Caption=Good,Good,Best,\r\nValue=4,2,1,\r\nIndex=1\r\n";
        QVERIFY(WriteFile(path, text));
        Profile profile = Load(path);
        // Every row answers 'Good'; the stored Index=1 is the second 'Good', so its value 2 is
        // passed, not the first choice's 4.
        profile.setTexts([](int, const QString &) { return QStringLiteral("Good"); });
        QCOMPARE(encoderArguments(profile), QStringList({"-q", "2"}));
        // The save keeps Index=1, so the file stays exactly as written.
        QVERIFY(profile.save(path).ok());
        QCOMPARE(ReadFile(path), text);

        // Moved away and back to that caption, it is the stored choice again.
        profile.setTexts([](int, const QString &) { return QStringLiteral("Best"); });
        // 'good' matches both Good choices ignoring case; the one at the stored Index wins over
        // the first again, giving 2.
        profile.setTexts([](int, const QString &) { return QStringLiteral("good"); });
        QCOMPARE(encoderArguments(profile), QStringList({"-q", "2"}));
    }

    // A custom size is the user's choice like any other: saved, it comes
    // back at the next load, once in the list however often it is saved.
    // A text the list cannot hold, or no row at all, must not store an Index
    // the next load refuses.
    void saveCustomSize_comesBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, SampleProfile));
        Profile profile = Load(path);
        const QStringList audio = Rows(profile, AudioEditor);
        // 640x360 is no caption, so the save adds it to both Caption and Value just before 'Custom
        // Size' and points Index at it; the reload then shows it and passes '-s 640x360'.
        SetShown(profile, QStringLiteral("Video Size"), QStringLiteral("640x360"));
        QVERIFY(profile.save(path).ok());
        const Profile again = Load(path);
        QCOMPARE(again.parameters().at(1).text, QStringLiteral("640x360"));
        QVERIFY2(encoderArguments(again).join(QLatin1Char(' ')).contains(QStringLiteral("-s 640x360")),
                 qPrintable(encoderArguments(again).join(QLatin1Char(' '))));
        QVERIFY2(ReadFile(path).contains("Caption=Original Size,320x240,640x360,Custom Size,"), ReadFile(path).constData());
        QVERIFY2(ReadFile(path).contains("Value=,320x240,640x360,,"), ReadFile(path).constData());
        // Saving again from the same profile, and from a fresh load, must not add 640x360 a second
        // time.
        const QByteArray once = ReadFile(path);
        QVERIFY(profile.save(path).ok());
        QVERIFY(Load(path).save(path).ok());
        QCOMPARE(ReadFile(path), once);

        // A text holding a comma cannot be one comma-list item, so the save keeps the last stored
        // choice and the reload still shows 640x360.
        SetShown(profile, QStringLiteral("Video Size"), QStringLiteral("640,480"));
        QVERIFY(profile.save(path).ok());
        QCOMPARE(Load(path).parameters().at(1).text, QStringLiteral("640x360"));

        // Every row answering empty matches no choice; the save must not write Index=-1, and the
        // audio rows must reload as first loaded, so their stored choices were kept.
        profile.setTexts([](int, const QString &) { return QString(); });
        QVERIFY(profile.save(path).ok());
        QVERIFY(!ReadFile(path).contains("Index=-1"));
        QCOMPARE(Rows(Load(path), AudioEditor), audio);
    }

    // A parameter without a Sort of its own, after a read-only one, lives in
    // the read-only one's editor; saving must read it there.
    void saveFindsRowsWhereLoadPutThem()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, "[Main]\r\nPara=3\r\n0=A\r\n1=B\r\n2=C\r\n"
                                "[A]\r\nSort=1\r\nList=0\r\nCaption=a\r\n"
                                "[B]\r\nSort=2\r\nReadOnly=1\r\nList=0\r\nCaption=b\r\n"
                                "[C]\r\nList=0\r\nCaption=keep me\r\nValue=keep me\r\n"));
        Profile profile = Load(path);
        // C has no Sort and follows read-only B into audio, yet C itself stays editable.
        QCOMPARE(Rows(profile, AudioEditor), QStringList({"B|b|ro|text", "C|keep me|rw|text"}));
        // ShownRows answers per editor, so C's 'keep me' is found only when the save asks the
        // audio editor for it; asking video would give an empty text.
        profile.setTexts(ShownRows(profile));
        QVERIFY(profile.save(path).ok());
        QCOMPARE(Rows(Load(path), AudioEditor), Rows(profile, AudioEditor));
    }

    // Every listing of a name shows a row, but the name is asked for, saved
    // and written once, at its first listing.
    void repeatedNameIsAskedAndSavedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, "[Main]\nPara=3\n0=A\n1=B\n2=a\n[A]\nSort=1\nList=0\nCaption=x\n[B]\nSort=3\nList=0\n"));
        Profile profile = Load(path);
        // The repeat is the same section: the same Sort, the same editor.
        QCOMPARE(Rows(profile, VideoEditor), QStringList({"A|x|rw|text", "a|x|rw|text"}));
        QCOMPARE(Rows(profile, AdvancedEditor), QStringList{"B||rw|text"});
        QStringList asked;
        // Records each question as editor number plus name: A once in video (0), B in advanced
        // (2), and never the repeat 'a'.
        profile.setTexts([&asked](int editor, const QString &name) -> QString {
            asked.append(QString::number(editor) + name);
            return name + QStringLiteral(" shown");
        });
        QCOMPARE(asked, QStringList({"0A", "2B"}));
        // The repeat at index 2 takes the text given for its first listing.
        QCOMPARE(profile.parameters().at(2).text, QStringLiteral("A shown"));
        QVERIFY(profile.save(path).ok());
        // Keys a section lacked (Value for both, Caption for B) are written right after its
        // header, keys it had are changed where they stand, and every line end becomes CRLF once
        // the file is rewritten.
        QCOMPARE(ReadFile(path), QByteArray("[Main]\r\nPara=3\r\n0=A\r\n1=B\r\n2=a\r\n[A]\r\nValue=A shown\r\nSort=1\r\n"
                                            "List=0\r\nCaption=A shown\r\n[B]\r\nValue=B shown\r\nCaption=B shown\r\n"
                                            "Sort=3\r\nList=0\r\n"));
    }

    void saveWalksOnlyTheParametersTheFileHolds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        // One name listed under Para=2147483647: the texts are asked for once, and the save adds
        // only Index=1 for 'y' after A's header while Para keeps its value.
        QVERIFY(WriteFile(path, "[Main]\nPara=2147483647\n0=A\n[A]\nSort=1\nCaption=x,y,\n"));
        Profile profile = Load(path);
        QCOMPARE(profile.parameters().size(), 1);
        int asked = 0;
        profile.setTexts([&asked](int, const QString &) {
            ++asked;
            return QStringLiteral("y");
        });
        QCOMPARE(asked, 1);
        QVERIFY(profile.save(path).ok());
        QCOMPARE(ReadFile(path), QByteArray("[Main]\r\nPara=2147483647\r\n0=A\r\n[A]\r\nIndex=1\r\nSort=1\r\nCaption=x,y,\r\n"));
    }

    // Every read used to search the file from its top; a profile this size
    // took seconds and a larger one froze the window.
    void manyParameters_loadAndSaveWhole()
    {
        constexpr int count = 2000;
        QByteArray names = "[Main]\r\nType=mkv\r\nPara=" + QByteArray::number(count) + "\r\n";
        QByteArray sections;
        for (int n = 0; n < count; ++n) {
            const QByteArray name = "Parameter " + QByteArray::number(n);
            names += QByteArray::number(n) + "=" + name + "\r\n";
            // Sort cycles 1, 2, 3, so parameter n goes to editor n%3; even n are pick lists with
            // Index n%4/2, giving 0 for 0, 4, 8 and 1 for 2, 6, 10, while odd n are text. So 1998
            // lands in video showing 'high', and 1997 in advanced as text.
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
        Profile profile = Load(path);
        // The time is only printed, never checked.
        qDebug("%d parameters loaded in %lld ms", count, qint64(clock.elapsed()));
        QCOMPARE(profile.outputExtension(), QStringLiteral(".mkv"));
        QCOMPARE(profile.shownCount(), count);
        QCOMPARE(Rows(profile, VideoEditor).first(), QStringLiteral("Parameter 0|low|rw|list:low;high"));
        QCOMPARE(Rows(profile, AudioEditor).first(), QStringLiteral("Parameter 1|text 1|rw|text"));
        QCOMPARE(Rows(profile, AdvancedEditor).last(), QStringLiteral("Parameter 1997|text 1997|rw|text"));
        QCOMPARE(Rows(profile, VideoEditor).last(), QStringLiteral("Parameter 1998|high|rw|list:low;high"));

        // Every choice flipped, saved, and read back.
        profile.setTexts([&profile](int, const QString &name) {
            // mid(10) strips the ten characters of 'Parameter ' to get n, which is also the
            // position in parameters() because each name is listed once, in order.
            const ProfileParameter &p = profile.parameters().at(name.mid(10).toInt());
            if (!p.pickList)
                return p.text;
            return p.text == QLatin1String("low") ? QStringLiteral("high") : QStringLiteral("low");
        });
        QVERIFY(profile.save(path).ok());
        const Profile again = Load(path);
        for (int editor : {VideoEditor, AudioEditor, AdvancedEditor})
            QCOMPARE(Rows(again, editor), Rows(profile, editor));
    }

    void saveAsReplacesTargetAndLeavesSource()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("source.kvp"));
        const QString target = dir.filePath(QStringLiteral("my copy.kvp"));
        QVERIFY(WriteFile(source, SampleProfile));
        QVERIFY(WriteFile(target, "[Main]\r\nType=old\r\n"));
        Profile profile = Load(source);
        SetShown(profile, QStringLiteral("Volumn"), QStringLiteral("100%"));

        // The target's old content is replaced by the source's file with the new texts, and the
        // source stays as it was.
        QVERIFY(profile.saveAs(target).ok());
        QCOMPARE(ReadFile(source), SampleProfile);
        QByteArray expected = SampleProfile;
        // Volumn drops to Index 0 for '100%', and Deinterlace, still on its first caption, gains
        // an explicit Index=0.
        expected.replace("Value=,volume=1.5,\r\nIndex=1\r\n", "Value=,volume=1.5,\r\nIndex=0\r\n");
        expected.replace("[Deinterlace]\r\n", "[Deinterlace]\r\nIndex=0\r\n");
        QCOMPARE(ReadFile(target), expected);

        // A copy that cannot be written says so; a source gone since the load
        // does nothing.
        QVERIFY(!profile.saveAs(dir.filePath(QStringLiteral("no-folder/x.kvp"))).ok());
        QVERIFY(QFile::remove(source));
        QVERIFY(WriteFile(target, "[Main]\r\nType=old\r\n"));
        // With the source deleted, saveAs still reports ok and leaves the target's old text
        // untouched.
        QVERIFY(profile.saveAs(target).ok());
        QCOMPARE(ReadFile(target), QByteArray("[Main]\r\nType=old\r\n"));
    }
};

// Generates a main that runs every slot without a GUI application; the moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
