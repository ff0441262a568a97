#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class ProbeQueue;

// Why a name that is not valid UTF-8 was not added.
QString unfaithfulNameText();
class QTimer;
class TaskListModel;
struct ProbeResult;

// Turns added names into tasks: single files, folders (scanned, then placed
// in slices so a large folder never holds the event loop for long), dropped
// names and the start-up arguments or list file. Rows appear at once, in the
// order added; each is probed in the background and the result fills the
// task by id, wherever its row has moved by then.
class InputAdder final : public QObject
{
    Q_OBJECT
public:
    // A new task has no extension of its own: its output takes the type of
    // the profile the batch runs with.
    InputAdder(TaskListModel *tasks, ProbeQueue *probes, QObject *parent = nullptr);

    // A file that the list holds with a task still waiting or converting is
    // passed by; one whose task has run is put back in line (readdInput). A
    // file whose type is
    // not among acceptedExtensions() stays a task only when the encoder can
    // read it; otherwise its row goes and it is reported as not added (once
    // the probes are done, one report for all such files).
    void addFile(const QString &path);
    void addDirectory(const QString &dir);
    // As addDirectory, and the videos of every folder below it (see
    // foldersBelow), each folder's after the one above.
    void addDirectoryTree(const QString &dir);
    // Dropped or start-up names: folders are scanned, files added (see
    // addFile), missing names and what is no readable file reported.
    void addInputs(const QStringList &paths);
    // arguments without the program name; see inputsFromArguments.
    void addStartupInputs(const QStringList &arguments);
    // Whether a folder among dropped, start-up or handed-over names is
    // scanned with every folder below it, as addDirectoryTree does. Asked at
    // each such folder, so that a changed choice counts from the next one;
    // without a rule, the folder alone.
    void setLookIntoSubfolders(std::function<bool()> rule);
    // Every added name has been placed in the list and probed.
    bool isIdle() const;
    // No further slice is placed (the window is closing).
    void stop();

signals:
    // One per action, each reason "name (why)".
    void inputsNotAdded(const QStringList &reasons);
    void listFileUnreadable(const QString &path);
    // Some rows have been placed; more may follow.
    void tasksPlaced();
    void taskProbed(quint64 id);
    // Files added again have put this many tasks that had run back in line;
    // once for everything one action placed, from the event loop.
    void tasksPutBack(int count);
    // Everything added has been placed and probed.
    void idle();

private:
    void placeFile(const QString &path);
    void appendNow(const QString &path);
    void directoryInto(const QString &dir, QStringList &notAdded);
    void directoryTreeInto(const QString &dir, QStringList &notAdded);
    void inputsInto(const QStringList &paths, QStringList &notAdded);
    void appendPendingSlice();
    void reportNotAdded(const QStringList &notAdded);
    void reportPutBack();
    void onProbed(quint64 id, const ProbeResult &result);

    TaskListModel *m_tasks;
    ProbeQueue *m_probes;
    QStringList m_pending;
    QSet<quint64> m_unlisted;     // tasks of a type not in the list, not probed yet
    QStringList m_probeRefused;   // such files the encoder could not read, to report
    QTimer *m_sliceTimer;
    int m_putBack = 0;  // tasks put back in line since the last report
    QTimer *m_putBackTimer;
    std::function<bool()> m_lookIntoSubfolders;
};
