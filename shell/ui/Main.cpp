#include "shell/ui/Main.h"

#include "platform/AppPaths.h"

TMainForm::TMainForm(const QString &appDir, const QStringList &startupInputs, QWidget *parent)
    : QMainWindow(parent), m_appDir(appDir)
{
    FormCreate(startupInputs);
}

void TMainForm::FormCreate(const QStringList &startupInputs)
{
    Q_UNUSED(startupInputs);
    m_encoderPath = EncoderPathFor(m_appDir);
    m_programVersion = QStringLiteral("2.5");
    setWindowTitle(QStringLiteral("Kelvane V") + m_programVersion);
    resize(798, 539);
}
