#include "shell/form1.h"

#include <string>

namespace mubo {

namespace {

const Colour kArtistNormal = rgb(128, 128, 128), kArtistHover = rgb(255, 255, 192);
const Colour kScratchNormal = rgb(0, 128, 0), kScratchHover = rgb(192, 255, 192);
const Colour kFinalNormal = rgb(128, 64, 0), kFinalHover = rgb(255, 192, 128);

const Colour kFrameIdle = rgb(255, 0, 0), kFrameFocused = rgb(255, 255, 0);

void frameFocus(Shape& frame, bool focused)
{
    frame.setBorderColour(focused ? kFrameFocused : kFrameIdle);
    frame.setBorderWidth(focused ? 4 : 3);
}

} // namespace

void Form1::closeArtistButtons()
{
    setShown({&Command13, &Command14, &Picture4}, false);
    Picture1.setVisible(true);
}

void Form1::closeScratchButtons()
{
    Picture2.setVisible(true);
    setShown({&Picture5, &Command8, &Command9, &Command1, &Command2, &Command10, &Command15}, false);
}

void Form1::closeFinalButtons()
{
    Picture3.setVisible(true);
    setShown({&Picture6, &Command11, &Command12, &Command3, &Command4}, false);
}

void Form1::showFocusFrames(bool show) { setShown({&Shape1, &Shape2, &Shape3}, show); }

void Form1::restoreGroupColours()
{
    for (CommandButton* b : {&Command13, &Command14}) b->setBackColour(kArtistNormal);
    for (CommandButton* b : {&Command8, &Command1, &Command9, &Command15, &Command10, &Command2})
        b->setBackColour(kScratchNormal);
    for (CommandButton* b : {&Command11, &Command12, &Command3, &Command4}) b->setBackColour(kFinalNormal);
}

void Form1::hoverButton(CommandButton& button)
{
    struct Group {
        std::initializer_list<CommandButton*> buttons;
        Colour normal, hover;
    };
    const Group groups[] = {
        {{&Command13, &Command14}, kArtistNormal, kArtistHover},
        {{&Command8, &Command1, &Command9, &Command15, &Command10, &Command2}, kScratchNormal, kScratchHover},
        {{&Command11, &Command12, &Command3, &Command4}, kFinalNormal, kFinalHover},
    };
    for (const Group& g : groups) {
        bool inGroup = false;
        for (CommandButton* b : g.buttons) inGroup = inGroup || b == &button;
        if (!inGroup) continue;
        for (CommandButton* b : g.buttons) b->setBackColour(b == &button ? g.hover : g.normal);
    }
}

void Form1::connectFeedback()
{
    mouseMove.connect([this] { restoreGroupColours(); });

    // The picture buttons open and close their groups.
    Picture1.click.connect([this] {
        setShown({&Command13, &Command14, &Picture4}, true);
        Picture1.setVisible(false);
    });
    Picture4.click.connect([this] { closeArtistButtons(); });
    Picture2.click.connect([this] {
        Picture2.setVisible(false);
        setShown({&Picture5, &Command8, &Command9, &Command1, &Command2, &Command10, &Command15}, true);
    });
    Picture5.click.connect([this] { closeScratchButtons(); });
    Picture3.click.connect([this] {
        Picture3.setVisible(false);
        setShown({&Picture6, &Command11, &Command12, &Command3, &Command4}, true);
    });
    Picture6.click.connect([this] { closeFinalButtons(); });

    for (CommandButton* b : {&Command13, &Command14, &Command8, &Command1, &Command9, &Command15, &Command10,
                             &Command2, &Command11, &Command12, &Command3, &Command4})
        b->mouseMove.connect([this, b] { hoverButton(*b); });

    const std::pair<ListBox*, Shape*> framed[] = {{&List2, &Shape1}, {&List1, &Shape2}, {&List4, &Shape3}, {&List6, &Shape3}};
    for (auto [list, frame] : framed) {
        list->gotFocus.connect([frame] { frameFocus(*frame, true); });
        list->lostFocus.connect([frame] { frameFocus(*frame, false); });
    }

    List1.scroll.connect([this] { List1.setTooltip("Total Number of songs : " + std::to_string(List1.count())); });
    List2.scroll.connect([this] { List2.setTooltip("Total Number of artists : " + std::to_string(List2.count())); });
    List4.click.connect([this] { List4.setTooltip("Total Number of songs : " + std::to_string(List4.count())); });
    List6.click.connect([this] { List6.setTooltip("Total Number of songs : " + std::to_string(List6.count())); });
}

} // namespace mubo
