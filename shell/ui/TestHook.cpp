/*
 * Drives the main window for the program's own tests, as picked by comma-separated words: it
 * prints the tasks placed in the list, saves a profile through the settings dialog, or starts a
 * batch. Actions that need the window on screen are queued with a zero-delay timer, so they run
 * from the event loop once it has started.
 */
#include "shell/ui/TestHook.h"

#include "shell/ConversionSession.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SettingsDialog.h"
#include "tasks/TaskListModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace {

void printTasks(const TaskListModel *tasks, int first, int last)
{
    // first and last are inclusive, as rowsInserted gives them.
    for (int row = first; row <= last; ++row)
        std::printf("task: %s\n", qUtf8Printable(tasks->task(row).inputPath));
    // Flushing at once lets a test reading the pipe see each line as it happens.
    std::fflush(stdout);
}

void printPlacedTasks(MainWindow &window)
{
    TaskListModel *tasks = window.tasks();
    // The start-up inputs are in the list already.
    printTasks(tasks, 0, tasks->taskCount() - 1);
    // The window is the context, so the connection ends when the window is destroyed.
    QObject::connect(tasks, &TaskListModel::rowsInserted, &window,
                     [tasks](const QModelIndex &, int first, int last) { printTasks(tasks, first, last); });
}

void saveAndClose(MainWindow &window)
{
    QTimer::singleShot(0, &window, [&window] {
        // A fault ends the run with a message rather than a box nobody
        // will close.
        window.openProfileSettings();
        SettingsDialog *dialog = window.settingsDialog();
        // The asker is replaced so that no file dialog waits for a click; the name is handed back
        // at once, in the folder the dialog offers.
        dialog->setSaveFileAsker([](QWidget *, const QString &initialDir, const SettingsDialog::PathCallback &chosen) {
            chosen(initialDir + QStringLiteral("Saved by test.kvp"));
        });
        dialog->askToSaveProfileAs();
        const Result<void> accepted = dialog->acceptSettings();
        const bool saved = accepted.ok();
        if (!saved)
            std::fprintf(stderr, "save failed: %s\n", qUtf8Printable(accepted.reason()));
        // The window is closed even on failure; exit code 3 then tells the test the save failed.
        window.close();
        if (!saved)
            QCoreApplication::exit(3);
    });
}

void convertOnShow(MainWindow &window)
{
    QObject::connect(window.session(), &ConversionSession::batchEnded, &window, [](const BatchOutcome &outcome) {
        std::printf("batch: %d of %d failed\n", outcome.failed, outcome.total);
        std::fflush(stdout);
    });
    QTimer::singleShot(0, &window, [&window] {
        std::printf("platform: %s\n", qUtf8Printable(QGuiApplication::platformName()));
        std::fflush(stdout);
        window.startBatch();
    });
}

} // namespace

void installTestHook(MainWindow &window, const QString &hook)
{
    // SkipEmptyParts means stray or trailing commas add no empty word, and an empty hook installs
    // nothing.
    const QStringList words = hook.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (words.contains(QStringLiteral("tasks")))
        printPlacedTasks(window);
    if (words.contains(QStringLiteral("save")))
        saveAndClose(window);
    if (words.contains(QStringLiteral("convert")))
        convertOnShow(window);
}
