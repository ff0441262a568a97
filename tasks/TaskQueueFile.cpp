/*
 * Reads and writes the task list as JSON: a root object holding the format version under FormatKey
 * and a "tasks" array with one object per task. encode builds each object with taskObject and
 * writes the document indented; decode parses it, recovers a file cut short by closing the array
 * after its last whole task, and turns each object back with taskFromObject, skipping and counting
 * those that fail. read checks what stands at the path, reads it with the MaxBytes cap and sorts
 * the result into Missing, Read, PartlyRead or Unreadable. write makes the folder and saves
 * through saveFileAtomically; setAside renames a file that cannot be read to a name not yet taken.
 */
#include "tasks/TaskQueueFile.h"

#include "engine/MediaStream.h"

#include "platform/AtomicSave.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>

namespace {

// The root key that marks a file as a task list; decode refuses a document without it as "not a
// task list".
const QString FormatKey = QStringLiteral("kelvane-queue");
constexpr int FormatVersion = 1;

// Messages from these free functions are translated under the "TaskQueueFile" context, the same
// one the class's own texts use.
QString tr(const char *text)
{
    return QCoreApplication::translate("TaskQueueFile", text);
}

// Words of their own rather than the texts the list shows, so that a change
// of wording never makes an older file unreadable.
struct StatusName {
    TaskStatus status;
    const char *name;
};
// A status not in this table is written as "waiting", and a name not in it makes the task damaged
// on reading.
constexpr StatusName StatusNames[] = {
    {TaskStatus::Ready, "waiting"},     {TaskStatus::Converting, "converting"}, {TaskStatus::Complete, "complete"},
    {TaskStatus::Stopped, "stopped"},   {TaskStatus::Failed, "failed"},         {TaskStatus::Unreadable, "unreadable"},
    {TaskStatus::CompleteWithWarnings, "complete-with-warnings"},
};

// Linear search over the seven entries.
QString statusName(TaskStatus status)
{
    for (const StatusName &entry : StatusNames) {
        if (entry.status == status)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("waiting");
}

// Leaves *status untouched when the name is unknown; the caller then drops the whole task.
bool statusFromName(const QString &name, TaskStatus *status)
{
    for (const StatusName &entry : StatusNames) {
        if (name == QLatin1String(entry.name)) {
            *status = entry.status;
            return true;
        }
    }
    return false;
}

// Unknown values (negative) are left out of the file.
void putSeconds(QJsonObject &object, const QString &key, double seconds)
{
    // A negative, NaN or infinite value writes no key, so an unknown time of -1 comes back as -1
    // through takeSeconds.
    if (seconds >= 0 && std::isfinite(seconds))
        object.insert(key, seconds);
}

// An absent key gives -1 (unknown) and succeeds; a present key must be a finite, non-negative
// number, so "length": -3 or "length": "10" makes the task damaged.
bool takeSeconds(const QJsonObject &object, const QString &key, double *seconds)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        *seconds = -1;
        return true;
    }
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0)
        return false;
    *seconds = value.toDouble();
    return true;
}

// An absent key gives an empty text and succeeds; only a key of another JSON type fails.
bool takeText(const QJsonObject &object, const QString &key, QString *text)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        text->clear();
        return true;
    }
    if (!value.isString())
        return false;
    *text = value.toString();
    return true;
}

// Optional fields are written only when they hold something, so a freshly added task with no probe
// results has just its input, status, name and extension keys.
QJsonObject taskObject(const Task &task)
{
    QJsonObject object;
    object.insert(QStringLiteral("input"), task.inputPath);
    object.insert(QStringLiteral("status"), statusName(task.status));
    object.insert(QStringLiteral("newName"), task.newName);
    // "newExt" once held the profile's extension of the moment a task was
    // added; "typedExt" tells a file where it holds only what the user typed.
    object.insert(QStringLiteral("newExt"), task.newExt);
    // Both keys carry the same text; taskFromObject always overwrites what it read from "newExt",
    // so "typedExt" alone decides the extension on reading.
    object.insert(QStringLiteral("typedExt"), task.newExt);
    putSeconds(object, QStringLiteral("length"), task.lengthSec);
    putSeconds(object, QStringLiteral("start"), task.startSec);
    putSeconds(object, QStringLiteral("end"), task.endSec);
    if (!task.frameSize.isEmpty())
        object.insert(QStringLiteral("size"), task.frameSize);
    if (!task.failureDetail.isEmpty())
        object.insert(QStringLiteral("detail"), task.failureDetail);
    // The streams the probe found; present only when it could tell.
    if (!task.container.isEmpty()) {
        object.insert(QStringLiteral("container"), task.container);
        object.insert(QStringLiteral("video"), task.videoCodec);
        object.insert(QStringLiteral("audio"), task.audioCodec);
        if (task.audioChannels > 0)
            object.insert(QStringLiteral("channels"), task.audioChannels);
    }
    // Every stream, so that a task restored without a new probe still keeps
    // its audio tracks and subtitles, and is deinterlaced when it needs it.
    if (task.streamsKnown) {
        // Written even when the list is empty, so an empty array means "probed, no streams" while
        // an absent key means "not known".
        QJsonArray streams;
        for (const MediaStream &stream : task.streams) {
            QJsonObject s;
            s.insert(QStringLiteral("kind"), mediaStreamKindName(stream.kind));
            s.insert(QStringLiteral("codec"), stream.codec);
            if (!stream.language.isEmpty())
                s.insert(QStringLiteral("language"), stream.language);
            if (!stream.title.isEmpty())
                s.insert(QStringLiteral("title"), stream.title);
            if (stream.channels > 0)
                s.insert(QStringLiteral("channels"), stream.channels);
            streams.append(s);
        }
        object.insert(QStringLiteral("streams"), streams);
    }
    if (!task.codedSize.isEmpty())
        object.insert(QStringLiteral("codedSize"), task.codedSize);
    if (!task.fieldOrder.isEmpty())
        object.insert(QStringLiteral("fieldOrder"), task.fieldOrder);
    // A partial output path is kept only for a task that was converting when the list was saved.
    if (task.status == TaskStatus::Converting && !task.partialPath.isEmpty())
        object.insert(QStringLiteral("partial"), task.partialPath);
    return object;
}

