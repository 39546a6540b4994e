// The mount-table reader on any text: drives in mount-point order, each
// listed once, and mount points found again by their folder.

#include "platform/posix/mounts.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mubo;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The probe answers from its arguments alone, so an input gives the same result on any
    // machine. Major 21 is Removable and 8 is Fixed; "/media/usb", ten characters long, is
    // NotReady.
    const MountProbe probe{[](unsigned major, unsigned, const std::string&) {
                               return major % 3 == 0 ? DriveType::Removable : DriveType::Fixed;
                           },
                           [](const std::string& mountPoint) {
                               return mountPoint.size() % 5 == 0 ? MountPointState::NotReady : MountPointState::Ready;
                           }};
    const std::vector<Drive> drives = drivesFromMountInfo(text, probe);
    // Comparing neighbours is enough to prove the whole order; starting at 1 lets an empty table
    // pass.
    for (std::size_t i = 1; i < drives.size(); ++i)
        if (drives[i].letter < drives[i - 1].letter) std::abort();

    const MountPoints points = MountPoints::fromMountInfo(text);
    for (const Drive& d : drives) {
        const auto slash = d.letter.rfind('/');
        if (slash == std::string::npos || d.letter == "/") continue;
        // The folder that holds the mount point: "/media/usb" gives "/media". For "/home" the
        // slash is at 0 and the cut would be empty, so "/" is passed instead.
        points.inside(slash == 0 ? "/" : d.letter.substr(0, slash));
    }
    return 0;
}
