/*
 * Checks how a task's output path is chosen and how partial encoder files are made and cleaned up.
 * It builds real files, folders and symbolic links in a temporary folder, then calls
 * taskOutputPath, inputTargets, isPathTaken, makePartialOutput, removePartialOutput and
 * removeStalePartials. Each data-driven case fills an OutputNaming with absolute paths under that
 * folder, so the expected relative path is compared after the same root is put in front of it. The
 * batch cases add two sets to the naming: paths the batch already wrote, and the inputs of other
 * tasks. They check that both block a name whatever the overwrite rule. The partial cases check
 * which leftovers are removed and that links are never followed.
 */
#include "engine/OutputNaming.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The output folder "out/" and the input folder "in/" live in one temporary
// folder; names in `existing` are made (with their own text as content)
// before the name is chosen. "in/" names the input folder.
namespace {

// The tree the batch naming tables work in: "in/clip.avi", an empty "out/",
// "alias" as a link to "out/", and the given files, each holding its name.
bool MakeNamingTree(const QString &root, const QStringList &existing)
{
    // Each step short-circuits, so the first failure returns false and the caller's QVERIFY stops
    // the row before any naming is tried. "alias" is made as a link to root's "out", so
    // "alias/clip.mp4" and "out/clip.mp4" reach the same file.
    if (!QDir(root).mkpath(QStringLiteral("in")) || !QDir(root).mkpath(QStringLiteral("out"))
        || !QFile::link(root + QStringLiteral("out"), root + QStringLiteral("alias"))
        || !TestSupport::WriteFile(root + QStringLiteral("in/clip.avi"), "input"))
        return false;
    // Each file holds its own relative name as content, so the files stay distinguishable from one
    // another and from "in/clip.avi", which holds "input".
    for (const QString &name : existing) {
        if (!TestSupport::WriteFile(root + name, name.toUtf8()))
            return false;
    }
    // An empty list leaves only the input, the empty output folder and the link.
    return true;
}

// The naming of a task of "in/clip.avi" into "out/" as ".mp4".
OutputNaming NamingFor(const QString &root, const QString &newName, int taskNumber, bool renameExisting)
{
    // Every path is absolute under root. outputDir keeps its trailing slash because rows compare
    // results as root plus a relative name.
    OutputNaming naming;
    naming.outputDir = root + QStringLiteral("out/");
    naming.newName = newName;
    // Both extensions are ".mp4", so in the batch tables the typed and the profile extension
    // always agree and only the name, number and rule vary.
    naming.newExt = naming.currentExt = QStringLiteral(".mp4");
    naming.inputFile = root + QStringLiteral("in/clip.avi");
    naming.taskNumber = taskNumber;
    // true is the not-overwrite rule: an existing file is kept and the new output numbered. false
    // is overwrite, as the outputPath table rows show.
    naming.renameExisting = renameExisting;
    return naming;
}

} // namespace

