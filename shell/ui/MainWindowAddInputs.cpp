// Adding inputs: the Add Files dialog, a directory, drops and the start-up
// inputs. Rows appear at once; the encoder probes them in the background and
// each result fills its own row, wherever it has moved by then.
#include "shell/ui/MainWindow.h"

#include "engine/ProbeParser.h"
#include "engine/ProbeQueue.h"
#include "platform/ui/ErrorDisplay.h"
#include "shell/ui/OutputEditor.h"
#include "tasks/InputRules.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/TaskListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <QUrl>

namespace {

// How long one slice of a directory scan may hold the event loop.
constexpr qint64 SliceMilliseconds = 20;

// A long drop of missing names still gives a box that fits on the screen.
constexpr qsizetype MaxNamesListed = 20;

} // namespace

void MainWindow::noteNotAdded(const QString &name, const QString &why)
{
    m_notAdded.append(name + QStringLiteral(" (") + why + QLatin1Char(')'));
}

void MainWindow::reportNamesNotAdded()
{
    if (m_notAdded.isEmpty())
        return;
    QStringList lines = m_notAdded.mid(0, MaxNamesListed);
    if (m_notAdded.size() > MaxNamesListed)
        lines << QStringLiteral("and %1 more").arg(m_notAdded.size() - MaxNamesListed);
    m_notAdded.clear();
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Not added"),
                                QStringLiteral("These could not be added to the Task List:\n\n")
                                    + lines.join(QLatin1Char('\n')),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("notAddedMessage"));
    // File names are shown as they are, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::addTaskFile(const QString &path)
{
    // Behind a scan still being placed, a file waits its turn, so the list
    // keeps the order in which things were added.
    if (!m_pendingInputs.isEmpty()) {
        m_pendingInputs.append(path);
        return;
    }
    appendTaskNow(path);
}

void MainWindow::appendTaskNow(const QString &path)
{
    if (m_tasks->containsInput(path))
        return;
    m_probes->enqueue(m_tasks->appendTask(path, m_currentExt), path);
}

void MainWindow::addTaskDirectory(const QString &dir)
{
    const bool wasIdle = m_pendingInputs.isEmpty();
    bool listed = false;
    m_pendingInputs.append(inputsInDirectory(dir, &listed));
    if (!listed)
        noteNotAdded(dir, QStringLiteral("the folder cannot be read"));
    if (wasIdle)
        appendPendingInputs();
}

void MainWindow::appendPendingInputs()
{
    // The next slice is booked first, so the rest is still placed if this
    // one fails part-way.
    m_pendingTimer->start();
    QElapsedTimer slice;
    slice.start();
    while (!m_pendingInputs.isEmpty() && slice.elapsed() < SliceMilliseconds)
        appendTaskNow(m_pendingInputs.takeFirst());
    if (m_pendingInputs.isEmpty())
        m_pendingTimer->stop();
    enableListButtonsIfAny();
    // The last files may all have been duplicates, which start no probe.
    if (m_pendingInputs.isEmpty() && m_probes->isIdle())
        probesIdle();
}

bool MainWindow::isAddingIdle() const
{
    return m_pendingInputs.isEmpty() && m_probes->isIdle();
}

void MainWindow::taskProbed(quint64 id, const QString &, const ProbeResult &result)
{
    // The name, extension and status given when the task was added stay as
    // they are, so an edit made meanwhile survives.
    m_tasks->applyProbe(id, result);
    const int row = m_tasks->rowOfTask(id);
    if (row >= 0 && id == m_outputEditor->shownTask())
        m_outputEditor->showTask(row);
}

void MainWindow::addFiles()
{
    askForFiles([this](const QStringList &files, bool confirmed) {
        RunGuarded([&] {
            if (confirmed && !files.isEmpty()) {
                // The dialog reports the file the user picked last first.
                for (qsizetype i = 1; i < files.size(); ++i)
                    addTaskFile(files.at(i));
                addTaskFile(files.first());
            }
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
    askForFolder(QStringLiteral("Add a directory to the Task List"), [this](const QString &path) {
        RunGuarded([&] {
            addTaskDirectory(path);
            m_taskView->setFocus();
            enableListButtonsIfAny();
            reportNamesNotAdded();
        }, this);
    });
}

void MainWindow::addInputs(const QStringList &paths)
{
    for (const QString &path : paths) {
        switch (classifyInput(path)) {
        case InputKind::Directory:
            addTaskDirectory(path);
            break;
        case InputKind::AcceptedFile:
            addTaskFile(path);
            break;
        case InputKind::Missing:
            noteNotAdded(path, QStringLiteral("it does not exist"));
            break;
        case InputKind::Skip:
            break;
        }
    }
}

void MainWindow::dropFiles(const QStringList &paths)
{
    if (!m_taskView->isEnabled())
        return;
    addInputs(paths);
    enableListButtonsIfAny();
    reportNamesNotAdded();
}

void MainWindow::addStartupInputs(const QStringList &arguments)
{
    // What could not be added is reported once the window shows.
    addInputs(inputsFromArguments(arguments, &m_unreadableListFile));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && m_taskView->isEnabled())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    if (!m_taskView->isEnabled()) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    RunGuarded([&] { dropFiles(paths); }, this);
}
