#pragma once

// A headless run of the program in a temporary application folder, with a
// drive table of temporary folders, scripted dialogs and recording doubles.
//
//   Scenario s;
//   s.drive(DriveType::Fixed).file("Music/Band - Live - Intro.mp3");
//   s.writeFile("mubo.ini", settings);
//   s.start();
//   s.user.tick(s.form.List2, 0);

#include "tests/support/headless_window_manager.h"
#include "shell/program.h"
#include "tests/support/doubles.h"
#include "tests/support/settings_file.h"

#include <deque>
#include <string>
#include <vector>

namespace mubo::test {

// A temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writes a file (making its folders) and reads one back.
void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);
bool fileExists(const std::string& path);

// A relative path with the system's separator: "a/b.mp3" is "a\b.mp3" on Windows.
std::string nativePath(std::string relative);

// A path in the fixture folders, tests/fixtures: "settings_example/mubo.ini".
inline std::string fixturePath(const std::string& relative) { return std::string(MUBO_FIXTURES) + "/" + relative; }
inline std::string fixtureBytes(const std::string& relative) { return readBytes(fixturePath(relative)); }
// The lines of a text file of the fixtures, each without its line feed.
std::vector<std::string> linesOf(const std::string& text);

class TestDrive {
public:
    TestDrive(std::string root) : root_(root), letter_(std::move(root)) {}
    TestDrive(std::string root, std::string letter) : root_(std::move(root)), letter_(std::move(letter)) {}
    const std::string& root() const { return root_; }
    // What the drive lists and the settings name it by: "C" on Windows, the root on Linux.
    const std::string& letter() const { return letter_; }
    // A file below the drive root, made with its folders; "a/b.mp3".
    TestDrive& file(const std::string& relative, const std::string& bytes = "");
    TestDrive& folder(const std::string& relative);
    std::string path(const std::string& relative) const;

private:
    std::string root_;
    std::string letter_;
};

// Input as a person gives it, through the same functions the Qt front end calls.
class UserActions {
public:
    explicit UserActions(Window& w) : window_(w) {}
    void click(CommandButton& b);
    void click(PictureButton& b);
    void click(CheckBox& c);
    void click(OptionButton& o);
    void click(MenuItem& m);
    void click(ListBox& l, int entry);       // a click on the entry's text
    void tick(ListBox& l, int entry);        // a click on the entry's check box
    void doubleClick(ListBox& l, int entry); // both presses
    void key(ListBox& l, int keyCode, int character = 0);
    void press(Control& c, MouseButton b);   // right or middle button down
    void hover(Control& c);
    void hoverWindow();
    void focus(Control& c);
    void tab();
    void scroll(ListBox& l, int top);
    void slide(Slider& s, int value);

private:
    Window& window_;
};

class Scenario {
public:
    Scenario();

    TempDir root;
    TestFileSystem fs;
    ScriptedDialogs dialogs;
    RecordingPlayer player;
    RecordingLauncher launcher;
    TestHost host;
    HeadlessWindowManager windowManager{host}; // manages both windows
    Platform platform{fs, dialogs, player, launcher, host};
    Program program{platform};
    Form1& form = program.form;
    frmSplash& splash = program.splash;
    UserActions user{program.form};

    // A new drive (a temporary folder) at the end of the drive table.
    TestDrive& drive(DriveType type = DriveType::Fixed, bool ready = true);
    std::deque<TestDrive>& drives() { return drives_; }

    std::string appPath(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& bytes) const; // in the application folder
    std::string readFile(const std::string& name) const;
    bool hasFile(const std::string& name) const;

    // Loads the splash window and, when it waits, lets its timer fire.
    void start();
    // A normal start that only loads an empty song list.
    void startOnEmptyLibrary(bool compactStart = false);

private:
    std::deque<TestDrive> drives_;
    int driveCount_ = 0;
};

// The texts of a list's entries, first to last.
inline std::vector<std::string> entries(const ListBox& list) { return list.texts(); }

// Joins lines with CR LF after each, as the program's files are written.
std::string crlf(std::initializer_list<std::string> lines);

} // namespace mubo::test
