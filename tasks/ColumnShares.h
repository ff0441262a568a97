#pragma once

#include <QList>

// The task list's visible columns follow its width: a change of delta pixels
// is shared 49/17/15/19 % among "Input File", "Length", "Size" and "Status",
// each new width rounded to the nearest pixel, halves to even. Returns the new
// widths of the four columns (other entries are returned unchanged).
QList<int> shareColumnWidths(QList<int> widths, int delta);
