/*
 * Plays a seeded random user against the whole program and reports the first rule it breaks. The
 * constructor builds drives, songs, settings and playlists inside one folder tree, plus a canary
 * folder beside it. run then starts the program and, for each action, queues dialog answers, draws
 * a weighted entry from the table made by actions, performs it and has brokenRule check lists,
 * files, player calls and launches. Drawing goes through random_, so the sequence and number of
 * draws are part of what a seed means. The rules remember what they saw last (lastSongList_,
 * playlistsSeen_ and the two checked counters), so changes made by the session itself must be
 * recorded there as well.
 */
#include "tests/form/random_session.h"

#include "library/songlist.h"
#include "playlists/m3u.h"
#include "prefs/field_syntax.h"
#include "tests/support/reference_order.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace mubo::test {

namespace {

namespace fs = std::filesystem;

// The names cover awkward cases: a lower-case artist among capitalised ones, a byte outside ASCII,
// outer spaces, and a title that itself contains " - ". Repeated entries are weights: "Intro" is
// drawn twice as often as another title, and half of the drawn extensions are the plain ".mp3".
const std::vector<std::string> kArtists = {"Band", "Other", "Alpha", "beta", "No. 5", "Caf\xE9", "  Spaced "};
const std::vector<std::string> kTitles = {"Intro", "Outro", "Live - Song", "Ballad", "Vol. 2", "Nobody", "Intro"};
const std::vector<std::string> kExtensions = {".mp3", ".mp3", ".MP3", ".Mp3"};
// An empty entry puts the file directly in the drive's root. Callers test for it so that the name
// does not begin with a slash.
const std::vector<std::string> kFolders = {"Music", "Music/Live", "Other/Deep/Er", ""};
// These mix names with, without and with a different extension. Only those that isPlaylistName
// accepts are checked by the playlist rules, and "foreign.m3u" is already on disk when the session
// starts.
const std::vector<std::string> kPlaylistNames = {"one.m3u", "two", "Three.M3U", "four.txt", "five.m3u", "foreign.m3u"};

// What a person may type into an input box: names, nothing, spaces, folder
// parts, a name too long for any file system.
const std::vector<std::string> kInputs = {
    "Band - Renamed", "New - Song - Title", "", "   ", "..", "a/b", "../Up - One", "Caf\xE9 - X",
    "Intro", std::string(300, 'n'), "Other - Outro"};

// A key press needs both values: 'D' appears twice with the same code but different characters,
// and keyInList recognises its popup key by the character alone.
struct Key {
    int code, character;
    const char* label;
};
const std::vector<Key> kKeys = {
    {'Q', 'q', "q"}, {'W', 'w', "w"}, {'Z', 'z', "z"}, {'X', 'x', "x"}, {'C', 'c', "c"}, {'V', 'v', "v"},
    {'D', 'D', "D"}, {'D', 'd', "d"}, {'Z', 'Z', "Z"}, {key::Space, ' ', "Space"}, {key::Enter, 13, "Enter"},
    {key::Escape, 27, "Esc"}, {8, 8, "Backspace"}, {key::Up, 0, "Up"}, {key::Down, 0, "Down"},
    {key::Home, 0, "Home"}, {key::End, 0, "End"}, {key::PageUp, 0, "PageUp"}, {key::PageDown, 0, "PageDown"}};

// Looks at the last three characters only, without the dot, and folds just A to Z, so the result
// does not depend on the locale.
bool endsInMp3(const std::string& name)
{
    if (name.size() < 3) return false;
    std::string end = name.substr(name.size() - 3);
    for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == "mp3";
}

// Unlike endsInMp3 this includes the dot, so "Three.M3U" passes while "two" and "four.txt" do not.
bool isPlaylistName(const std::string& name)
{
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".m3u";
}

// Counts by reading until FieldReader reports no further field; the contents of the fields are
// ignored.
int fieldCount(const std::string& bytes)
{
    FieldReader reader(bytes);
    Field f;
    int n = 0;
    while (reader.next(f)) ++n;
    return n;
}

// Keeps the first 100 bytes, so one long message cannot swamp the report. A 300-byte text becomes
// 103 bytes with the dots.
std::string shortened(const std::string& text)
{
    return text.size() > 100 ? text.substr(0, 100) + "..." : text;
}

} // namespace

// Accepts three forms: "3,7" gives 3 and 7, "5-8" gives 5, 6, 7 and 8, and a lone "4" gives 1 to
// 4. The comma is looked for first, so a text with a comma is not treated as a range. "0" gives an
// empty list, and text without a leading number makes std::stoul throw.
std::vector<unsigned> parseSeeds(const std::string& text)
{
    std::vector<unsigned> out;
    if (text.find(',') != std::string::npos) {
        std::stringstream parts(text);
        for (std::string part; std::getline(parts, part, ',');) out.push_back(static_cast<unsigned>(std::stoul(part)));
    } else if (const auto dash = text.find('-'); dash != std::string::npos) {
        const unsigned first = static_cast<unsigned>(std::stoul(text.substr(0, dash)));
        const unsigned last = static_cast<unsigned>(std::stoul(text.substr(dash + 1)));
        for (unsigned s = first; s <= last; ++s) out.push_back(s);
    } else {
        const unsigned count = static_cast<unsigned>(std::stoul(text));
        for (unsigned s = 1; s <= count; ++s) out.push_back(s);
    }
    return out;
}

