// The German interface: every window and message the program shows, built
// once in English and once with the German translation, must differ wherever
// the program wrote the text, and no German text may be cut off.

#include "platform/Translations.h"
#include "platform/ui/BalloonHint.h"
#include "shell/ui/AboutDialog.h"
#include "shell/ui/SettingsDialog.h"
#include "profiles/ui/ProfileEditors.h"
#include "profiles/ui/ProfileTexts.h"
#include "platform/ui/ValueListEditor.h"

#include "tst_mainwindow_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <cstdio>

using namespace MainWindowFixture;
using namespace Qt::StringLiterals;

namespace {

QString QmFolder()
{
    return QStringLiteral(KELVANE_BUILD_DIR "/translations");
}

// Texts that read the same in both languages, or that the program does not
// write (profile names come from the profile files).
bool SameInBothLanguages(const QString &text)
{
    static const QStringList words{QStringLiteral("OK"),    QStringLiteral("&OK"),    QStringLiteral("Status"),
                                   QStringLiteral("Video"), QStringLiteral("Audio"),  QStringLiteral("Web:"),
                                   QStringLiteral("Support:"), QStringLiteral("Kelvane"), QStringLiteral("MP4"),
                                   QStringLiteral("AVI"),   QStringLiteral("+"),      QStringLiteral("-")};
    // Numbers, times, sizes and signs.
    static const QRegularExpression numbers(QStringLiteral("^([^\\p{L}]*|[0-9]+x[0-9]+)$"));
    static const QRegularExpression versions(QStringLiteral("^(Kelvane V|Version )[0-9.]+$"));
    static const QRegularExpression links(QStringLiteral("^(Web|Support): \\S+$"));
    const QString t = text.trimmed();
    return words.contains(t) || numbers.match(t).hasMatch() || versions.match(t).hasMatch()
           || links.match(t).hasMatch();
}

QString PlainText(const QLabel *label)
{
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText();
    }
    return label->text();
}

// One text a window shows, where it shows it, and the widget to measure.
struct Shown
{
    QString where;
    QString text;
};

// Every text of a window the user can read: titles, labels, buttons, group
// titles, tabs, menus and actions, tool tips, accessible names, list titles
// and the captions of the program's own editor rows.
QList<Shown> TextsOf(QWidget *window)
{
    QList<Shown> shown;
    const QString top = window->objectName() + QLatin1Char('/');
    shown.append({top + QStringLiteral("title"), window->windowTitle()});
    QList<QWidget *> widgets{window};
    widgets += window->findChildren<QWidget *>();
    int unnamed = 0;
    for (QWidget *w : std::as_const(widgets)) {
        const QString at = top + (w->objectName().isEmpty()
                                      ? QString::fromLatin1(w->metaObject()->className()) + QString::number(unnamed++)
                                      : w->objectName())
                           + QLatin1Char(':');
        const auto add = [&](const QString &what, const QString &text) {
            if (!text.trimmed().isEmpty())
                shown.append({at + what, text});
        };
        add(QStringLiteral("tip"), w->toolTip());
        add(QStringLiteral("accessible"), w->accessibleName());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(QStringLiteral("label"), PlainText(label));
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(QStringLiteral("button"), button->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            add(QStringLiteral("group"), group->title());
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(QStringLiteral("tab%1").arg(i), tabs->tabText(i));
        }
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(QStringLiteral("item%1").arg(i), combo->itemText(i));
        }
        if (auto *list = qobject_cast<TaskListView *>(w)) {
            for (int row = 0; row < list->model()->rowCount(); ++row)
                add(QStringLiteral("status%1").arg(row),
                    list->model()->index(row, TaskListModel::StatusColumn).data().toString());
        }
        if (auto *header = qobject_cast<QHeaderView *>(w); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                add(QStringLiteral("column%1").arg(i),
                    header->model()->headerData(i, header->orientation()).toString());
        }
        // The rows of a loaded profile are named by the profile file; the
        // output rows and those shown before a profile is read by the program.
        if (auto *rows = qobject_cast<ValueListEditor *>(w);
            rows && (rows->objectName() == QLatin1String("outputRows") || window->objectName() == "bareEditors")) {
            for (int row = 0; row < rows->rowCount(); ++row)
                add(QStringLiteral("row%1").arg(row), rows->captionAt(row));
        }
        const QList<QAction *> actions = w->actions();
        for (int i = 0; i < actions.size(); ++i) {
            add(QStringLiteral("action%1").arg(i), actions.at(i)->text());
            add(QStringLiteral("actiontip%1").arg(i), actions.at(i)->toolTip());
        }
    }
    return shown;
}

