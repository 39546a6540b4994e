// The real Win32 window's drive and folder lists, focus frames, panels,
// picture buttons, tooltips and its longest list: each shows the model's
// state in pixels placed from twips, and a click or a key reaches the model
// as the same user action the headless tests use.

#include "platform/filesystem.h"
#include "tests/win32_ui/accessible_probe.h"
#include "tests/win32_ui/win32_fixture.h"

#include <commctrl.h>

using namespace mubo;
using namespace mubo::test;
using win32::toPixels;

namespace {

// Reads the entries from the combo box itself by message, so that a test can hold them against the
// model's entries.
std::vector<std::string> comboRows(HWND combo)
{
    std::vector<std::string> rows;
    const auto n = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        // The length reported leaves out the terminating null, which CB_GETLBTEXT also writes:
        // "C:" reports 2 and needs room for 3.
        std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        // Going through c_str() drops the extra null, which would otherwise stay in the string and
        // break comparisons.
        rows.push_back(win32::bytes(text.c_str()));
    }
    return rows;
}

// The preferences with "Use Winamp to play" ticked: the drive and folder lists are shown.
void openWinampPreferences(Win32Run& run)
{
    run.form.Preferences.userClick();
    run.settle();
    ::SendMessageW(run.control("Check3"), BM_CLICK, 0, 0);
    run.settle();
}

// In a text of spaces alone, or an empty one, nothing is found and npos comes back; std::min turns
// that into the text's size, so substr gives an empty string instead of throwing.
std::string trimmed(const std::string& text) { return text.substr(std::min(text.size(), text.find_first_not_of(' '))); }
// The number of leading spaces. A blank row gives npos, which compares greater than any real
// indent.
std::size_t indentOf(const std::string& text) { return text.find_first_not_of(' '); }

