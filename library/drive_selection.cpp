/*
 * Opens the drive panel, Frame5, over the hidden playlists and leaves it in one of two ways:
 * command17Click scans and rebuilds the lists, command18Click only puts controls back.
 */
#include "shell/form1.h"

#include "library/songlist.h"

namespace mubo {

void Form1::sodfClick()
{
    rememberFinalListUnderPanel();
    for (Control* c : std::initializer_list<Control*>{&Picture1, &Picture2, &Picture3, &Picture4, &Picture5, &Picture6,
                                                      &Picture7, &List2, &List1})
        c->setVisible(false);
    showFocusFrames(false);
    // Whichever final-playlist box is in view goes.
    List4.setVisible(false);
    List6.setVisible(false);
    Frame5.setVisible(true);
    // listDrives only appends, so without this a second opening would list every drive twice.
    List7.clear();
    listDrives(List7);
    focusPanel(Frame5);
}

void Form1::command17Click()
{
    const std::string songList = dataFile(songlist::kFileName);
    // With Option4 set, the stored song list stays in place for the scan.
    if (!Option4.value() && os.fs.exists(songList)) os.fs.removeForced(songList);
    for (ListBox* l : {&List1, &List2, &List3, &List4}) l->clear();
    TreeView1.clear();
    chosenDrives = true;
    Frame5.setVisible(false);
    scandrives();
    process();
    // Comes last because it fills the artist list from the stored song list.
    display();
    returnFocusFrom(Frame5);
    // The title keeps showing the last folder searched.
}

void Form1::command18Click()
{
    Frame5.setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&Picture1, &Picture2, &Picture3, &List2, &List1, &List4})
        c->setVisible(true);
    for (Control* c : std::initializer_list<Control*>{&Picture4, &Picture5, &Picture6, &Picture7, &List6})
        c->setVisible(false);
    showFocusFrames(true);
    returnFocusFrom(Frame5);
}

} // namespace mubo
