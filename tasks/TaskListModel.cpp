/*
 * Holds the tasks as a Qt table model and formats them for the view: four columns, a tooltip of
 * failure detail or probed facts, and the id under TaskIdRole. Rows change through updateTask or
 * through insert, remove and move calls, which wrap each edit of m_tasks in the model's begin and
 * end calls so views and persistent indexes stay in step. m_inputs counts tasks per input path
 * beside m_tasks: placeAtEnd and updateTask raise it, forgetInput lowers it. m_nextId gives out
 * ids, and restoreTask takes back only ids below it. Each set call finds the task by id, changes a
 * copy and stores it through updateTask.
 */
#include "tasks/TaskListModel.h"

#include "engine/TimeText.h"

#include <algorithm>
#include <utility>

namespace {

// Like every other time the window shows, and shorter than the encoder's
// own text. Under a second whole seconds would read 00:00:00, as if the
// input held nothing: there the tenths show, or the hundredths below a tenth.
QString lengthText(double seconds)
{
    // A negative length is unknown and shows an empty cell.
    if (seconds < 0)
        return QString();
    // 0.34 s rounds to 3 tenths and reads 00:00:00.3; 0.04 s rounds to 0 tenths and goes to
    // hundredths, reading 00:00:00.04.
    const long long tenths = roundHalfEven(seconds * 10);
    // tenths < 10 sends values such as 0.96 s, whose tenths round to 10, to the whole-second path
    // below.
    if (seconds > 0 && seconds < 1 && tenths < 10) {
        if (tenths > 0)
            return QStringLiteral("00:00:00.%1").arg(tenths);
        // The floor of 1 keeps a tiny length such as 0.004 s, whose hundredths round to 0, from
        // reading as .00.
        return QStringLiteral("00:00:00.%1").arg(std::max(1LL, roundHalfEven(seconds * 100)), 2, 10, QLatin1Char('0'));
    }
    // Exactly 0 takes this path too; whole seconds round half to even, so 2.5 s becomes 2.
    return secondsToTimeText(double(roundHalfEven(seconds)));
}

} // namespace

TaskListModel::TaskListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QString TaskListModel::streamText(const MediaStream &stream)
{
    // Parts that are empty or zero are left out after the codec: an audio stream with codec aac,
    // language eng and 2 channels reads "Audio: aac, eng, 2 channels".
    QStringList parts{stream.codec};
    if (!stream.language.isEmpty())
        parts << stream.language;
    if (stream.channels == 1)
        parts << tr("1 channel");
    else if (stream.channels > 1)
        parts << tr("%1 channels").arg(stream.channels);
    if (!stream.title.isEmpty())
        parts << QStringLiteral("\"%1\"").arg(stream.title);
    const QString what = parts.join(QStringLiteral(", "));
    switch (stream.kind) {
    case MediaStream::Kind::Video: return tr("Video: %1").arg(what);
    case MediaStream::Kind::Audio: return tr("Audio: %1").arg(what);
    case MediaStream::Kind::Subtitle: return tr("Subtitles: %1").arg(what);
    case MediaStream::Kind::Cover: return tr("Cover picture: %1").arg(what);
    // Other falls through to the text after the switch, which also serves any value outside the
    // enumerators.
    case MediaStream::Kind::Other: break;
    }
    return tr("Other: %1").arg(what);
}

QString TaskListModel::pictureText(const Task &task)
{
    QStringList parts;
    if (!task.frameSize.isEmpty())
        parts << (task.codedSize.isEmpty() ? task.frameSize : tr("%1 (coded as %2)").arg(task.frameSize, task.codedSize));
    // "tt" and "tb" read as top field first, "bb" and "bt" as bottom field first; any other value,
    // empty included, adds nothing.
    if (task.fieldOrder == QLatin1StringView("tt") || task.fieldOrder == QLatin1StringView("tb"))
        parts << tr("interlaced, top field first");
    else if (task.fieldOrder == QLatin1StringView("bb") || task.fieldOrder == QLatin1StringView("bt"))
        parts << tr("interlaced, bottom field first");
    return parts.join(QStringLiteral(", "));
}

