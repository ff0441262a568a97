#pragma once

#include "engine/BatchSettings.h"
#include "shell/Settings.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class BalloonHint;
class BatchRunner;
class PowerOff;
class PreviewPane;
class ProbeQueue;
class ProfileEditors;
class QAction;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;
class TaskListModel;
class AboutDialog;
class SettingsDialog;
class CustomSizeDialog;
class InputAdder;
class ValueListEditor;
struct ProbeResult;

// The main window: the task list, the profile and per-task editors, the
// output directory and the toolbar. Other windows reach its controls through
// the public pointers below; they belong to the window.
class TMainForm final : public QMainWindow
{
    Q_OBJECT
public:
    // appDir ends in "/"; startupInputs are the command-line arguments without
    // the program name (input files, folders, or a ".tmp" list file first).
    explicit TMainForm(const QString &appDir, const QStringList &startupInputs, QWidget *parent = nullptr);
    ~TMainForm() override;

    QString AppDir() const { return m_appDir; }
    QString EncoderPath() const { return m_encoderPath; }
    QString ProgramVersion() const { return m_programVersion; }
    QString HelpFile() const { return m_appDir + QStringLiteral("KelvaneHelp.html"); }
    // "." + the loaded profile's Type; empty until a profile has been loaded.
    QString CurrentExt() const { return m_currentExt; }
    // The program's settings; a batch takes a snapshot of them when it starts.
    const Settings &settings() const { return m_settings; }
    TaskListModel *Tasks() const { return m_tasks; }
    ProbeQueue *Probes() const { return m_probes; }

    // Replaceable dialogs, so that tests never open a real one. AskForFiles
    // calls back with the chosen paths in the order the dialog reports them
    // and whether the user confirmed; AskForFolder calls back only when a
    // folder was chosen, without a trailing separator except at the root.
    using FilesAnswer = std::function<void(const QStringList &files, bool confirmed)>;
    using FolderAnswer = std::function<void(const QString &path)>;
    std::function<void(const FilesAnswer &)> AskForFiles;
    std::function<void(const QString &title, const FolderAnswer &)> AskForFolder;

    // Sets the row named key (ASCII case ignored; appended when missing) in
    // editor 0 vleOutput, 1 vleVideo, 2 vleAudio or 3 vleAdvanced; any other
    // number does nothing.
    void SetEditorValue(int editor, const QString &key, const QString &value);

    // Adding inputs. Rows appear at once, in the order added; each row's
    // length and size arrive when its background probe ends.
    void AddTaskFile(const QString &path);
    void AddTaskDirectory(const QString &dir);
    // Files and folders dropped on the window, in the order delivered.
    void DropFiles(const QStringList &paths);
    // Whether every added row has been placed in the list and probed.
    bool IsAddingIdle() const;

    // Commands, named after the control and the event.
    void tbtnAddFileClick();
    void tbtnAddDirClick();
    void tbtnRemoveClick();
    void tbtnClearClick();
    void tbtnUpClick();
    void tbtnDownClick();
    void tbtnStartClick();
    void tbtnStopClick();
    void tbtnSettingClick();
    void tbtnAboutClick();
    void tbtnHelpClick();
    void bbtnSettingClick();
    void bbtnBrowserClick();
    void bbtnOpenClick();
    void cmbProfileChange();
    // Reloads the override rows from the current task, even when they
    // already show it.
    void ltvTaskClick();
    // Plays the row's input in the preview; a row that does not exist does nothing.
    void ltvTaskDblClick(int row);
    void ppmTaskPopup();
    // The override editor: it always shows the current task (see
    // CurrentTaskRow), and an edit is checked and stored into the task it
    // shows; a refused name is reported and the stored one shown again. A
    // press while no task is shown gives a hint instead of a typing field.
    void vleOutputValidate();
    void vleOutputMouseDown();
    void vleOutputClick();
    // The hint of the override editor; nullptr until first needed.
    BalloonHint *OutputHint() const;
    // The task the preview's Play opens: the first selected one, or row 0,
    // then selected, when none is (the override rows stay as they are).
    // -1 for an empty list.
    int PreviewRow();
    // The argument string for the encoder: the chosen profile as its file
    // holds it now, with the choices the editors show. Empty without a
    // profile file; throws KelvaneError when it cannot be read.
    QString encoderArgumentsNow() const;

    // The rows selected in the list, ascending.
    QList<int> SelectedRows() const;
    // Selects exactly these rows; the current row moves to the first of them
    // unless it is one of them.
    void SelectRows(const QList<int> &rows);
    // The task the override rows show: the list's current row when it is
    // selected, otherwise the first selected row; -1 when none is selected.
    int CurrentTaskRow() const;