// The order matters: the canary files must exist before their snapshot is taken, and tree_ must be
// set before makeDrives, which builds paths from it.
RandomSession::RandomSession(unsigned seed) : seed_(seed), random_(seed), s_(std::make_unique<Scenario>())
{
    // Normalised once here because insideTree normalises the path it is given and then compares
    // plain text; both sides must be in the same form.
    tree_ = fs::path(s_->root.path()).lexically_normal().string();
    // The canary's path begins with the very characters of tree_, which makes it a sibling that a
    // careless prefix comparison would take for part of the tree.
    canary_ = tree_ + "-Canary";
    writeBytes(joinPath(canary_, "Canary - Song.mp3"), "canary song");
    writeBytes(joinPath(canary_, "canary.m3u"), joinPath(canary_, "Canary - Song.mp3") + "\r\n");
    canaryFiles_ = snapshot(canary_);
    makeDrives();
}

RandomSession::~RandomSession()
{
    // The canary lies outside the tree and is removed separately. Passing an error code makes a
    // failed removal go unreported instead of throwing from a destructor.
    std::error_code ec;
    fs::remove_all(canary_, ec);
}

// ---- the world ------------------------------------------------------------

void RandomSession::makeDrives()
{
    Scenario& s = *s_;
    // Each drive receives 4 to 11 songs, since below(8) yields 0 to 7. The count is drawn once, in
    // the loop's initialiser.
    TestDrive& fixed = s.drive(DriveType::Fixed);
    TestDrive& removable = s.drive(DriveType::Removable);
    for (TestDrive* d : {&fixed, &removable})
        for (int i = 0, n = 4 + below(8); i < n; ++i) makeSong(*d);
    // Covers: one title sung by several artists, in several folders.
    for (int i = 0, n = 2 + below(3); i < n; ++i) {
        // The artist is taken by index, not drawn, so the 2 to 4 covers have different artists.
        // With at most four covers the index stays within kArtists.
        const std::string& folder = kFolders[static_cast<std::size_t>(below(static_cast<int>(kFolders.size())))];
        const std::string name = kArtists[static_cast<std::size_t>(i)] + " - Hallelujah.mp3";
        (chance(50) ? fixed : removable).file(folder.empty() ? name : folder + "/" + name, "ID3 cover bytes");
    }
    fixed.file("Amp/winamp.exe", "not a real program");
    fs::create_directories(joinPath(tree_, "Playlists"));

    // front needs a non-empty list, which the songs made above provide.
    const std::string someSong = songFiles().front();
    const std::string foreign = joinPath(joinPath(tree_, "Playlists"), "foreign.m3u");
    // Deliberately unlike the program's own playlists: a byte order mark, comment lines, one line
    // ended by LF alone and a relative name.
    writeBytes(foreign, "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:12,Somebody - Song\r\n" + someSong + "\nrelative.mp3\r\n");
    // Listing it in planted_ exempts it from the playlist rules, which its format and its relative
    // entry would break.
    planted_.push_back(foreign);

    // The start either searches the drives or loads a ready song list. The choice must match the
    // files written below: the list file is made only when there is no scan.
    const bool scan = chance(50), winamp = chance(20), compact = chance(10);
    const std::string drives = fixed.root() + ":" + removable.root() + ":";
    SettingsFile settings;
    if (scan) settings.searchAtStart(drives);
    else settings.drives(drives);
    s.writeFile("mubo.ini", settings.externalPlayer(winamp).compactStart(compact).bytes());
    if (winamp) s.writeFile("path.kel", formatText(fixed.path("Amp/winamp.exe")));
    if (!scan) {
        std::vector<SongRecord> records;
        for (const std::string& p : songFiles()) records.push_back(songlist::recordFor(p));
        s.writeFile(songlist::kFileName, songlist::encode(records));
    }
    // This one is not in planted_, so it must satisfy dataFileRules from the start. Going through
    // m3u::encode with a song from the tree ensures that.
    if (chance(50)) s.writeFile("default.m3u", m3u::encode({someSong}));
    // The baseline for dataFileRules: a list written here by the session is not examined as the
    // program's output until its bytes change.
    lastSongList_ = s.hasFile(songlist::kFileName) ? s.readFile(songlist::kFileName) : "";
    log_.push_back(std::string("start: ") + (scan ? "scan" : "load") + (winamp ? ", Winamp" : "") +
                   (compact ? ", compact start" : ""));
}

