#include "library/drive_entries.h"

#include "shell/form1.h"

#include <algorithm>

namespace mubo {

namespace {

// The text after a drive's letter, for the drive types the user may choose.
const char* entrySuffix(DriveType type)
{
    switch (type) {
    case DriveType::CDRom: return ": CDROM";
    case DriveType::Fixed: return ": Hard Drive";
    case DriveType::Removable: return ": REMOVABLE";
    default: return nullptr;
    }
}

} // namespace

// The last ":" ends the letter: a mount point may hold one of its own.
std::string driveLetterOf(std::string_view entry) { return std::string(entry.substr(0, entry.rfind(':'))); }

std::vector<std::string> driveLettersIn(const std::string& field)
{
    std::vector<std::string> letters;
    std::size_t start = 0;
    while (start <= field.size()) {
        const std::size_t end = std::min(field.find(':', start), field.size());
        if (end > start) letters.push_back(field.substr(start, end - start));
        start = end + 1;
    }
    return letters;
}

void showDrives(DriveList& drives, FolderList& folders, const std::vector<Drive>& table, const std::string& startFolder)
{
    std::vector<std::string> entries;
    for (const Drive& d : table) entries.push_back(d.letter + ":");
    drives.setEntries(std::move(entries));
    if (!folders.path().empty()) return;
    const std::string startDrive = driveOf(startFolder, table);
    if (!startDrive.empty()) drives.setDrive(startDrive + ":");
    folders.setPath(startFolder);
}

void Form1::listDrives(ListBox& list)
{
    for (const Drive& d : os.fs.drives())
        if (const char* suffix = entrySuffix(d.type)) list.addItem(d.letter + suffix);
}

} // namespace mubo
