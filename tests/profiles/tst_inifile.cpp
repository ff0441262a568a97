/*
 * Tests IniFile, which reads and writes INI text by section and key through Result-returning
 * calls. read loads a file, and a missing file gives an empty one. The read calls look up the
 * first matching key under the first header of a section. The write calls change the lines in
 * memory, and save writes them back with CRLF line ends, replacing the file whole. Files are set
 * up with TestSupport's WriteFile, their raw bytes are checked with ReadFile, and expected output
 * is built with Crlf. The rules pinned down include: case folding for ASCII only, where a section
 * body ends, reading that ignores the locale, whole-file replacement, refusing text that would
 * break a line, and not writing when nothing changed.
 */
#include "profiles/IniFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

class TestIniFile final : public QObject
{
    Q_OBJECT

    static QByteArray Crlf(const QStringList &lines)
    {
        // Every line ends in CRLF, the last one included, which is the exact form save writes.
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += line.toUtf8() + "\r\n";
        return bytes;
    }

private slots:
    void readString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // "<def>" marks "not found", so an empty value and a missing key can be told apart.
        const QString def = QStringLiteral("<def>");
        QTest::newRow("plain key") << "[S]\nK=v\n" << "S" << "K" << "v";
        QTest::newRow("section and key ignore ASCII case") << "[MAIN]\nPARA=3\n" << "Main" << "Para" << "3";
        // The two letters differ only in case but lie outside ASCII, so they are not folded and
        // the lookup fails.
        QTest::newRow("non-ASCII letters are not folded") << "[S]\n\u00E4=1\n" << "S" << "\u00C4" << def;
        // Keys are compared whole, so a key that merely ends in the text searched for does not
        // match.
        QTest::newRow("longer key ending in the key is not it") << "[S]\nAudioValue=1\nValue=2\n" << "S" << "Value" << "2";
        QTest::newRow("key that ends in the key's text is not it") << "[S]\n10=A\n0=B\n" << "S" << "0" << "B";
        // Blanks before '=' belong to the key, so the key here is "Sort " and "Sort" finds
        // nothing.
        QTest::newRow("blanks around = are part of the key") << "[S]\nSort = 1\n" << "S" << "Sort" << def;
        QTest::newRow("line without = is skipped") << "[S]\nK\nK=2\n" << "S" << "K" << "2";
        QTest::newRow("first of two wins") << "[S]\nK=1\nK=2\n" << "S" << "K" << "1";
        // The line is split at its first '=', so later '=' signs stay in the value.
        QTest::newRow("value holding =") << "[S]\ncmd=-vf a=b\n" << "S" << "cmd" << "-vf a=b";
        QTest::newRow("empty value") << "[S]\nK=\n" << "S" << "K" << "";
        // Only a line that starts with '[' is a header; a '[' inside a value neither ends the body
        // nor starts a section.
        QTest::newRow("value holding [ reads whole") << "[S]\nOut=/video/[2024]/\n" << "S" << "Out" << "/video/[2024]/";
        QTest::newRow("key below a value holding [") << "[S]\nOut=/video/[2024]/\nNext=x\n" << "S" << "Next" << "x";
        QTest::newRow("value naming a section is not its header")
            << "[Main]\nDir=/v/[Other]/\nK=main\n[Other]\nK=other\n" << "Other" << "K" << "other";
        QTest::newRow("body ends at the next header") << "[A]\n[B]\nK=1\n" << "A" << "K" << def;
        QTest::newRow("key of another section") << "[A]\nK=1\n[B]\nJ=2\n" << "B" << "K" << def;
        QTest::newRow("absent section") << "[A]\nK=1\n" << "Z" << "K" << def;
        // A lone CR also ends a line.
        QTest::newRow("CR-only line ends") << "[S]\rK=v\r" << "S" << "K" << "v";
        QTest::newRow("semicolon line is ordinary") << "[S]\n;K=1\n" << "S" << ";K" << "1";
        // In this row and the next, the section name ends at the line's last ']', and any text
        // after it is ignored.
        QTest::newRow("header with text after it") << "[S] ; note\nK=v\n" << "S" << "K" << "v";
        QTest::newRow("section name holding ]") << "[a]b]\nK=v\n" << "a]b" << "K" << "v";
        // A second [S] header further down is not read, so B is never found.
        QTest::newRow("only the first header of a section is read") << "[S]\nA=1\n[T]\n[S]\nB=2\n" << "S" << "B" << def;
        // Any line starting with '[' ends the body, even one with no closing ']'.
        QTest::newRow("line starting with [ ends the body") << "[S]\n[not closed\nK=1\n" << "S" << "K" << def;
        // Keys above the first header belong to no section.
        QTest::newRow("key before any header") << "K=1\n[S]\n" << "S" << "K" << def;
    }
    void readString()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        QVERIFY(WriteFile(path, text.toUtf8()));
        // value() unwraps the Result; these files are readable, so read succeeds.
        const IniFile ini = IniFile::read(path).value();
        QCOMPARE(ini.readString(section, key, QStringLiteral("<def>")), expected);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("asInteger");   // default 7
        QTest::addColumn<int>("asBool");      // 1 true, 0 false, -1 the default (checked both ways)
        QTest::addColumn<double>("asFloat");  // default 0.25

        QTest::newRow("one") << "1" << 1 << 1 << 1.0;
        QTest::newRow("zero") << "0" << 0 << 0 << 0.0;
        // Any nonzero integer, negative ones included, reads as true.
        QTest::newRow("minus one") << "-1" << -1 << 1 << -1.0;
        QTest::newRow("two") << "2" << 2 << 1 << 2.0;
        QTest::newRow("minus five") << "-5" << -5 << 1 << -5.0;
        QTest::newRow("plus sign") << "+4" << 4 << 1 << 4.0;
        // TRUE and false are recognised as booleans in any case, but not as numbers; "yes" is
        // neither.
        QTest::newRow("TRUE") << "TRUE" << 7 << 1 << 0.25;
        QTest::newRow("false") << "false" << 7 << 0 << 0.25;
        QTest::newRow("yes") << "yes" << 7 << -1 << 0.25;
        QTest::newRow("empty") << "" << 7 << -1 << 0.25;
        QTest::newRow("letters") << "abc" << 7 << -1 << 0.25;
        // A blank on either side makes the text unreadable as a number.
        QTest::newRow("trailing blank") << "12 " << 7 << -1 << 0.25;
        QTest::newRow("leading blank") << " 12" << 7 << -1 << 0.25;
        // 2^32 does not fit an int, so readInteger falls back to 7, while readBool sees a nonzero
        // number and readFloat reads it whole.
        QTest::newRow("beyond 32 bits") << "4294967296" << 7 << 1 << 4294967296.0;
        // "1.5" is no integer but reads as a nonzero float. "1,5" is refused even under the German
        // locale, and "0.0" is false.
        QTest::newRow("decimal point") << "1.5" << 7 << 1 << 1.5;
        QTest::newRow("decimal comma") << "1,5" << 7 << -1 << 0.25;
        QTest::newRow("zero point zero") << "0.0" << 7 << 0 << 0.0;
    }
    void conversions()
    {
        QFETCH(QString, value);
        QFETCH(int, asInteger);
        QFETCH(int, asBool);
        QFETCH(double, asFloat);
        // A locale whose decimal separator is "," must not change what is read.
        const QLocale saved;
        // German uses ',' as its decimal separator, which is what makes the "1,5" and "1.5" rows
        // meaningful.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        QVERIFY(WriteFile(path, "[S]\r\nK=" + value.toUtf8() + "\r\n"));
        const IniFile ini = IniFile::read(path).value();
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), asInteger);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), false), asBool == -1 ? false : asBool == 1);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true), asBool == -1 ? true : asBool == 1);
        QCOMPARE(ini.readFloat(QStringLiteral("S"), QStringLiteral("K"), 0.25), asFloat);
        QLocale::setDefault(saved);
    }

    // Two copies of the program saving the same preferences at once (copies
    // side by side in one folder): each save replaces the file whole, so a
    // reader meets one copy's file or the other's, never a mix or a part.
    void twoWritersAtOnce_neverLeaveAHalfFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Preferences.ini"));
        // The exact bytes one writer's save produces. The 20000-letter value makes a partly
        // written file large enough to be caught.
        const auto fileOf = [](char writer) {
            return Crlf({"[Main]", "Writer=" + QString(20000, QLatin1Char(writer))});
        };
        QVERIFY(WriteFile(path, fileOf('a')));
        std::atomic<int> failures = 0;
        // Each thread reads, writes and saves 150 times; the counter is atomic because both
        // threads add to it.
        const auto writer = [&](char letter) {
            for (int i = 0; i < 150; ++i) {
                Result<IniFile> ini = IniFile::read(path);
                if (!ini || !ini->writeString(QStringLiteral("Main"), QStringLiteral("Writer"),
                                              QString(20000, QLatin1Char(letter)))
                    || !ini->save())
                    ++failures;
            }
        };
        std::unique_ptr<QThread> first(QThread::create(writer, 'a'));
        std::unique_ptr<QThread> second(QThread::create(writer, 'b'));
        first->start();
        second->start();
        int seen = 0;
        // The main thread keeps reading while both threads run. Every snapshot must equal one
        // complete file, and a failure prints the size seen.
        while (!first->isFinished() || !second->isFinished()) {
            const QByteArray now = ReadFile(path);
            QVERIFY2(now == fileOf('a') || now == fileOf('b'), qPrintable(QString::number(now.size())));
            ++seen;
        }
        first->wait();
        second->wait();
        QCOMPARE(failures.load(), 0);
        // Makes sure at least one snapshot was checked before both threads finished.
        QVERIFY(seen > 0);
        QVERIFY(ReadFile(path) == fileOf('a') || ReadFile(path) == fileOf('b'));
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Preferences.ini"});
    }

    void missingKeysGiveDefaults()
    {
        QTemporaryDir dir;
        // A missing file reads successfully as an empty file, so every lookup gives its default.
        const IniFile ini = IniFile::read(dir.filePath(QStringLiteral("missing.ini"))).value();
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -3), -3);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true), true);
        QCOMPARE(ini.readFloat(QStringLiteral("S"), QStringLiteral("K"), 2.75), 2.75);
        QVERIFY(ini.lines().isEmpty());
    }

    void writesPlaceLinesAndSaveWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        // LF line ends on input; the save below must write CRLF.
        QVERIFY(WriteFile(path, "[Main]\nType=avi\nOut=/v/[x]/\nPara=1\n; kept as it is\n[Other]\nK=1\n"));
        IniFile ini = IniFile::read(path).value();
        QVERIFY(ini.writeString(QStringLiteral("MAIN"), QStringLiteral("type"), QStringLiteral("mkv")).ok());  // spelled as the caller spells it
        QVERIFY(ini.writeInteger(QStringLiteral("Main"), QStringLiteral("Para"), 2).ok());  // below a value holding "["
        QVERIFY(ini.writeString(QStringLiteral("Main"), QStringLiteral("New"), QStringLiteral("n")).ok());     // under the header
        QVERIFY(ini.writeBool(QStringLiteral("S"), QStringLiteral("A"), true).ok());   // new section at the end
        QVERIFY(ini.writeBool(QStringLiteral("S"), QStringLiteral("B"), false).ok());  // above A
        // What was written is read back before the save.
        QCOMPARE(ini.readString(QStringLiteral("main"), QStringLiteral("NEW"), QString()), QStringLiteral("n"));
        QCOMPARE(ini.readInteger(QStringLiteral("Main"), QStringLiteral("Para"), 0), 2);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("A"), false), true);
        QVERIFY(ini.save().ok());
        // Existing keys are rewritten in place. New keys go directly under their section's header,
        // so New sits above type and B above A. A new section is appended at the end, and the
        // comment line is kept.
        QCOMPARE(ReadFile(path), Crlf({"[Main]", "New=n", "type=mkv", "Out=/v/[x]/", "Para=2", "; kept as it is",
                                       "[Other]", "K=1", "[S]", "B=0", "A=1"}));
    }

    void roundTripKeepsUnicodeText()
    {
        QTemporaryDir dir;
        // A non-ASCII file name and value check that both the path and the contents survive the
        // round trip.
        const QString path = dir.filePath(QStringLiteral("pr\u00E9f\u00E9rences.ini"));
        const QString value = QStringLiteral("/vid\u00E9os/[2024] \u00DCbersicht/");
        {
            // The file does not exist yet; the first write creates [Main], and Profile, written
            // later, lands above OutputPath.
            IniFile ini = IniFile::read(path).value();
            QVERIFY(ini.writeString(QStringLiteral("Main"), QStringLiteral("OutputPath"), value).ok());
            QVERIFY(ini.writeInteger(QStringLiteral("Main"), QStringLiteral("Profile"), -12).ok());
            QVERIFY(ini.save().ok());
        }
        QCOMPARE(ReadFile(path), Crlf({"[Main]", "Profile=-12", "OutputPath=" + value}));
        const IniFile again = IniFile::read(path).value();
        QCOMPARE(again.readString(QStringLiteral("Main"), QStringLiteral("OutputPath"), QString()), value);
        QCOMPARE(again.readInteger(QStringLiteral("Main"), QStringLiteral("Profile"), 0), -12);
    }

    void latin1FileKeepsItsLetters()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        // The name's letters are stored as single bytes. Reading gives the letters of the
        // QStringLiteral, and the save writes them back through Crlf's UTF-8.
        QVERIFY(WriteFile(path, "[S]\r\nName=Gr\xF6\xDF" "e\r\n"));
        IniFile ini = IniFile::read(path).value();
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("Name"), QString()), QStringLiteral("Gr\u00F6\u00DFe"));
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")).ok());
        QVERIFY(ini.save().ok());
        QCOMPARE(ReadFile(path), Crlf({"[S]", "K=1", "Name=Gr\u00F6\u00DFe"}));
    }

    // Marks at the start of the file are not part of the first header, and
    // a write keeps them where they were.
    void byteOrderMarks_keepTheFirstSection_data()
    {
        QTest::addColumn<QByteArray>("marks");
        QTest::newRow("one mark") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF");
    }
    void byteOrderMarks_keepTheFirstSection()
    {
        QFETCH(QByteArray, marks);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Preferences.ini"));
        // The marks come before the header; the read must still find [Main].
        QVERIFY(WriteFile(path, marks + Crlf({"[Main]", "Output Path=/home/u/Videos/", "Profile=1"})));
        const QString main = QStringLiteral("Main");
        const QString outputPath = QStringLiteral("Output Path");
        {
            IniFile ini = IniFile::read(path).value();
            const QString stored = ini.readString(main, outputPath, QStringLiteral("<def>"));
            QCOMPARE(stored, QStringLiteral("/home/u/Videos/"));
            // Writing back the same path and changing Profile must keep the marks at the start of
            // the saved file.
            QVERIFY(ini.writeString(main, outputPath, stored).ok());
            QVERIFY(ini.writeInteger(main, QStringLiteral("Profile"), 2).ok());
            QVERIFY(ini.save().ok());
        }
        QCOMPARE(ReadFile(path), marks + Crlf({"[Main]", "Output Path=/home/u/Videos/", "Profile=2"}));
        QCOMPARE(IniFile::read(path).value().readString(main, outputPath, QString()), QStringLiteral("/home/u/Videos/"));
    }

    // A line break in a value would end the line early and let the rest be
    // read as further keys or sections.
    void textTheLineCannotHold_isRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QString main = QStringLiteral("Main");
        const QString key = QStringLiteral("Output Path");
        QTest::newRow("line feed forging a key")
            << main << key << QStringLiteral("/home/u/Videos\n[Main]\nProfile=5/");
        QTest::newRow("carriage return") << main << key << QStringLiteral("/a\rb/");
        QTest::newRow("CR LF") << main << key << QStringLiteral("/a\r\nb/");
        QTest::newRow("null character") << main << key << QStringLiteral("/a") + QChar(0) + QStringLiteral("b/");
        // A lone high surrogate has no encoding, so the line could not be written back faithfully.
        QTest::newRow("unpaired surrogate") << main << key << QStringLiteral("/a") + QChar(0xD800) + QStringLiteral("b/");
        // In a key, '=' would move the split point and a leading '[' would turn the line into a
        // header. Line breaks are refused in keys and sections alike.
        QTest::newRow("= in a key") << main << QStringLiteral("a=b") << QStringLiteral("v");
        QTest::newRow("key starting with [") << main << QStringLiteral("[x]") << QStringLiteral("v");
        QTest::newRow("line break in a key") << main << QStringLiteral("a\nb") << QStringLiteral("v");
        QTest::newRow("line break in a section") << QStringLiteral("S\n[T") << key << QStringLiteral("v");
    }
    void textTheLineCannotHold_isRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        const QByteArray original = "[Main]\r\nOutput Path=/old/\r\nProfile=1\r\n";
        QVERIFY(WriteFile(path, original));
        IniFile ini = IniFile::read(path).value();
        // The refused write returns a failing Result whose reason names the file. The stored lines
        // stay untouched, so the save writes back the original bytes.
        const Result<void> written = ini.writeString(section, key, value);
        QVERIFY2(!written, "the write must be refused");
        QVERIFY2(written.reason().contains(path), qPrintable(written.reason()));
        QCOMPARE(ini.readString(QStringLiteral("Main"), QStringLiteral("Output Path"), QString()), QStringLiteral("/old/"));
        QCOMPARE(ini.readInteger(QStringLiteral("Main"), QStringLiteral("Profile"), 0), 1);
        QVERIFY(ini.save().ok());
        QCOMPARE(ReadFile(path), original);
    }

    // Reads and unchanged writes leave the file as it is, byte for byte
    // (LF line ends, no final terminator), and never create a missing one.
    void saveWithoutChangeWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        // LF line ends and no final terminator, both of which a rewrite would change.
        const QByteArray original = "[S]\nK=1\nL=x";
        QVERIFY(WriteFile(path, original));
        // Making the file read-only means any real write would fail, so a successful save shows
        // that nothing was written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        {
            IniFile ini = IniFile::read(path).value();
            QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("L"), QString()), QStringLiteral("x"));
            // Writing the value the key already holds does not count as a change.
            QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")).ok());
            QVERIFY(ini.save().ok());
        }
        QCOMPARE(ReadFile(path), original);

        const QString missing = dir.filePath(QStringLiteral("missing.ini"));
        IniFile ini = IniFile::read(missing).value();
        // With no writes, saving never creates the missing file.
        QVERIFY(ini.save().ok());
        QVERIFY(!QFileInfo::exists(missing));
    }

    void failedWriteThrowsAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder that does not exist") << "no-such-folder/t.ini";
        QTest::newRow("path that is a folder") << "folder.ini";
        // Long enough that no temporary file can be made beside it: the write
        // fails while the old file is there to be kept.
        QTest::newRow("old file that cannot be replaced") << QString(250, QLatin1Char('n')) + QStringLiteral(".ini");
    }
    void failedWriteThrowsAndKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
        const QString path = dir.filePath(name);
        const QByteArray original = "[S]\r\nK=old\r\n";
        // Only the long-name row starts with 'n', and only that row gets an old file; for the
        // other rows, && skips WriteFile altogether.
        const bool hasOldFile = name.startsWith(QLatin1Char('n')) && WriteFile(path, original);

        IniFile ini = IniFile::read(path).value();
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new")).ok());
        // The save must fail with a reason naming the path, keep any old file byte for byte, and
        // leave no temporary file behind.
        const Result<void> saved = ini.save();
        QVERIFY2(!saved, "a failed write must say so");
        QVERIFY2(saved.reason().contains(path), qPrintable(saved.reason()));
        if (hasOldFile)
            QCOMPARE(ReadFile(path), original);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), hasOldFile ? 1 : 0);  // no temporary left
        // A second save after the failure returns success.
        QVERIFY(ini.save().ok());  // already released: nothing more happens
    }

    void unreadableFileThrowsAtCreate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        QVERIFY(WriteFile(path, "[S]\r\nK=1\r\n"));
        // Clearing every permission should make the file unreadable.
        QFile::setPermissions(path, QFileDevice::Permissions());
        // Some users can open files whatever their permissions; the test is skipped when this
        // probe succeeds.
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads files whatever their permissions");
        const Result<IniFile> ini = IniFile::read(path);
        // An unreadable file makes read fail, and the reason names the path, instead of giving an
        // empty file.
        QVERIFY2(!ini, "an unreadable file must fail");
        QVERIFY2(ini.reason().contains(path), qPrintable(ini.reason()));
    }
};

// These tests use no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