// One song in six has only a title, one in six an empty artist before the dash, and the other four
// an artist and a title.
void RandomSession::makeSong(TestDrive& d)
{
    std::string name;
    switch (below(6)) {
    case 0: name = kTitles[static_cast<std::size_t>(below(static_cast<int>(kTitles.size())))]; break;
    case 1: name = "- " + kTitles[static_cast<std::size_t>(below(static_cast<int>(kTitles.size())))]; break;
    default:
        name = kArtists[static_cast<std::size_t>(below(static_cast<int>(kArtists.size())))] + " - " +
               kTitles[static_cast<std::size_t>(below(static_cast<int>(kTitles.size())))];
    }
    // The number runs 0, 1, 2, 3 and starts again, so equal names turn up in different folders,
    // and a later song can land on the path of an earlier one.
    name += " " + std::to_string(songsMade_++ % 4) + kExtensions[static_cast<std::size_t>(below(4))];
    const std::string& folder = kFolders[static_cast<std::size_t>(below(static_cast<int>(kFolders.size())))];
    d.file(folder.empty() ? name : folder + "/" + name, "ID3 song bytes");
}

// Returns full paths of regular files at any depth. A missing or unreadable folder gives an empty
// or shorter list instead of an exception, because errors go to ec and end the walk.
std::vector<std::string> RandomSession::filesBelow(const std::string& folder) const
{
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(it->path().string());
    std::sort(out.begin(), out.end()); // the order of the folder listing must not decide what is drawn
    return out;
}

// Keeps the drives in their own order with sorted paths within each, so an index drawn from the
// result means the same file when a seed is repeated. The canary is not on a drive and cannot be
// picked.
std::vector<std::string> RandomSession::songFiles() const
{
    std::vector<std::string> out;
    for (const TestDrive& d : s_->drives())
        for (const std::string& p : filesBelow(d.root()))
            if (endsInMp3(p)) out.push_back(p);
    return out;
}

// Maps each path to its full bytes, so comparing two snapshots reveals added, removed and altered
// files alike.
std::map<std::string, std::string> RandomSession::snapshot(const std::string& folder) const
{
    std::map<std::string, std::string> out;
    for (const std::string& p : filesBelow(folder)) out[p] = readBytes(p);
    return out;
}

// ---- what a person can reach ------------------------------------------------

bool RandomSession::coveredByPanel(const Control& c, double x, double y) const
{
    // Panels lie above every other control; a later panel above an earlier one.
    const std::vector<Control*>& all = s_->form.controls();
    // For a control that sits in no frame this is end(), and then every visible frame counts as
    // lying above it. For one inside a frame, only frames later in the list can cover it.
    const auto own = std::find(all.begin(), all.end(), c.container());
    for (auto it = all.begin(); it != all.end(); ++it) {
        const Control& f = **it;
        if (f.kind() != Kind::Frame || !f.visible() || &f == c.container()) continue;
        if (own != all.end() && it < own) continue;
        // The right and bottom edges do not belong to the panel: one with left 10 and width 20
        // covers x from 10 up to, but not including, 30.
        if (x >= f.left() && x < f.left() + f.width() && y >= f.top() && y < f.top() + f.height()) return true;
    }
    return false;
}

// Judges a control by its centre point. Positions inside a frame are relative to it, so the
// frame's corner is added first: a frame at left 100 holding a control at left 20 with width 40
// gives x = 140. A control whose centre is hidden counts as out of reach even if an edge still
// shows.
bool RandomSession::reachable(const Control& c) const
{
    const Form1& form = s_->form;
    if (!form.loaded() || form.state() == WindowState::Minimized || !c.visible() || !c.enabled()) return false;
    double left = c.left(), top = c.top();
    if (const Control* frame = c.container()) {
        if (!frame->visible()) return false;
        left += frame->left();
        top += frame->top();
    }
    const double x = left + c.width() / 2, y = top + c.height() / 2;
    if (x >= form.innerWidth() || y >= form.innerHeight()) return false; // outside the compact window
    return !coveredByPanel(c, x, y);
}

// Both the item and its top menu must be visible and enabled. An item found under no top menu,
// such as a top menu itself, is not reachable.
bool RandomSession::reachable(const MenuItem& item) const
{
    const Form1& form = s_->form;
    if (!form.loaded() || form.state() == WindowState::Minimized || !item.visible() || !item.enabled()) return false;
    for (const MenuItem* top : form.menuBar())
        for (const MenuItem* i : top->items())
            if (i == &item) return top->visible() && top->enabled();
    return false;
}

// ---- drawing ----------------------------------------------------------------

int RandomSession::below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }
// below(100) gives 0 to 99, so chance(0) never holds and chance(100) always does.
bool RandomSession::chance(int percent) { return below(100) < percent; }

