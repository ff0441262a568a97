/*
 * A window that shows one task's encoder log and follows it live. The constructor loads what
 * TaskLogStore holds, then listens for that task's logStarted (reload from empty) and logAppended
 * (append the new bytes). append decodes bytes through a stateful UTF-8 decoder and turns carriage
 * returns into line ends; insert keeps the text within the store's log limit, first filling a head
 * of half the limit, then keeping only the last half after a marker.
 */
#include "tasks/ui/LogWindow.h"

#include "engine/TaskLogStore.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

LogWindow::LogWindow(TaskLogStore *logs, quint64 taskId, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Window), m_logs(logs), m_taskId(taskId)
{
    setObjectName(QStringLiteral("logWindow"));
    // Closing the window destroys it, so an owner must not keep a plain pointer to it after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("logText"));
    m_view->setReadOnly(true);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_view->setUndoRedoEnabled(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    resize(760, 480);

    if (m_logs) {
        // The store's signals carry every task's id; only this window's task is shown.
        connect(m_logs, &TaskLogStore::logStarted, this, [this](quint64 id) {
            if (id == m_taskId)
                reload();
        });
        connect(m_logs, &TaskLogStore::logAppended, this, [this](quint64 id, const QByteArray &bytes) {
            if (id == m_taskId)
                append(bytes);
        });
    }
    reload();
}

void LogWindow::keyPressEvent(QKeyEvent *event)
{
    // Like any dialog: the text view takes no Escape of its own.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString LogWindow::text() const
{
    return m_view->toPlainText();
}

void LogWindow::reload()
{
    m_view->clear();
    // A new run must not start with bytes left over in the decoder from the old run, nor with the
    // head or cut state of the old text.
    m_decoder.resetState();
    m_pendingCarriageReturn = false;
    m_headChars = 0;
    m_cut = false;
    m_tailStart = 0;
    if (m_logs)
        append(m_logs->logText(m_taskId));
}

void LogWindow::append(const QByteArray &bytes)
{
    // The encoder rewrites its progress line with a bare carriage return; in
    // a log each of those is a line of its own. A "\r\n" split between two
    // pieces is still one line end.
    QString text = m_decoder.decode(bytes);
    if (m_pendingCarriageReturn && text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    // For "abc\r" then "\ndef": the first piece ends in a carriage return and becomes "abc\n"; the
    // second's leading "\n" is dropped, giving "def" and not an empty line.
    m_pendingCarriageReturn = text.endsWith(QLatin1Char('\r'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return;
    // Follow the end only when the reader is there already, so that reading
    // further up is not interrupted.
    QScrollBar *bar = m_view->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    insert(std::move(text));
    if (atEnd)
        bar->setValue(bar->maximum());
}

void LogWindow::insert(QString text)
{
    // A missing store falls back to the default limit, so the window still bounds its text.
    const qint64 half = (m_logs ? m_logs->logLimit() : TaskLogStore::DefaultLogLimit) / 2;
    QTextDocument *document = m_view->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!m_cut) {
        // With half at 100, a head of 90 and 30 new characters: 10 fill the head, the marker
        // follows, and the other 20 start the tail.
        const qint64 room = half - m_headChars;
        if (text.size() <= room) {
            cursor.insertText(text);
            m_headChars += text.size();
            return;
        }
        cursor.insertText(text.left(room));
        text.remove(0, room);
        m_headChars = half;
        cursor.insertText(tr("\n[... output left out ...]\n"));
        // characterCount counts the document's closing paragraph mark, hence the minus one.
        m_tailStart = document->characterCount() - 1;
        m_cut = true;
    }
    // Characters that the trim below would drop at once are not inserted at all.
    if (text.size() > half)
        text = text.right(half);
    cursor.insertText(text);
    const int tail = document->characterCount() - 1 - m_tailStart;
    // The oldest characters of the tail, just after the marker, are removed until it is back to
    // half.
    if (tail > half) {
        QTextCursor front(document);
        front.setPosition(m_tailStart);
        front.setPosition(m_tailStart + int(tail - half), QTextCursor::KeepAnchor);
        front.removeSelectedText();
    }
}
