#include "shell/form1.h"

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

void Form1::listDrives(ListBox& list)
{
    for (const Drive& d : os.fs.drives())
        if (const char* suffix = entrySuffix(d.type)) list.addItem(d.letter + suffix);
}

} // namespace mubo