// Out of eight draws, one cancels, one names each of the two playlists in the program's folder,
// and the remaining five choose a name in Playlists.
std::optional<std::string> RandomSession::randomFileAnswer()
{
    switch (below(8)) {
    case 0: return std::nullopt; // cancelled
    case 1: return s_->appPath("default.m3u");
    case 2: return s_->appPath("list.m3u");
    default: return joinPath(joinPath(tree_, "Playlists"), kPlaylistNames[static_cast<std::size_t>(below(static_cast<int>(kPlaylistNames.size())))]);
    }
}

std::string RandomSession::randomInput() { return kInputs[static_cast<std::size_t>(below(static_cast<int>(kInputs.size())))]; }

// Empties what the last action left over, then queues fresh answers, so a dialog cannot receive a
// reply meant for an earlier one. Clearing messages also lets run log only what the current action
// said. popupChoices stays empty here; keyInList and popupOnList fill it, as the choice depends on
// the list they pick.
void RandomSession::scriptDialogs()
{
    ScriptedDialogs& d = s_->dialogs;
    d.answers.clear();
    d.inputs.clear();
    d.files.clear();
    d.popupChoices.clear();
    d.messages.clear();
    d.inputRequests.clear();
    d.fileRequests.clear();
    d.popups.clear();
    for (int i = 0; i < 4; ++i) d.answers.push_back(chance(50) ? Answer::Yes : Answer::No);
    // A missing value, one time in ten, is different from the empty string that kInputs can also
    // supply.
    for (int i = 0; i < 2; ++i) d.inputs.push_back(chance(10) ? std::nullopt : std::optional<std::string>(randomInput()));
    for (int i = 0; i < 3; ++i) d.files.push_back(randomFileAnswer());
}

// ---- the actions ------------------------------------------------------------

bool RandomSession::onList(const std::function<void(ListBox&, int)>& what, const char* verb, bool needsEntry)
{
    Form1& f = s_->form;
    const bool boxes = std::string(verb) == "tick";
    std::vector<ListBox*> lists;
    for (ListBox* l : {&f.List1, &f.List2, &f.List4, &f.List6, &f.List5, &f.List7})
        if (reachable(*l) && (!needsEntry || l->count() > 0) && (!boxes || l->style() == ListStyle::CheckBox))
            lists.push_back(l);
    if (lists.empty()) return false;
    ListBox& l = pickOf(lists);
    const int entry = l.count() > 0 ? below(l.count()) : 0;
    // Logged before acting, so the report still names the action if it throws.
    log_.push_back(std::string(verb) + " " + l.name() + " #" + std::to_string(entry) +
                   (l.count() > 0 ? " \"" + std::string(l.text(entry)) + "\"" : ""));
    what(l, entry);
    return true;
}

bool RandomSession::keyInList()
{
    Form1& f = s_->form;
    std::vector<ListBox*> lists;
    for (ListBox* l : {&f.List1, &f.List2, &f.List4, &f.List6})
        if (reachable(*l)) lists.push_back(l);
    if (lists.empty()) return false;
    ListBox& l = pickOf(lists);
    const Key& k = kKeys[static_cast<std::size_t>(below(static_cast<int>(kKeys.size())))];
    // The choice must be queued before the key is sent. It comes from popy for List1 and from pop
    // for the others, List2 included, whereas popupOnList uses pop3 for List2.
    if (k.character == 'v') {
        MenuItem& popup = &l == &f.List1 ? f.popy : f.pop;
        if (!popup.items().empty()) s_->dialogs.popupChoices.push_back(pickOf(popup.items()).name());
    }
    // The index logged is the one before focus is called.
    log_.push_back(std::string("key ") + k.label + " in " + l.name() + " (focus #" + std::to_string(l.listIndex()) +
                   (s_->dialogs.popupChoices.empty() ? "" : ", popup choice " + s_->dialogs.popupChoices.front()) +
                   ")");
    s_->user.focus(l);
    s_->user.key(l, k.code, k.character);
    return true;
}

bool RandomSession::popupOnList()
{
    Form1& f = s_->form;
    std::vector<ListBox*> lists;
    for (ListBox* l : {&f.List1, &f.List2, &f.List4, &f.List6})
        if (reachable(*l)) lists.push_back(l);
    if (lists.empty()) return false;
    ListBox& l = pickOf(lists);
    // Works out to 80 percent right, 10 percent middle and 10 percent left.
    const MouseButton button = chance(80) ? MouseButton::Right : chance(50) ? MouseButton::Middle : MouseButton::Left;
    MenuItem& popup = &l == &f.List1 ? f.popy : &l == &f.List2 ? f.pop3 : f.pop;
    // Only a right press queues a choice, and one in ten of those leaves the queue empty.
    if (button == MouseButton::Right && chance(90)) s_->dialogs.popupChoices.push_back(pickOf(popup.items()).name());
    log_.push_back(std::string(button == MouseButton::Right ? "right" : button == MouseButton::Middle ? "middle" : "left") +
                   " press on " + l.name() + " (focus #" + std::to_string(l.listIndex()) + ")" +
                   (s_->dialogs.popupChoices.empty() ? "" : ", popup choice " + s_->dialogs.popupChoices.front()));
    s_->user.press(l, button);
    return true;
}

