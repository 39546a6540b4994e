/*
 * Routes the library controls' events to Form1's handlers; the lambdas capture this, so the form
 * must outlive any connection that can still fire.
 */
#include "shell/form1.h"

namespace mubo {

void Form1::connectLibrary()
{
    // Program ticks come through here too: tickArtists sets heldArtistSongs before setTicked, and
    // list2ItemCheck picks it up.
    List2.itemCheck.connect([this](int position) { list2ItemCheck(position); });
    List2.mouseDown.connect([this](MouseButton button, double, double) { list2MouseDown(button); });
    List1.mouseDown.connect([this](MouseButton button, double, double) { list1MouseDown(button); });
    for (Event<>* selectAll : {&Command13.click, &sel.click}) selectAll->connect([this] { selectAllArtists(); });
    for (Event<>* deselectAll : {&Command14.click, &des.click}) deselectAll->connect([this] { deselectAllArtists(); });
    Scan.click.connect([this] { scanClick(); });
    sodf.click.connect([this] { sodfClick(); });
    Command17.click.connect([this] { command17Click(); });
    Command18.click.connect([this] { command18Click(); });
}

} // namespace mubo
