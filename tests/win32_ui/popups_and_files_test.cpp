// The real Win32 window's popup menus: a right click opens the model's menu
// at the mouse pointer and the item chosen runs.

#include "tests/win32_ui/win32_fixture.h"

using namespace mubo;
using namespace mubo::test;

namespace {

// The popup menu of the thread, once it is on screen.
HWND openPopupMenu()
{
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    return menu && ::IsWindowVisible(menu) ? menu : nullptr;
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
