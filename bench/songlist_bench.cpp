// Reading the song list as every command does (the file read and split into
// records, views into one buffer) at 5 MB (a full list of 32,767 songs) and
// at 255 MB (the most the program reads), against the floor of any reader:
// the same file read into a buffer kept from run to run and split into
// lines with memchr. Writing it as a search does, against a plain write.
// Interleaved rounds, medians.
//
//   songlist_bench [--rounds N] [FOLDER]    (default: the system's temporary folder)
//
// Prints one row a measure, "label<TAB>figure<TAB>goal<TAB>met".

#include "bench/bench_program.h"
#include "library/song_index.h"
#include "library/songlist.h"
#include "shell/form1.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace mubo;
using namespace mubo::bench;

namespace {

constexpr double kGoalGBs = 2.0;
constexpr std::size_t kLargeBytes = std::size_t{255} << 20;

std::size_t readAndSplit(const std::string& file, std::vector<char>& buffer)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t size = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data() + size, buffer.size() - size)) > 0;)
        size += static_cast<std::size_t>(n);
    ::close(fd);
    std::size_t lines = 0;
    for (const char* p = buffer.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', size - static_cast<std::size_t>(p - buffer.data()))));
         ++p)
        ++lines;
    return lines;
}

void plainWrite(const std::string& file, const std::string& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

// The collection repeated up to the size: more songs than a list holds, as
// only a damaged or foreign file has, but every record whole.
std::string songListOf(std::size_t size)
{
    const std::string one = songlist::encode(collection());
    std::string out;
    out.reserve(size);
    while (out.size() + one.size() <= size) out += one;
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 9;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else base = argv[i];
    }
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

    const std::string songList = form.dataFile(songlist::kFileName);
    const std::string full = songlist::encode(collection());
    const std::string large = songListOf(kLargeBytes);
    const std::string largeFile = folder + "/large.kel";
    const std::string plainFile = folder + "/plain.kel";
    if (!fs.writeFileAtomic(largeFile, large)) return 1;
    std::vector<char> buffer(large.size() + 1);
    std::size_t sink = 0;

    // The program reads its song list by its own name: the large list takes that name for its runs.
    const auto use = [&](const std::string& file) { std::filesystem::copy_file(file, songList, std::filesystem::copy_options::overwrite_existing); };
    const std::string fullFile = folder + "/full.kel";
    if (!fs.writeFileAtomic(fullFile, full)) return 1;

    std::vector<double> fullRead, fullFloor, largeRead, largeFloor, write, rawWrite;
    for (int round = 0; round < rounds; ++round) {
        use(fullFile);
        fullRead.push_back(secondsOf([&] { sink += form.readSongIndex()->records().size(); }));
        fullFloor.push_back(secondsOf([&] { sink += readAndSplit(songList, buffer); }));
        write.push_back(secondsOf([&] { fs.writeFileAtomic(songList, full); }));
        rawWrite.push_back(secondsOf([&] { plainWrite(plainFile, full); }));
        use(largeFile);
        largeRead.push_back(secondsOf([&] { sink += form.readSongIndex()->records().size(); }));
        largeFloor.push_back(secondsOf([&] { sink += readAndSplit(songList, buffer); }));
    }

    bool allMet = true;
    const auto rate = [&](const char* label, std::size_t bytes, const std::vector<double>& read,
                          const std::vector<double>& floor) {
        const double gbs = static_cast<double>(bytes) / median(read) / 1e9;
        const bool met = gbs >= kGoalGBs;
        allMet = allMet && met;
        std::printf("%s\t%.2f GB/s (%.2f x read + memchr split)\t>= %.1f GB/s\t%s\n", label, gbs,
                    median(read) / median(floor), kGoalGBs, met ? "met" : "NOT MET");
    };
    rate("song-list read, 5 MB", full.size(), fullRead, fullFloor);
    rate("song-list read, 255 MB", large.size(), largeRead, largeFloor);
    std::printf("song-list write (search), 5 MB\t%.2f x plain write + fsync\t\t\n", median(write) / median(rawWrite));
    std::filesystem::remove_all(folder);
    if (sink == 0) return 1;
    return allMet ? 0 : 2;
}
