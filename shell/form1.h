#pragma once

// Form1, the main window: every control, every piece of shared state, and
// every procedure of the program. The procedures are defined in the
// subsystem folders, one file per concern (library/scan.cpp, prefs/...).

#include "library/songlist.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/window.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mubo {

class ArtistPositions;
class RecordArtists;
class SongIndex;
struct ListSongs;
struct SettingsFields;

// Text and background colours of List2, List1 and List4, in the order of
// fields 7 to 12 of the settings file.
using ColourScheme = std::array<Colour, 6>;

class Form1 : public Window {
public:
    explicit Form1(Platform& platform);

    Platform& os;

    // ---- main area ------------------------------------------------------
    ListBox List2{"List2", ListStyle::CheckBox, true};
    ListBox List1{"List1", ListStyle::MultiSimple, false};
    ListBox List4{"List4", ListStyle::MultiSimple, false};
    ListBox List6{"List6", ListStyle::MultiSimple, false};
    Shape Shape1{"Shape1"};
    Shape Shape2{"Shape2"};
    Shape Shape3{"Shape3"};
    PictureButton Picture1{"Picture1"};
    PictureButton Picture4{"Picture4", Picture::UpArrow};
    PictureButton Picture2{"Picture2", Picture::DownArrow};
    PictureButton Picture5{"Picture5", Picture::UpArrow};
    PictureButton Picture3{"Picture3", Picture::DownArrow};
    PictureButton Picture6{"Picture6", Picture::UpArrow};
    PictureButton Picture7{"Picture7", Picture::Play};

    // ---- button groups --------------------------------------------------
    CommandButton Command13{"Command13", "Select all"};
    CommandButton Command14{"Command14", "Deselect All"};
    CommandButton Command8{"Command8", "Add All"};
    CommandButton Command1{"Command1", "Add to playlist"};
    CommandButton Command9{"Command9", "Remove All"};
    CommandButton Command15{"Command15", "Delete All"};
    CommandButton Command10{"Command10", "Delete Selected"};
    CommandButton Command2{"Command2", "Remove from List"};
    CommandButton Command11{"Command11", "Remove all"};
    CommandButton Command12{"Command12", "Remove"};
    CommandButton Command3{"Command3", "Open"};
    CommandButton Command4{"Command4", "Save"};

    // The three groups under the lists: their buttons in the order they are
    // shown and hidden, the down arrow that opens a group, the up arrow that
    // closes it, and the back colours the hover highlight gives and restores.
    struct ButtonGroup {
        std::vector<CommandButton*> buttons;
        PictureButton* opener;
        PictureButton* closer;
        Colour normal, hover;
    };
    const std::array<ButtonGroup, 3> buttonGroups{{
        {{&Command13, &Command14}, &Picture1, &Picture4, rgb(128, 128, 128), rgb(255, 255, 192)},
        {{&Command8, &Command9, &Command1, &Command2, &Command10, &Command15}, &Picture2, &Picture5, rgb(0, 128, 0),
         rgb(192, 255, 192)},
        {{&Command11, &Command12, &Command3, &Command4}, &Picture3, &Picture6, rgb(128, 64, 0), rgb(255, 192, 128)},
    }};
    const ButtonGroup& artistButtons() const { return buttonGroups[0]; }
    const ButtonGroup& scratchButtons() const { return buttonGroups[1]; }
    const ButtonGroup& finalButtons() const { return buttonGroups[2]; }

    // ---- colour scheme editor -------------------------------------------
    std::vector<OptionButton*> colourListGroup;
    CheckBox Check1{"Check1", "Foreground"};
    CheckBox Check2{"Check2", "Background"};
    OptionButton Option1{"Option1", "Artists", colourListGroup};
    OptionButton Option2{"Option2", "Scratch", colourListGroup};
    OptionButton Option3{"Option3", "Final list", colourListGroup};
    Slider Slider1{"Slider1", 0, 255};
    Slider Slider2{"Slider2", 0, 255};
    Slider Slider3{"Slider3", 0, 255};
    CommandButton accept{"accept", "Accept All Changes"};
    CommandButton cancel{"cancel", "Restore Old Colour scheme"};

