// The real Win32 window's popup menus and its open and save dialogs: a
// right click opens the model's menu at the mouse pointer and the item
// chosen runs; the dialogs offer the model's filters and folder, and the
// name the user types comes back to the program.

#include "tests/win32_ui/win32_fixture.h"

#include <commdlg.h>
#include <dlgs.h>

using namespace mubo;
using namespace mubo::test;

namespace {

// The popup menu of the thread, once it is on screen.
HWND openPopupMenu()
{
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    return menu && ::IsWindowVisible(menu) ? menu : nullptr;
}

// A dialog of the system's owned by the window, once it is on screen.
std::function<HWND()> dialogOwnedBy(HWND owner)
{
    return [owner] {
        HWND d = ::FindWindowW(L"#32770", nullptr);
        return d && ::IsWindowVisible(d) && ::GetWindow(d, GW_OWNER) == owner ? d : nullptr;
    };
}

std::vector<std::string> menuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        texts.push_back(win32::bytes(text));
    }
    return texts;
}

// Clicks an item of the main window's menu bar, as the existing window tests do.
void chooseMenuItem(Win32Run& run, int menu, int item)
{
    HMENU sub = ::GetSubMenu(::GetMenu(run.mainWindow()), menu);
    ::SendMessageW(run.mainWindow(), WM_COMMAND, MAKEWPARAM(::GetMenuItemID(sub, item), 0), 0);
    run.settle();
}

// What the file dialog offers: its first filter and the folder it shows.
struct Offered {
    std::string filter, folder;
};

Offered offeredBy(HWND dialog)
{
    Offered o;
    HWND types = ::GetDlgItem(dialog, cmb1);
    wchar_t text[MAX_PATH] = {};
    ::SendMessageW(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    o.filter = win32::bytes(text);
    wchar_t folder[MAX_PATH] = {};
    ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    o.folder = win32::bytes(folder);
    return o;
}

// Types the name into the dialog's file name field and presses its OK button.
void typeNameAndOk(HWND dialog, const std::wstring& name)
{
    HWND field = ::GetDlgItem(dialog, edt1);
    if (!field) field = ::GetDlgItem(dialog, cmb13);
    ::SetWindowTextW(field, name.c_str());
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
}

const std::wstring kCafe = L"Caf\u00e9 \u591c"; // "Café 夜"
const std::string kCafeBytes = "Caf\xC3\xA9 \xE5\xA4\x9C";

} // namespace

TEST(Win32PopupMenus, ARightClickOpensTheModelsMenuAtThePointerAndTheChosenItemRuns)
{
    Win32Run run;
    run.dialogs.onScreen = true;
    startWithArtists(run);
    HWND artists = run.control("List2");
    const POINT at = centreOf(rowRect(artists, 1));
    POINT pointer = at;
    ::ClientToScreen(artists, &pointer);
    ::SetCursorPos(pointer.x, pointer.y);

    RECT shownAt{};
    std::vector<std::string> items;
    ModalUser user(openPopupMenu, [&](HWND menu) {
        ::GetWindowRect(menu, &shownAt);
        items = menuTexts(reinterpret_cast<HMENU>(::SendMessageW(menu, MN_GETHMENU, 0, 0)));
        ::PostMessageW(menu, WM_CHAR, L's', 0); // the access key of "&Select all"
    });
    ::SendMessageW(artists, WM_RBUTTONDOWN, MK_RBUTTON, point(at.x, at.y));
    ::SendMessageW(artists, WM_RBUTTONUP, 0, point(at.x, at.y));
    run.settle();
    ASSERT_TRUE(user.acted()) << "the menu was shown";
    EXPECT_EQ(items, (std::vector<std::string>{"&Select all", "&Deselect All"}));
    EXPECT_EQ(shownAt.left, pointer.x) << "at the mouse pointer";
    EXPECT_EQ(shownAt.top, pointer.y);
    EXPECT_TRUE(run.form.List2.ticked(0) && run.form.List2.ticked(1)) << "Select all ran";
    EXPECT_EQ(rowsOf(run.control("List1")), run.form.List1.texts());
    EXPECT_EQ(run.form.List1.count(), 3);
}

TEST(Win32FileDialogs, OpenOffersThePlaylistsInTheProgramsFolderAndOpensTheNameTyped)
{
    Win32Run run;
    run.dialogs.onScreen = true;
    startWithArtists(run);
    run.writeFile(kCafeBytes + ".m3u", crlf({"C:\\m\\Zed - One - Alpha.mp3", "C:\\m\\Band - Live - Intro.mp3"}));
    Offered offered;
    ModalUser user(dialogTitled(L"Open your play list file"), [&](HWND dialog) {
        offered = offeredBy(dialog);
        typeNameAndOk(dialog, kCafe + L".m3u");
    });
    chooseMenuItem(run, 0, 0); // Function, Open
    ASSERT_TRUE(user.acted()) << "the dialog was shown";
    EXPECT_EQ(offered.filter, "Playlists (*.m3u *.m3u8)");
    EXPECT_EQ(offered.folder, run.fs.current);
    EXPECT_EQ(run.form.List4.texts(), (std::vector<std::string>{" Alpha", " Intro"})) << "the playlist typed";
    EXPECT_EQ(rowsOf(run.control("List4")), run.form.List4.texts());
    EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(Win32FileDialogs, SaveOffersThePresetPatternAndWritesTheNameTyped)
{
    Win32Run run;
    run.dialogs.onScreen = true;
    startWithArtists(run);
    run.form.List4.addItem(" Alpha");
    run.settle();
    Offered offered;
    ModalUser user(dialogOwnedBy(run.mainWindow()), [&](HWND dialog) {
        offered = offeredBy(dialog);
        typeNameAndOk(dialog, kCafe);
    });
    chooseMenuItem(run, 0, 2); // Function, Save; "make it the default?" is answered No
    ASSERT_TRUE(user.acted()) << "the dialog was shown";
    EXPECT_EQ(offered.filter, "*.m3u");
    EXPECT_EQ(offered.folder, run.fs.current);
    EXPECT_EQ(readBytes(run.fs.current + "\\" + kCafeBytes + ".m3u"), crlf({"C:\\m\\Zed - One - Alpha.mp3"}));
}
