#pragma once

// The embedded player's own face in the window: a compact transport row
// (previous, play/pause, stop, next), a seek bar with the elapsed and total
// time, and a status line.
//
// The program's presentation switches choose which parts show:
//   A  the transport buttons      (on at first, like a player's control bar)
//   B  the seek bar and the times (off until the program turns it on)
//   C  the status line            (off until the program turns it on)
// The activation flag enables the buttons and the seek bar; it is off until
// the program has opened media, so the controls start greyed.

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace mubo {

class MpvPlayer;

// Minutes and seconds of a playing time, "3:07"; hours are shown from one hour
// on, "1:02:03". Parts of a second are dropped; anything below 0 shows as 0:00.
QString clockText(double seconds);

class PlayerWidget : public QWidget {
    Q_OBJECT
public:
    PlayerWidget(MpvPlayer& player, QWidget* parent = nullptr);

private:
    QWidget* buildTransport();
    QWidget* buildSeekDisplay();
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
    QWidget* seekDisplay_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QSlider* seekBar_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace mubo
