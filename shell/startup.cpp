#include "shell/form1.h"

#include "library/songlist.h"
#include "prefs/settings_files.h"

namespace mubo {

namespace {

const char* const kRootFolderRefusal =
    "Sorry, Mubo cannot be installed in the root folder! Please install Mubo in any sub-directory";

// A stored colour, when the field holds one.
std::optional<Colour> colourOf(const SettingsFields& s, int field)
{
    auto n = s.field(field) ? s.field(field)->asNumber() : std::nullopt;
    if (!n || *n < 0 || *n > 4294967295.0 || *n != static_cast<double>(static_cast<std::uint64_t>(*n)))
        return std::nullopt;
    return static_cast<Colour>(*n);
}

} // namespace

void Form1::connectStartup()
{
    onLoad.connect([this] { formLoad(); });
    Exit.click.connect([this] { exitClick(); });
}

void Form1::formLoad()
{
    // A reload (Large) can run under the open help, which must still close to the box it covered.
    if (!reloadFlag) largeList = 0;
    MediaPlayer1.setVisible(false);
    os.player.setActivation(false);
    for (Slider* s : {&Slider1, &Slider2, &Slider3}) s->setVisible(false);
    chosenDrives = 0;
    List1.move(List1.left(), List1.top(), List1.width(), List2.height());
    List4.move(List4.left(), List4.top(), List4.width(), List1.height());
    const std::pair<Shape*, ListBox*> frames[] = {{&Shape1, &List2}, {&Shape2, &List1}, {&Shape3, &List4}};
    for (auto [shape, list] : frames) {
        shape->setRectangle(true);
        shape->setBorderWidth(3);
        shape->setGeometry(list->geometry());
    }
    layoutTable.assign(controls().size(), {});
    arrayinitialize();
    startupColours = {List2.foreColour(), List2.backColour(), List1.foreColour(),
                      List1.backColour(), List4.foreColour(), List4.backColour()};
    Picture1.setPicture(Picture2.picture());
    if (reloadFlag) {
        MediaPlayer1.move(savedPlayerLeft, savedPlayerTop, MediaPlayer1.width(), MediaPlayer1.height());
    } else {
        savedPlayerLeft = static_cast<float>(MediaPlayer1.left());
        savedPlayerTop = static_cast<std::int16_t>(MediaPlayer1.top());
    }
    appFolder = os.fs.currentFolder();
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
    if (!settings) { // removed since the first test
        colourScheme = {rgb(255, 255, 0), rgb(0, 0, 64), rgb(255, 255, 0),
                        rgb(0, 0, 64),    rgb(255, 255, 0), rgb(0, 0, 64)};
        colourSchemeSixth = colourScheme[5];
    } else {
        const SettingsFields& s = *settings;
        for (int i = 0; i < 6; ++i) colourScheme[static_cast<std::size_t>(i)] =
            colourOf(s, 7 + i).value_or(startupColours[static_cast<std::size_t>(i)]);
        colourSchemeSixth = colourScheme[5];
        if (s.equalsOne(1)) {
            Check3.setValue(1);
            winampSetting = os.fs.exists(dataFile(kPlayerPathFile));
            winampPathMissing = !winampSetting;
        }
        if (s.isTrue(2)) {
            Option4.setValue(true);
            if (os.fs.exists(dataFile(songlist::kFileName))) {
                display();
                listsFilled = true;
            }
        }
        if (s.equalsOne(5)) Check4.setValue(1);
        if (s.field(6) && s.field(6)->asInt16() == 1) Check5.setValue(1);
        ListBox* lists[] = {&List2, &List1, &List4};
        for (int i = 0; i < 3; ++i) {
            ListBox& list = *lists[i];
            if (auto c = colourOf(s, 7 + 2 * i)) list.setForeColour(*c);
            if (auto c = colourOf(s, 8 + 2 * i)) list.setBackColour(*c);
        }
        if (!reloadFlag && s.isTrue(3)) {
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
    if (reloadFlag) reloadFlag = false;
}

void Form1::exitClick() { unload(); }

} // namespace mubo
