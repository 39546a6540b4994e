// The Win32 dialogs under Wine: a message box titled "mubo" with the
// program's text and the user's answer, and the input box giving back what
// was typed (in the program's UTF-8) or nothing when cancelled.

#include "tests/win32_ui/win32_fixture.h"

#include <string>

using namespace mubo;
using namespace mubo::test;

namespace {

std::string dialogText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return win32::bytes(text);
}

} // namespace

TEST(Win32Dialogs, AMessageBoxIsTitledMuboShowsTheTextAndGivesTheAnswer)
{
    Win32Dialogs win32Dialogs;
    Dialogs& dialogs = win32Dialogs; // as the program calls it: with no title of its own
    std::string shown;
    ModalUser user(dialogTitled(L"mubo"), [&shown](HWND box) {
        shown = dialogText(box, 0xFFFF); // the message's static text
        ::PostMessageW(box, WM_COMMAND, IDNO, 0);
    });
    EXPECT_EQ(dialogs.message("Delete the song?\r\nIt goes for good.", Buttons::YesNo), Answer::No);
    EXPECT_TRUE(user.acted());
    EXPECT_EQ(shown, "Delete the song?\r\nIt goes for good.");
}

TEST(Win32Dialogs, TheInputBoxGivesWhatWasTypedOrNothingWhenCancelled)
{
    Win32Dialogs dialogs;
    std::string preset;
    {
        ModalUser typing(dialogTitled(L"Rename"), [&preset](HWND box) {
            preset = dialogText(box, 100);
            ::SetDlgItemTextW(box, 100, L"Caf\u00e9 \u591c\u66f2");
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dialogs.inputBox("The new name:", "Rename", "Old"),
                  std::optional<std::string>("Caf\xC3\xA9 \xE5\xA4\x9C\xE6\x9B\xB2"));
    }
    EXPECT_EQ(preset, "Old") << "the default text is offered";

    ModalUser cancelling(dialogTitled(L"Rename"), [](HWND box) { ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(dialogs.inputBox("The new name:", "Rename", "Old"), std::nullopt);
}

// Description and patterns, each ended by a NUL, and one NUL more.
std::wstring pairs(std::initializer_list<std::wstring> parts)
{
    std::wstring out;
    for (const auto& p : parts) out += p + L'\0';
    return out + L'\0';
}

TEST(Win32Dialogs, AFilterListBecomesTheDialogsPairs)
{
    const std::pair<std::pair<const char*, const char*>, std::wstring> cases[] = {
        {{"Playlists (*.m3u)|*.m3u", ""}, pairs({L"Playlists (*.m3u)", L"*.m3u"})},
        {{"", "*.m3u"}, pairs({L"*.m3u", L"*.m3u"})}, // without a filter list, a preset pattern is the filter
        {{"Playlists (*.m3u *.m3u8)|*.m3u;*.m3u8", "*.m3u"}, pairs({L"Playlists (*.m3u *.m3u8)", L"*.m3u;*.m3u8"})},
        {{"", "list.m3u"}, std::wstring(2, L'\0')},
    };
    for (const auto& [input, want] : cases) EXPECT_EQ(win32::filterOf(input.first, input.second), want) << input.first;
}
