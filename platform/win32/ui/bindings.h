#pragma once

// One binding per control: it owns the control's child window (or timer),
// draws it from the model when the model reports a change, and hands the
// user's input to the model's user functions.

#include "platform/controls.h"
#include "platform/window.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace mubo {

class Win32Host;

namespace win32 {

class ControlBinding;

// Makes the child window that stands where the player control sits.
using PlayerFaceFactory = std::function<HWND(HWND parent)>;

// What a binding needs of the front end around it.
struct BindingContext {
    Win32Host& host;
    Window& window;
    HWND tooltips;
    const int& dpi; // the window's dots per inch
    PlayerFaceFactory playerFace;
    std::function<void(ControlBinding*, Change)> redraw; // draw this change at the next sync
};

class ControlBinding {
public:
    ControlBinding(Control& control, BindingContext& context);
    virtual ~ControlBinding();
    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    Control& control() const { return control_; }
    HWND hwnd() const { return hwnd_; }
    // The binding of a child window made by a binding; nullptr for others.
    static ControlBinding* of(HWND hwnd);

    // Notes a change; true when nothing was waiting to be drawn before.
    bool mark(Change c);
    bool pending() const { return pending_ != 0; }
    // Draws what changed since the last sync.
    void sync();
    // The model's keyboard focus, for controls that draw it themselves.
    virtual void showFocus(bool) {}
    // A notification its parent window received for it (command, drawing,
    // colours, scrolling); true when handled, with the result to return.
    virtual bool notify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Placed below or above its siblings, as the window stacks its controls.
    void lower();
    void raise();

protected:
    static constexpr unsigned bit(Change c) { return 1u << static_cast<unsigned>(c); }
    // Makes the child window and routes its messages through handle().
    void create(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent);
    void adopt(HWND hwnd); // a child window made by someone else (the player's face)
    // A message sent to the control's own window; true when handled.
    virtual bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // For a system control whose own focus mark is faint: while it has the
    // keyboard focus, a ring is drawn over its edge after it has painted.
    void ringWhileFocused() { ringed_ = true; }
    // The colour the ring is drawn on: the control's back colour unless the
    // system control paints its edge in another (CLR_INVALID: look).
    virtual COLORREF ringBackground() const;
    // What a screen reader reads as the control's name: the window's text.
    void setWindowName(const std::string& name);
    virtual void syncKind(unsigned changes) = 0;
    virtual RECT pixelGeometry() const;
    virtual bool shownByModel() const { return control_.visible(); }
    int dpi() const { return context_.dpi; }
    HFONT font() const;
    BindingContext& context() const { return context_; }
    // The brush and colours of a static control's back, for WM_CTLCOLORSTATIC.
    LRESULT colourStatic(HDC dc);

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    void syncCommon();
    void syncTooltip();

    Control& control_;
    BindingContext& context_;
    HWND hwnd_ = nullptr;
    unsigned pending_ = 0;
    std::string tooltip_;
    bool tooltipAdded_ = false;
    bool ringed_ = false;
    std::string windowName_;
    bool named_ = false;
    HFONT font_ = nullptr;
    HBRUSH backBrush_ = nullptr;
    Colour brushColour_ = 0;
};

// The binding of a control placed on a window or in a frame; nullptr for
// controls that have no face of their own (menus are bound by the window).
std::unique_ptr<ControlBinding> makeBinding(Control& control, HWND parent, BindingContext& context);
std::unique_ptr<ControlBinding> makeListBinding(ListBox& list, HWND parent, BindingContext& context);
std::unique_ptr<ControlBinding> makeFolderListBinding(FolderList& folders, HWND parent, BindingContext& context);

// The key code the toolkit reports for a virtual key: the same numbers.
int keyCodeOf(WPARAM virtualKey);
// The character a key typed, taken from the queue where TranslateMessage put
// it; 0 for none or one beyond Latin-1.
int takeTypedCharacter(HWND hwnd);

// The window class of frames, panels and the main window's area: paints its
// back colour and hands its children's notifications to their bindings.
const wchar_t* panelClass();
LRESULT forwardToChild(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

} // namespace win32
} // namespace mubo