// Clears the streams first, so a task read without the key ends with none and streamsKnown false.
bool streamsFromObject(const QJsonObject &object, Task *task)
{
    const QJsonValue value = object.value(QStringLiteral("streams"));
    task->streams.clear();
    task->streamsKnown = false;
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return false;
    // One entry that is not an object, or has a text field of another type, fails the whole task
    // rather than dropping only that stream.
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isObject())
            return false;
        const QJsonObject s = entry.toObject();
        MediaStream stream;
        QString kind;
        if (!takeText(s, QStringLiteral("kind"), &kind) || !takeText(s, QStringLiteral("codec"), &stream.codec)
            || !takeText(s, QStringLiteral("language"), &stream.language)
            || !takeText(s, QStringLiteral("title"), &stream.title))
            return false;
        stream.kind = mediaStreamKind(kind);
        const QJsonValue channels = s.value(QStringLiteral("channels"));
        // A channel count outside 1 to 64 is ignored and the stream keeps the count MediaStream
        // gives it.
        if (channels.isDouble() && channels.toDouble() >= 1 && channels.toDouble() <= 64)
            stream.channels = channels.toInt();
        task->streams.append(stream);
    }
    task->streamsKnown = true;
    return true;
}

// Fields are checked in order and the first failure stops the chain; the half-filled Task is a
// local of decode and is thrown away there.
bool taskFromObject(const QJsonObject &object, Task *task)
{
    QString status;
    // The input path must be present and non-empty, and the status must be one of the table's
    // names; every other text may be absent.
    if (!takeText(object, QStringLiteral("input"), &task->inputPath) || task->inputPath.isEmpty()
        || !takeText(object, QStringLiteral("status"), &status) || !statusFromName(status, &task->status)
        || !takeText(object, QStringLiteral("newName"), &task->newName)
        || !takeText(object, QStringLiteral("newExt"), &task->newExt)
        || !takeText(object, QStringLiteral("container"), &task->container)
        || !takeText(object, QStringLiteral("video"), &task->videoCodec)
        || !takeText(object, QStringLiteral("audio"), &task->audioCodec)
        || !takeText(object, QStringLiteral("size"), &task->frameSize)
        || !takeText(object, QStringLiteral("codedSize"), &task->codedSize)
        || !takeText(object, QStringLiteral("fieldOrder"), &task->fieldOrder) || !streamsFromObject(object, task)
        || !takeText(object, QStringLiteral("detail"), &task->failureDetail)
        || !takeText(object, QStringLiteral("partial"), &task->partialPath)
        || !takeSeconds(object, QStringLiteral("length"), &task->lengthSec)
        || !takeSeconds(object, QStringLiteral("start"), &task->startSec)
        || !takeSeconds(object, QStringLiteral("end"), &task->endSec))
        return false;
    // An older file's "newExt" is the extension of the profile selected when
    // the task was added, not a choice: the output follows today's profile.
    if (object.contains(QStringLiteral("typedExt"))) {
        if (!takeText(object, QStringLiteral("typedExt"), &task->newExt))
            return false;
    } else {
        task->newExt.clear();
    }
    // The same 1 to 64 range as a stream's channels; anything else leaves the Task's own value.
    const QJsonValue channels = object.value(QStringLiteral("channels"));
    if (channels.isDouble() && channels.toDouble() >= 1 && channels.toDouble() <= 64)
        task->audioChannels = channels.toInt();
    return true;
}

} // namespace

// GenericDataLocation is per user, so each user has a queue of their own.
QString TaskQueueFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kelvane/queue.json");
}

