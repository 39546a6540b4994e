#pragma once

#include "platform/filesystem.h"
#include "platform/posix/mounts.h"

#include <sys/types.h>

namespace mubo {

// The calls that file systems offer or refuse: FUSE drivers of FAT and exFAT
// have no unnamed files, no rename that never replaces, no hard links, and
// some cannot set modes. Each returns what the system call returns, with
// errno set; a test stands in for such a file system with its own answers.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual int openUnnamed(const char* folder, mode_t mode);     // open with O_TMPFILE
    virtual int renameNoReplace(const char* from, const char* to); // renameat2 with RENAME_NOREPLACE
    virtual int link(const char* from, const char* to);
    virtual int setMode(int fd, mode_t mode); // fchmod
};

// The real file system. Drives are the mounted local file systems; a
// folder listing leaves out the folders other drives are mounted on.
class PosixFileSystem : public FileSystem {
public:
    PosixFileSystem();
    explicit PosixFileSystem(FileSystemCalls& calls) : calls_(calls) {}

    std::string currentFolder() override;
    std::vector<Drive> drives() override;
    bool readFolder(const std::string& path, FolderEntries& out) override;
    bool folderExists(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path, std::uint64_t limit = kReadLimit) override;
    bool readFileInto(const std::string& path, std::string& into, std::uint64_t limit = kReadLimit) override;
    bool writeFileAtomic(const std::string& path, const std::string& data) override;
    bool replaceFile(const std::string& path, const std::string& data) override;
    bool removeForced(const std::string& path) override;
    bool copyFile(const std::string& from, const std::string& to) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    std::optional<std::uint64_t> fileSize(const std::string& path) override;
    CopyResult copyFileNoReplace(const std::string& from, const std::string& to) override;
    bool sameFile(const std::string& a, const std::string& b) override;
    void removeLeftoverSaves(const std::string& folder) override;

private:
    FileSystemCalls& calls_;
    MountWatch mounts_;
};

} // namespace mubo
