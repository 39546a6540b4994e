// The real Win32 window from the keyboard alone: typed keys and the menu key
// reach the model as the user actions the headless tests use, the window
// follows the focus the program sets, the focus can be seen on the window's
// own colours, and every control has a name a screen reader can read.

#include "platform/accessible_names.h"
#include "platform/filesystem.h"
#include "platform/focus_ink.h"
#include "platform/win32/mci/mci_player.h"
#include "platform/win32/mci/player_strip.h"
#include "platform/win32/ui/win32_dialogs.h"
#include "tests/win32_ui/win32_fixture.h"

#include <oleacc.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

// IID_IAccessible, spelt out: the import library's copy is not linked statically.
const GUID kAccessibleId = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The character is posted but the key is sent, so the control handles WM_KEYDOWN before this
// returns, while WM_CHAR stays in the queue until messages are next pumped. Tests that pass a
// character therefore settle before they look at the model.
void press(HWND w, WPARAM virtualKey, wchar_t typed = 0)
{
    // As TranslateMessage leaves the character behind its key.
    if (typed) ::PostMessageW(w, WM_CHAR, typed, 0);
    ::SendMessageW(w, WM_KEYDOWN, virtualKey, 0);
}

// Edits this thread's keyboard state table, which GetKeyState reads, so no real key goes down on
// the desktop. The high bit, 0x80, means held. Pair each call with true with one with false, or
// later keys in the same thread still count as shifted.
void holdShift(bool down)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// A key as the message loop sees it before dispatching it (Tab, shortcuts).
bool translateKey(Win32Run& run, HWND to, WPARAM virtualKey)
{
    MSG msg{to, WM_KEYDOWN, virtualKey, 0, 0, {0, 0}};
    // The message goes to translate() alone and is not dispatched afterwards, so a false result
    // means the target window has not received the key from here.
    const bool taken = run.front.translate(msg);
    run.settle();
    return taken;
}

// Focused through the model, as the program moves the focus.
void focusByProgram(Win32Run& run, Control& c)
{
    run.form.setFocus(c);
    run.settle();
}

// Names the control by comparing the thread's focus window with the window of each control in the
// model. A part inside a control, such as a button of the player strip, matches none of them and
// comes back as "a window of no control".
std::string focusedWindow(Win32Run& run)
{
    HWND focus = ::GetFocus();
    for (Control* c : run.form.controls())
        if (HWND w = run.front.controlWindow(run.form, c->name()); w && w == focus) return c->name();
    return focus ? "a window of no control" : "nothing";
}

// The model's own view of the focus, kept apart from focusedWindow() so a test can check that the
// model followed the system and the other way round.
std::string modelFocus(const Win32Run& run) { return run.form.focused() ? run.form.focused()->name() : "nothing"; }

// What the system's accessibility layer reads as the window's name.
std::string accessibleName(HWND w)
{
    // On success the call hands over a reference that this function owns, and the Release below
    // gives it back.
    IAccessible* face = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(w, static_cast<DWORD>(OBJID_CLIENT), kAccessibleId,
                                            reinterpret_cast<void**>(&face))))
        return "(no accessible object)";
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string out;
    // Compared with S_OK and not tested with SUCCEEDED, because an object without a name may
    // answer S_FALSE, which counts as success. SysFreeString accepts the null that is left in that
    // case.
    if (face->get_accName(self, &name) == S_OK && name) out = win32::bytes(name);
    ::SysFreeString(name);
    face->Release();
    return out;
}

// Asks the program's own focusInk for the ring colour on a given background, so the tests follow
// the rule for any colour scheme and hold no fixed ring colours.
COLORREF ink(COLORREF onColour) { return win32::toColorRef(focusInk(static_cast<Colour>(onColour))); }