bool RandomSession::clickSome(const std::vector<Control*>& controls)
{
    std::vector<Control*> can;
    for (Control* c : controls)
        if (reachable(*c)) can.push_back(c);
    if (can.empty()) return false;
    Control& c = pickOf(can);
    log_.push_back("click " + c.name());
    // Each click overload takes a concrete type, while the candidates are plain Control pointers,
    // so the type has to be recovered first.
    if (auto* b = dynamic_cast<CommandButton*>(&c)) s_->user.click(*b);
    else if (auto* p = dynamic_cast<PictureButton*>(&c)) s_->user.click(*p);
    else if (auto* x = dynamic_cast<CheckBox*>(&c)) s_->user.click(*x);
    else if (auto* o = dynamic_cast<OptionButton*>(&c)) s_->user.click(*o);
    return true;
}

bool RandomSession::menuCommand()
{
    std::vector<MenuItem*> can;
    for (MenuItem* top : s_->form.menuBar())
        for (MenuItem* item : top->items())
            if (item != &s_->form.Exit && reachable(*item)) can.push_back(item);
    if (can.empty()) return false;
    MenuItem& item = pickOf(can);
    log_.push_back("menu " + item.name());
    s_->user.click(item);
    return true;
}

// Draws one of seven controls first and only then asks whether it can be reached. A false result
// sends run back to draw again from the whole action table.
bool RandomSession::panelChoice()
{
    Form1& f = s_->form;
    std::vector<std::function<bool()>> choices;
    // The lambdas capture the pointer by value; a reference would dangle once the loop variable is
    // gone.
    for (DriveList* d : {&f.Drive1, &f.Drive2})
        choices.push_back([this, d] {
            if (!reachable(*d) || d->entries().empty()) return false;
            // A copy, so the name stays valid whatever userChoose does to the entries.
            const std::string entry = d->entries()[static_cast<std::size_t>(below(static_cast<int>(d->entries().size())))];
            log_.push_back("choose " + entry + " in " + d->name());
            d->userChoose(entry);
            return true;
        });
    for (FolderList* d : {&f.Dir1, &f.Dir2})
        choices.push_back([this, d] {
            if (!reachable(*d)) return false;
            std::vector<int> inside; // a person in this session keeps to its own folders
            for (int i = 0; i < static_cast<int>(d->rows().size()); ++i)
                if (insideTree(d->rows()[static_cast<std::size_t>(i)])) inside.push_back(i);
            if (inside.empty()) return false;
            const int row = inside[static_cast<std::size_t>(below(static_cast<int>(inside.size())))];
            log_.push_back("double-click " + d->rows()[static_cast<std::size_t>(row)] + " in " + d->name());
            // A double-click begins with a single click, so both are sent for the same row.
            d->userClick(row);
            d->userDoubleClick(row);
            return true;
        });
    for (Slider* sl : {&f.Slider1, &f.Slider2, &f.Slider3})
        choices.push_back([this, sl] {
            if (!reachable(*sl)) return false;
            const int value = below(256);
            log_.push_back("slide " + sl->name() + " to " + std::to_string(value));
            s_->user.slide(*sl, value);
            return true;
        });
    return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))]();
}

// Changes the disk behind the program's back: 4 in 10 adds a song, 3 in 10 removes one, 2 in 10
// truncates the song list and 1 in 10 deletes it.
bool RandomSession::fileChange()
{
    Scenario& s = *s_;
    const std::string songList = s.appPath(songlist::kFileName);
    switch (below(10)) {
    case 0:
    case 1:
    case 2:
    case 3: {
        TestDrive& d = s.drives()[static_cast<std::size_t>(below(static_cast<int>(s.drives().size())))];
        makeSong(d);
        log_.push_back("a song file appears on " + d.root());
        return true;
    }
    case 4:
    case 5:
    case 6: {
        const std::vector<std::string> songs = songFiles();
        if (songs.empty()) return false;
        const std::string& gone = songs[static_cast<std::size_t>(below(static_cast<int>(songs.size())))];
        fs::remove(gone);
        log_.push_back("song file vanishes: " + gone);
        return true;
    }
    case 7:
    case 8: {
        if (!fileExists(songList)) return false;
        const std::string bytes = readBytes(songList);
        // The added 1 makes the full length possible: a 200-byte file keeps 0 to 200 bytes, so the
        // cut may empty it or leave it unchanged.
        writeBytes(songList, bytes.substr(0, static_cast<std::size_t>(below(static_cast<int>(bytes.size()) + 1))));
        // Recorded as seen, since otherwise dataFileRules would take the damaged file for the
        // program's own output and demand that it read back the same.
        lastSongList_ = readBytes(songList);
        log_.push_back("mubo.kel truncated to " + std::to_string(lastSongList_.size()) + " bytes");
        return true;
    }
    default: {
        if (!fileExists(songList)) return false;
        fs::remove(songList);
        // An empty text stands for a missing file, matching how dataFileRules reads it.
        lastSongList_.clear();
        log_.push_back("mubo.kel vanishes");
        return true;
    }
    }
}

