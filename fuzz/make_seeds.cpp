// Writes the seeds of the fuzz targets with the program's own writers:
//
//   make_seeds FOLDER     (makes FOLDER/songlist, settings, mounts, startup,
//                          playlist_open, m3u_lines)

#include "fuzz/fuzz_input.h"
#include "fuzz/playlist_songs.h"
#include "library/songlist.h"
#include "playlists/m3u.h"
#include "prefs/field_syntax.h"
#include "prefs/settings_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" and raw bytes of a seed as they are on every platform. A seed
// already there under the same number is overwritten.
void writeSeed(const fs::path& folder, int n, const std::string& bytes)
{
    fs::create_directories(folder);
    std::ofstream(folder / ("seed-" + std::to_string(n)), std::ios::binary) << bytes;
}

// Three lists: an empty one, one record and all eight records.
std::vector<std::string> songLists()
{
    using mubo::songlist::recordFor;
    // The paths vary what a record is made from: no " - " at all, one, several, nothing before the
    // dash, dots inside a name, and an extension in mixed case.
    const std::vector<std::string> paths = {
        "/home/ann/Music/Band - Live - Intro.mp3", "/home/ann/Music/Band - Intro.mp3",
        "/home/ann/Music/Title.mp3",                "/home/ann/Music/A - B - C - D.mp3",
        "/media/usb/No. 5 - Song.mp3",              "/media/usb/band - Vol. 2.mp3",
        "/media/usb/- Nobody.mp3",                  "/srv/x/Other - Outro.Mp3"};
    std::vector<mubo::SongRecord> all;
    for (const std::string& p : paths) all.push_back(recordFor(p));
    return {"", mubo::songlist::encode({all.front()}), mubo::songlist::encode(all)};
}

// Seven seeds: three forms for each of the two preference sets, then the path file. Each form is
// made by parsing the one before it, so the later forms hold what survives a read and not simply
// the fields set here.
std::vector<std::string> settingsFiles()
{
    using namespace mubo;
    PreferenceFields scan{1, false, true, "/:/home:", 0, 1};
    PreferenceFields load{0, true, false, "", 0, 0};
    const std::array<Colour, 6> colours{16777215, 0, 16777215, 0, 16777215, 0};
    std::vector<std::string> out;
    for (const PreferenceFields& p : {scan, load}) {
        const std::string six = formatPreferences(p);
        out.push_back(six);
        const std::string twin = formatTwin(carriedPreferences(parseSettings(six)), colours);
        out.push_back(twin);
        out.push_back(formatRebuilt(parseSettings(twin)));
    }
    out.push_back(formatText("/opt/Players/Amp/winamp.exe")); // path.kel
    return out;
}

// Two tables: a fixed one, the same on every run, and the one of the machine that runs this.
std::vector<std::string> mountTables()
{
    // Besides plain disks it has a network share, kernel and memory file systems, a second mount
    // of device 8:2 with a root other than "/", and a mount point whose space is written as the
    // escape \040.
    std::vector<std::string> out = {
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "23 22 8:17 / /media/usb rw,nosuid - vfat /dev/sdb1 rw\n"
        "24 22 0:21 / /proc rw - proc proc rw\n"
        "25 22 0:40 / /tmp rw - tmpfs tmpfs rw\n"
        "26 22 0:50 / /mnt/share rw - nfs4 server:/share rw\n"
        "27 22 8:2 /home /srv/home rw - ext4 /dev/sda2 rw\n"
        "28 22 11:0 / /media/cd\\040rom ro - iso9660 /dev/sr0 ro\n"};
    // Where this file cannot be opened, the iterators yield nothing and the seed is empty.
    std::ifstream own("/proc/self/mountinfo", std::ios::binary);
    out.emplace_back(std::istreambuf_iterator<char>(own), std::istreambuf_iterator<char>());
    return out;
}

// Playlists as this program saves them, and as other programs write them:
// an extended-format header with its information lines, a byte-order mark,
// LF line ends, and lines no song record has.
std::vector<std::string> playlists()
{
    using mubo::fuzz::kPlaylistSongs;
    const std::string all = mubo::m3u::encode(kPlaylistSongs);
    // Out of order and with one song twice, so repeated entries are covered too.
    const std::string some = mubo::m3u::encode({kPlaylistSongs[2], kPlaylistSongs[0], kPlaylistSongs[2]});
    std::string extended = "#EXTM3U\r\n";
    for (const std::string& p : kPlaylistSongs) extended += "#EXTINF:123,Artist - Title\r\n" + p + "\r\n";
    std::string lf;
    for (const std::string& p : kPlaylistSongs) lf += p + "\n";
    // The last playlist mixes a relative path and a song that is not in the list with one that is.
    return {"",   all, some, extended, "\xEF\xBB\xBF" + all, lf,
            mubo::m3u::encode({"relative/Alpha - One.mp3", "/m/Missing - Song.mp3", kPlaylistSongs[1]})};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    // One counter runs through all folders, so numbers do not start again in each: the lists take
    // 0 to 2, the settings 3 to 9, the mount tables 10 and 11.
    int n = 0;
    const std::vector<std::string> lists = songLists(), settings = settingsFiles();
    for (const std::string& s : lists) writeSeed(root / "songlist_fuzz", n++, s);
    for (const std::string& s : settings) writeSeed(root / "settings_fuzz", n++, s);
    for (const std::string& s : mountTables()) writeSeed(root / "mounts_fuzz", n++, s);
    // Every settings seed is paired with every song list, 7 x 3 = 21 seeds, joined by the
    // separator the start-up target splits at.
    for (const std::string& ini : settings)
        for (const std::string& kel : lists)
            writeSeed(root / "startup_fuzz", n++, ini + std::string(mubo::fuzz::kFileSeparator) + kel);
    for (const std::string& p : playlists()) {
        // The same bytes go to both playlist targets, under consecutive numbers.
        writeSeed(root / "playlist_open_fuzz", n++, p);
        writeSeed(root / "m3u_lines_fuzz", n++, p);
    }
    return 0;
}
