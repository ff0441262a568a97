#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// What a later start sends the running copy: a list of absolute paths, in
// messages of a fixed header (a tag and the body's size) and a body of the
// paths in UTF-8, each ended by a null byte. A body is at most
// MaxBodyBytes; a longer list goes in several messages, and the running copy
// answers each one.
namespace HandOverMessage {

constexpr int HeaderBytes = 8;
constexpr quint32 MaxBodyBytes = 1024 * 1024;

// The messages for paths, in order; at least one (an empty list still brings
// the running window to the front). An entry that is empty or alone larger
// than a body names no file and is left out.
QList<QByteArray> encode(const QStringList &paths);

// The size a header announces, or nothing when the header is not one of
// ours or announces more than a body may hold.
std::optional<quint32> bodySize(const QByteArray &header);

// The paths of a body, or nothing when it is not a list of absolute paths in
// UTF-8.
std::optional<QStringList> decodeBody(const QByteArray &body);

} // namespace HandOverMessage
