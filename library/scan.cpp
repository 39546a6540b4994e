#include "shell/form1.h"

#include "library/drive_entries.h"
#include "library/folder_walk.h"
#include "library/songlist.h"
#include "prefs/settings_files.h"

#include <array>
#include <mutex>
#include <string_view>

namespace mubo {

namespace {

// Files in folders down to this many levels below a drive root are found.
constexpr int kMaxDepth = 10;
// Positions 0 to 50 of the drives ticked in the drive-selection panel.
constexpr std::size_t kChosenLetters = 51;
// Threads listing the folders the walk comes to next; the found order stays the walk's own.
constexpr unsigned kFolderReaders = 4;

const char* const kFoundListFull =
    "Mubo found more than 32767 songs. Only the first 32767 were kept: the song list cannot hold more.";

// Shown in full up to this many; the rest are counted.
constexpr std::size_t kLeftOutShown = 10;

std::string leftOutMessage(const std::vector<std::string>& paths)
{
    std::string text = "Mubo left out " + std::to_string(paths.size()) +
                       (paths.size() == 1 ? " file or folder whose name" : " files or folders whose names") +
                       " the system's code page cannot hold unchanged (each character it lacks is shown as a "
                       "stand-in):";
    for (std::size_t i = 0; i < paths.size() && i < kLeftOutShown; ++i) text += "\r\n" + paths[i];
    if (paths.size() > kLeftOutShown) text += "\r\nand " + std::to_string(paths.size() - kLeftOutShown) + " more.";
    return text;
}

// The folder a walk is in, written by the walk and read by the window's
// progress display, which may run on another thread.
class SearchedFolder {
public:
    void set(const std::string& folder)
    {
        std::lock_guard lock(mutex_);
        folder_ = folder;
    }
    std::string get() const
    {
        std::lock_guard lock(mutex_);
        return folder_;
    }

private:
    mutable std::mutex mutex_;
    std::string folder_;
};

} // namespace

void Form1::scanClick()
{
    const bool search = !Option4.value();
    if (search && os.fs.exists(dataFile(songlist::kFileName))) os.fs.removeForced(dataFile(songlist::kFileName));
    for (ListBox* l : {&List1, &List2, &List3, &List4}) l->clear();
    TreeView1.clear();
    if (search) {
        scandrives();
        process();
    }
    display();
    setCaption(kBanner);
}

void Form1::scandrives()
{
    std::vector<std::string> preferred;
    if (auto settings = readSettings()) preferred = driveLettersIn(decodeSettings(*settings).drives);
    maximize();
    show();
    maximize();
    for (ListBox* l : {&List1, &List2, &List3, &List4}) l->clear();
    foundListOverflow = false;
    leftOutNames.clear();

    if (!chosenDrives) {
        for (const Drive& d : os.fs.drives()) {
            if (!d.ready) continue;
            if (!os.fs.exists(dataFile(kSettingsFile))) {
                findsubfolder(d.root());
                continue;
            }
            for (const std::string& letter : preferred)
                if (letter == d.letter) findsubfolder(d.root());
        }
    } else {
        chosenDrives = false;
        std::array<std::string, kChosenLetters> chosen;
        std::size_t filled = 0;
        for (int i = 0; i < List7.count() && filled < chosen.size(); ++i)
            if (List7.ticked(i)) chosen[filled++] = driveLetterOf(List7.text(i));
        for (const Drive& d : os.fs.drives()) {
            if (!d.ready) continue;
            for (const std::string& letter : chosen)
                if (!letter.empty() && letter == d.letter) findsubfolder(d.root());
        }
    }

    if (foundListOverflow) os.dialogs.message(kFoundListFull);
    if (!leftOutNames.empty()) os.dialogs.message(leftOutMessage(leftOutNames));
}

void Form1::findsubfolder(const std::string& folder)
{
    // The walk may run on a worker thread: it touches no control, and the
    // found files join the found-files list once it has ended.
    const std::size_t room = static_cast<std::size_t>(ListBox::kMaxEntries - List3.count());
    std::vector<std::string> found;
    bool overflow = false;
    SearchedFolder searching;
    WalkResult result;
    const auto work = [&] {
        result = walkFoldersInParallel(
            os.fs, folder, kMaxDepth, kFolderReaders, [&](const std::string& f) { searching.set(f); },
            [&](const std::string& path) {
                if (found.size() == room) {
                    overflow = true;
                    return false;
                }
                found.push_back(path);
                return true;
            });
    };
    const auto showProgress = [&] {
        const std::string now = searching.get();
        if (!now.empty()) setCaption(now);
    };
    os.host.runBlocking(work, showProgress);
    for (std::string& path : found) List3.addItem(std::move(path));
    if (overflow) foundListOverflow = true;
    leftOutNames.insert(leftOutNames.end(), result.leftOut.begin(), result.leftOut.end());
    showProgress(); // the last folder searched stays in the title
}

} // namespace mubo
