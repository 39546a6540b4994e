/*
 * Builds the surroundings of a headless run and acts as its user. Each scenario has one temporary
 * root that holds the application folder and a folder for each drive, so both go when the scenario
 * ends. Tests add drives and files first, then call start(), then send input, which is passed on
 * to the user functions of the window and its controls. A drive exists twice, as a real folder and
 * as a row in the file system double's table.
 */
#include "tests/support/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace mubo::test {

TempDir::TempDir()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Capital letters in it, so that tests can tell a path from its folded case.
        std::string name = "mubo-test-";
        // The first index is below 26 and so picks a capital; the other seven take any of the 62
        // characters, the array's closing NUL left out.
        name += kChars[random() % 26];
        for (int i = 0; i < 7; ++i) name += kChars[random() % (sizeof kChars - 1)];
        const fs::path candidate = fs::temp_directory_path() / name;
        // False means the folder is there already, so another name is tried; other failures throw
        // at once.
        if (!fs::create_directory(candidate)) continue;
        path_ = candidate.string();
        return;
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir()
{
    // Errors go to ec, as a destructor must not throw. A test may have taken rights away, and a
    // folder without them cannot be emptied, so each folder gets them back before the iterator
    // steps into it. Links are passed over because the change would reach their targets.
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readBytes(const std::string& path)
{
    // A file that cannot be opened reads as "", just as an empty one does; fileExists tells them
    // apart.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path) { return fs::exists(path); }

TestDrive& TestDrive::file(const std::string& relative, const std::string& bytes)
{
    writeBytes(path(relative), bytes);
    return *this;
}

TestDrive& TestDrive::folder(const std::string& relative)
{
    fs::create_directories(path(relative));
    return *this;
}

std::string TestDrive::path(const std::string& relative) const { return joinPath(root_, nativePath(relative)); }

std::string nativePath(std::string relative)
{
    std::replace(relative.begin(), relative.end(), '/', kSeparator);
    return relative;
}

void UserActions::click(CommandButton& b) { b.userClick(); }
void UserActions::click(PictureButton& b) { b.userClick(); }
void UserActions::click(CheckBox& c) { c.userClick(); }
void UserActions::click(OptionButton& o) { o.userClick(); }
void UserActions::click(MenuItem& m) { m.userClick(); }

void UserActions::click(ListBox& l, int entry)
{
    // The window learns of the focus before the list handles the click.
    window_.userFocus(&l);
    l.userClick(entry);
}

void UserActions::tick(ListBox& l, int entry)
{
    window_.userFocus(&l);
    l.userClickBox(entry);
}

void UserActions::doubleClick(ListBox& l, int entry)
{
    // The first press is a whole click, focus included; only the second goes in as a double-click.
    click(l, entry);
    l.userDoubleClick(entry);
}

void UserActions::key(ListBox& l, int keyCode, int character) { l.userKey(keyCode, character); }
void UserActions::press(Control& c, MouseButton b) { c.userMouseDown(b); }
void UserActions::hover(Control& c) { c.userMouseMove(); }
void UserActions::hoverWindow() { window_.userMouseMove(); }
void UserActions::focus(Control& c) { window_.userFocus(&c); }
void UserActions::tab() { window_.userTab(); }
void UserActions::scroll(ListBox& l, int top) { l.userScroll(top); }
void UserActions::slide(Slider& s, int value) { s.userSetValue(value); }

Scenario::Scenario()
{
    fs.current = joinPath(root.path(), "app");
    // Before "::" the name fs means the namespace, although the member fs hides it elsewhere here.
    fs::create_directories(fs.current);
    windowManager.manage(form);
    windowManager.manage(splash);
}

TestDrive& Scenario::drive(DriveType type, bool ready)
{
    // Numbers count from 0, so the first drive is "drive0", and C on Windows.
    const int number = driveCount_++;
    std::string path = joinPath(root.path(), "drive" + std::to_string(number));
    fs::create_directories(path);
#ifdef _WIN32
    // Letters from C on, each with its temporary folder as its root path.
    std::string letter(1, static_cast<char>('C' + number));
    fs.table.push_back(Drive{letter, type, ready, path});
    drives_.emplace_back(path, letter);
#else
    fs.table.push_back(Drive{path, type, ready});
    drives_.emplace_back(path);
#endif
    // A deque keeps references to its elements valid when it grows at the end, so a test may hold
    // this one while adding more drives.
    return drives_.back();
}

std::string Scenario::appPath(const std::string& name) const { return joinPath(fs.current, name); }
void Scenario::writeFile(const std::string& name, const std::string& bytes) const { writeBytes(appPath(name), bytes); }
std::string Scenario::readFile(const std::string& name) const { return readBytes(appPath(name)); }
bool Scenario::hasFile(const std::string& name) const { return fileExists(appPath(name)); }

void Scenario::start()
{
    program.start();
    // The timer is fired by hand, so no test waits for real time.
    if (splash.loaded()) splash.Timer1.fire();
}

void Scenario::startOnEmptyLibrary(bool compactStart)
{
    // Both files must be in place before start() runs the program.
    writeFile("mubo.kel", "");
    writeFile("mubo.ini", SettingsFile().compactStart(compactStart).bytes());
    start();
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further line feed find gives npos, which min cuts to the size: "a\nb" gives
        // "a" and "b", and "a\n" only "a". A CR stays on its line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string crlf(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

} // namespace mubo::test
