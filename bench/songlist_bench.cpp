// Writes and reads a full song list (32,767 records) the way the program
// does, and compares each with plain reads and writes of the same bytes.
//
//   songlist_bench [FOLDER]    (default: the system's temporary folder)

#include "library/songlist.h"
#include "platform/posix/posix_filesystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 32767;
constexpr int kRuns = 15;

// The running number keeps every path distinct while artists and albums repeat. Song 1500, for
// example, is by "Artist 0" on "Album 45" (1500 % 97). The first 1,267 artists get 22 songs each
// and the others 21.
std::vector<mubo::SongRecord> fullSongList()
{
    std::vector<mubo::SongRecord> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        const std::string artist = "Artist " + std::to_string(i % 1500);
        const std::string album = "Album " + std::to_string(i % 97);
        std::string path = "/home/ann/Music/" + artist + "/" + album + "/";
        path += artist + " - " + album + " - Song title number " + std::to_string(i) + ".mp3";
        records.push_back(mubo::songlist::recordFor(path));
    }
    return records;
}

// Fastest of kRuns, in milliseconds.
double fastestMs(const std::function<void()>& work)
{
    // Larger than any real time, so the first run always replaces it.
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        work();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// Reads into the caller's buffer, which is never grown: its size on entry is the most that can be
// read. Returns the number of bytes read.
std::size_t plainRead(const std::string& file, std::string& into)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t total = 0;
    // One read may return less than was asked for, so each continues where the last one stopped.
    // End of file (0) and an error (-1) both end the loop.
    for (ssize_t n; (n = ::read(fd, into.data() + total, into.size() - total)) > 0;)
        total += static_cast<std::size_t>(n);
    ::close(fd);
    return total;
}

// Overwrites the file in place, with no second file and no rename, as the floor for
// writeFileAtomic.
void plainWrite(const std::string& file, const std::string& bytes, bool sync)
{
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // write may accept only part of the bytes; the loop goes on from the first one not yet
    // written.
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // With the sync, the time includes waiting for the storage device; without it, the bytes may
    // still be only in the page cache.
    if (sync) ::fsync(fd);
    ::close(fd);
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    const std::string file = (folder / "mubo-bench.kel").string();
    // A second file, so the plain writes never touch the one being read back.
    const std::string plainFile = (folder / "mubo-bench-plain.kel").string();

    mubo::PosixFileSystem fsys;
    const std::vector<mubo::SongRecord> records = fullSongList();
    const std::string bytes = mubo::songlist::encode(records);
    // The spare byte leaves room after the last data byte, so the final read in plainRead really
    // asks for more and meets the end of the file.
    std::string buffer(bytes.size() + 1, '\0');
    std::size_t decoded = 0;

    const double encode = fastestMs([&] { mubo::songlist::encode(records); });
    // Has to run before the reads below, since it creates their file. Encoding is part of the
    // time, as it is of a real save.
    const double write = fastestMs([&] { fsys.writeFileAtomic(file, mubo::songlist::encode(records)); });
    // Keeps the record count of the last run for the check below.
    const double read = fastestMs([&] { decoded = mubo::songlist::decode(*fsys.readFile(file)).size(); });
    const double readOnly = fastestMs([&] { fsys.readFile(file); });
    const double decode = fastestMs([&] { mubo::songlist::decode(bytes); });
    const double rawRead = fastestMs([&] { plainRead(file, buffer); });
    const double rawWrite = fastestMs([&] { plainWrite(plainFile, bytes, false); });
    const double rawWriteSync = fastestMs([&] { plainWrite(plainFile, bytes, true); });
    // Both files go before the check, so the failing exit leaves nothing behind either.
    fs::remove(file);
    fs::remove(plainFile);

    // Compares the number of records only, not their contents.
    if (decoded != records.size()) {
        std::fprintf(stderr, "read back %zu records of %zu\n", decoded, records.size());
        return 1;
    }
    std::printf("Song list of %d records, %.2f MB, fastest of %d runs:\n", kRecords,
                static_cast<double>(bytes.size()) / 1e6, kRuns);
    std::printf("  encode                          %8.2f ms\n", encode);
    std::printf("  decode                          %8.2f ms\n", decode);
    std::printf("  encode + writeFileAtomic        %8.2f ms  (%.1fx plain read, %.2fx plain write + fsync)\n",
                write, write / rawRead, write / rawWriteSync);
    std::printf("  readFile + decode               %8.2f ms  (%.1fx plain read)\n", read, read / rawRead);
    std::printf("  readFile alone                  %8.2f ms  (%.1fx plain read)\n", readOnly, readOnly / rawRead);
    std::printf("  plain read of the same bytes    %8.2f ms\n", rawRead);
    std::printf("  plain write (no fsync)          %8.2f ms\n", rawWrite);
    std::printf("  plain write + fsync             %8.2f ms\n", rawWriteSync);
    return 0;
}
