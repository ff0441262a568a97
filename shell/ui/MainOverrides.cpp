// The per-task override editor: storing what was typed into the first
// selected task, and the hint when no task is shown.
#include "shell/ui/Main.h"

#include "platform/ui/BalloonHint.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/ProfileEditors.h"
#include "tasks/OutputOverrides.h"

#include <QCursor>

void TMainForm::ConnectOverrideEditor()
{
    connect(vleOutput, &ValueListEditor::validate, this, [this] { RunGuarded([this] { vleOutputValidate(); }, this); });
    connect(vleOutput, &ValueListEditor::mousePressed, this, [this] { vleOutputMouseDown(); });
    connect(vleOutput, &ValueListEditor::clicked, this, [this] { vleOutputClick(); });
}

void TMainForm::vleOutputValidate()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // The cells keep the typed text; the next click in the list shows what was kept.
    StoreOverrides(*m_tasks, rows,
                   {vleOutput->Value(QStringLiteral("New Filename")), vleOutput->Value(QStringLiteral("Start Time")),
                    vleOutput->Value(QStringLiteral("End Time"))});
}

void TMainForm::vleOutputMouseDown()
{
    if (!vleOutput->Value(QStringLiteral("New Filename")).isEmpty()) {
        profileEditors->RepaintEditors();
        return;
    }
    if (!m_outputHint)
        m_outputHint = new BalloonHint(this);
    m_outputHint->ShowAt(QCursor::pos(), QStringLiteral("Tip:"), QStringLiteral("Please select a file in Task List."));
    vleOutput->EndEditing();
}

void TMainForm::vleOutputClick()
{
    profileEditors->RepaintEditors();
}

BalloonHint *TMainForm::OutputHint() const
{
    return m_outputHint;
}