bool RandomSession::playerReport()
{
    Scenario& s = *s_;
    if (chance(40)) {
        // Both are set before newStream, so whoever handles the report finds the new values. They
        // are drawn independently, so the position may lie beyond the length.
        s.player.length = below(600);
        s.player.position = below(600);
        log_.push_back("player reports a new song");
        s.player.newStream();
        return true;
    }
    if (!s.form.Timer1.running()) return false;
    s.player.position = below(600);
    log_.push_back("progress timer ticks");
    s.form.Timer1.fire();
    return true;
}

// Each entry pairs a weight with a function that returns false if it could not act. The weights
// add up to 130, so ticking comes up in 12 of 130 draws. The control vectors are captured by value
// because they end with this method; user is captured by reference because it belongs to the
// Scenario held in s_.
std::vector<RandomSession::Action> RandomSession::actions()
{
    Form1& f = s_->form;
    UserActions& user = s_->user;
    std::vector<Control*> pictures = {&f.Picture1, &f.Picture2, &f.Picture3, &f.Picture4,
                                      &f.Picture5, &f.Picture6, &f.Picture7};
    std::vector<Control*> groupButtons;
    for (const Form1::ButtonGroup& g : f.buttonGroups)
        for (CommandButton* b : g.buttons) groupButtons.push_back(b);
    std::vector<Control*> panelButtons = {&f.Command5, &f.Command16, &f.Check3,   &f.Option4, &f.Option5,
                                          &f.Check5,   &f.Check6,    &f.Command6, &f.Command7, &f.Command17,
                                          &f.Command18, &f.Command00, &f.Command19, &f.credit, &f.accept,
                                          &f.cancel,   &f.Check1,    &f.Check2,   &f.Option1, &f.Option2,
                                          &f.Option3};
    // Mouse movement is tried on the group buttons only, or on the bare window.
    std::vector<Control*> hoverable = groupButtons;
    return {
        {12, [this, &user] { return onList([&user](ListBox& l, int i) { user.tick(l, i); }, "tick", true); }},
        {12, [this, &user] { return onList([&user](ListBox& l, int i) { user.click(l, i); }, "click", true); }},
        {8, [this, &user] { return onList([&user](ListBox& l, int i) { user.doubleClick(l, i); }, "double-click", true); }},
        {3, [this, &user] { return onList([&user](ListBox& l, int i) { user.scroll(l, i); }, "scroll", false); }},
        {16, [this] { return keyInList(); }},
        {10, [this] { return popupOnList(); }},
        {8, [this, pictures] { return clickSome(pictures); }},
        {8, [this, groupButtons] { return clickSome(groupButtons); }},
        {10, [this, panelButtons] { return clickSome(panelButtons); }},
        {4, [this] { return panelChoice(); }},
        {8, [this] { return menuCommand(); }},
        {5, [this] { return fileChange(); }},
        {3, [this] { return playerReport(); }},
        {2, [this, hoverable, &user] {
             // This action returns true in every state, even with nothing to hover over, which
             // guarantees that the redrawing loop in run can end.
             std::vector<Control*> can;
             for (Control* c : hoverable)
                 if (reachable(*c)) can.push_back(c);
             if (can.empty() || chance(30)) {
                 log_.push_back("mouse over the bare window");
                 user.hoverWindow();
             } else {
                 Control& c = pickOf(can);
                 log_.push_back("mouse over " + c.name());
                 user.hover(c);
             }
             return true;
         }},
        {1, [this, &user] {
             if (s_->form.state() == WindowState::Minimized) return false;
             log_.push_back("Tab");
             user.tab();
             return true;
         }},
        {20, [this] {
             // Applies only to a minimised window, when the actions that depend on reachable
             // refuse. The high weight brings the window back soon.
             if (s_->form.state() != WindowState::Minimized) return false;
             log_.push_back("the window is restored");
             s_->windowManager.restore(s_->form);
             return true;
         }},
    };
}

// ---- the rules --------------------------------------------------------------

bool RandomSession::insideTree(const std::string& path) const
{
    const std::string normal = fs::path(path).lexically_normal().string();
    return normal.rfind(joinPath(tree_, ""), 0) == 0;
}

