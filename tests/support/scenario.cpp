#include "tests/support/scenario.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace mubo::test {

TempDir::TempDir()
{
    // Capitals in every path, so that tests of letter case always have some to fold.
    std::string pattern = (fs::temp_directory_path() / "Mubo-Test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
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

std::string TestDrive::path(const std::string& relative) const { return root_ + "/" + relative; }

void UserActions::click(CommandButton& b) { b.userClick(); }
void UserActions::click(PictureButton& b) { b.userClick(); }
void UserActions::click(CheckBox& c) { c.userClick(); }
void UserActions::click(OptionButton& o) { o.userClick(); }
void UserActions::click(MenuItem& m) { m.userClick(); }

void UserActions::click(ListBox& l, int entry)
{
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
    fs::create_directories(root.path() + "/app");
    fs.current = root.path() + "/app";
    windowManager.manage(form);
    windowManager.manage(splash);
}

TestDrive& Scenario::drive(DriveType type, bool ready)
{
    std::string path = root.path() + "/drive" + std::to_string(driveCount_++);
    fs::create_directories(path);
    fs.table.push_back(Drive{path, type, ready});
    drives_.emplace_back(path);
    return drives_.back();
}

std::string Scenario::appPath(const std::string& name) const { return fs.current + "/" + name; }
void Scenario::writeFile(const std::string& name, const std::string& bytes) const { writeBytes(appPath(name), bytes); }
std::string Scenario::readFile(const std::string& name) const { return readBytes(appPath(name)); }
bool Scenario::hasFile(const std::string& name) const { return fileExists(appPath(name)); }

void Scenario::start()
{
    program.start();
    if (splash.loaded()) splash.Timer1.fire();
}

void Scenario::startOnEmptyLibrary(const std::string& compactStart)
{
    writeFile("mubo.kel", "");
    writeFile("mubo.ini", crlf({"0", "#TRUE#", "#FALSE#", "\"\"", "0", compactStart}));
    start();
}

std::string crlf(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

} // namespace mubo::test