// QTest runs each slot in turn. Every *_data slot fills a table whose rows are fed, one at a time,
// to the slot of the same name without the suffix.
class TestOutputNaming final : public QObject
{
    Q_OBJECT
private slots:
    void outputPath_data()
    {
        // Paths in the table are relative, so rows do not depend on where the temporary folder
        // lies. The test slot puts root in front of each.
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("input");        // relative to the temporary folder
        QTest::addColumn<QString>("outputDir");    // relative, ends with "/"
        QTest::addColumn<QString>("newFilename");
        QTest::addColumn<QString>("newExt");
        QTest::addColumn<QString>("currentExt");
        QTest::addColumn<int>("taskNumber");
        QTest::addColumn<bool>("renameExisting");
        QTest::addColumn<QString>("expected");     // relative

        const QStringList none;
        // With newExt empty the output takes currentExt; a typed newExt wins over currentExt, as
        // the next row shows with ".mkv" over ".mp4".
        QTest::newRow("free name takes the profile's extension")
            << none << "in/clip.avi" << "out/" << "clip" << "" << ".mp4" << 3 << true << "out/clip.mp4";
        QTest::newRow("a typed extension names the output, not the profile's")
            << none << "in/clip.avi" << "out/" << "clip" << ".mkv" << ".mp4" << 3 << true << "out/clip.mkv";
        // The number suffix starts at taskNumber: "clip.mp4" taken with task 3 and not-overwrite
        // gives "clip_3.mp4".
        QTest::newRow("existing output renamed under not-overwrite")
            << QStringList{"out/clip.mp4"} << "in/clip.avi" << "out/" << "clip" << ".mp4" << ".mp4" << 3 << true
            << "out/clip_3.mp4";
        QTest::newRow("existing output kept as the target under overwrite")
            << QStringList{"out/clip.mp4"} << "in/clip.avi" << "out/" << "clip" << ".mp4" << ".mp4" << 3 << false
            << "out/clip.mp4";
        // The input is "in/clip.mp4" and the output folder is "in/", so the plain target is the
        // input itself. It is numbered "clip_3" even though renameExisting is false.
        QTest::newRow("output equal to the input is numbered even under overwrite")
            << none << "in/clip.mp4" << "in/" << "clip" << ".mp4" << ".mp4" << 3 << false << "in/clip_3.mp4";
        QTest::newRow("numbered name keeps the typed extension")
            << QStringList{"out/clip.avi"} << "in/clip.avi" << "out/" << "clip" << ".avi" << ".flv" << 2 << true
            << "out/clip_2.avi";
        // Only the full name with the chosen extension counts: "clip.3gp" does not block
        // "clip.mp4".
        QTest::newRow("a free name under another type is not numbered")
            << QStringList{"out/clip.3gp"} << "in/clip.avi" << "out/" << "clip" << "" << ".mp4" << 2 << true
            << "out/clip.mp4";
        QTest::newRow("numbered name without a task extension takes the profile's")
            << QStringList{"out/clip.mp4"} << "in/clip.avi" << "out/" << "clip" << "" << ".mp4" << 1 << true
            << "out/clip_1.mp4";
        // Counting starts at the task number and climbs while a name is taken. Here "clip.mp4",
        // "clip_3" and "clip_4" are taken, so task 3 goes to "clip_5".
        QTest::newRow("taken numbered names are counted past")
            << QStringList{"out/clip.mp4", "out/clip_3.mp4", "out/clip_4.mp4"} << "in/clip.avi" << "out/" << "clip"
            << ".mp4" << ".mp4" << 3 << true << "out/clip_5.mp4";
        // Under overwrite a numbered name that is not the input may be replaced: "in/clip_3.mp4"
        // exists and is returned as the target.
        QTest::newRow("numbered name may replace under overwrite")
            << QStringList{"in/clip_3.mp4"} << "in/clip.mp4" << "in/" << "clip" << ".mp4" << ".mp4" << 3 << false
            << "in/clip_3.mp4";
        // "out/../in/" is the input's folder spelled another way. The result keeps the given
        // spelling, yet the target is still seen as the input and numbered.
        QTest::newRow("input reached through another spelling of its folder")
            << none << "in/clip.mp4" << "out/../in/" << "clip" << ".mp4" << ".mp4" << 1 << false << "out/../in/clip_1.mp4";
        // A trailing slash in "existing" makes a folder instead of a file. A folder named
        // "clip.mp4" blocks that name like a file would.
        QTest::newRow("a directory of that name counts as taken")
            << QStringList{"out/clip.mp4/"} << "in/clip.avi" << "out/" << "clip" << ".mp4" << ".mp4" << 1 << true
            << "out/clip_1.mp4";
    }
    void outputPath()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, input);
        QFETCH(QString, outputDir);
        QFETCH(QString, newFilename);
        QFETCH(QString, newExt);
        QFETCH(QString, currentExt);
        QFETCH(int, taskNumber);
        QFETCH(bool, renameExisting);
        QFETCH(QString, expected);

        // QTemporaryDir removes the whole tree when it goes out of scope at the end of each row.
        QTemporaryDir tmp;
        // root ends with a slash so the relative names from the table append directly.
        const QString root = tmp.path() + QLatin1Char('/');
        QDir(root).mkpath(QStringLiteral("in"));
        QDir(root).mkpath(QStringLiteral("out"));
        QVERIFY(TestSupport::WriteFile(root + input, "input"));
        for (const QString &name : existing) {
            // Names ending in "/" become folders and the rest become files, which lets the last
            // outputPath row put a folder where a file name would go.
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(root).mkpath(name));
            else
                QVERIFY(TestSupport::WriteFile(root + name, name.toUtf8()));
        }

        OutputNaming naming;
        naming.outputDir = root + outputDir;
        naming.newName = newFilename;
        naming.newExt = newExt;
        naming.currentExt = currentExt;
        naming.inputFile = root + input;
        naming.taskNumber = taskNumber;
        naming.renameExisting = renameExisting;
        // Under not-overwrite, a name already taken must yield a numbered result.
        QCOMPARE(taskOutputPath(naming), root + expected);
    }

    // A symbolic link named like the target and pointing at the input counts as the input.
    // "link.mp4" leads to "clip.mp4", so the name "link" is numbered "link_1".
    void renameRule_linkToInputIsTheInput()
    {
        QTemporaryDir tmp;
        const QString root = tmp.path() + QLatin1Char('/');
        QVERIFY(TestSupport::WriteFile(root + QStringLiteral("clip.mp4"), "input"));
        QVERIFY(QFile::link(root + QStringLiteral("clip.mp4"), root + QStringLiteral("link.mp4")));
        OutputNaming naming;
        naming.outputDir = root;
        naming.newName = QStringLiteral("link");
        naming.newExt = naming.currentExt = QStringLiteral(".mp4");
        naming.inputFile = root + QStringLiteral("clip.mp4");
        naming.taskNumber = 1;
        // inputFile, outputDir and extensions carry over into the next cases; only the fields set
        // below change.
        QCOMPARE(taskOutputPath(naming), root + QStringLiteral("link_1.mp4"));
        // Under overwrite, a plain name linked to the input is numbered, and a
        // numbered name that is the input itself is counted past.
        QVERIFY(TestSupport::WriteFile(root + QStringLiteral("clip_3.mp4"), "numbered input"));
        // "alias.mp4" links to the new input "clip_3.mp4".
        QVERIFY(QFile::link(root + QStringLiteral("clip_3.mp4"), root + QStringLiteral("alias.mp4")));
        naming.newName = QStringLiteral("alias");
        naming.inputFile = root + QStringLiteral("clip_3.mp4");
        naming.taskNumber = 3;
        // "alias_3.mp4" also reaches the input, so with task 3 both the plain name and the first
        // numbered name are the input, and counting climbs to "alias_4".
        QVERIFY(QFile::link(root + QStringLiteral("clip_3.mp4"), root + QStringLiteral("alias_3.mp4")));
        QCOMPARE(taskOutputPath(naming), root + QStringLiteral("alias_4.mp4"));
        // A link whose target is gone still holds its name.
        QVERIFY(QFile::link(root + QStringLiteral("gone.mp4"), root + QStringLiteral("other.mp4")));
        // "other.mp4" links to a "gone.mp4" that was never made.
        naming.newName = QStringLiteral("other");
        naming.taskNumber = 1;
        // With renameExisting true, the dangling link counts as an existing file that is kept, so
        // the name is numbered "other_1".
        naming.renameExisting = true;
        QCOMPARE(taskOutputPath(naming), root + QStringLiteral("other_1.mp4"));
    }

    // Targets this batch has written: never written again, whatever the
    // overwrite rule; files from before the batch follow the rule. "alias/" is
    // a link to "out/".
    void batchTargets_data()
    {
        // "existing" files are on disk from before the batch. "written" paths are recorded in
        // naming.written as targets this batch produced.
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("newFilename");
        QTest::addColumn<int>("taskNumber");
        QTest::addColumn<bool>("renameExisting");
        QTest::addColumn<QString>("expected");

        const QStringList none;
        // Under overwrite a file this batch wrote still blocks its name, unlike a file from before
        // the batch.
        QTest::newRow("written by the batch: numbered under overwrite")
            << none << QStringList{"out/clip.mp4"} << "clip" << 2 << false << "out/clip_2.mp4";
        QTest::newRow("written by the batch: numbered under not-overwrite")
            << none << QStringList{"out/clip.mp4"} << "clip" << 2 << true << "out/clip_2.mp4";
        // The batch's numbered outputs are skipped like taken files: "clip_2" and "clip_3" were
        // written, so task 2 goes to "clip_4".
        QTest::newRow("numbered names the batch wrote are counted past")
            << none << QStringList{"out/clip.mp4", "out/clip_2.mp4", "out/clip_3.mp4"} << "clip" << 2 << false
            << "out/clip_4.mp4";
        // The batch wrote only the plain name, so the numbered name from before the batch follows
        // the overwrite rule and is reused.
        QTest::newRow("a numbered name from before the batch is replaced under overwrite")
            << QStringList{"out/clip_2.mp4"} << QStringList{"out/clip.mp4"} << "clip" << 2 << false
            << "out/clip_2.mp4";
        QTest::newRow("a numbered name from before the batch is kept under not-overwrite")
            << QStringList{"out/clip_2.mp4"} << QStringList{"out/clip.mp4"} << "clip" << 2 << true
            << "out/clip_3.mp4";
        // A plain name that looks numbered is still plain. "clip_2" was written by the batch, so
        // task 3 appends its own number and gets "clip_2_3".
        QTest::newRow("another task's numbered name as a plain name")
            << none << QStringList{"out/clip.mp4", "out/clip_2.mp4"} << "clip_2" << 3 << false
            << "out/clip_2_3.mp4";
        // The record "in/../out/clip.mp4" still blocks "out/clip.mp4", so matching goes past how a
        // folder is spelled.
        QTest::newRow("the folder spelled another way")
            << none << QStringList{"in/../out/clip.mp4"} << "clip" << 2 << false << "out/clip_2.mp4";
        // The record through "alias/" still blocks "out/clip.mp4", so matching goes through the
        // link to the real folder.
        QTest::newRow("the folder reached through a link")
            << none << QStringList{"alias/clip.mp4"} << "clip" << 2 << false << "out/clip_2.mp4";
        // Neither record names "out/clip.mp4", so the plain name stays free.
        QTest::newRow("another name in the folder is free")
            << none << QStringList{"out/other.mp4", "in/clip.mp4"} << "clip" << 2 << false << "out/clip.mp4";
    }
    void batchTargets()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, written);
        QFETCH(QString, newFilename);
        QFETCH(int, taskNumber);
        QFETCH(bool, renameExisting);
        QFETCH(QString, expected);

        QTemporaryDir tmp;
        const QString root = tmp.path() + QLatin1Char('/');
        // existing holds only files from before the batch; the written ones are handled below.
        QVERIFY(MakeNamingTree(root, existing));
        OutputNaming naming = NamingFor(root, newFilename, taskNumber, renameExisting);
        for (const QString &name : written) {
            // Under not-overwrite the batch's outputs are also on disk; the
            // batch's own record must suffice either way.
            if (renameExisting)
                QVERIFY(TestSupport::WriteFile(root + name, "written"));
            // Paths go into the record as spelled in the table, so the "in/../out/" and "alias/"
            // rows test that matching looks past the spelling.
            naming.written.add(root + name);
        }
        QCOMPARE(taskOutputPath(naming), root + expected);
    }

    // The inputs of the batch's other tasks: never a target, whatever the
    // overwrite rule; other files from before the batch follow the rule.
    // "alias/" is a link to "out/"; "in/link.mp4" is a link to "out/clip.mp4".
    void batchInputs_data()
    {
        QTest::addColumn<QStringList>("existing");  // files that are no task's input
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("taskNumber");
        QTest::addColumn<bool>("renameExisting");
        QTest::addColumn<QString>("expected");

        const QStringList none;
        // Another task's input blocks the name even under overwrite, where a file from before the
        // batch would be replaced.
        QTest::newRow("another task's input: numbered under overwrite")
            << none << QStringList{"out/clip.mp4"} << 2 << false << "out/clip_2.mp4";
        QTest::newRow("numbered names that are inputs are counted past")
            << none << QStringList{"out/clip.mp4", "out/clip_2.mp4", "out/clip_3.mp4"} << 2 << false
            << "out/clip_4.mp4";
        // Under not-overwrite, "clip_2" is blocked as a kept file and "clip_3" as an input, so
        // task 2 goes to "clip_4".
        QTest::newRow("under not-overwrite too")
            << QStringList{"out/clip_2.mp4"} << QStringList{"out/clip.mp4", "out/clip_3.mp4"} << 2 << true
            << "out/clip_4.mp4";
        QTest::newRow("a numbered name from before the batch is replaced under overwrite")
            << QStringList{"out/clip_2.mp4"} << QStringList{"out/clip.mp4"} << 2 << false << "out/clip_2.mp4";
        QTest::newRow("the folder spelled another way")
            << none << QStringList{"in/../out/clip.mp4"} << 2 << false << "out/clip_2.mp4";
        QTest::newRow("the folder reached through a link")
            << none << QStringList{"alias/clip.mp4"} << 2 << false << "out/clip_2.mp4";
        // "in/link.mp4" is made by the test slot as a link to "out/clip.mp4". An input reached
        // through a link blocks the file the link leads to.
        QTest::newRow("an input that links to the target")
            << QStringList{"out/clip.mp4"} << QStringList{"in/link.mp4"} << 2 << false << "out/clip_2.mp4";
        // An input with the same name in another folder does not block the target.
        QTest::newRow("an input of that name in another folder")
            << none << QStringList{"in/clip.mp4"} << 2 << false << "out/clip.mp4";
    }
    void batchInputs()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, inputs);
        QFETCH(int, taskNumber);
        QFETCH(bool, renameExisting);
        QFETCH(QString, expected);

        QTemporaryDir tmp;
        const QString root = tmp.path() + QLatin1Char('/');
        QVERIFY(MakeNamingTree(root, existing));
        // Made after MakeNamingTree so "in/" exists. It dangles unless a row's existing list makes
        // "out/clip.mp4".
        QVERIFY(QFile::link(root + QStringLiteral("out/clip.mp4"), root + QStringLiteral("in/link.mp4")));
        // The task's own input is listed with the others, as a batch would list every task's
        // input.
        QStringList inputFiles{root + QStringLiteral("in/clip.avi")};
        for (const QString &name : inputs) {
            // An input already present on disk is not written again. This keeps the link row from
            // writing through "in/link.mp4" into the user's "out/clip.mp4".
            if (!isPathTaken(root + name))
                QVERIFY(TestSupport::WriteFile(root + name, "another task's input"));
            inputFiles << root + name;
        }

        OutputNaming naming = NamingFor(root, QStringLiteral("clip"), taskNumber, renameExisting);
        // inputTargets builds, from every listed input, the set that taskOutputPath treats as
        // never a target.
        naming.inputs = inputTargets(inputFiles);
        QCOMPARE(taskOutputPath(naming), root + expected);
    }

    // Only hidden partial files of ours whose process has gone are removed.
    // "$PID" is this test's process id; 999999999 is beyond any process id.
    void stalePartials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        // The accepted shape, as these rows show: a leading dot, any name, ".part-", a decimal
        // process id of a process that is not running, then at most one extension.
        QTest::newRow("left by a process that has gone") << ".clip.part-999999999.mp4" << true;
        QTest::newRow("gone, no extension") << ".clip.part-999999999" << true;
        QTest::newRow("gone, dots and blanks in the name") << ".my clip.v2.part-999999999.mkv" << true;
        QTest::newRow("this running process's") << ".clip.part-$PID.mp4" << false;
        QTest::newRow("another running process's") << ".clip.part-1.mp4" << false;
        QTest::newRow("not a process id") << ".notes.part-x.txt" << false;
        // Process id 0 never counts as gone, so the file is kept.
        QTest::newRow("process id 0") << ".clip.part-0.mp4" << false;
        // Twenty digits is not taken as a process id, so the file is kept.
        QTest::newRow("too long for a process id") << ".clip.part-99999999999999999999.mp4" << false;
        QTest::newRow("not hidden") << "clip.part-999999999.mp4" << false;
        QTest::newRow("more after the extension") << ".clip.part-999999999.mp4.bak" << false;
        QTest::newRow("a plain output") << "clip.mp4" << false;
    }
    void stalePartials()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        // $PID is replaced before the file is made, so the row can name this very process.
        name.replace(QStringLiteral("$PID"), QString::number(QCoreApplication::applicationPid()));
        QTemporaryDir tmp;
        const QString dir = tmp.path() + QLatin1Char('/');
        QVERIFY(TestSupport::WriteFile(dir + name, "partial"));
        // kept.mp4 is an ordinary output beside the partial and must survive every row.
        QVERIFY(TestSupport::WriteFile(dir + QStringLiteral("kept.mp4"), "kept"));
        removeStalePartials(dir);
        // Passes when the file is gone exactly in the rows marked removed.
        QCOMPARE(!QFileInfo::exists(dir + name), removed);
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("kept.mp4")));
    }

    // What is not a regular file is never ours, whatever its name.
    void stalePartials_notFiles()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.path() + QLatin1Char('/');
        // A folder and a symbolic link both carry a name that would match for a gone process.
        QVERIFY(QDir(dir).mkpath(QStringLiteral(".folder.part-999999999.mp4")));
        QVERIFY(TestSupport::WriteFile(dir + QStringLiteral("target.mp4"), "a user's file"));
        QVERIFY(QFile::link(dir + QStringLiteral("target.mp4"), dir + QStringLiteral(".link.part-999999999.mp4")));
        removeStalePartials(dir);
        QVERIFY(QFileInfo(dir + QStringLiteral(".folder.part-999999999.mp4")).isDir());
        QVERIFY(QFileInfo(dir + QStringLiteral(".link.part-999999999.mp4")).isSymLink());
        // The link's target still holds its content, so removal neither deleted through the link
        // nor followed it.
        QCOMPARE(TestSupport::ReadFile(dir + QStringLiteral("target.mp4")), QByteArray("a user's file"));
        // A folder that is missing is not an error.
        removeStalePartials(dir + QStringLiteral("missing/"));
    }

    // The encoder's file lies in a new folder of the user's own beside the
    // target, under the target's name, and goes with its folder.
    void partialOutput_isPrivate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("extension kept last") << "clip.mp4";
        QTest::newRow("no extension") << "clip";
        // 251 letters plus ".mkv" makes 255 characters, the most many file systems allow in one
        // name.
        QTest::newRow("the longest name a folder takes") << QString(251, QLatin1Char('n')) + QStringLiteral(".mkv");
    }
    void partialOutput_isPrivate()
    {
        QFETCH(QString, name);
        QTemporaryDir tmp;
        const QString target = tmp.filePath(name);
        // The number given appears in the folder name after the prefix that the check below
        // expects.
        const Result<QString> made = makePartialOutput(target, 42);
        QVERIFY2(made.ok(), qPrintable(made.reason()));
        const QString first = *made;
        // A second call for the same target must give a different folder, so two partials of one
        // target never share a place.
        const QString second = makePartialOutput(target, 42).value();
        // The partial file keeps the target's own name, with its extension last.
        QCOMPARE(QFileInfo(first).fileName(), name);
        const QFileInfo folder(QFileInfo(first).path());
        // The folder sits directly in the target's folder, not deeper.
        QCOMPARE(folder.path(), tmp.path());
        QVERIFY2(folder.fileName().startsWith(QStringLiteral(".kelvane.part-42-")), qPrintable(folder.fileName()));
        QVERIFY(folder.isDir() && !folder.isSymLink());
        // Masking away the owner and user bits must leave nothing, so no group or other permission
        // is set.
        QCOMPARE(folder.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                          | QFile::WriteUser | QFile::ExeUser),
                 QFile::Permissions());
        // The second call gave a folder other than the first one.
        QVERIFY(QFileInfo(second).path() != folder.filePath());
        // Nothing may be written there before the encoder does.
        QVERIFY(!isPathTaken(first));
        // Stands in for the encoder writing the partial into the first folder.
        QVERIFY(TestSupport::WriteFile(first, "encoded"));
        // Removing each partial takes its folder along, so the temporary folder ends empty, hidden
        // entries included.
        removePartialOutput(first);
        removePartialOutput(second);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void partialOutput_inAFolderNotWritable()
    {
        // On Linux /proc is the kernel's process file system, where no folder can be made, so the
        // call must fail and give a reason.
        const Result<QString> made = makePartialOutput(QStringLiteral("/proc/clip.mp4"), 42);
        QVERIFY(!made.ok());
        QVERIFY(!made.reason().isEmpty());
    }

    // A folder left by a killed run goes with all it holds; a link in it is
    // removed, never followed.
    void stalePartialFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        // The folder pattern: a leading dot, the prefix, a process id, a dash, then a suffix.
        // Without the suffix, or without the dot, the folder is kept.
        QTest::newRow("left by a process that has gone") << ".kelvane.part-999999999-a1B2c3" << true;
        QTest::newRow("this running process's") << ".kelvane.part-$PID-a1B2c3" << false;
        QTest::newRow("not our pattern") << ".kelvane.part-999999999" << false;
        QTest::newRow("a user's folder") << "kelvane.part-999999999-a1B2c3" << false;
    }
    void stalePartialFolders()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        name.replace(QStringLiteral("$PID"), QString::number(QCoreApplication::applicationPid()));
        QTemporaryDir tmp;
        const QString dir = tmp.path() + QLatin1Char('/');
        // The folder holds a partial file, a link to a user's file beside it, and a link up to the
        // temporary folder itself. Following either link would destroy the user's file or the
        // whole tree.
        QVERIFY(QDir(dir).mkpath(name));
        QVERIFY(TestSupport::WriteFile(dir + name + QStringLiteral("/clip.mp4"), "partial"));
        QVERIFY(TestSupport::WriteFile(dir + QStringLiteral("elsewhere.mp4"), "a user's file"));
        QVERIFY(QFile::link(dir + QStringLiteral("elsewhere.mp4"), dir + name + QStringLiteral("/link.mp4")));
        QVERIFY(QFile::link(tmp.path(), dir + name + QStringLiteral("/up")));
        removeStalePartials(dir);
        QCOMPARE(!QFileInfo::exists(dir + name), removed);
        // Whether or not the folder was removed, the file outside it keeps its content.
        QCOMPARE(TestSupport::ReadFile(dir + QStringLiteral("elsewhere.mp4")), QByteArray("a user's file"));
    }
};

// Builds main with a QCoreApplication and no GUI, then runs every slot of the class.
QTEST_GUILESS_MAIN(TestOutputNaming)
#include "tst_outputnaming.moc"