int TextWidth(const QWidget *w, QString text)
{
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return w->fontMetrics().horizontalAdvance(text);
}

// What of a shown window does not fit: a label, button, group title, tab,
// list title or row caption narrower than its text. Labels that shorten
// their text on purpose, or wrap it, are left out.
QStringList CutOff(QWidget *window)
{
    QStringList cut;
    QList<QWidget *> widgets{window};
    widgets += window->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        if (!w->isVisibleTo(window))
            continue;
        const auto check = [&](const QString &text, int need, int room) {
            // Signs such as the splitter's grip read the same in any language.
            if (need > room && text.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
                cut << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(w->objectName(), text).arg(need).arg(room);
        };
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && !w->inherits("ElidedLabel")
                                                     && !PlainText(label).isEmpty())
            check(PlainText(label), label->sizeHint().width(), label->width());
        // A button's size hint is its text and the room the style draws
        // around it.
        if (auto *button = qobject_cast<QPushButton *>(w); button && !button->text().isEmpty())
            check(button->text(), button->sizeHint().width(), button->width());
        if ((qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)))
            check(static_cast<QAbstractButton *>(w)->text(), w->sizeHint().width(), w->width());
        if (auto *group = qobject_cast<QGroupBox *>(w); group && !group->title().isEmpty())
            check(group->title(), TextWidth(group, group->title()) + 16, group->width());
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs->tabText(i), TextWidth(tabs, tabs->tabText(i)), tabs->tabRect(i).width());
        }
        if (auto *header = qobject_cast<QHeaderView *>(w); header && header->model()) {
            for (int i = 0; i < header->count(); ++i) {
                const QString title = header->model()->headerData(i, header->orientation()).toString();
                check(title, TextWidth(header, title), header->sectionSize(i));
            }
        }
        if (auto *rows = qobject_cast<ValueListEditor *>(w)) {
            for (int row = 0; row < rows->rowCount(); ++row)
                check(rows->captionAt(row), TextWidth(rows, rows->captionAt(row)), rows->keyColumnWidth());
        }
    }
    return cut;
}

// Where a click lands on the value of an output row.
QPoint ValueCell(const MainWindow &form, const char *key)
{
    const ValueListEditor *output = form.profilePanel()->editors()->outputRows();
    return output->visualRect(output->model()->index(output->findRow(QLatin1String(key)), 1)).center();
}

