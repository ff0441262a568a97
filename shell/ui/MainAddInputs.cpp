// Adding inputs: the Add Files dialog, a directory, drops and the start-up
// inputs. The InputAdder places the rows and has them probed; the window asks
// for the names, follows the rows and shows what could not be added.
#include "shell/ui/Main.h"

#include "platform/ui/ErrorDisplay.h"
#include "tasks/InputAdder.h"
#include "tasks/TaskListModel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

namespace {

// A long drop of missing names still gives a box that fits on the screen.
constexpr qsizetype MaxNamesListed = 20;

} // namespace

void TMainForm::CreateInputAdder()
{
    m_adder = new InputAdder(m_tasks, m_probes, [this] { return m_currentExt; }, this);
    // Gathered until the action that caused them reports them (the start-up
    // inputs once the window shows).
    connect(m_adder, &InputAdder::inputsNotAdded, this, [this](const QStringList &reasons) { m_notAdded << reasons; });
    connect(m_adder, &InputAdder::listFileUnreadable, this,
            [this](const QString &path) { m_unreadableListFile = path; });
    connect(m_adder, &InputAdder::tasksPlaced, this, [this] { EnableListButtonsIfAny(); });
    connect(m_adder, &InputAdder::taskProbed, this, [this](quint64 id) { TaskProbed(id); });
    connect(m_adder, &InputAdder::idle, this, [this] { ProbesIdle(); });
    connect(m_adder, &InputAdder::addingFailed, this,
            [this](std::exception_ptr error) { RunGuarded([&] { std::rethrow_exception(error); }, this); });
}

void TMainForm::ReportNamesNotAdded()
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

void TMainForm::AddTaskFile(const QString &path)
{
    m_adder->addFile(path);
}

void TMainForm::AddTaskDirectory(const QString &dir)
{
    m_adder->addDirectory(dir);
}

bool TMainForm::IsAddingIdle() const
{
    return m_adder->isIdle();
}

void TMainForm::TaskProbed(quint64 id)
{
    const int row = m_tasks->rowOfTask(id);
    if (row >= 0 && id == m_shownTask)
        ShowOverrides(row);
}

void TMainForm::tbtnAddFileClick()
{
    AskForFiles([this](const QStringList &files, bool confirmed) {
        RunGuarded([&] {
            if (confirmed && !files.isEmpty()) {
                // The dialog reports the file the user picked last first.
                for (qsizetype i = 1; i < files.size(); ++i)
                    AddTaskFile(files.at(i));
                AddTaskFile(files.first());
            }
            if (m_tasks->taskCount() == 1) {
                SelectRows({0});
                ltvTaskClick();
            }
            ltvTask->setFocus();
            EnableListButtonsIfAny();
        }, this);
    });
}

void TMainForm::tbtnAddDirClick()
{
    AskForFolder(QStringLiteral("Add a directory to the Task List"), [this](const QString &path) {
        RunGuarded([&] {
            AddTaskDirectory(path);
            ltvTask->setFocus();
            EnableListButtonsIfAny();
            ReportNamesNotAdded();
        }, this);
    });
}

void TMainForm::AddInputs(const QStringList &paths)
{
    m_adder->addInputs(paths);
}

void TMainForm::DropFiles(const QStringList &paths)
{
    if (!ltvTask->isEnabled())
        return;
    AddInputs(paths);
    EnableListButtonsIfAny();
    ReportNamesNotAdded();
}

void TMainForm::AddStartupInputs(const QStringList &arguments)
{
    // What could not be added is reported once the window shows.
    m_adder->addStartupInputs(arguments);
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && ltvTask->isEnabled())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    if (!ltvTask->isEnabled()) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    RunGuarded([&] { DropFiles(paths); }, this);
}
