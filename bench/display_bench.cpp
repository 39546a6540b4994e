// Filling the artist list (display) and ticking one artist on a full song
// list: 32,767 songs by 5,000 artists. Each is reported as a ratio to one
// plain read of the song-list file, the least any reader of it must do.

#include "bench/bench_program.h"
#include "library/songlist.h"
#include "platform/posix/posix_filesystem.h"
#include "shell/form1.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace mubo;
using namespace mubo::bench;

namespace {

constexpr int kRuns = 31;

std::string songList() { return songlist::encode(collection()); }

// Drops the file's pages from the page cache, so the next read comes from the disk.
void evict(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

template <class F>
double medianSeconds(F&& run, const std::function<void()>& before = {})
{
    return bench::medianSeconds(kRuns, run, before);
}

} // namespace

// The song list is written in a temporary folder of the given folder (default: the system's).
int main(int argc, char** argv)
{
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

    const std::string file = form.dataFile(songlist::kFileName);
    const std::string bytes = songList();
    if (!fs.writeFileAtomic(file, bytes)) return 1;

    std::size_t sink = 0;
    const double read = medianSeconds([&] { sink += fs.readFile(file)->size(); });
    // A text file read the way programs commonly read one: line by line.
    const double lineRead = medianSeconds([&] {
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) sink += line.size();
    });
    const double display = medianSeconds([&] { form.display(); });
    const int artist = form.List2.count() / 2;
    const double tick = medianSeconds([&] { form.List2.setTicked(artist, true); },
                                      [&] {
                                          form.List2.setTicked(artist, false); // unticks by the same handler
                                          form.List1.clear();
                                      });
    // Every artist ticked: the scratch list then holds every song.
    const double selectAll = medianSeconds([&] { form.selectAllArtists(); }, [&] { form.display(); });
    const int allSongs = form.List1.count();

    // The same from the disk: the file's pages dropped before each run.
    const auto cold = [&] { evict(file); };
    const double coldRead = medianSeconds([&] { sink += fs.readFile(file)->size(); }, cold);
    const double coldDisplay = medianSeconds([&] { form.display(); }, cold);
    const double coldTick = medianSeconds([&] { form.List2.setTicked(artist, true); }, [&] {
        form.List2.setTicked(artist, false);
        form.List1.clear();
        evict(file);
    });

    std::printf("song list: %d songs, %d artists listed, %zu bytes; %d songs per tick\n", kSongs, form.List2.count(),
                bytes.size(), form.List1.count());
    std::printf("from the page cache:\n");
    std::printf("  plain read        %8.3f ms   (the whole file in one buffer)\n", read * 1e3);
    std::printf("  line-by-line read %8.3f ms\n", lineRead * 1e3);
    std::printf("  display           %8.3f ms   %.2f x plain read, %.2f x line-by-line read (goal <= 2)\n",
                display * 1e3, display / read, display / lineRead);
    std::printf("  one artist tick   %8.3f ms   %.2f x plain read, %.2f x line-by-line read (goal <= 2)\n",
                tick * 1e3, tick / read, tick / lineRead);
    std::printf("  select all        %8.3f ms   %.2f x display; %d songs in the scratch list\n", selectAll * 1e3,
                selectAll / display, allSongs);
    std::printf("from the disk (the file's cached pages dropped before each run):\n");
    std::printf("  plain read        %8.3f ms\n", coldRead * 1e3);
    std::printf("  display           %8.3f ms   %.2f x plain read (goal <= 2)\n", coldDisplay * 1e3,
                coldDisplay / coldRead);
    std::printf("  one artist tick   %8.3f ms   %.2f x plain read (goal <= 2)\n", coldTick * 1e3, coldTick / coldRead);

    std::filesystem::remove_all(folder);
    return sink == 0;
}