// Pixels of the colour along a row of a window.
int pixelsOfColourIn(HWND w, int y, int left, int right, COLORREF colour)
{
    // Reads only what already stands on the window and asks for no drawing, so the caller has to
    // bring the window up to date first. The column at right is not counted.
    HDC dc = ::GetDC(w);
    int n = 0;
    for (int x = left; x < right; ++x)
        if (::GetPixel(dc, x, y) == colour) ++n;
    ::ReleaseDC(w, dc);
    return n;
}

} // namespace

TEST(Win32Keyboard, ALetterInTheArtistListReachesTheArtistAndSpaceBeforeAnyFocusTicksTheFirst)
{
    Win32Run run;
    startWithArtists(run);
    HWND artists = run.control("List2");
    focusByProgram(run, run.form.List2);
    // The Space check below depends on this: with no current entry, a tick on row 0 can only come
    // from the fallback to the first entry.
    ASSERT_EQ(run.form.List2.listIndex(), -1);
    press(artists, VK_SPACE, L' ');
    run.settle();
    EXPECT_TRUE(run.form.List2.ticked(0)) << "Space before any arrow reaches the first entry";
    press(artists, 'Z', L'z');
    run.settle();
    EXPECT_EQ(run.form.List2.currentText(), "ZED");
    EXPECT_EQ(::SendMessageW(artists, LB_GETCURSEL, 0, 0), 1) << "the system list's current row follows";
}

TEST(Win32Keyboard, ALetterInAFolderListMarksTheFolderBeginningWithIt)
{
    Win32Run run;
    startWithArtists(run);
    const std::string root = run.fs.table.front().rootPath;
    // The folders have to exist before setPath() below, so that they are there when the list reads
    // the directory.
    for (const char* f : {"Alpha", "Beta", "Gamma"}) std::filesystem::create_directories(root + "\\" + f);
    run.form.Frame4.setVisible(true);
    ASSERT_TRUE(run.form.Dir2.setPath(root));
    focusByProgram(run, run.form.Dir2);
    HWND folders = run.control("Dir2");
    press(folders, 'G', L'g');
    run.settle();
    // Stops the test before the index below: a markedRow() of -1 cast to size_t would become a
    // huge index into rows().
    ASSERT_GE(run.form.Dir2.markedRow(), 0);
    EXPECT_EQ(fileNameOf(run.form.Dir2.rows()[static_cast<std::size_t>(run.form.Dir2.markedRow())]), "Gamma");
    EXPECT_EQ(::SendMessageW(folders, LB_GETCURSEL, 0, 0), run.form.Dir2.markedRow());
    // Typing the letter only marked Gamma. Up moves the mark to Beta, the folder before it, and
    // Enter opens the marked folder, so the path then ends in Beta.
    press(folders, VK_UP);
    press(folders, VK_RETURN);
    run.settle();
    EXPECT_EQ(fileNameOf(run.form.Dir2.path()), "Beta");
}

TEST(Win32Keyboard, TheMenuKeyAndShiftF10OpenTheFocusedListsPopup)
{
    Win32Run run;
    startWithArtists(run);
    run.form.List4.addItem("a");
    focusByProgram(run, run.form.List2);
    HWND artists = run.control("List2");
    // The Menu key opens the menu when it is let go.
    ::SendMessageW(artists, WM_KEYDOWN, VK_APPS, 0);
    ::SendMessageW(artists, WM_KEYUP, VK_APPS, 0);
    run.settle();
    EXPECT_EQ(run.form.List2.count(), 2) << "the Menu key is no typed key of the list";
    focusByProgram(run, run.form.List4);
    // F10 arrives as a system key, and it is the Shift state at that moment that turns it into a
    // menu request. SendMessage returns after the key is handled, so Shift can be let go straight
    // afterwards.
    holdShift(true);
    ::SendMessageW(run.control("List4"), WM_SYSKEYDOWN, VK_F10, 0);
    holdShift(false);
    ::SendMessageW(run.control("List1"), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(run.control("List1")),
                   MAKELPARAM(40, 40)); // at the pointer: a right press has raised its own event
    run.settle();
    // Three requests but two popups: "pop3" from the Menu key on List2 and "pop" from Shift+F10 on
    // List4. The WM_CONTEXTMENU for List1 carries a real position, where one from the keyboard
    // carries -1, and must add nothing.
    EXPECT_EQ(run.dialogs.popups, (std::vector<std::string>{"pop3", "pop"}));
}

