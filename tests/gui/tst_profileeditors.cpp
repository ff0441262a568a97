/*
 * Checks the profile editor panel built for either the main window or the settings dialog. It
 * covers which rows its value-list editors start with, how their heights follow row counts and
 * folding, and how a loaded profile's parameters are spread over the video, audio and advanced
 * editors. It also checks that the lookup the panel hands out reads the values shown at the time
 * of the call. Profiles are written as text into a temporary folder, read with LoadProfileRows and
 * passed to ApplyProfileRows; the lookup then feeds SaveProfile and BuildEncoderArgs. Painting
 * checks grab the widget and compare one pixel inside a key cell.
 */
#include "engine/EncoderArgs.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ui/FoldHeader.h"
#include "profiles/ui/ProfileEditors.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Kind = ProfileEditors::Kind;

namespace {

// Expected background of the current key cell while its editor holds the keyboard focus; the value
// list editor test expects the same colour.
const QColor FocusKeyBlue(49, 106, 197);

// Two video parameters (a pick list and fixed text), one editable audio
// parameter, no advanced ones.
const char *const SmallProfile =
    "[Main]\nType=avi\nPara=3\n0=Video Codec\n1=Bit Rate\n2=Volumn\n"
    "[Video Codec]\nSort=1\ncmd=-vcodec\nCaption=MPEG-4,H.264,\nValue=mpeg4,libx264,\nIndex=1\n"
    "[Bit Rate]\nSort=1\nReadOnly=1\nList=0\ncmd=-b:v\nCaption=800 kbps\nValue=800k\n"
    "[Volumn]\nSort=2\nList=0\ncmd=-vol\nCaption=256\nValue=256\n";

// Writes the text to p.kvp in the given folder and loads it back as rows, aborting the whole run
// with qFatal on either failure so a test never goes on with empty rows. Each call overwrites the
// same file.
ProfileRows LoadRows(const QTemporaryDir &dir, const char *text)
{
    const QString path = dir.filePath(QStringLiteral("p.kvp"));
    if (!TestSupport::WriteFile(path, text))
        qFatal("cannot write the profile");
    ProfileRows rows;
    if (!LoadProfileRows(path, rows))
        qFatal("cannot load the profile");
    return rows;
}

// Collects the keys top to bottom so a whole editor can be compared with one list.
QStringList KeysOf(const ValueListEditor *vle)
{
    QStringList keys;
    for (int i = 0; i < vle->RowCount(); ++i)
        keys.append(vle->KeyAt(i));
    return keys;
}

// Grabs the editor afresh and samples the pixel one step in from the top-left corner of the row's
// key cell, which keeps clear of the cell's edge.
QColor KeyBackground(ValueListEditor *vle, int row)
{
    const QRect cell = vle->visualRect(vle->model()->index(row, 0));
    return vle->grab().toImage().pixelColor(cell.topLeft() + QPoint(1, 1));
}

} // namespace

class TestProfileEditors final : public QObject
{
    Q_OBJECT
private slots:
    // Both kinds of window start with the same six video, six audio and two advanced keys. Heights
    // are 18 per row, so 6 rows give 108 and 2 give 36. Only the main window has the output
    // editor, marked here by editor -1, with three rows and 3 × 18 = 54.
    void initialRows_beforeAnyLoad_data()
    {
        QTest::addColumn<Kind>("kind");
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
        // A negative number picks the output editor through its own getter; the others come by
        // their editor number.
        ValueListEditor *vle = editor < 0 ? editors.vleOutput() : editors.Editor(editor);
        QCOMPARE(KeysOf(vle), keys);
        for (int i = 0; i < vle->RowCount(); ++i)
            QCOMPARE(vle->ValueAt(i), QString());
        QCOMPARE(vle->height(), height);
        // The key column is 95 wide on the main window and 160 in the settings dialog.
        QCOMPARE(vle->KeyColumnWidth(), kind == Kind::MainWindow ? 95 : 160);
    }

