#pragma once

#include "platform/AppLayout.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the main window keeps of itself between runs: its size and place,
// how its panes and columns are shared, and the folders its dialogs last
// opened in. Kept in Window.ini beside the preferences, so that a damaged or
// missing file only costs the window its last shape.
struct WindowMemory
{
    QByteArray geometry;         // as QWidget::saveGeometry gives it
    QList<int> paneShares;       // the work area's and the profile pane's
    QByteArray profileSplitter;  // as QSplitter::saveState gives it
    QList<int> columnWidths;     // the task list's columns
    QString inputFolder;         // Add Files
    QString outputFolder;        // the output folder's Browse

    static QString fileFor(const AppLayout &layout) { return layout.userDataDir + QStringLiteral("Window.ini"); }
    // Empty values for what the file does not hold or cannot be read.
    static WindowMemory load(const AppLayout &layout);
    Result<void> store(const AppLayout &layout) const;
};
