// The real Win32 window: what it draws comes from the model, and a click, a
// key or a menu shortcut reaches the model as the same user action the
// headless tests use.

#include "tests/win32_ui/win32_fixture.h"

#include <commctrl.h>

using namespace mubo;
using namespace mubo::test;
using win32::toPixels;

namespace {

// Drives a real window through Win32Run and checks traffic in both directions: a change made on
// run.form is read back from the window handles, and a message sent to a handle is read back from
// the model. The settle() call in between carries the change across, so a check made before it may
// still see the old state. Sizes held by the model go through toPixels at the window's dpi before
// they are compared with what the system reports. The tests share no run, since each one builds
// its own Win32Run.
std::string menuText(HMENU menu, UINT position)
{
    // Holds 127 characters and the terminator, so a longer caption is cut. The zero fill makes a
    // position without text come back as an empty string.
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return win32::bytes(text);
}

// How many pixels of a rectangle of a window are not white.
int inkIn(HWND w, const RECT& r)
{
    ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = ::GetDC(w);
    int ink = 0;
    // Right and bottom are exclusive. A point outside the visible client area reads as
    // CLR_INVALID, which is not white and so counts as ink.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (::GetPixel(dc, x, y) != RGB(255, 255, 255)) ++ink;
    ::ReleaseDC(w, dc);
    return ink;
}

} // namespace

TEST(Win32Window, FirstRunShowsTheSplashThenTheMainWindow)
{
    Win32Run run;
    // Only a drive is set up here. Unlike startWithArtists, no mubo.ini or mubo.kel is written, so
    // the program starts without settings or a song list.
    run.drive();
    // Calls the program directly because run.start() waits for the main window, and by then the
    // splash would be gone.
    run.program.start();
    run.settle();
    ASSERT_TRUE(::IsWindowVisible(run.splashWindow()));
    RECT splash;
    ::GetClientRect(run.splashWindow(), &splash);
    EXPECT_EQ(splash.right, toPixels(run.program.splash.innerWidth(), run.dpi()));
    EXPECT_EQ(splash.bottom, toPixels(run.program.splash.innerHeight(), run.dpi()));
    // The splash's timer runs in the message loop and loads the main window.
    ASSERT_TRUE(run.waitFor([&] { return ::IsWindowVisible(run.mainWindow()) != 0; }));
    EXPECT_FALSE(::IsWindowVisible(run.splashWindow()));
    EXPECT_TRUE(::IsWindowVisible(run.control("Frame2"))) << "the welcome";
    EXPECT_EQ(windowText(run.mainWindow()), run.form.caption());
}

TEST(Win32Window, ShowsTheModelsMenusAndInnerSize)
{
    Win32Run run;
    startWithArtists(run);
    HMENU bar = ::GetMenu(run.mainWindow());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(::GetMenuItemCount(bar), 4);
    EXPECT_EQ(menuText(bar, 0), "&Function");
    EXPECT_EQ(menuText(bar, 3), "&Help");
    // The tab inside the item's text separates the caption from the shortcut shown at the right of
    // the menu.
    EXPECT_EQ(menuText(::GetSubMenu(bar, 0), 0), "&Open\tCtrl+O") << "captions keep their access keys";
    RECT inner;
    ::GetClientRect(run.mainWindow(), &inner);
    EXPECT_EQ(inner.right, toPixels(run.form.innerWidth(), run.dpi())) << "the model has the size the system gave";
    EXPECT_EQ(inner.bottom, toPixels(run.form.innerHeight(), run.dpi()));
}

TEST(Win32Window, ControlsStandWhereTheirTwipsSay)
{
    Win32Run run;
    startWithArtists(run);
    const std::vector<const Control*> controls{&run.form.List2, &run.form.List1, &run.form.List4, &run.form.Command13,
                                               &run.form.Picture7};
    for (const Control* c : controls) {
        SCOPED_TRACE(c->name());
        HWND w = run.control(c->name());
        EXPECT_EQ(::IsWindowVisible(w) != 0, c->visible());
        // Both rectangles are relative to the control's parent, so a control inside a frame needs
        // no offset added for the frame.
        const RECT want = toPixels(c->geometry(), run.dpi()), got = rectInParent(w);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
    }
}