TEST(Win32Keyboard, APopupAskedForByKeyOpensAtThePlaceGiven)
{
    Win32Run run;
    startWithArtists(run);
    MenuItem menu("pop3", "Pop3"), item("sel", "&Select all");
    menu.add(item);
    RECT shown{};
    // The menu's own loop runs the timer: it notes where the menu stands and closes it.
    static RECT* seen = nullptr;
    // A timer callback cannot be a lambda with captures, so the address of the local rectangle
    // reaches it through a static pointer. It is set anew on each run and is valid only while this
    // test's frame lives, which is why the timer is killed before the end.
    seen = &shown;
    // popup() does not return while the menu is open, so this timer is what ends it; without it
    // the test would hang. With no window given, Windows picks the timer id, and KillTimer needs
    // the returned value.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND popup = ::FindWindowW(L"#32768", nullptr); popup && ::IsWindowVisible(popup)) {
            ::GetWindowRect(popup, seen);
            ::EndMenu();
        }
    });
    // Converted to screen coordinates because GetWindowRect, which fills the rectangle compared
    // below, reports the menu in those.
    POINT at{40, 60};
    ::ClientToScreen(run.mainWindow(), &at);
    Win32Dialogs dialogs;
    {
        // popup() is given no position, so the place travels through this object, which must stay
        // alive for the whole call; the braces end it right after.
        const win32::PopupPlace place(at);
        dialogs.popup(menu);
    }
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(shown.left, at.x);
    EXPECT_EQ(shown.top, at.y);
}

TEST(Win32Focus, APanelOpenedFromTheKeyboardHasTheFocusAndGivesItBack)
{
    Win32Run run;
    startWithArtists(run);
    ASSERT_EQ(::GetActiveWindow(), run.mainWindow());
    const RECT row0 = rowRect(run.control("List1"), 0);
    clickAt(run, run.control("List1"), row0.left + 40, row0.top + 2);
    ASSERT_EQ(focusedWindow(run), "List1");
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(translateKey(run, run.control("List1"), 'P'));
    // Ctrl has to be up again before the Tab presses below, or they would be read as Ctrl+Tab.
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    ASSERT_TRUE(::IsWindowVisible(run.control("Frame1")));
    EXPECT_EQ(focusedWindow(run), "Check3") << "the panel's first control";
    EXPECT_TRUE(translateKey(run, ::GetFocus(), VK_TAB));
    EXPECT_EQ(focusedWindow(run), "Option4") << "Tab goes on inside the panel";
    holdShift(true);
    translateKey(run, ::GetFocus(), VK_TAB);
    holdShift(false);
    EXPECT_EQ(focusedWindow(run), "Check3") << "Shift+Tab goes back";
    ::SendMessageW(run.control("Command16"), BM_CLICK, 0, 0);
    run.settle();
    EXPECT_EQ(focusedWindow(run), "List1") << "closing gives it back";
    EXPECT_EQ(modelFocus(run), "List1");
}

TEST(Win32Focus, TheColourEditorTakesTheFocusAndGivesItBack)
{
    Win32Run run;
    startWithArtists(run);
    focusByProgram(run, run.form.List1);
    run.form.Preferences.userClick();
    run.settle();
    ::SendMessageW(run.control("Check6"), BM_CLICK, 0, 0);
    ::SendMessageW(run.control("Command5"), BM_CLICK, 0, 0);
    run.settle();
    ASSERT_TRUE(run.form.colourEditing);
    EXPECT_EQ(focusedWindow(run), "Check1") << "the editor's first control, not the hidden Accept";
    ::SendMessageW(run.control("accept"), BM_CLICK, 0, 0);
    run.settle();
    // The focus returns to List1, where it was before the preferences were opened, and not to
    // Check6 or Command5, which were clicked on the way.
    EXPECT_EQ(focusedWindow(run), "List1");
}

