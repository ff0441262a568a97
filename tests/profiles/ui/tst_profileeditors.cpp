/*
 * Tests the profile editors widget: the rows it shows before any load, folding by button and by
 * double-click, loading profile files into the video, audio and advanced editors, reading back the
 * shown texts, loads that fail, and the blue key cell that follows the pressed editor. The helpers
 * write a profile into a temporary folder and load it (Load), read that file back with the shown
 * texts written over it (Shown), and read keys or a rendered pixel from a ValueListEditor. Each
 * slot builds its own ProfileEditors of kind MainWindow or SettingsDialog; only MainWindow has
 * output rows and an output fold button.
 */
#include "platform/ui/ValueListEditor.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "profiles/ui/FoldHeader.h"
#include "profiles/ui/ProfileEditors.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Kind = ProfileEditors::Kind;

namespace {

// Expected background of the key cell in the pressed row, compared exactly against a pixel grabbed
// from the rendered editor.
const QColor FocusKeyBlue(49, 106, 197);

// Two video parameters (a pick list and fixed text), one editable audio
// parameter, no advanced ones.
const char *const SmallProfile =
    "[Main]\nType=avi\nPara=3\n0=Video Codec\n1=Bit Rate\n2=Volumn\n"
    "[Video Codec]\nSort=1\ncmd=-vcodec\nCaption=MPEG-4,H.264,\nValue=mpeg4,libx264,\nIndex=1\n"
    "[Bit Rate]\nSort=1\nReadOnly=1\nList=0\ncmd=-b:v\nCaption=800 kbps\nValue=800k\n"
    "[Volumn]\nSort=2\nList=0\ncmd=-vol\nCaption=256\nValue=256\n";

// Writes the profile as p.kvp in dir and shows it in the editors.
void Load(ProfileEditors &editors, const QTemporaryDir &dir, const QByteArray &text)
{
    // The name is fixed so that Shown reads back the very file Load wrote.
    const QString path = dir.filePath(QStringLiteral("p.kvp"));
    // A failed write or a load that yields false ends the whole run through qFatal, since no later
    // check would mean anything.
    if (!TestSupport::WriteFile(path, text) || !editors.loadProfile(path).value())
        qFatal("cannot load the profile");
}

// The profile file in dir with the texts the editors show.
Profile Shown(const ProfileEditors &editors, const QTemporaryDir &dir)
{
    // Read from disk, not built from the editors, so fields the editors do not show keep their
    // saved values.
    std::optional<Profile> profile = Profile::load(dir.filePath(QStringLiteral("p.kvp"))).value();
    if (!profile)
        qFatal("no profile");
    // Overwrites the loaded values with the editors' texts; the result is what a save writes, as
    // shownValues_areWhatASaveWrites checks.
    editors.writeShownValues(*profile);
    return *profile;
}

QStringList KeysOf(const ValueListEditor *valueList)
{
    QStringList keys;
    for (int i = 0; i < valueList->rowCount(); ++i)
        keys.append(valueList->keyAt(i));
    return keys;
}

// Renders the whole widget and samples one pixel inside the key cell, one pixel in from its
// top-left corner; the widget must be laid out for visualRect to mean anything.
QColor KeyBackground(ValueListEditor *valueList, int row)
{
    const QRect cell = valueList->visualRect(valueList->model()->index(row, 0));
    return valueList->grab().toImage().pixelColor(cell.topLeft() + QPoint(1, 1));
}

} // namespace

