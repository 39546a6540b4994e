#include "platform/mpv/embedded_player.h"

#include "platform/mpv/mpris.h"
#include "platform/mpv/mpv_player.h"
#include "platform/mpv/player_widget.h"
#include "platform/qt/qt_host.h"

#include <QLabel>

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
        // Taken before the move below, which leaves mpv null. The widget function keeps this bare
        // pointer, so it may be called only while the returned player lives.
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

void offerToTheDesktop(EmbeddedPlayer& embedded)
{
    auto* mpv = dynamic_cast<MpvPlayer*>(embedded.player.get());
    if (!mpv) return;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) new Mpris(*mpv, bus); // the player owns it
}

} // namespace mubo
