/*
 * Binds three value rows (New Filename, Start Time, End Time) to one task, held by its id in
 * m_shownTask, where 0 means no task is shown. showTask fills the rows from overrideDisplay, and
 * clear empties them. When a value is committed, storeTypedValues writes all three rows into the
 * task that id still names, then puts the kept value back in any refused cell and warns. The
 * extension comes from a callback on each use, so it follows the profile in use, and
 * profileChanged refreshes the name cell when it changes.
 */
#include "shell/ui/OutputEditor.h"

#include "platform/ui/BalloonHint.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/UserMessage.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/ProfileEditors.h"
#include "tasks/OutputOverrides.h"
#include "tasks/TaskListModel.h"

#include <QCursor>
#include <QMessageBox>

namespace {

const QString NewFilenameKey = QStringLiteral("New Filename");
const QString StartTimeKey = QStringLiteral("Start Time");
const QString EndTimeKey = QStringLiteral("End Time");

} // namespace

OutputEditor::OutputEditor(ValueListEditor *rows, ProfileEditors *editors, TaskListModel *tasks,
                           std::function<QString()> extension, QWidget *window)
    : QObject(window), m_rows(rows), m_editors(editors), m_tasks(tasks), m_extension(std::move(extension)),
      m_window(window)
{
    // A committed value is stored inside runGuarded, so a failure is shown over the window and
    // does not pass out of the signal.
    connect(m_rows, &ValueListEditor::valueCommitted, this, [this] { runGuarded([this] { storeTypedValues(); }, m_window); });
    connect(m_rows, &ValueListEditor::mousePressed, this, [this] { pressed(); });
    connect(m_rows, &ValueListEditor::clicked, this, [this] { m_editors->repaintEditors(); });
}

void OutputEditor::clear()
{
    m_shownTask = 0;
    m_rows->setValue(NewFilenameKey, QString());
    m_rows->setValue(StartTimeKey, QString());
    m_rows->setValue(EndTimeKey, QString());
}

// Only the name cell is rewritten, so any text typed in the time cells stays.
void OutputEditor::profileChanged()
{
    // The name cell shows the extension the output gets, which follows the
    // profile unless the task has its own.
    const int row = m_tasks->rowOfTask(m_shownTask);
    if (m_shownTask == 0 || row < 0)
        return;
    m_rows->setValue(NewFilenameKey, overrideDisplay(m_tasks->task(row), m_extension()).newFilename);
}

// The id is kept rather than the row, so later moves in the list do not point the rows at another
// task.
void OutputEditor::showTask(int row)
{
    const Task task = m_tasks->task(row);
    const OverrideValues shown = overrideDisplay(task, m_extension());
    m_shownTask = task.id;
    m_rows->setValue(NewFilenameKey, shown.newFilename);
    m_rows->setValue(StartTimeKey, shown.startTime);
    m_rows->setValue(EndTimeKey, shown.endTime);
}

void OutputEditor::storeTypedValues()
{
    // The rows were typed for the task they show, wherever the list's
    // selection has gone since.
    const int row = m_tasks->rowOfTask(m_shownTask);
    if (m_shownTask == 0 || row < 0)
        return;
    const QString extension = m_extension();
    const OverrideValues typed{m_rows->value(NewFilenameKey), m_rows->value(StartTimeKey), m_rows->value(EndTimeKey)};
    // The times are checked against the task before storeOverrides changes it.
    const QString timeRefusal = timeProblem(m_tasks->task(row), typed);
    storeOverrides(*m_tasks, {row}, typed, extension);
    const OverrideValues kept = overrideDisplay(m_tasks->task(row), extension);
    const QString problem = newFilenameProblem(typed.newFilename, extension);
    // A refused value makes way for the kept one at once, so the cell never
    // shows what the task does not hold.
    if (!problem.isEmpty())
        m_rows->setValue(NewFilenameKey, kept.newFilename);
    if (!timeRefusal.isEmpty()) {
        m_rows->setValue(StartTimeKey, kept.startTime);
        m_rows->setValue(EndTimeKey, kept.endTime);
    }
    // Only one warning is shown: a refused name comes first, and the time refusal is reported only
    // when the name was accepted.
    if (!problem.isEmpty())
        showRefusal(tr("New Filename"), problem + tr("\n\nThe task keeps the name \"%1\".").arg(kept.newFilename));
    else if (!timeRefusal.isEmpty())
        showRefusal(tr("Time"), timeRefusal + tr("\n\nThe task keeps the range %1 to %2.").arg(kept.startTime, kept.endTime));
}

void OutputEditor::showRefusal(const QString &caption, const QString &text)
{
    // The kept name is the user's text, not markup.
    UserMessage::warn(m_window, caption, text, {.objectName = QStringLiteral("nameRefused")});
}

// An empty name cell counts as no task shown. The balloon is made once and reused, and editing is
// ended so nothing is typed into rows that have no task.
void OutputEditor::pressed()
{
    if (!m_rows->value(NewFilenameKey).isEmpty()) {
        m_editors->repaintEditors();
        return;
    }
    if (!m_hint)
        m_hint = new BalloonHint(m_window);
    m_hint->showAt(QCursor::pos(), tr("Tip:"), tr("Please select a file in Task List."));
    m_rows->endEditing();
}
