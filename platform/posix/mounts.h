#pragma once

#include "platform/filesystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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

// What the sysfs mounted at sysfsRoot says of a block device, found by its
// number or else by its source path: CDRom for sr* disks and SCSI type 5,
// Removable for a disk with the removable flag, Fixed otherwise and when
// the device is unknown. A partition is judged by its disk, an encrypted or
// logical volume by the disk beneath it.
DriveType blockDeviceType(const std::string& sysfsRoot, unsigned major, unsigned minor,
                          const std::string& source);

// The drives of /proc/self/mountinfo: local file systems with their type,
// network and memory file systems as other types; pseudo file systems
// (proc, sysfs, cgroup ...) and whatever is mounted inside them are no
// drives, nor are files bind-mounted over files. In mount-point order.
std::vector<Drive> mountedDrives();
std::vector<Drive> drivesFromMountInfo(std::string_view mountinfo,
                                       const MountProbe& probe = systemMountProbe());

// Which folders are mount points, so that a listing can tell the folders of
// a drive from other drives mounted in it without a stat per folder. Bind
// mounts of the same file system count as other drives too.
class MountPoints {
public:
    static MountPoints fromMountInfo(std::string_view mountinfo);
    // The names of the folders directly in `folder` that are mount points;
    // null when there are none, as for almost every folder.
    const std::unordered_set<std::string>* inside(const std::string& folder) const;

private:
    std::unordered_map<std::string, std::unordered_set<std::string>> byParent_;
};

// Keeps MountPoints current: the kernel marks an open /proc/self/mountinfo
// when the mount table changes, and only then is it read again. Each thread
// that asks keeps a descriptor and a table of its own, so that the threads
// of a folder walk, which ask once for every folder, share nothing; a thread
// keeps them until it ends or asks another watch. A copy is a watch of its own.
class MountWatch {
public:
    MountWatch() = default;
    MountWatch(const MountWatch&) {}
    MountWatch& operator=(const MountWatch&) = delete;

    // The mount points as they stand; kept until this thread asks again.
    const MountPoints& current();

private:
    const std::uint64_t id_ = newId();
    static std::uint64_t newId();
};

} // namespace mubo
