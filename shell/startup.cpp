/*
 * Brings the main window to its starting state, both at program start and when largeClick calls
 * formLoad again with reloadFlag set. formLoad first lines up the lists and measures the layout,
 * then takes either the first-run branch, which opens the preferences under the welcome panel, or
 * the settings branch, which applies the stored choices and fills the lists. A compact start and
 * the prompt for a missing player path come last, because they depend on what the settings branch
 * found.
 */
#include "shell/form1.h"

#include "library/songlist.h"
#include "prefs/settings_files.h"

namespace mubo {

namespace {

const char* const kRootFolderRefusal =
    "Sorry, Mubo cannot be installed in the root folder! Please install Mubo in any sub-directory";

} // namespace

void Form1::connectStartup()
{
    onLoad.connect([this] { formLoad(); });
    Exit.click.connect([this] { exitClick(); });
}

void Form1::formLoad()
{
    // A reload (Large) can run under the open help, which must still close to the box it covered.
    if (!reloadFlag) largeList = false;
    MediaPlayer1.setVisible(false);
    os.player.setActivation(false);
    for (Slider* s : {&Slider1, &Slider2, &Slider3}) s->setVisible(false);
    chosenDrives = false;
    // The order matters: List1 takes its height from List2, and List4 then takes it from List1, so
    // all three end up equal.
    List1.move(List1.left(), List1.top(), List1.width(), List2.height());
    List4.move(List4.left(), List4.top(), List4.width(), List1.height());
    const std::pair<Shape*, ListBox*> frames[] = {{&Shape1, &List2}, {&Shape2, &List1}, {&Shape3, &List4}};
    for (auto [shape, list] : frames) {
        shape->setRectangle(true);
        shape->setBorderWidth(3);
        shape->setGeometry(list->geometry());
    }
    // Measured after the height changes above, since the ratios come from the current geometry: a
    // control 300 wide in an inner width of 1200 is stored as 0.25.
    layoutTable.assign(controls().size(), {});
    arrayinitialize();
    startupColours = {List2.foreColour(), List2.backColour(), List1.foreColour(),
                      List1.backColour(), List4.foreColour(), List4.backColour()};
    Picture1.setPicture(Picture2.picture());
    // compactClick moves the player to 0, 0, so a reload puts it back where the first load found
    // it.
    if (reloadFlag) {
        MediaPlayer1.move(savedPlayerLeft, savedPlayerTop, MediaPlayer1.width(), MediaPlayer1.height());
    } else {
        savedPlayerLeft = static_cast<float>(MediaPlayer1.left());
        savedPlayerTop = static_cast<std::int16_t>(MediaPlayer1.top());
    }
    appFolder = os.fs.currentFolder();
    // Leaves before any leftover is removed or any setting read.
    if (os.fs.isRootFolder(appFolder)) {
        os.dialogs.message(kRootFolderRefusal);
        unload();
        return;
    }
    os.fs.removeLeftoverSaves(appFolder);
    TreeView1.setVisible(false);
    show();
    // A folder or a pipe of that name is no first run: reading it says what it is.
    if (!os.fs.somethingAt(dataFile(kSettingsFile))) firstRunBranch();
    else settingsBranch();
    // The guard holds for one load only; without it, a ticked Check5 would send the window
    // straight back to compact after largeClick.
    if (!compactStartGuard && Check5.ticked()) compactstart();
    if (compactStartGuard) compactStartGuard = false;
    if (winampPathMissing) {
        winampPathMissing = false;
        winampCheck = true;
        preferencesClick();
    }
}

void Form1::firstRunBranch()
{
    MediaPlayer1.setVisible(false);
    os.player.setSwitch('A', false);
    for (Control* c : std::initializer_list<Control*>{&Slider1, &Slider2, &Slider3, &TreeView1})
        c->setVisible(false);
    Option4.setEnabled(false);
    showFocusFrames(false);
    Frame2.setVisible(true);
    for (Control* c : std::initializer_list<Control*>{&List2, &List1, &List4, &List6, &Function, &View, &Settings, &help})
        c->setVisible(false);
    maximize();
    Frame1.setVisible(true);
    listDrives(List5);
    focusPanel(Frame1);
    focusPanel(Frame2); // the welcome stands over the preferences
}

void Form1::settingsBranch()
{
    // Filling the lists once more would change nothing but repeat its messages.
    bool listsFilled = false;
    auto settings = readSettings();
    if (!settings) { // the settings file vanished between the check at load and this read
        colourScheme = {rgb(255, 255, 0), rgb(0, 0, 64), rgb(255, 255, 0),
                        rgb(0, 0, 64),    rgb(255, 255, 0), rgb(0, 0, 64)};
    } else {
        const StoredSettings s = decodeSettings(*settings);
        // A colour the settings file lacks falls back to the one its list had at load.
        for (std::size_t i = 0; i < s.colours.size(); ++i) colourScheme[i] = s.colours[i].value_or(startupColours[i]);
        if (s.useWinamp) {
            Check3.setValue(1);
            // The external player counts as chosen only if its path file exists; otherwise
            // formLoad opens the preferences at its end.
            winampSetting = os.fs.exists(dataFile(kPlayerPathFile));
            winampPathMissing = !winampSetting;
        }
        if (s.noScan) {
            Option4.setValue(true);
            if (os.fs.exists(dataFile(songlist::kFileName))) {
                display();
                listsFilled = true;
            }
        }
        if (s.loginScreen) Check4.setValue(1);
        if (s.compactStart) Check5.setValue(1);
        ListBox* lists[] = {&List2, &List1, &List4};
        for (std::size_t i = 0; i < 3; ++i) {
            ListBox& list = *lists[i];
            // Colours come in pairs, text before background: List1, at i = 1, uses entries 2 and
            // 3.
            if (auto c = s.colours[2 * i]) list.setForeColour(*c);
            if (auto c = s.colours[2 * i + 1]) list.setBackColour(*c);
        }
        // Not repeated on a reload, which would search the drives again. The old song list is
        // removed before the new search.
        if (!reloadFlag && s.scan) {
            Option5.setValue(true);
            os.fs.removeForced(dataFile(songlist::kFileName));
            scandrives();
            process();
            display();
            listsFilled = true;
            setCaption(kBanner);
        }
    }
    if (!reloadFlag && !listsFilled) display();
    // Cleared last, because the tests above still need it.
    if (reloadFlag) reloadFlag = false;
}

void Form1::exitClick() { unload(); }

} // namespace mubo
