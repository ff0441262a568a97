// Inputs a later start of the program hands over to this window.
#include "shell/ui/MainWindow.h"

#include "platform/ui/ErrorDisplay.h"
#include "tasks/InputAdder.h"

void MainWindow::addHandedOverInputs(const QStringList &arguments)
{
    if (m_batchMode) {
        // The list is fixed while a batch runs; the names wait for its end
        // rather than being lost.
        m_handedOverDuringBatch << arguments;
    } else if (!arguments.isEmpty()) {
        m_adder->addStartupInputs(arguments);
        enableListButtonsIfAny();
        reportStartupInputProblems();
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