    // A pointer move over the splitter panel at x (its own coordinates).
    void panSplitterMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x);
    // The list control has become newWidth pixels wide.
    void ltvTaskResize(int newWidth);

    void LoadPreferences();
    // Throws KelvaneError when the file cannot be written.
    void SavePreferences();

    // The batch. Start runs it once every probe has ended; the window stays
    // responsive throughout, and closing it ends the encoder first.
    void EnterBatchMode();
    void LeaveBatchMode();
    BatchRunner *Runner() const { return m_runner; }
    // Not owned; must outlive the window. Without one, the power-off choice
    // only closes the window.
    void SetPowerOff(PowerOff *powerOff) { m_powerOff = powerOff; }
    // Opens the output directory after a batch; replaceable so that tests
    // never start a file manager.
    std::function<void(const QString &dir)> OpenDirectory;

    // Controls.
    QToolBar *Toolbar1 = nullptr;
    QAction *actAddFile = nullptr, *actAddDir = nullptr, *actUp = nullptr, *actDown = nullptr,
            *actRemove = nullptr, *actClear = nullptr, *actStart = nullptr, *actStop = nullptr,
            *actSetting = nullptr, *actAbout = nullptr, *actHelp = nullptr;
    QToolButton *tbtnAddFile = nullptr, *tbtnAddDir = nullptr, *tbtnUp = nullptr, *tbtnDown = nullptr,
                *tbtnRemove = nullptr, *tbtnClear = nullptr, *tbtnStart = nullptr, *tbtnStop = nullptr,
                *tbtnSetting = nullptr, *tbtnAbout = nullptr, *tbtnHelp = nullptr;
    QWidget *panMain = nullptr;
    QLabel *panSplitter = nullptr;
    QWidget *panProfile = nullptr;
    QGroupBox *gpbProfile = nullptr;
    ProfileEditors *profileEditors = nullptr;
    ValueListEditor *vleOutput = nullptr, *vleVideo = nullptr, *vleAudio = nullptr, *vleAdvanced = nullptr;
    QSplitter *splProfile = nullptr;
    PreviewPane *panPreview = nullptr;
    QTableView *ltvTask = nullptr;
    QMenu *ppmTask = nullptr;
    QAction *mnuOpen = nullptr, *mnuAddFiles = nullptr, *mnuAddDir = nullptr, *mnuRemove = nullptr,
            *mnuClear = nullptr;
    QWidget *panBottom = nullptr, *panBottomCenter = nullptr, *panBottomLeft = nullptr;
    QLabel *labProfile = nullptr, *labOutputPath = nullptr;
    QComboBox *cmbProfile = nullptr;
    QPushButton *bbtnSetting = nullptr, *bbtnBrowser = nullptr, *bbtnOpen = nullptr;
    QLineEdit *edtOutputdir = nullptr;
    QLabel *labConverting = nullptr, *labConvertingFile = nullptr, *labTimeElapsed = nullptr,
           *labElapsed = nullptr, *labTimeRemaining = nullptr, *labRemaining = nullptr,
           *labCurrentProgress = nullptr, *labCurProgress = nullptr, *labTotalProgressCaption = nullptr,
           *labTotalProgress = nullptr;
    QProgressBar *pgbCurrent = nullptr, *pgbTotal = nullptr;
    // Asks for a custom frame size when "Video Size" becomes "Custom Size".
    CustomSizeDialog *SizeForm = nullptr;
    // Made on the first click of "About".
    QPointer<AboutDialog> AboutForm;
    // Made with the window and kept until it goes; hidden between uses.
    QPointer<SettingsDialog> SettingForm;

signals:
    // Start was pressed and every added file has been probed.
    void batchStartRequested();
    void batchStopRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const QStringList &startupInputs);
    void FormShow();
    void FormClose();
    void BuildToolbar();
    void BuildWorkArea();
    void BuildProfilePane();
    void BuildBottomStrip();
    // The profile pane's width at the default window size in this font.
    int DefaultProfilePaneWidth() const;
    // How the width beside the splitter is shared as the window resizes.
    void SetPaneShares(int mainShare, int profileShare);
    void BuildTaskMenu();
    void ApplyColumnWidths();
    void ltvTaskKeyDown(int key);
    // Home and End in the list: to its first or last task.
    void GoToListEnd(bool first, Qt::KeyboardModifiers modifiers);
    void EnableListButtons(bool enabled);
    void EnableListButtonsIfAny();
    void ClearOverrideRows();
    void ShowOverrides(int row);
    // Shows the current task in the override rows unless they already do.
    void FollowCurrentTask();
    // The list's signals, double-click and tab order; after the whole window is built.
    void ConnectTaskList();
    void ConnectOverrideEditor();
    void ShowNameRefusal(const QString &problem, const QString &kept);
    void CreateSettingForm();
    void AddStartupInputs(const QStringList &arguments);
    // Dropped and start-up names: folders are scanned, accepted files added,
    // anything else skipped.
    void AddInputs(const QStringList &paths);
    // The adder and its signals; before anything is added.
    void CreateInputAdder();
    // Names an add action could not add are gathered and then reported in
    // one message that does not block.
    void ReportNamesNotAdded();
    void TaskProbed(quint64 id);
    void ProbesIdle();
    void BuildBatch();
    void StartBatch();
    void AbortBatch();
    // The controls a batch must not touch, and Stop as their opposite.
    void EnableIdleControls(bool enabled);
    void ResetProgressPanel();
    void BatchStopped();
    void BatchFailedToStart(const QString &message);
    void BatchFinished(int failedCount, int taskCount);
    void BackToIdle();

    QString m_appDir;
    // Edited by the settings dialog, which holds a reference to it.
    Settings m_settings{m_appDir};
    QString m_encoderPath;
    QString m_programVersion;
    QString m_currentExt;
    TaskListModel *m_tasks = nullptr;
    ProbeQueue *m_probes = nullptr;
    InputAdder *m_adder = nullptr;
    // The task whose override rows are shown (0: none).
    quint64 m_shownTask = 0;
    BalloonHint *m_outputHint = nullptr;
    bool m_startWhenProbed = false;
    bool m_shown = false;
    // Widths of the four visible columns and the last-known list width.
    QList<int> m_columnWidths;
    QHBoxLayout *m_paneRow = nullptr;
    int m_lastListWidth = 562;
    QString m_unreadableListFile;
    QStringList m_notAdded;
    // The batch.
    BatchRunner *m_runner = nullptr;
    PowerOff *m_powerOff = nullptr;
    bool m_batchMode = false;
    // What the running batch started with.
    BatchSettingsSnapshot m_batchSettings;
    QString m_batchOutputDir;
    int m_passedTasks = 0;  // Unreadable tasks the batch passed by
};
