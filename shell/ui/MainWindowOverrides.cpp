// The per-task override editor: storing what was typed into the task it
// shows, refusing a name that is no file name, and the hint when no task is
// shown.
#include "shell/ui/MainWindow.h"

#include "platform/ui/BalloonHint.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/ProfileEditors.h"
#include "tasks/OutputOverrides.h"
#include "tasks/TaskListModel.h"

#include <QCursor>
#include <QMessageBox>

void MainWindow::connectOverrideEditor()
{
    connect(m_outputValues, &ValueListEditor::validate, this,
            [this] { RunGuarded([this] { storeTypedOverrides(); }, this); });
    connect(m_outputValues, &ValueListEditor::mousePressed, this, [this] { hintWhenNoTaskShown(); });
    connect(m_outputValues, &ValueListEditor::clicked, this, [this] { repaintProfileEditors(); });
}

void MainWindow::storeTypedOverrides()
{
    // The rows were typed for the task they show, wherever the list's
    // selection has gone since.
    const int row = m_tasks->rowOfTask(m_shownTask);
    if (m_shownTask == 0 || row < 0)
        return;
    const OverrideValues typed{m_outputValues->Value(QStringLiteral("New Filename")),
                               m_outputValues->Value(QStringLiteral("Start Time")),
                               m_outputValues->Value(QStringLiteral("End Time"))};
    // The time cells keep the typed text; the next click in the list shows what was kept.
    storeOverrides(*m_tasks, {row}, typed, m_currentExt);
    const QString problem = newFilenameProblem(typed.newFilename, m_currentExt);
    if (problem.isEmpty())
        return;
    const QString kept = overrideDisplay(m_tasks->task(row), m_currentExt).newFilename;
    setEditorValue(0, QStringLiteral("New Filename"), kept);
    showNameRefusal(problem, kept);
}

void MainWindow::showNameRefusal(const QString &problem, const QString &kept)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("New Filename"),
                                problem + QStringLiteral("\n\nThe task keeps the name \"%1\".").arg(kept),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("nameRefused"));
    // The kept name is the user's text, not markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::hintWhenNoTaskShown()
{
    if (!m_outputValues->Value(QStringLiteral("New Filename")).isEmpty()) {
        m_profileEditors->RepaintEditors();
        return;
    }
    if (!m_outputHint)
        m_outputHint = new BalloonHint(this);
    m_outputHint->ShowAt(QCursor::pos(), QStringLiteral("Tip:"), QStringLiteral("Please select a file in Task List."));
    m_outputValues->EndEditing();
}

void MainWindow::repaintProfileEditors()
{
    m_profileEditors->RepaintEditors();
}

BalloonHint *MainWindow::outputHint() const
{
    return m_outputHint;
}
