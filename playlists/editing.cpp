#include "shell/form1.h"

namespace mubo {

std::string Form1::finalListFull(int notAdded)
{
    const std::string songs = notAdded == 1 ? "1 song was" : std::to_string(notAdded) + " songs were";
    return "The final playlist is full: it holds at most " + std::to_string(ListBox::kMaxEntries) + " songs. " + songs +
           " not added.";
}

ListBox& Form1::activeFinalList()
{
    if (List4.visible()) return List4;
    if (List6.visible()) return List6;
    // A panel covers both boxes, and the menu's Open and Save, and the final
    // buttons left showing beside it, are still at hand: they work on the box
    // that was shown when the panel opened.
    const bool helpShown = Frame2.visible() && Command19.visible();
    return helpShown ? finalListUnderHelp() : *finalListUnderPanel;
}

void Form1::showFinalList(ListBox& shown)
{
    ListBox& other = &shown == &List4 ? List6 : List4;
    const bool focusGoes = focused() == &other;
    other.setVisible(false);
    shown.setVisible(true);
    // The box that takes the other's place takes its focus too.
    if (focusGoes) setFocus(shown);
}

void Form1::copyEntries(const ListBox& from, ListBox& to)
{
    to.clear();
    to.addEntriesOf(from);
}

void Form1::deselectAll(ListBox& list)
{
    for (int i = 0; i < list.count(); ++i) list.setSelected(i, false);
}

void Form1::addSelectedSongs()
{
    int notAdded = 0;
    const int count = List1.count();
    for (int i = 0; i < count; ++i) {
        if (List1.selected(i) && activeFinalList().addEntryOf(List1, i) < 0) ++notAdded;
        List1.setSelected(i, false);
    }
    if (notAdded > 0) os.dialogs.message(finalListFull(notAdded));
}

void Form1::addAllSongs()
{
    Picture7.setVisible(true);
    closeScratchButtons();
    int notAdded = 0;
    const int count = List1.count();
    for (int i = 0; i < count; ++i) {
        if (activeFinalList().addEntryOf(List1, i) < 0) ++notAdded;
        List1.setSelected(i, false);
    }
    if (notAdded > 0) os.dialogs.message(finalListFull(notAdded));
}

void Form1::addFocusedSong()
{
    if (!colourEditing) {
        Picture7.setVisible(true);
        const ListEntry song = List1.currentEntry();
        const bool added = activeFinalList().addItem(song.text, song.itemData) >= 0;
        deselectAll(List1);
        if (!added) os.dialogs.message(finalListFull(1));
    }
    ListBox& final = activeFinalList();
    final.setTopIndex(final.count() - 1); // an empty list has no end to show; nothing happens
}

void Form1::removeSelectedScratch()
{
    closeScratchButtons();
    List1.removeSelected();
}

void Form1::removeAllScratch()
{
    closeScratchButtons();
    List1.clear();
}

void Form1::deselectAllScratch() { deselectAll(List1); }

void Form1::removeAllFinal()
{
    closeFinalButtons();
    if (&activeFinalList() == &List4) {
        List4.clear();
        return;
    }
    List6.clear();
    List4.clear();
}

void Form1::removeSelectedFinal()
{
    closeFinalButtons();
    if (&activeFinalList() == &List4) {
        List4.removeSelected();
        return;
    }
    List6.removeSelected();
    copyEntries(List6, List4);
}

void Form1::finalListMouseDown(MouseButton button)
{
    if (button == MouseButton::Right) os.dialogs.popup(pop);
}

} // namespace mubo
