// Every list command on a full song list (32,767 songs by 5,000 artists), in
// interleaved rounds: each round runs every command once, each after its own
// untimed set-up, and each is reported as the median over the rounds of its
// ratio to that round's display(), which reads the whole song list once as
// each of them must. display itself is set against the least a reader of
// the file must do: one read into a buffer and a memchr split into lines.
//
//   list_commands_bench [--rounds N] [--only TEXT] [FOLDER]
//
// --only runs display and the commands whose label holds the text, as for a profile.
//
// Prints one row a measure, "label<TAB>figure<TAB>goal<TAB>met", in the
// locale taken from the environment.

#include "bench/bench_program.h"
#include "library/songlist.h"
#include "shell/form1.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace mubo;
using namespace mubo::bench;

namespace {

constexpr int kPlaylistEntries = 5000;
constexpr double kGoal = 1.5;         // each command against one display
constexpr double kDisplayGoal = 3.0;  // display against a read and line split

// A playlist of songs spread over the whole collection, so that most artists are ticked.
std::string playlistOf(const std::vector<SongRecord>& records)
{
    std::string out;
    for (int i = 0; i < kPlaylistEntries; ++i)
        out += records[static_cast<std::size_t>(i) * kSongs / kPlaylistEntries].path + "\r\n";
    return out;
}

// The display texts of the collection in a shuffled order, for a sort to put right.
std::vector<std::string> shuffledTexts(const std::vector<SongRecord>& records, int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.emplace_back(songlist::displayText(records[static_cast<std::size_t>(i) * kSongs / count].title));
    std::shuffle(texts.begin(), texts.end(), std::mt19937(5));
    return texts;
}

// One read of the file into a buffer kept from run to run, and its lines
// found with memchr: the floor of any reader of it.
std::size_t readAndSplit(const std::string& file, std::vector<char>& buffer)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t size = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data() + size, buffer.size() - size)) > 0;)
        size += static_cast<std::size_t>(n);
    ::close(fd);
    std::size_t lines = 0;
    for (const char* p = buffer.data(); (p = static_cast<const char*>(std::memchr(p, '\n', size - static_cast<std::size_t>(p - buffer.data()))));
         ++p)
        ++lines;
    return lines;
}

// Every command starts with the disk quiet: one timed right after a command
// that wrote a file (a save, play all) would otherwise wait in its own write
// for the writing that one left behind.
void letTheDiskSettle(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::syncfs(fd);
    ::close(fd);
}