    // ---- work controls and components -----------------------------------
    ListBox List3{"List3", ListStyle::Plain, false};
    ListBox List8{"List8", ListStyle::Plain, true};
    TreeView TreeView1{"TreeView1"};
    PlayerHost MediaPlayer1{"MediaPlayer1"};
    CommonDialog CommonDialog1{"CommonDialog1"};
    Timer Timer1{"Timer1"};

    // ---- panels ---------------------------------------------------------
    Frame Frame1{"Frame1", "Settings"};
    std::vector<OptionButton*> startupGroup;
    CheckBox Check3{"Check3", "Use Winamp to play", &Frame1};
    OptionButton Option4{"Option4", "Do not scan for Mp3s during startup", startupGroup, &Frame1};
    OptionButton Option5{"Option5", "Scan the Following drives during Startup", startupGroup, &Frame1};
    ListBox List5{"List5", ListStyle::CheckBox, false, &Frame1};
    CheckBox Check5{"Check5", "Start on the Compact mode loading the default play list", &Frame1};
    CheckBox Check4{"Check4", "Show Login Screen during Startup", &Frame1};
    Label Label1{"Label1", "    Tell me where Winamp's located", &Frame1};
    DriveList Drive1{"Drive1", &Frame1};
    FolderList Dir1{"Dir1", &Frame1};
    CheckBox Check6{"Check6", "Show the Color Settings", &Frame1};
    CommandButton Command5{"Command5", "Accept", &Frame1};
    CommandButton Command16{"Command16", "Cancel", &Frame1};

    Frame Frame2{"Frame2", "A Warm Welcome to Mubo!"};
    Label Label2{"Label2", "", &Frame2};
    Label Label3{"Label3", "", &Frame2};
    Label Label4{"Label4", "", &Frame2};
    Label Label5{"Label5", "", &Frame2};
    CommandButton Command00{"Command00", "Yeah, Yeah.....", &Frame2};
    CommandButton Command19{"Command19", "Ok!", &Frame2};

    Frame Frame3{"Frame3", "Credits!"};
    Label Label6{"Label6", "", &Frame3};
    CommandButton credit{"credit", "Ok!", &Frame3};

    Frame Frame4{"Frame4", "Copy Files to .."};
    Label Label7{"Label7", "Please Select the Destination Directory to copy the files by Double Clicking it..", &Frame4};
    DriveList Drive2{"Drive2", &Frame4};
    FolderList Dir2{"Dir2", &Frame4};
    CommandButton Command6{"Command6", "Start Copying", &Frame4};
    CommandButton Command7{"Command7", "Cancel", &Frame4};

    Frame Frame5{"Frame5", "Drive Selection"};
    ListBox List7{"List7", ListStyle::CheckBox, false, &Frame5};
    CommandButton Command17{"Command17", "Okay", &Frame5};
    CommandButton Command18{"Command18", "Cancel", &Frame5};

    // ---- menu bar -------------------------------------------------------
    MenuItem Function{"Function", "&Function"};
    MenuItem open{"open", "&Open", "Ctrl+O"};
    MenuItem Hotkeys{"Hotkeys", "&Hotkeys", "Ctrl+H"};
    MenuItem save{"save", "S&ave", "Ctrl+A"};
    MenuItem sodf{"sodf", "S&can other drives for Mp3s", "Ctrl+E"};
    MenuItem Scan{"Scan", "&Scan preferred drives for Mp3s", "Ctrl+Q"};
    MenuItem Exit{"Exit", "E&xit", "Ctrl+X"};
    MenuItem View{"View", "&View"};
    MenuItem large{"large", "&Large", "Ctrl+L"};
    MenuItem Compact{"Compact", "&Compact", "Ctrl+C"};
    MenuItem Settings{"Settings", "&Settings"};
    MenuItem Preferences{"Preferences", "&Preferences", "Ctrl+P"};
    MenuItem help{"help", "&Help"};
    MenuItem mubo{"mubo", "What's &Mubo! all about", "Ctrl+Y"};
    MenuItem credits{"credits", "C&redits", "Ctrl+R"};

