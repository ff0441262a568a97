#include "tst_mainwindow_fixture.h"

#include "shell/ui/SettingsDialog.h"

#include "engine/TimeText.h"
#include "platform/ui/ValueListEditor.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace MainWindowFixture;
using TestSupport::Fixture;
using TestSupport::WriteFile;

namespace {

constexpr int ProbeTimeout = 30000;

QString Copy(const QString &fixture, const QString &target)
{
    QFile::remove(target);
    return QFile::copy(Fixture(fixture), target) ? target : QString();
}

void AnswerFiles(MainWindow &form, const QStringList &files, bool confirmed = true)
{
    form.askForFiles = [files, confirmed](const MainWindow::FilesAnswer &answer) { answer(files, confirmed); };
}

void AnswerFolder(MainWindow &form, const QString &folder, QString *title = nullptr)
{
    form.askForFolder = [folder, title](const QString &asked, const MainWindow::FolderAnswer &answer) {
        if (title)
            *title = asked;
        answer(folder);
    };
}

Task Row(const MainWindow &form, int row)
{
    return form.tasks()->task(row);
}

// Whether the probe found a length of `whole` seconds and some fraction.
bool LengthIn(const Task &t, int whole)
{
    return t.lengthSec >= whole && t.lengthSec < whole + 1;
}

QList<QMessageBox *> NotAddedMessages()
{
    QList<QMessageBox *> boxes;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w);
            box && box->isVisible() && box->objectName() == QLatin1String("notAddedMessage"))
            boxes.append(box);
    }
    return boxes;
}

void Drop(MainWindow &form, const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    // The drop goes where the drag entered, as the desktop delivers it.
    QDragEnterEvent enter(QPoint(100, 200), Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(100, 200), Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    delete data;
}

// A folder with accepted files in mixed case, and things a scan must skip.
QString MakeScanFolder(const QString &parent)
{
    const QString dir = parent + QStringLiteral("/videos");
    QDir().mkpath(dir + QStringLiteral("/sub"));
    QDir().mkpath(dir + QStringLiteral("/x.avi"));
    Copy(QStringLiteral("clip.avi"), dir + QStringLiteral("/b.avi"));
    Copy(QStringLiteral("clip.mp4"), dir + QStringLiteral("/A.mp4"));
    Copy(QStringLiteral("clip.mov"), dir + QStringLiteral("/C.MOV"));
    Copy(QStringLiteral("clip.avi"), dir + QStringLiteral("/c.dat"));
    Copy(QStringLiteral("clip.avi"), dir + QStringLiteral("/.hidden.avi"));
    Copy(QStringLiteral("clip.avi"), dir + QStringLiteral("/sub/d.avi"));
    Copy(QStringLiteral("clip.avi"), dir + QStringLiteral("/x.avi/e.avi"));
    QDir().mkpath(dir + QStringLiteral("/.hidden folder"));
    Copy(QStringLiteral("clip.avi"), dir + QStringLiteral("/.hidden folder/f.avi"));
    return dir;
}

} // namespace