class TestProfileEditors final : public QObject
{
    Q_OBJECT
private slots:
    // Heights are 18 per row: six default rows give 108, the two advanced rows give 36, the three
    // output rows give 54.
    void initialRows_beforeAnyLoad_data()
    {
        QTest::addColumn<Kind>("kind");
        // Kept as an int; -1 stands for the output rows, which only the main window has.
        QTest::addColumn<int>("editor");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("height");
        const QStringList video{"Video Codec", "Video Size", "Bit Rate", "Frame Rate", "Aspect", "Disable Video"};
        const QStringList audio{"Audio Codec", "Audio Bitrate", "Sample Rate", "Channels", "Volume", "Disable Audio"};
        const QStringList advanced{"Bit Exact Algorithms", "Deinterlace"};
        for (Kind kind : {Kind::MainWindow, Kind::SettingsDialog}) {
            const char *name = kind == Kind::MainWindow ? "main" : "settings";
            QTest::addRow("%s video", name) << kind << int(VideoEditor) << video << 108;
            QTest::addRow("%s audio", name) << kind << int(AudioEditor) << audio << 108;
            QTest::addRow("%s advanced", name) << kind << int(AdvancedEditor) << advanced << 36;
        }
        QTest::newRow("main output") << Kind::MainWindow << -1
                                     << QStringList{"New Filename", "Start Time", "End Time"} << 54;
    }
    void initialRows_beforeAnyLoad()
    {
        QFETCH(Kind, kind);
        QFETCH(int, editor);
        QFETCH(QStringList, keys);
        QFETCH(int, height);
        ProfileEditors editors(kind);
        // A negative editor number picks outputRows instead of editor().
        ValueListEditor *valueList = editor < 0 ? editors.outputRows() : editors.editor(editor);
        QCOMPARE(KeysOf(valueList), keys);
        for (int i = 0; i < valueList->rowCount(); ++i)
            QCOMPARE(valueList->valueAt(i), QString());
        QCOMPARE(valueList->height(), height);
        // The key column width depends only on the kind: 95 for the main window, 160 for the
        // settings dialog.
        QCOMPARE(valueList->keyColumnWidth(), kind == Kind::MainWindow ? 95 : 160);
    }

    void settingsDialog_hasNoOutputEditor()
    {
        ProfileEditors editors(Kind::SettingsDialog);
        QCOMPARE(editors.outputRows(), nullptr);
        QCOMPARE(editors.outputFoldButton(), nullptr);
        // Index 3 is asked for too and gives nullptr in the settings dialog.
        QCOMPARE(editors.editor(3), nullptr);
        // With no output editor this must simply return; the test passes by not crashing.
        editors.toggleOutputSection();
    }

    void folding_thenLoading_givesTheHeightSequence()
    {
        ProfileEditors editors(Kind::MainWindow);
        ValueListEditor *video = editors.videoRows();
        QToolButton *button = editors.videoFoldButton();
        QCOMPARE(button->text(), QStringLiteral("-"));

        // Folding shrinks the list to 1 pixel and shows +; unfolding gives 109, one more than the
        // 108 set at construction.
        button->click();
        QCOMPARE(video->height(), 1);
        QCOMPARE(button->text(), QStringLiteral("+"));
        button->click();
        QCOMPARE(video->height(), 109);
        QCOMPARE(button->text(), QStringLiteral("-"));
        // The third click leaves the video section folded before the load.
        button->click();

        // A load sets the height from the rows and leaves the button alone.
        QTemporaryDir dir;
        // Six parameters P0 to P5, each Sort=1 and List=0, so all six land in the video editor as
        // typed rows: 6 times 18 is 108.
        QByteArray names = "[Main]\nPara=6\n", sections;
        for (int i = 0; i < 6; ++i) {
            names += QByteArray::number(i) + "=P" + QByteArray::number(i) + "\n";
            sections += "[P" + QByteArray::number(i) + "]\nSort=1\nList=0\n";
        }
        Load(editors, dir, names + sections);
        // The load sets the row height even though the section is folded, and the button still
        // shows +.
        QCOMPARE(video->height(), 108);
        QCOMPARE(button->text(), QStringLiteral("+"));

        button->click();
        QCOMPARE(video->height(), 109);
        QCOMPARE(button->text(), QStringLiteral("-"));

        // The emptied editors count one row.
        QCOMPARE(editors.audioRows()->height(), 18);
        editors.toggleAudioSection();
        editors.toggleAudioSection();
        QCOMPARE(editors.audioRows()->height(), 19);
    }

