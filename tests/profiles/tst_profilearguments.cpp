/*
 * Checks how encoderArguments turns a loaded profile and the editors' texts into the encoder's
 * argument list, and how splitArgumentText breaks a text into pieces. build writes each profile,
 * loads it, answers setTexts from 'editor|key|value' rows, compares the arguments and checks the
 * file was left unchanged. A second test counts the setTexts questions to show that a huge Para
 * only walks the names actually listed.
 */
#include "profiles/IniFile.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using TestSupport::ReadFile;
using TestSupport::Words;
using TestSupport::WriteFile;

class TestProfileArguments final : public QObject
{
    Q_OBJECT
private slots:
    // profile: the file's text ("\n" line ends; the store reads any).
    // shown: the editors' rows as "editor|key|value" (0 video, 1 audio, 2 advanced).
    void build_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("args");

        // Shared by the first rows: a two-choice list where caption B pairs with value 2.
        const QString list = QStringLiteral("[Main]\nPara=1\n0=P\n[P]\nSort=1\ncmd=-x\nCaption=A,B,\nValue=1,2,\n");
        QTest::newRow("list: value paired with the chosen caption") << list << QStringList{"0|P|B"} << Words(" -x 2");
        QTest::newRow("list: caption matched ignoring case") << list << QStringList{"0|P|b"} << Words(" -x 2");
        // A text matching no caption is passed as typed, so a custom size works.
        QTest::newRow("list: text that is no caption passes as it stands") << list << QStringList{"0|P|320x240"} << Words(" -x 320x240");
        QTest::newRow("list: no row passes nothing") << list << QStringList{} << Words("");
        // Without the final comma only A is a caption, so B matches nothing and passes as typed.
        QTest::newRow("list without its final comma loses the last caption")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=1\ncmd=-x\nCaption=A,B\nValue=1,2,\n" << QStringList{"0|P|B"} << Words(" -x B");
        // Value has a single item, so B has no value to pair with and its shown text goes instead.
        QTest::newRow("caption without a value item passes the shown text")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=1\ncmd=-x\nCaption=A,B,\nValue=1,\n" << QStringList{"0|P|B"} << Words(" -x B");
        // An empty value item drops the switch as well, not just its value.
        QTest::newRow("list: empty value item passes nothing")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=1\ncmd=-s\nCaption=Original Size,Custom Size,\nValue=,,\n"
            << QStringList{"0|P|Original Size"} << Words("");
        QTest::newRow("read-only list still maps its caption")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=1\nReadOnly=1\ncmd=-x\nCaption=A,B,\nValue=1,2,\n" << QStringList{"0|P|A"} << Words(" -x 1");
        // A read-only text ignores its row and passes the file's Value.
        QTest::newRow("read-only text passes the profile's value")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=1\nReadOnly=1\nList=0\ncmd=-vcodec\nCaption=H.264\nValue=libx264\n"
            << QStringList{"0|P|typed over"} << Words(" -vcodec libx264");
        QTest::newRow("editable text passes the shown text")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=1\nList=0\ncmd=-b:v\nCaption=800k\nValue=800k\n"
            << QStringList{"0|P|1200k"} << Words(" -b:v 1200k");
        // A Value of a lone backslash passes the switch alone, even with no row at all.
        QTest::newRow("backslash passes the switch alone")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=3\nReadOnly=1\nList=0\ncmd=-bitexact\nValue=\\\n"
            << QStringList{} << Words(" -bitexact ");
        // Without cmd nothing is passed, whatever the row says.
        QTest::newRow("missing cmd passes nothing")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=1\nList=0\n" << QStringList{"0|P|v"} << Words("");
        QTest::newRow("value holding = and blanks")
            << "[Main]\nPara=1\n0=P\n[P]\nSort=3\ncmd=-vf\nCaption=No,Yes,\nValue=,yadif=mode=0,\n"
            << QStringList{"2|P|Yes"} << Words(" -vf yadif=mode=0");
        // B and C have no Sort and take A's audio editor, so their texts come from the '1|' rows,
        // and the 'wrong' rows in other editors are never read.
        QTest::newRow("missing Sort reads the editor before, twice")
            << "[Main]\nPara=3\n0=A\n1=B\n2=C\n[A]\nSort=2\nList=0\ncmd=-a\n[B]\nList=0\ncmd=-b\n[C]\nList=0\ncmd=-c\n"
            << QStringList{"2|A|wrong", "0|B|wrong", "1|A|1", "1|B|2", "1|C|3"} << Words(" -a 1 -b 2 -c 3");
        // Sort=7 is out of range, so the first parameter reads the video editor.
        QTest::newRow("first parameter without a valid Sort reads video")
            << "[Main]\nPara=1\n0=A\n[A]\nSort=7\nList=0\ncmd=-a\n" << QStringList{"0|A|v"} << Words(" -a v");
        // Arguments follow the numbering under [Main], not the order of sections in the file.
        QTest::newRow("parameters in stored order")
            << "[Main]\nPara=2\n0=Audio Codec\n1=Video Codec\n"
               "[Video Codec]\nSort=1\nReadOnly=1\nList=0\ncmd=-vcodec\nValue=mpeg4\n"
               "[Audio Codec]\nSort=2\nReadOnly=1\nList=0\ncmd=-acodec\nValue=aac\n"
            << QStringList{} << Words(" -acodec aac -vcodec mpeg4");
        QTest::newRow("Para 0") << "[Main]\nPara=0\n0=P\n[P]\nSort=1\nList=0\ncmd=-x\n" << QStringList{"0|P|v"} << Words("");
        // The second listing of P adds nothing.
        QTest::newRow("a name listed twice passes its switch once")
            << "[Main]\nPara=3\n0=P\n1=Q\n2=P\n[P]\nSort=1\nList=0\ncmd=-x\n[Q]\nSort=1\nList=0\ncmd=-y\n"
            << QStringList{"0|P|v", "0|Q|w"} << Words(" -x v -y w");
        // Index 1 is missing, so only P at 0 and Q at 2 are read; the row with an empty key is
        // never matched.
        QTest::newRow("a gap in the names passes nothing for it")
            << "[Main]\nPara=3\n0=P\n2=Q\n[P]\nSort=1\nList=0\ncmd=-x\n[Q]\nSort=1\nList=0\ncmd=-y\n"
            << QStringList{"0|P|v", "0|Q|w", "0||z"} << Words(" -x v -y w");
        // The quote opened in T's text ends with that text, so '-c:v' stays a separate piece.
        QTest::newRow("a quote left open stays within its parameter")
            << "[Main]\nPara=2\n0=T\n1=C\n[T]\nSort=3\nList=0\ncmd=-metadata\n[C]\nSort=1\nList=0\ncmd=-c:v\n"
            << QStringList{"2|T|title=\"My clip", "0|C|mpeg4"} << QStringList{"-metadata", "title=My clip", "-c:v", "mpeg4"};
        // The quotes keep the blanks inside one piece and are themselves dropped.
        QTest::newRow("a value's quotes group its blanks")
            << "[Main]\nPara=1\n0=F\n[F]\nSort=3\nList=0\ncmd=-vf\n"
            << QStringList{"2|F|\"scale=320:240, fps=25\" -an"} << QStringList{"-vf", "scale=320:240, fps=25", "-an"};
        // A Para that is not a number counts as no parameters.
        QTest::newRow("Para not a number") << "[Main]\nPara=two\n0=P\n[P]\nSort=1\nList=0\ncmd=-x\n" << QStringList{"0|P|v"} << Words("");
    }
    void build()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, profile.toUtf8()));
        std::optional<Profile> loaded = Profile::load(path).value();
        QVERIFY(loaded);
        // Answers with what follows the first row whose 'editor|key|' prefix matches, else an
        // empty string; keys match case-sensitively here.
        loaded->setTexts([shown](int editor, const QString &key) {
            const QString prefix = QString::number(editor) + QLatin1Char('|') + key + QLatin1Char('|');
            for (const QString &row : shown) {
                if (row.startsWith(prefix))
                    return row.mid(prefix.size());
            }
            return QString();
        });
        QTEST(encoderArguments(*loaded), "args");
        QCOMPARE(ReadFile(path), profile.toUtf8());  // the profile is only read
    }

    // A count far beyond the names the file lists must not walk every index:
    // the editors are asked only about the parameters that are there.
    void parameterCountBeyondTheFile_walksOnlyWhatItHolds_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("args");
        // The gap rows expect three questions whether B sits at 3 or at 2147483646, so the number
        // of questions does not grow with the distance between indexes.
        QTest::newRow("largest count") << QByteArray("[Main]\nPara=2147483647\n0=A\n[A]\nSort=2\nList=0\ncmd=-a\n") << 1
                                       << Words(" -a v");
        QTest::newRow("count past a gap") << QByteArray("[Main]\nPara=100000\n0=A\n3=B\n[A]\nSort=2\nList=0\ncmd=-a\n"
                                                        "[B]\nList=0\ncmd=-b\n")
                                          << 3 << Words(" -a v -b v");
        QTest::newRow("one name far past the others")
            << QByteArray("[Main]\nPara=2147483647\n0=A\n2147483646=B\n[A]\nSort=2\nList=0\ncmd=-a\n"
                          "[B]\nList=0\ncmd=-b\n")
            << 3 << Words(" -a v -b v");
        // B is listed at 1, but Para=1 makes only index 0 a parameter.
        QTest::newRow("names past the count are not parameters")
            << QByteArray("[Main]\nPara=1\n0=A\n1=B\n[A]\nSort=2\nList=0\ncmd=-a\n[B]\nList=0\ncmd=-b\n") << 1 << Words(" -a v");
    }
    void parameterCountBeyondTheFile_walksOnlyWhatItHolds()
    {
        QFETCH(QByteArray, profile);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.kvp"));
        QVERIFY(WriteFile(path, profile));
        // Built straight from the file's IniFile read instead of through Profile::load.
        Profile loaded(IniFile::read(path).value());
        int asked = 0;
        loaded.setTexts([&asked](int, const QString &) {
            // Far more than the file could justify: stop the walk here rather
            // than let it run through two billion indexes.
            if (++asked > 1000)
                throw std::runtime_error("the walk goes past the parameters the file holds");
            return QStringLiteral("v");
        });
        QTEST(encoderArguments(loaded), "args");
        QTEST(asked, "asked");
    }

    void emptyProfileGivesEmptyArgs()
    {
        // A default-built Profile has no parameters and gives no arguments.
        QCOMPARE(encoderArguments(Profile()), QStringList());
    }

    void splitsArgumentTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("empty") << "" << QStringList();
        // Blanks and tabs both separate pieces, and leading or trailing runs add no empty pieces.
        QTest::newRow("runs of blanks and a tab") << "  -r   25\t-ac 2  " << QStringList({"-r", "25", "-ac", "2"});
        QTest::newRow("quotes group") << "\"scale=320:240, fps=25\"" << QStringList({"scale=320:240, fps=25"});
        // A quoted part inside a piece joins the text around it without breaking the piece.
        QTest::newRow("quote inside a piece") << "title=\"My clip\"x" << QStringList({"title=My clipx"});
        // A quoted empty string survives as an empty piece, unlike unquoted blanks.
        QTest::newRow("quoted empty kept") << "\"\" -an" << QStringList({"", "-an"});
        QTest::newRow("unclosed quote runs to the end of its text") << "title=\"a b" << QStringList({"title=a b"});
    }
    void splitsArgumentTexts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(splitArgumentText(text), pieces);
    }
};

QTEST_GUILESS_MAIN(TestProfileArguments)
#include "tst_profilearguments.moc"
