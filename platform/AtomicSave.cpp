#include "platform/AtomicSave.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

Result<void> saveFileAtomically(const QString &path, const QByteArray &bytes, LinkAtPath links)
{
    if (links == LinkAtPath::Refuse && QFileInfo(path).isSymLink())
        return Failure{QCoreApplication::translate("AtomicSave", "it is a symbolic link")};
    // Unbuffered, so that a failing write says so at once. Buffered, write()
    // only fills the buffer, and on Qt 6.4 commit() does not report the
    // failed flush: it renames the short temporary file over the old one and
    // returns true.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure{file.errorString()};
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            // Taken before cancelWriting(), which resets it.
            const QString reason = file.errorString();
            file.cancelWriting();
            return Failure{reason};
        }
        done += written;
    }
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure{reason};
    }
    if (!file.commit())
        return Failure{file.errorString()};
    return {};
}
