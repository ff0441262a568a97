// The questions Start may ask before a batch runs: whether to create a
// missing output folder, and whether to convert a finished list again.
#include "shell/ui/MainWindow.h"

#include "engine/BatchRunner.h"
#include "engine/ProbeQueue.h"
#include "engine/OutputNaming.h"
#include "platform/FolderMaking.h"
#include "platform/ui/UserMessage.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <functional>

void MainWindow::offerToCreateOutputFolder()
{
    const QString dir = m_outputFolderEdit->text();
    const auto focusFolder = [this] { m_outputFolderEdit->setFocus(); };
    focusFolder();
    // A relative name would be made wherever the program happens to run, a
    // name that something else already has cannot become a folder, and an
    // empty list has no use for one: these get the plain refusal.
    if (!QDir::isAbsolutePath(dir) || isPathTaken(QDir::cleanPath(dir)) || m_tasks->taskCount() == 0) {
        UserMessage::tell(this, BatchTexts::OutputDirMissingCaption(), BatchTexts::OutputDirMissingText(),
                          {.objectName = QStringLiteral("batchMessage"), .dismissed = focusFolder});
        return;
    }
    UserMessage::ask(
        this, BatchTexts::OutputDirMissingCaption(), tr("The output folder \"%1\" does not exist. Create it?").arg(dir),
        [this, dir, focusFolder] {
            const QString reason = makeFolderWithParents(dir);
            if (!reason.isEmpty()) {
                UserMessage::warn(this, BatchTexts::OutputDirMissingCaption(),
                                  tr("The output folder \"%1\" could not be created: %2").arg(dir, reason),
                                  {.objectName = QStringLiteral("batchMessage"), .dismissed = focusFolder});
                return;
            }
            startBatch();
        },
        {.objectName = QStringLiteral("createFolderQuestion"), .defaultButton = QMessageBox::Yes,
         .answeredNo = focusFolder});
}

void MainWindow::askToConvertAllAgain()
{
    UserMessage::ask(
        this, tr("Convert Again"), tr("Every task in the list is complete. Convert them all again?"),
        [this] {
            QList<int> rows;
            for (int row = 0; row < m_tasks->taskCount(); ++row)
                rows << row;
            for (quint64 id : convertAgain(*m_tasks, rows))
                m_probes->enqueue(id, m_tasks->taskById(id).inputPath);
            startBatch();
        },
        {.objectName = QStringLiteral("convertAgainQuestion"), .defaultButton = QMessageBox::Yes});
}
