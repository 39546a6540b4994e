#include "shell/form1.h"

#include <initializer_list>

namespace mubo {

namespace {

const char* const kEditorWelcome = "Please use the slider bars to customize the colour of Mubo!";

const char* const kScratchSamples[] = {
    "   ",
    "This is the Scratch Playlist",
    "",
    "",
    "1) Please Select one  of  the  lists",
    "   Artist, scratch or the final list",
    "",
    "",
    "2) Please    choose    Foreground  or",
    "   background  and  adjust the slider",
    "   bars to change the required colour",
};

// The list the sliders colour: the one whose option is chosen.
ListBox* chosenList(Form1& f)
{
    if (f.Option1.value()) return &f.List2;
    if (f.Option2.value()) return &f.List1;
    if (f.Option3.value()) return &f.List4;
    return nullptr;
}

// The order is foreground, then background, for List2, List1 and List4; index 5, which
// storeColours copies out, is therefore List4's background.
ColourScheme coloursOnLists(const Form1& f)
{
    return {f.List2.foreColour(), f.List2.backColour(), f.List1.foreColour(),
            f.List1.backColour(), f.List4.foreColour(), f.List4.backColour()};
}

// The file now holds these colours; the current scheme follows it.
void storeColours(Form1& f, const ColourScheme& colours)
{
    f.rebuildSettings(colours);
    f.colourScheme = colours;
}

} // namespace

void Form1::enterColourEditor()
{
    os.dialogs.message(kEditorWelcome);
    List2.addItem(" ");
    List2.addItem("This is the Artist Playlist");
    for (const char* line : kScratchSamples) List1.addItem(line);
    List4.addItem("   ");
    List4.addItem("This is the Final Playlist");
    List1.setSelected(0, false);
    List2.setTicked(0, false);
    Frame1.setVisible(false);
    setShown({&List2, &List1}, true);
    showFinalList(List4); // the sample lines stand in List4
    setShown({&Picture1, &Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7}, false);
    // The sliders, like the check boxes and options, stand where the user left them.
    setShown({&Slider1, &Slider2, &Slider3, &Option1, &Option2, &Option3, &accept, &cancel, &Check1, &Check2}, true);
    // The focus leaves the hidden preferences for the editor's first control;
    // closing the editor gives it back as closing the preferences does.
    setFocus(Check1);
}

void Form1::sliderChange()
{
    ListBox* list = chosenList(*this);
    if (!list) return;
    // All three sliders are read at each call, so moving one keeps the other two parts of the
    // colour.
    const Colour colour = rgb(Slider1.value(), Slider2.value(), Slider3.value());
    if (Check1.ticked()) list->setForeColour(colour);
    if (Check2.ticked()) list->setBackColour(colour);
}

// command5Click also calls this when the editor is not asked for, which stores the lists' present
// colours. Storing comes before closesettings, because that goes on to scanClick unless
// prefsCancelled is set.
void Form1::acceptClick()
{
    storeColours(*this, coloursOnLists(*this));
    closesettings();
}

// This does not return to the colours from before the editing: the lists turn white on black, and
// the settings get startupColours.
void Form1::cancelClick()
{
    for (ListBox* list : {&List2, &List1, &List4}) {
        list->setForeColour(rgb(255, 255, 255));
        list->setBackColour(rgb(0, 0, 0));
    }
    storeColours(*this, startupColours);
    closesettings();
}

} // namespace mubo