QVariant TaskListModel::factsText(const Task &task)
{
    QStringList lines;
    if (!task.container.isEmpty())
        lines << tr("Container: %1").arg(task.container);
    const QString picture = pictureText(task);
    bool pictureShown = false;
    // The first video line carries the size the Size column shows.
    const auto withPicture = [&](QString line) {
        if (!pictureShown && !picture.isEmpty())
            line += QStringLiteral(", ") + picture;
        // Set even when picture is empty, so no later video line takes the size.
        pictureShown = true;
        return line;
    };
    // The single video and audio summary fields are used only when no stream list is held.
    if (!task.streams.isEmpty()) {
        for (const MediaStream &stream : task.streams)
            lines << (stream.kind == MediaStream::Kind::Video ? withPicture(streamText(stream)) : streamText(stream));
    } else {
        if (!task.videoCodec.isEmpty())
            lines << withPicture(tr("Video: %1").arg(task.videoCodec));
        if (!task.audioCodec.isEmpty()) {
            if (task.audioChannels == 1)
                lines << tr("Audio: %1, 1 channel").arg(task.audioCodec);
            else if (task.audioChannels > 1)
                lines << tr("Audio: %1, %2 channels").arg(task.audioCodec).arg(task.audioChannels);
            else
                lines << tr("Audio: %1").arg(task.audioCodec);
        }
    }
    if (task.bitRateKbps > 0)
        lines << tr("Bit rate: %1 kb/s").arg(task.bitRateKbps);
    if (!task.copiedStreams.isEmpty())
        lines << tr("Copied: %1").arg(task.copiedStreams.join(QStringLiteral(", ")));
    // Encoded streams are listed only beside copied ones, so a conversion that encodes everything
    // adds no line.
    if (!task.encodedStreams.isEmpty() && !task.copiedStreams.isEmpty())
        lines << tr("Encoded: %1").arg(task.encodedStreams.join(QStringLiteral(", ")));
    lines << task.outputNotes;
    // An invalid QVariant gives no tooltip at all rather than an empty one.
    return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
}

int TaskListModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children, so any valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_tasks.size());
}

int TaskListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex turns away an index of another model, one out of range, or one with a parent, so
    // m_tasks.at below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Task &task = m_tasks.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case InputColumn: return task.inputPath;
        case LengthColumn: return lengthText(task.lengthSec);
        case SizeColumn: return task.frameSize;
        case StatusColumn:
            return task.isCopying() ? tr("Copy") : taskStatusText(task.status, task.convertPercent);
        }
        return {};
    case Qt::ToolTipRole:
        if (!task.failureDetail.isEmpty())
            return task.failureDetail;
        return factsText(task);
    case TaskIdRole:
        // The id travels as a quint64 inside the QVariant.
        return QVariant::fromValue(task.id);
    default:
        return {};
    }
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Anything but a horizontal display title in range goes to the base class, which also keeps
    // titles[] from being read out of range.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // QT_TR_NOOP only marks the titles; tr looks them up in this class's context on each call.
    static const char *const titles[ColumnCount] = {QT_TR_NOOP("Input File"), QT_TR_NOOP("Length"),
                                                    QT_TR_NOOP("Size"), QT_TR_NOOP("Status")};
    return tr(titles[section]);
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows may be dragged to a new place in the list.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren | Qt::ItemIsDragEnabled;
}

quint64 TaskListModel::appendTask(const QString &inputPath, const QString &newExt)
{
    return appendTask(newTask(inputPath, newExt));
}

quint64 TaskListModel::appendTask(Task task)
{
    // The id given is m_nextId's value before the increment, so ids start at 1 and only grow; any
    // id the task carried is replaced.
    task.id = m_nextId++;
    return placeAtEnd(std::move(task));
}

quint64 TaskListModel::restoreTask(Task task)
{
    // The old id is kept only when it is nonzero, below m_nextId (so this list gave it out) and
    // not held by a present row; otherwise a fresh id is given.
    if (task.id == 0 || task.id >= m_nextId || rowOfTask(task.id) >= 0)
        return appendTask(std::move(task));
    return placeAtEnd(std::move(task));
}

quint64 TaskListModel::placeAtEnd(Task task)
{
    const int row = int(m_tasks.size());
    // Read before the task is moved into the list.
    const quint64 id = task.id;
    beginInsertRows(QModelIndex(), row, row);
    // Each stored task adds one to its input's count; forgetInput takes it away again.
    ++m_inputs[task.inputPath];
    m_tasks.append(std::move(task));
    endInsertRows();
    return id;
}

int TaskListModel::taskCount() const
{
    return int(m_tasks.size());
}

Task TaskListModel::task(int row) const
{
    return isRow(row) ? m_tasks.at(row) : Task();
}

Task TaskListModel::taskById(quint64 id) const
{
    return task(rowOfTask(id));
}

quint64 TaskListModel::taskId(int row) const
{
    return isRow(row) ? m_tasks.at(row).id : 0;
}

int TaskListModel::rowOfTask(quint64 id) const
{
    // No task has id 0, so it is never searched for.
    if (id == 0)
        return -1;
    // A linear scan: each lookup by id costs time in step with the list's length.
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks.at(i).id == id)
            return i;
    }
    return -1;
}

bool TaskListModel::containsInput(const QString &path) const
{
    return m_inputs.contains(path);
}

