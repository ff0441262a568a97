// The questions Start may ask before a batch runs: whether to create a
// missing output folder, and whether to convert a finished list again.
#include "shell/ui/MainWindow.h"

#include "platform/FolderMaking.h"
#include "platform/ui/UserMessage.h"
#include "shell/ConversionSession.h"
#include "shell/SessionTexts.h"
#include "tasks/TaskListModel.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <functional>

// The output-folder edit gets the focus first, and each path that does not start a batch hands the
// focus back to it. The folder is made only after a Yes, and a non-empty reason from
// makeFolderWithParents is shown as the failure.
void MainWindow::offerToCreateOutputFolder()
{
    const QString dir = m_outputFolderEdit->text();
    const auto focusFolder = [this] { m_outputFolderEdit->setFocus(); };
    focusFolder();
    const QString caption = SessionTexts::verdictCaption(StartVerdict::OutputFolderMissing);
    // A folder the session may not make gets the plain refusal.
    if (!m_session->mayCreateOutputFolder(dir)) {
        UserMessage::tell(this, caption, SessionTexts::verdictText(StartVerdict::OutputFolderMissing, QString()),
                          {.objectName = QStringLiteral("batchMessage"), .dismissed = focusFolder});
        return;
    }
    UserMessage::ask(
        this, caption, tr("The output folder \"%1\" does not exist. Create it?").arg(dir),
        [this, dir, caption, focusFolder] {
            const QString reason = makeFolderWithParents(dir);
            if (!reason.isEmpty()) {
                UserMessage::warn(this, caption,
                                  tr("The output folder \"%1\" could not be created: %2").arg(dir, reason),
                                  {.objectName = QStringLiteral("batchMessage"), .dismissed = focusFolder});
                return;
            }
            // startBatch runs all its checks again, now with the folder in place.
            startBatch();
        },
        {.objectName = QStringLiteral("createFolderQuestion"), .defaultButton = QMessageBox::Yes,
         .answeredNo = focusFolder});
}

// On Yes, every row from 0 to taskCount() minus 1 is marked for conversion again before startBatch
// runs its checks once more.
void MainWindow::askToConvertAllAgain()
{
    UserMessage::ask(
        this, tr("Convert Again"), tr("Every task in the list is complete. Convert them all again?"),
        [this] {
            QList<int> rows;
            for (int row = 0; row < m_tasks->taskCount(); ++row)
                rows << row;
            m_session->convertAgain(rows);
            startBatch();
        },
        {.objectName = QStringLiteral("convertAgainQuestion"), .defaultButton = QMessageBox::Yes});
}
