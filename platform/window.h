#pragma once

#include "platform/controls.h"

#include <string>
#include <vector>

namespace mubo {

enum class WindowState { Normal, Minimized, Maximized };

class Window;

// The window manager's side of a window. Every change of state or size the
// program makes reaches it at once, in the order made; it answers through
// the window's answer functions before it returns, as a toolkit delivers a
// window manager's answer: the new inner size, then the resize event.
class WindowManager {
public:
    virtual ~WindowManager() = default;
    virtual void showWindow(Window& w) = 0;  // shown, or hidden when unloaded
    virtual void changeState(Window& w) = 0; // to w.state()
    virtual void resizeOuter(Window& w, double width, double height) = 0;
    virtual void resizeInner(Window& w, double width, double height) = 0;
};

// A top-level window: caption, state, sizes and its controls in one fixed order.
class Window {
public:
    explicit Window(std::string name) : name_(std::move(name)) {}
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    WindowState state() const { return state_; }
    void setState(WindowState s); // the window manager answers with the new inner size
    void maximize() { setState(WindowState::Maximized); }
    Colour backColour() const { return back_; }
    void setBackColour(Colour c) { back_ = c; changed(); }
    bool shown() const { return shown_; }
    void show();
    bool loaded() const { return loaded_; }

    // Inner (client) and outer size in twips, as the window manager last gave them.
    double innerWidth() const { return innerWidth_; }
    double innerHeight() const { return innerHeight_; }
    void setInnerSize(double w, double h);
    double outerWidth() const { return outerWidth_; }
    double outerHeight() const { return outerHeight_; }
    void setOuterSize(double w, double h);
    double frameWidth() const { return frameWidth_; }   // outer minus inner, reported by the front end
    double frameHeight() const { return frameHeight_; }
    void setFrameSize(double w, double h) { frameWidth_ = w; frameHeight_ = h; }

    // Without a window manager every size is granted as asked and a state
    // change moves nothing.
    void setWindowManager(WindowManager* m) { manager_ = m; }
    // The window manager's answers: the inner size it gave the window (then
    // resize, when it changed), and a state the user or the manager chose.
    void answerInnerSize(double w, double h);
    void answerState(WindowState s);

    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(const std::string& name) const;
    const std::vector<MenuItem*>& menuBar() const { return menuBar_; }

    Control* focused() const { return focused_; }
    // Moves the keyboard focus as a click or Tab does: lost focus, then got focus.
    void userFocus(Control* c);
    void userTab();     // the next tab stop in tab order
    void userBackTab(); // Shift+Tab: the one before
    // Code moves the focus, as SetFocus does: the same events as the user's
    // move; a control that cannot take the focus leaves it where it is.
    void setFocus(Control& c);
    // The first control in tab order that can take the focus; with a frame
    // given, the first within it.
    Control* firstTabStop(const Control* within = nullptr) const;
    void userMouseMove() { mouseMove(); } // over the bare window
    void userClose() { unload(); }

    void setObserver(std::function<void()> o) { observer_ = std::move(o); }

    // Loading runs load; unloading hides the window and runs unload.
    void load();
    void unload();

    Event<> onLoad;
    Event<> resize;
    Event<> mouseMove;
    Event<> onUnload;

protected:
    void add(Control& c) { controls_.push_back(&c); }
    void addMenu(MenuItem& m) { menuBar_.push_back(&m); }
    void changed() const
    {
        if (observer_) observer_();
    }

private:
    std::vector<Control*> tabStops(const Control* within) const; // in tab order

    std::string name_;
    std::string caption_;
    WindowState state_ = WindowState::Normal;
    Colour back_ = rgb(192, 192, 192);
    bool shown_ = false;
    bool loaded_ = false;
    double innerWidth_ = 0, innerHeight_ = 0;
    double outerWidth_ = 0, outerHeight_ = 0;
    double frameWidth_ = 0, frameHeight_ = 0;
    std::vector<Control*> controls_;
    std::vector<MenuItem*> menuBar_;
    Control* focused_ = nullptr;
    std::function<void()> observer_;
    WindowManager* manager_ = nullptr;
};

} // namespace mubo