    // ---- popup menus ----------------------------------------------------
    MenuItem popy{"popy", "&popy"};
    MenuItem play{"play", "&Play"};
    MenuItem atp{"atp", "&Add to Playlist"};
    MenuItem ada{"ada", "A&dd all"};
    MenuItem cop{"cop", "&Copy Selected files to .."};
    MenuItem ds{"ds", "&Delete Selected"};
    MenuItem dal{"dal", "De&select all"};
    MenuItem info{"info", "&Information"};
    MenuItem ra{"ra", "&Remove all"};
    MenuItem rfl{"rfl", "R&emove from List"};
    MenuItem rename{"rename", "Re&name"};
    MenuItem pop{"pop", "&popy2"};
    MenuItem openyh{"openyh", "&Open"};
    MenuItem pal{"pal", "&Play this song alone"};
    MenuItem playall{"playall", "P&lay the selected song onwards"};
    MenuItem save2{"save2", "&Save"};
    MenuItem Shuffle{"Shuffle", "S&huffle"};
    MenuItem sort{"sort", "S&ort"};
    MenuItem remove{"remove", "&Remove selected"};
    MenuItem ral{"ral", "R&emove All"};
    MenuItem pop3{"pop3", "Pop3"};
    MenuItem sel{"sel", "&Select all"};
    MenuItem des{"des", "&Deselect All"};

    // ---- shared state (all off or empty at start) -------------------------
    std::string appFolder;
    bool reloadFlag = false;
    bool compactStartGuard = false;
    bool winampSetting = false;
    bool winampPathMissing = false;
    bool winampCheck = false;
    bool winampMissing = false;
    bool prefsCancelled = false;
    bool colourEditing = false;
    bool chosenDrives = false; // the next search walks the drives ticked in List7
    bool foundListOverflow = false; // a search met more songs than the found-files list holds
    std::vector<std::string> leftOutNames; // what a search left out: names the program's text cannot hold
    bool largeList = false; // help opened over List4 rather than List6
    // The final-playlist box shown when the drive, copy or preferences panel opened.
    ListBox* finalListUnderPanel = &List4;
    bool layoutFreeze = false;
    std::string markedText;
    std::string markedSong; // the item data of the marked entry
    std::string songLengthText;
    float savedPlayerLeft = 0;
    std::int16_t savedPlayerTop = 0;
    ColourScheme startupColours{};
    ColourScheme colourScheme{};
    std::vector<std::array<float, 4>> layoutTable; // width, height, left, top ratios
    // The open panels, the last opened last, each with the control that had
    // the focus before it opened.
    std::vector<std::pair<const Frame*, Control*>> focusBeforePanels;

    // A data file of the application folder: "mubo.ini" gives "<folder>/mubo.ini".
    std::string dataFile(const std::string& name) const;
    // The product banner with the author's credit, the window's title.
    static const std::string kBanner;

