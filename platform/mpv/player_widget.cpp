/*
 * Builds the player's controls once and then keeps them in step with the player. Three show
 * methods, tied to the player's change signals and run once at the end of construction, read its
 * current values into buttons, sliders and labels. User input goes the other way, from a control's
 * signal to a call on the player. Writing a value into a control must not pass for user input, so
 * the volume controls have their signals blocked and the seek bar is not listened to through
 * valueChanged. player_ becomes null when the player goes, so the slots test it before use.
 */
#include "platform/mpv/player_widget.h"

#include "platform/mpv/mpv_player.h"
#include "platform/qt/accessible_faces.h"
#include "platform/qt/focus_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace mubo {

namespace {

// QSlider holds whole numbers, so the seek bar counts tenths of a second: 187.26 s becomes step
// 1873, and seeking to that step asks for 187.3 s.
constexpr double kSliderStepsPerSecond = 10;
constexpr int kIconSize = 32; // drawn large, shown at the buttons' size
constexpr int kVolumeWidth = 70;

int sliderSteps(double seconds)
{
    // The 0.0 has to come first: std::max returns its first argument when the comparison is false,
    // so NaN gives 0 just as a negative time does.
    return static_cast<int>(std::lround(std::max(0.0, seconds) * kSliderStepsPerSecond));
}

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// The coordinates are laid out for a square of 32 by 32 and nothing scales them, so a change of
// kIconSize alone would crop the shapes or leave them in a corner.
void drawIcon(QPainter& p, TransportIcon which, const QColor& ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (which) {
    case TransportIcon::Previous:
        p.drawRect(QRectF(7, 8, 4, 16));
        p.drawPath(triangle({25, 8}, {25, 24}, {11, 16}));
        break;
    case TransportIcon::Play: p.drawPath(triangle({9, 6}, {9, 26}, {26, 16})); break;
    case TransportIcon::Pause:
        p.drawRect(QRectF(8, 7, 6, 18));
        p.drawRect(QRectF(18, 7, 6, 18));
        break;
    case TransportIcon::Stop: p.drawRect(QRectF(8, 8, 16, 16)); break;
    case TransportIcon::Next:
        p.drawPath(triangle({7, 8}, {7, 24}, {21, 16}));
        p.drawRect(QRectF(21, 8, 4, 16));
        break;
    case TransportIcon::Sound:
    case TransportIcon::Muted: {
        QPainterPath speaker(QPointF(4, 12));
        for (QPointF corner : {QPointF(9, 12), QPointF(16, 6), QPointF(16, 26), QPointF(9, 20), QPointF(4, 20)})
            speaker.lineTo(corner);
        speaker.closeSubpath();
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        // The speaker is filled without an outline; the cross and the waves are strokes, which
        // would not show with the NoPen set at the top.
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        if (which == TransportIcon::Muted) {
            p.drawLine(QPointF(20, 11), QPointF(28, 21));
            p.drawLine(QPointF(28, 11), QPointF(20, 21));
        } else {
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at -50 and spanning 100 degrees gives a wave on the right of the speaker,
            // from 50 degrees below the horizontal to 50 above. Both rectangles are centred on y =
            // 16, the middle of the icon.
            p.drawArc(QRectF(12, 10, 10, 12), -50 * 16, 100 * 16);
            p.drawArc(QRectF(12, 5, 16, 22), -50 * 16, 100 * 16);
        }
        break;
    }
    }
}

// A slider drawn in the window's colours would vanish on black: its groove and
// handle get greys of their own.
void showOnDark(QSlider* slider)
{
    QPalette colours = slider->palette();
    colours.setColor(QPalette::Window, kPlayerGroove);
    colours.setColor(QPalette::Button, kPlayerGreyedInk);
    slider->setPalette(colours);
}

QPixmap iconPixmap(TransportIcon which, const QColor& ink)
{
    QPixmap pixmap(kIconSize, kIconSize);
    // A new pixmap has undefined contents, so it is cleared before a painter is opened on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawIcon(p, which, ink);
    return pixmap;
}

} // namespace

// The disabled picture is given explicitly, because otherwise the style would derive a greyed one
// of its own. Normal and Active share one ink, so the icon does not change under the mouse.
QIcon transportIcon(TransportIcon which)
{
    QIcon icon;
    icon.addPixmap(iconPixmap(which, kPlayerInk), QIcon::Normal);
    icon.addPixmap(iconPixmap(which, kPlayerInk), QIcon::Active);
    icon.addPixmap(iconPixmap(which, kPlayerGreyedInk), QIcon::Disabled);
    return icon;
}

QString clockText(double seconds)
{
    // Infinity and NaN are caught before the cast, since converting them to an integer is
    // undefined; they show as 0:00.
    const long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
    const long hours = whole / 3600, minutes = whole / 60 % 60, secs = whole % 60;
    const QString mmss = QStringLiteral("%1:%2").arg(minutes).arg(secs, 2, 10, QLatin1Char('0'));
    if (hours == 0) return mmss;
    // Minutes are padded only behind an hour: 3725.9 s is cut to 3725, giving 1 hour and "2:05",
    // which is widened to "02:05" and shown as "1:02:05".
    return QStringLiteral("%1:%2").arg(hours).arg(mmss.rightJustified(5, QLatin1Char('0')));
}

