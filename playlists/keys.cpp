#include "shell/form1.h"

namespace mubo {

namespace {
// The characters of the key commands, case-sensitive: 'Z' and 'd' are none.
constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kSpace = 32;
} // namespace

// The character goes on unchanged; the list does nothing more with a letter,
// so a command key never moves the focus.
void Form1::list1KeyPress(int character)
{
    switch (character) {
    case 'c': case kEscape: deselectAll(List1); break;
    case 'v': os.dialogs.popup(popy); break;
    case 'D': command10Click(); break;
    case kEnter: playAlone(List1); break;
    case 'z': selectAlike(List1); break;
    case 'x': case kBackspace:
        if (removeFirstAlike(List1)) List4.setTopIndex(List4.count() - 1);
        break;
    case kSpace: // the double-click's add, but during colour editing not even the scroll
        if (!colourEditing) addFocusedSong();
        break;
    default: break;
    }
}

void Form1::finalListKeyPress(ListBox& list, int character)
{
    switch (character) {
    case 'q': markEntry(list); break;
    case 'w': dropEntry(list); break;
    case 'c': case kEscape: deselectAll(list); break;
    case 'v': os.dialogs.popup(pop); break;
    case 'z': selectAlike(list); break;
    case 'x': case kBackspace: removeFirstAlike(list); break;
    case kEnter: playAlone(list); break;
    default: break;
    }
}

void Form1::selectAlike(ListBox& list)
{
    const std::string current = list.currentText();
    for (int i = 0; i < list.count(); ++i)
        if (list.text(i) == current) list.setSelected(i, true);
}

// The first entry that is the focused one, text and song: of two rows of one
// title, the one of the song the user pointed at.
bool Form1::removeFirstAlike(ListBox& list)
{
    const ListEntry current = list.currentEntry();
    for (int i = 0; i < list.count(); ++i) {
        if (list.holds(i, current)) {
            list.removeItem(i);
            return true;
        }
    }
    return false;
}

void Form1::markEntry(ListBox& list)
{
    markedText = list.currentText();
    markedSong = list.currentEntry().itemData;
    deselectAll(list);
}

// The marked entry leaves its place and goes back directly below the entry
// focused in the list shown, which is List6 from now on.
void Form1::dropEntry(ListBox& list)
{
    const bool fromList4 = &list == &List4;
    const int focus = list.listIndex();
    const ListEntry drop = list.currentEntry();
    if (fromList4) copyEntries(List4, List6);
    showFinalList(List6);
    deselectAll(List6);
    if (markedText.empty()) return;
    // With no focused entry no place is named, and the rebuild would drop the
    // marked entry out of the list: the list stays as it is.
    if (focus >= 0) rebuildAroundDrop(drop);
    markedText.clear();
    markedSong.clear();
}

// Every entry that is the marked one (text and song) leaves its place; the
// marked entry follows each entry that is the drop entry.
void Form1::rebuildAroundDrop(const ListEntry& drop)
{
    const ListEntry marked{markedText, markedSong};
    List3.clear();
    for (int i = 0; i < List6.count(); ++i) {
        if (!List6.holds(i, marked)) List3.addEntryOf(List6, i);
        if (List6.holds(i, drop)) List3.addItem(marked.text, marked.itemData);
    }
    copyEntries(List3, List6);
    List3.clear();
}

} // namespace mubo
