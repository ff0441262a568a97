#pragma once

#include <QObject>
#include <QString>

#include <functional>

class BalloonHint;
class ProfileEditors;
class QWidget;
class TaskListModel;
class ValueListEditor;

// The per-task rows New Filename, Start Time and End Time. They always show
// one task (or none), and an edit is checked and stored into the task they
// show, wherever the list's selection has gone since; a refused name or time
// is reported and the stored one shown again. A press while no task is shown
// gives a hint instead of a typing field.
//
// The rows themselves are the "Output" section of the window's profile
// editors, which fold it with the other sections; this class gives them
// their meaning.
class OutputEditor final : public QObject
{
    Q_OBJECT
public:
    // extension gives the loaded profile's output extension at the moment of
    // asking; window parents the messages and the hint.
    OutputEditor(ValueListEditor *rows, ProfileEditors *editors, TaskListModel *tasks,
                 std::function<QString()> extension, QWidget *window);

    // The task shown (0: none).
    quint64 shownTask() const { return m_shownTask; }
    // Shows the task at row, even when it is already shown.
    void showTask(int row);
    void clear();
    // The loaded profile has changed: the shown name takes its extension
    // unless the task has one of its own.
    void profileChanged();
    // The hint; nullptr until first needed.
    BalloonHint *hint() const { return m_hint; }

private:
    void storeTypedValues();
    void showRefusal(const QString &caption, const QString &text);
    void pressed();

    ValueListEditor *m_rows;
    ProfileEditors *m_editors;
    TaskListModel *m_tasks;
    std::function<QString()> m_extension;
    QWidget *m_window;
    quint64 m_shownTask = 0;
    BalloonHint *m_hint = nullptr;
};
