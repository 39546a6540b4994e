#include "platform/mpv/mpris.h"

#include "platform/mpv/mpris_adaptors.h"
#include "platform/mpv/mpv_player.h"
#include "platform/qt/qt_convert.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace mubo {

namespace {

constexpr double kMicroseconds = 1e6;
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

qlonglong microseconds(double seconds)
{
    // Infinite or NaN seconds become 0, as rounding them to an integer has no defined result; 2.5
    // gives 2500000.
    return std::isfinite(seconds) ? std::llround(seconds * kMicroseconds) : 0;
}

// The well-known name, or, while another Mubo holds it, one of this process's own.
QString registerName(QDBusConnection& bus)
{
    // Registering fails while another process owns the name; process 4242 then asks for the name
    // ending in ".mubo.instance4242". An empty result tells the constructor that both were
    // refused.
    if (bus.registerService(Mpris::kServiceName)) return Mpris::kServiceName;
    const QString own = Mpris::kServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
    return bus.registerService(own) ? own : QString();
}

// QVariant compares an object path, and so the metadata that holds one, by address only.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // A key missing from the other map yields an invalid QVariant, whose type differs here, so it
    // counts as a change.
    if (a.metaType() != b.metaType()) return false;
    if (a.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return a.value<QDBusObjectPath>() == b.value<QDBusObjectPath>();
    if (a.metaType() != QMetaType::fromType<QVariantMap>()) return a == b;
    const QVariantMap x = a.toMap(), y = b.toMap();
    // QMap returns its keys sorted, so equal lists mean equal key sets and the loop need only look
    // up each value.
    if (x.keys() != y.keys()) return false;
    for (auto it = x.cbegin(); it != x.cend(); ++it)
        if (!sameValue(it.value(), y.value(it.key()))) return false;
    return true;
}

} // namespace

Mpris::Mpris(MpvPlayer& player, QDBusConnection bus, SongNamer nameOf)
    : QObject(&player), player_(&player), bus_(std::move(bus)), nameOf_(std::move(nameOf))
{
    if (!bus_.isConnected()) return;
    object_ = new QObject(this);
    new MprisRootAdaptor(object_);
    new MprisPlayerAdaptor(object_, *this);
    if (!bus_.registerObject(kObjectPath, object_, QDBusConnection::ExportAdaptors)) return;
    serviceName_ = registerName(bus_);
    if (serviceName_.isEmpty()) {
        bus_.unregisterObject(kObjectPath);
        return;
    }
    told_ = changeableProperties();
    connect(&player, &MpvPlayer::songStarted, this, &Mpris::takeSong);
    connect(&player, &MpvPlayer::stateChanged, this, &Mpris::tellChanges);
    // Every seek, also the player's own seek bar's, or a desktop shows a wrong position.
    connect(&player, &MpvPlayer::seeked, this, [this] { emit seeked(position()); });
}

Mpris::~Mpris()
{
    if (!registered()) return;
    bus_.unregisterService(serviceName_);
    bus_.unregisterObject(kObjectPath);
}

QString Mpris::playbackStatus() const
{
    // Until the first song has loaded there is no track to name; a desktop told
    // "Playing" then would show a player playing nothing.
    if (!player_ || player_->idle() || songNumber_ == 0) return QStringLiteral("Stopped");
    return player_->paused() ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

QDBusObjectPath Mpris::trackId() const
{
    if (!player_ || player_->idle() || songNumber_ == 0) return QDBusObjectPath(kNoTrack);
    return QDBusObjectPath(QStringLiteral("/org/mubo/Mubo/track/%1").arg(songNumber_));
}

QVariantMap Mpris::metadata() const
{
    // song_ outlives a stop, so the track id decides whether it is shown; without a track the map
    // holds the id alone.
    QVariantMap data = trackId().path() == kNoTrack ? QVariantMap() : song_;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId()));
    return data;
}

