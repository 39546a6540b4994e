/*
 * Gives the main window its visual feedback: arrow pictures that open and close the button groups,
 * hover highlights, focus frames and count tooltips. connectFeedback hooks the handlers up once,
 * from the constructor, and the group handlers all work from the buttonGroups table. An open group
 * shows its closer and its buttons, a closed one only its opener.
 */
#include "shell/form1.h"

#include <algorithm>
#include <string>

namespace mubo {

namespace {

const Colour kFrameIdle = rgb(255, 0, 0), kFrameFocused = rgb(255, 255, 0);

void frameFocus(Shape& frame, bool focused)
{
    frame.setBorderColour(focused ? kFrameFocused : kFrameIdle);
    frame.setBorderWidth(focused ? 4 : 3);
}

} // namespace

void Form1::openGroup(const ButtonGroup& group)
{
    // The two arrows share one spot on the form, so the one goes before the other comes.
    group.opener->setVisible(false);
    group.closer->setVisible(true);
    for (CommandButton* b : group.buttons) b->setVisible(true);
}

void Form1::closeGroup(const ButtonGroup& group)
{
    for (CommandButton* b : group.buttons) b->setVisible(false);
    group.closer->setVisible(false);
    group.opener->setVisible(true);
}

void Form1::closeArtistButtons() { closeGroup(artistButtons()); }
void Form1::closeScratchButtons() { closeGroup(scratchButtons()); }
void Form1::closeFinalButtons() { closeGroup(finalButtons()); }

void Form1::showFocusFrames(bool show) { setShown({&Shape1, &Shape2, &Shape3}, show); }

void Form1::restoreGroupColours()
{
    for (const ButtonGroup& g : buttonGroups)
        for (CommandButton* b : g.buttons) b->setBackColour(g.normal);
}

void Form1::hoverButton(CommandButton& button)
{
    // Repainting the whole group also clears the highlight of a neighbour the pointer has just
    // left; groups without this button keep their colours.
    for (const ButtonGroup& g : buttonGroups) {
        if (std::find(g.buttons.begin(), g.buttons.end(), &button) == g.buttons.end()) continue;
        for (CommandButton* b : g.buttons) b->setBackColour(b == &button ? g.hover : g.normal);
    }
}

void Form1::connectFeedback()
{
    mouseMove.connect([this] { restoreGroupColours(); });

    // The picture buttons open and close their groups.
    for (const ButtonGroup& g : buttonGroups) {
        // g refers to an element of the member array, not to a copy, so the captured reference
        // stays valid as long as the form lives.
        g.opener->click.connect([&g] { openGroup(g); });
        g.closer->click.connect([&g] { closeGroup(g); });
        for (CommandButton* b : g.buttons) b->mouseMove.connect([this, b] { hoverButton(*b); });
    }

    const std::pair<ListBox*, Shape*> framed[] = {{&List2, &Shape1}, {&List1, &Shape2}, {&List4, &Shape3}, {&List6, &Shape3}};
    for (auto [list, frame] : framed) {
        list->gotFocus.connect([frame] { frameFocus(*frame, true); });
        list->lostFocus.connect([frame] { frameFocus(*frame, false); });
    }

    // The count is read when the event fires, so a list of 40 songs gives "Total Number of songs :
    // 40".
    List1.scroll.connect([this] { List1.setTooltip("Total Number of songs : " + std::to_string(List1.count())); });
    List2.scroll.connect([this] { List2.setTooltip("Total Number of artists : " + std::to_string(List2.count())); });
    List4.click.connect([this] { List4.setTooltip("Total Number of songs : " + std::to_string(List4.count())); });
    List6.click.connect([this] { List6.setTooltip("Total Number of songs : " + std::to_string(List6.count())); });
}

} // namespace mubo
