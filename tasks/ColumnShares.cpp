/*
 * Shares a width change among the four task-list columns by fixed fractions.
 */
#include "tasks/ColumnShares.h"

#include "engine/TimeText.h"

QList<int> shareColumnWidths(QList<int> widths, int delta)
{
    static const double shares[] = {0.49, 0.17, 0.15, 0.19};
    if (delta == 0)
        return widths;
    for (qsizetype i = 0; i < widths.size() && i < 4; ++i)
        widths[i] = int(roundHalfEven(widths.at(i) + delta * shares[i]));
    return widths;
}
