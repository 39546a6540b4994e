// Opening and saving a 5,000-entry playlist against a full song list (32,767
// songs by 5,000 artists), and removing every other entry of a full final
// list. Each is reported as a ratio to one display() of the same song list in
// the same run: display reads the whole song list once, as each of these must.
//
//   playlist_bench [FOLDER]    (default: the system's temporary folder)

#include "bench/bench_program.h"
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
using namespace mubo::bench;

namespace {

constexpr int kPlaylistEntries = 5000;
constexpr int kRuns = 21;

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
    return bench::medianSeconds(kRuns, run, before);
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
    // No to the default-playlist question, Yes to overwriting.
    dialogs.answer = [](const std::string& text) {
        return text.find("default") != std::string::npos ? Answer::No : Answer::Yes;
    };
    SilentPlayer player;
    SilentLauncher launcher;
    InlineHost host;
    Platform platform{fs, dialogs, player, launcher, host};
    Form1 form(platform);
    form.appFolder = folder;

    const std::vector<SongRecord> records = collection();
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
    return roundTrip && opened == kPlaylistEntries && dialogs.shown > 0 ? 0 : 1;
}
