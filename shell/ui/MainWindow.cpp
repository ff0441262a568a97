#include "shell/ui/MainWindow.h"

#include "platform/AppPaths.h"
#include "platform/PathText.h"
#include "platform/PickOrder.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/FolderPicker.h"
#include "platform/ui/UserMessage.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ui/CustomSizeDialog.h"
#include "shell/ConversionSession.h"
#include "shell/ProgramVersion.h"
#include "shell/ui/AboutDialog.h"
#include "shell/ui/OutputEditor.h"
#include "shell/ui/ProfilePanel.h"
#include "shell/ui/ProgressPanel.h"
#include "shell/ui/SettingsDialog.h"
#include "tasks/InputRules.h"
#include "tasks/TaskListModel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <memory>

// The toolbar pictures live in a static library, whose resources register
// only when asked to (and the macro must not stand inside a namespace).
static void initToolbarResources()
{
    Q_INIT_RESOURCE(toolbar);
}

MainWindow::MainWindow(const QString &appDir, const QStringList &startupInputs, QWidget *parent)
    : MainWindow(AppLayout::portable(appDir), startupInputs, QString(), parent)
{
}

MainWindow::MainWindow(const QString &appDir, const QStringList &startupInputs, const QString &queueFile,
                       QWidget *parent)
    : MainWindow(AppLayout::portable(appDir), startupInputs, queueFile, parent)
{
}

MainWindow::MainWindow(const AppLayout &layout, const QStringList &startupInputs, QWidget *parent)
    : MainWindow(layout, startupInputs, QString(), parent)
{
}

MainWindow::MainWindow(const AppLayout &layout, const QStringList &startupInputs, const QString &queueFile,
                       QWidget *parent)
    : QMainWindow(parent), m_layout(layout), m_appDir(layout.programDir)
{
    initToolbarResources();
    askForFiles = [this](const FilesAnswer &answer) {
        auto *dialog = new QFileDialog(this, QString(), inputDialogFolder());
        dialog->setObjectName(QStringLiteral("addFilesDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setNameFilters(openDialogFilters());
        dialog->setWindowModality(Qt::ApplicationModal);
        // Each click makes a file the current one: the order of picking,
        // which the dialog's own answer does not keep.
        auto madeCurrent = std::make_shared<QStringList>();
        connect(dialog, &QFileDialog::currentChanged, dialog,
                [madeCurrent](const QString &path) { madeCurrent->append(QDir::cleanPath(path)); });
        // finished() comes for both answers; the chosen files only for OK.
        connect(dialog, &QFileDialog::finished, this, [dialog, answer, madeCurrent](int result) {
            const bool confirmed = result == QDialog::Accepted;
            answer(confirmed ? pickedFilesInOrder(dialog->selectedFiles(), *madeCurrent) : QStringList(), confirmed);
        });
        dialog->open();
    };
    askForFolder = [this](const QString &title, const FolderAnswer &answer) {
        browseForFolder(this, title, m_folderDialogStart, answer);
    };
    buildWindow(startupInputs, queueFile);
}

MainWindow::~MainWindow()
{
    // The runner would otherwise outlive the task list it writes to.
    abortBatch();
    // The dialog edits m_settings, which goes before the children do.
    delete m_settingsDialog;
    // The session goes with the children, writing the kept list as it goes;
    // by then this window can no longer show what it says.
    disconnect(m_session, nullptr, this, nullptr);
}

void MainWindow::buildWindow(const QStringList &startupInputs, const QString &queueFile)
{
    m_session = new ConversionSession(SessionSetup{.layout = m_layout, .queueFile = queueFile, .encoderPath = {}}, this);
    m_tasks = m_session->tasks();
    // A dropped or handed-over folder is scanned as Add Directory scans one.
    m_session->setLookIntoSubfolders([this] { return m_settings.general().lookIntoSubfolders; });
    connectAdding();

    buildToolBar();
    buildWorkArea();
    m_outputEditor = new OutputEditor(m_profilePanel->outputRows(), m_profilePanel->editors(), m_tasks,
                                      [this] { return m_currentExt; }, this);
    resize(798, 539);
    restoreWindowMemory();

    m_outputFolderEdit->setText(m_layout.defaultOutputDir);
    m_programVersion = ::programVersion();
    setWindowTitle(tr("Kelvane V%1").arg(m_programVersion));

    m_profileCombo->addItems(listProfileNames(m_layout));
    m_profileCombo->setCurrentIndex(-1);

    setAcceptDrops(true);
    m_progressPanel->hide();

    m_customSizeDialog = new CustomSizeDialog(this, m_profilePanel->videoRows());
    installVideoSizeWatch(m_profilePanel->videoRows(), m_customSizeDialog);

    createSettingsDialog();
    removeCompletedAtStart();
    // Once the settings are read, which say how a folder is scanned. What
    // could not be added is reported once the window shows.
    m_session->addStartupInputs(startupInputs);
    enableListButtonsIfAny();
    connectListUpkeep();
    connectBatch();
    connectDesktop();
}

QString MainWindow::encoderPath() const
{
    return m_session->encoderPath();
}

void MainWindow::showAbout()
{
    if (!m_aboutDialog)
        m_aboutDialog = new AboutDialog(m_programVersion, this, helpFile());
    m_aboutDialog->show();
}

QString MainWindow::helpFile() const
{
    //: The file name of the help page in this language, beside the English
    //: KelvaneHelp.html.
    const QString translated = m_layout.shippedDataDir + tr("KelvaneHelp.html");
    return QFileInfo::exists(translated) ? translated : m_layout.helpFile();
}

void MainWindow::showHelp()
{
    const QString help = helpFile();
    openWithDesktop(help, this, [this, help] {
        UserMessage::tell(this, tr("Help"),
                          tr("No browser opened the help page. You can open it yourself; it is here:\n%1").arg(help),
                          {.objectName = QStringLiteral("desktopMessage")});
    });
}

AboutDialog *MainWindow::aboutDialog() const
{
    return m_aboutDialog;
}
