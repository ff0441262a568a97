#include "tasks/InputAdder.h"

#include "engine/ProbeParser.h"
#include "engine/ProbeQueue.h"
#include "tasks/InputRules.h"
#include "tasks/TaskListModel.h"
#include "tasks/TaskReadding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <utility>

namespace {

// How long one slice of a directory scan may hold the event loop.
constexpr qint64 SliceMilliseconds = 20;

QString Reason(const QString &name, const QString &why)
{
    return name + QStringLiteral(" (") + why + QLatin1Char(')');
}

} // namespace

QString unfaithfulNameText()
{
    return QCoreApplication::translate("InputAdder", "its name is not valid UTF-8; rename the file to convert it");
}

InputAdder::InputAdder(TaskListModel *tasks, ProbeQueue *probes, QObject *parent)
    : QObject(parent), m_tasks(tasks), m_probes(probes),
      m_sliceTimer(new QTimer(this)), m_putBackTimer(new QTimer(this))
{
    m_sliceTimer->setSingleShot(true);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &InputAdder::appendPendingSlice);
    m_putBackTimer->setSingleShot(true);
    m_putBackTimer->setInterval(0);
    connect(m_putBackTimer, &QTimer::timeout, this, [this] {
        if (m_putBack > 0)
            emit tasksPutBack(std::exchange(m_putBack, 0));
    });
    connect(m_probes, &ProbeQueue::probed, this,
            [this](quint64 id, const QString &, const ProbeResult &result) { onProbed(id, result); });
    connect(m_probes, &ProbeQueue::idle, this, [this] {
        // The files the encoder refused, one box for all of them.
        reportNotAdded(std::exchange(m_probeRefused, {}));
        if (m_pending.isEmpty())
            emit idle();
    });
}

void InputAdder::addFile(const QString &path)
{
    placeFile(path);
    if (m_pending.isEmpty())
        reportPutBack();
}

void InputAdder::placeFile(const QString &path)
{
    // Behind a scan still being placed, a file waits its turn, so the list
    // keeps the order in which things were added.
    if (!m_pending.isEmpty()) {
        m_pending.append(path);
        return;
    }
    appendNow(path);
}

void InputAdder::appendNow(const QString &path)
{
    if (m_tasks->containsInput(path)) {
        const Readding again = readdInput(*m_tasks, path);
        if (again.putBack != 0)
            ++m_putBack;
        if (again.wantsProbe)
            m_probes->enqueue(again.putBack, path);
        return;
    }
    const quint64 id = m_tasks->appendTask(path);
    // A file of a type not in the list is only a task once the encoder has
    // read it.
    if (!isAcceptedExt(path, acceptedExtensions()))
        m_unlisted.insert(id);
    m_probes->enqueue(id, path);
}

void InputAdder::addDirectory(const QString &dir)
{
    QStringList notAdded;
    directoryInto(dir, notAdded);
    reportNotAdded(notAdded);
}

void InputAdder::addDirectoryTree(const QString &dir)
{
    QStringList notAdded;
    directoryTreeInto(dir, notAdded);
    reportNotAdded(notAdded);
}

void InputAdder::setLookIntoSubfolders(std::function<bool()> rule)
{
    m_lookIntoSubfolders = std::move(rule);
}

void InputAdder::directoryTreeInto(const QString &dir, QStringList &notAdded)
{
    directoryInto(dir, notAdded);
    for (const QString &folder : foldersBelow(dir))
        directoryInto(folder, notAdded);
}

void InputAdder::directoryInto(const QString &dir, QStringList &notAdded)
{
    const bool wasIdle = m_pending.isEmpty();
    bool listed = false;
    m_pending.append(inputsInDirectory(dir, &listed));
    if (!listed)
        notAdded.append(Reason(dir, QCoreApplication::translate("InputAdder", "the folder cannot be read")));
    for (const QString &name : unfaithfulInputsInDirectory(dir))
        notAdded.append(Reason(name, unfaithfulNameText()));
    if (wasIdle)
        appendPendingSlice();
}

void InputAdder::appendPendingSlice()
{
    // The next slice is booked first, so the rest is still placed if this
    // one fails part-way.
    m_sliceTimer->start();
    QElapsedTimer slice;
    slice.start();
    while (!m_pending.isEmpty() && slice.elapsed() < SliceMilliseconds)
        appendNow(m_pending.takeFirst());
    if (m_pending.isEmpty())
        m_sliceTimer->stop();
    emit tasksPlaced();
    if (m_pending.isEmpty())
        reportPutBack();
    // The last files may all have been duplicates, which start no probe.
    if (m_pending.isEmpty() && m_probes->isIdle())
        emit idle();
}

bool InputAdder::isIdle() const
{
    return m_pending.isEmpty() && m_probes->isIdle();
}

void InputAdder::stop()
{
    m_sliceTimer->stop();
}

void InputAdder::addInputs(const QStringList &paths)
{
    QStringList notAdded;
    inputsInto(paths, notAdded);
    reportNotAdded(notAdded);
    // Once for the whole action; a scan still being placed reports at its end.
    if (m_pending.isEmpty())
        reportPutBack();
}

void InputAdder::inputsInto(const QStringList &paths, QStringList &notAdded)
{
    for (const QString &path : paths) {
        switch (classifyInput(path)) {
        case InputKind::Directory:
            if (m_lookIntoSubfolders && m_lookIntoSubfolders())
                directoryTreeInto(path, notAdded);
            else
                directoryInto(path, notAdded);
            break;
        case InputKind::AcceptedFile:
            placeFile(path);
            break;
        case InputKind::Missing:
            notAdded.append(Reason(path, QCoreApplication::translate("InputAdder", "it does not exist")));
            break;
        case InputKind::NotAFile:
            notAdded.append(Reason(path, QCoreApplication::translate("InputAdder", "it is not a regular file")));
            break;
        case InputKind::NotReadable:
            notAdded.append(Reason(path, QCoreApplication::translate("InputAdder", "it cannot be read")));
            break;
        case InputKind::Skip:
            break;
        }
    }
}

void InputAdder::addStartupInputs(const QStringList &arguments)
{
    QString unreadableListFile;
    QStringList refusedLines;
    const QStringList inputs = inputsFromArguments(arguments, &unreadableListFile, &refusedLines);
    if (!unreadableListFile.isEmpty())
        emit listFileUnreadable(unreadableListFile);
    reportNotAdded(refusedLines);
    addInputs(inputs);
}

void InputAdder::reportNotAdded(const QStringList &notAdded)
{
    if (!notAdded.isEmpty())
        emit inputsNotAdded(notAdded);
}

void InputAdder::reportPutBack()
{
    // From the event loop: the files one action adds one by one (the file
    // dialog's) are told in one report.
    if (m_putBack > 0)
        m_putBackTimer->start();
}

void InputAdder::onProbed(quint64 id, const ProbeResult &result)
{
    if (m_unlisted.remove(id) && !result.errorText.isEmpty()) {
        const int row = m_tasks->rowOfTask(id);
        if (row >= 0) {
            m_probeRefused.append(Reason(m_tasks->task(row).inputPath,
                                         QCoreApplication::translate("InputAdder", "the encoder cannot read it: %1")
                                             .arg(result.errorText.trimmed())));
            m_tasks->removeTasks({row});
        }
        return;
    }
    // The name, extension and status given when the task was added stay as
    // they are, so an edit made meanwhile survives.
    m_tasks->applyProbe(id, result);
    emit taskProbed(id);
}
