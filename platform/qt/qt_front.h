#pragma once

// The Qt front end: a window of widgets for each model window, drawn only
// from the model and redrawn when the model reports a change; the user's
// input goes to the model's user functions.

#include "platform/window.h"

#include <QObject>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QWidget;

namespace mubo {

class QtHost;

namespace qt {
class ControlBinding;
class WindowBinding;
} // namespace qt

// Makes the widget that stands where the player control sits.
using PlayerWidgetFactory = std::function<QWidget*(QWidget* parent)>;

enum class WindowLook {
    Main,  // a main window with a menu bar
    Splash // a small frameless window in the middle of the screen
};

class QtFront : public QObject {
    Q_OBJECT
public:
    // Without a factory the player's place holds an empty black widget.
    explicit QtFront(QtHost& host, PlayerWidgetFactory playerWidget = {});
    ~QtFront() override;

    // Builds the window's widgets; they follow the model from now on.
    QWidget* attach(Window& window, WindowLook look);
    // The top-level widget of an attached window.
    QWidget* topLevel(const Window& window) const;
    // Draws every change the model has reported; normally this runs from a
    // zero timer once the handler that made the changes has ended.
    void syncNow();

private:
    friend class qt::WindowBinding;

    void noteChange(qt::ControlBinding* binding, Change change);
    void noteWindowChange(qt::WindowBinding* window);
    void scheduleSync();
    void focusChanged(QWidget* now);
    void showModelFocus();

    QtHost& host_;
    PlayerWidgetFactory playerWidget_;
    std::vector<std::unique_ptr<qt::WindowBinding>> windows_;
    std::vector<qt::ControlBinding*> pendingControls_;
    std::vector<qt::WindowBinding*> pendingWindows_;
    struct Owner {
        qt::ControlBinding* binding;
        Window* window;
    };
    std::unordered_map<const QWidget*, Owner> byWidget_;
    bool syncQueued_ = false;
    bool syncing_ = false;
};

} // namespace mubo
