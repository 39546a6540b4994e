#pragma once

// Test doubles of the platform: a file system whose drives are temporary
// folders, dialogs that record every message and give scripted answers, a
// recording player and launcher, and a host that runs work at once.

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/host.h"
#include "platform/launcher.h"
#include "platform/player.h"
#ifdef _WIN32
#include "platform/win32/win32_filesystem.h"
#else
#include "platform/posix/posix_filesystem.h"
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace mubo::test {

#ifdef _WIN32
using SystemFileSystem = Win32FileSystem;
#else
using SystemFileSystem = PosixFileSystem;
#endif

class TestFileSystem : public SystemFileSystem {
public:
    std::string current;
    std::vector<Drive> table;
    std::vector<std::string> unwritable; // files whose saving fails, as on a full or read-only disk
    std::string currentFolder() override { return current; }
    bool writeFileAtomic(const std::string& path, const std::string& data) override
    {
        for (const std::string& p : unwritable)
            if (p == path) return false;
        return SystemFileSystem::writeFileAtomic(path, data);
    }
    bool replaceFile(const std::string& path, const std::string& data) override
    {
        for (const std::string& p : unwritable)
            if (p == path) return false;
        return SystemFileSystem::replaceFile(path, data);
    }
    std::vector<Drive> drives() override { return table; }
    // Files that can be neither deleted nor moved away, as one in use or without access.
    std::vector<std::string> undeletable;
    bool removeForced(const std::string& path) override
    {
        return !isUndeletable(path) && SystemFileSystem::removeForced(path);
    }
    bool renameFile(const std::string& from, const std::string& to) override
    {
        return !isUndeletable(from) && SystemFileSystem::renameFile(from, to);
    }
    bool isUndeletable(const std::string& path) const
    {
        for (const std::string& p : undeletable)
            if (p == path) return true;
        return false;
    }
    // False for a volume that keeps no short (8.3) names: the short form is then the path itself.
    bool shortNames = true;
    std::string shortPath(const std::string& path) override
    {
        return shortNames ? SystemFileSystem::shortPath(path) : path;
    }
    // Names a folder's listing leaves out, as names the system's text cannot
    // hold exactly are; set before the listing starts.
    std::map<std::string, std::vector<std::string>> leftOut;
    bool readFolder(const std::string& path, FolderEntries& out) override
    {
        if (!SystemFileSystem::readFolder(path, out)) return false;
        if (const auto it = leftOut.find(path); it != leftOut.end()) out.leftOut = it->second;
        return true;
    }
    bool isRootFolder(const std::string& path) override
    {
        for (const Drive& d : table)
            if (d.root() == path) return true;
        return path == "/";
    }
    // Files another program removes just before the program reads them, after
    // any look that found them; each vanishes once.
    std::vector<std::string> vanishBeforeRead;
    std::optional<std::string> readFile(const std::string& path, std::uint64_t limit = kReadLimit) override
    {
        if (const auto it = std::find(vanishBeforeRead.begin(), vanishBeforeRead.end(), path);
            it != vanishBeforeRead.end()) {
            vanishBeforeRead.erase(it);
            std::filesystem::remove(path);
        }
        return SystemFileSystem::readFile(path, limit);
    }
};

struct Message {
    std::string text;
    Buttons buttons;
    std::string title;
    bool operator==(const Message&) const = default;
};

struct InputRequest {
    std::string prompt, title, defaultText;
    bool operator==(const InputRequest&) const = default;
};

class ScriptedDialogs : public Dialogs {
public:
    std::vector<InputRequest> inputRequests; // every input box shown, in order
    std::vector<Message> messages;           // every message box shown, in order
    std::deque<Answer> answers;              // answers to Yes/No boxes; No when none is left
    std::deque<std::optional<std::string>> inputs;
    std::deque<std::optional<std::string>> files;
    std::vector<FileDialogRequest> fileRequests; // every file dialog asked for, in order
    std::vector<std::string> popups;         // names of the popup menus shown
    std::deque<std::string> popupChoices;    // item to click in the next popup; none when empty
    std::function<void()> whileShowing;      // runs while each message box is up, to look at the window behind it

    Answer message(const std::string& text, Buttons buttons, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void popup(MenuItem& menu) override;
    // The texts alone, for short assertions.
    std::vector<std::string> texts() const;
};

class RecordingPlayer : public Player {
public:
    std::vector<std::string> calls;
    double position = 0, length = 0;
    void setFileName(const std::string& path) override { calls.push_back("filename " + path); }
    void stop() override { calls.push_back("stop"); }
    void open(const std::string& path) override { calls.push_back("open " + path); }
    double currentPosition() override { return position; }
    double duration() override { return length; }
    void setSwitch(char which, bool on) override { calls.push_back(std::string(1, which) + (on ? " on" : " off")); }
    void setActivation(bool on) override { calls.push_back(on ? "activate" : "deactivate"); }
    void newStream() { raiseNewStream(); }
};

class RecordingLauncher : public Launcher {
public:
    std::vector<std::vector<std::string>> launched;
    bool starts = true; // false: every program fails to start, as one that exists but cannot run
    bool launch(const std::vector<std::string>& argv, WindowStyle) override
    {
        launched.push_back(argv);
        return starts;
    }
};

class TestHost : public Host {
public:
    bool quitCalled = false;
    int blockingRuns = 0;
    // Runs the work on a worker thread, as the Qt host may, while this thread reports progress.
    bool workOnThread = false;
    void runBlocking(const std::function<void()>& work, const std::function<void()>& progress) override
    {
        ++blockingRuns;
        if (workOnThread) {
            std::atomic<bool> done{false};
            std::thread worker([&] {
                work();
                done = true;
            });
            while (!done) {
                progress();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            worker.join();
        } else {
            work();
        }
        progress();
    }
    void quit() override { quitCalled = true; }
    double screenWidth() override { return 1920 * 15.0; }
    double screenHeight() override { return 1040 * 15.0; }
};

} // namespace mubo::test
