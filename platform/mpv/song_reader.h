#pragma once

// Reads what each playlist entry is the moment libmpv starts, loads and ends
// it, on a thread of its own, so that libmpv never waits for the user-interface
// thread: the music plays on while that thread runs a long command.
//
// It has a client handle of its own on the player. Its hooks hold libmpv only
// as long as it takes to read an entry's path as the entry starts and its
// length as it has loaded; that thread does nothing else. Each report is handed
// to the report function in libmpv's order, on the reader's thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

struct mpv_handle;
struct mpv_event;

namespace mubo {

struct EntryReport {
    enum class Kind { Started, Loaded, Ended };
    Kind kind;
    std::int64_t entry;  // libmpv's playlist entry id
    std::string path;    // Started: the file or address of the entry
    double length = 0;   // Loaded: the song's length in seconds, 0 when unknown
    bool failed = false; // Ended: it could not be played
    int error = 0;       // Ended: libmpv's error code when it failed
};

class SongReader {
public:
    using Report = std::function<void(EntryReport)>;
    // Throws std::runtime_error when libmpv gives no second client handle.
    SongReader(mpv_handle* player, Report report);
    ~SongReader(); // stops the thread, then lets go of the handle
    SongReader(const SongReader&) = delete;
    SongReader& operator=(const SongReader&) = delete;

private:
    void run();
    void read(const mpv_event& event);

    mpv_handle* client_;
    Report report_;
    std::int64_t entry_ = 0; // the entry between its start and its end
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace mubo
