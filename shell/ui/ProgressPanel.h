#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

// What a running batch shows in place of the profile and output fields: the
// file being converted, the elapsed and remaining times, and a bar with its
// percentage for the current task and for the whole batch.
class ProgressPanel final : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget *parent = nullptr);

    // Empties the file and the times and puts both bars at 0%.
    void reset();
    void setConvertingFile(const QString &fileName);
    void setElapsedText(const QString &text);
    void setRemainingText(const QString &text);
    // Both bars at once; each percentage shows what its bar holds.
    void setProgress(int currentPercent, int totalPercent);

    QString convertingFile() const;
    QString elapsedText() const;
    QString remainingText() const;
    int currentPercent() const;
    int totalPercent() const;
    QString currentPercentText() const;
    QString totalPercentText() const;

signals:
    // The user wants to read the log of the task being converted.
    void showLogRequested();

private:
    QLabel *m_convertingFile = nullptr;
    QLabel *m_elapsed = nullptr;
    QLabel *m_remaining = nullptr;
    QProgressBar *m_currentBar = nullptr;
    QProgressBar *m_totalBar = nullptr;
    QLabel *m_currentPercent = nullptr;
    QLabel *m_totalPercent = nullptr;
};
