#include "platform/mpv/player_widget.h"

#include "platform/mpv/mpv_player.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace mubo {

namespace {

constexpr double kSliderStepsPerSecond = 10;

int sliderSteps(double seconds)
{
    return static_cast<int>(std::lround(std::max(0.0, seconds) * kSliderStepsPerSecond));
}

} // namespace

QString clockText(double seconds)
{
    const long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
    const long hours = whole / 3600, minutes = whole / 60 % 60, secs = whole % 60;
    const QString mmss = QStringLiteral("%1:%2").arg(minutes).arg(secs, 2, 10, QLatin1Char('0'));
    if (hours == 0) return mmss;
    return QStringLiteral("%1:%2").arg(hours).arg(mmss.rightJustified(5, QLatin1Char('0')));
}

PlayerWidget::PlayerWidget(MpvPlayer& player, QWidget* parent) : QWidget(parent), player_(&player)
{
    setObjectName(QStringLiteral("playerWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(buildTransport());
    row->addWidget(buildSeekDisplay(), 1);
    column->addLayout(row);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("playerStatus"));
    column->addWidget(status_);
    column->addStretch(1);

    connect(&player, &MpvPlayer::timesChanged, this, &PlayerWidget::showTimes);
    connect(&player, &MpvPlayer::stateChanged, this, &PlayerWidget::showState);
    connect(&player, &MpvPlayer::presentationChanged, this, &PlayerWidget::showPresentation);
    connect(&player, &QObject::destroyed, this, [this] { setEnabled(false); });
    showTimes();
    showState();
    showPresentation();
}

QToolButton* PlayerWidget::addButton(QWidget* row, const char* name, const QString& tip)
{
    auto* button = new QToolButton(row);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    row->layout()->addWidget(button);
    return button;
}

QWidget* PlayerWidget::buildTransport()
{
    transport_ = new QWidget(this);
    transport_->setObjectName(QStringLiteral("playerTransport"));
    auto* layout = new QHBoxLayout(transport_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    previous_ = addButton(transport_, "previousButton", tr("Previous song"));
    playPause_ = addButton(transport_, "playPauseButton", tr("Play"));
    stop_ = addButton(transport_, "stopButton", tr("Stop"));
    next_ = addButton(transport_, "nextButton", tr("Next song"));
    previous_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    next_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    connect(previous_, &QToolButton::clicked, this, [this] { if (player_) player_->previous(); });
    connect(playPause_, &QToolButton::clicked, this, [this] { if (player_) player_->togglePause(); });
    connect(stop_, &QToolButton::clicked, this, [this] { if (player_) player_->stop(); });
    connect(next_, &QToolButton::clicked, this, [this] { if (player_) player_->next(); });
    return transport_;
}

QWidget* PlayerWidget::buildSeekDisplay()
{
    seekDisplay_ = new QWidget(this);
    seekDisplay_->setObjectName(QStringLiteral("playerSeekDisplay"));
    auto* layout = new QHBoxLayout(seekDisplay_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    elapsed_ = new QLabel(seekDisplay_);
    elapsed_->setObjectName(QStringLiteral("elapsedTime"));
    seekBar_ = new QSlider(Qt::Horizontal, seekDisplay_);
    seekBar_->setObjectName(QStringLiteral("seekBar"));
    seekBar_->setToolTip(tr("Position in the song"));
    seekBar_->setPageStep(sliderSteps(10));
    total_ = new QLabel(seekDisplay_);
    total_->setObjectName(QStringLiteral("totalTime"));
    layout->addWidget(elapsed_);
    layout->addWidget(seekBar_, 1);
    layout->addWidget(total_);

    // A drag seeks once, when the bar is let go; a click beside the handle or a key seeks at once.
    connect(seekBar_, &QSlider::sliderReleased, this, &PlayerWidget::seekToSlider);
    connect(seekBar_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove) seekToSlider();
    });
    return seekDisplay_;
}

void PlayerWidget::seekToSlider()
{
    if (player_) player_->seek(seekBar_->sliderPosition() / kSliderStepsPerSecond);
}

void PlayerWidget::showTimes()
{
    if (!player_) return;
    const double length = player_->duration();
    const double position = player_->currentPosition();
    total_->setText(clockText(length));
    elapsed_->setText(clockText(position));
    seekBar_->setMaximum(sliderSteps(length));
    if (!seekBar_->isSliderDown()) seekBar_->setValue(sliderSteps(position));
}

void PlayerWidget::showState()
{
    if (!player_) return;
    const bool playing = !player_->idle() && !player_->paused();
    playPause_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    playPause_->setToolTip(playing ? tr("Pause") : tr("Play"));
    status_->setText(statusText());
}

QString PlayerWidget::statusText() const
{
    if (!player_->problem().isEmpty()) return player_->problem();
    if (player_->idle()) return tr("Stopped");
    const int count = player_->playlistCount();
    const QString place = count > 1 ? tr(" (%1 of %2)").arg(player_->playlistPosition()).arg(count) : QString();
    return (player_->paused() ? tr("Paused: %1%2") : tr("Playing: %1%2")).arg(player_->title(), place);
}

void PlayerWidget::showPresentation()
{
    if (!player_) return;
    transport_->setVisible(player_->switchOn('A'));
    seekDisplay_->setVisible(player_->switchOn('B'));
    status_->setVisible(player_->switchOn('C'));
    for (QWidget* control : {static_cast<QWidget*>(previous_), static_cast<QWidget*>(playPause_),
                             static_cast<QWidget*>(stop_), static_cast<QWidget*>(next_),
                             static_cast<QWidget*>(seekBar_)})
        control->setEnabled(player_->activated());
}

} // namespace mubo
