// Play all of a 5,000-entry final playlist against a full song list (32,767
// records), with a player that plays nothing, reported as a ratio to one
// display() of the same song list in the same run: both read the whole file
// once, and play-all also writes "list.m3u" beside and renames it over.
//
//   playback_bench [FOLDER] [benchmark options]   (default: the system's temporary folder)

#include "bench/bench_program.h"
#include "library/songlist.h"
#include "platform/posix/posix_filesystem.h"
#include "shell/form1.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mubo;
using namespace mubo::bench;

namespace {

constexpr int kFinalEntries = 5000;

// One program on a full song list in a temporary folder, removed at the end.
struct Library {
    std::string folder;
    BenchFileSystem fs;
    BenchDialogs dialogs;
    SilentPlayer player;
    SilentLauncher launcher;
    InlineHost host;
    Platform platform{fs, dialogs, player, launcher, host};
    Form1 form{platform};

    explicit Library(std::string at) : folder(std::move(at)), fs(folder)
    {
        form.appFolder = folder;
        const std::vector<SongRecord> records = collection();
        if (!fs.writeFileAtomic(form.dataFile(songlist::kFileName), songlist::encode(records)))
            throw std::runtime_error("cannot write the song list in " + folder);
        // Entries spread over the whole song list, as a playlist of many artists is.
        for (int i = 0; i < kFinalEntries; ++i)
            form.List4.addItem(std::string(
                songlist::displayText(records[static_cast<std::size_t>(i) * kSongs / kFinalEntries].title)));
        form.List4.setVisible(true);
    }
    ~Library() { std::filesystem::remove_all(folder); }
};

Library* library = nullptr;

void display(benchmark::State& state)
{
    for (auto _ : state) library->form.display();
    state.counters["artists"] = library->form.List2.count();
}

void playAll(benchmark::State& state)
{
    for (auto _ : state) library->form.picture7Click();
    const auto bytes = library->fs.readFile(library->form.dataFile("list.m3u"));
    std::size_t lines = 0;
    if (bytes)
        for (char c : *bytes) lines += c == '\n';
    state.counters["lines"] = static_cast<double>(lines);
    if (library->dialogs.shown > 0) state.SkipWithError("a message was shown");
    if (library->player.opened == 0) state.SkipWithError("the player was not started");
}

BENCHMARK(display)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(playAll)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The console report, and the time of each benchmark kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred) seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const bool folderGiven = argc > 1 && argv[1][0] != '-';
    const fs::path base = folderGiven ? fs::path(argv[1]) : fs::temp_directory_path();
    std::string folder = (base / "mubo-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    Library lib(folder);
    library = &lib;

    if (folderGiven) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.seconds.count("display") && reporter.seconds.count("playAll"))
        std::printf("play all of %d entries / one display of %d songs: %.2f (goal <= 1.5)\n", kFinalEntries, kSongs,
                    reporter.seconds["playAll"] / reporter.seconds["display"]);
    return 0;
}
