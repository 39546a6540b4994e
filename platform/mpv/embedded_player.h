#pragma once

// The embedded player the program runs with: libmpv's, or, when libmpv cannot
// start, one that plays nothing and says why in the player's place in the
// window. The program starts either way; the external player still works.

#include "platform/player.h"
#include "platform/qt/qt_front.h"

#include <QString>

#include <functional>
#include <memory>

namespace mubo {

class MpvPlayer;
class QtHost;

// Stands in for a player that could not start: every operation does nothing,
// and its widget tells the user why nothing plays.
class UnavailablePlayer : public Player {
public:
    explicit UnavailablePlayer(QString reason) : reason_(std::move(reason)) {}
    void setFileName(const std::string&) override {}
    void stop() override {}
    void open(const std::string&) override {}
    double currentPosition() override { return 0; }
    double duration() override { return 0; }
    void setSwitch(char, bool) override {}
    void setActivation(bool) override {}

    const QString& reason() const { return reason_; }
    QWidget* createPlayerWidget(QWidget* parent) const;

private:
    QString reason_;
};

struct EmbeddedPlayer {
    std::unique_ptr<Player> player;
    PlayerWidgetFactory widget; // the player's face in the window
};

// Starts libmpv's player, whose notifications wait while the host runs blocking work.
using MpvStarter = std::function<std::unique_ptr<MpvPlayer>()>;
EmbeddedPlayer startEmbeddedPlayer(QtHost& host, const MpvStarter& start);
EmbeddedPlayer startEmbeddedPlayer(QtHost& host);

// Lets the desktop's player controls and media keys reach libmpv's player,
// over the session bus (see mpris.h); quietly nothing without one.
void offerToTheDesktop(EmbeddedPlayer& embedded);

} // namespace mubo
