#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mubo {

class MenuItem;

// Yes and No: Enter answers Yes, or No where a wrong Yes would lose files.
enum class Buttons { Ok, YesNo, YesNoDefaultNo };
enum class Answer { Ok, Yes, No };

inline const std::string kProgramTitle = "mubo"; // a message box without a title of its own

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter; // "Playlists (*.m3u)|*.m3u"
    std::string initialFolder;
    std::string fileName;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const std::string& text, Buttons buttons = Buttons::Ok,
                           const std::string& title = kProgramTitle) = 0;
    // The text typed, or nothing when cancelled.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
    // Shows a popup menu at the mouse pointer; a chosen item's click runs before it returns.
    virtual void popup(MenuItem& menu) = 0;
};

} // namespace mubo
