#pragma once

// What the main window tests share: a program folder with profiles, the
// window built on it, and a look at the messages it shows.

#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/CustomSizeDialog.h"
#include "profiles/ui/ProfileEditors.h"
#include "shell/ui/OutputEditor.h"
#include "shell/ui/ProfilePanel.h"
#include "shell/ui/ProgressPanel.h"
#include "shell/ConversionSession.h"
#include "shell/ui/MainWindow.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/PreviewPane.h"
#include "tasks/ui/TaskListView.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>

#include <memory>

namespace MainWindowFixture {

// A small profile with one video and one audio parameter.
inline QByteArray ProfileText(const QString &type)
{
    return QStringLiteral("[Main]\r\nType=%1\r\nPara=2\r\n0=Video Codec\r\n1=Audio Codec\r\n"
                          "[Video Codec]\r\nSort=1\r\ncmd=-vcodec\r\nCaption=Same,MPEG-4,\r\nValue=copy,mpeg4,\r\nIndex=1\r\n"
                          "[Audio Codec]\r\nSort=2\r\ncmd=-acodec\r\nCaption=AAC,\r\nValue=aac,\r\nIndex=0\r\n")
        .arg(type)
        .toUtf8();
}

// A program folder: appDirectory with Profiles/<name>.kvp for each (name, type).
struct AppFolder
{
    QTemporaryDir dir;
    QString appDir;

    explicit AppFolder(const QList<std::pair<QString, QString>> &profiles = {})
    {
        appDir = dir.path() + QLatin1Char('/');
        QDir().mkpath(appDir + QStringLiteral("Profiles"));
        for (const auto &[name, type] : profiles)
            TestSupport::WriteFile(appDir + QStringLiteral("Profiles/") + name + QStringLiteral(".kvp"), ProfileText(type));
    }
    QString Preferences() const { return appDir + QStringLiteral("Preferences.ini"); }
};

inline std::unique_ptr<MainWindow> MakeForm(const QString &appDir, const QStringList &args = {})
{
    auto form = std::make_unique<MainWindow>(appDir, args);
    // No test may open a real dialog.
    form->askForFiles = [](const MainWindow::FilesAnswer &) { qFatal("unexpected file dialog"); };
    form->askForFolder = [](const QString &, const MainWindow::FolderAnswer &) { qFatal("unexpected folder dialog"); };
    return form;
}

// A control of the window found by its object name; a test that names one
// the window lacks stops at once.
template <typename T>
T *control(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline QStringList InputFiles(const MainWindow &form)
{
    QStringList files;
    for (int row = 0; row < form.tasks()->taskCount(); ++row)
        files.append(form.tasks()->task(row).inputPath);
    return files;
}

// What the override rows show: New Filename, Start Time, End Time.
inline QStringList ShownOverrides(const MainWindow &form)
{
    const ValueListEditor *output = form.profilePanel()->editors()->outputRows();
    return {output->value(QStringLiteral("New Filename")), output->value(QStringLiteral("Start Time")),
            output->value(QStringLiteral("End Time"))};
}

inline QMessageBox *ShownMessage()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

inline void CloseMessages()
{
    while (QMessageBox *box = ShownMessage()) {
        box->close();
        QApplication::processEvents();
    }
}

// Answers the Yes/No question the window shows; false when it shows none.
inline bool AnswerQuestion(QMessageBox::StandardButton answer)
{
    QMessageBox *box = ShownMessage();
    if (!box || box->objectName() != QLatin1String("questionBox"))
        return false;
    box->button(answer)->click();
    QApplication::processEvents();
    return true;
}

} // namespace MainWindowFixture

// The error display needs the program's application object.
#define MAINWINDOW_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        KelvaneApplication app(argc, argv);                                                                            \
        /* Logs and other per-user files go to a test folder, not the user's. */                                      \
        QStandardPaths::setTestModeEnabled(true);                                                                      \
        KelvaneApplication::setApplicationName(QStringLiteral("Kelvane"));                                             \
        TestClass t;                                                                                                   \
        return QTest::qExec(&t, argc, argv);                                                                           \
    }
