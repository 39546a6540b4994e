/*
 * Binds the playback controls and the player's new-stream notice to the form's handlers.
 */
#include "shell/form1.h"

namespace mubo {

void Form1::connectPlayback()
{
    List4.dblClick.connect([this] { playOnwards(List4); });
    List6.dblClick.connect([this] { playOnwards(List6); });
    // The list is looked up at each click, since the active one can change.
    playall.click.connect([this] { playOnwards(activeFinalList()); });
    Picture7.click.connect([this] { picture7Click(); });
    pal.click.connect([this] { palClick(); });
    play.click.connect([this] { playClick(); });
    Timer1.tick.connect([this] { timer1Timer(); });
    os.player.onNewStream([this] { playerNewStream(); });
}

} // namespace mubo
