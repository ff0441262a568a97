#include "tasks/ui/PreviewPane.h"

#include "engine/TimeText.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/KelvaneStyle.h"

#include <QAudioOutput>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <algorithm>

namespace {

constexpr int PaneHeight = 177;
constexpr int PaneWidth = 200;
constexpr int ButtonPanelHeight = 54;
constexpr int TrackBarHeight = 21;
constexpr int RightSpacerWidth = 10;
constexpr int TrackIntervalMs = 1000;
// A local file is opened within a second. The player sometimes never reports
// a file it cannot read (seen after an earlier file was played and stopped):
// it stays "loading" for good, and the user would wait for nothing.
constexpr int DefaultLoadTimeoutMs = 8000;

QToolButton *makeButton(QWidget *parent, const char *name, const QString &hint, const QString &iconFile,
                        int left)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setIcon(QIcon(iconFile));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setGeometry(left, 26, 39, 22);
    return button;
}

} // namespace

PreviewPane::PreviewPane(QWidget *parent)
    : QWidget(parent)
{
    initKelvaneResources();
    setObjectName(QStringLiteral("previewPane"));
    setAccessibleName(tr("Preview"));
    setMinimumHeight(ButtonPanelHeight);

    m_videoWindow = new QVideoWidget(this);
    m_videoWindow->setObjectName(QStringLiteral("previewVideo"));
    m_videoWindow->setAccessibleName(tr("Preview video"));
    m_videoWindow->setAspectRatioMode(Qt::KeepAspectRatio);
    QPalette black = m_videoWindow->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_videoWindow->setPalette(black);
    m_videoWindow->setAutoFillBackground(true);
    m_videoWindow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_videoWindow->setMinimumSize(0, 0);

    auto *rightSpacer = new QWidget(this);
    rightSpacer->setObjectName(QStringLiteral("videoRightMargin"));
    rightSpacer->setFixedWidth(RightSpacerWidth);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setObjectName(QStringLiteral("previewControls"));
    m_buttonPanel->setFixedHeight(ButtonPanelHeight);
    m_buttonPanel->installEventFilter(this);

    m_trackBar = new QSlider(Qt::Horizontal, m_buttonPanel);
    m_trackBar->setObjectName(QStringLiteral("positionSlider"));
    m_trackBar->setAccessibleName(tr("Playback position"));
    m_trackBar->setToolTip(tr("Playback position"));
    m_trackBar->setTickPosition(QSlider::TicksAbove);
    m_trackBar->setRange(0, 0);
    m_trackBar->setPageStep(10);

    m_play = makeButton(m_buttonPanel, "previewPlayButton", tr("Play"),
                        QStringLiteral(":/icons/app/play.svg"), 9);
    m_pause = makeButton(m_buttonPanel, "previewPauseButton", tr("Pause / Resume"),
                         QStringLiteral(":/icons/app/pause.svg"), 48);
    m_stop = makeButton(m_buttonPanel, "previewStopButton", tr("Stop"),
                        QStringLiteral(":/icons/app/stop.svg"), 87);

    m_time = new QLabel(QStringLiteral("00:00:00"), m_buttonPanel);
    m_time->setObjectName(QStringLiteral("previewTimeLabel"));
    m_time->setAccessibleName(tr("Preview time"));

    auto *videoRow = new QHBoxLayout;
    videoRow->setContentsMargins(0, 0, 0, 0);
    videoRow->setSpacing(0);
    videoRow->addWidget(m_videoWindow);
    videoRow->addWidget(rightSpacer);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(videoRow, 1);
    column->addWidget(m_buttonPanel);

    m_trackTimer = new QTimer(this);
    m_trackTimer->setInterval(TrackIntervalMs);
    connect(m_trackTimer, &QTimer::timeout, this, [this] { trackBarTimer(); });

    m_loadWatch = new QTimer(this);
    m_loadWatch->setSingleShot(true);
    m_loadWatch->setInterval(DefaultLoadTimeoutMs);
    connect(m_loadWatch, &QTimer::timeout, this, [this] {
        if (m_player && m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
            reportError(m_player->errorString());
    });

    connect(m_play, &QToolButton::clicked, this, [this] { emit playRequested(); });
    connect(m_pause, &QToolButton::clicked, this, [this] { pausePreview(); });
    connect(m_stop, &QToolButton::clicked, this, [this] { stopPreview(); });

    // A drag seeks once, on release; a click on the bar or a key seeks at once.
    connect(m_trackBar, &QSlider::sliderReleased, this, [this] { seekToTrackBar(); });
    connect(m_trackBar, &QSlider::valueChanged, this, [this] {
        if (!m_updatingTrackBar && !m_trackBar->isSliderDown())
            seekToTrackBar();
    });

    layoutButtonPanel();
}

PreviewPane::~PreviewPane()
{
    if (m_player)
        m_player->stop();
}

void PreviewPane::setLoadTimeout(int milliseconds)
{
    m_loadWatch->setInterval(milliseconds);
}

QSize PreviewPane::sizeHint() const
{
    return {PaneWidth, PaneHeight};
}

void PreviewPane::activatePlayer()
{
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_videoWindow);

    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PlayingState)
            m_trackTimer->start();
        else
            m_trackTimer->stop();
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        m_updatingTrackBar = true;
        m_trackBar->setRange(0, int(std::max<qint64>(0, ms / 1000)));
        m_updatingTrackBar = false;
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &text) {
                if (error != QMediaPlayer::NoError)
                    reportError(text);
            });
    // Some backends mark a file they cannot read as invalid without an error.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia)
            m_loadWatch->stop();
        if (status == QMediaPlayer::InvalidMedia)
            reportError(m_player->errorString());
    });
}

