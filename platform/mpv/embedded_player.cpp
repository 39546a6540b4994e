#include "platform/mpv/embedded_player.h"

#include "platform/mpv/libmpv.h"
#include "platform/mpv/mpris.h"
#include "platform/mpv/mpv_player.h"
#include "platform/mpv/player_widget.h"
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace mubo {

QWidget* UnavailablePlayer::createPlayerWidget(QWidget* parent) const
{
    auto* note = new QLabel(parent);
    note->setObjectName(QStringLiteral("playerStatus"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setMargin(4);
    note->setText(QObject::tr("The embedded player cannot play: %1. Songs can still be played with the external "
                              "player: tick \"Use Winamp to play\" in the preferences.")
                      .arg(reason_));
    QPalette colours = note->palette();
    colours.setColor(QPalette::Window, kPlayerBackground);
    colours.setColor(QPalette::WindowText, kPlayerInk);
    note->setPalette(colours);
    note->setAutoFillBackground(true);
    return note;
}

EmbeddedPlayer startEmbeddedPlayer(QtHost& host, const MpvStarter& start)
{
    try {
        std::unique_ptr<MpvPlayer> mpv = start();
        mpv->holdNotificationsWhileBusy(host);
        // Taken before the move empties mpv. The factory holds this bare pointer, so it must not
        // be called once the player is gone.
        MpvPlayer* face = mpv.get();
        return {std::move(mpv), [face](QWidget* parent) { return face->createPlayerWidget(parent); }};
    } catch (const std::exception& e) {
        auto unavailable = std::make_unique<UnavailablePlayer>(QString::fromLocal8Bit(e.what()));
        const UnavailablePlayer* face = unavailable.get();
        return {std::move(unavailable), [face](QWidget* parent) { return face->createPlayerWidget(parent); }};
    }
}

EmbeddedPlayer startEmbeddedPlayer(QtHost& host)
{
    return startEmbeddedPlayer(host, [] { return std::make_unique<MpvPlayer>(); });
}

void offerToTheDesktop(EmbeddedPlayer& embedded, const SongNamer& nameOf)
{
    auto* mpv = dynamic_cast<MpvPlayer*>(embedded.player.get());
    if (!mpv) return;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) new Mpris(*mpv, bus, nameOf); // the player owns it
}

namespace {

// Calls its function once, after the first paint of any window has been done.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QObject* parent, std::function<void()> then) : QObject(parent), then_(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            // Queued to the parent: if that is destroyed first, Qt drops the call, so then_ does
            // not run on a dead object.
            QMetaObject::invokeMethod(parent(), then_, Qt::QueuedConnection); // once this paint is done
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

DeferredPlayer::DeferredPlayer(QtHost& host, MpvStarter start) : host_(host), start_(std::move(start)) {}

DeferredPlayer::DeferredPlayer(QtHost& host)
    : DeferredPlayer(host, [] { return std::make_unique<MpvPlayer>(); })
{
}

DeferredPlayer::~DeferredPlayer()
{
    // Destroying a joinable std::thread ends the program, and the worker uses this object until it
    // has posted its call.
    if (loader_.joinable()) loader_.join();
}

void DeferredPlayer::startAfterFirstPaint()
{
    new FirstPaintWatch(this, [this] { startInBackground(); });
}

void DeferredPlayer::startInBackground()
{
    // loader_ stays joinable until startNow joins it, so a second request while loading starts no
    // second thread.
    if (started() || loader_.joinable()) return;
    loader_ = std::thread([this] {
        try {
            loadLibMpv();
        } catch (const std::exception&) {
            // The player's start says why, in the player's place.
        }
        QMetaObject::invokeMethod(this, &DeferredPlayer::startNow, Qt::QueuedConnection);
    });
}

void DeferredPlayer::startNow()
{
    // open may have started the player while the worker was loading; the worker's queued call then
    // ends here.
    if (started()) return;
    if (loader_.joinable()) loader_.join();
    embedded_ = startEmbeddedPlayer(host_, start_);
    Player& player = *embedded_.player;
    player.onNewStream([this] { raiseNewStream(); });
    // Replayed in the order given, so the last value for a switch wins: A on, then A off, leaves A
    // off.
    for (auto [which, on] : switches_) player.setSwitch(which, on);
    if (activation_) player.setActivation(*activation_);
    if (offerToDesktop_) offerToTheDesktop(embedded_, offerToDesktop_);
    // A place destroyed while waiting has turned null in its QPointer and is passed over.
    for (const QPointer<QWidget>& place : places_)
        if (place) showFaceIn(place);
    places_.clear();
}

void DeferredPlayer::offerToTheDesktopWhenStarted(SongNamer nameOf)
{
    offerToDesktop_ = std::move(nameOf);
    if (started()) offerToTheDesktop(embedded_, offerToDesktop_);
}

QWidget* DeferredPlayer::createPlayerWidget(QWidget* parent)
{
    auto* place = new QWidget(parent);
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    QPalette colours = place->palette();
    colours.setColor(QPalette::Window, kPlayerBackground);
    place->setPalette(colours);
    place->setAutoFillBackground(true);
    if (started())
        showFaceIn(place);
    else
        places_.push_back(place);
    return place;
}

void DeferredPlayer::showFaceIn(QWidget* place)
{
    place->layout()->addWidget(embedded_.widget(place));
}

void DeferredPlayer::setFileName(const std::string& path)
{
    if (started()) embedded_.player->setFileName(path);
}

void DeferredPlayer::stop()
{
    if (started()) embedded_.player->stop();
}

void DeferredPlayer::open(const std::string& path)
{
    startNow();
    embedded_.player->open(path);
}

double DeferredPlayer::currentPosition()
{
    return started() ? embedded_.player->currentPosition() : 0.0;
}

double DeferredPlayer::duration()
{
    return started() ? embedded_.player->duration() : 0.0;
}

void DeferredPlayer::setSwitch(char which, bool on)
{
    if (started())
        embedded_.player->setSwitch(which, on);
    else
        switches_.emplace_back(which, on);
}

void DeferredPlayer::setActivation(bool on)
{
    // If this is not called before the start, activation_ stays unset and startNow leaves the
    // player's initial value alone.
    if (started())
        embedded_.player->setActivation(on);
    else
        activation_ = on;
}

} // namespace mubo