PlayerWidget::PlayerWidget(MpvPlayer& player, QWidget* parent) : QWidget(parent), player_(&player)
{
    setObjectName(QStringLiteral("playerWidget"));
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        colours.setColor(role, kPlayerBackground);
    // The inks are set group by group so that disabled text turns grey, while the backgrounds
    // above are the same in every group.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        colours.setColor(QPalette::Active, role, kPlayerInk);
        colours.setColor(QPalette::Inactive, role, kPlayerInk);
        colours.setColor(QPalette::Disabled, role, kPlayerGreyedInk);
    }
    setPalette(colours);
    // A plain child widget does not paint its own background, so without this the palette's black
    // would not appear behind the controls.
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(buildTransport());
    row->addWidget(buildSeekDisplay(), 1);
    column->addLayout(row);
    status_ = new StatusLine(this);
    status_->setObjectName(QStringLiteral("playerStatus"));
    qt::markLiveStatus(status_); // what is playing, and what could not play, is told as it changes
    column->addWidget(status_);
    column->addStretch(1);

    connect(&player, &MpvPlayer::timesChanged, this, &PlayerWidget::showTimes);
    connect(&player, &MpvPlayer::stateChanged, this, &PlayerWidget::showState);
    connect(&player, &MpvPlayer::presentationChanged, this, &PlayerWidget::showPresentation);
    // QPointers are cleared before destroyed is emitted, so the slots already see a null player_.
    // Disabling this widget disables its children too, leaving the last values on view but greyed.
    connect(&player, &QObject::destroyed, this, [this] { setEnabled(false); });
    // The signals tell only of changes, so the first values are fetched here, once every control
    // the show methods write to exists.
    showTimes();
    showState();
    showPresentation();
}

QToolButton* PlayerWidget::addButton(QWidget* row, const char* name, const QString& tip)
{
    auto* button = new QToolButton(row);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAccessibleName(tip); // the picture alone says nothing to a screen reader
    qt::ringWhileFocused(button, [] { return kPlayerBackground; });
    button->setAutoRaise(true);
    // The row must already have its layout, and buttons appear in the order they are added.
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
    // The play button gets no icon here because its picture depends on the state; showState sets
    // it.
    previous_->setIcon(transportIcon(TransportIcon::Previous));
    stop_->setIcon(transportIcon(TransportIcon::Stop));
    next_->setIcon(transportIcon(TransportIcon::Next));
    buildVolume();

    connect(previous_, &QToolButton::clicked, this, [this] { if (player_) player_->previous(); });
    connect(playPause_, &QToolButton::clicked, this, [this] { if (player_) player_->togglePause(); });
    connect(stop_, &QToolButton::clicked, this, [this] { if (player_) player_->stop(); });
    connect(next_, &QToolButton::clicked, this, [this] { if (player_) player_->next(); });
    return transport_;
}

void PlayerWidget::buildVolume()
{
    mute_ = addButton(transport_, "muteButton", tr("Mute"));
    mute_->setCheckable(true);
    volume_ = new JumpSlider(Qt::Horizontal, transport_);
    volume_->setObjectName(QStringLiteral("volumeSlider"));
    volume_->setToolTip(tr("Volume"));
    volume_->setAccessibleName(tr("Volume"));
    qt::ringWhileFocused(volume_, [] { return kPlayerBackground; });
    volume_->setRange(0, 100);
    volume_->setPageStep(10);
    volume_->setFixedWidth(kVolumeWidth);
    showOnDark(volume_);
    transport_->layout()->addWidget(volume_);

    // toggled and valueChanged also fire when code changes the control, which is why showVolume
    // blocks them while it writes.
    connect(mute_, &QToolButton::toggled, this, [this](bool on) { if (player_) player_->setMuted(on); });
    connect(volume_, &QSlider::valueChanged, this, [this](int percent) { if (player_) player_->setVolume(percent); });
}

// Relies on showState having tested player_. The tooltip and accessible name say what a click will
// do, so a muted player offers "Sound on".
void PlayerWidget::showVolume()
{
    const bool muted = player_->muted();
    mute_->setIcon(transportIcon(muted ? TransportIcon::Muted : TransportIcon::Sound));
    mute_->setToolTip(muted ? tr("Sound on") : tr("Mute"));
    mute_->setAccessibleName(mute_->toolTip());
    const QSignalBlocker muteBlocker(mute_);
    mute_->setChecked(muted);
    // While the user holds the handle it is left alone, or an update from the player would pull it
    // away; the mute button is up to date by then.
    if (volume_->isSliderDown()) return;
    const QSignalBlocker volumeBlocker(volume_);
    volume_->setValue(player_->volume());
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
    seekBar_ = new JumpSlider(Qt::Horizontal, seekDisplay_);
    seekBar_->setObjectName(QStringLiteral("seekBar"));
    seekBar_->setToolTip(tr("Position in the song"));
    seekBar_->setAccessibleName(tr("Position in the song"));
    qt::ringWhileFocused(seekBar_, [] { return kPlayerBackground; });
    // Page keys move by 100 steps, which is ten seconds.
    seekBar_->setPageStep(sliderSteps(10));
    showOnDark(seekBar_);
    total_ = new QLabel(seekDisplay_);
    total_->setObjectName(QStringLiteral("totalTime"));
    layout->addWidget(elapsed_);
    layout->addWidget(seekBar_, 1);
    layout->addWidget(total_);

    // A click or a drag seeks once, when the bar is let go; a key seeks at once.
    connect(seekBar_, &QSlider::sliderReleased, this, &PlayerWidget::seekToSlider);
    connect(seekBar_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove) seekToSlider();
    });
    return seekDisplay_;
}

