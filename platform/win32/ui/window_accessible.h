#pragma once

// A system control whose window text is not what a screen reader should say
// of it (a status line that is a live status, a drop-down list whose text is
// its value) answers WM_GETOBJECT with this: the system's standard object for
// the window, with the role, name and value put right.

#include <windows.h>

#include <functional>
#include <string>

namespace mubo::win32 {

class WindowAccessible;

class WindowAccessibility {
public:
    using Text = std::function<std::wstring()>;
    // An empty value: the standard object's.
    WindowAccessibility(LONG role, Text name, Text value = {})
        : role_(role), name_(std::move(name)), value_(std::move(value))
    {
    }
    ~WindowAccessibility(); // clients still holding the object find it gone
    WindowAccessibility(const WindowAccessibility&) = delete;
    WindowAccessibility& operator=(const WindowAccessibility&) = delete;

    // The answer to WM_GETOBJECT for the window's client area; 0 for any other.
    LRESULT answer(HWND window, WPARAM wParam, LPARAM lParam);
    // What a live status sends when its text has changed.
    static void liveTextChanged(HWND window);

private:
    friend class WindowAccessible;
    LONG role_;
    Text name_, value_;
    WindowAccessible* object_ = nullptr;
};

} // namespace mubo::win32
