/*
 * Opens and closes the panels Frame2 and Frame3 over the main window and shows the hotkey text.
 * Opening Frame2 hides the lists and notes in largeList which final list was showing, so that
 * command19Click can put the same one back. Both ways of closing Frame2 end in returnFocusFrom,
 * the counterpart of the focusPanel call made on opening.
 */
#include "shell/form1.h"

namespace mubo {

namespace {

// Each entry becomes one paragraph of the message. Neighbouring literals with no comma between
// them join, so item 8 is a single entry.
const char* const kHotkeyLines[] = {
    "The following are the Hotkeys that can be used in this program",
    "These keys will work in the scatch and the final playlists",
    "1) 'z' for Selecting a song",
    "2) 'x' for removing a song from the playlist",
    "3) 'c' or 'esc' for de-selecting all songs in the playlist",
    "4) 'v' for bringing up the popup menu",
    "5) 'spc' for adding the selected song to the final playlist",
    "6) 'enter' for playing the selected song",
    "7) 'tab' for switching between playlists",
    "8)  Mubo! also allows drag and drop on the final playlist. To drag a file press 'q' and navigate through the "
    "list using the arrow keys. To drop the file below the selected one, press 'w'. This should arrange the list "
    "in the intended order.",
    "Incase you have problems with Mubo, you may want to delete the file called 'mubo.ini' which is located in the "
    "directory where Mubo is installed. This should make Mubo work normally.",
};

} // namespace

void Form1::connectHelp()
{
    Command00.click.connect([this] { command00Click(); });
    Command19.click.connect([this] { command19Click(); });
    credit.click.connect([this] { creditClick(); });
    mubo.click.connect([this] { muboClick(); });
    credits.click.connect([this] { creditsClick(); });
    Hotkeys.click.connect([this] { hotkeysClick(); });
}

void Form1::muboClick()
{
    os.player.setSwitch('A', false);
    Command00.setVisible(false);
    Command19.setVisible(true);
    List2.setVisible(false);
    List1.setVisible(false);
    // Visibility has to be read before the list is hidden, as nothing else here tells which one
    // was in use.
    if (List4.visible()) {
        List4.setVisible(false);
        largeList = true;
    } else {
        List6.setVisible(false);
        largeList = false;
    }
    Picture7.setVisible(false);
    showFocusFrames(false);
    Frame2.setVisible(true);
    focusPanel(Frame2);
}

// Relies on the flag because muboClick has already hidden the list that was showing.
ListBox& Form1::finalListUnderHelp() { return largeList ? List4 : List6; }

void Form1::command19Click()
{
    os.player.setSwitch('A', true);
    Command00.setVisible(true);
    Command19.setVisible(false);
    List2.setVisible(true);
    List1.setVisible(true);
    showFinalList(finalListUnderHelp());
    Picture7.setVisible(true);
    showFocusFrames(true);
    Frame2.setVisible(false);
    returnFocusFrom(Frame2);
}

// Leaves the lists alone, unlike command19Click: after a first run Frame1 still stands open
// beneath, and the focus goes back to it.
void Form1::command00Click()
{
    os.player.setSwitch('A', true);
    Frame2.setVisible(false);
    Picture7.setVisible(true);
    closeScratchButtons();
    returnFocusFrom(Frame2);
}

void Form1::creditsClick()
{
    // These buttons are closed for good, not just covered: creditClick brings back only the three
    // pictures.
    for (const ButtonGroup& g : buttonGroups)
        for (CommandButton* b : g.buttons) b->setVisible(false);
    Frame3.setVisible(true);
    for (PictureButton* p : {&Picture1, &Picture2, &Picture3}) p->setVisible(false);
}

void Form1::creditClick()
{
    Frame3.setVisible(false);
    for (PictureButton* p : {&Picture1, &Picture2, &Picture3}) p->setVisible(true);
}

void Form1::hotkeysClick()
{
    std::string text;
    for (const char* line : kHotkeyLines) text += std::string(line) + "\r\n\r\n";
    os.dialogs.message(text);
}

} // namespace mubo
