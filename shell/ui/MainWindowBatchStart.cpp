// The questions Start may ask before a batch runs: whether to create a
// missing output folder, and whether to convert a finished list again.
#include "shell/ui/MainWindow.h"

#include "engine/BatchRunner.h"
#include "engine/ProbeQueue.h"
#include "engine/OutputNaming.h"
#include "platform/FolderMaking.h"
#include "platform/ui/ErrorDisplay.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <functional>

namespace {

// A question that does not block; answered calls back only for Yes.
void Ask(QWidget *parent, const char *objectName, const QString &caption, const QString &text,
         std::function<void()> answeredYes, std::function<void()> answeredNo = {})
{
    auto *box = new QMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setObjectName(QLatin1String(objectName));
    // Folder names are shown as they are, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Yes);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, parent,
                     [box, parent, yes = std::move(answeredYes), no = std::move(answeredNo)](int) {
                         const bool agreed = box->clickedButton() == box->button(QMessageBox::Yes);
                         if (agreed)
                             runGuarded(yes, parent);
                         else if (no)
                             runGuarded(no, parent);
                     });
    box->open();
}

void Tell(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
          std::function<void()> dismissed = {})
{
    auto *box = new QMessageBox(icon, caption, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("batchMessage"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (dismissed)
        QObject::connect(box, &QMessageBox::finished, parent, [dismissed = std::move(dismissed)](int) { dismissed(); });
    box->open();
}

} // namespace

void MainWindow::offerToCreateOutputFolder()
{
    const QString dir = m_outputFolderEdit->text();
    const auto focusFolder = [this] { m_outputFolderEdit->setFocus(); };
    focusFolder();
    // A relative name would be made wherever the program happens to run, a
    // name that something else already has cannot become a folder, and an
    // empty list has no use for one: these get the plain refusal.
    if (!QDir::isAbsolutePath(dir) || isPathTaken(QDir::cleanPath(dir)) || m_tasks->taskCount() == 0) {
        Tell(this, QMessageBox::Information, BatchTexts::OutputDirMissingCaption(), BatchTexts::OutputDirMissingText(),
             focusFolder);
        return;
    }
    Ask(this, "createFolderQuestion", BatchTexts::OutputDirMissingCaption(),
        tr("The output folder \"%1\" does not exist. Create it?").arg(dir),
        [this, dir, focusFolder] {
            const QString reason = makeFolderWithParents(dir);
            if (!reason.isEmpty()) {
                Tell(this, QMessageBox::Warning, BatchTexts::OutputDirMissingCaption(),
                     tr("The output folder \"%1\" could not be created: %2").arg(dir, reason), focusFolder);
                return;
            }
            startBatch();
        },
        focusFolder);
}

void MainWindow::askToConvertAllAgain()
{
    Ask(this, "convertAgainQuestion", tr("Convert Again"),
        tr("Every task in the list is complete. Convert them all again?"), [this] {
            QList<int> rows;
            for (int row = 0; row < m_tasks->taskCount(); ++row)
                rows << row;
            for (quint64 id : convertAgain(*m_tasks, rows))
                m_probes->enqueue(id, m_tasks->taskById(id).inputPath);
            startBatch();
        });
}
