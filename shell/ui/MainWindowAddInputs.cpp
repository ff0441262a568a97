// Adding inputs: the Add Files dialog, a directory, drops and the start-up
// inputs, and those a later start hands over. The session places the rows and
// has them probed; the window asks for the names, follows the rows and shows
// what could not be added.
#include "shell/ui/MainWindow.h"

#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/UserMessage.h"
#include "shell/ConversionSession.h"
#include "shell/ui/OutputEditor.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/TaskListView.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A long drop of missing names still gives a box that fits on the screen.
constexpr qsizetype MaxNamesListed = 20;

} // namespace

// Each signal has its own target: refusal reasons pile up in m_notAdded across signals, a
// list-file message is held for the next report, a placement re-enables the list buttons and a
// finished probe may refresh the output editor.
void MainWindow::connectAdding()
{
    // Gathered until the action that caused them reports them (the start-up
    // inputs once the window shows).
    connect(m_session, &ConversionSession::inputsNotAdded, this,
            [this](const QStringList &reasons) { m_notAdded << reasons; });
    // Only the latest message is kept, since a second one overwrites the first;
    // reportStartupInputProblems shows it once and then empties it.
    connect(m_session, &ConversionSession::listFileUnreadable, this,
            [this](const QString &message) { m_listFileMessage = message; });
    connect(m_session, &ConversionSession::tasksPlaced, this, [this] { enableListButtonsIfAny(); });
    connect(m_session, &ConversionSession::taskProbed, this, [this](quint64 id) { taskProbed(id); });
}

// Nothing shows when no reasons were gathered. Otherwise at most MaxNamesListed lines are listed,
// so 25 reasons give 20 lines followed by "and 5 more".
void MainWindow::reportNamesNotAdded()
{
    if (m_notAdded.isEmpty())
        return;
    QStringList lines = m_notAdded.mid(0, MaxNamesListed);
    if (m_notAdded.size() > MaxNamesListed)
        lines << tr("and %1 more").arg(m_notAdded.size() - MaxNamesListed);
    // The list is emptied before the box shows, so reasons that arrive after this point belong to
    // the next report rather than being shown twice.
    m_notAdded.clear();
    UserMessage::warn(this, tr("Not added"),
                      tr("These could not be added to the Task List:\n\n") + lines.join(QLatin1Char('\n')),
                      {.objectName = QStringLiteral("notAddedMessage")});
}

// Lets callers outside the session's signal add reasons to the same list, which the next
// reportNamesNotAdded then shows.
void MainWindow::noteNamesNotAdded(const QStringList &reasons)
{
    m_notAdded << reasons;
}

// The list-file message shows first and is cleared so a later call does not repeat it; the names
// not added follow in their own box.
void MainWindow::reportStartupInputProblems()
{
    if (!m_listFileMessage.isEmpty()) {
        showErrorMessage(m_listFileMessage, this);
        m_listFileMessage.clear();
    }
    reportNamesNotAdded();
}

void MainWindow::addTaskFile(const QString &path)
{
    m_session->addFile(path);
}

void MainWindow::addTaskDirectory(const QString &dir)
{
    m_session->addFolder(dir);
}

bool MainWindow::isAddingIdle() const
{
    return m_session->isAddingIdle();
}

// The editor is refreshed only for the task it currently shows. A task with no row any more, where
// rowOfTask is negative, is skipped.
void MainWindow::taskProbed(quint64 id)
{
    const int row = m_tasks->rowOfTask(id);
    if (row >= 0 && id == m_outputEditor->shownTask())
        m_outputEditor->showTask(row);
}

// The choice falls back in order: the last input folder if it still is a directory, then the
// user's Movies location if it exists, then the home directory.
QString MainWindow::inputDialogFolder() const
{
    if (!m_lastInputFolder.isEmpty() && QFileInfo(m_lastInputFolder).isDir())
        return m_lastInputFolder;
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return QFileInfo(videos).isDir() ? videos : QDir::homePath();
}

// The callback runs whether or not the dialog was confirmed. Only a confirmed, non-empty choice
// adds files and moves the remembered folder to the first file's directory.
void MainWindow::addFiles()
{
    askForFiles([this](const QStringList &files, bool confirmed) {
        runGuarded([&] {
            if (confirmed && !files.isEmpty()) {
                for (const QString &file : files)
                    addTaskFile(file);
                m_lastInputFolder = QFileInfo(files.first()).absolutePath();
            }
            // With exactly one task in the list, that row is selected and its overrides are shown.
            // This happens even when the dialog was cancelled.
            if (m_tasks->taskCount() == 1) {
                m_taskView->selectRows({0});
                reloadShownOverrides();
            }
            m_taskView->setFocus();
            enableListButtonsIfAny();
        }, this);
    });
}

void MainWindow::addFolder()
{
    m_folderDialogStart = inputDialogFolder();
    askForFolder(tr("Add a directory to the Task List"), [this](const QString &path) {
        runGuarded([&] {
            m_lastInputFolder = path;
            m_session->addFolder(path, m_settings.general().lookIntoSubfolders);
            m_taskView->setFocus();
            enableListButtonsIfAny();
            // Unlike addFiles, the folder path reports what could not be added right away.
            reportNamesNotAdded();
        }, this);
    });
}

void MainWindow::addInputs(const QStringList &paths)
{
    m_session->addInputs(paths);
}

void MainWindow::dropFiles(const QStringList &paths)
{
    // The task view is disabled during a batch, so drops then add nothing.
    if (!m_taskView->isEnabled())
        return;
    addInputs(paths);
    enableListButtonsIfAny();
    reportNamesNotAdded();
}

void MainWindow::addHandedOverInputs(const QStringList &arguments)
{
    // While a batch runs the session keeps the names until it has ended.
    m_session->addHandedOverInputs(arguments);
    // Problems are reported only when the names were actually taken in, that is, when no batch
    // runs and some were given.
    if (!m_session->isRunning() && !arguments.isEmpty()) {
        enableListButtonsIfAny();
        reportStartupInputProblems();
    }
    // The window is brought forward even when nothing was handed over.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Unless the proposed action is accepted, no drop follows.
    if (event->mimeData()->hasUrls() && m_taskView->isEnabled())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    // A drop that arrives while the view is disabled is refused, so the source sees it as not
    // taken.
    if (!m_taskView->isEnabled()) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Only local files are kept; other URLs are passed over without a reason being noted.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    runGuarded([&] { dropFiles(paths); }, this);
}
