#pragma once

#include "platform/filesystem.h"
#include "platform/posix/mounts.h"

namespace mubo {

// The real file system. Drives are the mounted local file systems; a
// folder listing leaves out the folders other drives are mounted on.
class PosixFileSystem : public FileSystem {
public:
    std::string currentFolder() override;
    std::vector<Drive> drives() override;
    bool readFolder(const std::string& path, FolderEntries& out) override;
    bool folderExists(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path, std::uint64_t limit = kReadLimit) override;
    bool writeFileAtomic(const std::string& path, const std::string& data) override;
    bool replaceFile(const std::string& path, const std::string& data) override;
    bool removeForced(const std::string& path) override;
    bool copyFile(const std::string& from, const std::string& to) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    std::optional<std::uint64_t> fileSize(const std::string& path) override;
    CopyResult copyFileNoReplace(const std::string& from, const std::string& to) override;
    bool sameFile(const std::string& a, const std::string& b) override;

private:
    MountWatch mounts_;
};

} // namespace mubo
