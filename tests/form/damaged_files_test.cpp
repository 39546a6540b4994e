// Damaged and odd data files, as a real machine may hold them, through
// start-up and the commands that read them: each ends, says what it refused,
// and leaves every data file as it was.

#include "tests/form/library_fixture.h"
#include "tests/form/prefs_helpers.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <random>

using namespace mubo;
using namespace mubo::test;

namespace {

namespace fs = std::filesystem;

enum class Damage { Fifo, Folder, LinkToDevZero, Truncated, Binary, HugeLine, CrOnly, Bom, NulBytes };

const char* nameOf(Damage d)
{
    switch (d) {
    case Damage::Fifo: return "named pipe";
    case Damage::Folder: return "folder";
    case Damage::LinkToDevZero: return "link to /dev/zero";
    case Damage::Truncated: return "truncated";
    case Damage::Binary: return "binary";
    case Damage::HugeLine: return "50 MB line";
    case Damage::CrOnly: return "CR-only line ends";
    case Damage::Bom: return "byte-order mark";
    case Damage::NulBytes: return "NUL bytes";
    }
    return "";
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string binaryBytes()
{
    std::mt19937 random(7);
    std::string out(4096, '\0');
    for (char& c : out) c = static_cast<char>(random());
    return out;
}

// A 50 MB line, placed where the kind of file has a text field.
std::string withHugeLine(const std::string& good)
{
    const std::string huge(50u << 20, 'x');
    return "\"" + huge + "\"\r\n" + good;
}

// Makes the data file damaged in the given way from a good file of its kind.
void plant(const std::string& path, Damage d, const std::string& good)
{
    switch (d) {
#ifdef _WIN32
    // No pipe or device stands at a file's name on Windows.
    case Damage::Fifo:
    case Damage::LinkToDevZero: FAIL() << "no such damage on Windows";
#else
    case Damage::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); return;
    case Damage::LinkToDevZero: fs::create_symlink("/dev/zero", path); return;
#endif
    case Damage::Folder: fs::create_directory(path); return;
    case Damage::Truncated: writeBytes(path, good.substr(0, good.size() / 2 + 3)); return;
    case Damage::Binary: writeBytes(path, binaryBytes()); return;
    case Damage::HugeLine: writeBytes(path, withHugeLine(good)); return;
    case Damage::CrOnly: writeBytes(path, replaceAll(good, "\r\n", "\r")); return;
    case Damage::Bom: writeBytes(path, "\xEF\xBB\xBF" + good); return;
    case Damage::NulBytes: writeBytes(path, replaceAll(good, "a", std::string("a\0", 2))); return;
    }
}

// What a data file is: its kind and, for a file, its bytes; for a link, its target.
std::string identity(const std::string& path)
{
#ifdef _WIN32
    if (!fs::exists(path)) return "missing";
    if (fs::is_directory(path)) return "folder";
    return "file " + readBytes(path);
#else
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
    if (S_ISFIFO(st.st_mode)) return "pipe";
    if (S_ISDIR(st.st_mode)) return "folder";
    return "file " + readBytes(path);
#endif
}

const std::vector<std::string> kDataFiles = {"mubo.ini", "mubo2.ini", "path.kel", "mubo.kel", "default.m3u",
                                             "list.m3u"};

std::vector<std::string> identities(const Scenario& s)
{
    std::vector<std::string> out;
    for (const std::string& name : kDataFiles) out.push_back(identity(s.appPath(name)));
    return out;
}

// The program refused the file, in so many words.
enum class Outcome {
    Refused,   // the user is told which file was not read; the program goes on without it
    Read,      // read as it is; whatever it holds does not stop the program
};

struct Row {
    std::string file;
    Damage damage;
    Outcome outcome;
};

std::string goodSongList(const TestDrive& d)
{
    return songlist::encode({songlist::recordFor(d.path("Music/Band - Live - Intro.mp3")),
                             songlist::recordFor(d.path("Music/Other - Outro.mp3"))});
}

bool toldRefusal(const Scenario& s, const std::string& file)
{
    const std::string start = "Mubo did not read " + s.appPath(file) + ": ";
    for (const std::string& text : s.dialogs.texts())
        if (text.rfind(start, 0) == 0) return true;
    return false;
}

// Ends the test run rather than letting a blocked open hang it.
class Watchdog {
public:
#ifdef _WIN32
    // Nothing there blocks an open: no pipe stands at a file's name.
    explicit Watchdog(unsigned) {}
#else
    explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
#endif
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// Start-up, then the commands that read the file: ticking and unticking every
// artist, the middle button on the scratch list, and the preferences panel
// opened and cancelled.
void runThrough(Scenario& s)
{
    s.start();
    ASSERT_TRUE(s.form.loaded());
    for (int i = 0; i < s.form.List2.count(); ++i) s.user.tick(s.form.List2, i);
    if (s.form.List1.count() > 0) s.user.click(s.form.List1, 0);
    s.user.press(s.form.List1, MouseButton::Middle);
    for (int i = 0; i < s.form.List2.count(); ++i) s.user.tick(s.form.List2, i);
    s.user.click(s.form.Preferences);
    s.user.click(s.form.cancel);
}

} // namespace

TEST(DamagedDataFiles, EachEndsWithItsOutcomeAndLeavesTheFilesAsTheyWere)
{
    using D = Damage;
    using O = Outcome;
    std::vector<Row> rows = {
        {"mubo.kel", D::Fifo, O::Refused},        {"mubo.kel", D::Folder, O::Refused},
        {"mubo.kel", D::LinkToDevZero, O::Refused}, {"mubo.kel", D::Truncated, O::Read},
        {"mubo.kel", D::Binary, O::Read},         {"mubo.kel", D::HugeLine, O::Read},
        {"mubo.kel", D::CrOnly, O::Read},         {"mubo.kel", D::Bom, O::Read},
        {"mubo.kel", D::NulBytes, O::Read},       {"mubo.ini", D::Fifo, O::Refused},
        {"mubo.ini", D::Folder, O::Refused},      {"mubo.ini", D::LinkToDevZero, O::Refused}, {"mubo.ini", D::Truncated, O::Read},
        {"mubo.ini", D::Binary, O::Read},         {"mubo.ini", D::HugeLine, O::Refused},
        {"mubo.ini", D::CrOnly, O::Read},         {"mubo.ini", D::Bom, O::Read},
        {"mubo.ini", D::NulBytes, O::Read},       {"path.kel", D::Fifo, O::Refused},
        {"path.kel", D::Folder, O::Refused},         {"path.kel", D::LinkToDevZero, O::Refused},
        {"path.kel", D::Binary, O::Read},         {"path.kel", D::HugeLine, O::Refused},
        {"path.kel", D::CrOnly, O::Read},         {"path.kel", D::NulBytes, O::Read},
    };
#ifdef _WIN32
    // Pipes and links to devices are POSIX damages.
    std::erase_if(rows, [](const Row& r) { return r.damage == D::Fifo || r.damage == D::LinkToDevZero; });
#endif
    for (const Row& row : rows) {
        const std::string what = row.file + " as " + nameOf(row.damage);
        SCOPED_TRACE(what);
        Watchdog watchdog(60);
        Scenario s;
        TestDrive& d = s.drive();
        d.file("Music/Band - Live - Intro.mp3").file("Music/Other - Outro.mp3");
        const std::string good = row.file == "mubo.kel"   ? goodSongList(d)
                                 : row.file == "mubo.ini" ? SettingsFile().externalPlayer().bytes()
                                                          : prefs::lines({prefs::quoted("/opt/Amp/winamp.exe")});
        for (const auto& [name, bytes] : {std::pair{"mubo.ini", SettingsFile().externalPlayer().bytes()},
                                          {"mubo.kel", goodSongList(d)},
                                          {"path.kel", prefs::lines({prefs::quoted("/opt/Amp/winamp.exe")})}})
            if (name != row.file) s.writeFile(name, bytes);
        plant(s.appPath(row.file), row.damage, good);
        const std::vector<std::string> before = identities(s);

        runThrough(s);

        EXPECT_TRUE(s.program.running());
        EXPECT_EQ(toldRefusal(s, row.file), row.outcome == O::Refused) << ::testing::PrintToString(s.dialogs.texts());
        EXPECT_EQ(identities(s), before) << "nothing was saved, so every data file is as it was";
        if (row.file != "mubo.kel") {
            EXPECT_EQ(s.form.List2.count(), 2) << "the song list is read whatever the settings file holds";
        }
    }
}

TEST(DamagedDataFiles, ARefusedSongListCountsAsMissingForTheArtistList)
{
    Scenario s;
    s.writeFile("mubo.ini", SettingsFile().bytes());
#ifdef _WIN32
    fs::create_directory(s.appPath("mubo.kel")); // no pipe stands at a file's name there
#else
    ASSERT_EQ(::mkfifo(s.appPath("mubo.kel").c_str(), 0600), 0);
#endif
    s.start();
    const std::string refusal = "Mubo did not read " + s.appPath("mubo.kel") + ": it is not an ordinary file.";
    std::vector<std::string> told = s.dialogs.texts();
    ASSERT_GE(told.size(), 3u);
    told.resize(3);
    EXPECT_EQ(told,
              (std::vector<std::string>{refusal, kMissingListMessage, kNoSongsMessage}));
    EXPECT_EQ(s.form.List2.count(), 0);
}

#ifndef _WIN32
// A symbolic link to a device: POSIX only.
TEST(DamagedDataFiles, ASettingsFileThatIsNoFileStartsWithTheDefaultColoursAndSaysSo)
{
    Scenario s;
    s.drive().file("Music/Band - Intro.mp3");
    fs::create_symlink("/dev/zero", s.appPath("mubo.ini"));
    s.writeFile("mubo.kel", songlist::encode({songlist::recordFor(s.drives().front().path("Music/Band - Intro.mp3"))}));
    s.start();
    EXPECT_EQ(s.dialogs.texts().front(),
              "Mubo did not read " + s.appPath("mubo.ini") + ": it is not an ordinary file.");
    EXPECT_EQ(s.form.List2.count(), 1);
    // Accepting the preferences replaces the link with a real settings file; /dev/zero is untouched.
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Command5);
    EXPECT_FALSE(fs::is_symlink(s.appPath("mubo.ini")));
    EXPECT_EQ(s.readFile("mubo.ini").substr(0, 3), "0\r\n");
}
#endif

