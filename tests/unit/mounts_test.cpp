/*
 * Checks how a Linux mount table becomes the program's drive table. drivesFromMountInfo parses the
 * text and turns to a MountProbe for what the text can't tell: the type of a device and the state
 * of a mount point. FakeMachine supplies these answers and records questions, so those tests need
 * no real disks. MountPoints reads the same text to tell which folders have mounts directly
 * inside, and blockDeviceType is run on a small sysfs tree built in a temporary folder.
 */
#include "platform/posix/mounts.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

using namespace mubo;

namespace {

// A machine whose disks and mount points the test decides.
struct FakeMachine {
    std::map<std::string, DriveType> deviceTypes;        // "major:minor" -> type
    std::map<std::string, DriveType> sourceTypes;        // device path -> type
    std::map<std::string, MountPointState> pointStates;  // default: Ready
    // Lets a test prove that a mount point was not asked about at all.
    std::vector<std::string> askedPoints;

    // Both functions hold a pointer to this object, so the machine must outlive the probe.
    MountProbe probe()
    {
        return {[this](unsigned major, unsigned minor, const std::string& source) {
                    // The device number is looked up before the source path; a device found by
                    // neither counts as Fixed.
                    auto byNumber = deviceTypes.find(std::to_string(major) + ":" + std::to_string(minor));
                    if (byNumber != deviceTypes.end()) return byNumber->second;
                    auto bySource = sourceTypes.find(source);
                    return bySource != sourceTypes.end() ? bySource->second : DriveType::Fixed;
                },
                [this](const std::string& point) {
                    askedPoints.push_back(point);
                    auto it = pointStates.find(point);
                    return it != pointStates.end() ? it->second : MountPointState::Ready;
                }};
    }
};

using Row = std::tuple<std::string, DriveType, bool>;

// Reduces drives to tuples that compare and print as a whole. On Linux the letter of a drive is
// its mount point.
std::vector<Row> rows(const std::vector<Drive>& drives)
{
    std::vector<Row> out;
    for (const Drive& d : drives) out.emplace_back(d.letter, d.type, d.ready);
    return out;
}

// A desktop with a USB stick, a CD, a share, a snap and a container's plumbing.
const char* const kDesktop =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw,relatime - devtmpfs udev rw,size=123k\n"
    "26 24 0:24 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
    "27 24 0:25 / /dev/pts rw,relatime - devpts devpts rw,mode=600\n"
    "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw,discard\n"
    "32 23 0:29 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n"
    "50 28 8:17 / /media/usb\\040stick rw,nosuid shared:5 master:2 - vfat /dev/sdb1 rw\n"
    "51 28 11:0 / /media/cdrom ro,nosuid - iso9660 /dev/sr0 ro\n"
    "52 28 0:50 / /mnt/nas rw,relatime - nfs4 nas:/export rw,vers=4.2\n"
    "53 28 0:51 / /tmp rw,nosuid - tmpfs tmpfs rw\n"
    "54 28 254:0 /etc/hosts-container /etc/hosts rw,relatime - ext4 /dev/vda rw\n"
    "55 28 7:3 / /snap/core22/1234 ro,nodev - squashfs /dev/loop3 ro\n"
    "56 28 0:53 / /home/ann/remote rw - fuse.sshfs ann@host: rw\n"
    "57 28 0:54 / /run/user/1000/doc rw - fuse.portal portal rw\n"
    "58 28 8:33 / /media/ntfs rw - fuseblk /dev/sdc1 rw\n"
    "59 28 0:55 / /srv/data rw - btrfs /dev/sdd2 rw,subvol=/data\n";

} // namespace

