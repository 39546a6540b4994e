#pragma once

// The embedded player the program runs with: libmpv's, or, when libmpv cannot
// start, one that plays nothing and says why in the player's place in the
// window. The program starts either way; the external player still works.

#include "platform/player.h"
#include "platform/qt/qt_front.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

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
void offerToTheDesktop(EmbeddedPlayer& embedded, const SongNamer& nameOf);

// The program's embedded player, started once the first window has been
// painted: loading libmpv takes longer than showing the window, so it loads
// on a worker thread meanwhile and the player starts on this thread when it
// has. A command that needs the player sooner (a compact start plays at once)
// starts it there and then. Until it has started there is nothing to stop or
// let go of, and no position or length; the presentation switches and the
// activation flag are kept for it.
class DeferredPlayer : public QObject, public Player {
    Q_OBJECT
public:
    // start makes libmpv's player, on this thread once libmpv has been loaded.
    DeferredPlayer(QtHost& host, MpvStarter start);
    explicit DeferredPlayer(QtHost& host);
    ~DeferredPlayer() override;
    DeferredPlayer(const DeferredPlayer&) = delete;
    DeferredPlayer& operator=(const DeferredPlayer&) = delete;

    void startAfterFirstPaint(); // of any of the application's windows
    void startInBackground();    // loads libmpv on a worker thread, then starts the player here
    void startNow();             // waiting for libmpv if need be
    bool started() const { return embedded_.player != nullptr; }
    // Offers the player to the desktop's controls once it has started.
    void offerToTheDesktopWhenStarted(SongNamer nameOf);
    // The player's place in the window: its face shows there once it has started.
    QWidget* createPlayerWidget(QWidget* parent);

    void setFileName(const std::string& path) override;
    void stop() override;
    void open(const std::string& path) override;
    double currentPosition() override;
    double duration() override;
    void setSwitch(char which, bool on) override;
    void setActivation(bool on) override;

private:
    void showFaceIn(QWidget* place);

    QtHost& host_;
    MpvStarter start_;
    EmbeddedPlayer embedded_;
    std::thread loader_;
    SongNamer offerToDesktop_; // set once the player is to be offered
    std::vector<std::pair<char, bool>> switches_; // as set, for the player once it has started
    std::optional<bool> activation_;
    std::vector<QPointer<QWidget>> places_;
};

} // namespace mubo
