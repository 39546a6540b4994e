/*
 * Turns the text of the kernel's mount table into a list of drives and into an index of mount
 * points by parent folder. Both start from allMounts(); the drive list then drops covered and
 * pseudo mounts, sorts the rest into kinds and asks a MountProbe for state and device type, while
 * the index takes the parsed lines as they are. Device types come from a walk through sysfs, from
 * a partition or volume down to a disk. MountWatch keeps the index per thread and rebuilds it only
 * when poll() reports a change on the open table.
 */
#include "platform/posix/mounts.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace mubo {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMountInfo = "/proc/self/mountinfo";

// One parsed line of the table, with its strings already unescaped.
struct Mount {
    std::string mountPoint;
    std::string fsType;
    std::string source;
    unsigned major = 0;
    unsigned minor = 0;
};

// Decides how a mount is treated: Pseudo never becomes a drive, and only Device leads to a
// question about the block device.
enum class MountKind { Pseudo, Network, Memory, OtherLocal, Device };

constexpr std::array kPseudoTypes = {
    "proc",   "sysfs",     "cgroup",     "cgroup2",  "devpts",      "devtmpfs", "mqueue",
    "debugfs", "tracefs",  "securityfs", "pstore",   "bpf",         "configfs", "fusectl",
    "hugetlbfs", "autofs", "binfmt_misc", "efivarfs", "nsfs",       "rpc_pipefs", "selinuxfs",
    "nfsd",   "binderfs",  "fuse.lxcfs"};

constexpr std::array kNetworkTypes = {
    "nfs",   "nfs4",      "cifs",   "smb3",       "smbfs",          "sshfs",       "fuse.sshfs",
    "9p",    "ceph",      "glusterfs", "fuse.glusterfs", "davfs", "fuse.davfs2", "afs",
    "ncpfs", "lustre",    "fuse.rclone", "fuse.gvfsd-fuse"};

constexpr std::array kMemoryTypes = {"tmpfs", "ramfs"};

// Read-only software images (snap packages and the like) hold no one's music.
constexpr std::array kImageTypes = {"squashfs", "erofs"};

