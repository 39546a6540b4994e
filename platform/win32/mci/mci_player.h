#pragma once

// The embedded player on the Media Control Interface (mciSendStringW). MCI
// plays one file at a time, so a playlist is read here and played entry by
// entry; the new-stream notification is raised as each song has opened and
// its length is known. Completion reaches a hidden window of the player's
// own as MM_MCINOTIFY, on the user-interface thread; a watch on the song's
// mode stands in for a notice that never comes.

#include "platform/player.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mubo {

class Win32Host;

class MciPlayer : public Player {
public:
    explicit MciPlayer(Win32Host& host);
    ~MciPlayer() override;
    MciPlayer(const MciPlayer&) = delete;
    MciPlayer& operator=(const MciPlayer&) = delete;

    void setFileName(const std::string& path) override;
    void stop() override;
    void open(const std::string& path) override;
    double currentPosition() override; // seconds; 0 when nothing is open
    double duration() override;
    void setSwitch(char which, bool on) override;
    void setActivation(bool on) override;

    // The transport controls of the player's strip and the media keys.
    void togglePause(); // when nothing is open, plays the last opened media again
    void previous();
    void next();
    void seek(double seconds);
    void setVolume(int percent); // 0 to 100
    void setMuted(bool on);

    bool idle() const { return !open_; }
    bool paused() const { return paused_; }
    int volume() const { return volume_; }
    bool muted() const { return muted_; }
    bool switchOn(char which) const;
    bool activated() const { return activated_; }
    int playlistPosition() const { return open_ ? index_ + 1 : 0; } // 1-based
    int playlistCount() const { return static_cast<int>(entries_.size()); }
    const std::string& currentPath() const { return current_; }
    bool hasMedia() const { return !media_.empty(); }
    const std::string& problem() const { return problem_; } // why the last media did not play

    // Called whenever something the strip shows has changed.
    void onChange(std::function<void()> observer) { observer_ = std::move(observer); }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void songEnded(WPARAM flags);
    void watchForEnd();
    void playNext();
    void openSongWindow();
    void closeSongWindow();
    bool play(); // from where the song stands, with a notice at its end
    bool playEntry(int index);
    void playFrom(int index); // the first entry from index on that plays
    void closeSong();
    void applyVolume();
    std::string command(const std::string& text);
    bool ok(const std::string& text);
    void announceNewStream();
    void changed()
    {
        if (observer_) observer_();
    }

    Win32Host& host_;
    HWND songWindow_ = nullptr; // the open song's, for its notices
    int idle_ = 0;
    std::vector<std::string> entries_;
    int index_ = -1;
    std::string media_;   // what the last open() passed, for the play button
    std::string current_; // the entry playing, or played last
    std::string problem_;
    bool open_ = false;
    bool paused_ = false;
    double length_ = 0; // seconds
    int volume_ = 100;
    bool muted_ = false;
    bool showControls_ = true; // switch A
    bool showDisplay_ = false; // switch B
    bool showStatus_ = false;  // switch C
    bool activated_ = false;
    bool notificationWaiting_ = false;
    bool seenPlaying_ = false; // since the last play command
    int stoppedLooks_ = 0;
    std::function<void()> observer_;
};

// The entries of an M3U playlist: one path a line, comments (#) and empty
// lines skipped, a relative path taken from the playlist's own folder.
std::vector<std::string> playlistEntries(const std::string& playlistPath, const std::string& text);

} // namespace mubo