void PreviewPane::openPreview(const QString &inputFile)
{
    activatePlayer();
    m_player->stop();
    // Setting the same source again is ignored by the player, so clear it
    // first: Play always opens the file anew and starts from its beginning.
    m_player->setSource(QUrl());
    m_currentFile = inputFile;
    m_errorReported = false;
    m_player->setSource(QUrl::fromLocalFile(inputFile));
    m_loadWatch->start();
    m_updatingTrackBar = true;
    m_trackBar->setValue(0);
    m_updatingTrackBar = false;
    m_player->play();
}

void PreviewPane::pausePreview()
{
    if (!m_player)
        return;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        m_player->pause();
        break;
    case QMediaPlayer::PausedState:
        m_player->play();
        break;
    case QMediaPlayer::StoppedState:
        break;
    }
}

void PreviewPane::stopPreview()
{
    // A stop while a file is still opening withdraws it: no late report.
    m_loadWatch->stop();
    if (m_player)
        m_player->stop();
    // Stopped means back at the start, as the next Play begins there.
    m_updatingTrackBar = true;
    m_trackBar->setValue(0);
    m_updatingTrackBar = false;
    showPosition(0);
}

PreviewPane::State PreviewPane::playbackState() const
{
    if (!m_player)
        return State::Stopped;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return State::Playing;
    case QMediaPlayer::PausedState:
        return State::Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return State::Stopped;
}

void PreviewPane::showPosition(qint64 seconds)
{
    m_time->setText(secondsToTimeText(double(seconds)));
}

void PreviewPane::trackBarTimer()
{
    if (!m_player)
        return;
    m_updatingTrackBar = true;
    m_trackBar->setMaximum(int(std::max<qint64>(0, m_player->duration() / 1000)));
    // While the thumb is held the user is choosing a position: leave it alone.
    if (!m_trackBar->isSliderDown())
        m_trackBar->setValue(int(m_player->position() / 1000));
    m_updatingTrackBar = false;
    showPosition(m_trackBar->value());
}

void PreviewPane::seekToTrackBar()
{
    if (!m_player || !m_player->isSeekable())
        return;
    m_player->setPosition(qint64(m_trackBar->value()) * 1000);
    // While paused no tick follows the picture; the time must show the
    // place sought to at once.
    showPosition(m_trackBar->value());
}

void PreviewPane::reportError(const QString &text)
{
    // The framework may report one failure several ways; say it once.
    if (m_errorReported)
        return;
    m_errorReported = true;
    m_loadWatch->stop();
    // The player can stay in its playing state after a failure; stop it so
    // that the pane does not claim to play and Pause has nothing to act on.
    m_player->stop();
    // The player's own words name no file, and may be in another language.
    const QString name = QFileInfo(m_currentFile).fileName();
    const QString shown = text.isEmpty() ? tr("Cannot play \"%1\".").arg(name)
                                         : tr("Cannot play \"%1\": %2").arg(name, text);
    showErrorMessage(shown, window());
    emit playbackFailed(shown);
}

void PreviewPane::layoutButtonPanel()
{
    m_trackBar->setGeometry(0, 0, m_buttonPanel->width(), TrackBarHeight);
    const QFontMetrics metrics = m_time->fontMetrics();
    const int width = std::max(57, metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 4);
    const int height = std::max(13, metrics.height());
    // Keep the label's vertical middle where the 13-pixel design has it.
    m_time->setGeometry(136, 29 + (13 - height) / 2, width, height);
}

bool PreviewPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buttonPanel && event->type() == QEvent::Resize)
        layoutButtonPanel();
    return QWidget::eventFilter(watched, event);
}