std::string RandomSession::listRules() const
{
    for (const Control* c : s_->form.controls()) {
        const auto* l = dynamic_cast<const ListBox*>(c);
        if (!l) continue;
        if (l->count() > ListBox::kMaxEntries) return l->name() + " holds " + std::to_string(l->count()) + " entries";
        // Comparing neighbours is enough to prove the order. Starting at 1 lets lists with no
        // entry or a single one pass.
        for (int i = 1; l->sorted() && i < l->count(); ++i)
            if (referenceLess(std::string(l->text(i)), std::string(l->text(i - 1))))
                return l->name() + " is sorted, but holds \"" + std::string(l->text(i - 1)) + "\" before \"" +
                       std::string(l->text(i)) + "\"";
    }
    return {};
}

// The final playlist is always on view with the other lists: whenever the
// artist and scratch lists show and no panel covers them, one of the two
// final-playlist boxes shows, and never both at once.
std::string RandomSession::finalListRule() const
{
    const Form1& f = s_->form;
    for (const Control* frame : {&f.Frame1, &f.Frame2, &f.Frame3, &f.Frame4, &f.Frame5})
        if (frame->visible()) return {};
    if (!f.List1.visible() || !f.List2.visible()) return {};
    if (f.List4.visible() && f.List6.visible()) return "List4 and List6 are both shown";
    if (!f.List4.visible() && !f.List6.visible())
        return "the lists are shown without a panel, but neither List4 nor List6 is";
    return {};
}

// Not const, because it moves lastSongList_ forward. Files that do not exist pass.
std::string RandomSession::dataFileRules()
{
    const Scenario& s = *s_;
    if (s.hasFile("mubo.ini")) {
        const int n = fieldCount(s.readFile("mubo.ini"));
        if (n != 6 && n != 12) return "mubo.ini holds " + std::to_string(n) + " fields";
    }
    if (s.hasFile("mubo2.ini") && fieldCount(s.readFile("mubo2.ini")) != 12) return "mubo2.ini does not hold 12 fields";
    if (s.hasFile("path.kel") && fieldCount(s.readFile("path.kel")) < 1) return "path.kel holds no field";

    const std::string songList = s.hasFile(songlist::kFileName) ? s.readFile(songlist::kFileName) : "";
    if (songList != lastSongList_) { // the program wrote it since
        // Updated before the checks, so each version of the list is examined once. The comparison
        // is by content: writing the same bytes again goes unnoticed.
        lastSongList_ = songList;
        const std::vector<SongRecord> records = songlist::decode(songList);
        if (songlist::encode(records) != songList) return "mubo.kel as written does not read back the same";
        for (const SongRecord& r : records)
            if (!insideTree(r.path)) return "mubo.kel names a song outside the tree: " + r.path;
    }

    for (const std::string& p : filesBelow(tree_)) {
        if (!isPlaylistName(p) || std::find(planted_.begin(), planted_.end(), p) != planted_.end()) continue;
        const std::string bytes = readBytes(p);
        // The views refer to bytes, which must outlive them; the copies below are what encode and
        // insideTree receive.
        const std::vector<std::string_view> views = m3u::lines(bytes);
        const std::vector<std::string> lines(views.begin(), views.end());
        // Encoding the lines again and comparing bytes catches whatever the format would not
        // produce, such as a bare LF or a missing final line end.
        if (m3u::encode(lines) != bytes) return "the playlist " + p + " is not plain lines ended by CR LF";
        for (const std::string& line : lines)
            if (!insideTree(line)) return "the playlist " + p + " names a file outside the tree: " + line;
    }
    return {};
}

// Every row that keeps a song shows that song's display text; a playlist the
// program writes holds one line per row at most, whatever titles the rows share.
std::string RandomSession::rowRules()
{
    const Form1& f = s_->form;
    for (const ListBox* l : {&f.List1, &f.List4, &f.List6, &f.List8})
        for (int i = 0; i < l->count(); ++i) {
            // A row without a stored path has no song to compare its text with.
            if (l->itemData(i).empty()) continue;
            const std::string title = songlist::recordFor(l->itemData(i)).title;
            if (songlist::displayText(title) != l->text(i))
                return l->name() + " row " + std::to_string(i) + " \"" + std::string(l->text(i)) +
                       "\" keeps the song " + std::string(l->itemData(i));
        }
    // Either box may have been the source of a playlist, so the larger count is the limit.
    const int rows = std::max(f.List4.count(), f.List6.count());
    std::vector<std::string> playlists;
    for (const std::string& p : filesBelow(joinPath(tree_, "Playlists")))
        if (isPlaylistName(p) && std::find(planted_.begin(), planted_.end(), p) == planted_.end()) playlists.push_back(p);
    for (const char* own : {"list.m3u", "default.m3u"})
        if (s_->hasFile(own)) playlists.push_back(s_->appPath(own));
    for (const std::string& p : playlists) {
        const std::string bytes = readBytes(p);
        // Line counts are checked only when the bytes have changed. A playlist saved from five
        // rows legitimately keeps five lines after the list shrinks to two. For a path not met
        // before, the map supplies an empty text, so a new file is checked unless it is empty.
        std::string& seen = playlistsSeen_[p];
        if (bytes == seen) continue;
        seen = bytes;
        const std::size_t lines = m3u::lines(bytes).size();
        if (lines > static_cast<std::size_t>(rows))
            return "the playlist " + p + " was written with " + std::to_string(lines) + " lines from " +
                   std::to_string(rows) + " rows";
    }
    return {};
}