void PlayerWidget::seekToSlider()
{
    // actionTriggered is emitted when the slider position has moved but value() has not yet
    // followed, so value() would seek to the old place. The divisor is a double, which keeps the
    // tenths.
    if (player_) player_->seek(seekBar_->sliderPosition() / kSliderStepsPerSecond);
}

void PlayerWidget::showTimes()
{
    if (!player_) return;
    const double length = player_->duration();
    const double position = player_->currentPosition();
    total_->setText(clockText(length));
    elapsed_->setText(clockText(position));
    // The maximum goes first because setValue clamps to the range: at 200 s into a song, a bar
    // still sized for one of 180 s would stop at step 1800.
    seekBar_->setMaximum(sliderSteps(length));
    // During a drag the bar stays with the user while the elapsed time goes on following the
    // music.
    if (!seekBar_->isSliderDown()) seekBar_->setValue(sliderSteps(position));
}

void PlayerWidget::showState()
{
    if (!player_) return;
    const bool playing = !player_->idle() && !player_->paused();
    playPause_->setIcon(transportIcon(playing ? TransportIcon::Pause : TransportIcon::Play));
    playPause_->setToolTip(playing ? tr("Pause") : tr("Play"));
    playPause_->setAccessibleName(playPause_->toolTip());
    status_->setText(statusText());
    status_->setToolTip(status_->text()); // the whole of a line shortened at the player's edge
    showVolume();
    showPresentation(); // a problem shows the status line
}

// A problem hides everything else, and idle comes next. Otherwise the line is put together from
// parts: the second of five songs, paused and without a sound output, reads "No sound device;
// Paused: Title (2 of 5)". The caller must have tested player_.
QString PlayerWidget::statusText() const
{
    if (!player_->problem().isEmpty()) return player_->problem();
    if (player_->idle()) return tr("Stopped");
    const int count = player_->playlistCount();
    const QString place = count > 1 ? tr(" (%1 of %2)").arg(player_->playlistPosition()).arg(count) : QString();
    // Both values go into one arg call, which replaces the markers in a single pass; chained calls
    // would also replace a "%2" that happened to stand in a title.
    QString song = (player_->paused() ? tr("Paused: %1%2") : tr("Playing: %1%2")).arg(player_->title(), place);
    // First, where a long title cannot push it out of the line.
    if (player_->noSoundDevice()) song = tr("No sound device; %1").arg(song);
    return player_->skipped().isEmpty() ? song : tr("%1; %2").arg(song, player_->skipped());
}

void PlayerWidget::showPresentation()
{
    if (!player_) return;
    transport_->setVisible(player_->switchOn('A'));
    seekDisplay_->setVisible(player_->switchOn('B'));
    const bool loaded = !player_->idle();
    status_->setVisible(player_->switchOn('C') || loaded || !player_->problem().isEmpty() ||
                        !player_->skipped().isEmpty());
    const bool usable = player_->activated() || loaded;
    for (QWidget* control : {static_cast<QWidget*>(previous_), static_cast<QWidget*>(stop_),
                             static_cast<QWidget*>(next_), static_cast<QWidget*>(seekBar_)})
        control->setEnabled(usable);
    // After a stop nothing is loaded, but togglePause can start the media again, so this button
    // may be usable while the four above are greyed.
    playPause_->setEnabled(usable || player_->hasMedia());
}

namespace {

// The window's own style, but a left click sets a slider where it lands.
class JumpClickStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        // The answer is a mask of mouse buttons: a press with one of them sets the handle at the
        // pointer instead of moving it by a page.
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

} // namespace

JumpSlider::JumpSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    // Each slider has a style object of its own; a shared one would be deleted along with the
    // slider that is its parent.
    auto* style = new JumpClickStyle;
    style->setParent(this); // a widget does not own its style
    setStyle(style);
}

QSize StatusLine::minimumSizeHint() const
{
    // Only the minimum is changed: sizeHint still asks for the full text, so the line is shortened
    // only where room is short.
    return {0, QLabel::minimumSizeHint().height()};
}

QString StatusLine::shownText() const
{
    // Measured anew at each call, so a resize or a change of font needs no stored state.
    // paintEvent draws into the same rectangle that is measured here.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void StatusLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // This replaces QLabel's own painting, so the text is drawn plain, with no markup read from a
    // title. The alignment carries no mnemonic flag, so an "&" in a title is drawn as it is.
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace mubo