template <std::size_t N>
bool isOneOf(const std::string& type, const std::array<const char*, N>& types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The order counts: "fuse.sshfs" must be found among the network types, and "fuse.lxcfs" among the
// pseudo ones, before the "fuse." prefix below claims them. A type that matches nothing, such as
// ext4, counts as a device.
MountKind kindOf(const std::string& fsType)
{
    if (isOneOf(fsType, kPseudoTypes)) return MountKind::Pseudo;
    if (isOneOf(fsType, kNetworkTypes)) return MountKind::Network;
    if (isOneOf(fsType, kMemoryTypes)) return MountKind::Memory;
    if (isOneOf(fsType, kImageTypes)) return MountKind::OtherLocal;
    // fuseblk is a user-space driver over a real disk; other FUSE file
    // systems have no device to ask.
    if (fsType.starts_with("fuse.")) return MountKind::OtherLocal;
    return MountKind::Device;
}

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The kernel writes space, tab, newline and backslash in paths as \ooo.
std::string unescapeField(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // All three digits must be there, or the backslash is kept as it stands. "\040" gives 0 *
        // 64 + 4 * 8 + 0 = 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out += static_cast<char>(value);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The fields are views into the line, so they last only as long as its text. Runs of spaces give
// no empty fields.
std::vector<std::string_view> splitAtSpaces(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        if (end > pos) fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

bool parseDeviceNumber(std::string_view text, unsigned& major, unsigned& minor)
{
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    // stoul throws on text without a number and on one too large; either way the line is refused.
    // "8:1" gives major 8, minor 1.
    try {
        major = static_cast<unsigned>(std::stoul(std::string(text.substr(0, colon))));
        minor = static_cast<unsigned>(std::stoul(std::string(text.substr(colon + 1))));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// One line: id parent major:minor root mount-point options [optional...] - type source super-options
bool parseMountLine(std::string_view line, Mount& out)
{
    std::vector<std::string_view> f = splitAtSpaces(line);
    // Seven fields at least, so that the search for the separator can start at index 6, past the
    // six fixed ones. The number of optional fields varies, so type and source are found from the
    // "-" and not by a fixed index.
    if (f.size() < 7) return false;
    auto separator = std::find(f.begin() + 6, f.end(), std::string_view("-"));
    if (separator == f.end() || f.end() - separator < 3) return false;
    if (!parseDeviceNumber(f[2], out.major, out.minor)) return false;
    out.mountPoint = unescapeField(f[4]);
    out.fsType = unescapeField(separator[1]);
    out.source = unescapeField(separator[2]);
    return !out.mountPoint.empty() && out.mountPoint.front() == '/';
}

// Lines that do not parse are skipped. Table order is kept, which visibleMounts() relies on to
// tell the later mount from the earlier.
std::vector<Mount> allMounts(std::string_view mountinfo)
{
    std::vector<Mount> all;
    std::size_t pos = 0;
    while (pos < mountinfo.size()) {
        std::size_t end = mountinfo.find('\n', pos);
        if (end == std::string_view::npos) end = mountinfo.size();
        Mount m;
        if (parseMountLine(mountinfo.substr(pos, end - pos), m)) all.push_back(std::move(m));
        pos = end + 1;
    }
    return all;
}

// A later mount on the same point lies on top of the earlier one.
std::vector<Mount> visibleMounts(std::string_view mountinfo)
{
    std::vector<Mount> all = allMounts(mountinfo);
    std::map<std::string, std::size_t> last;
    // Later lines overwrite earlier ones: with /mnt at index 3 and 7, the map holds 7 and the
    // mount at 3 is dropped below.
    for (std::size_t i = 0; i < all.size(); ++i) last[all[i].mountPoint] = i;
    std::vector<Mount> visible;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (last[all[i].mountPoint] == i) visible.push_back(std::move(all[i]));
    return visible;
}

bool isInside(const std::string& path, const std::string& folder)
{
    // The root already ends in the slash that the test below looks for after the folder's name.
    // That test keeps "/media2" from counting as inside "/media", while "/media/usb" does.
    if (folder == "/") return path != "/";
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// Mounts inside /proc, /sys or /dev belong to the system's plumbing.
bool insidePseudo(const std::string& mountPoint, const std::vector<std::string>& pseudoPoints)
{
    return std::any_of(pseudoPoints.begin(), pseudoPoints.end(),
                       [&](const std::string& p) { return p == mountPoint || isInside(mountPoint, p); });
}

// A file that cannot be read gives an empty line, so a missing sysfs attribute simply matches none
// of the values compared with it.
std::string readFirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

fs::path canonicalOrEmpty(const fs::path& p)
{
    std::error_code ec;
    fs::path c = fs::canonical(p, ec);
    return ec ? fs::path() : c;
}

fs::path sysfsNodeOf(const fs::path& sysfs, unsigned major, unsigned minor, const std::string& source)
{
    // The entry under dev/block is a link; resolving it gives the device's real folder, whose
    // parent typeOfBlockNode() needs to get from a partition to its disk.
    fs::path byNumber =
        canonicalOrEmpty(sysfs / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor)));
    if (!byNumber.empty()) return byNumber;
    // btrfs and others report an anonymous device number; the source names the disk.
    if (!source.starts_with('/')) return {};
    fs::path device = canonicalOrEmpty(source);
    if (device.empty()) return {};
    return canonicalOrEmpty(sysfs / "class" / "block" / device.filename());
}

// A volume that spans several disks is judged by whichever the folder lists first. Without a
// "slaves" folder the error code leaves the loop empty and the result is an empty path.
fs::path firstSlave(const fs::path& node)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(node / "slaves", ec))
        return canonicalOrEmpty(entry.path());
    return {};
}

// For an encrypted volume on sda2 the walk goes from dm-0 to its slave sda2, up to the disk sda,
// and reads the attributes there.
DriveType typeOfBlockNode(fs::path node, int depth)
{
    std::error_code ec;
    if (fs::exists(node / "partition", ec)) node = node.parent_path();
    // An encrypted or logical volume takes the type of the disk beneath it.
    if (depth < 8) {
        fs::path below = firstSlave(node);
        if (!below.empty()) return typeOfBlockNode(below, depth + 1);
    }
    if (node.filename().string().starts_with("sr") || readFirstLine(node / "device" / "type") == "5")
        return DriveType::CDRom;
    if (readFirstLine(node / "removable") == "1") return DriveType::Removable;
    return DriveType::Fixed;
}

DriveType systemBlockDeviceType(unsigned major, unsigned minor, const std::string& source)
{
    return blockDeviceType("/sys", major, minor, source);
}

MountPointState systemMountPointState(const std::string& mountPoint)
{
    struct stat st {};
    // A failed stat cannot tell a file from a folder, so the mount stays in the list as not ready.
    if (::stat(mountPoint.c_str(), &st) != 0) return MountPointState::NotReady;
    if (!S_ISDIR(st.st_mode)) return MountPointState::NotFolder;
    // stat() works without the right to read the folder; opening it shows whether it can be
    // listed.
    int fd = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return MountPointState::NotReady;
    ::close(fd);
    return MountPointState::Ready;
}

// Only a Device mount asks the probe; the other kinds are settled by the file system type alone.
DriveType driveTypeOf(const Mount& m, MountKind kind, const MountProbe& probe)
{
    switch (kind) {
    case MountKind::Network: return DriveType::Network;
    case MountKind::Memory: return DriveType::RamDisk;
    case MountKind::OtherLocal: return DriveType::Other;
    case MountKind::Device: return probe.blockDeviceType(m.major, m.minor, m.source);
    case MountKind::Pseudo: break;
    }
    return DriveType::Other;
}

std::string readFromStart(int fd)
{
    std::string text;
    // The descriptor is kept between reads and stands at the end after the last one. When the seek
    // fails, the text is empty.
    if (::lseek(fd, 0, SEEK_SET) != 0) return text;
    char buf[16 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

} // namespace

DriveType blockDeviceType(const std::string& sysfsRoot, unsigned major, unsigned minor, const std::string& source)
{
    fs::path node = sysfsNodeOf(sysfsRoot, major, minor, source);
    return node.empty() ? DriveType::Fixed : typeOfBlockNode(node, 0);
}

MountProbe systemMountProbe() { return {systemBlockDeviceType, systemMountPointState}; }

std::vector<Drive> drivesFromMountInfo(std::string_view mountinfo, const MountProbe& probe)
{
    std::vector<Mount> mounts = visibleMounts(mountinfo);
    std::vector<std::string> pseudoPoints;
    // Gathered in a pass of their own, so that a mount inside a pseudo file system is dropped
    // whichever line comes first. A tmpfs on /dev/shm goes because /dev is a devtmpfs; one on /run
    // stays, as a RAM disk.
    for (const Mount& m : mounts)
        if (kindOf(m.fsType) == MountKind::Pseudo) pseudoPoints.push_back(m.mountPoint);

    std::vector<Drive> drives;
    for (const Mount& m : mounts) {
        MountKind kind = kindOf(m.fsType);
        // Before the probe is asked, so that no pseudo mount point is touched.
        if (kind == MountKind::Pseudo || insidePseudo(m.mountPoint, pseudoPoints)) continue;
        MountPointState state = probe.mountPointState(m.mountPoint);
        if (state == MountPointState::NotFolder) continue; // a file bind-mounted over a file
        Drive d;
        d.letter = m.mountPoint;
        d.type = driveTypeOf(m, kind, probe);
        d.ready = state == MountPointState::Ready;
        drives.push_back(std::move(d));
    }
    std::sort(drives.begin(), drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}

std::vector<Drive> mountedDrives()
{
    std::ifstream in(kMountInfo);
    std::stringstream text;
    // When the table cannot be opened, the text stays empty and so does the list.
    text << in.rdbuf();
    return drivesFromMountInfo(text.str());
}

MountPoints MountPoints::fromMountInfo(std::string_view mountinfo)
{
    MountPoints points;
    for (const Mount& m : allMounts(mountinfo)) {
        // The root has no parent folder to be listed in.
        if (m.mountPoint == "/") continue;
        std::size_t slash = m.mountPoint.rfind('/');
        // "/media/usb" is filed as "usb" under "/media"; "/home" has its slash at 0 and is filed
        // as "home" under "/".
        std::string parent = slash == 0 ? "/" : m.mountPoint.substr(0, slash);
        points.byParent_[parent].insert(m.mountPoint.substr(slash + 1));
    }
    return points;
}

// Compares text only, so the folder must be spelled as in the mount table, apart from slashes at
// its end: "/media/" is looked up as "/media". The pointer leads into this object and lasts only
// while its index is unchanged.
const std::unordered_set<std::string>* MountPoints::inside(const std::string& folder) const
{
    if (byParent_.empty()) return nullptr;
    auto it = folder.size() > 1 && folder.back() == '/'
                  ? byParent_.find(folder.substr(0, folder.find_last_not_of('/') + 1))
                  : byParent_.find(folder);
    return it == byParent_.end() ? nullptr : &it->second;
}

namespace {

// This thread's descriptor of the mount table, for one watch, and what it read there.
struct ThreadsMountTable {
    // 0 stands for no watch yet, as newId() starts at 1.
    std::uint64_t watch = 0;
    int fd = -1;
    MountPoints points;

    ThreadsMountTable() = default;
    // Not copied, since two owners would close the same descriptor twice.
    ThreadsMountTable(const ThreadsMountTable&) = delete;
    ThreadsMountTable& operator=(const ThreadsMountTable&) = delete;
    ~ThreadsMountTable() { closeFd(); }

    void closeFd()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

thread_local ThreadsMountTable threadsMountTable;

} // namespace

std::uint64_t MountWatch::newId()
{
    // Atomic, because watches may be made on several threads and two with one id would share a
    // thread's table.
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}

const MountPoints& MountWatch::current()
{
    ThreadsMountTable& own = threadsMountTable;
    // The thread last served another watch: its descriptor and points are dropped, and the closed
    // descriptor forces a fresh open and read below.
    if (own.watch != id_) {
        own.closeFd();
        own.watch = id_;
        own.points = MountPoints();
    }
    if (own.fd < 0) {
        own.fd = ::open(kMountInfo, O_RDONLY | O_CLOEXEC);
        // The points are empty here, and since the descriptor stays -1 the next call tries again.
        if (own.fd < 0) return own.points;
    } else {
        pollfd changed{own.fd, POLLPRI, 0};
        // A timeout of 0 never waits. No change, or a failed poll, keeps the points read before.
        if (::poll(&changed, 1, 0) <= 0) return own.points;
    }
    // Read after the open or the poll, so that a change arriving during the read is reported by
    // the next poll. The assignment replaces the points in place, which ends the life of pointers
    // that inside() gave out earlier.
    own.points = MountPoints::fromMountInfo(readFromStart(own.fd));
    return own.points;
}

} // namespace mubo