TEST(Win32ListBox, DrawsEntriesTicksSelectionAndColours)
{
    Win32Run run;
    startWithArtists(run);
    HWND artists = run.control("List2");
    EXPECT_EQ(rowsOf(artists), entries(run.form.List2));
    const RECT row0 = rowRect(artists, 0);
    EXPECT_EQ(pixelOf(artists, row0.right - 2, row0.top + 1), win32::toColorRef(run.form.List2.backColour()));

    // Nine by nine pixels, 81 in all, lying inside the tick box's border. The row behind it is not
    // white, so a rectangle reaching past the box would count ink even when unticked.
    const RECT box{row0.left + 4, row0.top + 4, row0.left + 13, row0.top + 13};
    EXPECT_EQ(inkIn(artists, box), 0) << "an empty box";
    run.form.List2.setTicked(0, true);
    run.settle();
    EXPECT_GT(inkIn(artists, box), 5) << "a tick in the box";

    HWND songs = run.control("List1");
    ASSERT_EQ(rowsOf(songs), entries(run.form.List1));
    // Row 1 is used below. The tick on the first artist is what put its songs in this list.
    ASSERT_GE(run.form.List1.count(), 2);
    run.form.List1.setSelected(1, true);
    run.settle();
    const RECT row1 = rowRect(songs, 1);
    EXPECT_EQ(pixelOf(songs, row1.right - 2, row1.top + 1), RGB(0, 0, 128)) << "a selected row";
    // Same column, one row higher: only the selected row may change colour.
    EXPECT_EQ(pixelOf(songs, row1.right - 2, rowRect(songs, 0).top + 1), win32::toColorRef(run.form.List1.backColour()));
    EXPECT_EQ(::SendMessageW(songs, LB_GETSEL, 1, 0), 1) << "the system list holds the model's selection";
}

TEST(Win32ListBox, AClickOnTheBoxTicksAndOnTheTextSelects)
{
    Win32Run run;
    startWithArtists(run);
    HWND artists = run.control("List2");
    const RECT row0 = rowRect(artists, 0);
    // Eight pixels in falls on the tick box, which the drawing test finds between 4 and 13. The
    // song click below uses 40, which is past it.
    clickAt(run, artists, row0.left + 8, (row0.top + row0.bottom) / 2);
    EXPECT_TRUE(run.form.List2.ticked(0));
    // The stored list spells this artist once as "Band " and once as "Band"; a count of 2 shows
    // that both records fall under the one row.
    EXPECT_EQ(run.form.List1.count(), 2) << "the ticked artist's songs";
    EXPECT_EQ(rowsOf(run.control("List1")), entries(run.form.List1));

    HWND songs = run.control("List1");
    const RECT row1 = rowRect(songs, 1);
    clickAt(run, songs, row1.left + 40, (row1.top + row1.bottom) / 2);
    EXPECT_TRUE(run.form.List1.selected(1));
    EXPECT_EQ(run.form.List1.listIndex(), 1);
    EXPECT_EQ(run.form.focused(), &run.form.List1);
    clickAt(run, songs, row1.left + 40, (row1.top + row1.bottom) / 2);
    EXPECT_FALSE(run.form.List1.selected(1)) << "a second click toggles it back";
}

TEST(Win32ListBox, KeysReachTheListInTheToolkitsOrder)
{
    Win32Run run;
    startWithArtists(run);
    run.form.List2.setTicked(0, true);
    run.settle();
    HWND songs = run.control("List1");
    const RECT row0 = rowRect(songs, 0);
    // Selects row 0 and puts the list index there, so the arrow key that follows has a known place
    // to move from.
    clickAt(run, songs, row0.left + 40, row0.top + 2);
    ASSERT_TRUE(run.form.List1.selected(0));
    ::SendMessageW(songs, WM_KEYDOWN, VK_DOWN, 0);
    run.settle();
    EXPECT_EQ(run.form.List1.listIndex(), 1) << "an arrow moves the focus";
    EXPECT_FALSE(run.form.List1.selected(1)) << "without selecting";
    ::PostMessageW(songs, WM_CHAR, L' ', 0); // as TranslateMessage leaves it behind the key
    ::SendMessageW(songs, WM_KEYDOWN, VK_SPACE, 0);
    run.settle();
    // Row 0 was the one selected by the click, yet only row 1's text arrives: Space goes by the
    // focused row.
    EXPECT_EQ(run.form.List4.texts(), std::vector<std::string>{std::string(run.form.List1.text(1))})
        << "the key press with its character: Space adds the focused song";
}

TEST(Win32Window, AMenuShortcutAndAMenuClickReachTheItem)
{
    // Each pass builds a fresh run, so Frame1 is hidden again before the second way of opening it
    // is tried.
    for (const bool shortcut : {true, false}) {
        SCOPED_TRACE(shortcut ? "Ctrl+P" : "Settings, Preferences");
        Win32Run run;
        startWithArtists(run);
        ASSERT_FALSE(run.form.Frame1.visible());
        if (shortcut) {
            BYTE keys[256];
            ::GetKeyboardState(keys);
            // The high bit marks Ctrl as held. The message below carries only the P key, so the
            // modifier has to come from the thread's keyboard state.
            keys[VK_CONTROL] = 0x80;
            ::SetKeyboardState(keys);
            MSG msg{run.control("List2"), WM_KEYDOWN, 'P', 0, 0, {0, 0}};
            EXPECT_TRUE(run.front.translate(msg));
            // The key state belongs to the thread and outlives this run; left set, Ctrl would
            // still seem held in later tests.
            keys[VK_CONTROL] = 0;
            ::SetKeyboardState(keys);
        } else {
            HMENU settings = ::GetSubMenu(::GetMenu(run.mainWindow()), 2);
            ::SendMessageW(run.mainWindow(), WM_COMMAND, MAKEWPARAM(::GetMenuItemID(settings, 0), 0), 0);
        }
        run.settle();
        EXPECT_TRUE(run.form.Frame1.visible()) << "the preferences";
        EXPECT_TRUE(::IsWindowVisible(run.control("Frame1")));
    }
}

