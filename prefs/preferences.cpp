#include "library/drive_entries.h"
#include "library/songlist.h"
#include "prefs/settings_files.h"
#include "shell/form1.h"
#include "shell/save_file.h"
#include "platform/text.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace mubo {

namespace {

const char* const kSaveFirstQuestion =
    " I think you should save your final playlist before entering the 'Preferences' section otherwise the "
    "playlist may be cleared! Would you like to enter the 'Preferences' section anyway ? ";
const char* const kDriveNotResponding = "The drive selected isn't responding. Please try again";
const char* const kSelectOneDrive = "You will have to select atleast 1 drive to scan for Mp3s!";
const char* const kNothingToLoad =
    "There is no song list to load yet, because no drive has been scanned. Please tick at least 1 drive to "
    "scan for Mp3s, or Cancel and scan once with \"Scan other drives for Mp3s\" in the Function menu.";
const char* const kWinampNotFound = "Winamp was not found in the selected directory! Try again later!";
const char* const kWinampFolderUnstorable =
    "Mubo cannot remember this Winamp folder: its path holds a double quote (\"), which Mubo's settings "
    "cannot store. Please choose Winamp in a folder whose path has no double quote.";
// The drive field is one quoted text of names each ended by ":".
std::string driveUnstorable(const std::string& drive)
{
    return "Mubo cannot remember the drive " + drive +
           " for the start-up scan: its name holds a colon (:) or a double quote (\"), which Mubo's settings "
           "cannot store. Please untick it.";
}
const std::string kWinampProgram = "winamp.exe";
// Where a stored program path is cut to its folder.
const std::string kWinampCut = kSeparator + std::string("WINAMP.EXE");

// Drive1 lists every drive. Like a toolkit's drive and folder lists, the two
// start out at the application folder until the user or a stored path moves them.
void fillWinampDrives(Form1& f) { showDrives(f.Drive1, f.Dir1, f.os.fs.drives(), f.appFolder); }

// Points Drive1 and Dir1 at the folder of the stored Winamp program. Only
// "winamp.exe" is upper-cased to find the cut: Linux paths are case-sensitive,
// so Dir1 gets the folder in its own case.
void showWinampFolder(Form1& f, const std::string& programPath)
{
    const std::string drive = upperAscii(driveOf(programPath, f.os.fs.drives()));
    for (const std::string& entry : f.Drive1.entries())
        if (!drive.empty() && upperAscii(driveLetterOf(entry)) == drive) f.Drive1.setDrive(entry);
    const std::size_t cut = upperAscii(programPath).find(kWinampCut);
    if (cut != std::string::npos) f.Dir1.setPath(programPath.substr(0, cut)); // a vanished folder is passed over
}

// Opening never unticks or unchooses anything: what a cancelled visit left stays.
void showStoredPreferences(Form1& f, const StoredSettings& settings)
{
    if (settings.useWinamp) {
        f.Check3.setValue(1);
        setShown({&f.Label1, &f.Drive1, &f.Dir1}, true);
        f.winampCheck = true;
        if (auto programPath = f.readPlayerPath()) showWinampFolder(f, *programPath);
    }
    if (settings.noScan) f.Option4.setValue(true);
    if (settings.loginScreen) f.Check4.setValue(1);
    if (settings.compactStart) f.Check5.setValue(1);
    if (settings.scan) f.Option5.setValue(true);
}

// Looks for the Winamp program in Dir1's folder (its file name in any case)
// and records where it is, or tells the user it is not there.
void checkForWinamp(Form1& f)
{
    FolderEntries entries;
    const std::string folder = f.Dir1.path();
    if (f.winampCheck && f.os.fs.readFolder(folder, entries)) {
        for (const std::string& name : entries.files) {
            const std::string shortName = fileNameOf(f.os.fs.shortPath(joinPath(folder, name)));
            if (upperAscii(shortName) != upperAscii(kWinampProgram)) continue;
            // The separator and the name even after a root folder, which so gives "//winamp.exe"
            // ("C:\\winamp.exe" on Windows).
            saveFile(f.os, f.dataFile(kPlayerPathFile), formatText(folder + kSeparator + kWinampProgram));
            f.winampCheck = false;
            f.winampMissing = false;
            return;
        }
    }
    if (f.Check3.ticked() && f.winampCheck) {
        f.os.dialogs.message(kWinampNotFound);
        f.winampMissing = true;
        f.winampSetting = false;
        f.os.fs.removeForced(f.dataFile(kPlayerPathFile));
    } else if (!f.Check3.ticked()) {
        f.winampMissing = false;
    }
}

// The first ticked drive whose name the drive field cannot hold.
std::optional<std::string> unstorableTickedDrive(const ListBox& drives)
{
    for (int i = 0; i < drives.count(); ++i) {
        if (!drives.ticked(i)) continue;
        const std::string name = driveLetterOf(drives.text(i));
        if (name.find_first_of(":\"") != std::string::npos) return name;
    }
    return std::nullopt;
}

// Writes fields 1 to 6; the colour editor's buttons add fields 7 to 12. The new
// file replaces the old one in one rename instead of deleting it first.
void savePreferences(Form1& f)
{
    f.winampSetting = f.Check3.ticked() && f.os.fs.exists(f.dataFile(kPlayerPathFile)) && !f.winampMissing;
    PreferenceFields fields;
    fields.useWinamp = f.Check3.value();
    fields.noScan = f.Option4.value();
    fields.scan = f.Option5.value();
    for (int i = 0; i < f.List5.count(); ++i) {
        if (!f.List5.ticked(i)) continue;
        fields.drives += driveLetterOf(f.List5.text(i)) + ":";
        f.List5.setTicked(i, false);
    }
    fields.loginScreen = f.Check4.value();
    fields.compactStart = f.Check5.value();
    saveFile(f.os, f.dataFile(kSettingsFile), formatPreferences(fields));
}

} // namespace