// Taken when the song has loaded: its length is known then, and it stays the
// song the desktop shows until the next has loaded.
void Mpris::takeSong()
{
    ++songNumber_;
    const SongName song = nameOf_(player_->currentPath());
    song_ = {{QStringLiteral("xesam:title"), qt::toQString(song.title).trimmed()},
             {QStringLiteral("xesam:artist"), QStringList{qt::toQString(song.artist)}},
             {QStringLiteral("xesam:url"),
              QUrl::fromLocalFile(qt::toQString(player_->currentPath())).toString(QUrl::FullyEncoded)}};
    const qlonglong length = microseconds(player_->duration());
    if (length > 0) song_.insert(QStringLiteral("mpris:length"), length);
    tellChanges();
}

// Within the current song, as the length the desktop was given bounds it.
qlonglong Mpris::position() const
{
    if (!player_) return 0;
    const qlonglong at = std::max(0LL, microseconds(player_->currentPosition()));
    const qlonglong length = song_.value(QStringLiteral("mpris:length"), at).toLongLong();
    return std::min(at, length);
}

double Mpris::volume() const
{
    return player_ ? player_->volume() / 100.0 : 0.0;
}

void Mpris::setVolume(double volume)
{
    // The player clamps to 0 to 100, so 1.5 ends as 100 and a negative value as 0; 0.456 rounds to
    // 46.
    if (player_ && std::isfinite(volume)) player_->setVolume(static_cast<int>(std::lround(volume * 100)));
}

bool Mpris::canGoNext() const
{
    // Positions count from 1, with 0 for none: entry 2 of 3 has a next one, entry 3 of 3 has not.
    return player_ && !player_->idle() && player_->playlistPosition() < player_->playlistCount();
}

bool Mpris::canGoPrevious() const
{
    return player_ && !player_->idle() && player_->playlistPosition() > 1;
}

bool Mpris::canPlay() const
{
    // An idle player can still play if it holds media, because togglePause() then opens that
    // again.
    return player_ && (!player_->idle() || player_->hasMedia());
}

bool Mpris::canPause() const
{
    return player_ && !player_->idle();
}

bool Mpris::canSeek() const
{
    return canPause();
}

void Mpris::play()
{
    // togglePause() flips the state, so without this check a second Play would pause the song.
    // pause() guards the opposite case.
    if (player_ && (player_->idle() || player_->paused())) player_->togglePause();
}

void Mpris::pause()
{
    if (player_ && !player_->idle() && !player_->paused()) player_->togglePause();
}

void Mpris::playPause()
{
    if (player_) player_->togglePause();
}

void Mpris::stop()
{
    if (player_) player_->stop();
}

void Mpris::next()
{
    if (canGoNext()) player_->next();
}

void Mpris::previous()
{
    if (canGoPrevious()) player_->previous();
}

// Past the end of the song is on to the next one, or the end of playing.
void Mpris::seekBy(qlonglong offset)
{
    if (!canSeek()) return;
    const double target = std::max(0.0, player_->currentPosition() + offset / kMicroseconds);
    if (target < player_->duration())
        player_->seek(target);
    else if (canGoNext())
        player_->next();
    else
        player_->stop();
}

void Mpris::setPosition(const QDBusObjectPath& track, qlonglong position)
{
    if (!canSeek() || track != trackId() || position < 0) return;
    if (position / kMicroseconds > player_->duration()) return;
    player_->seek(position / kMicroseconds);
}

// Position is left out because it moves all the time while a song plays; jumps made over the bus
// are told through seeked() instead.
QVariantMap Mpris::changeableProperties() const
{
    return {{QStringLiteral("PlaybackStatus"), playbackStatus()}, {QStringLiteral("Metadata"), metadata()},
            {QStringLiteral("Volume"), volume()},                 {QStringLiteral("CanGoNext"), canGoNext()},
            {QStringLiteral("CanGoPrevious"), canGoPrevious()},   {QStringLiteral("CanPlay"), canPlay()},
            {QStringLiteral("CanPause"), canPause()},             {QStringLiteral("CanSeek"), canSeek()}};
}

// The desktop learns of changes from a signal, not by asking again.
void Mpris::tellChanges()
{
    const QVariantMap now = changeableProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!sameValue(told_.value(it.key()), it.value())) changed.insert(it.key(), it.value());
    if (changed.isEmpty()) return;
    told_ = now;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values and the names of properties changed
    // without a value; the last is empty as values are always sent along.
    signal << kPlayerInterface << changed << QStringList();
    bus_.send(signal);
}

} // namespace mubo