class TestMainWindowAdd final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!TestSupport::RealEncoderPath().isEmpty(), "these tests probe with the real encoder");
        QVERIFY(!Fixture(QStringLiteral("clip.avi")).isEmpty());
    }

    void cleanup()
    {
        CloseMessages();
    }

    // The files join the list in the order the dialog answers with, which
    // is the order they were picked (see pickedFilesInOrder).
    void addFiles_addsThemInTheOrderPicked()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        const QStringList files = {Fixture(QStringLiteral("clip.avi")), Fixture(QStringLiteral("clip.mp4")),
                                   Fixture(QStringLiteral("clip.mov"))};
        AnswerFiles(*form, files);
        form->addFiles();
        QCOMPARE(InputFiles(*form), files);
        // More than one row: nothing is selected for the override rows.
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>());
        QVERIFY(control<QToolButton>(*form, "startButton")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
    }

    void addFiles_oneFileIntoAnEmptyList_showsItsOverrides()
    {
        AppFolder folder({{QStringLiteral("Flash"), QStringLiteral("flv")}});
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        AnswerFiles(*form, {Fixture(QStringLiteral("clip.mp4"))});
        form->addFiles();
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>({0}));
        QVERIFY(form->taskListView()->hasFocus());
        QCOMPARE(ShownOverrides(*form).first(), QStringLiteral("clip.flv"));
        // The probe ends later and the rows shown follow it.
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        const Task r = Row(*form, 0);
        QVERIFY2(LengthIn(r, 1), qPrintable(QString::number(r.lengthSec)));
        QTRY_COMPARE(ShownOverrides(*form), QStringList({"clip.flv", "00:00:00", secondsToTimeText(r.lengthSec)}));
        // No extension of its own: the output follows the profile.
        QCOMPARE(r.newExt, QString());
        QCOMPARE(r.status, TaskStatus::Ready);
    }

    void addFiles_cancelledWithOneRow_selectsIt()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->addTaskFile(Fixture(QStringLiteral("clip.avi")));
        AnswerFiles(*form, {}, false);
        form->addFiles();
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>({0}));
        QCOMPARE(ShownOverrides(*form).first(), QStringLiteral("clip"));
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
    }

    void duplicates_areSkippedEvenWhileProbing()
    {
        QTemporaryDir tmp;
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        const QString clip = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/clip.avi"));
        const QString upper = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/CLIP.avi"));
        form->addTaskFile(clip);
        form->addTaskFile(clip);
        form->addTaskFile(upper);
        QCOMPARE(InputFiles(*form), QStringList({clip, upper}));
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        form->addTaskFile(clip);
        QCOMPARE(form->tasks()->taskCount(), 2);
    }

    void addFiles_dropAndStartUp_takeAnyExtensionTheEncoderReads()
    {
        QTemporaryDir tmp;
        const QString flv = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/clip.dat"));
        const QString bare = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/noext"));
        {
            AppFolder folder;
            auto form = MakeForm(folder.appDir);
            AnswerFiles(*form, {flv, bare});
            form->addFiles();
            QCOMPARE(InputFiles(*form), QStringList({flv, bare}));
            QCOMPARE(Row(*form, 1).newName, QStringLiteral("noext"));
            QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        }
        AppFolder folder;
        auto form = MakeForm(folder.appDir, {flv});
        form->dropFiles({flv, bare});
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        QCOMPARE(InputFiles(*form), QStringList({flv, bare}));
    }

    // Add Directory takes the folder's videos by name, then, unless the
    // General page says otherwise, those of its sub-folders, each folder
    // after the one above it; hidden files and hidden folders stay out.
    void addDirectory_scansTheFolderByName_andTheEncoderFillsTheRows_data()
    {
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("with subfolders, the first start's choice")
            << true << QStringList{"A.mp4", "b.avi", "C.MOV", "sub/d.avi", "x.avi/e.avi"};
        QTest::newRow("the folder alone") << false << QStringList{"A.mp4", "b.avi", "C.MOV"};
    }
    void addDirectory_scansTheFolderByName_andTheEncoderFillsTheRows()
    {
        QFETCH(bool, subfolders);
        QFETCH(QStringList, names);
        QTemporaryDir tmp;
        const QString videos = MakeScanFolder(tmp.path());
        AppFolder folder({{QStringLiteral("Flash"), QStringLiteral("flv")}});
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->settings().general().lookIntoSubfolders);
        GeneralSettings general = form->settingsDialog()->generalPage();
        general.lookIntoSubfolders = subfolders;
        form->settingsDialog()->setGeneralPage(general);
        QString title;
        AnswerFolder(*form, videos, &title);
        form->addFolder();
        QCOMPARE(title, QStringLiteral("Add a directory to the Task List"));
        QStringList expected;
        for (const QString &name : names)
            expected << videos + QLatin1Char('/') + name;
        // A folder is placed in slices: on a busy machine its rows may still be coming.
        QTRY_COMPARE_WITH_TIMEOUT(InputFiles(*form), expected, ProbeTimeout);
        QVERIFY(control<QToolButton>(*form, "clearButton")->isEnabled());
        QVERIFY(form->taskListView()->hasFocus());

        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        for (int row = 0; row < int(names.size()); ++row) {
            const Task r = Row(*form, row);
            QVERIFY2(LengthIn(r, 1), qPrintable(r.inputPath));
            QCOMPARE(r.frameSize, QStringLiteral("160x120"));
            QCOMPARE(r.status, TaskStatus::Ready);
            // No extension of its own: the output follows the profile.
        QCOMPARE(r.newExt, QString());
            QCOMPARE(r.startSec, 0.0);
            QCOMPARE(r.endSec, r.lengthSec);
            QCOMPARE(r.clipLengthSec(), r.lengthSec);
        }
        QCOMPARE(Row(*form, 1).newName, QStringLiteral("b"));
    }

    // A dropped folder is scanned as Add Directory scans one, by the same
    // choice.
    void drop_addsFoldersAndAcceptedFiles_inOrder_data()
    {
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("fromTheFolder");
        QTest::newRow("with subfolders, the first start's choice")
            << true << QStringList{"A.mp4", "b.avi", "C.MOV", "sub/d.avi", "x.avi/e.avi"};
        QTest::newRow("the folder alone") << false << QStringList{"A.mp4", "b.avi", "C.MOV"};
    }
    void drop_addsFoldersAndAcceptedFiles_inOrder()
    {
        QFETCH(bool, subfolders);
        QFETCH(QStringList, fromTheFolder);
        QTemporaryDir tmp;
        const QString videos = MakeScanFolder(tmp.path());
        const QString caps = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/Loud.AVI"));
        const QString bak = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/clip.avi.bak"));
        const QString flv = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/clip.dat"));
        const QString dotted = videos + QStringLiteral("/x.avi");
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        GeneralSettings general = form->settingsDialog()->generalPage();
        general.lookIntoSubfolders = subfolders;
        form->settingsDialog()->setGeneralPage(general);

        form->taskListView()->setEnabled(false);
        Drop(*form, {caps});
        QCOMPARE(form->tasks()->taskCount(), 0);
        form->taskListView()->setEnabled(true);

        Drop(*form, {caps, bak, videos, flv, dotted});
        // A file named directly is taken whatever its extension, since the
        // encoder reads it; the extension list only picks from folders. A
        // file the list already waits to convert is passed by.
        QStringList expected{caps, bak};
        for (const QString &name : fromTheFolder)
            expected << videos + QLatin1Char('/') + name;
        expected << flv;
        if (!subfolders)
            expected << dotted + QStringLiteral("/e.avi");
        QTRY_COMPARE_WITH_TIMEOUT(InputFiles(*form), expected, ProbeTimeout);
        QVERIFY(control<QToolButton>(*form, "startButton")->isEnabled());
        // A drop selects nothing.
        QCOMPARE(form->taskListView()->selectedRows(), QList<int>());
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        QCOMPARE(Row(*form, 0).frameSize, QStringLiteral("160x120"));
    }

    void startUp_listFile_addsItsLinesAndStaysInPlace()
    {
        QTemporaryDir tmp;
        const QString videos = MakeScanFolder(tmp.path());
        const QString clip = Copy(QStringLiteral("clip.mp4"), tmp.path() + QStringLiteral("/clip.mp4"));
        const QString flv = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/clip.dat"));
        const QString list = tmp.path() + QStringLiteral("/inputs.TMP");
        QVERIFY(WriteFile(list, (clip + QStringLiteral("\n\n") + flv + QStringLiteral("\n") + videos
                                 + QStringLiteral("\n/no/such/file.avi\n"))
                                    .toUtf8()));
        AppFolder folder({{QStringLiteral("Flash"), QStringLiteral("flv")}});
        auto form = MakeForm(folder.appDir, {list, Fixture(QStringLiteral("clip.avi"))});
        // A line naming a file of another type is taken, since the encoder
        // reads it.
        // A folder line is scanned with its subfolders, the first start's choice.
        QTRY_COMPARE_WITH_TIMEOUT(InputFiles(*form), QStringList({clip, flv, videos + QStringLiteral("/A.mp4"), videos + QStringLiteral("/b.avi"),
                                                 videos + QStringLiteral("/C.MOV"), videos + QStringLiteral("/sub/d.avi"),
                                                 videos + QStringLiteral("/x.avi/e.avi")}), ProbeTimeout);
        QVERIFY(control<QToolButton>(*form, "startButton")->isEnabled());
        QVERIFY(QFile::exists(list));

        // Added before any profile was loaded: no extension, even once the
        // profile is loaded while they are still being probed.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->currentExt(), QStringLiteral(".flv"));
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        QCOMPARE(Row(*form, 0).newExt, QString());
        QVERIFY(Row(*form, 0).lengthSec >= 0);
        // The line naming nothing is reported; the file of another type,
        // which the encoder reads, is not.
        QCOMPARE(NotAddedMessages().size(), 1);
        const QString text = NotAddedMessages().first()->text();
        QVERIFY2(text.contains(QStringLiteral("/no/such/file.avi")), qPrintable(text));
        QVERIFY2(!text.contains(flv), qPrintable(text));
    }

    void startUp_arguments_relativePathsBecomeAbsolute()
    {
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(TestSupport::FixtureDir());
        AppFolder folder;
        auto form = MakeForm(folder.appDir, {QStringLiteral("clip.avi"), QStringLiteral("clip.flv"),
                                             QStringLiteral("my clïp.avi")});
        QDir::setCurrent(cwd);
        QCOMPARE(InputFiles(*form), QStringList({Fixture(QStringLiteral("clip.avi")),
                                                 Fixture(QStringLiteral("my clïp.avi"))}));
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        QCOMPARE(Row(*form, 1).frameSize, QStringLiteral("160x120"));
    }

    void startUp_unreadableListFile_isNamedAndStartUpGoesOn()
    {
        QTemporaryDir tmp;
        const QString list = tmp.path() + QStringLiteral("/missing.tmp");
        AppFolder folder({{QStringLiteral("Flash"), QStringLiteral("flv")}});
        auto form = MakeForm(folder.appDir, {list});
        QCOMPARE(form->tasks()->taskCount(), 0);
        form->show();
        QTRY_VERIFY(ShownMessage() != nullptr);
        QVERIFY2(ShownMessage()->text().contains(list), qPrintable(ShownMessage()->text()));
        QCOMPARE(form->currentExt(), QStringLiteral(".flv"));
        QVERIFY(!control<QToolButton>(*form, "startButton")->isEnabled());
    }

    void probeResult_findsItsRowWhereverItMoved()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        const QString one = Fixture(QStringLiteral("clip.mp4"));
        const QString two = Fixture(QStringLiteral("two-seconds.mp4"));
        const QString gone = Fixture(QStringLiteral("clip.mov"));
        form->addTaskFile(one);
        form->addTaskFile(two);
        form->addTaskFile(gone);
        // No probe can have ended yet: results arrive through the event loop.
        form->taskListView()->selectRows({1});
        form->moveTasksUp();
        form->taskListView()->selectRows({2});
        form->removeSelectedTasks();
        QCOMPARE(InputFiles(*form), QStringList({two, one}));
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        QCOMPARE(InputFiles(*form), QStringList({two, one}));
        QVERIFY2(LengthIn(Row(*form, 0), 2), qPrintable(QString::number(Row(*form, 0).lengthSec)));
        QVERIFY2(LengthIn(Row(*form, 1), 1), qPrintable(QString::number(Row(*form, 1).lengthSec)));
    }

    // A file the encoder refuses is added, marked, and says why.
    void unreadableInput_showsUnreadableWithTheEncodersReason()
    {
        AppFolder folder;
        auto form = MakeForm(folder.appDir);
        form->addTaskFile(Fixture(QStringLiteral("truncated.mp4")));
        form->addTaskFile(Fixture(QStringLiteral("not-a-video.mp4")));
        form->addTaskFile(Fixture(QStringLiteral("clip.avi")));
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        for (int row = 0; row < 2; ++row) {
            const Task r = Row(*form, row);
            QCOMPARE(r.status, TaskStatus::Unreadable);
            QCOMPARE(r.frameSize, QString());
            QCOMPARE(r.startSec, 0.0);
            QCOMPARE(r.lengthSec, -1.0);
            QCOMPARE(form->tasks()->index(row, TaskListModel::LengthColumn).data().toString(), QString());
            const QModelIndex status = form->tasks()->index(row, TaskListModel::StatusColumn);
            QCOMPARE(status.data(Qt::DisplayRole).toString(), QStringLiteral("Unreadable"));
            QCOMPARE(status.data(Qt::ToolTipRole).toString(), QStringLiteral("Invalid data found when processing input"));
        }
        QCOMPARE(Row(*form, 2).status, TaskStatus::Ready);
        QCOMPARE(Row(*form, 2).failureDetail, QString());
        // The refusal is in the list; no message on top of it.
        QCOMPARE(ShownMessage(), nullptr);
    }

    // The types Kelvane writes itself, and audio files, come in every way
    // of adding; an audio file has a length and no frame size, whether or
    // not it carries a cover picture.
    void moreTypes_areAddedEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("drop") << "drop";
        QTest::newRow("directory") << "directory";
        QTest::newRow("start-up arguments") << "arguments";
        QTest::newRow("start-up list") << "list";
    }
    void moreTypes_areAddedEveryWay()
    {
        QFETCH(QString, way);
        QTemporaryDir tmp;
        const QString dir = tmp.path();
        const QStringList files{Copy(QStringLiteral("cover.mp3"), dir + QStringLiteral("/a.mp3")),
                                Copy(QStringLiteral("clip.flac"), dir + QStringLiteral("/b.flac")),
                                Copy(QStringLiteral("clip.avi"), dir + QStringLiteral("/c.flv")),
                                Copy(QStringLiteral("clip.mkv"), dir + QStringLiteral("/d.mkv")),
                                Copy(QStringLiteral("clip.webm"), dir + QStringLiteral("/e.webm"))};
        QVERIFY(!files.contains(QString()));
        const QString list = dir + QStringLiteral("/inputs.tmp");
        QVERIFY(WriteFile(list, files.join(QLatin1Char('\n')).toUtf8()));
        AppFolder folder;
        auto form = MakeForm(folder.appDir, way == QLatin1String("arguments") ? files
                                            : way == QLatin1String("list")    ? QStringList{list}
                                                                              : QStringList());
        if (way == QLatin1String("drop"))
            form->dropFiles(files);
        else if (way == QLatin1String("directory"))
            form->addTaskDirectory(dir);
        // A folder is placed in slices: its rows may still be coming.
        QTRY_COMPARE_WITH_TIMEOUT(InputFiles(*form), files, ProbeTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
        const QStringList sizes{"", "", "160x120", "160x120", "160x120"};
        for (int row = 0; row < files.size(); ++row) {
            const Task r = Row(*form, row);
            QCOMPARE(r.status, TaskStatus::Ready);
            QVERIFY2(LengthIn(r, 1), qPrintable(r.inputPath));
            QCOMPARE(r.frameSize, sizes.at(row));
        }
    }

    // Names that do not exist, or a folder that cannot be read, are listed in
    // one message per add action; what could be added still is.
    void namesNotAdded_areReportedOncePerAction()
    {
        QTemporaryDir tmp;
        const QString clip = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/clip.avi"));
        const QString gone1 = tmp.path() + QStringLiteral("/gone.avi");
        const QString gone2 = tmp.path() + QStringLiteral("/<b>gone</b>.mp4");
        const QString goneDir = tmp.path() + QStringLiteral("/no folder");
        AppFolder folder;
        auto form = MakeForm(folder.appDir, {gone1, clip});
        // At start-up the report waits for the window.
        QCOMPARE(InputFiles(*form), QStringList({clip}));
        QCOMPARE(NotAddedMessages().size(), 0);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE(NotAddedMessages().size(), 1);
        QVERIFY2(NotAddedMessages().first()->text().contains(gone1), qPrintable(NotAddedMessages().first()->text()));
        CloseMessages();

        Drop(*form, {gone1, clip, gone2, Fixture(QStringLiteral("clip.mp4"))});
        QCOMPARE(InputFiles(*form), QStringList({clip, Fixture(QStringLiteral("clip.mp4"))}));
        QCOMPARE(NotAddedMessages().size(), 1);
        QMessageBox *box = NotAddedMessages().first();
        // Not modal to the application: the window goes on while it shows.
        QVERIFY(box->windowModality() != Qt::ApplicationModal);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY2(box->text().contains(gone1) && box->text().contains(gone2), qPrintable(box->text()));
        QVERIFY2(!box->text().contains(clip + QStringLiteral(" (")), qPrintable(box->text()));
        CloseMessages();

        // Duplicates and files of other types are passed by without a word.
        const QString notes = tmp.path() + QStringLiteral("/notes.dat");
        QVERIFY(WriteFile(notes, "x"));
        Drop(*form, {clip, notes});
        QCOMPARE(NotAddedMessages().size(), 0);

        AnswerFolder(*form, goneDir);
        form->addFolder();
        QCOMPARE(NotAddedMessages().size(), 1);
        QVERIFY2(NotAddedMessages().first()->text().contains(goneDir), qPrintable(NotAddedMessages().first()->text()));
        CloseMessages();
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), ProbeTimeout);
    }

    // Qt would take a name starting with ":" for one of the program's own
    // resources, and a list written in Latin-1 is not UTF-8: both name
    // files that exist and are added.
    void startUp_colonNamesAndLatin1List_areAdded()
    {
        QTemporaryDir tmp;
        const QString colon = Copy(QStringLiteral("clip.avi"), tmp.path() + QStringLiteral("/:clip.avi"));
        const QString accented = Copy(QStringLiteral("clip.mp4"), tmp.path() + QString::fromUtf8("/café.mp4"));
        QVERIFY(!colon.isEmpty() && !accented.isEmpty());
        const QString list = tmp.path() + QStringLiteral("/inputs.tmp");
        QVERIFY(WriteFile(list, QByteArray("caf\xe9.mp4\r\n:clip.avi\r\n")));
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        AppFolder folder;
        auto fromArguments = MakeForm(folder.appDir, {QStringLiteral(":clip.avi")});
        auto fromList = MakeForm(folder.appDir, {list});
        QDir::setCurrent(cwd);
        QCOMPARE(InputFiles(*fromArguments), QStringList({colon}));
        QCOMPARE(InputFiles(*fromList), QStringList({accented, colon}));
        QTRY_VERIFY_WITH_TIMEOUT(fromArguments->isAddingIdle() && fromList->isAddingIdle(), ProbeTimeout);
        QCOMPARE(Row(*fromList, 0).frameSize, QStringLiteral("160x120"));
        QCOMPARE(Row(*fromList, 1).frameSize, QStringLiteral("160x120"));
    }

    void manyFiles_allArriveInOrder()
    {
        QTemporaryDir tmp;
        // A stand-in encoder that answers at once keeps this quick.
        AppFolder folder;
        QVERIFY(QFile::link(TestSupport::FakeEncoderPath(), folder.appDir + QStringLiteral("wmaspi.dll")));
        QStringList expected;
        for (int i = 0; i < 400; ++i) {
            const QString path = tmp.path() + QStringLiteral("/v%1.avi").arg(i, 3, 10, QLatin1Char('0'));
            QVERIFY(WriteFile(path, "x"));
            expected.append(path);
        }
        auto form = MakeForm(folder.appDir);
        QCOMPARE(form->encoderPath(), QFileInfo(folder.appDir + QStringLiteral("wmaspi.dll")).absoluteFilePath());
        form->addTaskDirectory(tmp.path());
        // Files added meanwhile queue behind the folder's.
        const QString late = Fixture(QStringLiteral("clip.avi"));
        form->addTaskFile(late);
        form->addTaskFile(expected.first());
        expected.append(late);
        // Four hundred probes: under the sanitizers on a busy machine they
        // take longer than one clip's probe may.
        QTRY_VERIFY_WITH_TIMEOUT(form->isAddingIdle(), 4 * ProbeTimeout);
        QCOMPARE(InputFiles(*form), expected);
    }
};

MAINWINDOW_TEST_MAIN(TestMainWindowAdd)
#include "tst_mainwindow_add.moc"