    // The settings dialog builds no output editor or button, and Editor(3) gives null there. The
    // click handler is still called, so the test passes only if it runs without them.
    void settingsDialog_hasNoOutputEditor()
    {
        ProfileEditors editors(Kind::SettingsDialog);
        QCOMPARE(editors.vleOutput(), nullptr);
        QCOMPARE(editors.btnOutput(), nullptr);
        QCOMPARE(editors.Editor(3), nullptr);
        editors.btnOutputClick();
    }

    // Folding shrinks an editor to 1 pixel and shows '+'. Unfolding six rows gives 109, one pixel
    // more than the 108 set at construction and by a load.
    void folding_thenLoading_givesTheHeightSequence()
    {
        ProfileEditors editors(Kind::MainWindow);
        ValueListEditor *video = editors.vleVideo();
        QToolButton *button = editors.btnVideo();
        QCOMPARE(button->text(), QStringLiteral("-"));

        button->click();
        QCOMPARE(video->height(), 1);
        QCOMPARE(button->text(), QStringLiteral("+"));
        button->click();
        QCOMPARE(video->height(), 109);
        QCOMPARE(button->text(), QStringLiteral("-"));
        // Left folded so the load below starts from a folded editor.
        button->click();

        // A load sets the height from the rows and leaves the button alone.
        ProfileRows rows;
        for (int i = 0; i < 6; ++i)
            rows.Video.append(EditorRow{QStringLiteral("P%1").arg(i), QString(), false, false, {}});
        // The load resets the height to 6 × 18 = 108, while the button keeps the '+' from the
        // fold.
        editors.ApplyProfileRows(rows);
        QCOMPARE(video->height(), 108);
        QCOMPARE(button->text(), QStringLiteral("+"));

        // The click follows the button's '+' and unfolds, giving 109 again.
        button->click();
        QCOMPARE(video->height(), 109);
        QCOMPARE(button->text(), QStringLiteral("-"));

        // The emptied editors count one row.
        QCOMPARE(editors.vleAudio()->height(), 18);
        // Calling the handler twice folds and then unfolds, adding the same extra pixel as with
        // six rows: 18 + 1 = 19.
        editors.btnAudioClick();
        editors.btnAudioClick();
        QCOMPARE(editors.vleAudio()->height(), 19);
    }