// Shows a window and lets its layouts settle.
bool Shows(QWidget *window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// The program's windows and messages in one language: the main window with
// tasks, its task menu, the settings dialog, About, the custom size dialog,
// the profile pane as it shows before a profile is read,
// and the messages a user can meet on the way.
struct Scene
{
    AppFolder folder{{{QStringLiteral("MP4"), QStringLiteral("mp4")}, {QStringLiteral("AVI"), QStringLiteral("avi")}}};
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<ProfilePanel> bareEditors;
    QList<QWidget *> windows;
    QList<std::pair<QString, QList<Shown>>> messages;

    static bool Failed(const char *what)
    {
        qWarning("the scene stopped at %s", what);
        return false;
    }

    bool Build()
    {
        form = MakeForm(folder.appDir);
        form->setObjectName(QStringLiteral("mainWindow"));
        form->resize(800, 600);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return Failed("showing the main window");
        // A press in the output rows while no task is shown: the hint.
        ValueListEditor *outputRows = form->profilePanel()->editors()->outputRows();
        QTest::mouseClick(outputRows->viewport(), Qt::LeftButton, {}, ValueCell(*form, "Start Time"));
        if (!form->outputEditor()->hint())
            return Failed("the hint on an empty output row");
        windows << form->outputEditor()->hint();

        form->dropFiles({folder.appDir + QStringLiteral("missing.avi")});
        if (!QTest::qWaitFor([&] { return form->isAddingIdle() && ShownMessage(); }))
            return Failed("the message on a missing file");
        takeMessage(QStringLiteral("notAdded"));
        TestSupport::WriteFile(folder.appDir + QStringLiteral("clip.avi"), "not a video");
        form->addTaskFile(folder.appDir + QStringLiteral("clip.avi"));
        if (!QTest::qWaitFor([&] { return form->isAddingIdle() && form->tasks()->taskCount() == 1; }))
            return Failed("adding a task");
        takeMessage(QStringLiteral("afterProbe"));
        form->taskListView()->selectRow(0);
        windows << form.get();

        // A new name the task cannot take, refused once the focus leaves.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return Failed("the main window back in front");
        QTest::mouseClick(outputRows->viewport(), Qt::LeftButton, {}, ValueCell(*form, "New Filename"));
        auto *typing = qobject_cast<QLineEdit *>(outputRows->indexWidget(outputRows->currentIndex()));
        if (!typing)
            return Failed("typing a new name");
        typing->selectAll();
        QTest::keyClicks(typing, QStringLiteral("a/b"));
        form->taskListView()->setFocus();
        // A message that does not come is not taken; the wait only gives it time.
        (void)QTest::qWaitFor([] { return ShownMessage() != nullptr; }, 2000);
        takeMessage(QStringLiteral("nameRefused"));
        windows << form->taskListView()->findChild<QMenu *>(QStringLiteral("taskListMenu"));

        // Start with an output folder that is gone.
        control<QLineEdit>(*form, "outputFolderEdit")->setText(folder.appDir + QStringLiteral("gone/"));
        form->startBatch();
        takeMessage(QStringLiteral("outputMissing"));

        form->openSettings();
        SettingsDialog *settings = form->settingsDialog();
        if (!QTest::qWaitForWindowExposed(settings))
            return Failed("showing the settings");
        windows << settings;
        auto *pages = control<QTabWidget>(*settings, "settingsPages");
        control<QPushButton>(*settings, "loadDefaultButton")->click();
        takeMessage(QStringLiteral("loadDefault"));

        form->showAbout();
        if (!QTest::qWaitForWindowExposed(form->aboutDialog()))
            return Failed("showing About");
        windows << form->aboutDialog();

        // The size dialog, refusing an empty width.
        CustomSizeDialog *sizeForm = form->customSizeDialog();
        if (!Shows(sizeForm))
            return Failed("showing the size dialog");
        windows << sizeForm;
        sizeForm->widthEdit()->clear();
        sizeForm->okButton()->click();
        takeMessage(QStringLiteral("sizeRefused"));

        bareEditors = std::make_unique<ProfilePanel>();
        bareEditors->setObjectName(QStringLiteral("bareEditors"));
        bareEditors->resize(240, 600);
        if (!Shows(bareEditors.get()))
            return Failed("showing the profile pane");
        windows << bareEditors.get();

        // The settings dialog's second page is measured with the first.
        pages->setCurrentIndex(1);
        QTest::qWait(0);
        return true;
    }

    // The message on show, its texts kept, then closed.
    void takeMessage(const QString &name)
    {
        QTest::qWait(0);
        QMessageBox *box = ShownMessage();
        if (!box)
            return;
        box->setObjectName(name);
        messages.append({name, TextsOf(box)});
        cutInMessages += CutOff(box);
        CloseMessages();
    }
    QStringList cutInMessages;

    QList<Shown> Texts() const
    {
        QList<Shown> all;
        for (QWidget *w : windows)
            all += TextsOf(w);
        for (const auto &[name, texts] : messages)
            all += texts;
        return all;
    }
};

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void languageChoice_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("installed");
        QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("de");
        QTest::newRow("Austrian German takes German") << QStringLiteral("de_AT") << QStringLiteral("de");
        QTest::newRow("English needs no file") << QStringLiteral("en_US") << QString();
        QTest::newRow("no translation: English") << QStringLiteral("fr_FR") << QString();
    }

    void languageChoice()
    {
        QFETCH(QString, locale);
        QFETCH(QString, installed);
        Translations translations;
        QCOMPARE(translations.install(QLocale(locale), {QmFolder()}), installed);
        const QString cancel = QCoreApplication::translate("SettingsDialog", "&Cancel");
        QCOMPARE(cancel == QLatin1String("&Cancel"), installed.isEmpty());
        translations.remove();
        QCOMPARE(QCoreApplication::translate("SettingsDialog", "&Cancel"), QStringLiteral("&Cancel"));
    }

    // The program's choice comes from the environment it was started in, so
    // this test starts a copy of itself (reportLanguage) in each.
    void systemLanguage_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("installed");
        QTest::newRow("LANG German") << QStringList{u"LANG=de_DE.UTF-8"_s} << QStringLiteral("de");
        QTest::newRow("LC_ALL over LANG") << QStringList{u"LANG=en_US.UTF-8"_s, u"LC_ALL=de_CH.UTF-8"_s}
                                          << QStringLiteral("de");
        QTest::newRow("LANGUAGE first") << QStringList{u"LANG=en_US.UTF-8"_s, u"LANGUAGE=de:en"_s}
                                        << QStringLiteral("de");
        QTest::newRow("English before German") << QStringList{u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=en:de"_s}
                                               << QString();
        QTest::newRow("French: English") << QStringList{u"LANG=fr_FR.UTF-8"_s} << QString();
        QTest::newRow("C locale") << QStringList{u"LANG=C"_s} << QString();
    }

    void systemLanguage()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, installed);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QLatin1String(name));
        for (const QString &pair : std::as_const(environment))
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        env.insert(QStringLiteral("KELVANE_REPORT_LANGUAGE"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("reportLanguage")});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("language=\\[(\\w*)\\]")).match(out);
        QVERIFY2(m.hasMatch(), qPrintable(out + QString::fromUtf8(child.readAllStandardError())));
        QCOMPARE(m.captured(1), installed);
    }

    void reportLanguage()
    {
        if (!qEnvironmentVariableIsSet("KELVANE_REPORT_LANGUAGE"))
            QSKIP("started by systemLanguage in an environment of its own");
        Translations translations;
        const QString language = translations.install(QLocale::system(), {QmFolder()});
        std::printf("language=[%s]\n", qPrintable(language));
        std::fflush(stdout);
    }

    // A copy in <prefix>/bin or <prefix>/lib/kelvane finds the files of
    // <prefix>/share/kelvane/translations; a portable copy its own folder.
    void searchFolders()
    {
        const QStringList fromBin = Translations::searchFolders(QStringLiteral("/opt/k/bin/"));
        QCOMPARE(fromBin.first(), QStringLiteral("/opt/k/bin/translations"));
        QVERIFY(fromBin.contains(QStringLiteral("/opt/k/share/kelvane/translations")));
        QVERIFY(Translations::searchFolders(QStringLiteral("/opt/k/lib/kelvane"))
                    .contains(QStringLiteral("/opt/k/share/kelvane/translations")));
    }

    // Nothing of the code is missing from the German file: lupdate over the
    // sources into a copy finds no text without a translation and none the
    // code no longer has.
    void germanFileIsComplete()
    {
        const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
        if (!QFileInfo(lupdate).isExecutable())
            QSKIP("lupdate is not installed");
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("kelvane_de.ts"));
        QVERIFY(QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/translations/kelvane_de.ts"), copy));
        QProcess run;
        run.setWorkingDirectory(QStringLiteral(KELVANE_SOURCE_DIR));
        run.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                            QStringLiteral("-I"), QStringLiteral("."), QStringLiteral("cli"), QStringLiteral("engine"),
                            QStringLiteral("platform"), QStringLiteral("profiles"), QStringLiteral("shell"),
                            QStringLiteral("tasks"), QStringLiteral("-ts"), copy});
        QVERIFY(run.waitForFinished(120000));
        QCOMPARE(run.exitCode(), 0);

        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString context;
        QString source;
        QStringList faults;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation")) {
                ++messages;
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                const QString text = xml.readElementText();
                if (!type.isEmpty() || text.isEmpty())
                    faults << QStringLiteral("%1: \"%2\" %3").arg(context, source, type.isEmpty() ? QStringLiteral("empty") : type);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(messages > 100);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // In German the shipped profiles show their parameter names and choices
    // in German, while every value read or written stays the English one the
    // file holds; a user's own profile of the same content shows as written;
    // Help opens the German page.
    void germanShippedProfiles_andHelp()
    {
        AppFolder folder;
        const QString shipped = QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles/MP4 (H.264 + AAC).kvp");
        QVERIFY(QFile::copy(shipped, folder.appDir + QStringLiteral("Profiles/MP4 (H.264 + AAC).kvp")));
        QVERIFY(QFile::copy(shipped, folder.appDir + QStringLiteral("Profiles/Mine.kvp")));
        QVERIFY(TestSupport::WriteFile(folder.appDir + QStringLiteral("KelvaneHelp.html"), "en"));
        QVERIFY(TestSupport::WriteFile(folder.appDir + QStringLiteral("KelvaneHelp_de.html"), "de"));
        Translations translations;
        QCOMPARE(translations.install(QLocale(QStringLiteral("de_DE")), {QmFolder()}), QStringLiteral("de"));
        auto form = MakeForm(folder.appDir);
        QCOMPARE(form->helpFile(), folder.appDir + QStringLiteral("KelvaneHelp_de.html"));

        ProfileEditors *editors = form->profilePanel()->editors();
        ValueListEditor *video = editors->videoRows();
        const auto shown = [video](const QString &key) {
            return video->model()->index(video->findRow(key), 1).data().toString();
        };
        QVERIFY(editors->loadProfile(folder.appDir + QStringLiteral("Profiles/MP4 (H.264 + AAC).kvp")).ok());
        QCOMPARE(video->captionAt(video->findRow(QStringLiteral("Video Size"))), QStringLiteral("Videogröße"));
        QCOMPARE(video->captionAt(video->findRow(QStringLiteral("Disable Video"))), QStringLiteral("Ohne Bild"));
        QCOMPARE(shown(QStringLiteral("Video Size")), QStringLiteral("Originalgröße"));
        QCOMPARE(shown(QStringLiteral("Disable Video")), QStringLiteral("Nein"));
        // What is read and written is the file's own text.
        QCOMPARE(video->value(QStringLiteral("Video Size")), QStringLiteral("Original Size"));
        QCOMPARE(video->value(QStringLiteral("Disable Video")), QStringLiteral("No"));
        QVERIFY(video->rowChoices(video->findRow(QStringLiteral("Video Size"))).contains(QStringLiteral("Custom Size")));
        // A text no translation knows shows as written.
        QCOMPARE(shown(QStringLiteral("Bit Rate")), QStringLiteral("Automatisch"));
        QCOMPARE(video->shownText(QStringLiteral("A brand new choice")), QStringLiteral("A brand new choice"));

        QVERIFY(editors->loadProfile(folder.appDir + QStringLiteral("Profiles/Mine.kvp")).ok());
        QCOMPARE(video->captionAt(video->findRow(QStringLiteral("Video Size"))), QStringLiteral("Video Size"));
        QCOMPARE(shown(QStringLiteral("Video Size")), QStringLiteral("Original Size"));
        translations.remove();
    }

    // Every profile the program ships is known as shipped, and each of its
    // parameter names reads German: a profile added later without its texts
    // would show English rows in a German window.
    void everyShippedParameterName_readsGerman()
    {
        const QDir shipped(QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles"));
        QStringList files;
        for (const QFileInfo &file : shipped.entryInfoList({QStringLiteral("*.kvp")}, QDir::Files, QDir::Name))
            files << file.completeBaseName();
        QStringList known = ProfileTexts::shippedProfileNames();
        known.sort();
        QCOMPARE(known, files);

        Translations translations;
        QCOMPARE(translations.install(QLocale(QStringLiteral("de_DE")), {QmFolder()}), QStringLiteral("de"));
        QStringList untranslated;
        static const QRegularExpression parameterLine(QStringLiteral("^\\d+=(.+)$"));
        for (const QString &name : files) {
            QFile file(shipped.filePath(name + QStringLiteral(".kvp")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            bool inMain = false;
            for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
                const QString trimmed = line.trimmed();
                if (trimmed.startsWith(QLatin1Char('[')))
                    inMain = trimmed.compare(QStringLiteral("[Main]"), Qt::CaseInsensitive) == 0;
                const QRegularExpressionMatch match = parameterLine.match(trimmed);
                if (inMain && match.hasMatch() && ProfileTexts::shown(match.captured(1)) == match.captured(1))
                    untranslated << name + QStringLiteral(": ") + match.captured(1);
            }
        }
        translations.remove();
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(", "))));
    }

    void everyWindowTranslatedAndUncut()
    {
        Scene english;
        QVERIFY(english.Build());
        const QList<Shown> source = english.Texts();

        Translations translations;
        QCOMPARE(translations.install(QLocale(QStringLiteral("de_DE")), {QmFolder()}), QStringLiteral("de"));
        Scene german;
        QVERIFY(german.Build());
        const QList<Shown> shown = german.Texts();

        // Every window and message was reached in both languages.
        for (const char *name : {"notAdded", "nameRefused", "outputMissing", "loadDefault", "sizeRefused"}) {
            QVERIFY2(std::any_of(german.messages.cbegin(), german.messages.cend(),
                                 [&](const auto &m) { return m.first == QLatin1String(name); }),
                     name);
        }
        QCOMPARE(shown.size(), source.size());

        QStringList untranslated;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown.at(i).where, source.at(i).where);
            if (shown.at(i).text == source.at(i).text && !SameInBothLanguages(shown.at(i).text))
                untranslated << shown.at(i).where + QStringLiteral(" \"") + shown.at(i).text + QLatin1Char('"');
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));

        QStringList cut = german.cutInMessages;
        for (QWidget *w : std::as_const(german.windows)) {
            if (qobject_cast<QMenu *>(w))
                continue;  // a menu is as wide as its longest entry
            cut += CutOff(w);
        }
        // The settings dialog's first page, measured again.
        control<QTabWidget>(*german.form->settingsDialog(), "settingsPages")->setCurrentIndex(0);
        QTest::qWait(0);
        cut += CutOff(german.form->settingsDialog());
        // The progress panel, which takes the idle strip's place while a
        // batch runs.
        control<QWidget>(*german.form, "idleFace")->hide();
        german.form->progressPanel()->show();
        QTest::qWait(0);
        cut += CutOff(german.form->progressPanel());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

MAINWINDOW_TEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