TEST(Win32Focus, TheWindowGivesTheFocusToTheModelsControlWhenActivatedAgain)
{
    Win32Run run;
    startWithArtists(run);
    focusByProgram(run, run.form.List1);
    // The model keeps List1 as its focus while the raw SetFocus below moves only the system's.
    // WM_ACTIVATE is then sent by hand, and the window has to put the system focus back from the
    // model.
    ASSERT_EQ(focusedWindow(run), "List1");
    ::SetFocus(run.mainWindow()); // as the bare window takes it on activation
    ::SendMessageW(run.mainWindow(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(focusedWindow(run), "List1");
}

TEST(Win32Focus, TheRingStandsOutOnEveryKindOfControl)
{
    Win32Run run;
    startWithArtists(run);
    run.form.Picture3.userClick(); // the dark-red and brown buttons
    run.settle();
    struct Case {
        const char* control;
        POINT at; // a point of the ring
    };
    const Case cases[] = {{"Picture2", {0, 0}}, {"Command3", {3, 3}}, {"Command11", {3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        HWND w = run.control(c.control);
        // The focus is parked on another control first, so that "before" is the colour of the same
        // pixel without a ring.
        focusByProgram(run, run.form.List2);
        const COLORREF before = pixelOf(w, c.at.x, c.at.y);
        focusByProgram(run, *run.form.find(c.control));
        ASSERT_EQ(focusedWindow(run), c.control);
        const COLORREF focused = pixelOf(w, c.at.x, c.at.y);
        EXPECT_EQ(focused, ink(win32::toColorRef(run.form.find(c.control)->backColour())));
        EXPECT_GE(contrast(static_cast<Colour>(focused), static_cast<Colour>(before)), 3.0);
    }

    // The focused entry of a list: a dotted frame in the ink that stands out on the row.
    run.form.List2.setTicked(0, true);
    run.settle();
    HWND songs = run.control("List1");
    const RECT row0 = rowRect(songs, 0);
    clickAt(run, songs, row0.left + 40, row0.top + 2);
    clickAt(run, songs, row0.left + 40, row0.top + 2); // toggled off again: the row in the list's own colours
    ASSERT_FALSE(run.form.List1.selected(0));
    // The result is dropped: the call is here for its effect on the window before
    // pixelsOfColourIn() reads it.
    pixelOf(songs, 0, 0);
    const COLORREF rowInk = ink(win32::toColorRef(run.form.List1.backColour()));
    // Looks along the topmost pixel line of the row, where the upper edge of the frame runs. A
    // dotted line fills only part of it, hence a minimum and no exact count. With the focus gone
    // the same line must hold none of this colour.
    EXPECT_GT(pixelsOfColourIn(songs, row0.top, row0.left, row0.right, rowInk), 10);
    focusByProgram(run, run.form.List2);
    pixelOf(songs, 0, 0);
    EXPECT_EQ(pixelsOfColourIn(songs, row0.top, row0.left, row0.right, rowInk), 0) << "gone with the focus";
}

TEST(Win32Focus, ControlsOfThePanelsShowTheRingOnTheirEdge)
{
    Win32Run run;
    startWithArtists(run);
    run.form.Preferences.userClick();
    run.settle();
    for (const char* name : {"Check3", "Option4", "List5", "Command5"}) {
        SCOPED_TRACE(name);
        Control& c = *run.form.find(name);
        HWND w = run.control(name);
        focusByProgram(run, c);
        ASSERT_EQ(focusedWindow(run), name);
        const COLORREF expected = ink(win32::toColorRef(c.backColour()));
        // A command button draws its ring two pixels further in. The points tested are then (3, 3)
        // and, for a button 100 wide, x = 100 - 2 - 1 = 97; other controls are read at (1, 1) and
        // at their last pixel.
        const int inset = c.kind() == Kind::CommandButton ? 2 : 0;
        EXPECT_EQ(pixelOf(w, inset + 1, inset + 1), expected);
        RECT r;
        ::GetClientRect(w, &r);
        EXPECT_EQ(pixelOf(w, r.right - inset - 1, r.bottom - inset - 1), expected);
    }
    // Away from it, the ring goes.
    focusByProgram(run, run.form.Check3);
    HWND drives = run.control("List5");
    EXPECT_NE(pixelOf(drives, 1, 1), ink(win32::toColorRef(run.form.List5.backColour())));
}

TEST(Win32Focus, TabGoesThroughThePlayersControlsBeforeItLeavesThePlayer)
{
    // The order of these three matters: the player refers to the host, and the strip made inside
    // the run refers to the player. Destruction goes backwards, so the window goes first.
    Win32Host playerHost;
    MciPlayer player{playerHost};
    Win32Run run([&player](HWND parent) { return createPlayerStrip(player, parent); });
    startWithArtists(run);
    player.setActivation(true);
    run.form.MediaPlayer1.setVisible(true);
    focusByProgram(run, run.form.MediaPlayer1);
    HWND strip = run.control("MediaPlayer1");
    std::vector<std::string> parts;
    // Follows Tab from part to part until the focus leaves the strip. The limit of 8 is above the
    // six parts expected, so a focus that never leaves ends in a failed comparison and not in an
    // endless loop.
    for (int i = 0; i < 8 && ::IsChild(strip, ::GetFocus()); ++i) {
        HWND part = ::GetFocus();
        parts.push_back(windowText(part));
        EXPECT_EQ(pixelOf(part, 1, 1), RGB(255, 255, 255)) << parts.back() << ": the ring, white on the black strip";
        EXPECT_TRUE(translateKey(run, part, VK_TAB));
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"Previous", "Play", "Stop", "Next", "Mute", "Volume"}));
    EXPECT_EQ(focusedWindow(run), "Picture7") << "then the next control of the window";
    EXPECT_EQ(modelFocus(run), "Picture7");
}

TEST(Win32Names, EveryFocusableControlHasTheNameAScreenReaderReads)
{
    Win32Run run;
    startWithArtists(run);
    for (Control* c : run.form.controls()) {
        // Here break leaves the switch and goes on to the checks, while continue skips to the next
        // control.
        switch (c->kind()) {
        case Kind::ListBox: case Kind::CommandButton: case Kind::PictureButton: case Kind::CheckBox:
        case Kind::OptionButton: case Kind::Slider: case Kind::FolderList: case Kind::PlayerHost: break;
        default: continue; // the drive lists' text is the chosen drive; the tree is never shown
        }
        SCOPED_TRACE(c->name());
        HWND w = run.control(c->name());
        EXPECT_EQ(accessibleName(w), accessibleNameOf(*c)) << windowText(w);
        // Needed beside the comparison above, which would also pass if both names were empty.
        EXPECT_FALSE(accessibleNameOf(*c).empty());
    }
    EXPECT_EQ(accessibleName(run.control("Picture7")), "Play all");
    EXPECT_EQ(accessibleName(run.control("List2")), "Artists list");
    EXPECT_EQ(accessibleName(run.control("Command13")), "Select all");
    for (const char* option : {"Option1", "Option2", "Option3", "Option4", "Option5"}) {
        SCOPED_TRACE(option);
        const auto style = ::GetWindowLongW(run.control(option), GWL_STYLE);
        // Button types are numbers in the low bits and not separate flags, so the type is masked
        // out and compared whole; testing a single bit could match another type.
        EXPECT_EQ(style & BS_TYPEMASK, BS_RADIOBUTTON) << "a radio button to assistive technology";
    }
}