TEST(MountInfo, BuildsTheDriveTableOfADesktop)
{
    FakeMachine m;
    m.deviceTypes = {{"254:0", DriveType::Fixed}, {"8:17", DriveType::Removable},
                     {"11:0", DriveType::CDRom}, {"7:3", DriveType::Fixed},
                     {"8:33", DriveType::Removable}};
    // /srv/data has the number 0:55, for which deviceTypes has no entry, so its type is found
    // through the source path.
    m.sourceTypes = {{"/dev/sdd2", DriveType::Removable}};
    // /etc/hosts is a single file mounted over another and must not become a drive. The CD drive
    // without a usable disc stays in the table, marked as not ready.
    m.pointStates = {{"/etc/hosts", MountPointState::NotFolder},
                     {"/media/cdrom", MountPointState::NotReady}};

    auto drives = drivesFromMountInfo(kDesktop, m.probe());

    // Ten of the 18 mounts remain, sorted by path. Seven pseudo file systems or mounts beneath
    // them go, and so does /etc/hosts. The snap's device is given as Fixed, but its squashfs type
    // makes it Other; sshfs is Network while the other fuse portal is Other.
    EXPECT_EQ(rows(drives), (std::vector<Row>{
                                {"/", DriveType::Fixed, true},
                                {"/home/ann/remote", DriveType::Network, true},
                                {"/media/cdrom", DriveType::CDRom, false},
                                {"/media/ntfs", DriveType::Removable, true},
                                {"/media/usb stick", DriveType::Removable, true},
                                {"/mnt/nas", DriveType::Network, true},
                                {"/run/user/1000/doc", DriveType::Other, true},
                                {"/snap/core22/1234", DriveType::Other, true},
                                {"/srv/data", DriveType::Removable, true},
                                {"/tmp", DriveType::RamDisk, true},
                            }));
}

TEST(MountInfo, NeverAsksAboutPseudoFileSystemsOrWhatIsMountedInThem)
{
    FakeMachine m;
    drivesFromMountInfo(kDesktop, m.probe());
    std::set<std::string> asked(m.askedPoints.begin(), m.askedPoints.end());
    // /dev/shm and /sys/fs/cgroup are tmpfs, which makes a drive at /tmp. Here they are left out
    // because of where they are mounted, before the probe is asked.
    for (const char* plumbing : {"/proc", "/sys", "/dev", "/dev/shm", "/dev/pts", "/sys/fs/cgroup",
                                 "/sys/fs/cgroup/unified"})
        EXPECT_EQ(asked.count(plumbing), 0u) << plumbing;
}

TEST(MountInfo, EachPseudoFileSystemTypeIsNoDrive)
{
    for (const char* type :
         {"proc", "sysfs", "cgroup", "cgroup2", "devpts", "devtmpfs", "mqueue", "debugfs", "tracefs",
          "securityfs", "pstore", "bpf", "configfs", "fusectl", "hugetlbfs", "autofs", "binfmt_misc",
          "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs"}) {
        FakeMachine m;
        // /x lies outside /proc, /sys and /dev, so the file system type alone must rule the mount
        // out.
        std::string text = std::string("30 1 0:40 / /x rw - ") + type + " none rw\n";
        EXPECT_TRUE(drivesFromMountInfo(text, m.probe()).empty()) << type;
    }
}

TEST(MountInfo, NetworkAndMemoryFileSystemsAreOtherTypes)
{
    struct Case {
        const char* type;
        DriveType expected;
    } cases[] = {
        {"nfs", DriveType::Network},    {"nfs4", DriveType::Network},       {"cifs", DriveType::Network},
        {"smb3", DriveType::Network},   {"smbfs", DriveType::Network},      {"sshfs", DriveType::Network},
        {"fuse.sshfs", DriveType::Network}, {"9p", DriveType::Network},     {"ceph", DriveType::Network},
        {"glusterfs", DriveType::Network}, {"davfs", DriveType::Network},   {"tmpfs", DriveType::RamDisk},
        {"ramfs", DriveType::RamDisk},  {"overlay", DriveType::Fixed},      {"xfs", DriveType::Fixed},
        {"zfs", DriveType::Fixed},      {"f2fs", DriveType::Fixed},         {"ext3", DriveType::Fixed},
    };
    for (const Case& c : cases) {
        // This machine knows no devices and answers Fixed to each question, so Network and RamDisk
        // can come from the file system type alone.
        FakeMachine m;
        std::string text = std::string("30 1 0:40 / /x rw - ") + c.type + " src rw\n";
        auto drives = drivesFromMountInfo(text, m.probe());
        // Stops here if the table has another size, since drives[0] below needs an entry.
        ASSERT_EQ(drives.size(), 1u) << c.type;
        EXPECT_EQ(drives[0].type, c.expected) << c.type;
    }
}

