#pragma once

// Helpers of the playback scenarios: a program started on a stored song list,
// with the final playlist filled, and the player's calls with the moment its
// host is shown recorded among them.

#include "library/songlist.h"
#include "tests/support/scenario.h"

#include <string>
#include <vector>

namespace mubo::test {

using Calls = std::vector<std::string>;

// "path.kel" naming the external player's program.
inline std::string playerPathFile(const std::string& program) { return "\"" + program + "\"\r\n"; }

struct Playback : Scenario {
    // Started on a song list of the given song files; the final playlist List4 holds the entries.
    // With the external player, "path.kel" names a program file whose path has spaces and a ";".
    Playback(const std::vector<std::string>& songFiles, const std::vector<std::string>& finalEntries,
             bool externalPlayer = false)
    {
        std::vector<SongRecord> records;
        for (const std::string& path : songFiles) records.push_back(songlist::recordFor(path));
        writeFile(songlist::kFileName, songlist::encode(records));
        writeFile("mubo.ini", SettingsFile().externalPlayer(externalPlayer).bytes());
        if (externalPlayer) {
            writeBytes(program, "");
            writeFile("path.kel", playerPathFile(program));
        }
        start();
        for (const std::string& e : finalEntries) form.List4.addItem(e);
        // From here on: what the play commands do, and when the player's host is shown.
        dialogs.messages.clear();
        player.calls.clear();
        form.MediaPlayer1.setVisible(false);
        form.MediaPlayer1.setObserver([this](Change) {
            if (form.MediaPlayer1.visible() != hostShown) {
                hostShown = form.MediaPlayer1.visible();
                player.calls.push_back(hostShown ? "visible" : "hidden");
            }
        });
    }

    std::string playlist() const { return readFile("list.m3u"); }
    std::string listPath() const { return appPath("list.m3u"); }
    std::vector<std::string> selected(const ListBox& list) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i)
            if (list.selected(i)) out.push_back(std::to_string(i));
        return out;
    }

    // The playlist's path as the hand-off gives it: the application folder's short form.
    std::string handedListPath() { return joinPath(fs.shortPath(fs.current), "list.m3u"); }

    const std::string program = joinPath(root.path(), nativePath("Program Files/Amp; echo x/amp player.exe"));
    bool hostShown = false;
};

// Call order 3: the player lets go of "list.m3u" before it is written anew.
inline const Calls kRelease{"filename /", "stop"};
inline const Calls kReleaseForList6{"stop", "filename /", "stop"};

// Call order 2: the playlist in the embedded player.
inline Calls playlistStarted(const std::string& list)
{
    return {"visible", "B on", "stop", "open " + list, "activate", "A on"};
}

// Call order 1: one song in the embedded player.
inline Calls songStarted(const std::string& song)
{
    return {"visible", "B on", "stop", "open " + song, "activate", "A on", "B on", "C on"};
}

// The same calls when the host was shown before: no "visible" among them.
inline Calls shownAlready(Calls calls)
{
    if (!calls.empty() && calls.front() == "visible") calls.erase(calls.begin());
    return calls;
}

inline Calls operator+(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const std::string kNothingSelected = "Nothing is selected! I'll start playing from the beginning!";
inline const std::string kSelectFirst = "Please select a file first by left-clicking it and then try playing";
inline const std::string kWrongPlayerPath =
    "The Path specified for winamp is wrong. Please change the path or disable 'Play with winamp' in preferences";

} // namespace mubo::test
