#include "platform/FolderWriting.h"

#include <QDir>
#include <QTemporaryDir>

Result<void> checkFolderWritable(const QString &dir)
{
    // The batch writes into a hidden folder of its own beside the output, so
    // the same kind of folder is what is tried.
    QTemporaryDir probe(QDir(dir).filePath(QStringLiteral(".kelvane.write-check-XXXXXX")));
    if (!probe.isValid())
        return Failure{probe.errorString()};
    return {};
}
