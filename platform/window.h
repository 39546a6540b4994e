#pragma once

#include "platform/controls.h"

#include <string>
#include <vector>

namespace mubo {

enum class WindowState { Normal, Minimized, Maximized };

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
    void setState(WindowState s);
    void maximize() { setState(WindowState::Maximized); }
    Colour backColour() const { return back_; }
    void setBackColour(Colour c) { back_ = c; changed(); }
    bool shown() const { return shown_; }
    void show();
    bool loaded() const { return loaded_; }

    // Inner (client) size in twips; the front end reports the real size back here.
    double innerWidth() const { return innerWidth_; }
    double innerHeight() const { return innerHeight_; }
    void setInnerSize(double w, double h); // raises resize when it changes
    double outerWidth() const { return outerWidth_; }
    double outerHeight() const { return outerHeight_; }
    void setOuterSize(double w, double h); // asks the front end to resize the frame
    double frameWidth() const { return frameWidth_; }   // outer minus inner, reported by the front end
    double frameHeight() const { return frameHeight_; }
    void setFrameSize(double w, double h) { frameWidth_ = w; frameHeight_ = h; }

    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(const std::string& name) const;
    const std::vector<MenuItem*>& menuBar() const { return menuBar_; }

    Control* focused() const { return focused_; }
    // Moves the keyboard focus as a click or Tab does: lost focus, then got focus.
    void userFocus(Control* c);
    void userTab(); // the next tab stop in tab order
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
};

} // namespace mubo