// Looks only at calls and launches added since the last passing check; brokenRule advances the two
// counters.
std::string RandomSession::outsideRules() const
{
    if (snapshot(canary_) != canaryFiles_) return "the canary folder beside the tree was touched";
    const std::vector<std::string>& calls = s_->player.calls;
    for (std::size_t i = playerCallsChecked_; i < calls.size(); ++i)
        for (const char* op : {"open ", "filename "})
            if (calls[i].rfind(op, 0) == 0 && calls[i] != "filename /" && // "/": the player lets go of its file
                !insideTree(calls[i].substr(std::string(op).size())))
                return "the player was given a file outside the tree: " + calls[i];
    for (std::size_t i = launchesChecked_; i < s_->launcher.launched.size(); ++i)
        for (const std::string& arg : s_->launcher.launched[i])
            if (!arg.empty() && arg.front() == '/' && !insideTree(arg))
                return "a program was started with a path outside the tree: " + arg;
    return {};
}

std::string RandomSession::brokenRule()
{
    // All five rules run while the list is being built, before the first result is looked at, so
    // dataFileRules and rowRules update their memory even if listRules has already failed. The
    // first message in this order is the one reported.
    for (const std::string& broken : {listRules(), finalListRule(), dataFileRules(), rowRules(), outsideRules()})
        if (!broken.empty()) return broken;
    playerCallsChecked_ = s_->player.calls.size();
    launchesChecked_ = s_->launcher.launched.size();
    return {};
}

// Which final-playlist boxes show, in the log whenever it changes.
void RandomSession::noteFinalLists()
{
    const Form1& f = s_->form;
    const std::string shown = std::string(f.List4.visible() ? "List4 shown" : "List4 hidden") +
                              (f.List6.visible() ? ", List6 shown" : ", List6 hidden") + " (" +
                              std::to_string(f.List4.count()) + " and " + std::to_string(f.List6.count()) + " entries)";
    if (shown != finalLists_) log_.push_back("    " + shown);
    finalLists_ = shown;
}

// Returns an empty string when no rule was broken, otherwise a report with the seed and the whole
// log.
std::string RandomSession::run(int count)
{
    std::string broken;
    int done = 0;
    try {
        // Playlists present before the start are marked as seen, because the program did not write
        // them from its rows and rowRules would measure them against lists that may be empty.
        for (const char* own : {"list.m3u", "default.m3u"})
            if (s_->hasFile(own)) playlistsSeen_[s_->appPath(own)] = s_->readFile(own);
        s_->start();
        broken = brokenRule();
        const std::vector<Action> table = actions();
        int total = 0;
        for (const Action& a : table) total += a.weight;
        for (; done < count && broken.empty(); ++done) {
            if (!s_->form.loaded()) {
                broken = "the main window has closed";
                break;
            }
            scriptDialogs();
            // Repeats until an action applies. Refused attempts use up random numbers too, so
            // changing when an action refuses changes what every later draw of a seed does.
            for (bool acted = false; !acted;) {
                // Walks the table, subtracting weights: with 12, 12 and 8 in front, a draw of 30
                // leaves 18, then 6, and stops at the third entry. As the draw is below the total,
                // the index cannot run past the end.
                int at = below(total);
                std::size_t i = 0;
                while (at >= table[i].weight) at -= table[i++].weight;
                acted = table[i].act();
            }
            for (const Message& m : s_->dialogs.messages) log_.push_back("    says: " + shortened(m.text));
            noteFinalLists();
            broken = brokenRule();
        }
    } catch (const std::exception& e) {
        // An exception counts as a broken rule, so it reaches the caller with the same report and
        // log.
        broken = std::string("exception: ") + e.what();
    }
    if (broken.empty()) return {};
    // The seed is printed as a range of one, such as "17-17", because parseSeeds would read a lone
    // 17 as the seeds 1 to 17.
    std::string report = "seed " + std::to_string(seed_) + ", action " + std::to_string(done) + ": " + broken +
                         "\nrepeat with MUBO_RANDOM_SEEDS=" + std::to_string(seed_) + "-" + std::to_string(seed_) +
                         " MUBO_RANDOM_ACTIONS=" + std::to_string(done) + "\nactions:\n";
    for (const std::string& line : log_) report += "  " + line + "\n";
    return report;
}

} // namespace mubo::test
