#pragma once

#include <QByteArray>
#include <QPointer>
#include <QStringDecoder>
#include <QWidget>

class QPlainTextEdit;
class TaskLogStore;

// A task's encoder log, read-only but selectable and copyable. While the
// task runs the window follows it, adding output as it comes; a new run of
// the task starts the text afresh.
class LogWindow final : public QWidget
{
    Q_OBJECT
public:
    LogWindow(TaskLogStore *logs, quint64 taskId, const QString &title, QWidget *parent = nullptr);

    quint64 taskId() const { return m_taskId; }
    QString text() const;
    QPlainTextEdit *view() const { return m_view; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reload();
    void append(const QByteArray &bytes);
    void insert(QString text);

    QPointer<TaskLogStore> m_logs;
    quint64 m_taskId;
    QPlainTextEdit *m_view = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    bool m_pendingCarriageReturn = false;
    // The text keeps what the log file keeps: its first and last half-limit,
    // so an encoder that writes without end cannot fill the memory.
    qint64 m_headChars = 0;
    bool m_cut = false;
    int m_tailStart = 0;  // where the kept end begins, once cut
};
