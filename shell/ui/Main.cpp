#include "shell/ui/Main.h"

#include "engine/ProbeQueue.h"
#include "platform/AppPaths.h"
#include "platform/PathText.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/FolderPicker.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ui/CustomSizeDialog.h"
#include "shell/ProgramVersion.h"
#include "shell/ui/AboutDialog.h"
#include "tasks/InputRules.h"
#include "tasks/TaskListModel.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

// The toolbar pictures live in a static library, whose resources register
// only when asked to (and the macro must not stand inside a namespace).
static void InitToolbarResources()
{
    Q_INIT_RESOURCE(toolbar);
}

TMainForm::TMainForm(const QString &appDir, const QStringList &startupInputs, QWidget *parent)
    : QMainWindow(parent), m_appDir(EnsureTrailingSeparator(appDir))
{
    InitToolbarResources();
    AskForFiles = [this](const FilesAnswer &answer) {
        auto *dialog = new QFileDialog(this, QString(), QString());
        dialog->setObjectName(QStringLiteral("OpenDialog1"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setNameFilters(OpenDialogFilterQt());
        dialog->setWindowModality(Qt::ApplicationModal);
        // finished() comes for both answers; the chosen files only for OK.
        connect(dialog, &QFileDialog::finished, this, [dialog, answer](int result) {
            const bool confirmed = result == QDialog::Accepted;
            answer(confirmed ? dialog->selectedFiles() : QStringList(), confirmed);
        });
        dialog->open();
    };
    AskForFolder = [this](const QString &title, const FolderAnswer &answer) {
        BrowseForFolder(this, title, QString(), answer);
    };
    FormCreate(startupInputs);
}

TMainForm::~TMainForm()
{
    // The runner would otherwise outlive the task list it writes to.
    AbortBatch();
}

void TMainForm::FormCreate(const QStringList &startupInputs)
{
    m_tasks = new TaskListModel(this);
    m_encoderPath = EncoderPathFor(m_appDir);
    m_probes = new ProbeQueue(m_encoderPath, 0, this);
    CreateInputAdder();

    BuildToolbar();
    BuildWorkArea();
    ConnectOverrideEditor();
    resize(798, 539);

    edtOutputdir->setText(m_appDir);
    m_programVersion = programVersion();
    setWindowTitle(QStringLiteral("Kelvane V") + m_programVersion);

    cmbProfile->addItems(listProfileNames(m_appDir));
    cmbProfile->setCurrentIndex(-1);

    AddStartupInputs(startupInputs);
    EnableListButtonsIfAny();

    setAcceptDrops(true);
    panBottomLeft->hide();
    ApplyColumnWidths();

    SizeForm = new CustomSizeDialog(this, vleVideo);
    installVideoSizeWatch(vleVideo, SizeForm);

    CreateSettingForm();
    BuildBatch();
}

void TMainForm::tbtnStartClick()
{
    // A batch reads every task's length, so it waits for the probes still
    // running; a second press meanwhile changes nothing.
    if (IsAddingIdle()) {
        m_startWhenProbed = false;
        emit batchStartRequested();
    } else {
        m_startWhenProbed = true;
    }
}

void TMainForm::tbtnStopClick()
{
    m_startWhenProbed = false;
    emit batchStopRequested();
}

void TMainForm::ProbesIdle()
{
    if (m_startWhenProbed && IsAddingIdle()) {
        m_startWhenProbed = false;
        emit batchStartRequested();
    }
}

void TMainForm::tbtnAboutClick()
{
    if (!AboutForm)
        AboutForm = new AboutDialog(m_programVersion, this);
    AboutForm->show();
}

void TMainForm::tbtnHelpClick()
{
    OpenWithDesktop(HelpFile());
}
