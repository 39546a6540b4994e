#include "library/drive_entries.h"
#include "library/song_index.h"
#include "shell/form1.h"

#include <string>
#include <unordered_set>

namespace mubo {

namespace {

const char* const kStartCaption = "Start Copying";
const char* const kWaitCaption = "Please Wait";

std::string alreadyPresent(const std::string& target)
{
    return "This file " + target + " is already present in the destination folder!";
}

std::string notCopied(int failures, const std::string& folder)
{
    const std::string count = failures == 1 ? "1 file" : std::to_string(failures) + " files";
    return count + " could not be copied to " + folder +
           ". The song file may be missing, or the destination full or not writable.";
}

// Copies one song while the window keeps repainting, with its path in the title.
CopyResult copyShowingProgress(Form1& f, const std::string& source, const std::string& target)
{
    CopyResult result = CopyResult::Failed;
    f.os.host.runBlocking([&] { result = f.os.fs.copyFileNoReplace(source, target); },
                          [&] { f.setCaption(source); });
    return result;
}

// The song of every selected entry (every file of an entry that keeps no
// song of its own), into the destination folder; a file that stands there
// already is never replaced. Each file is copied, or named as present, once.
void copySelected(Form1& f, const SongIndex& index)
{
    const std::string folder = f.Dir2.path();
    const std::string title = f.caption();
    int failures = 0;
    std::unordered_set<std::string> handled;
    const int count = f.List1.count();
    for (int i = 0; i < count; ++i) {
        if (!f.List1.selected(i)) continue;
        for (const SongIndex::Song* r : index.songsOf(f.List1.entry(i))) {
            const std::string source(r->path);
            if (!handled.insert(source).second) continue;
            const std::string target = joinPath(folder, fileNameOf(source));
            switch (copyShowingProgress(f, source, target)) {
            case CopyResult::Copied: break;
            case CopyResult::TargetExists: f.os.dialogs.message(alreadyPresent(target)); break;
            case CopyResult::Failed: ++failures; break;
            }
        }
    }
    f.setCaption(title);
    if (failures > 0) f.os.dialogs.message(notCopied(failures, folder));
}

} // namespace

void Form1::copClick()
{
    rememberFinalListUnderPanel();
    setShown({&List1, &List2, &List4, &List6}, false);
    showFocusFrames(false);
    Frame4.setVisible(true);
    setShown({&Picture1, &Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7}, false);
    showDrives(Drive2, Dir2, os.fs.drives(), appFolder);
    focusPanel(Frame4);
}

// A drive that is not ready leaves the folder list where it was.
// The drive's root folder: on Windows the letter "C" is no path, "C:\" is.
void Form1::drive2Change() { Dir2.setPath(rootPathOf(driveLetterOf(Drive2.drive()), os.fs.drives())); }

void Form1::command6Click()
{
    Command6.setCaption(kWaitCaption);
    Command6.setEnabled(false);
    if (const std::optional<SongIndex> index = readSongIndex()) copySelected(*this, *index);
    else os.dialogs.message(songlist::kMissingMessage);
    command7Click();
}

void Form1::command7Click()
{
    Command6.setCaption(kStartCaption);
    Command6.setEnabled(true);
    Frame4.setVisible(false);
    setShown({&Picture1, &Picture2, &Picture3}, true);
    setShown({&List1, &List2}, true);
    showFinalList(List4);
    showFocusFrames(true);
    Picture7.setVisible(true);
    returnFocusFrom(Frame4);
}

} // namespace mubo
