#pragma once

// The Win32 front end: a window of child controls for each model window,
// drawn only from the model and redrawn when the model reports a change; the
// user's input goes to the model's user functions.

#include "platform/win32/ui/bindings.h"
#include "platform/window.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace mubo {

class Win32Host;

namespace win32 {
class WindowBinding;
}

enum class WindowLook {
    Main,  // a main window with a menu bar
    Splash // a small window without a frame in the middle of the screen
};

class Win32Front {
public:
    // Without a factory the player's place holds an empty black control.
    explicit Win32Front(Win32Host& host, win32::PlayerFaceFactory playerFace = {});
    ~Win32Front();
    Win32Front(const Win32Front&) = delete;
    Win32Front& operator=(const Win32Front&) = delete;

    // Makes the window and its controls; they follow the model from now on.
    HWND attach(Window& window, WindowLook look);
    HWND topLevel(const Window& window) const;
    // The child window of a control, by its name.
    HWND controlWindow(const Window& window, const std::string& name) const;
    // Draws every change the model has reported; normally this runs from a
    // posted call once the handler that made the changes has ended.
    void syncNow();
    // Menu shortcuts and Tab, before a message is dispatched.
    bool translate(MSG& msg);
    // Where the media keys go (the player's face); nullptr for nowhere.
    void setMediaKeyTarget(HWND target) { mediaKeys_ = target; }
    HWND mediaKeyTarget() const { return mediaKeys_; }

private:
    friend class win32::WindowBinding;
    void noteChange(win32::ControlBinding* binding, Change change);
    void noteWindowChange(win32::WindowBinding* window);
    void scheduleSync();
    void showModelFocus();

    Win32Host& host_;
    win32::PlayerFaceFactory playerFace_;
    std::vector<std::unique_ptr<win32::WindowBinding>> windows_;
    std::vector<win32::ControlBinding*> pendingControls_;
    std::vector<win32::WindowBinding*> pendingWindows_;
    bool syncQueued_ = false;
    bool comStarted_ = false;
    HWND mediaKeys_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // for calls posted to a later loop
};

} // namespace mubo