    // On the main window a double click on the advanced bar folds its editor to 1 pixel; in the
    // settings dialog the editor keeps its two-row height of 36.
    void doubleClickOnABar_foldsOnTheMainWindowOnly_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("height");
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
        QVERIFY(QTest::qWaitForWindowExposed(&editors));
        // The double click goes to the advanced bar widget itself, 9 pixels down and 100 across in
        // the 200-wide window.
        QTest::mouseDClick(editors.panAdvanced(), Qt::LeftButton, {}, QPoint(100, 9));
        QCOMPARE(editors.vleAdvanced()->height(), height);
    }

    // SmallProfile puts its Sort=1 parameters in the video editor and its Sort=2 parameter in the
    // audio editor.
    void loading_fillsTheThreeEditorsWithTheirRowKinds()
    {
        QTemporaryDir dir;
        ProfileEditors editors(Kind::MainWindow);
        editors.ApplyProfileRows(LoadRows(dir, SmallProfile));

        ValueListEditor *video = editors.vleVideo();
        QCOMPARE(KeysOf(video), (QStringList{"Video Codec", "Bit Rate"}));
        // Index=1 shows the second caption, and the trailing comma in Caption adds no empty third
        // choice.
        QCOMPARE(video->ValueAt(0), QStringLiteral("H.264"));
        QVERIFY(video->IsRowPickList(0));
        // The codec section has no ReadOnly key, yet the row is read-only as a pick list: it takes
        // a choice, not typing.
        QVERIFY(video->IsRowReadOnly(0));
        QCOMPARE(video->RowChoices(0), (QStringList{"MPEG-4", "H.264"}));
        // Bit Rate has List=0 and ReadOnly=1, so it shows its caption as fixed text.
        QCOMPARE(video->ValueAt(1), QStringLiteral("800 kbps"));
        QVERIFY(!video->IsRowPickList(1));
        QVERIFY(video->IsRowReadOnly(1));
        // Two rows: 2 × 18 = 36.
        QCOMPARE(video->height(), 36);

        QCOMPARE(KeysOf(editors.vleAudio()), QStringList{"Volumn"});
        QVERIFY(!editors.vleAudio()->IsRowReadOnly(0));
        QCOMPARE(editors.vleAudio()->height(), 18);

        // No advanced parameters: no row, one row's height.
        QCOMPARE(editors.vleAdvanced()->RowCount(), 0);
        QCOMPARE(editors.vleAdvanced()->height(), 18);

        // The output editor is not the profile's.
        QCOMPARE(editors.vleOutput()->RowCount(), 3);
        // Three rows: 3 × 18 = 54, the same as before any load.
        QCOMPARE(editors.vleOutput()->height(), 54);
    }

    // Values changed in the editors reach the lookup, which matches keys ignoring case. It gives
    // an empty string for a key held by another editor and for an editor number it does not know,
    // here 7. SaveProfile writes through that lookup, and a reload shows the new values.
    void lookup_givesTheShownValuesForSaving()
    {
        QTemporaryDir dir;
        ProfileEditors editors(Kind::SettingsDialog);
        editors.ApplyProfileRows(LoadRows(dir, SmallProfile));
        editors.vleVideo()->SetValue(QStringLiteral("Video Codec"), QStringLiteral("MPEG-4"));
        editors.vleAudio()->SetValue(QStringLiteral("Volumn"), QStringLiteral("512"));

        const EditorLookup lookup = editors.Lookup();
        QCOMPARE(lookup(VideoEditor, QStringLiteral("video codec")), QStringLiteral("MPEG-4"));
        QCOMPARE(lookup(AudioEditor, QStringLiteral("Volumn")), QStringLiteral("512"));
        QCOMPARE(lookup(AudioEditor, QStringLiteral("Video Codec")), QString());
        QCOMPARE(lookup(7, QStringLiteral("Volumn")), QString());

        SaveProfile(dir.filePath(QStringLiteral("p.kvp")), lookup);
        // LoadRows rewrites p.kvp with the content just read, so the loaded rows are the ones
        // SaveProfile produced.
        ProfileRows saved = LoadRows(dir, TestSupport::ReadFile(dir.filePath(QStringLiteral("p.kvp"))).constData());
        QCOMPARE(saved.Video.at(0).Value, QStringLiteral("MPEG-4"));
        QCOMPARE(saved.Audio.at(0).Value, QStringLiteral("512"));
    }

    // A lookup kept across a reload or a new row answers for the rows shown
    // now, not for those it first saw.
    void lookup_followsRowsThatComeAndGo()
    {
        QTemporaryDir dir;
        ProfileEditors editors(Kind::SettingsDialog);
        editors.ApplyProfileRows(LoadRows(dir, SmallProfile));
        // The lookup is taken once and kept through the reload below.
        const EditorLookup lookup = editors.Lookup();
        QCOMPARE(lookup(VideoEditor, QStringLiteral("Bit Rate")), QStringLiteral("800 kbps"));

        // The new profile names Bit Rate twice in different case, giving two video rows that share
        // one section.
        editors.ApplyProfileRows(LoadRows(dir, "[Main]\nPara=2\n0=Bit Rate\n1=bit rate\n"
                                               "[Bit Rate]\nSort=1\nList=0\nCaption=2000 kbps\n"));
        QCOMPARE(lookup(VideoEditor, QStringLiteral("BIT RATE")), QStringLiteral("2000 kbps"));
        QCOMPARE(lookup(VideoEditor, QStringLiteral("Video Codec")), QString());
        editors.vleVideo()->SetValueAt(1, QStringLiteral("typed"));
        QCOMPARE(lookup(VideoEditor, QStringLiteral("Bit Rate")), QStringLiteral("2000 kbps"));  // the first row wins
        // A key set with no matching row is appended, and the lookup sees it at once.
        editors.vleVideo()->SetValue(QStringLiteral("Aspect"), QStringLiteral("16:9"));
        QCOMPARE(lookup(VideoEditor, QStringLiteral("aspect")), QStringLiteral("16:9"));
        // After ClearRows every key answers empty.
        editors.vleVideo()->ClearRows();
        QCOMPARE(lookup(VideoEditor, QStringLiteral("Aspect")), QString());
    }

    // Profiles saved before the volume parameter's name was corrected still
    // hold "Volumn": it loads into the audio editor and passes its switch.
    void oldVolumeName_loadsAndConvertsAsBefore()
    {
        // The shipped MP4 profile is loaded as it is and again with 'Volume' renamed 'Volumn'. In
        // both cases the fifth audio row holds the name in use and shows 100%. After it is set to
        // 150%, the built encoder arguments carry a volume filter of 1.5.
        QTemporaryDir dir;
        const QByteArray shipped =
            TestSupport::ReadFile(QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles/MP4 (H.264 + AAC).kvp"));
        QVERIFY(shipped.contains("[Volume]"));
        QByteArray old = shipped;
        // QByteArray::replace is case-sensitive, so only the capitalised name changes and the
        // lowercase filter name stays.
        old.replace("Volume", "Volumn");
        const QString path = dir.filePath(QStringLiteral("p.kvp"));

        for (const QByteArray &profile : {shipped, old}) {
            QVERIFY(TestSupport::WriteFile(path, profile));
            const QString name = profile == old ? QStringLiteral("Volumn") : QStringLiteral("Volume");
            ProfileEditors editors(Kind::MainWindow);
            ProfileRows rows;
            QVERIFY(LoadProfileRows(path, rows));
            editors.ApplyProfileRows(rows);
            ValueListEditor *audio = editors.vleAudio();
            QCOMPARE(audio->KeyAt(4), name);
            QCOMPARE(audio->Value(name), QStringLiteral("100%"));
            audio->SetValue(name, QStringLiteral("150%"));
            // 150% becomes the factor 1.5; the name is printed on failure to tell the two variants
            // apart.
            QVERIFY2(BuildEncoderArgs(path, editors.Lookup()).contains(QStringLiteral(" -af volume=1.5")), qPrintable(name));
        }
    }

    // Clicking a key cell in one editor makes it the blue current key there and takes the blue
    // away from the other editor.
    void pressInAnotherEditor_movesTheBlueKeyCell()
    {
        ProfileEditors editors(Kind::MainWindow);
        editors.resize(220, 500);
        editors.show();
        // The window must be active, not only exposed, for the clicked editor to get the keyboard
        // focus that the colour depends on.
        editors.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editors));
        ValueListEditor *video = editors.vleVideo();
        ValueListEditor *audio = editors.vleAudio();
        const QColor base = video->palette().color(QPalette::Base);

        QTest::mouseClick(video->viewport(), Qt::LeftButton, {},
                          video->visualRect(video->model()->index(2, 0)).center());
        QCOMPARE(KeyBackground(video, 2), FocusKeyBlue);
        QCOMPARE(KeyBackground(audio, 0), base);

        QTest::mouseClick(audio->viewport(), Qt::LeftButton, {},
                          audio->visualRect(audio->model()->index(3, 0)).center());
        QCOMPARE(KeyBackground(video, 2), base);
        QCOMPARE(KeyBackground(audio, 3), FocusKeyBlue);
    }
};

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(TestProfileEditors)
#include "tst_profileeditors.moc"
