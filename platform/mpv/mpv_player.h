#pragma once

// The embedded player on libmpv.
//
// libmpv plays by itself and is never held by the user-interface thread: what
// each song is (its path as it starts, its length as it has loaded) is read on
// the song reader's thread the moment libmpv says it, and posted here. Every
// other libmpv call is made on the user-interface thread. libmpv's wakeup
// callback, which runs on one of libmpv's threads, only posts a queued call to
// this object; that call drains the event queue here. The new-stream
// notification is raised when a song has loaded.
//
// Observed properties only say when something changed. The values are read
// from libmpv when asked for: libmpv plays on meanwhile, so the value an
// observation carries may be old by the time it is read here.
//
// libmpv's own messages go to the quiet log "mubo.player" (player_log.h), not
// to the terminal; see audio_outputs.h for the sound libraries below it.
//
// libmpv needs LC_NUMERIC to be "C"; it has to be set again after the
// QApplication is created, since Qt sets the locale from the environment.

#include "platform/player.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct mpv_handle;
struct mpv_event;
class QWidget;

namespace mubo {

class QtHost;
class SongReader;
struct EntryReport;

class MpvPlayer : public QObject, public Player {
    Q_OBJECT
public:
    enum class Audio {
        Device,      // the system's sound output; silent but timed playback when there is none
        Null,        // no sound, in real time (tests that watch the clock)
        NullUntimed, // no sound and no waiting for it, so a song plays in a few milliseconds (tests)
    };

    // Throws std::runtime_error when libmpv cannot be started.
    explicit MpvPlayer(Audio audio = Audio::Device, QObject* parent = nullptr);
    ~MpvPlayer() override;
    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

    void setFileName(const std::string& path) override;
    void stop() override; // play (togglePause) then starts the song it stopped again
    void open(const std::string& path) override;
    double currentPosition() override; // 0 when nothing is loaded
    double duration() override;
    void setSwitch(char which, bool on) override;
    void setActivation(bool on) override;

    // The transport controls of the player's widget.
    void togglePause(); // when nothing is loaded, plays the stopped song, or the last opened media, again
    void previous();
    void next();
    void seek(double seconds);
    void setVolume(int percent); // 0 to 100
    void setMuted(bool on);

    // While the host runs blocking work, the program's new-stream notifications
    // wait, like a timer's tick, and run in order once the work has ended, each
    // telling of its own song: duration() and currentPath() during one are
    // those of the song it announces. The music plays on meanwhile, and the
    // player's own widget keeps following it.
    void holdNotificationsWhileBusy(QtHost& host);

    // What the widget draws, read from libmpv as it is now.
    bool idle() const;
    bool paused() const;
    // Playing, silently, because no sound output could be opened.
    bool noSoundDevice() const;
    QString title() const;
    int playlistPosition() const; // 1-based; 0 when nothing is current
    int playlistCount() const;
    const std::string& currentPath() const; // the entry playing, or played last
    bool hasMedia() const { return !media_.empty(); }                // the play button has something to play
    const QString& problem() const { return problem_; } // why the last media did not play; empty if it did
    // The entries skipped just before the song now playing, and why (the last
    // few of them, and how many); empty when none was.
    const QString& skipped() const { return skipped_; }
    int volume() const;
    bool muted() const;
    bool switchOn(char which) const;
    bool activated() const { return activated_; }

    // The transport widget drawn in the player's place in the window. It
    // follows this player's state and may outlive it.
    QWidget* createPlayerWidget(QWidget* parent);

signals:
    void timesChanged();        // currentPosition() or duration()
    void stateChanged();        // idle, paused, title, place in the playlist, problem, sound output
    void presentationChanged(); // a switch or the activation flag
    void songStarted();         // a song (a playlist entry) was loaded and plays
    void songEnded();           // a song finished, failed or was stopped
    void seeked();              // the song went to another point, whoever asked for it

private:
    // A song as it was when it loaded.
    struct Song {
        std::string path;
        double length = 0; // 0 once it has ended
    };

    static void wakeUp(void* self);
    void drainEvents();
    void handleEvent(const mpv_event& event);
    void handleReport(const EntryReport& report);
    void songLoaded(double length);
    void songFinished(const EntryReport& report);
    void announceChange(std::uint64_t which);
    int command(std::initializer_list<const char*> words);
    void setPause(bool on);
    void announceNewStream();
    void announce(const Song& song);
    void runWaitingNotifications();

    Audio audio_;
    mpv_handle* mpv_ = nullptr;
    std::unique_ptr<SongReader> reader_;
    std::string media_; // what the last open() passed, for the play button
    int stoppedAt_ = -1; // the playlist entry stop() ended, from 0; -1 when none
    bool seeking_ = false;
    Song current_;      // the entry being played, to name it when it fails
    std::optional<Song> announcing_; // the song of the notification being raised
    QString problem_;
    QStringList failed_; // "name: why" of each entry that failed since one last played
    QString skipped_;
    QPointer<QtHost> host_;
    std::deque<Song> waiting_; // notifications held while the host is busy, oldest first
    bool showControls_ = true; // switch A
    bool showDisplay_ = false; // switch B
    bool showStatus_ = false;  // switch C
    bool activated_ = false;
};

} // namespace mubo
