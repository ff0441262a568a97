#pragma once

#include <QString>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QTimer;
class QToolButton;
class QVideoWidget;

// The preview pane: a black video area over the button panel with the
// position bar, Play, Pause / Resume, Stop and the time label.
// The player itself is created on the first preview and kept from then on.
class PreviewPane final : public QWidget
{
    Q_OBJECT
public:
    enum class State { Stopped, Paused, Playing };

    explicit PreviewPane(QWidget *parent = nullptr);
    ~PreviewPane() override;

    // Plays inputFile from its start, also when it was already playing or
    // paused. A file that cannot be played is reported (see playbackFailed).
    void openPreview(const QString &inputFile);
    // Playing: pause. Paused: resume from the held position. Otherwise nothing.
    void pausePreview();
    void stopPreview();
    State playbackState() const;

    // Shows a whole number of seconds as the time label's text.
    void showPosition(qint64 seconds);

    // How long a file may stay "loading" before it is reported as unplayable
    // (8 s unless set; the new wait applies from the next file opened).
    void setLoadTimeout(int milliseconds);

    QSize sizeHint() const override;

signals:
    // Play was clicked; the owner decides which input to open.
    void playRequested();
    // The player could not open or play the file. The text is the media
    // framework's own; the pane has already shown it in a message box.
    void playbackFailed(const QString &text);

private:
    void activatePlayer();
    void trackBarTimer();
    void seekToTrackBar();
    void reportError(const QString &text);
    void layoutButtonPanel();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QVideoWidget *m_videoWindow = nullptr;
    QWidget *m_buttonPanel = nullptr;
    QSlider *m_trackBar = nullptr;
    QToolButton *m_play = nullptr;
    QToolButton *m_pause = nullptr;
    QToolButton *m_stop = nullptr;
    QLabel *m_time = nullptr;
    QTimer *m_trackTimer = nullptr;
    QTimer *m_loadWatch = nullptr;

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QString m_currentFile;
    bool m_errorReported = false;
    bool m_updatingTrackBar = false;
};
