#include "platform/PickOrder.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Names as a file manager orders them: runs of digits by their value, the
// rest ignoring case ("clip 2" before "Clip 10"). Written out rather than
// left to QCollator, whose numeric mode depends on how Qt was built.
int compareNames(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            const qsizetype startA = i, startB = j;
            while (i < a.size() && a.at(i).isDigit())
                ++i;
            while (j < b.size() && b.at(j).isDigit())
                ++j;
            // Leading zeros aside, the longer run is the larger number.
            QStringView numberA = QStringView(a).mid(startA, i - startA);
            QStringView numberB = QStringView(b).mid(startB, j - startB);
            while (numberA.size() > 1 && numberA.front() == QLatin1Char('0'))
                numberA = numberA.mid(1);
            while (numberB.size() > 1 && numberB.front() == QLatin1Char('0'))
                numberB = numberB.mid(1);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size() ? -1 : 1;
            if (const int c = numberA.compare(numberB); c != 0)
                return c;
            continue;
        }
        const QChar ca = a.at(i).toCaseFolded(), cb = b.at(j).toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

} // namespace

QStringList pickedFilesInOrder(const QStringList &chosen, const QStringList &madeCurrent)
{
    QStringList picked;
    // A file picked, dropped from the choice and picked again counts where
    // it was picked last.
    for (auto it = madeCurrent.crbegin(); it != madeCurrent.crend(); ++it) {
        if (chosen.contains(*it) && !picked.contains(*it))
            picked.prepend(*it);
    }
    if (picked.size() == chosen.size())
        return picked;
    QStringList sorted = chosen;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        const int names = compareNames(QFileInfo(a).fileName(), QFileInfo(b).fileName());
        return names != 0 ? names < 0 : a < b;
    });
    return sorted;
}
