#pragma once

#include <QMainWindow>
#include <QString>

// The main window.
class TMainForm final : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(const QString &appDir, const QStringList &startupInputs, QWidget *parent = nullptr);

    QString AppDir() const { return m_appDir; }
    QString EncoderPath() const { return m_encoderPath; }
    QString ProgramVersion() const { return m_programVersion; }

private:
    void FormCreate(const QStringList &startupInputs);

    QString m_appDir;
    QString m_encoderPath;
    QString m_programVersion;
};
