#include "platform/win32/win32_filesystem.h"

#include "platform/win32/ansi_text.h"

#include <windows.h>

#include <string_view>

namespace mubo {

using win32::ansiOf;
using win32::wideOf;

namespace {

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle()
    {
        if (valid()) ::CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }
    // Closes now; false when closing failed.
    bool close()
    {
        const bool closed = ::CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE h_;
};

class FindHandle {
public:
    explicit FindHandle(HANDLE h) : h_(h) {}
    ~FindHandle()
    {
        if (valid()) ::FindClose(h_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// No "insert a disk" box for an empty drive: the drive is just not ready.
class QuietDriveErrors {
public:
    QuietDriveErrors() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &old_); }
    ~QuietDriveErrors() { ::SetThreadErrorMode(old_, nullptr); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    DWORD old_ = 0;
};

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

DWORD attributesOf(const std::string& path) { return ::GetFileAttributesW(wideOf(path).c_str()); }

bool isFolder(DWORD attributes) { return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY); }

DriveType driveTypeOf(UINT systemType)
{
    switch (systemType) {
    case DRIVE_REMOVABLE: return DriveType::Removable;
    case DRIVE_FIXED: return DriveType::Fixed;
    case DRIVE_CDROM: return DriveType::CDRom;
    case DRIVE_REMOTE: return DriveType::Network;
    case DRIVE_RAMDISK: return DriveType::RamDisk;
    default: return DriveType::Other;
    }
}

// A drive is ready when its volume answers: a card reader without a card
// or a CD drive without a disc does not.
bool volumeAnswers(const std::wstring& root)
{
    QuietDriveErrors quiet;
    return ::GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0;
}

bool isDotOrDotDot(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

bool writeAll(HANDLE file, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

bool replace(const std::string& temp, const std::string& target)
{
    return ::MoveFileExW(wideOf(temp).c_str(), wideOf(target).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Renames a finished temporary file over the target, or drops it.
bool replaceWith(Win32FileSystem& fs, const std::string& temp, const std::string& target, bool finished)
{
    if (finished && replace(temp, target)) return true;
    fs.removeForced(temp);
    return false;
}

} // namespace

std::string Win32FileSystem::currentFolder()
{
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return {};
    std::wstring folder(length, L'\0');
    const DWORD got = ::GetCurrentDirectoryW(length, folder.data());
    folder.resize(got < length ? got : 0);
    return ansiOf(folder);
}

std::vector<Drive> Win32FileSystem::drives()
{
    std::vector<Drive> drives;
    const DWORD letters = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(letters & (DWORD{1} << i))) continue;
        Drive d;
        d.letter = std::string(1, static_cast<char>('A' + i));
        d.rootPath = d.letter + ":" + kSeparator;
        const std::wstring root = wideOf(d.rootPath);
        d.type = driveTypeOf(::GetDriveTypeW(root.c_str()));
        d.ready = volumeAnswers(root);
        drives.push_back(std::move(d));
    }
    return drives;
}

// "C:\" (or "C:/"), the root folder of a drive letter.
bool Win32FileSystem::isRootFolder(const std::string& path)
{
    const bool letter = !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return path.size() == 3 && letter && path[1] == ':' && isSeparator(path[2]);
}

// Lists in the order the file system gives. Folder links (junctions and
// symbolic links) are never followed; a link to a file is a file.
bool Win32FileSystem::readFolder(const std::string& path, FolderEntries& out)
{
    out.files.clear();
    out.folders.clear();
    WIN32_FIND_DATAW found;
    FindHandle find(::FindFirstFileExW(wideOf(joinPath(path, "*")).c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find.valid()) return ::GetLastError() == ERROR_FILE_NOT_FOUND; // an empty drive root
    do {
        if (isDotOrDotDot(found.cFileName)) continue;
        const DWORD a = found.dwFileAttributes;
        if (!(a & FILE_ATTRIBUTE_DIRECTORY))
            out.files.push_back(ansiOf(found.cFileName));
        else if (!(a & FILE_ATTRIBUTE_REPARSE_POINT))
            out.folders.push_back(ansiOf(found.cFileName));
    } while (::FindNextFileW(find.get(), &found));
    if (::GetLastError() == ERROR_NO_MORE_FILES) return true;
    out.files.clear();
    out.folders.clear();
    return false;
}

bool Win32FileSystem::folderExists(const std::string& path) { return isFolder(attributesOf(path)); }

bool Win32FileSystem::exists(const std::string& path)
{
    const DWORD a = attributesOf(path);
    return a != kNoAttributes && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> Win32FileSystem::readFile(const std::string& path)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    Handle file(::CreateFileW(wideOf(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) return std::nullopt;
    std::string data;
    data.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buf, sizeof buf, &got, nullptr)) return std::nullopt;
        if (got == 0) return data;
        data.append(buf, got);
    }
}

bool Win32FileSystem::writeFileAtomic(const std::string& path, const std::string& data)
{
    const std::string temp = path + ".saving";
    Handle file(::CreateFileW(wideOf(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
    if (!file.valid()) return false;
    bool written = writeAll(file.get(), data) && ::FlushFileBuffers(file.get());
    written = file.close() && written;
    return replaceWith(*this, temp, path, written);
}

bool Win32FileSystem::removeForced(const std::string& path)
{
    const std::wstring wide = wideOf(path);
    const DWORD a = ::GetFileAttributesW(wide.c_str());
    if (a == kNoAttributes) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    if (a & FILE_ATTRIBUTE_DIRECTORY) return false;
    if (a & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(wide.c_str(), a & ~DWORD{FILE_ATTRIBUTE_READONLY});
    if (::DeleteFileW(wide.c_str())) return true;
    // Leave a file that stays as it was.
    if (a & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(wide.c_str(), a);
    return false;
}

// Copies beside the target and renames over it, so a copy that breaks off
// leaves an old file of that name as it was.
bool Win32FileSystem::copyFile(const std::string& from, const std::string& to)
{
    if (!exists(from)) return false;
    const std::string temp = to + ".copying";
    const bool copied = ::CopyFileW(wideOf(from).c_str(), wideOf(temp).c_str(), FALSE) != 0;
    return replaceWith(*this, temp, to, copied);
}

// Never over another file: a new name that is taken fails.
bool Win32FileSystem::renameFile(const std::string& from, const std::string& to)
{
    return ::MoveFileExW(wideOf(from).c_str(), wideOf(to).c_str(), 0) != 0;
}

std::optional<std::uint64_t> Win32FileSystem::fileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(wideOf(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// The path itself when the system has no short form for it (a missing file,
// or a volume that keeps no short names).
std::string Win32FileSystem::shortPath(const std::string& path)
{
    const std::wstring wide = wideOf(path);
    const DWORD length = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (length == 0) return path;
    std::wstring shortForm(length, L'\0');
    const DWORD got = ::GetShortPathNameW(wide.c_str(), shortForm.data(), length);
    if (got == 0 || got >= length) return path;
    shortForm.resize(got);
    return ansiOf(shortForm);
}

} // namespace mubo