bool TaskListModel::updateTask(const Task &task)
{
    const int row = rowOfTask(task.id);
    if (row < 0)
        return false;
    Task &stored = m_tasks[row];
    // An unchanged task emits nothing, so a set call repeating a value redraws nothing.
    if (stored == task)
        return true;
    // A changed input path moves one count from the old path to the new, keeping m_inputs in step
    // with m_tasks.
    if (stored.inputPath != task.inputPath) {
        forgetInput(stored.inputPath);
        ++m_inputs[task.inputPath];
    }
    stored = task;
    // The whole row is reported with display and tooltip roles, since a field may feed any column
    // or the tooltip.
    emitRowChanged(row);
    return true;
}

void TaskListModel::setStatus(quint64 id, TaskStatus status, const QString &detail)
{
    // For a removed id taskById gives a task with id 0, which updateTask refuses, so nothing
    // changes.
    Task task = taskById(id);
    task.status = status;
    task.failureDetail = detail;
    // Any status, Converting included, drops the percent; the partial path survives only for
    // Converting.
    task.convertPercent = -1;
    if (status != TaskStatus::Converting)
        task.partialPath.clear();
    updateTask(task);
}

void TaskListModel::setPartialPath(quint64 id, const QString &partial)
{
    Task task = taskById(id);
    if (task.id == 0 || task.partialPath == partial)
        return;
    task.partialPath = partial;
    updateTask(task);
}

void TaskListModel::setConvertPercent(quint64 id, int percent)
{
    Task task = taskById(id);
    if (task.id == 0 || task.convertPercent == percent)
        return;
    task.convertPercent = percent;
    updateTask(task);
}

void TaskListModel::setOutputNotes(quint64 id, const QStringList &notes)
{
    Task task = taskById(id);
    if (task.id == 0 || task.outputNotes == notes)
        return;
    task.outputNotes = notes;
    updateTask(task);
}

void TaskListModel::setStreamsChosen(quint64 id, const QStringList &copied, const QStringList &encoded)
{
    Task task = taskById(id);
    if (task.id == 0 || (task.copiedStreams == copied && task.encodedStreams == encoded))
        return;
    task.copiedStreams = copied;
    task.encodedStreams = encoded;
    updateTask(task);
}

void TaskListModel::applyProbe(quint64 id, const ProbeResult &result)
{
    Task task = taskById(id);
    ::applyProbe(task, result);
    updateTask(task);
}

void TaskListModel::removeTasks(QList<int> rows)
{
    // Sorted from the bottom up with duplicates and bad rows gone, each block's removal leaves the
    // rows of blocks still to come in place: rows {2, 5, 3, 4, 9} become 9, 5, 4, 3, 2, giving one
    // removal of row 9, then one of rows 2 to 5.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return !isRow(row); });
    // From the bottom up, one removal per block of adjacent rows.
    qsizetype i = 0;
    while (i < rows.size()) {
        const int last = rows.at(i);
        int first = last;
        while (i + 1 < rows.size() && rows.at(i + 1) == first - 1) {
            --first;
            ++i;
        }
        ++i;
        beginRemoveRows(QModelIndex(), first, last);
        // Counts drop before the rows go, while their paths can still be read.
        for (int r = first; r <= last; ++r)
            forgetInput(m_tasks.at(r).inputPath);
        m_tasks.remove(first, last - first + 1);
        endRemoveRows();
    }
}

void TaskListModel::clearTasks()
{
    // An empty list returns early, since beginRemoveRows would be given a last row of -1.
    if (m_tasks.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(m_tasks.size()) - 1);
    m_tasks.clear();
    // Every count goes with the tasks, so containsInput turns false for all paths.
    m_inputs.clear();
    endRemoveRows();
}

void TaskListModel::swapTasks(int a, int b)
{
    // The same row twice or a row out of range changes nothing.
    if (a == b || !isRow(a) || !isRow(b))
        return;
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    // The lower task first goes up to lo, pushing the upper one to lo + 1...
    beginMoveRows(QModelIndex(), hi, hi, QModelIndex(), lo);
    m_tasks.move(hi, lo);
    endMoveRows();
    // Adjacent rows are exchanged by the first move alone.
    if (hi == lo + 1)
        return;
    // ...which then goes down to hi (the destination counts rows before the move).
    beginMoveRows(QModelIndex(), lo + 1, lo + 1, QModelIndex(), hi + 1);
    m_tasks.move(lo + 1, hi);
    endMoveRows();
}

void TaskListModel::forgetInput(const QString &path)
{
    const auto it = m_inputs.find(path);
    if (it == m_inputs.end())
        return;
    // At zero the entry goes, so containsInput turns false once the last task with that path
    // leaves.
    if (--it.value() <= 0)
        m_inputs.erase(it);
}

void TaskListModel::emitRowChanged(int row)
{
    emit dataChanged(createIndex(row, 0), createIndex(row, ColumnCount - 1), {Qt::DisplayRole, Qt::ToolTipRole});
}
