// The Open command on a playlist of any bytes, against a small song list:
// the final playlist it builds, saved and opened again, is the same list,
// and neither command touches the data files.

#include "fuzz/playlist_songs.h"
#include "library/songlist.h"
#include "tests/support/scenario.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace mubo;

// Written as the settings before the start and compared byte for byte at the end, so it must stay
// one constant.
const std::string kLoadOnly =
    test::crlf({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0", "16777215", "0", "16777215", "0", "16777215", "\"0\""});

std::vector<std::string> entriesOf(const ListBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.text(i));
    return out;
}

// The path is queued before the click, because the command asks for its file while the click is
// being handled.
void open(test::Scenario& s, const std::string& path)
{
    s.dialogs.files.push_back(path);
    s.user.click(s.form.open);
}

// Aborts directly, unlike assert, so the checks also hold in builds that define NDEBUG.
void check(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

// Every input gets its own Scenario, so no list or file carries over from the run before. Both
// data files must be written before start(), which loads them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    test::Scenario s;
    std::vector<SongRecord> records;
    for (const std::string& p : fuzz::kPlaylistSongs) records.push_back(songlist::recordFor(p));
    const std::string songList = songlist::encode(records);
    s.writeFile(songlist::kFileName, songList);
    s.writeFile("mubo.ini", kLoadOnly);
    s.start();
    check(s.form.loaded());

    const std::string opened = s.root.path() + "/fuzzed.m3u";
    test::writeBytes(opened, std::string(reinterpret_cast<const char*>(data), size));
    open(s, opened);
    // A copy of the texts, as the second open changes the list it was read from.
    const std::vector<std::string> first = entriesOf(s.form.activeFinalList());
    check(s.form.List3.count() >= static_cast<int>(first.size()));

    const std::string saved = s.root.path() + "/saved.m3u";
    // The answer and the file name must both be waiting before Save is clicked.
    s.dialogs.answers.push_back(Answer::No);
    s.dialogs.files.push_back(saved);
    s.user.click(s.form.save);
    open(s, saved);
    // Order and repeated entries count as well, since whole vectors are compared.
    check(entriesOf(s.form.activeFinalList()) == first);
    check(s.readFile(songlist::kFileName) == songList && s.readFile("mubo.ini") == kLoadOnly);
    return 0;
}
