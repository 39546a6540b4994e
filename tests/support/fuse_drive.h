#pragma once

// A file system in an image file, mounted through FUSE as desktops mount a
// USB stick or a Windows disk.

#ifndef _WIN32

#include <string>
#include <vector>

namespace mubo::test {

enum class FuseFormat {
    // FAT through fusefat: no unnamed files, no rename that never replaces,
    // no hard links, no file modes, and each spelling of a name numbered
    // apart though names that differ in case alone name one file.
    Fat,
    // NTFS through lowntfs-3g with case folding: one file, one number,
    // whatever the spelling of its name.
    NtfsIgnoringCase,
};

class FuseDrive {
public:
    // Makes the image and its mount point in the folder given, and mounts it.
    explicit FuseDrive(const std::string& folder, FuseFormat format = FuseFormat::Fat, unsigned kilobytes = 8192);
    ~FuseDrive();
    FuseDrive(const FuseDrive&) = delete;
    FuseDrive& operator=(const FuseDrive&) = delete;

    bool mounted() const { return mounted_; }
    // Why the drive could not be mounted on this machine.
    const std::string& whyNot() const { return whyNot_; }
    // The mount point: the root folder of the drive.
    const std::string& path() const { return mountPoint_; }

private:
    bool mount(FuseFormat format);

    std::string image_;
    std::string mountPoint_;
    bool mounted_ = false;
    std::string whyNot_;
};

// Runs a program with its arguments, its output discarded; its exit status,
// 127 when it cannot be started.
int runQuietly(const std::vector<std::string>& argv);

} // namespace mubo::test

#endif