    void doubleClickOnABar_foldsOnTheMainWindowOnly_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("height");
        // On the main window a double-click folds the advanced section to 1 pixel; the settings
        // dialog keeps its two rows, 36.
        QTest::newRow("main window") << Kind::MainWindow << 1;
        QTest::newRow("settings dialog") << Kind::SettingsDialog << 36;
    }
    void doubleClickOnABar_foldsOnTheMainWindowOnly()
    {
        QFETCH(Kind, kind);
        QFETCH(int, height);
        ProfileEditors editors(kind);
        editors.resize(200, 400);
        editors.show();
        // The widget must be shown and exposed before it can receive the mouse event.
        QVERIFY(QTest::qWaitForWindowExposed(&editors));
        // A point inside the header bar of the 200-wide window.
        QTest::mouseDClick(editors.advancedHeader(), Qt::LeftButton, {}, QPoint(100, 9));
        QCOMPARE(editors.advancedRows()->height(), height);
    }

    void loading_fillsTheThreeEditorsWithTheirRowKinds()
    {
        QTemporaryDir dir;
        ProfileEditors editors(Kind::MainWindow);
        Load(editors, dir, SmallProfile);

        ValueListEditor *video = editors.videoRows();
        QCOMPARE(KeysOf(video), (QStringList{"Video Codec", "Bit Rate"}));
        // Index=1 picks the second caption; the trailing comma in the Caption list adds no third
        // choice.
        QCOMPARE(video->valueAt(0), QStringLiteral("H.264"));
        QVERIFY(video->isRowPickList(0));
        // A pick list row is not open to typing.
        QVERIFY(video->isRowReadOnly(0));
        QCOMPARE(video->rowChoices(0), (QStringList{"MPEG-4", "H.264"}));
        QCOMPARE(video->valueAt(1), QStringLiteral("800 kbps"));
        QVERIFY(!video->isRowPickList(1));
        // ReadOnly=1 with List=0 gives fixed text with no choices.
        QVERIFY(video->isRowReadOnly(1));
        QCOMPARE(video->height(), 36);

        QCOMPARE(KeysOf(editors.audioRows()), QStringList{"Volumn"});
        QVERIFY(!editors.audioRows()->isRowReadOnly(0));
        QCOMPARE(editors.audioRows()->height(), 18);

        // No advanced parameters: no row, one row's height.
        QCOMPARE(editors.advancedRows()->rowCount(), 0);
        // An empty editor is still sized for one row.
        QCOMPARE(editors.advancedRows()->height(), 18);

        // The output editor is not the profile's.
        QCOMPARE(editors.outputRows()->rowCount(), 3);
        QCOMPARE(editors.outputRows()->height(), 54);
    }

    void shownValues_areWhatASaveWrites()
    {
        QTemporaryDir dir;
        ProfileEditors editors(Kind::SettingsDialog);
        Load(editors, dir, SmallProfile);
        editors.videoRows()->setValue(QStringLiteral("Video Codec"), QStringLiteral("MPEG-4"));
        editors.audioRows()->setValue(QStringLiteral("Volumn"), QStringLiteral("512"));

        // The key lookup ignores case.
        QCOMPARE(editors.shownValue(VideoEditor, QStringLiteral("video codec")), QStringLiteral("MPEG-4"));
        QCOMPARE(editors.shownValue(AudioEditor, QStringLiteral("Volumn")), QStringLiteral("512"));
        // A key is found only in its own editor; elsewhere the answer is an empty string.
        QCOMPARE(editors.shownValue(AudioEditor, QStringLiteral("Video Codec")), QString());
        // An editor number out of range also gives an empty string.
        QCOMPARE(editors.shownValue(7, QStringLiteral("Volumn")), QString());

        // Saving the shown profile and loading that file again must give back the edited values.
        QVERIFY(Shown(editors, dir).save(dir.filePath(QStringLiteral("p.kvp"))).ok());
        Load(editors, dir, TestSupport::ReadFile(dir.filePath(QStringLiteral("p.kvp"))));
        QCOMPARE(editors.videoRows()->valueAt(0), QStringLiteral("MPEG-4"));
        QCOMPARE(editors.audioRows()->valueAt(0), QStringLiteral("512"));
    }

    // The index of keys answers for the rows shown now, not for those it
    // first saw, across a reload or a new row.
    void shownValue_followsRowsThatComeAndGo()
    {
        QTemporaryDir dir;
        ProfileEditors editors(Kind::SettingsDialog);
        Load(editors, dir, SmallProfile);
        QCOMPARE(editors.shownValue(VideoEditor, QStringLiteral("Bit Rate")), QStringLiteral("800 kbps"));

        // Two parameter names that differ only in case; the reload replaces the earlier rows, so
        // Video Codec is no longer found.
        Load(editors, dir, "[Main]\nPara=2\n0=Bit Rate\n1=bit rate\n[Bit Rate]\nSort=1\nList=0\nCaption=2000 kbps\n");
        QCOMPARE(editors.shownValue(VideoEditor, QStringLiteral("BIT RATE")), QStringLiteral("2000 kbps"));
        QCOMPARE(editors.shownValue(VideoEditor, QStringLiteral("Video Codec")), QString());
        editors.videoRows()->setValueAt(1, QStringLiteral("typed"));
        // With duplicate keys the first row answers, whatever the second one holds.
        QCOMPARE(editors.shownValue(VideoEditor, QStringLiteral("Bit Rate")), QStringLiteral("2000 kbps"));  // the first row wins
        // Setting a key not yet shown adds a row, and the lookup sees it at once.
        editors.videoRows()->setValue(QStringLiteral("Aspect"), QStringLiteral("16:9"));
        QCOMPARE(editors.shownValue(VideoEditor, QStringLiteral("aspect")), QStringLiteral("16:9"));
        editors.videoRows()->clearRows();
        QCOMPARE(editors.shownValue(VideoEditor, QStringLiteral("Aspect")), QString());
    }

    // A load that fails shows what it read and leaves the heights; a missing
    // file changes nothing.
    void failedLoad_showsWhatWasRead()
    {
        QTemporaryDir dir;
        ProfileEditors editors(Kind::MainWindow);
        Load(editors, dir, SmallProfile);
        // The extension is the profile's Type with a leading dot.
        QCOMPARE(editors.shownExtension(), QStringLiteral(".avi"));

        const Result<bool> missing = editors.loadProfile(dir.filePath(QStringLiteral("missing.kvp")));
        // A missing file is not an error: ok() holds, the value is false, and the editors keep
        // what they showed.
        QVERIFY(missing.ok() && !*missing);
        QCOMPARE(KeysOf(editors.videoRows()), (QStringList{"Video Codec", "Bit Rate"}));
        QCOMPARE(editors.shownExtension(), QStringLiteral(".avi"));

        // A bad Index: the rows up to it, that one open to typing as it was
        // never given its choice.
        const QString bad = dir.filePath(QStringLiteral("bad.kvp"));
        // A and B are audio parameters; A's Index 1 is within its two captions, B's Index 5 is
        // past its one, so C and D are never reached.
        QVERIFY(TestSupport::WriteFile(bad, "[Main]\nType=mkv\nPara=4\n0=A\n1=B\n2=C\n3=D\n"
                                            "[A]\nSort=2\nCaption=x,y,\nIndex=1\n[B]\nSort=2\nCaption=x,\nIndex=5\n"
                                            "[C]\nSort=2\nList=0\n[D]\nSort=1\nList=0\n"));
        const Result<bool> loaded = editors.loadProfile(bad);
        QVERIFY2(!loaded, "the load must fail");
        QCOMPARE(loaded.reason(), QStringLiteral("List index out of bounds (5): parameter \"B\" in file \"%1\"").arg(bad));
        // Only the rows read before the failure are shown; the video editor gets none.
        QCOMPARE(KeysOf(editors.audioRows()), (QStringList{"A", "B"}));
        QCOMPARE(editors.audioRows()->valueAt(0), QStringLiteral("y"));
        QVERIFY(editors.audioRows()->isRowReadOnly(0));
        QCOMPARE(editors.audioRows()->valueAt(1), QString());
        QVERIFY(editors.audioRows()->isRowPickList(1));
        QVERIFY(!editors.audioRows()->isRowReadOnly(1));
        QCOMPARE(editors.videoRows()->rowCount(), 0);
        // Heights are left from the previous load: video stays 36 though it now has no rows.
        QCOMPARE(editors.videoRows()->height(), 36);
        QCOMPARE(editors.audioRows()->height(), 18);
        // The extension comes from what was read before the failure.
        QCOMPARE(editors.shownExtension(), QStringLiteral(".mkv"));

        // A file that cannot be read: no rows at all, and no extension.
        const QString unreadable = dir.filePath(QStringLiteral("unreadable.kvp"));
        // On Linux /proc/self/mem exists but fails when read from its start, giving a file that
        // cannot be read.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
        QVERIFY(!editors.loadProfile(unreadable).ok());
        QCOMPARE(editors.audioRows()->rowCount(), 0);
        // Even with every row gone, the heights stay as the last successful load set them.
        QCOMPARE(editors.videoRows()->height(), 36);
        QCOMPARE(editors.shownExtension(), QString());
    }

    // Profiles saved before the volume parameter's name was corrected still
    // hold "Volumn": it loads into the audio editor and passes its switch.
    void oldVolumeName_loadsAndConvertsAsBefore()
    {
        QTemporaryDir dir;
        const QByteArray shipped =
            TestSupport::ReadFile(QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles/MP4 (H.264 + AAC).kvp"));
        QVERIFY(shipped.contains("[Volume]"));
        QByteArray old = shipped;
        // Every occurrence is replaced, so the old copy names both its section and its list entry
        // Volumn.
        old.replace("Volume", "Volumn");

        for (const QByteArray &profile : {shipped, old}) {
            const QString name = profile == old ? QStringLiteral("Volumn") : QStringLiteral("Volume");
            ProfileEditors editors(Kind::MainWindow);
            Load(editors, dir, profile);
            ValueListEditor *audio = editors.audioRows();
            // Either name shows as the fifth audio row.
            QCOMPARE(audio->keyAt(4), name);
            QCOMPARE(audio->value(name), QStringLiteral("100%"));
            audio->setValue(name, QStringLiteral("150%"));
            // For both names a 150% volume must reach the encoder as the volume filter with factor
            // 1.5.
            QVERIFY2(encoderArguments(Shown(editors, dir)).join(QLatin1Char(' ')).contains(QStringLiteral("-af volume=1.5")),
                     qPrintable(name));
        }
    }

    void pressInAnotherEditor_movesTheBlueKeyCell()
    {
        ProfileEditors editors(Kind::MainWindow);
        editors.resize(220, 500);
        editors.show();
        editors.activateWindow();
        // The window must be active for the pressed row's key cell to be painted blue.
        QVERIFY(QTest::qWaitForWindowActive(&editors));
        ValueListEditor *video = editors.videoRows();
        ValueListEditor *audio = editors.audioRows();
        const QColor base = video->palette().color(QPalette::Base);

        QTest::mouseClick(video->viewport(), Qt::LeftButton, {},
                          video->visualRect(video->model()->index(2, 0)).center());
        QCOMPARE(KeyBackground(video, 2), FocusKeyBlue);
        // Only the editor pressed last shows the blue key cell; the others keep the base color.
        QCOMPARE(KeyBackground(audio, 0), base);

        QTest::mouseClick(audio->viewport(), Qt::LeftButton, {},
                          audio->visualRect(audio->model()->index(3, 0)).center());
        // Pressing in the audio editor takes the blue cell away from the video editor.
        QCOMPARE(KeyBackground(video, 2), base);
        QCOMPARE(KeyBackground(audio, 3), FocusKeyBlue);
    }
};

// The editors are widgets, so the test needs a full application object rather than a GUI-less one.
QTEST_MAIN(TestProfileEditors)
#include "tst_profileeditors.moc"