// ---- opening the panel ------------------------------------------------------

void Form1::preferencesClick()
{
    if ((List4.count() > 0 || List6.count() > 0) &&
        os.dialogs.message(kSaveFirstQuestion, Buttons::YesNo) != Answer::Yes)
        return;
    rememberFinalListUnderPanel();
    Command5.setCaption("Accept");
    Command5.setEnabled(true);
    showFocusFrames(false);
    setShown({&Picture1, &Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7}, false);
    Frame1.setVisible(true);
    fillWinampDrives(*this);

    std::vector<std::string> preferredDrives;
    if (auto settings = readSettings()) {
        const StoredSettings stored = decodeSettings(*settings);
        for (const std::string& letter : driveLettersIn(stored.drives)) preferredDrives.push_back(upperAscii(letter));
        showStoredPreferences(*this, stored);
    }

    setShown({&List2, &List1, &List4, &List6, &Function, &View, &help, &Settings}, false);
    maximize();
    List5.clear();
    listDrives(List5);
    for (int i = 0; i < List5.count(); ++i) {
        const std::string letter = upperAscii(driveLetterOf(List5.text(i)));
        if (std::find(preferredDrives.begin(), preferredDrives.end(), letter) != preferredDrives.end())
            List5.setTicked(i, true);
    }
    focusPanel(Frame1);
}

// ---- keeping the panel consistent ---------------------------------------------

void Form1::check3Click()
{
    const bool useWinamp = Check3.ticked();
    if (useWinamp && Drive1.entries().empty()) fillWinampDrives(*this); // the first start shows the panel itself
    setShown({&Dir1, &Label1, &Drive1}, useWinamp);
    winampCheck = useWinamp;
}

void Form1::drive1Change()
{
    const std::string root = rootPathOf(driveLetterOf(Drive1.drive()), os.fs.drives());
    if (!Dir1.setPath(root)) os.dialogs.message(kDriveNotResponding);
}

void Form1::option4Click()
{
    if (!Option4.value()) return;
    for (int i = 0; i < List5.count(); ++i) List5.setTicked(i, false);
}

void Form1::list5Click()
{
    if (List5.anyTicked()) Option5.setValue(true);
}

// ---- Accept -----------------------------------------------------------------

void Form1::command5Click()
{
    // The refusals come before anything changes: without a ticked drive there
    // must be a song list to load instead.
    if (!List5.anyTicked() && !Option4.enabled()) {
        os.dialogs.message(kSelectOneDrive);
        return;
    }
    if (!List5.anyTicked() && !os.fs.exists(dataFile(songlist::kFileName))) {
        os.dialogs.message(kNothingToLoad);
        return;
    }
    if (auto drive = unstorableTickedDrive(List5)) {
        os.dialogs.message(driveUnstorable(*drive));
        return;
    }
    // "path.kel" holds the path between double quotes, with nothing escaped.
    if (winampCheck && !songlist::storable(Dir1.path())) {
        os.dialogs.message(kWinampFolderUnstorable);
        return;
    }
    Option4.setEnabled(true);
    Command5.setCaption("Please Wait");
    Command5.setEnabled(false);
    checkForWinamp(*this);
    List2.clear();
    List1.clear();
    List4.clear();
    if (!Option4.value() && !List5.anyTicked()) Option4.setValue(true);
    if (List5.anyTicked()) Option5.setValue(true);
    // With the refusals above, a drive is ticked here or a song list exists,
    // so there is always something for the scan to scan or load.
    savePreferences(*this);
    List5.clear();
    colourEditing = true;
    if (Check6.ticked()) enterColourEditor();
    else acceptClick();
}

// ---- Cancel and closing -----------------------------------------------------------

void Form1::command16Click()
{
    prefsCancelled = true;
    closesettings();
}

void Form1::closesettings()
{
    showFocusFrames(true);
    Frame1.setVisible(false);
    List2.setVisible(true);
    setShown({&Picture1, &Picture2, &Picture3}, true);
    setShown({&Picture4, &Picture5, &Picture6, &Picture7}, false);
    if (!prefsCancelled) {
        for (ListBox* list : {&List1, &List2, &List3, &List4}) list->clear();
    }
    List1.setVisible(true);
    showFinalList(List4);
    setShown({&Slider1, &Slider2, &Slider3, &Option1, &Option2, &Option3, &accept, &cancel, &Check1, &Check2},
             false);
    colourEditing = false;
    setShown({&Function, &View, &help, &Settings}, true);
    returnFocusFrom(Frame1);
    if (!prefsCancelled) scanClick();
    else prefsCancelled = false;
}

} // namespace mubo
