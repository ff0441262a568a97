/*
 * Builds and reads hand-over messages: encode packs paths into bodies of at most MaxBodyBytes,
 * each behind a tag and a big-endian size. The receiver checks a header with bodySize, reads that
 * many bytes, then passes them to decodeBody.
 */
#include "shell/HandOverMessage.h"

#include <QStringDecoder>
#include <QtEndian>

namespace HandOverMessage {

namespace {

constexpr char Tag[4] = {'K', 'V', 'H', '1'};

QByteArray message(const QByteArray &body)
{
    QByteArray header(HeaderBytes, Qt::Uninitialized);
    std::copy(std::begin(Tag), std::end(Tag), header.begin());
    qToBigEndian(quint32(body.size()), header.data() + 4);
    return header + body;
}

} // namespace

QList<QByteArray> encode(const QStringList &paths)
{
    QList<QByteArray> messages;
    QByteArray body;
    for (const QString &path : paths) {
        const QByteArray entry = path.toUtf8() + '\0';
        // The entry counts its null byte, so a path of exactly MaxBodyBytes bytes is skipped.
        if (path.isEmpty() || entry.size() > qsizetype(MaxBodyBytes))
            continue;
        if (body.size() + entry.size() > qsizetype(MaxBodyBytes)) {
            messages << message(body);
            body.clear();
        }
        body += entry;
    }
    // The last body is always sent, even when empty.
    messages << message(body);
    return messages;
}

std::optional<quint32> bodySize(const QByteArray &header)
{
    if (header.size() < HeaderBytes || !header.startsWith(QByteArrayView(Tag, sizeof Tag)))
        return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(header.constData() + 4);
    if (size > MaxBodyBytes)
        return std::nullopt;
    return size;
}

std::optional<QStringList> decodeBody(const QByteArray &body)
{
    QStringList paths;
    if (body.isEmpty())
        return paths;
    if (!body.endsWith('\0'))
        return std::nullopt;
    // The final null is cut before splitting so no empty last entry appears: "/a\0/b\0" gives "/a"
    // and "/b". An empty entry elsewhere fails the '/' check.
    const QList<QByteArray> entries = body.left(body.size() - 1).split('\0');
    for (const QByteArray &entry : entries) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString path = utf8(entry);
        if (utf8.hasError() || !path.startsWith(QLatin1Char('/')))
            return std::nullopt;
        paths << path;
    }
    return paths;
}

} // namespace HandOverMessage