TEST(MountInfo, GivesTheDeviceProbeTheDeviceNumberAndSource)
{
    std::vector<std::tuple<unsigned, unsigned, std::string>> asked;
    // Records the questions as they come, to check the numbers parsed from "259:3" and the source
    // handed on with them.
    MountProbe probe{[&](unsigned major, unsigned minor, const std::string& source) {
                         asked.emplace_back(major, minor, source);
                         return DriveType::Fixed;
                     },
                     [](const std::string&) { return MountPointState::Ready; }};
    drivesFromMountInfo("30 1 259:3 / /data rw - ext4 /dev/nvme0n1p3 rw\n"
                        "31 1 0:52 / /pool rw - btrfs /dev/my\\040disk rw\n"
                        "32 1 0:53 / /net rw - nfs srv:/x rw\n",
                        probe);
    // The nfs mount is settled by its type and does not reach the device probe, so three lines
    // lead to two questions. The escape in the second source arrives decoded as a blank.
    EXPECT_EQ(asked, (std::vector<std::tuple<unsigned, unsigned, std::string>>{
                         {259, 3, "/dev/nvme0n1p3"}, {0, 52, "/dev/my disk"}}));
}

TEST(MountInfo, AnOverMountedPointKeepsTheLastMount)
{
    FakeMachine m;
    // The later line wins at the same point: /mnt ends as the tmpfs that covers the ext4 volume.
    // /proc becomes a drive because the last mount there is ext4, so the pseudo types must be
    // judged after the covered mounts are dropped.
    auto drives = drivesFromMountInfo("28 1 254:0 / / rw - ext4 /dev/vda rw\n"
                                      "40 28 8:1 / /mnt rw - ext4 /dev/sda1 rw\n"
                                      "41 40 0:60 / /mnt rw - tmpfs tmpfs rw\n"
                                      "42 28 0:61 / /proc rw - proc proc rw\n"
                                      "43 42 254:0 / /proc rw - ext4 /dev/vda rw\n",
                                      m.probe());
    EXPECT_EQ(rows(drives), (std::vector<Row>{{"/", DriveType::Fixed, true},
                                              {"/mnt", DriveType::RamDisk, true},
                                              {"/proc", DriveType::Fixed, true}}));
}

TEST(MountInfo, DecodesOctalEscapesInMountPoints)
{
    // An escape is a backslash with three octal digits: \040 is 32, a blank, and \134 is 92, a
    // backslash. "\9" is not octal and "\04" is one digit short, so both stay as they stand.
    // \303\251 gives the two UTF-8 bytes of one letter.
    struct Case {
        const char* field;
        std::string expected;
    } cases[] = {
        {"/media/My\\040Music", "/media/My Music"},
        {"/media/tab\\011here", "/media/tab\there"},
        {"/media/line\\012break", "/media/line\nbreak"},
        {"/media/back\\134slash", "/media/back\\slash"},
        {"/media/\\303\\251t\\303\\251", "/media/\xc3\xa9t\xc3\xa9"},
        {"/media/odd\\9", "/media/odd\\9"},
        {"/media/short\\04", "/media/short\\04"},
    };
    for (const Case& c : cases) {
        FakeMachine m;
        // The blank that ends a field can't appear inside one, which is why mount points come
        // escaped; decoding has to follow the split into fields.
        std::string text = std::string("30 1 8:1 / ") + c.field + " rw - ext4 /dev/sda1 rw\n";
        auto drives = drivesFromMountInfo(text, m.probe());
        ASSERT_EQ(drives.size(), 1u) << c.field;
        EXPECT_EQ(drives[0].letter, c.expected) << c.field;
    }
}

TEST(MountInfo, SortsByMountPointBytesWithRootFirst)
{
    FakeMachine m;
    // The lines are deliberately out of order. "/home/x" goes before "/home2" because a slash (47)
    // is less than "2" (50), capital "Z" goes before small letters, and byte 0xC3 goes after "z",
    // which holds only if bytes compare as unsigned.
    auto drives = drivesFromMountInfo("1 0 8:1 / /media/\\303\\251 rw - ext4 a rw\n"
                                      "2 0 8:2 / /home2 rw - ext4 b rw\n"
                                      "3 0 8:3 / /media/z rw - ext4 c rw\n"
                                      "4 0 8:4 / /home/x rw - ext4 d rw\n"
                                      "5 0 8:5 / /home rw - ext4 e rw\n"
                                      "6 0 8:6 / / rw - ext4 f rw\n"
                                      "7 0 8:7 / /Zip rw - ext4 g rw\n",
                                      m.probe());
    std::vector<std::string> points;
    for (const Drive& d : drives) points.push_back(d.letter);
    EXPECT_EQ(points, (std::vector<std::string>{"/", "/Zip", "/home", "/home/x", "/home2", "/media/z",
                                                "/media/\xc3\xa9"}));
}