    // ---- shell: start-up and shutdown (shell/startup.cpp) -----------------
    void formLoad();
    void firstRunBranch();
    void settingsBranch();
    void exitClick();
    // ---- shell: layout (shell/layout.cpp) ---------------------------------
    void arrayinitialize();
    void formResize();
    // ---- shell: views (shell/views.cpp) -----------------------------------
    void compactClick();
    void largeClick();
    void compactstart();
    // ---- shell: help panels (shell/help.cpp) --------------------------------
    void muboClick();
    void command19Click(); // closes the help the Mubo menu opened, the lists shown again
    // The final-playlist box the help covered, and shows again when it closes.
    ListBox& finalListUnderHelp();
    void command00Click(); // closes the welcome of the first start, uncovering the preferences
    void creditsClick();
    void creditClick();
    void hotkeysClick();
    // ---- shell: feedback (shell/feedback.cpp) -----------------------------
    static void openGroup(const ButtonGroup& group);
    static void closeGroup(const ButtonGroup& group);
    void closeArtistButtons();
    void closeScratchButtons();
    void closeFinalButtons();
    void showFocusFrames(bool show);
    void restoreGroupColours();
    void hoverButton(CommandButton& button);
    // ---- shell: where the focus goes with the panels (shell/panel_focus.cpp)
    // An opened panel takes the focus to its first control; closing it gives
    // the focus back to where it was before.
    void focusPanel(const Frame& panel);
    void returnFocusFrom(const Frame& panel);
    // ---- library: song list (library/songlist.cpp) -------------------------
    void process();
    // ---- library: drives (library/drive_entries.cpp) ------------------------
    void listDrives(ListBox& list); // ": CDROM", ": Hard Drive", ": REMOVABLE" entries
    // ---- library: scanning (library/scan.cpp) -------------------------------
    void scanClick();
    void scandrives();
    void findsubfolder(const std::string& folder);
    // ---- library: artist and song lists (library/artists.cpp) --------------
    void display();
    void list2ItemCheck(int position);
    void selectAllArtists();
    // Ticks the artists at the positions as a user's ticks would, the song list read once.
    void tickArtists(const std::vector<int>& positions, const ArtistPositions& artists, const SongIndex& index,
                     const RecordArtists& recordArtists);
    void deselectAllArtists();
    void list2MouseDown(MouseButton button);
    void list1MouseDown(MouseButton button);
    // ---- library: drive selection (library/drive_selection.cpp) ------------
    void sodfClick();
    void command17Click(); // OK: searches the ticked drives anew
    void command18Click(); // Cancel: closes the drive panel, the lists as they were
    // ---- library: the song list read once for a command (library/song_index.cpp)
    // Nothing when the song-list file is missing or cannot be read.
    std::optional<SongIndex> readSongIndex();
    // The same with the songs of every entry of the list, matched as the records are read.
    std::optional<ListSongs> readSongsOf(const ListBox& list);
    // The bytes alone, for a command that makes one pass over the records.
    std::optional<songlist::Bytes> readSongList();
    // The storage of the last song-list read, lent to the next one.
    std::string songListStorage;
    // The storage of the last index's records, lent to the next one.
    std::vector<songlist::SongView> songRecordStorage;
    songlist::Lent<std::vector<songlist::SongView>> lentRecordStorage()
    {
        return songlist::Lent<std::vector<songlist::SongView>>::borrowing(songRecordStorage);
    }
    // ---- playlists: editing the final playlist (playlists/editing.cpp) -----
    // List4 when it is visible, otherwise List6; while a panel hides both,
    // the one that was shown when the panel opened.
    ListBox& activeFinalList();
    // The drive, copy and preferences panels take it as they open, before they hide it.
    void rememberFinalListUnderPanel() { finalListUnderPanel = &activeFinalList(); }
    // Shows the one final-playlist box and hides the other: they stand at one
    // place, and with both shown the one on top need not be the one in use.
    void showFinalList(ListBox& shown);
    // Empties the list and appends every entry of the other, in order.
    static void copyEntries(const ListBox& from, ListBox& to);
    static void deselectAll(ListBox& list);
    // What an add tells when the final playlist is full.
    static std::string finalListFull(int notAdded);
    void addSelectedSongs();
    void addAllSongs();
    void addFocusedSong(); // double-click on List1
    void removeSelectedScratch();
    void removeAllScratch();
    void deselectAllScratch();
    void removeAllFinal();
    void removeSelectedFinal();
    void finalListMouseDown(MouseButton button);
    // ---- playlists: single-key commands (playlists/keys.cpp) ----------------
    void list1KeyPress(int character);
    void finalListKeyPress(ListBox& list, int character);
    void selectAlike(ListBox& list);
    bool removeFirstAlike(ListBox& list); // true when an entry was removed
    void markEntry(ListBox& list);
    void dropEntry(ListBox& list);
    void rebuildAroundDrop(const ListEntry& drop);
    // ---- playlists: playlist files (playlists/playlist_files.cpp) ----------
    void openPlaylist();
    void savePlaylist();
    // Ticks the artists of the first so many of the songs, in turn, as a
    // user's ticks would, with the records of the song list read for the command.
    void tickArtistsOf(std::span<const songlist::SongView* const> songs, const SongIndex& index,
                       const ArtistPositions& artists, const RecordArtists& recordArtists);
    // ---- playlists: sort and shuffle (playlists/sort_shuffle.cpp) ----------
    void sortFinalList();
    void shuffleFinalList();
    // ---- playback: play commands (playback/play_commands.cpp) --------------
    // Plays the list from its focused song to its end (double-click, playall).
    void playOnwards(ListBox& list);
    void picture7Click(); // plays all of the active final list
    void list6play();
    void palClick();      // the focused song alone, once something is selected
    void list4playalone();
    void playClick();     // the focused song of the scratch playlist alone
    // Plays the song of the list's current text alone; the selection stays (Enter).
    void playAlone(ListBox& list);
    // ---- playback: external-player hand-off (playback/handoff.cpp) ---------
    void playlistHandoff();                     // "list.m3u", once it is written
    void songHandoff(const std::string& song);  // one song file
    // ---- playback: progress in the title bar (playback/progress.cpp) -------
    // Where every progress text in the title bar begins.
    static const std::string kProgressBanner;
    void playerNewStream();
    void timer1Timer();
    // ---- fileops: deleting songs (fileops/delete.cpp) ----------------------
    void command10Click(); // Delete Selected
    void command15Click(); // Delete All
    // ---- fileops: copying songs (fileops/copy.cpp) -------------------------
    void copClick(); // opens the copy panel
    void drive2Change();
    void command6Click(); // Start Copying
    void command7Click(); // Cancel
    // ---- fileops: renaming a song (fileops/rename.cpp) ---------------------
    void renameClick();
    // ---- fileops: file information (fileops/info.cpp) ----------------------
    void infoClick();
    // ---- prefs: settings files (prefs/settings_files.cpp) -------------------
    // The twelve fields of "mubo.ini"; nothing when the file is missing.
    std::optional<SettingsFields> readSettings();
    void rebuildSettings(const ColourScheme& colours);
    // The first field of "path.kel"; nothing when the file is missing or holds no field.
    std::optional<std::string> readPlayerPath();
    // The program file "path.kel" names, as it is on disk: the file of that
    // name in its folder, the exact name first, else one differing only in
    // letter case; nothing when there is none.
    std::optional<std::string> playerProgram();
    // ---- prefs: preferences panel (prefs/preferences.cpp) ------------------
    void preferencesClick();
    void check3Click(); // playing with Winamp shows or hides where its program is
    void drive1Change();
    void option4Click();  // choosing not to search unticks every drive
    void list5Click();    // ticking a drive chooses to search
    void command5Click(); // Accept: checks the choices, stores them and applies them
    void command16Click(); // Cancel: closes the panel, nothing stored
    void closesettings();
    // ---- prefs: colour scheme editor (prefs/colour_editor.cpp) -------------
    void enterColourEditor();
    void sliderChange();
    void acceptClick();
    void cancelClick();

private:
    void buildControls();   // shell/form1.cpp: the design state
    void connectStartup();  // shell/startup.cpp
    void connectLayout();   // shell/layout.cpp
    void connectViews();    // shell/views.cpp
    void connectHelp();     // shell/help.cpp
    void connectFeedback(); // shell/feedback.cpp
    void connectLibrary();  // library/connect.cpp
    void connectPrefs();    // prefs/connect.cpp
    void connectPlaylists(); // playlists/connect.cpp
    void connectPlayback();  // playback/connect.cpp
    void connectFileops();   // fileops/connect.cpp
};

} // namespace mubo
