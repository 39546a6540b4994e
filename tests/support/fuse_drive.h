#pragma once

// A FAT file system in an image file, mounted through FUSE as desktops mount
// a USB stick: no unnamed files, no rename that never replaces, no hard
// links, no file modes, and names that differ in case alone name one file.

#ifndef _WIN32

#include <string>
#include <vector>

namespace mubo::test {

class FuseFatDrive {
public:
    // Makes the image and its mount point in the folder given, and mounts it.
    FuseFatDrive(const std::string& folder, unsigned kilobytes = 8192);
    ~FuseFatDrive();
    FuseFatDrive(const FuseFatDrive&) = delete;
    FuseFatDrive& operator=(const FuseFatDrive&) = delete;

    bool mounted() const { return mounted_; }
    // Why the drive could not be mounted on this machine.
    const std::string& whyNot() const { return whyNot_; }
    // The mount point: the root folder of the drive.
    const std::string& path() const { return mountPoint_; }

private:
    bool mount();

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
