#pragma once

// The desktop's player controls and media keys (MPRIS): the embedded player
// as org.mpris.MediaPlayer2.mubo on the session bus, at /org/mpris/MediaPlayer2.
// The desktop's controls pause, resume, stop and skip through it, and see the
// song now playing under the title the lists show for it.
//
// Everything runs on the user-interface thread: Qt D-Bus delivers the calls
// there, and the player's changes are told to the bus as they are drawn.

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "platform/player.h"

#include <string>

namespace mubo {

class MpvPlayer;

class Mpris : public QObject {
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.mubo");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    // Registers the player on the bus given; without a bus, or when it
    // refuses, nothing is registered and the player plays on as before.
    // nameOf tells the desktop what each song is called.
    Mpris(MpvPlayer& player, QDBusConnection bus, SongNamer nameOf);
    ~Mpris() override;
    Mpris(const Mpris&) = delete;
    Mpris& operator=(const Mpris&) = delete;

    bool registered() const { return !serviceName_.isEmpty(); }
    const QString& serviceName() const { return serviceName_; } // empty when not registered

    // The interfaces' commands and properties, for the two adaptors.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    QDBusObjectPath trackId() const;
    qlonglong position() const; // microseconds
    double volume() const;      // 0 to 1
    void setVolume(double volume);
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void seekBy(qlonglong microseconds);
    void setPosition(const QDBusObjectPath& track, qlonglong microseconds);

signals:
    void seeked(qlonglong microseconds);

private:
    void takeSong();
    QVariantMap changeableProperties() const;
    void tellChanges();

    QPointer<MpvPlayer> player_;
    QDBusConnection bus_;
    SongNamer nameOf_;
    QString serviceName_;
    QObject* object_ = nullptr; // carries the two adaptors on the bus
    int songNumber_ = 0;        // counts the songs started, for the track ids
    QVariantMap song_;          // title, artist, address and length of the song loaded last
    QVariantMap told_;          // the properties as the bus last heard of them
};

} // namespace mubo