RECT grown(RECT r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// EXPECT rather than ASSERT, so that a failure shows all four sides at once.
void expectRect(const RECT& got, const RECT& want)
{
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

constexpr COLORREF kHighlight = RGB(0, 0, 128);

// The tooltip window of a top-level window.
HWND tooltipsOf(HWND top)
{
    // The callback is a plain function pointer and cannot capture, so the window to look for and
    // the one found travel through its LPARAM.
    struct Search {
        HWND top, found;
    } search{top, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND w, LPARAM p) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(p);
            wchar_t name[64] = {};
            ::GetClassNameW(w, name, 64);
            // A tooltip is a top-level window tied to its window by ownership, not a child, so the
            // owner is compared. TRUE goes on to the next window; FALSE below ends the search.
            if (std::wstring(name) != TOOLTIPS_CLASSW || ::GetWindow(w, GW_OWNER) != s.top) return TRUE;
            s.found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text the system tooltip holds for a control; nothing when it has no tool.
std::optional<std::string> toolText(HWND tooltips, HWND control)
{
    wchar_t text[512] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // A tool is known by the pair of hwnd and uId. Here that is the control's parent and the
    // control's own handle, and both must match what the tool was registered with.
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // Asked first without a text buffer, just to learn whether the tool exists. An empty text
    // alone could not tell a missing tool from one with no text.
    if (!::SendMessageW(tooltips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return std::nullopt;
    tool.lpszText = text;
    ::SendMessageW(tooltips, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
    return win32::bytes(text);
}

} // namespace

// Goes both ways: keys and clicks on the combo box must change the model, and a change in the
// model must show in the combo box. Closed and open lists are tried apart, because an arrow key
// chooses in the first and just points in the second.
TEST(Win32DriveList, ShowsTheModelsDrivesAndAChosenOneReachesTheModel)
{
    Win32Run run;
    startWithArtists(run);
    run.drive();
    openWinampPreferences(run);
    HWND drives = run.control("Drive1");
    ASSERT_TRUE(::IsWindowVisible(drives));
    EXPECT_EQ(comboRows(drives), (std::vector<std::string>{"C:", "D:"}));
    EXPECT_EQ(comboRows(drives), run.form.Drive1.entries());

    // An arrow on the closed list chooses, as a click on an entry of the open one does.
    ::SetFocus(drives);
    // The first Down lands on C: and the second on D:, so each pass depends on the one before it.
    for (const std::string want : {"C:", "D:"}) {
        SCOPED_TRACE(want);
        ::SendMessageW(drives, WM_KEYDOWN, VK_DOWN, 0);
        run.settle();
        EXPECT_EQ(run.form.Drive1.drive(), want);
        EXPECT_EQ(run.form.Dir1.path(), rootPathOf(want.substr(0, 1), run.fs.table)) << "the folder list follows";
    }
    // Now from the model's side. This also puts the selection back on the first entry, from which
    // the Down over the open list must reach D:.
    run.form.Drive1.setDrive("C:");
    run.settle();
    EXPECT_EQ(::SendMessageW(drives, CB_GETCURSEL, 0, 0), 0) << "the model's drive is the one shown";
    const AccessibleWindow reader(drives);
    ASSERT_TRUE(reader.found());
    EXPECT_EQ(reader.name(CHILDID_SELF), "Winamp's drive") << "its own name, not the drive it shows";
    EXPECT_EQ(reader.value(), "C:");
    EXPECT_EQ(reader.role(CHILDID_SELF), ROLE_SYSTEM_COMBOBOX);

    // Over the open list an arrow only points; Enter, or a click on an entry, chooses.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof(parts);
    // The dropped list is a window of its own, not found by the combo box's name. Its handle is
    // needed to send it the mouse messages below.
    ASSERT_TRUE(::GetComboBoxInfo(drives, &parts));
    ::SendMessageW(drives, CB_SHOWDROPDOWN, TRUE, 0);
    ::SendMessageW(drives, WM_KEYDOWN, VK_DOWN, 0);
    run.settle();
    EXPECT_EQ(run.form.Drive1.drive(), "C:");
    ::SendMessageW(drives, WM_KEYDOWN, VK_RETURN, 0);
    run.settle();
    EXPECT_EQ(run.form.Drive1.drive(), "D:");
    EXPECT_EQ(reader.value(), "D:") << "the value follows the choice";
    ::SendMessageW(drives, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(::IsWindowVisible(parts.hwndList));
    // D: is chosen at this point, so a click on the first entry makes a visible change. The point
    // is in the dropped list's own coordinates.
    const POINT first = centreOf(rowRect(parts.hwndList, 0));
    ::SendMessageW(parts.hwndList, WM_MOUSEMOVE, 0, point(first.x, first.y));
    ::SendMessageW(parts.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, point(first.x, first.y));
    ::SendMessageW(parts.hwndList, WM_LBUTTONUP, 0, point(first.x, first.y));
    run.settle();
    EXPECT_EQ(run.form.Drive1.drive(), "C:");
    EXPECT_FALSE(::IsWindowVisible(parts.hwndList)) << "the list closes on the entry chosen";
}

TEST(Win32FolderList, ShowsTheModelsFoldersAndClicksAndKeysReachIt)
{
    Win32Run run;
    startWithArtists(run);
    const std::string d = run.drive();
    // Made before the preferences open and the drive is chosen, so that the folders are there when
    // the list is read.
    for (const char* sub : {"Alpha", "Beta", "Gamma"}) std::filesystem::create_directories(run.fs.table.back().rootPath + "\\" + sub);
    openWinampPreferences(run);
    run.form.Drive1.setDrive(d + ":");
    run.settle();
    FolderList& folders = run.form.Dir1;
    HWND list = run.control("Dir1");
    ASSERT_TRUE(::IsWindowVisible(list));

    // The model's rows hold paths and the window's rows indented names. The first row is compared
    // whole, the others by their last path part.
    const std::vector<std::string> rows = rowsOf(list);
    ASSERT_EQ(rows.size(), folders.rows().size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(trimmed(rows[i]), i == 0 ? folders.rows()[0] : fileNameOf(folders.rows()[i])) << i;
    // With six rows, for example, the root is row 2 and Alpha, Beta and Gamma are rows 3 to 5. The
    // check against the row above needs at least one row before the root.
    const std::size_t current = rows.size() - 4; // the drive's root, above its three folders
    EXPECT_GT(indentOf(rows[current]), indentOf(rows[current - 1])) << "each folder one step in from its parent";
    EXPECT_GT(indentOf(rows.back()), indentOf(rows[current]));

    const int last = static_cast<int>(rows.size()) - 1;
    struct Key {
        const char* name;
        WPARAM key;
        wchar_t character;
        int marked;
    };
    // The keys run in this order on one list, each from the row the last one marked: End marks
    // Gamma, Up marks Beta, and the letter g goes on to Gamma. Page Down from the top moves ten
    // rows, or to the last row of a shorter list.
    const Key keys[] = {{"End", VK_END, 0, last},
                        {"Up", VK_UP, 0, last - 1},
                        {"a letter", 'G', L'g', last}, // the next folder whose name begins with it
                        {"Home", VK_HOME, 0, 0},
                        {"Page Down", VK_NEXT, 0, std::min(last, 10)}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        keyAt(run, list, k.key, k.character);
        EXPECT_EQ(folders.markedRow(), k.marked);
        EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), k.marked);
    }

    // Puts the mark on Gamma first, so that the click on Beta has a mark to move.
    keyAt(run, list, VK_END);
    const RECT beta = rowRect(list, last - 1);
    clickAt(run, list, beta.left + 30, centreOf(beta).y);
    EXPECT_EQ(folders.markedRow(), last - 1);
    const int x = beta.right - 2 - win32::kFocusRingWidth; // inside the focused list's ring
    EXPECT_EQ(pixelOf(list, x, beta.top + 1), kHighlight) << "the marked row";
    EXPECT_EQ(pixelOf(list, x, rowRect(list, last).top + 1), win32::toColorRef(folders.backColour()));

    ::SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point(beta.left + 30, centreOf(beta).y));
    run.settle();
    EXPECT_EQ(fileNameOf(folders.path()), "Beta") << "a double click opens the folder";
    // Beta has no folders inside it, so it must now be the last row, with Gamma gone from below
    // it.
    EXPECT_EQ(trimmed(rowsOf(list).back()), "Beta");
}

TEST(Win32Shapes, FocusFramesStandJustOutsideTheirListsInTheirColourAndWidth)
{
    Win32Run run;
    startWithArtists(run);
    // The shape is held by reference, so the second round of checks sees the width and colour it
    // has after the click.
    struct Frame {
        const Shape& shape;
        const char* list;
    };
    const Frame frames[] = {{run.form.Shape1, "List2"}, {run.form.Shape2, "List1"}, {run.form.Shape3, "List4"}};
    const auto expectDrawn = [&run](const Frame& f) {
        SCOPED_TRACE(f.shape.name());
        HWND outline = run.control(f.shape.name());
        const int width = f.shape.borderWidth();
        ASSERT_TRUE(::IsWindowVisible(outline));
        // The outline's place is checked twice: against the list window as it stands and against
        // the shape's twips. Either alone would miss a list and a frame that had drifted apart
        // from the model.
        expectRect(rectInParent(outline), grown(rectInParent(run.control(f.list)), width));
        expectRect(rectInParent(outline), grown(toPixels(f.shape.geometry(), run.dpi()), width));
        const Grab shown(outline);
        const COLORREF colour = win32::toColorRef(f.shape.borderColour());
        // The points are two opposite corners, the innermost pixel of the left side and the
        // topmost row of the bottom side. With a width of 3 the left side is probed at x = 2, so a
        // line drawn too thin fails.
        for (const POINT p : {POINT{0, 0}, POINT{width - 1, shown.height / 2}, POINT{shown.width / 2, shown.height - width},
                              POINT{shown.width - 1, shown.height - 1}})
            EXPECT_EQ(shown.at(p.x, p.y), colour) << p.x << "," << p.y;
    };
    for (const Frame& f : frames) {
        EXPECT_EQ(f.shape.borderWidth(), 3);
        expectDrawn(f);
    }

    // A click on a list focuses it, and the program lights its frame.
    HWND songs = run.control("List1");
    // Five row heights down lies inside the list, well clear of its top edge.
    clickAt(run, songs, 20, ::SendMessageW(songs, LB_GETITEMHEIGHT, 0, 0) * 5);
    ASSERT_EQ(run.form.focused(), &run.form.List1);
    EXPECT_EQ(run.form.Shape2.borderWidth(), 4);
    EXPECT_EQ(run.form.Shape2.borderColour(), rgb(255, 255, 0));
    for (const Frame& f : frames) expectDrawn(f);

    // The outline takes no clicks: a press on it falls to the window below.
    HWND outline = run.control("Shape2");
    // WM_NCHITTEST takes screen coordinates, hence the window rectangle. One pixel in from the
    // corner is on the outline itself, now 4 wide.
    RECT r;
    ::GetWindowRect(outline, &r);
    EXPECT_EQ(::SendMessageW(outline, WM_NCHITTEST, 0, point(r.left + 1, r.top + 1)), HTTRANSPARENT);
}

TEST(Win32Frames, APanelStandsWhereItsTwipsSayInItsColoursWithItsControlsInside)
{
    Win32Run run;
    startWithArtists(run);
    run.form.Preferences.userClick();
    run.settle();
    const Frame& settings = run.form.Frame1;
    HWND panel = run.control("Frame1");
    ASSERT_TRUE(::IsWindowVisible(panel));
    expectRect(rectInParent(panel), toPixels(settings.geometry(), run.dpi()));
    HWND check = run.control("Check6");
    EXPECT_EQ(::GetParent(check), panel) << "a control of the panel lies inside it";
    expectRect(rectInParent(check), toPixels(run.form.Check6.geometry(), run.dpi()));

    const Grab shown(panel);
    EXPECT_EQ(shown.at(shown.width - 8, shown.height - 8), win32::toColorRef(settings.backColour()));
    // The caption stands in the top edge, above the first control, in the panel's text colour.
    const RECT caption = shown.areaOf(win32::toColorRef(settings.foreColour()), RECT{0, 0, shown.width, toPixels(480, run.dpi())});
    // The search covers the top 480 twips, a third of an inch or 32 pixels at 96 dpi, to keep the
    // text of controls further down out of it. A height above zero means that some caption ink was
    // found.
    EXPECT_GT(caption.bottom, caption.top);
    EXPECT_LT(caption.left, 20);
    EXPECT_GT(caption.right - caption.left, 30) << "the width of \"Settings\"";

    ::SendMessageW(run.control("Command16"), BM_CLICK, 0, 0); // Cancel
    run.settle();
    EXPECT_FALSE(settings.visible());
    EXPECT_FALSE(::IsWindowVisible(panel));
}

TEST(Win32PictureButtons, DrawTheLinuxArrowsAndAClickReachesTheModel)
{
    Win32Run run;
    startWithArtists(run);
    ::SendMessageW(run.control("Picture1"), BM_CLICK, 0, 0);
    run.settle();
    EXPECT_TRUE(run.form.Command13.visible()) << "the artist buttons are open";
    for (const char* name : {"Picture1", "Picture4", "Command13", "Command14"}) {
        const Control* c = run.form.find(name);
        // IsWindowVisible returns a BOOL, so it is made a bool before it is compared with the
        // model's flag.
        EXPECT_EQ(::IsWindowVisible(run.control(name)) != 0, c->visible()) << name;
    }
    // Set visible through the model, so that its picture can be read without playing anything.
    run.form.Picture7.setVisible(true);
    run.settle();

    // The pictures of the Linux window: a triangle on black at the top left
    // of the button, cut by nothing, in the same size, place and colour.
    struct Case {
        const char* name;
        COLORREF colour;
        SIZE picture, triangle;
        int pixels; // of the triangle
    };
    // The pixel counts are sums of the rows: 21 + 19 + ... + 1 is 121 over 11 rows, and 2 + 4 +
    // ... + 24 is 156 over 12.
    const Case cases[] = {
        {"Picture2", RGB(255, 255, 0), {110, 21}, {21, 11}, 121}, // down, rows 21, 19, ... 1 wide
        {"Picture4", RGB(255, 255, 128), {113, 20}, {24, 12}, 156}, // up, rows 2, 4, ... 24 wide
        {"Picture7", RGB(255, 255, 0), {113, 21}, {11, 13}, 77},  // play, columns 13, 11, 11, 9, 9, ... 1 high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND button = run.control(c.name);
        ASSERT_TRUE(::IsWindowVisible(button));
        const Grab shown(button);
        const RECT triangle = shown.areaOf(c.colour);
        // The triangle is centred in the picture's size, not the button's, and halves round down:
        // for Picture2, (110 - 21) / 2 is 44 from the left and (21 - 11) / 2 is 5 from the top.
        EXPECT_EQ(triangle.left, (c.picture.cx - c.triangle.cx) / 2);
        EXPECT_EQ(triangle.top, (c.picture.cy - c.triangle.cy) / 2);
        EXPECT_EQ(triangle.right - triangle.left, c.triangle.cx);
        EXPECT_EQ(triangle.bottom - triangle.top, c.triangle.cy);
        EXPECT_EQ(shown.count(c.colour), c.pixels);
        // The two counts must fill the whole button, so a border, a focus mark or a blended edge
        // pixel would fail here.
        EXPECT_EQ(shown.count(c.colour) + shown.count(RGB(0, 0, 0)), shown.width * shown.height)
            << "nothing but the triangle on black";
    }
}

TEST(Win32PictureButtons, TheMouseOverAPictureLeavesTheLitButtonLit)
{
    Win32Run run;
    startWithArtists(run);
    ::SendMessageW(run.control("Picture1"), BM_CLICK, 0, 0);
    run.settle();
    HWND selectAll = run.control("Command13"), closer = run.control("Picture4");
    // Taken before any mouse message, to compare with the button once the mouse is over it.
    const Grab picture(closer);
    ::SendMessageW(selectAll, WM_MOUSEMOVE, 0, point(5, 5));
    run.settle();
    const COLORREF lit = RGB(255, 255, 192), normal = RGB(128, 128, 128);
    EXPECT_EQ(pixelOf(selectAll, 6, 6), lit);

    ::SendMessageW(closer, WM_MOUSEMOVE, 0, point(5, 5));
    run.settle();
    EXPECT_EQ(pixelOf(selectAll, 6, 6), lit) << "a picture is not the bare window";
    EXPECT_TRUE(Grab(closer) == picture) << "and it looks the same under the mouse";

    // Half of the frame's left edge is a point between the window's side and the frame, with no
    // control under it.
    const RECT bare = rectInParent(run.control("Shape1")); // the black area left of the artists' frame
    ::SendMessageW(run.mainWindow(), WM_MOUSEMOVE, 0, point(bare.left / 2, bare.top + 20));
    run.settle();
    EXPECT_EQ(pixelOf(selectAll, 6, 6), normal) << "the bare window restores the group's colour";
}

TEST(Win32Tooltips, AControlsTooltipTextIsTheSystemTooltipsText)
{
    std::string songList;
    // Numbers from 10 to 39 give thirty different artists, enough for the list to scroll by a
    // line, and the count expected in the tooltip below.
    for (int i = 10; i < 40; ++i) {
        const std::string artist = "Artist " + std::to_string(i);
        songList += songRecord("C:\\m\\" + artist + " - A - Song.mp3", artist + " ", " A ", " Song.mp3");
    }
    Win32Run run;
    startWithArtists(run, songList);
    HWND tips = tooltipsOf(run.mainWindow());
    ASSERT_NE(tips, nullptr);
    HWND artists = run.control("List2"), songs = run.control("List1");
    EXPECT_EQ(toolText(tips, songs), run.form.List1.tooltip());
    EXPECT_EQ(toolText(tips, songs), "Selecting and right Clicking a File plays it!");
    EXPECT_EQ(toolText(tips, artists), std::nullopt) << "no tooltip, no tool";

    // A scroll of the artists' list: the program counts them into its tooltip.
    ::SendMessageW(artists, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    run.settle();
    EXPECT_EQ(run.form.List2.topIndex(), 1);
    EXPECT_EQ(toolText(tips, artists), "Total Number of artists : 30");

    run.form.Preferences.userClick(); // a control of a panel
    run.settle();
    EXPECT_EQ(toolText(tips, run.control("Option4")), run.form.Option4.tooltip());
    // Emptying the text must remove the tool altogether, not leave one that shows nothing.
    run.form.List1.setTooltip("");
    run.settle();
    EXPECT_EQ(toolText(tips, songs), std::nullopt);
}

// Fills the list to its limit, then selects by click and by key, comparing counts, scroll position
// and pixels between window and model. Entries with an even index read " Intro" and the odd ones
// are numbered songs, so entries alike stand two rows apart.
TEST(Win32ListBox, FillsAndDrawsTheMostEntriesAListHoldsAndHalfOfThemSelected)
{
    Win32Run run;
    startWithArtists(run);
    ListBox& songs = run.form.List1;
    const int last = ListBox::kMaxEntries - 1;
    for (int i = 0; i <= last; ++i) songs.addItem(i % 2 ? " Song " + std::to_string(i) : std::string(" Intro"));
    run.settle();
    HWND list = run.control("List1");
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), ListBox::kMaxEntries);
    EXPECT_EQ(rowOf(list, last - 1), songs.text(last - 1));

    // Gives the list the focus, so that End acts on it.
    clickAt(run, list, 30, 2);
    keyAt(run, list, VK_END);
    EXPECT_EQ(songs.listIndex(), last) << "End reached the model";
    RECT client, row = rowRect(list, last);
    ::GetClientRect(list, &client);
    EXPECT_GE(row.top, 0);
    EXPECT_LE(row.bottom, client.bottom) << "the last row is in view";
    // End has moved the focused row; this click is what the test relies on to have the last entry
    // selected before the letter is pressed.
    clickAt(run, list, 30, centreOf(row).y);
    EXPECT_TRUE(songs.selected(last));
    EXPECT_EQ(pixelOf(list, row.right - 2, row.top + 1), kHighlight);

    keyAt(run, list, 'Z', L'z'); // selects every entry like the focused one
    int selected = 0;
    for (int i = 0; i <= last; ++i) selected += songs.selected(i);
    // The last index is even, so the " Intro" entries outnumber the songs by one. With 5 entries
    // they would be 0, 2 and 4, and 5 / 2 + 1 is 3.
    ASSERT_EQ(selected, ListBox::kMaxEntries / 2 + 1);
    EXPECT_EQ(::SendMessageW(list, LB_GETSELCOUNT, 0, 0), selected);
    EXPECT_EQ(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), songs.topIndex()) << "the view stays where it was";
    // The row just above the last is a numbered song and must stay unselected; the one above that
    // is another " Intro" and must be highlighted.
    const RECT above = rowRect(list, last - 1), twoAbove = rowRect(list, last - 2);
    EXPECT_EQ(pixelOf(list, above.right - 2, above.top + 1), win32::toColorRef(songs.backColour()));
    EXPECT_EQ(pixelOf(list, twoAbove.right - 2, twoAbove.top + 1), kHighlight);
}
