#pragma once

#include "platform/dialogs.h"

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

namespace mubo {

// Message boxes, the input box, the file dialogs and popup menus of Qt,
// shown over the active window.
class QtDialogs : public Dialogs {
public:
    Answer message(const std::string& text, Buttons buttons, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void popup(MenuItem& menu) override;
};

namespace qt {
// While set, popups open here (global pixels) instead of at the mouse
// pointer: a menu asked for from the keyboard opens at the focused entry.
class PopupPlace {
public:
    explicit PopupPlace(QPoint global);
    ~PopupPlace();
    PopupPlace(const PopupPlace&) = delete;
    PopupPlace& operator=(const PopupPlace&) = delete;
    static std::optional<QPoint> current();
};

// "Playlists (*.m3u)|*.m3u|All (*.*)|*.*" as Qt writes a filter list:
// "Playlists (*.m3u);;All (*.*)".
QString toQtFilter(const std::string& filter);
} // namespace qt

} // namespace mubo
