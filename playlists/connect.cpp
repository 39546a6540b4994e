/*
 * Routes click, key and mouse events to the form's playlist editing, opening, saving and ordering
 * handlers. Where several controls offer the same command, a loop over pointers to their events
 * connects each one to the same handler, so they can't drift apart.
 */
#include "shell/form1.h"

namespace mubo {

void Form1::connectPlaylists()
{
    for (Event<>* e : {&Command1.click, &atp.click}) e->connect([this] { addSelectedSongs(); });
    for (Event<>* e : {&Command8.click, &ada.click}) e->connect([this] { addAllSongs(); });
    List1.dblClick.connect([this] { addFocusedSong(); });
    for (Event<>* e : {&Command2.click, &rfl.click}) e->connect([this] { removeSelectedScratch(); });
    for (Event<>* e : {&Command9.click, &ra.click}) e->connect([this] { removeAllScratch(); });
    dal.click.connect([this] { deselectAllScratch(); });
    for (Event<>* e : {&Command11.click, &ral.click}) e->connect([this] { removeAllFinal(); });
    for (Event<>* e : {&Command12.click, &remove.click}) e->connect([this] { removeSelectedFinal(); });

    List1.keyPress.connect([this](int& character) { list1KeyPress(character); });
    for (ListBox* final : {&List4, &List6}) {
        // Only the button is passed on: the popup is the same for both lists.
        final->mouseDown.connect([this](MouseButton button, double, double) { finalListMouseDown(button); });
        // final is captured by value, because the loop variable is gone by the time a key is
        // pressed.
        final->keyPress.connect([this, final](int& character) { finalListKeyPress(*final, character); });
    }

    for (Event<>* e : {&Command3.click, &open.click, &openyh.click}) e->connect([this] { openPlaylist(); });
    for (Event<>* e : {&Command4.click, &save.click, &save2.click}) e->connect([this] { savePlaylist(); });
    sort.click.connect([this] { sortFinalList(); });
    Shuffle.click.connect([this] { shuffleFinalList(); });
}

} // namespace mubo
