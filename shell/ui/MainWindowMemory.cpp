// What the window keeps of itself between runs (see WindowMemory): its size
// and place, the shares of its panes, its columns and the folders its
// dialogs last opened in.
#include "shell/ui/MainWindow.h"

#include "shell/WindowMemory.h"
#include "tasks/ui/TaskListView.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QSplitter>

void MainWindow::restoreWindowMemory()
{
    const WindowMemory memory = WindowMemory::load(m_layout);
    m_geometryRestored = !memory.geometry.isEmpty() && restoreGeometry(memory.geometry);
    if (memory.paneShares.size() == 2)
        setPaneShares(memory.paneShares.at(0), memory.paneShares.at(1));
    if (!memory.profileSplitter.isEmpty())
        m_profileSplitter->restoreState(memory.profileSplitter);
    m_taskView->setColumnWidths(memory.columnWidths);
    // A folder that has gone since is no place to start a dialog in.
    if (QFileInfo(memory.inputFolder).isDir())
        m_lastInputFolder = memory.inputFolder;
    if (QFileInfo(memory.outputFolder).isDir())
        m_lastOutputFolder = memory.outputFolder;
}

void MainWindow::storeWindowMemory() const
{
    WindowMemory memory;
    memory.geometry = saveGeometry();
    memory.paneShares = {m_paneRow->stretch(m_paneRow->indexOf(m_workArea)),
                         m_paneRow->stretch(m_paneRow->indexOf(m_profilePane))};
    memory.profileSplitter = m_profileSplitter->saveState();
    memory.columnWidths = m_taskView->columnWidths();
    memory.inputFolder = m_lastInputFolder;
    memory.outputFolder = m_lastOutputFolder;
    // Losing the window's shape is no reason to hold up the program's end.
    const Result<void> stored = memory.store(m_layout);
    if (!stored)
        qWarning("%s", qUtf8Printable(stored.reason()));
}