struct Command {
    std::string label;
    std::function<void()> setUp, run;
};

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, ""); // the lists collate as in the program, which takes the locale from the environment
    int rounds = 15;
    std::string only;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
        else base = argv[i];
    }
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
    const std::string songList = form.dataFile(songlist::kFileName);
    const std::string playlistFile = folder + "/bench.m3u";
    const std::string savedFile = folder + "/saved.m3u";
    if (!fs.writeFileAtomic(songList, songlist::encode(records))) return 1;
    if (!fs.writeFileAtomic(playlistFile, playlistOf(records))) return 1;
    const std::vector<std::string> sort5000 = shuffledTexts(records, kPlaylistEntries);
    const std::vector<std::string> sortFull = shuffledTexts(records, ListBox::kMaxEntries);

    form.display();
    const int artist = form.List2.count() / 2;
    const auto finalListOf = [&](const std::vector<std::string>& texts) {
        form.List6.clear();
        form.List6.setVisible(false);
        form.List4.setVisible(true);
        form.List4.clear();
        form.List4.addItems(texts);
    };
    const auto openedPlaylist = [&] {
        dialogs.chosen = playlistFile;
        form.openPlaylist();
    };
    std::vector<char> buffer(std::filesystem::file_size(songList) + 1);
    std::size_t sink = 0;

    std::vector<Command> commands = {
        {"read + memchr line split", {}, [&] { sink += readAndSplit(songList, buffer); }},
        {"display", {}, [&] { form.display(); }},
        {"tick one artist", [&] { form.display(); }, [&] { form.List2.setTicked(artist, true); }},
        {"untick one artist, all ticked",
         [&] {
             form.display();
             form.selectAllArtists();
             form.List2.setListIndex(artist);
         },
         [&] { form.List2.setTicked(artist, false); }},
        {"select all", [&] { form.display(); }, [&] { form.selectAllArtists(); }},
        {"open a 5,000-line playlist", [&] { form.display(); }, openedPlaylist},
        {"save 5,000 entries", [&] { dialogs.chosen = savedFile; }, [&] { form.savePlaylist(); }},
        {"play all of 5,000 entries", {}, [&] { form.picture7Click(); }},
        {"remove every other of 32,767",
         [&] {
             finalListOf(sortFull);
             for (int i = 0; i < form.List4.count(); i += 2) form.List4.setSelected(i, true);
         },
         [&] { form.removeSelectedFinal(); }},
        {"shuffle 32,767", [&] { finalListOf(sortFull); }, [&] { form.shuffleFinalList(); }},
        {"sort 5,000", [&] { finalListOf(sort5000); }, [&] { form.sortFinalList(); }},
        {"sort 32,767", [&] { finalListOf(sortFull); }, [&] { form.sortFinalList(); }},
    };

    std::erase_if(commands, [&](const Command& c) {
        return c.label.find(only) == std::string::npos && c.label != "display" && c.label != "read + memchr line split";
    });
    std::map<std::string, std::vector<double>> seconds, ratios;
    for (int round = 0; round < rounds; ++round) {
        std::map<std::string, double> times;
        for (const Command& c : commands) {
            if (c.setUp) c.setUp();
            letTheDiskSettle(folder);
            times[c.label] = secondsOf(c.run);
        }
        for (const Command& c : commands) {
            seconds[c.label].push_back(times[c.label]);
            ratios[c.label].push_back(times[c.label] / times["display"]);
        }
        ratios["display / read + split"].push_back(times["display"] / times["read + memchr line split"]);
    }

    const char* collation = std::setlocale(LC_COLLATE, nullptr);
    const std::string in = std::string(" (") + (collation ? collation : "?") + ")";
    bool allMet = true;
    const auto row = [&](const std::string& label, double figure, const std::string& unit, double goal) {
        const bool met = figure <= goal;
        allMet = allMet && met;
        std::printf("%s%s\t%.2f%s\t<= %.1f\t%s\n", label.c_str(), in.c_str(), figure, unit.c_str(), goal,
                    met ? "met" : "NOT MET");
    };
    std::printf("display%s\t%.2f ms\t\t\n", in.c_str(), median(seconds["display"]) * 1e3);
    row("display / read + memchr split", median(ratios["display / read + split"]), " x", kDisplayGoal);
    for (const Command& c : commands) {
        if (c.label == "display" || c.label == "read + memchr line split") continue;
        row(c.label + " / display", median(ratios[c.label]), " x", kGoal);
    }
    // A damaged song list with a 50 MB artist field: the window waits for display alone.
    SongRecord damaged = records.front();
    damaged.artist.assign(std::size_t{50} << 20, 'a');
    std::vector<SongRecord> withDamage = records;
    withDamage[withDamage.size() / 2] = damaged;
    if (!fs.writeFileAtomic(songList, songlist::encode(withDamage))) return 1;
    std::vector<double> damagedDisplay;
    for (int round = 0; round < std::min(rounds, 5); ++round) damagedDisplay.push_back(secondsOf([&] { form.display(); }));
    const double damagedMs = median(damagedDisplay) * 1e3;
    const bool damagedMet = damagedMs <= 1000;
    allMet = allMet && damagedMet;
    std::printf("display with a 50 MB artist field%s\t%.1f ms\t<= 1000 ms\t%s\n", in.c_str(), damagedMs,
                damagedMet ? "met" : "NOT MET");

    std::filesystem::remove_all(folder);
    if (form.List4.count() == 0 || sink == 0) return 1;
    return allMet ? 0 : 2;
}