TEST(Win32Controls, CheckBoxesSlidersAndButtonsFollowTheModel)
{
    Win32Run run;
    startWithArtists(run);
    run.form.Preferences.userClick();
    run.settle();
    HWND colours = run.control("Check6");
    EXPECT_EQ(windowText(colours), "Show the Color Settings");
    ::SendMessageW(colours, BM_CLICK, 0, 0);
    run.settle();
    EXPECT_TRUE(run.form.Check6.ticked()) << "the click reached the model";
    EXPECT_EQ(::SendMessageW(colours, BM_GETCHECK, 0, 0), BST_CHECKED);
    HWND accept = run.control("Command5");
    ::SendMessageW(accept, BM_CLICK, 0, 0);
    run.settle();

    HWND slider = run.control("Slider1");
    ASSERT_TRUE(run.form.Slider1.visible());
    EXPECT_EQ(::SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 255);
    run.form.Slider1.setValue(200);
    run.settle();
    EXPECT_EQ(::SendMessageW(slider, TBM_GETPOS, 0, 0), 200);
    ::SendMessageW(slider, TBM_SETPOS, TRUE, 17);
    ::SendMessageW(::GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 17), reinterpret_cast<LPARAM>(slider));
    // TBM_SETPOS moves the thumb without telling the parent, so the WM_HSCROLL is sent by hand, as
    // a real drag would cause it.
    run.settle();
    EXPECT_EQ(run.form.Slider1.value(), 17) << "moving the thumb sets the model";

    HWND restore = run.control("cancel");
    ASSERT_TRUE(::IsWindowVisible(restore));
    run.form.cancel.setBackColour(rgb(0, 128, 0));
    run.settle();
    EXPECT_EQ(pixelOf(restore, 6, 6), RGB(0, 128, 0)) << "a button in its back colour";
    EXPECT_EQ(windowText(run.control("Option1")), "Artists");
    // Either state passes, as long as the button and the model agree.
    EXPECT_EQ(::SendMessageW(run.control("Option1"), BM_GETCHECK, 0, 0) == BST_CHECKED, run.form.Option1.value());
}

TEST(Win32Window, StateAndSizeGoFromTheModelToTheWindowAndTheAnswersBack)
{
    Win32Run run;
    startWithArtists(run);
    HWND top = run.mainWindow();
    run.form.setState(WindowState::Normal);
    run.settle();
    EXPECT_FALSE(::IsZoomed(top));
    run.form.setInnerSize(6000, 4500);
    run.settle();
    RECT inner;
    ::GetClientRect(top, &inner);
    // With 1440 twips to the inch, 6000 by 4500 is 400 by 300 pixels at 96 dpi.
    EXPECT_EQ(inner.right, toPixels(6000, run.dpi()));
    EXPECT_EQ(inner.bottom, toPixels(4500, run.dpi()));
    EXPECT_EQ(run.form.innerWidth(), 6000) << "a size granted to the pixel stays as asked";

    run.form.setOuterSize(9000, 6000);
    run.settle();
    RECT outer;
    ::GetWindowRect(top, &outer);
    // The outer size takes in the frame, title and menu bar. One pixel of slack allows for
    // rounding.
    EXPECT_NEAR(outer.right - outer.left, toPixels(9000, run.dpi()), 1);
    EXPECT_NEAR(outer.bottom - outer.top, toPixels(6000, run.dpi()), 1);

    run.form.setState(WindowState::Minimized);
    run.settle();
    EXPECT_TRUE(::IsIconic(top));
    EXPECT_EQ(run.form.state(), WindowState::Minimized);
    run.form.maximize();
    // From minimised, the window manager maps the window again in its own time.
    ASSERT_TRUE(run.waitFor([&] { return ::IsZoomed(top) && !::IsIconic(top); }));
    // The wait ends as soon as the window is zoomed; this handles size messages still queued
    // before the model is compared.
    run.settle();
    ::GetClientRect(top, &inner);
    // Compared in pixels because several twips share one pixel, 15 of them at 96 dpi, so the
    // reverse conversion would not be exact.
    EXPECT_EQ(toPixels(run.form.innerWidth(), run.dpi()), inner.right) << "the maximised size came back into the model";
    EXPECT_GT(inner.right, toPixels(9000, run.dpi()));
}
