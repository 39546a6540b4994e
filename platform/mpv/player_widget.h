#pragma once

// The embedded player's own face in the window: a compact transport row
// (previous, play/pause, stop, next, mute and volume), a seek bar with the
// elapsed and total time, and a status line. It is drawn light on dark, as
// the black window around it wants.
//
// The program's presentation switches choose which parts show:
//   A  the transport row          (on at first, like a player's control bar)
//   B  the seek bar and the times (off until the program turns it on)
//   C  the status line            (off until the program turns it on; it also
//      shows, whatever the switch, while a song plays and while it tells of
//      media that did not play)
// The activation flag enables the buttons and the seek bar; it is off until
// the program has opened media, so the controls start greyed. Whatever the
// flag, they are usable while something is loaded: the user can always stop.

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QWidget>

class QToolButton;

namespace mubo {

class MpvPlayer;

// Minutes and seconds of a playing time, "3:07"; hours are shown from one hour
// on, "1:02:03". Parts of a second are dropped; anything below 0 shows as 0:00.
QString clockText(double seconds);

// The colours of the player's face: icons and text, greyed ones, the background.
inline const QColor kPlayerInk{0xE6, 0xE6, 0xE6};
inline const QColor kPlayerGreyedInk{0x8C, 0x8C, 0x8C};
inline const QColor kPlayerBackground{0x00, 0x00, 0x00};
inline const QColor kPlayerGroove{0x6E, 0x6E, 0x6E}; // the track of the seek bar and the volume

enum class TransportIcon { Previous, Play, Pause, Stop, Next, Sound, Muted };
// Drawn in the player's ink, and in its greyed ink for a disabled button.
QIcon transportIcon(TransportIcon which);

// The status line: where the player is too narrow for it, it ends in "…" rather
// than in the middle of a word. text() and the tooltip hold the whole of it.
class StatusLine : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override; // any width: the line never widens the player
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A slider that goes where it is clicked, as players' sliders do, instead of
// a page towards it; the press then holds the handle, so a drag goes on from there.
class JumpSlider : public QSlider {
public:
    JumpSlider(Qt::Orientation orientation, QWidget* parent);
};

class PlayerWidget : public QWidget {
    Q_OBJECT
public:
    PlayerWidget(MpvPlayer& player, QWidget* parent = nullptr);

private:
    QWidget* buildTransport();
    QWidget* buildSeekDisplay();
    void buildVolume();
    void showVolume();
    QToolButton* addButton(QWidget* row, const char* name, const QString& tip);
    void showTimes();
    void showState();
    void showPresentation();
    void seekToSlider();
    QString statusText() const;

    QPointer<MpvPlayer> player_; // the widget may outlive the player
    QWidget* transport_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* playPause_ = nullptr;
    QToolButton* stop_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* mute_ = nullptr;
    QSlider* volume_ = nullptr;
    QWidget* seekDisplay_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QSlider* seekBar_ = nullptr;
    QLabel* total_ = nullptr;
    StatusLine* status_ = nullptr;
};

} // namespace mubo