// The indented layout is not only for reading by eye: decode's recovery of a cut-short file
// depends on it.
QByteArray TaskQueueFile::encode(const QList<Task> &tasks)
{
    QJsonArray list;
    for (const Task &task : tasks)
        list.append(taskObject(task));
    QJsonObject root;
    root.insert(FormatKey, FormatVersion);
    root.insert(QStringLiteral("tasks"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The out-parameters are reset first, so a caller sees 0 and false after a clean read.
Result<QList<Task>> TaskQueueFile::decode(const QByteArray &bytes, int *damaged, bool *truncated)
{
    if (damaged)
        *damaged = 0;
    if (truncated)
        *truncated = false;
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // The failure message is built before recovery is tried, so a file that cannot be recovered
    // reports the first parse error and not the retry's.
    if (parseError.error != QJsonParseError::NoError) {
        const Failure broken{tr("not a task list: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset)};
        // A list this program wrote, cut short: every task before the cut
        // ends in a brace at the tasks' indentation.
        const QByteArray taskEnd = "\n        }";
        // With four spaces per level, each task object closes with a brace at eight spaces; a
        // stream's brace at sixteen never matches. A compact file has no such line and stays
        // broken.
        const qsizetype lastEnd = bytes.left(parseError.offset).lastIndexOf(taskEnd);
        if (lastEnd < 0)
            return broken;
        QJsonParseError retried;
        // Keeps everything through that brace and closes the "tasks" array and the root.
        // QJsonObject writes its keys sorted, so the version key comes before "tasks" and survives
        // any cut that keeps a task.
        document = QJsonDocument::fromJson(bytes.left(lastEnd + taskEnd.size()) + "\n    ]\n}\n", &retried);
        if (retried.error != QJsonParseError::NoError)
            return broken;
        if (truncated)
            *truncated = true;
    }
    // For a document that is not an object this gives an empty object, so the version and array
    // tests below fail too and report "not a task list".
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(FormatKey);
    if (!document.isObject() || !version.isDouble() || !root.value(QStringLiteral("tasks")).isArray()) {
        return Failure{tr("not a task list")};
    }
    // Compared as a double, so 1 and 1.0 both pass and 2 gives "a task list of another version
    // (2)".
    if (version.toDouble() != FormatVersion) {
        return Failure{tr("a task list of another version (%1)").arg(version.toDouble())};
    }
    QList<Task> tasks;
    const QJsonArray list = root.value(QStringLiteral("tasks")).toArray();
    // A task that fails is counted and skipped; the others keep their order.
    for (qsizetype i = 0; i < list.size(); ++i) {
        Task task;
        if (!list.at(i).isObject() || !taskFromObject(list.at(i).toObject(), &task)) {
            if (damaged)
                ++*damaged;
            continue;
        }
        tasks.append(task);
    }
    return tasks;
}

// A fresh Contents says Missing with no tasks, which is what a path with nothing at it returns.
TaskQueueFile::Contents TaskQueueFile::read() const
{
    Contents contents;
    const QFileInfo info(m_path);
    // A dangling symbolic link does not "exist" but still counts as something at the path, and
    // goes on to be refused as Unreadable.
    if (!info.exists() && !info.isSymLink())
        return contents;
    // Set before the checks so that each early return carries Unreadable with only its reason to
    // fill in.
    contents.outcome = Outcome::Unreadable;
    if (info.isDir()) {
        contents.reason = tr("it is a folder");
        return contents;
    }
    // Per the header, anything but a regular file of at most MaxBytes fails here with a reason.
    const Result<QByteArray> bytes = readRegularFile(m_path, MaxBytes);
    if (!bytes) {
        contents.reason = bytes.reason();
        return contents;
    }
    int damaged = 0;
    bool truncated = false;
    const Result<QList<Task>> decoded = decode(*bytes, &damaged, &truncated);
    if (!decoded) {
        contents.reason = decoded.reason();
        return contents;
    }
    contents.tasks = *decoded;
    contents.outcome = Outcome::Read;
    // For a file cut after three tasks with one damaged, this gives "it ends part-way (tasks
    // before the cut: 3), damaged tasks in it: 1"; the count is of tasks kept, after the damaged
    // ones are skipped.
    QStringList lost;
    if (truncated)
        lost << tr("it ends part-way (tasks before the cut: %1)").arg(contents.tasks.size());
    if (damaged > 0)
        lost << tr("damaged tasks in it: %1").arg(damaged);
    if (!lost.isEmpty()) {
        contents.outcome = Outcome::PartlyRead;
        contents.reason = lost.join(QStringLiteral(", "));
    }
    return contents;
}

// mkpath also succeeds when the folder already exists.
Result<void> TaskQueueFile::write(const QList<Task> &tasks) const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return Failure{tr("the folder \"%1\" cannot be made").arg(folder)};
    // The list is the program's own file: a link in its place is not
    // followed, wherever it points.
    return saveFileAtomically(m_path, encode(tasks), LinkAtPath::Refuse);
}

// The name takes the local time to the second; if that is taken, "-2", "-3" and so on are appended
// until a name is free.
Result<QString> TaskQueueFile::setAside() const
{
    const QString stem = m_path + QStringLiteral(".unreadable-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    // A dangling link counts as taken, so the rename never lands on a link's name.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    // A rename keeps a folder or a file it cannot read alike, byte for byte.
    if (!QDir().rename(m_path, target))
        return Failure{tr("it cannot be renamed to \"%1\"").arg(target)};
    return target;
}
