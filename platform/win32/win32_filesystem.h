#pragma once

#include "platform/filesystem.h"
#include "platform/win32/drive_probes.h"

#include <chrono>

namespace mubo {

// The real file system on Windows. Drives are the letters the system
// gives, each with its root folder "C:\"; paths and names are text of the
// process's ANSI code page (UTF-8), and a name that text cannot hold
// exactly is left out of a folder's listing, never given a look-alike.
class Win32FileSystem : public FileSystem {
public:
    // How long the drives are given to say whether they are ready.
    static constexpr std::chrono::milliseconds kDriveAnswerWait{2000};

    Win32FileSystem();
    std::string currentFolder() override;
    std::vector<Drive> drives() override;
    bool isRootFolder(const std::string& path) override;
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
    void removeLeftoverSaves(const std::string& folder) override;
    std::string shortPath(const std::string& path) override;

protected:
    // With another way to ask a drive whether it is ready, and another wait.
    Win32FileSystem(win32::DriveProbes::Question question, std::chrono::milliseconds wait);

private:
    win32::DriveProbes probes_;
};

} // namespace mubo
