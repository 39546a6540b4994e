#pragma once

// One binding per control: it owns the control's widget (or timer, or menu
// action), draws it from the model when the model reports a change, and
// hands the user's input to the model's user functions.

#include "platform/controls.h"
#include "platform/qt/qt_front.h"
#include "platform/window.h"

#include <QRect>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QWidget;

namespace mubo::qt {

// What a binding needs of the front end around it.
class ControlBinding;

struct BindingContext {
    QtHost& host;
    Window& window;
    PlayerWidgetFactory playerWidget;
    std::function<void()> focusMoved; // the model's focus may have changed
    std::function<void(ControlBinding*, Change)> redraw; // draw this change at the next sync
};

class ControlBinding {
public:
    ControlBinding(Control& control, QWidget* widget);
    virtual ~ControlBinding();
    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }

    // Notes a change; true when nothing was waiting to be drawn before.
    bool mark(Change c);
    bool pending() const { return pending_ != 0; }
    // Draws what changed since the last sync.
    void sync();
    // The model's keyboard focus, for controls that draw it themselves.
    virtual void showFocus(bool) {}

protected:
    static constexpr unsigned bit(Change c) { return 1u << static_cast<unsigned>(c); }
    virtual void syncKind(unsigned changes) = 0;
    virtual QRect pixelGeometry() const;
    virtual bool shownByModel() const { return control_.visible(); }

private:
    void syncCommon();

    Control& control_;
    QWidget* widget_;
    unsigned pending_ = 0;
    bool fontApplied_ = false;
    Font font_;
    std::string tooltip_;
    bool tooltipApplied_ = false;
};

// The binding of a control placed on a window or in a frame; nullptr for
// controls that have no face of their own (menus are bound by the front end).
std::unique_ptr<ControlBinding> makeBinding(Control& control, QWidget* parent, BindingContext& context);

// A menu bar entry or menu item as an action.
std::unique_ptr<ControlBinding> makeMenuBinding(MenuItem& item, QAction* action);

} // namespace mubo::qt
