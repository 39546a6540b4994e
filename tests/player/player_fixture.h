#pragma once

// A real libmpv player with silent, untimed output on tiny MP3 tones that
// ffmpeg makes once for all tests (a one-second tone plays in milliseconds).

#include "library/songlist.h"
#include "platform/mpv/mpv_player.h"
#include "platform/qt/qt_host.h"
#include "tests/support/patience.h"
#include "tests/support/scenario.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mubo::test {

inline bool haveFfmpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

inline bool makeTone(const std::string& path, int frequency, int seconds = 1)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  QStringLiteral("sine=frequency=%1:duration=%2").arg(frequency).arg(seconds), "-q:a", "9",
                  QString::fromStdString(path)});
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A song of one second, "Band - Short.mp3", and one of two, "Band - Long.mp3",
// made once for a test suite, and the song list that names them.
class ToneSongs {
public:
    static void make()
    {
        if (!haveFfmpeg()) return;
        folder_ = std::make_unique<TempDir>();
        made_ = makeTone(path("Band - Short.mp3"), 440, 1) && makeTone(path("Band - Long.mp3"), 660, 2);
    }
    static void remove() { folder_.reset(); }
    static bool made() { return made_; }
    static std::string path(const std::string& name) { return folder_->path() + "/" + name; }
    static std::string songList()
    {
        return songlist::encode(
            {songlist::recordFor(path("Band - Short.mp3")), songlist::recordFor(path("Band - Long.mp3"))});
    }

private:
    static inline std::unique_ptr<TempDir> folder_;
    static inline bool made_ = false;
};

// A suite on the tone songs: made before its first test, removed after its last.
class ToneSongsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ToneSongs::make(); }
    static void TearDownTestSuite() { ToneSongs::remove(); }
    static std::string song(const std::string& name) { return ToneSongs::path(name); }
};

// Makes the application folder "app" in root, holding the tone songs' list and
// a settings file that only loads it, and makes it the current folder. A test
// skips itself without ffmpeg before it comes here.
inline void makeToneSongsApp(TestFileSystem& fs, const std::string& root)
{
    ASSERT_TRUE(ToneSongs::made()) << "ffmpeg could not make the test songs";
    std::filesystem::create_directories(root + "/app");
    fs.current = root + "/app";
    writeBytes(fs.current + "/mubo.kel", ToneSongs::songList());
    writeBytes(fs.current + "/mubo.ini", SettingsFile().bytes());
}

// Whether this process has the file open, as libmpv has while it plays it.
inline bool processHolds(const std::string& path)
{
    std::error_code error;
    const auto wanted = std::filesystem::canonical(path, error);
    if (error) return false;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(fd.path(), linkError) == wanted) return true;
    }
    return false;
}

// Lets the event loop run until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = kPatienceMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

inline void pump(int milliseconds)
{
    waitUntil([] { return false; }, milliseconds);
}

// What the player reported when a song started.
struct Announced {
    std::string name; // file name of the song
    double duration;
};

class PlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!haveFfmpeg()) return;
        songs_ = std::make_unique<QTemporaryDir>();
        tonesMade_ = makeTone(songPath("first tone.mp3"), 440) && makeTone(songPath("second tone.mp3"), 660) &&
                     makeTone(songPath("third tone.mp3"), 880);
    }
    static void TearDownTestSuite() { songs_.reset(); }

    void SetUp() override
    {
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed; it makes the songs these tests play";
        ASSERT_TRUE(tonesMade_) << "ffmpeg could not make the test songs";
        player = std::make_unique<MpvPlayer>(audio);
        watch(*player);
    }

    // Records every new-stream notification, and runs onAnnounce after it.
    void watch(MpvPlayer& p)
    {
        p.onNewStream([this, &p] {
            announced.push_back({std::filesystem::path(p.currentPath()).filename().string(), p.duration()});
            if (onAnnounce) onAnnounce();
        });
        QObject::connect(&p, &MpvPlayer::songEnded, [this] { ++ended; });
    }

    static std::string songPath(const std::string& name) { return (songs_->path() + "/").toStdString() + name; }
    std::string scratchPath(const std::string& name) const { return (scratch.path() + "/").toStdString() + name; }

    // A playlist as the program writes it: one full path per line, CR LF after each.
    std::string writePlaylist(const std::string& name, const std::vector<std::string>& paths) const
    {
        const std::string path = scratchPath(name);
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : paths) out << line << "\r\n";
        return path;
    }

    std::vector<std::string> announcedNames() const
    {
        std::vector<std::string> names;
        for (const Announced& a : announced) names.push_back(a.name);
        return names;
    }

    bool waitForEnds(int count)
    {
        return waitUntil([&] { return ended >= count; });
    }

    // Untimed unless a test reads, as a song starts, what the player is doing then.
    MpvPlayer::Audio audio = MpvPlayer::Audio::NullUntimed;
    QTemporaryDir scratch;
    std::unique_ptr<MpvPlayer> player;
    std::vector<Announced> announced;
    int ended = 0;
    std::function<void()> onAnnounce;

private:
    static inline std::unique_ptr<QTemporaryDir> songs_;
    static inline bool tonesMade_ = false;
};

// The program's platform on the real player (silent, untimed output), with
// scripted dialogs and a recording launcher. As in the program, the player's
// notifications wait while the host runs a long command.
struct RealPlayerPlatform {
    explicit RealPlayerPlatform(MpvPlayer::Audio audio = MpvPlayer::Audio::NullUntimed) : player(audio)
    {
        player.holdNotificationsWhileBusy(host);
    }

    TestFileSystem fs;
    ScriptedDialogs dialogs;
    MpvPlayer player;
    RecordingLauncher launcher;
    QtHost host;
    Platform platform{fs, dialogs, player, launcher, host};
};

} // namespace mubo::test
