// The colour scheme editor on the real window under Wine: it opens over the
// lists with their sample lines, its check boxes, options and sliders take
// the user's clicks and keys, the chosen list is drawn in the colour the
// sliders make, and Accept All Changes stores what the lists show.

#include "tests/win32_ui/win32_fixture.h"

#include <commctrl.h>

using namespace mubo;
using namespace mubo::test;

namespace {

const char* const kHint = "Please use the slider bars to customize the colour of Mubo!";

// White on black everywhere, then Settings, Preferences, "Show the Color
// Settings" and Accept, as the user clicks them.
void openTheEditor(Win32Run& run)
{
    run.drive();
    run.writeFile("mubo.ini", SettingsFile().bytes());
    run.writeFile("mubo.kel", songRecord("C:\\m\\Band - Live - Intro.mp3", "Band", " Live ", " Intro.mp3"));
    run.start();
    run.form.Preferences.userClick();
    run.settle();
    ::SendMessageW(run.control("Check6"), BM_CLICK, 0, 0);
    ::SendMessageW(run.control("Command5"), BM_CLICK, 0, 0);
    run.settle();
}

// How many pixels of a rectangle of a window are drawn in the colour.
int pixelsIn(HWND w, const RECT& r, COLORREF colour)
{
    ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = ::GetDC(w);
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (::GetPixel(dc, x, y) == colour) ++count;
    ::ReleaseDC(w, dc);
    return count;
}

void key(Win32Run& run, HWND w, WPARAM virtualKey)
{
    ::SendMessageW(w, WM_KEYDOWN, virtualKey, 0);
    ::SendMessageW(w, WM_KEYUP, virtualKey, 0);
    run.settle();
}

// Red all the way (End), green none (Home), blue by a click half-way along.
Colour moveTheSliders(Win32Run& run)
{
    key(run, run.control("Slider1"), VK_END);
    key(run, run.control("Slider2"), VK_HOME);
    HWND blue = run.control("Slider3");
    RECT channel;
    ::SendMessageW(blue, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    clickAt(run, blue, (channel.left + channel.right) / 2, (channel.top + channel.bottom) / 2);
    EXPECT_EQ(run.form.Slider1.value(), 255);
    EXPECT_EQ(run.form.Slider2.value(), 0);
    EXPECT_NEAR(run.form.Slider3.value(), 128, 6) << "a click beside the handle moves it there";
    return rgb(run.form.Slider1.value(), run.form.Slider2.value(), run.form.Slider3.value());
}

} // namespace

TEST(Win32ColourEditor, OpensOverTheListsWithTheirSampleLines)
{
    Win32Run run;
    openTheEditor(run);
    EXPECT_EQ(run.dialogs.texts(), std::vector<std::string>{kHint});
    for (const char* name : {"Slider1", "Slider2", "Slider3", "Option1", "Option2", "Option3", "Check1", "Check2", "accept",
                             "cancel", "List2", "List1", "List4"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(::IsWindowVisible(run.control(name)));
    }
    EXPECT_FALSE(::IsWindowVisible(run.control("Frame1"))) << "the preferences made room";
    RECT slider;
    ::GetClientRect(run.control("Slider1"), &slider);
    EXPECT_EQ(pixelOf(run.control("Slider1"), 1, slider.bottom - 2), win32::toColorRef(run.form.backColour()))
        << "a slider stands on the window's own colour";
    EXPECT_EQ(rowsOf(run.control("List2")), (std::vector<std::string>{" ", "This is the Artist Playlist"}));
    EXPECT_EQ(rowsOf(run.control("List4")), (std::vector<std::string>{"   ", "This is the Final Playlist"}));
    EXPECT_EQ(rowsOf(run.control("List1")), run.form.List1.texts());
}

TEST(Win32ColourEditor, TheSlidersRecolourTheChosenListAsTheyMove)
{
    struct Case {
        const char* check;  // Foreground or Background
        const char* option; // the list
        const char* list;
        bool text;
    };
    for (const Case& c : {Case{"Check2", "Option3", "List4", false}, Case{"Check1", "Option1", "List2", true}}) {
        SCOPED_TRACE(std::string(c.check) + " of " + c.list);
        Win32Run run;
        openTheEditor(run);
        ::SendMessageW(run.control(c.check), BM_CLICK, 0, 0);
        ::SendMessageW(run.control(c.option), BM_CLICK, 0, 0);
        run.settle();
        ASSERT_EQ(::SendMessageW(run.control(c.option), BM_GETCHECK, 0, 0), BST_CHECKED);

        const Colour colour = moveTheSliders(run);
        const ListBox& list = c.list == std::string("List4") ? run.form.List4 : run.form.List2;
        EXPECT_EQ(c.text ? list.foreColour() : list.backColour(), colour);
        HWND shown = run.control(c.list);
        const RECT sample = rowRect(shown, 1); // "This is the ... Playlist"
        if (c.text) {
            EXPECT_GT(pixelsIn(shown, sample, win32::toColorRef(colour)), 20) << "the sample line in the new ink";
            EXPECT_EQ(pixelOf(shown, sample.right - 2, sample.bottom + 4), RGB(0, 0, 0)) << "on the old background";
        } else {
            RECT client;
            ::GetClientRect(shown, &client);
            EXPECT_EQ(pixelOf(shown, client.right / 2, client.bottom - 4), win32::toColorRef(colour))
                << "the list's empty part";
            EXPECT_GT(pixelsIn(shown, sample, RGB(255, 255, 255)), 20) << "white text on it";
        }
    }
}

TEST(Win32ColourEditor, AcceptAllChangesStoresTheColoursTheListsShow)
{
    Win32Run run;
    openTheEditor(run);
    ::SendMessageW(run.control("Check2"), BM_CLICK, 0, 0);
    ::SendMessageW(run.control("Option2"), BM_CLICK, 0, 0);
    const Colour colour = moveTheSliders(run);
    ::SendMessageW(run.control("accept"), BM_CLICK, 0, 0);
    run.settle();
    EXPECT_FALSE(::IsWindowVisible(run.control("Slider1"))) << "the editor closed";
    EXPECT_EQ(pixelOf(run.control("List1"), 20, 20), win32::toColorRef(colour)) << "the colour stays on the list";
    EXPECT_EQ(readBytes(run.fs.current + "\\mubo.ini"),
              SettingsFile().colours({"16777215", "0", "16777215", std::to_string(colour), "16777215", "0"}).bytes());
}
