/*
 * Presents the player to D-Bus clients in the two shapes MPRIS prescribes, one for the program and
 * one for playback. Qt D-Bus reads the class info, properties, slots and signals below to answer
 * the bus, so their names and types are the public interface and renaming one breaks clients. The
 * playback adaptor keeps no state but a reference to Mpris, and answers either from there or with
 * a constant.
 */
#pragma once

// The two MPRIS interfaces as Qt D-Bus adaptors; each passes its calls on to Mpris.

#include "platform/mpv/mpris.h"

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace mubo {

// Describes a program that cannot be raised, closed or made full-screen over the bus; one getter
// serves all five false properties.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ falseValue)
    Q_PROPERTY(bool CanRaise READ falseValue)
    Q_PROPERTY(bool CanSetFullscreen READ falseValue)
    Q_PROPERTY(bool Fullscreen READ falseValue)
    Q_PROPERTY(bool HasTrackList READ falseValue)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ noList)
    Q_PROPERTY(QStringList SupportedMimeTypes READ noList)
public:
    explicit MprisRootAdaptor(QObject* object) : QDBusAbstractAdaptor(object) {}
    bool falseValue() const { return false; }
    QString identity() const { return QStringLiteral("Mubo"); }
    QString desktopEntry() const { return QStringLiteral("mubo"); }
    // Empty lists announce no address or file type to open, in keeping with OpenUri() below, which
    // ignores its argument.
    QStringList noList() const { return {}; }

public slots:
    // The window is the program's to raise and close.
    void Raise() {}
    void Quit() {}
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Rate READ one WRITE setRate)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    // The exported object becomes the parent: that is how Qt D-Bus finds an adaptor, and it
    // deletes the adaptor too.
    MprisPlayerAdaptor(QObject* object, Mpris& mpris) : QDBusAbstractAdaptor(object), mpris_(mpris)
    {
        // Signal to signal: what Mpris emits after a jump leaves on the bus as Seeked.
        connect(&mpris, &Mpris::seeked, this, &MprisPlayerAdaptor::Seeked);
    }
    QString playbackStatus() const { return mpris_.playbackStatus(); }
    QVariantMap metadata() const { return mpris_.metadata(); }
    // Rate and both its limits are 1, which tells clients that no other speed is on offer.
    double one() const { return 1.0; }
    void setRate(double) {} // songs play at their own speed
    double volume() const { return mpris_.volume(); }
    void setVolume(double volume) { mpris_.setVolume(volume); }
    // Asked of the player at each read, since no change signal carries the position.
    qlonglong position() const { return mpris_.position(); }
    bool canGoNext() const { return mpris_.canGoNext(); }
    bool canGoPrevious() const { return mpris_.canGoPrevious(); }
    bool canPlay() const { return mpris_.canPlay(); }
    bool canPause() const { return mpris_.canPause(); }
    bool canSeek() const { return mpris_.canSeek(); }
    bool canControl() const { return true; }

public slots:
    void Next() { mpris_.next(); }
    void Previous() { mpris_.previous(); }
    void Pause() { mpris_.pause(); }
    void PlayPause() { mpris_.playPause(); }
    void Stop() { mpris_.stop(); }
    void Play() { mpris_.play(); }
    void Seek(qlonglong offset) { mpris_.seekBy(offset); }
    void SetPosition(const QDBusObjectPath& track, qlonglong position) { mpris_.setPosition(track, position); }
    void OpenUri(const QString&) {} // the program chooses what plays

signals:
    void Seeked(qlonglong position);

private:
    // Stays valid because Mpris owns the exported object, which owns this adaptor.
    Mpris& mpris_;
};

} // namespace mubo
