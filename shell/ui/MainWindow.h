#pragma once

#include "platform/Result.h"
#include "platform/AppLayout.h"
#include "shell/Settings.h"
#include "tasks/Task.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class ConversionSession;
class DesktopNotifier;
class PowerOffCountdown;
class QMessageBox;
class TaskLogStore;
struct BatchOutcome;
enum class StartVerdict;
class OutputEditor;
class PowerOff;
class PreviewPane;
class ProfilePanel;
class ProgressPanel;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTimer;
class QToolBar;
class TaskListModel;
class TaskListView;
class CustomSizeDialog;
class AboutDialog;
class SettingsDialog;

// The main window: the task list, the profile and per-task editors, the
// output directory and the toolbar. Its controls are its own; other code
// reaches it through the commands and parts below.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
public:
    // appDir ends in "/"; startupInputs are the command-line arguments without
    // the program name (input files, folders, or a ".tmp" list file first).
    explicit MainWindow(const AppLayout &layout, const QStringList &startupInputs, QWidget *parent = nullptr);
    // As above, and the task list is kept in queueFile: the tasks kept there
    // come back before startupInputs are added.
    MainWindow(const AppLayout &layout, const QStringList &startupInputs, const QString &queueFile,
               QWidget *parent = nullptr);
    // A portable layout in appDir.
    explicit MainWindow(const QString &appDir, const QStringList &startupInputs, QWidget *parent = nullptr);
    // A portable layout in appDir, the task list kept in queueFile.
    MainWindow(const QString &appDir, const QStringList &startupInputs, const QString &queueFile,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    QString appDir() const { return m_appDir; }
    const AppLayout &layout() const { return m_layout; }
    QString encoderPath() const;
    QString programVersion() const { return m_programVersion; }
    // The help page in the language the program speaks, when there is one.
    QString helpFile() const;
    // "." + the loaded profile's Type; empty until a profile has been loaded.
    QString currentExt() const { return m_currentExt; }
    // The program's settings; a batch takes a snapshot of them when it starts.
    const Settings &settings() const { return m_settings; }
    TaskListModel *tasks() const { return m_tasks; }
    // The conversion session the window shows: the list, its probes, the
    // kept list, the batch and the logs.
    ConversionSession *session() const { return m_session; }

    // Replaceable dialogs, so that tests never open a real one. askForFiles
    // calls back with the chosen paths in the order the dialog reports them
    // and whether the user confirmed; askForFolder calls back only when a
    // folder was chosen, without a trailing separator except at the root.
    using FilesAnswer = std::function<void(const QStringList &files, bool confirmed)>;
    using FolderAnswer = std::function<void(const QString &path)>;
    std::function<void(const FilesAnswer &)> askForFiles;
    std::function<void(const QString &title, const FolderAnswer &)> askForFolder;

    // Adding inputs. Rows appear at once, in the order added; each row's
    // length and size arrive when its background probe ends.
    void addTaskFile(const QString &path);
    void addTaskDirectory(const QString &dir);
    // Files and folders dropped on the window, in the order delivered.
    void dropFiles(const QStringList &paths);
    // The file arguments of a later start of the program, handed over to
    // this window: added as start-up inputs are, then the window is raised.
    // Kept until a running batch ends.
    void addHandedOverInputs(const QStringList &arguments);
    // Names the program was given but could not add ("name (why)"), said
    // with the other start-up problems once the window shows.
    void noteNamesNotAdded(const QStringList &reasons);
    // Whether every added row has been placed in the list and probed.
    bool isAddingIdle() const;

    // Commands: the toolbar, the pop-up menu and the bottom strip.
    void addFiles();
    void addFolder();
    void removeSelectedTasks();
    void clearTasks();
    void moveTasksUp();
    void moveTasksDown();
    // Moves the rows, as Move Up or Move Down would step by step, until they
    // stand before beforeRow (the row count: the end); a drag in the list.
    void moveTasksBefore(const QList<int> &rows, int beforeRow);
    // Ctrl+Z: the list as it was before the last Remove, Clear or move.
    // One level; adding to the list or a batch forgets it.
    void undoListChange();
    bool canUndoListChange() const { return m_undoable; }
    // The folder the Add Files dialog opens in: the one files were last
    // picked from (kept across runs), else the working directory.
    QString lastInputFolder() const { return m_lastInputFolder; }
    // Where Add Files and Add Directory open: the folder last picked from
    // while it is there, else the user's videos folder or home, never the
    // folder the program happened to start in.
    QString inputDialogFolder() const;
    void startBatch();
    // The pop-up menu's Convert Again: the selected tasks run again.
    void convertSelectedTasksAgain();
    // The pop-up menu's and the toolbar's Remove Completed.
    void removeCompletedTasks();
    void stopBatch();
    void openSettings();
    void showAbout();
    void showHelp();
    void openProfileSettings();
    void browseOutputFolder();
    void openOutputFolder();
    // Where the output folder is, told when no file manager opened it.
    static QString outputFolderNotOpenedText(const QString &dir);
    // Shows a profile that cannot be read whole in the error display.
    void loadSelectedProfile();
    // Reloads the override rows from the current task, even when they
    // already show it.
    void reloadShownOverrides();
    // Plays the row's input in the preview; a row that does not exist does nothing.
    void previewTask(int row);
    // The task the preview's Play opens: the first selected one, or row 0,
    // then selected, when none is (the override rows stay as they are).
    // -1 for an empty list.
    int previewRow();
    // The argument string for the encoder: the chosen profile as its file
    // holds it now, with the choices the editors show. Empty without a
    // profile file; fails with the reason when it cannot be read.
    Result<QStringList> encoderArgumentsNow() const;

    // A pointer move over the splitter panel at x (its own coordinates).
    void dragPaneSplitter(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x);

    // Shows what could not be read.
    void loadPreferences();
    Result<void> savePreferences();

    // The batch. Start runs it once every probe has ended; the window stays
    // responsive throughout, and closing it ends the encoder first.
    // Not owned; must outlive the window. Without one, the power-off choice
    // only closes the window.
    void setPowerOff(PowerOff *powerOff) { m_powerOff = powerOff; }
    // Opens the output directory after a batch; replaceable so that tests
    // never start a file manager.
    std::function<void(const QString &dir)> openDirectory;
    // Not owned; must outlive the window. Without one the desktop is told
    // nothing.
    void setDesktopNotifier(DesktopNotifier *notifier);
    // How long the power-off at the end of a batch waits: seconds shown, each
    // tickMs long (tests shorten them).
    void setPowerOffCountdown(int seconds, int tickMs = 1000);
    // The countdown before the power-off while it shows, else nullptr.
    PowerOffCountdown *powerOffCountdown() const;
    // The encoder's output of each task run.
    TaskLogStore *taskLogs() const;
    // Opens the task's log window, or raises it when it is open already.
    void showTaskLog(quint64 taskId);
    // The session is ending: the window closes as on any close, without
    // asking, a running batch stopped.
    void closeForSessionEnd();

    // The parts other windows and tests work with. The profile panel holds
    // the profile's editors and the per-task rows.
    ProfilePanel *profilePanel() const { return m_profilePanel; }
    TaskListView *taskListView() const { return m_taskView; }
    PreviewPane *previewPane() const { return m_preview; }
    // The per-task rows: they always show the current task (see
    // TaskListView::currentTaskRow).
    OutputEditor *outputEditor() const { return m_outputEditor; }
    // Shown in place of the profile and output fields while a batch runs.
    ProgressPanel *progressPanel() const { return m_progressPanel; }
    // Asks for a custom frame size when "Video Size" becomes "Custom Size".
    CustomSizeDialog *customSizeDialog() const { return m_customSizeDialog; }
    // Made on the first click of "About"; nullptr before.
    AboutDialog *aboutDialog() const;
    // Made with the window and kept until it goes; hidden between uses.
    SettingsDialog *settingsDialog() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow(const QStringList &startupInputs, const QString &queueFile);
    void restoreOnFirstShow();
    void storeOnClose();
    // The window's size and place, its panes and columns and the folders
    // its dialogs last opened in, as the last run left them.
    void restoreWindowMemory();
    void storeWindowMemory() const;
    // Keeps the list as it is now for undoListChange().
    void rememberListForUndo();
    void buildToolBar();
    void buildWorkArea();
    void buildProfilePane();
    void buildBottomStrip();
    // How the width beside the splitter is shared as the window resizes.
    void setPaneShares(int mainShare, int profileShare);
    void enableListButtons(bool enabled);
    void enableListButtonsIfAny();
    // Shows the current task in the override rows unless they already do.
    void followCurrentTask();
    // The list's signals and the tab order; after the whole window is built.
    void connectTaskList();
    void createSettingsDialog();
    // Remove Completed in the pop-up menu and the toolbar's overflow, and the
    // status bar's word on files put back in line.
    void connectListUpkeep();
    // What the General page asks for once the preferences are read.
    void removeCompletedAtStart();
    // Dropped and start-up names: folders are scanned, accepted files added,
    // anything else skipped.
    void addInputs(const QStringList &paths);
    // What the session tells about adding; before anything is added.
    void connectAdding();
    // Names an add action could not add are gathered and then reported in
    // one message that does not block.
    void reportNamesNotAdded();
    // A start-up or handed-over list file that could not be read, then the
    // names that could not be added.
    void reportStartupInputProblems();
    void taskProbed(quint64 id);
    void connectBatch();
    // Turns what the session answered to Start into a message or a question.
    void answerStart(StartVerdict verdict);
    void batchEnded(const BatchOutcome &outcome);
    void enterBatchMode();
    void leaveBatchMode();
    // Start with an output folder that does not exist.
    void offerToCreateOutputFolder();
    // Makes dir when it is the layout's default output folder and missing.
    void makeDefaultOutputFolder(const QString &dir);
    // Start with every task complete.
    void askToConvertAllAgain();
    void abortBatch();
    // The controls a batch must not touch, and Stop as their opposite.
    void enableIdleControls(bool enabled);
    void backToIdle();
    // Logs, the desktop, and the questions before a close or a Clear.
    void connectDesktop();
    void clearAllTasks();
    // False when a running batch makes the close wait for the user's answer.
    bool mayCloseNow();
    void askQuestion(const QString &text, std::function<void()> yes);
    void countDownToPowerOff(std::function<void()> proceed, std::function<void()> cancelled);

    AppLayout m_layout;
    QString m_appDir;
    // Edited by the settings dialog, which holds a reference to it.
    Settings m_settings{m_layout};
    QString m_programVersion;
    QString m_currentExt;
    ConversionSession *m_session = nullptr;
    TaskListModel *m_tasks = nullptr;  // the session's
    bool m_shown = false;
    QHBoxLayout *m_paneRow = nullptr;
    QString m_listFileMessage;  // a start-up or handed-over list file unread
    QStringList m_notAdded;
    PowerOff *m_powerOff = nullptr;
    // The controls are locked from a batch's start until its end has been
    // shown (the completion step may outlast the batch).
    bool m_batchMode = false;
    bool m_closeWithoutAsking = false;
    QPointer<QMessageBox> m_question;
    QPointer<PowerOffCountdown> m_countdown;
    int m_powerOffSeconds = 60;
    int m_powerOffTickMs = 1000;

    // Controls.
    QToolBar *m_toolBar = nullptr;
    QAction *m_removeCompletedAction = nullptr;
    QAction *m_addFilesAction = nullptr, *m_addFolderAction = nullptr, *m_moveUpAction = nullptr,
            *m_moveDownAction = nullptr, *m_removeAction = nullptr, *m_clearAction = nullptr, *m_startAction = nullptr,
            *m_stopAction = nullptr, *m_settingsAction = nullptr, *m_aboutAction = nullptr, *m_helpAction = nullptr;
    QWidget *m_workArea = nullptr;
    QLabel *m_paneSplitter = nullptr;
    QWidget *m_profilePane = nullptr;
    ProfilePanel *m_profilePanel = nullptr;
    QSplitter *m_profileSplitter = nullptr;
    PreviewPane *m_preview = nullptr;
    TaskListView *m_taskView = nullptr;
    QWidget *m_bottomStrip = nullptr, *m_idleFace = nullptr;
    ProgressPanel *m_progressPanel = nullptr;
    OutputEditor *m_outputEditor = nullptr;
    QLabel *m_profileCaption = nullptr, *m_outputFolderCaption = nullptr;
    QComboBox *m_profileCombo = nullptr;
    QPushButton *m_profileSettingsButton = nullptr, *m_browseButton = nullptr, *m_openFolderButton = nullptr;
    QLineEdit *m_outputFolderEdit = nullptr;
    CustomSizeDialog *m_customSizeDialog = nullptr;
    QPointer<AboutDialog> m_aboutDialog;
    QString m_lastInputFolder, m_lastOutputFolder;
    QString m_folderDialogStart;  // where the next folder dialog opens
    bool m_geometryRestored = false;
    QList<Task> m_undoList;
    bool m_undoable = false;
    QAction *m_undoAction = nullptr;
    QPointer<SettingsDialog> m_settingsDialog;
};