TEST(MountInfo, IgnoresDamagedLines)
{
    FakeMachine m;
    // Each line before the last is broken in one way: empty, no fields, no part after the mount
    // options, no lone hyphen, no source, a device number without digits, a mount point that is
    // not absolute. The last is whole, with two optional fields before the hyphen and no line end,
    // and must still be read.
    auto drives = drivesFromMountInfo("\n"
                                      "garbage\n"
                                      "30 1 8:1 / /nofstype rw\n"
                                      "31 1 8:1 / /noseparator rw shared:1 ext4 /dev/sda1 rw\n"
                                      "32 1 8:1 / /cut rw - ext4\n"
                                      "33 1 x:y / /baddevice rw - ext4 /dev/sda1 rw\n"
                                      "34 1 8:1 / relative rw - ext4 /dev/sda1 rw\n"
                                      "35 1 8:1 / /good rw shared:1 master:2 - ext4 /dev/sda1 rw",
                                      m.probe());
    EXPECT_EQ(rows(drives), (std::vector<Row>{{"/good", DriveType::Fixed, true}}));
}

TEST(MountInfo, TheRunningSystemHasItsRootAndNoProc)
{
    // This asks the real machine, so the test checks just what can be expected of a running Linux
    // system.
    auto drives = mountedDrives();
    bool hasRoot = false;
    for (const Drive& d : drives) {
        EXPECT_NE(d.letter, "/proc");
        EXPECT_NE(d.letter, "/sys");
        if (d.letter == "/") {
            hasRoot = true;
            EXPECT_TRUE(d.ready);
        }
    }
    EXPECT_TRUE(hasRoot);
    // front() on an empty vector is undefined, so the test has to stop before it.
    ASSERT_FALSE(drives.empty());
    // Sorting by path puts the root first, as "/" is the beginning of each other mount point.
    EXPECT_EQ(drives.front().letter, "/");
}

TEST(MountPoints, TellsWhichFoldersHoldMountPoints)
{
    // Unlike the drive table, this takes pseudo file systems and mounted files too, because the
    // question is merely which names in a folder are mount points.
    MountPoints points = MountPoints::fromMountInfo(kDesktop);
    using Names = std::unordered_set<std::string>;
    ASSERT_NE(points.inside("/"), nullptr);
    // Direct children only: /dev/shm belongs to "/dev", and /media/cdrom makes no entry "media"
    // here.
    EXPECT_EQ(*points.inside("/"), (Names{"proc", "sys", "dev", "tmp"}));
    ASSERT_NE(points.inside("/media"), nullptr);
    EXPECT_EQ(*points.inside("/media"), (Names{"usb stick", "cdrom", "ntfs"}));
    ASSERT_NE(points.inside("/media/"), nullptr);
    // A slash at the end of the folder name makes no difference.
    EXPECT_EQ(*points.inside("/media/"), *points.inside("/media"));
    ASSERT_NE(points.inside("/etc"), nullptr);
    EXPECT_EQ(*points.inside("/etc"), Names{"hosts"});
    // The mount below /home is /home/ann/remote, two levels down, so /home itself holds none. A
    // folder without mount points gives null, not an empty set, and callers must test for it.
    EXPECT_EQ(points.inside("/home"), nullptr);
    EXPECT_EQ(points.inside("/media/usb stick"), nullptr);
    // "/med" is the beginning of "/media" as text but another folder, so whole path parts have to
    // match.
    EXPECT_EQ(points.inside("/med"), nullptr);
    EXPECT_EQ(MountPoints::fromMountInfo("").inside("/"), nullptr);
}

