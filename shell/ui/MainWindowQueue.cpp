// The task list kept across runs, and tasks marked to be converted again.
// The keeper does the reading and writing; the window only wires it.
#include "shell/ui/MainWindow.h"

#include "engine/ProbeQueue.h"
#include "platform/ui/ErrorDisplay.h"
#include "tasks/QueueKeeper.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/TaskListView.h"

void MainWindow::keepQueue(const QString &queueFile)
{
    if (queueFile.isEmpty())
        return;
    m_queueKeeper = new QueueKeeper(m_tasks, TaskQueueFile(queueFile), this);
    const QueueKeeper::Restored restored = m_queueKeeper->restore();
    for (quint64 id : restored.toProbe)
        m_probes->enqueue(id, m_tasks->taskById(id).inputPath);
    m_queueMessage = restored.message;
    connect(m_queueKeeper, &QueueKeeper::saveFailed, this,
            [this](const QString &message) { showErrorMessage(message, this); });
}

void MainWindow::convertSelectedTasksAgain()
{
    for (quint64 id : convertAgain(*m_tasks, m_taskView->selectedRows()))
        m_probes->enqueue(id, m_tasks->taskById(id).inputPath);
}
