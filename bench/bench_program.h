#pragma once

// What the program benchmarks share: a platform that shows, plays and starts
// nothing, a full song list of a made-up collection, and a median timer.

#include "library/songlist.h"
#include "platform/platform.h"
#include "platform/posix/posix_filesystem.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mubo::bench {

constexpr int kSongs = 32767; // a full list
constexpr int kArtists = 5000;

// The real file system, with the benchmark's folder as the current one.
class BenchFileSystem : public PosixFileSystem {
public:
    explicit BenchFileSystem(std::string folder) : folder_(std::move(folder)) {}
    std::string currentFolder() override { return folder_; }
    std::vector<Drive> drives() override { return {}; }

private:
    std::string folder_;
};

// Counts the messages; answers them as told (OK by default) and chooses the
// given file in every file dialog.
class BenchDialogs : public Dialogs {
public:
    int shown = 0;
    std::optional<std::string> chosen;
    std::function<Answer(const std::string&)> answer = [](const std::string&) { return Answer::Ok; };
    Answer message(const std::string& text, Buttons, const std::string&) override
    {
        ++shown;
        return answer(text);
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> fileDialog(const FileDialogRequest&) override { return chosen; }
    void popup(MenuItem&) override {}
};

// Counts what it is asked to open; plays nothing.
class SilentPlayer : public Player {
public:
    int opened = 0;
    void setFileName(const std::string&) override {}
    void stop() override {}
    void open(const std::string&) override { ++opened; }
    double currentPosition() override { return 0; }
    double duration() override { return 0; }
    void setSwitch(char, bool) override {}
    void setActivation(bool) override {}
};

class SilentLauncher : public Launcher {
public:
    bool launch(const std::vector<std::string>&, WindowStyle) override { return true; }
};

class InlineHost : public Host {
public:
    void runBlocking(const std::function<void()>& work, const std::function<void()>& progress) override
    {
        work();
        progress();
    }
    void quit() override {}
    double screenWidth() override { return 28800; }
    double screenHeight() override { return 15600; }
};

// Songs grouped by artist folder, as a real collection is, with the case of
// the artist names varying so that keys must be made.
inline std::vector<SongRecord> collection()
{
    std::vector<SongRecord> records;
    records.reserve(kSongs);
    for (int i = 0; i < kSongs; ++i) {
        const int artist = static_cast<int>(static_cast<long long>(i) * kArtists / kSongs);
        const std::string name = (i % 3 ? "The Artist " : "the artist ") + std::to_string(artist);
        const std::string album = "Album " + std::to_string(i % 7);
        records.push_back(songlist::recordFor("/home/listener/Music/" + name + "/" + album + "/" + name + " - " +
                                              album + " - Song number " + std::to_string(i) + ".mp3"));
    }
    return records;
}

// How long one run takes, in seconds.
inline double secondsOf(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The median time of the runs; `before` runs untimed before each.
template <class F>
double medianSeconds(int runs, F&& run, const std::function<void()>& before = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (before) before();
        times.push_back(secondsOf(run));
    }
    return median(std::move(times));
}

} // namespace mubo::bench