namespace {

// A small sysfs: a USB stick (sdb, partition sdb1), a hard disk (sda,
// partition sda2), an optical drive sr0 and a SCSI type-5 drive of another
// name, an encrypted volume dm-0 on the stick, as the kernel links them.
class FakeSysfs {
public:
    FakeSysfs()
    {
        // mkdtemp writes the name it chose over the X's in pattern, so it needs a string it may
        // change.
        std::string pattern = (std::filesystem::temp_directory_path() / "mubo-sysfs-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root = pattern;
        disk("devices/pci/usb/block/sdb", "1");
        // The partition gets no removable file of its own; the answer has to be looked up in the
        // folder above, that of its disk.
        partition("devices/pci/usb/block/sdb/sdb1");
        disk("devices/pci/ata/block/sda", "0");
        partition("devices/pci/ata/block/sda/sda2");
        disk("devices/pci/ata2/block/sr0", "1");
        disk("devices/pci/scsi/block/optical", "1");
        // This drive's name does not begin with "sr", so its device type is what shows it to be an
        // optical drive.
        file("devices/pci/scsi/block/optical/device/type", "5\n");
        disk("devices/virtual/block/dm-0", "0");
        // The target counts from the folder that holds the link: four steps up from dm-0/slaves is
        // devices. From dev/block two steps up is the root of the tree, as in the links below.
        link("devices/virtual/block/dm-0/slaves/sdb1", "../../../../pci/usb/block/sdb/sdb1");
        link("dev/block/8:17", "../../devices/pci/usb/block/sdb/sdb1");
        link("dev/block/8:16", "../../devices/pci/usb/block/sdb");
        link("dev/block/8:2", "../../devices/pci/ata/block/sda/sda2");
        link("dev/block/11:0", "../../devices/pci/ata2/block/sr0");
        link("dev/block/11:1", "../../devices/pci/scsi/block/optical");
        link("dev/block/254:0", "../../devices/virtual/block/dm-0");
        // These names serve mounts whose device number leads nowhere: the last part of the source
        // path is looked up here instead.
        link("class/block/sda2", "../../devices/pci/ata/block/sda/sda2");
        link("class/block/sdb1", "../../devices/pci/usb/block/sdb/sdb1");
        // fakedev takes the place of /dev in the source paths. Its entries are plain files, since
        // their names and links are what matters.
        file("fakedev/sda2", "");
        // The link is made before the file it points to, which is allowed because creating a
        // symbolic link does not look at its target.
        link("fakedev/by-label/STICK", "../sdb1");
        file("fakedev/sdb1", "");
    }
    ~FakeSysfs() { std::filesystem::remove_all(root); }

    std::string root;

private:
    void file(const std::string& relative, const std::string& content)
    {
        // Makes the folders on the way, so the constructor can name files without creating their
        // folders first; those that exist are left alone.
        std::filesystem::create_directories(std::filesystem::path(root + "/" + relative).parent_path());
        std::ofstream(root + "/" + relative) << content;
    }
    // A disk is a folder with a removable file holding "1" or "0" and a line end, so the code that
    // reads it must not trip over the line end.
    void disk(const std::string& relative, const char* removable) { file(relative + "/removable", std::string(removable) + "\n"); }
    void partition(const std::string& relative) { file(relative + "/partition", "1\n"); }
    void link(const std::string& relative, const std::string& target)
    {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + relative).parent_path());
        // The target is stored as written, which keeps the links relative and inside the temporary
        // tree.
        std::filesystem::create_symlink(target, root + "/" + relative);
    }
};

} // namespace

TEST(BlockDeviceType, AsksSysfsAboutTheDiskBehindAMount)
{
    FakeSysfs sysfs;
    ASSERT_FALSE(sysfs.root.empty());
    // The cases with major 8, 11 or 254 are answered through the links in dev/block. Volume 254:0
    // says "0" for itself, but its slave sdb1 lies on sdb, which says "1". Those with major 0 have
    // no link there and go by their source: by-label/STICK resolves to sdb1 and so to the stick,
    // while a network source or a missing path falls back to Fixed.
    struct Case {
        unsigned major, minor;
        std::string source;
        DriveType expected;
    } cases[] = {
        {8, 17, "/dev/sdb1", DriveType::Removable}, // a partition is judged by its disk
        {8, 16, "/dev/sdb", DriveType::Removable},
        {8, 2, "/dev/sda2", DriveType::Fixed},
        {11, 0, "/dev/sr0", DriveType::CDRom},      // removable too, but a CD-ROM drive first
        {11, 1, "/dev/optical", DriveType::CDRom},
        {254, 0, "/dev/mapper/secret", DriveType::Removable}, // the stick beneath the volume
        {0, 45, sysfs.root + "/fakedev/sda2", DriveType::Fixed},
        {0, 46, sysfs.root + "/fakedev/by-label/STICK", DriveType::Removable},
        {0, 47, "nas:/export", DriveType::Fixed},
        {0, 48, sysfs.root + "/fakedev/none", DriveType::Fixed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blockDeviceType(sysfs.root, c.major, c.minor, c.source), c.expected)
            << c.major << ":" << c.minor << " " << c.source;
}

