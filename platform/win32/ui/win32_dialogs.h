#pragma once

#include "platform/dialogs.h"

#include <windows.h>

#include <optional>
#include <string>

namespace mubo {

// Message boxes, the input box, the open and save dialogs and popup menus
// on the Win32 API, owned by the program's active window.
class Win32Dialogs : public Dialogs {
public:
    Answer message(const std::string& text, Buttons buttons, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void popup(MenuItem& menu) override;

    // The window that owns the dialogs when no window of the program is active.
    void setOwner(HWND owner) { owner_ = owner; }

private:
    HWND owner() const;
    HWND owner_ = nullptr;
};

namespace win32 {
// While set, popups open here (screen pixels) instead of at the mouse
// pointer: a menu asked for from the keyboard opens at the focused entry.
class PopupPlace {
public:
    explicit PopupPlace(POINT screen);
    ~PopupPlace();
    PopupPlace(const PopupPlace&) = delete;
    PopupPlace& operator=(const PopupPlace&) = delete;
    static std::optional<POINT> current();
};

// "Playlists (*.m3u)|*.m3u" as the dialog's filter: pairs ended by a NUL each, and one more.
std::wstring filterOf(const std::string& filter, const std::string& fileName);
} // namespace win32

} // namespace mubo
