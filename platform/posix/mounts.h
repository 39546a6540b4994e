#pragma once

#include "platform/filesystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mubo {

enum class MountPointState { Ready, NotReady, NotFolder };

// What the drive list asks the running system about a mount. Kept apart so
// that the rules can be checked on any mountinfo text.
struct MountProbe {
    // Removable, CDRom or Fixed for a mount backed by a block device; the
    // device number is the mountinfo one, the source its device path.
    std::function<DriveType(unsigned major, unsigned minor, const std::string& source)> blockDeviceType;
    std::function<MountPointState(const std::string& mountPoint)> mountPointState;
};

// Asks sysfs for the device type and the mount point itself for its state.
MountProbe systemMountProbe();

// The drives of /proc/self/mountinfo: local file systems with their type,
// network and memory file systems as other types; pseudo file systems
// (proc, sysfs, cgroup ...) and whatever is mounted inside them are no
// drives, nor are files bind-mounted over files. In mount-point order.
std::vector<Drive> mountedDrives();
std::vector<Drive> drivesFromMountInfo(std::string_view mountinfo,
                                       const MountProbe& probe = systemMountProbe());

} // namespace mubo
