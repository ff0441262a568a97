/*
 * Runs the project's include-layer check script through `cmake -P`, passing the folder to scan and
 * the project's rules file, and judges it by exit status and merged output. Each data row writes
 * one source file into a fresh temporary tree beside a neighbour that obeys the rules, then
 * expects either a pass or one exact complaint line that never names the neighbour. Further tests
 * check that several violations are all reported and that the project's own source tree passes.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The build step that keeps each folder to the folders below it: run on a
// small tree of its own with the project's real rules, and on the project.
class TestLayerCheck final : public QObject
{
    Q_OBJECT

    struct CheckResult
    {
        // Stays false when the script times out, crashes or exits with a nonzero code.
        bool passed = false;
        QString output;
    };

    static CheckResult runCheck(const QString &sourceDir)
    {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        // Output and errors are merged, so a complaint is found whichever stream the script prints
        // it on.
        check.start(QStringLiteral(KELVANE_CMAKE_COMMAND),
                    {QStringLiteral("-DSOURCE_DIR=") + sourceDir,
                     QStringLiteral("-DRULES=" KELVANE_LAYER_RULES),
                     QStringLiteral("-P"), QStringLiteral(KELVANE_LAYER_CHECK)});
        // On a timeout the output holds only this reason, not anything the script printed.
        if (!check.waitForFinished(60000))
            return {false, QStringLiteral("the check did not finish: ") + check.errorString()};
        const QString output = QString::fromUtf8(check.readAll());
        return {check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0, output};
    }

    // Creates missing parent folders first, so a row's "platform/ui/ElidedLabel.cpp" gets
    // platform/ui/ made; a short write counts as failure.
    static bool writeSource(const QString &path, const QByteArray &text)
    {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

private slots:
    void includes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        // Empty: the tree passes; otherwise the line the check must print.
        QTest::addColumn<QString>("complaint");

        // Each complaint reads "file:line: #include "path": rule", with the rule listing the
        // folders that file's folder may include.
        QTest::newRow("an upward include")
            << "platform/PathText.cpp" << QByteArray("#include \"engine/TimeText.h\"\n")
            << "platform/PathText.cpp:1: #include \"engine/TimeText.h\": platform/ may include only platform/";
        QTest::newRow("a sideways include")
            << "profiles/Profile.cpp" << QByteArray("#include \"engine/BatchJob.h\"\n")
            << "profiles/Profile.cpp:1: #include \"engine/BatchJob.h\": profiles/ may include only profiles/, platform/";
        QTest::newRow("a cycle back from the layer below")
            << "engine/BatchRunner.h"
            << QByteArray("#pragma once\n\n#include \"engine/BatchJob.h\"\n#include \"tasks/Task.h\"\n")
            << "engine/BatchRunner.h:4: #include \"tasks/Task.h\": engine/ may include only engine/, platform/";
        QTest::newRow("a core folder reaching a widget folder")
            << "engine/BatchRunner.cpp" << QByteArray("#include \"platform/ui/ErrorDisplay.h\"\n")
            << "engine/BatchRunner.cpp:1: #include \"platform/ui/ErrorDisplay.h\": engine/ is core and may not include the widget folder platform/ui/";
        QTest::newRow("a widget folder reaching a higher one")
            << "platform/ui/ElidedLabel.cpp" << QByteArray("#include \"shell/ui/Main.h\"\n")
            << "platform/ui/ElidedLabel.cpp:1: #include \"shell/ui/Main.h\": platform/ui/ may include only platform/ui/, platform/";
        QTest::newRow("spaces around the hash")
            << "tasks/Task.cpp" << QByteArray("// tasks\n  #  include \"shell/Preferences.h\"\n")
            << "tasks/Task.cpp:2: #include \"shell/Preferences.h\": tasks/ may include only tasks/, engine/, platform/";
        QTest::newRow("the second of two equal includes, at its own line")
            << "engine/Ok.cpp"
            << QByteArray("// #include \"tasks/Task.h\"\n#include \"engine/TimeText.h\"\n"
                          "#include <QString>\n\n#include \"tasks/Task.h\"\n")
            << "engine/Ok.cpp:5: #include \"tasks/Task.h\"";

        // Allowed folders reach more than one layer down: tasks/ may include platform/ directly.
        QTest::newRow("own folder and a folder two layers down")
            << "tasks/Task.cpp"
            << QByteArray("#include \"tasks/Task.h\"\n#include \"platform/PathText.h\"\n") << "";
        QTest::newRow("the top widget folder includes every folder")
            << "shell/ui/Main.cpp"
            << QByteArray("#include \"engine/BatchRunner.h\"\n#include \"tasks/ui/PreviewPane.h\"\n"
                          "#include \"profiles/ui/ProfileEditors.h\"\n#include \"shell/ProgramVersion.h\"\n")
            << "";
        // None of these counts: line and block comments, angle-bracket headers, and quoted paths
        // whose first folder is not a layer, such as "ui_Form.h" or "QtCore/qglobal.h".
        QTest::newRow("commented out, system headers, unknown folders")
            << "platform/AppPaths.cpp"
            << QByteArray("// #include \"shell/ui/Main.h\"\n/* see engine/BatchRunner.h */\n"
                          "#include <QtCore/QString>\n#include \"ui_Form.h\"\n#include \"QtCore/qglobal.h\"\n")
            << "";
    }

    void includes()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, complaint);

        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        // A well-behaved neighbour, so that the complaint is about the one file.
        QVERIFY(writeSource(tree.filePath(QStringLiteral("tasks/TaskJobs.cpp")),
                            "#include \"engine/BatchJob.h\"\n#include \"tasks/Task.h\"\n"));
        QVERIFY(writeSource(tree.filePath(file), text));

        const CheckResult result = runCheck(tree.path());
        if (complaint.isEmpty()) {
            QVERIFY2(result.passed, qPrintable(result.output));
        } else {
            QVERIFY2(!result.passed, qPrintable(result.output));
            QVERIFY2(result.output.contains(complaint), qPrintable(result.output));
            // The neighbour only includes engine/ and tasks/ from tasks/, which the rules allow,
            // so its name in the output would mean the check blamed a file that keeps the rules.
            QVERIFY2(!result.output.contains(QStringLiteral("TaskJobs")), qPrintable(result.output));
        }
    }

    // Two violations in different folders, one core and one widget, prove the check reports every
    // bad include rather than stopping at the first.
    void everyViolationIsListed()
    {
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        QVERIFY(writeSource(tree.filePath(QStringLiteral("engine/A.cpp")), "#include \"tasks/Task.h\"\n"));
        QVERIFY(writeSource(tree.filePath(QStringLiteral("profiles/ui/B.h")),
                            "#include \"tasks/ui/PreviewPane.h\"\n"));
        const CheckResult result = runCheck(tree.path());
        QVERIFY(!result.passed);
        QVERIFY2(result.output.contains(QStringLiteral("engine/A.cpp:1:")), qPrintable(result.output));
        QVERIFY2(result.output.contains(QStringLiteral("profiles/ui/B.h:1:")), qPrintable(result.output));
    }

    void projectTreePasses()
    {
        // The rules must hold for the real source tree, so any new upward include in the project
        // fails here.
        const CheckResult result = runCheck(QStringLiteral(KELVANE_SOURCE_DIR));
        QVERIFY2(result.passed, qPrintable(result.output));
    }
};

QTEST_GUILESS_MAIN(TestLayerCheck)
#include "tst_layercheck.moc"
