// Opening and saving a 5,000-entry playlist against a full song list (32,767
// songs by 5,000 artists), and removing every other entry of a full final
// list. Each is reported as a ratio to one display() of the same song list in
// the same run: display reads the whole song list once, as each of these must.
//
//   playlist_bench [FOLDER]    (default: the system's temporary folder)

#include "library/song_index.h"
#include "library/songlist.h"
#include "platform/posix/posix_filesystem.h"
#include "shell/form1.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace mubo;

namespace {

constexpr int kSongs = ListBox::kMaxEntries;
constexpr int kArtists = 5000;
constexpr int kPlaylistEntries = 5000;
constexpr int kRuns = 21;

class BenchFileSystem : public PosixFileSystem {
public:
    explicit BenchFileSystem(std::string folder) : folder_(std::move(folder)) {}
    std::string currentFolder() override { return folder_; }
    std::vector<Drive> drives() override { return {}; }

private:
    std::string folder_;
};

// Chooses the given file in every file dialog; No to the default-playlist
// question, Yes to overwriting.
class BenchDialogs : public Dialogs {
public:
    std::string chosen;
    int messages = 0;
    Answer message(const std::string& text, Buttons, const std::string&) override
    {
        ++messages;
        return text.find("default") != std::string::npos ? Answer::No : Answer::Yes;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> fileDialog(const FileDialogRequest&) override { return chosen; }
    void popup(MenuItem&) override {}
};

class SilentPlayer : public Player {
public:
    void setFileName(const std::string&) override {}
    void stop() override {}
    void open(const std::string&) override {}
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

// Songs grouped by artist folder, as a real collection is.
std::vector<SongRecord> songs()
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

// Songs spread over the whole collection, so that most artists are ticked.
std::string playlistOf(const std::vector<SongRecord>& records)
{
    std::string out;
    for (int i = 0; i < kPlaylistEntries; ++i) out += records[static_cast<std::size_t>(i) * kSongs / kPlaylistEntries].path + "\r\n";
    return out;
}

template <class F>
double medianSeconds(F&& run, const std::function<void()>& before = {})
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        if (before) before();
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, ""); // the lists collate as in the program, which takes the locale from the environment
    const std::filesystem::path base = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    std::string folder = (base / "mubo-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    BenchFileSystem fs(folder);
    BenchDialogs dialogs;
    SilentPlayer player;
    SilentLauncher launcher;
    InlineHost host;
    Platform platform{fs, dialogs, player, launcher, host};
    Form1 form(platform);
    form.appFolder = folder;

    const std::vector<SongRecord> records = songs();
    const std::string playlistFile = folder + "/bench.m3u";
    if (!fs.writeFileAtomic(form.dataFile(songlist::kFileName), songlist::encode(records))) return 1;
    if (!fs.writeFileAtomic(playlistFile, playlistOf(records))) return 1;

    const double display = medianSeconds([&] { form.display(); });
    // What every command that maps entries to files starts with: the song list read into its index.
    const double index = medianSeconds([&] { form.readSongIndex(); });

    dialogs.chosen = playlistFile;
    const double open = medianSeconds([&] { form.openPlaylist(); });
    const int opened = form.activeFinalList().count();
    const int scratch = form.List1.count();
    int artistsTicked = 0;
    for (int i = 0; i < form.List2.count(); ++i) artistsTicked += form.List2.ticked(i) ? 1 : 0;

    const std::string savedFile = folder + "/saved.m3u";
    dialogs.chosen = savedFile;
    const double save = medianSeconds([&] { form.savePlaylist(); });
    const bool roundTrip = *fs.readFile(savedFile) == *fs.readFile(playlistFile);

    const auto fullSelection = [&] {
        form.List6.setVisible(false);
        form.List4.setVisible(true);
        form.List4.clear();
        for (int i = 0; i < ListBox::kMaxEntries; ++i) form.List4.addItem("Song number " + std::to_string(i));
        for (int i = 0; i < ListBox::kMaxEntries; i += 2) form.List4.setSelected(i, true);
    };
    const double removal = medianSeconds([&] { form.removeSelectedFinal(); }, fullSelection);
    const int left = form.List4.count();

    const char* collation = std::setlocale(LC_COLLATE, nullptr);
    std::printf("song list: %d songs, %d artists; collation %s\n", kSongs, form.List2.count(), collation ? collation : "?");
    std::printf("  display                 %8.3f ms\n", display * 1e3);
    std::printf("  readSongIndex alone     %8.3f ms   %.2f x display\n", index * 1e3, index / display);
    std::printf("  open %d-line playlist %8.3f ms   %.2f x display (goal <= 1.5); %d entries, %d artists ticked, "
                "%d scratch songs\n",
                kPlaylistEntries, open * 1e3, open / display, opened, artistsTicked, scratch);
    std::printf("  save %d entries       %8.3f ms   %.2f x display (goal <= 1.5); same bytes as opened: %s\n",
                opened, save * 1e3, save / display, roundTrip ? "yes" : "NO");
    std::printf("  remove every other of %d %8.3f ms   %.2f x display (goal <= 1.5); %d left\n",
                ListBox::kMaxEntries, removal * 1e3, removal / display, left);

    std::filesystem::remove_all(folder);
    return roundTrip && opened == kPlaylistEntries && dialogs.messages > 0 ? 0 : 1;
}