// A field longer than any search writes leaves its record out of every list,
// and display says so; a field at the limit is read as any other.
TEST(DamagedDataFiles, ARecordWithAFieldOverTheLimitIsLeftOutAndDisplaySaysSo)
{
    struct Case {
        std::size_t artistLength;
        bool leftOut;
    };
    for (const Case c : {Case{songlist::kMaxFieldLength, false}, Case{songlist::kMaxFieldLength + 1, true},
                         Case{std::size_t{50} << 20, true}}) {
        SCOPED_TRACE(c.artistLength);
        Scenario s;
        TestDrive& d = s.drive();
        const std::string longArtist(c.artistLength, 'x');
        SongRecord damaged = songlist::recordFor(d.path("Music/Long - Take.mp3"));
        damaged.artist = longArtist;
        s.writeFile("mubo.ini", SettingsFile().bytes());
        s.writeFile(songlist::kFileName, songlist::encode({songlist::recordFor(d.path("Music/Band - Live - Intro.mp3")),
                                                           damaged, songlist::recordFor(d.path("Music/Other - Outro.mp3"))}));
        s.start();

        // Compared by size: a failure would print the long text whole.
        ASSERT_EQ(s.form.List2.count(), c.leftOut ? 2 : 3);
        EXPECT_EQ(s.form.List2.text(0), "BAND");
        EXPECT_EQ(s.form.List2.text(1), "OTHER");
        if (!c.leftOut) {
            EXPECT_EQ(s.form.List2.text(2), std::string(c.artistLength, 'X'));
        }
        const std::string told = "Mubo left out 1 song of the song list " + s.appPath(songlist::kFileName) +
                                 ": it has a field longer than 65536 characters, which no search writes. A new "
                                 "search writes the song list anew.";
        EXPECT_EQ(s.dialogs.texts(), c.leftOut ? std::vector<std::string>{told} : std::vector<std::string>{});

        s.user.tick(s.form.List2, 1); // OTHER, read past the damaged record
        EXPECT_EQ(entries(s.form.List1), (std::vector<std::string>{" Outro"}));
    }
}

TEST(DamagedDataFiles, TheMessageCountsTheSongsLeftOut)
{
    EXPECT_EQ(songlist::leftOutMessage(3, "/data/mubo.kel"),
              "Mubo left out 3 songs of the song list /data/mubo.kel: they have a field longer than 65536 characters, "
              "which no search writes. A new search writes the song list anew.");
}

// Read as one field, too long for a record: the record after it is read as written.
TEST(DamagedDataFiles, AQuotedFieldFullOfLineEndsReadsAsOneField)
{
    const std::string field(120u << 20, '\n');
    const std::string bytes = "\"" + field + "\"\r\n\"Band\"\r\n\" mid \"\r\n\" Song.mp3\"\r\n" +
                              songlist::encode({{"/m/y.mp3", "Other", " mid ", " Outro.mp3"}});
    const std::vector<SongRecord> records = songlist::decode(bytes);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].title, " Outro.mp3");
}
