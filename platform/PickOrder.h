#pragma once

#include <QStringList>

// The files a file dialog reports as chosen, in the order the user picked
// them. madeCurrent is every file the dialog made its current one, in turn
// (each click on a file makes it current). When each chosen file was made
// current on its own, that order is the picking order; when some were not
// (a range taken with Shift, "select all", names typed), the dialog gives no
// order and the files are sorted by name as a file manager shows them
// ("clip 2" before "clip 10").
QStringList pickedFilesInOrder(const QStringList &chosen, const QStringList &madeCurrent);
