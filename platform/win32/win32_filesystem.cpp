#include "platform/win32/win32_filesystem.h"

#include "platform/text.h"
#include "platform/win32/ansi_text.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <vector>

namespace mubo {

using win32::ansiOf;
using win32::exactAnsiOf;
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

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A name for a temporary file beside the target that nobody can guess, so
// that neither another save nor a planted file takes it.
std::string unguessableNameBeside(const std::string& target, const char* purpose)
{
    unsigned long long random = 0;
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&random), sizeof random,
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        random ^= (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^ ::GetTickCount64();
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", random);
    return target + "." + purpose + "-" + suffix;
}

constexpr int kAttempts = 16;

// Makes a new file beside the target, owned by this call alone: CREATE_NEW
// never opens a file that is there already. Nobody else may open it, so a
// start-up cleaning up after a crash cannot delete it while it is held.
HANDLE createBeside(const std::string& target, const char* purpose, std::string& temp)
{
    for (int i = 0; i < kAttempts; ++i) {
        temp = unguessableNameBeside(target, purpose);
        HANDLE h = ::CreateFileW(wideOf(temp).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return INVALID_HANDLE_VALUE;
}

// Copies the file to a new file beside the target; false when none was made.
bool copyBeside(const std::string& from, const std::string& target, std::string& temp)
{
    for (int i = 0; i < kAttempts; ++i) {
        temp = unguessableNameBeside(target, "copying");
        if (::CopyFileW(wideOf(from).c_str(), wideOf(temp).c_str(), TRUE)) return true;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    temp.clear();
    return false;
}

enum class Durability { Synced, Unsynced };

bool replace(const std::string& temp, const std::string& target, Durability durability)
{
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durability == Durability::Synced ? MOVEFILE_WRITE_THROUGH : 0);
    return ::MoveFileExW(wideOf(temp).c_str(), wideOf(target).c_str(), flags) != 0;
}

// Renames a finished temporary file over the target, or drops it.
bool replaceWith(Win32FileSystem& fs, const std::string& temp, const std::string& target, bool finished,
                 Durability durability)
{
    if (finished && replace(temp, target, durability)) return true;
    fs.removeForced(temp);
    return false;
}

// The attributes a saved file keeps from the one it replaces, as a save on
// other systems keeps the file's permissions.
// The archive bit is the new file's own: it has changed.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Renames the temporary file over the target while it is still held open:
// until it has the target's name nobody else can open it, so no clean-up
// after a crash takes it away from a save that is still running.
bool renameOpenFile(HANDLE file, const std::string& target)
{
    const std::wstring name = wideOf(target);
    std::vector<unsigned char> buffer(offsetof(FILE_RENAME_INFO, FileName) + (name.size() + 1) * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    return ::SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != 0;
}

// A read-only file cannot be renamed over; it is made writable for the rename
// only, and stays read-only when the rename fails. The temporary file is
// closed once it has the target's name.
bool replaceKeepingAttributes(Handle& temp, const std::string& target)
{
    const std::wstring wide = wideOf(target);
    const DWORD old = attributesOf(target);
    const DWORD kept = old == kNoAttributes || isFolder(old) ? 0 : old & kKeptAttributes;
    if (kept & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(wide.c_str(), old & ~DWORD{FILE_ATTRIBUTE_READONLY});
    if (!renameOpenFile(temp.get(), target)) {
        if (kept & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(wide.c_str(), old);
        return false;
    }
    const bool closed = temp.close();
    const DWORD now = attributesOf(target);
    if (kept && now != kNoAttributes) ::SetFileAttributesW(wide.c_str(), now | kept);
    return closed;
}

// Writes an unguessable file beside the old one and renames it over; a
// synced save waits until the data is on the disk.
bool saveBeside(Win32FileSystem& fs, const std::string& path, const std::string& data, Durability durability)
{
    std::string temp;
    Handle file(createBeside(path, "saving", temp));
    if (!file.valid()) return false;
    const bool written =
        writeAll(file.get(), data) && (durability == Durability::Unsynced || ::FlushFileBuffers(file.get()));
    if (written && replaceKeepingAttributes(file, path)) return true;
    if (file.valid()) file.close();
    fs.removeForced(temp);
    return false;
}

// A file on a disk, not a folder, a console, a pipe or another device.
bool isRegularFile(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info;
    return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool missing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
}

std::string systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return ansiOf(message);
}

// The volume and the number the file system gives a file, alike for every
// name of the same file.
std::optional<std::tuple<DWORD, DWORD, DWORD>> identityOf(const std::string& path)
{
    Handle file(::CreateFileW(wideOf(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                              nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    return std::tuple(info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
}

} // namespace

std::string Win32FileSystem::currentFolder()
{
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return {};
    std::wstring folder(length, L'\0');
    const DWORD got = ::GetCurrentDirectoryW(length, folder.data());
    folder.resize(got < length ? got : 0);
    // A folder the text cannot hold is named with a stand-in, which names no
    // folder: the program then writes nothing, rather than into another folder.
    return exactAnsiOf(folder).value_or(ansiOf(folder));
}

Win32FileSystem::Win32FileSystem() : Win32FileSystem(volumeAnswers, kDriveAnswerWait) {}

Win32FileSystem::Win32FileSystem(win32::DriveProbes::Question question, std::chrono::milliseconds wait)
    : probes_(std::move(question), wait)
{
}

// Every drive is asked at once, and a drive that has not answered within
// the wait counts as not ready, with a word to the user: a stale network
// drive would hold the window for minutes.
std::vector<Drive> Win32FileSystem::drives()
{
    std::vector<Drive> drives;
    std::vector<std::string> letters;
    std::vector<std::wstring> roots;
    const DWORD present = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(present & (DWORD{1} << i))) continue;
        Drive d;
        d.letter = std::string(1, static_cast<char>('A' + i));
        d.rootPath = d.letter + ":" + kSeparator;
        const std::wstring root = wideOf(d.rootPath);
        const UINT type = ::GetDriveTypeW(root.c_str());
        if (type == DRIVE_NO_ROOT_DIR) continue; // a letter that leads nowhere
        d.type = driveTypeOf(type);
        letters.push_back(d.letter);
        roots.push_back(root);
        drives.push_back(std::move(d));
    }
    const win32::DriveProbes::Answers answers = probes_.ask(letters, roots);
    for (std::size_t i = 0; i < drives.size(); ++i) drives[i].ready = answers.ready[i];
    for (const std::string& letter : answers.silent)
        reportRefusal(letter + ":" + kSeparator, "the drive did not answer in time; it counts as not ready until it does.");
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
    out.leftOut.clear();
    // A drive that has not answered yet would not answer this either.
    if (path.size() >= 2 && path[1] == ':' && probes_.silent(upperAscii(path.substr(0, 1)))) return false;
    WIN32_FIND_DATAW found;
    FindHandle find(::FindFirstFileExW(wideOf(joinPath(path, "*")).c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find.valid()) return ::GetLastError() == ERROR_FILE_NOT_FOUND; // an empty drive root
    do {
        if (isDotOrDotDot(found.cFileName)) continue;
        const DWORD a = found.dwFileAttributes;
        std::vector<std::string>* kind = !(a & FILE_ATTRIBUTE_DIRECTORY)      ? &out.files
                                         : !(a & FILE_ATTRIBUTE_REPARSE_POINT) ? &out.folders
                                                                               : nullptr;
        if (!kind) continue;
        if (std::optional<std::string> name = exactAnsiOf(found.cFileName))
            kind->push_back(std::move(*name));
        else
            out.leftOut.push_back(ansiOf(found.cFileName));
    } while (::FindNextFileW(find.get(), &found));
    if (::GetLastError() == ERROR_NO_MORE_FILES) return true;
    out.files.clear();
    out.folders.clear();
    out.leftOut.clear();
    return false;
}

bool Win32FileSystem::folderExists(const std::string& path) { return isFolder(attributesOf(path)); }

bool Win32FileSystem::exists(const std::string& path)
{
    const DWORD a = attributesOf(path);
    return a != kNoAttributes && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// A device may never end or may act on being opened, a pipe may block: only
// a file on a disk is read, and only up to the limit.
std::optional<std::string> Win32FileSystem::readFile(const std::string& path, std::uint64_t limit)
{
    const DWORD attributes = attributesOf(path);
    if (attributes == kNoAttributes && missing(::GetLastError())) return std::nullopt;
    if (isFolder(attributes)) {
        reportRefusal(path, kNotOrdinaryFile);
        return std::nullopt;
    }
    Handle file(::CreateFileW(wideOf(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        if (!missing(error)) reportRefusal(path, cannotOpen(systemMessage(error)));
        return std::nullopt;
    }
    // The name may stand for a device, or have been given to something else since it was looked at.
    if (!isRegularFile(file.get())) {
        reportRefusal(path, kNotOrdinaryFile);
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) return std::nullopt;
    if (static_cast<std::uint64_t>(size.QuadPart) > limit) {
        reportRefusal(path, tooLarge(limit));
        return std::nullopt;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buf, sizeof buf, &got, nullptr)) return std::nullopt;
        if (got == 0) return data;
        // A file that grows while it is read is held to the same limit.
        if (data.size() + got > limit) {
            reportRefusal(path, tooLarge(limit));
            return std::nullopt;
        }
        data.append(buf, got);
    }
}

bool Win32FileSystem::writeFileAtomic(const std::string& path, const std::string& data)
{
    return saveBeside(*this, path, data, Durability::Synced);
}

bool Win32FileSystem::replaceFile(const std::string& path, const std::string& data)
{
    return saveBeside(*this, path, data, Durability::Unsynced);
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
    std::string temp;
    if (!copyBeside(from, to, temp)) return false;
    return replaceWith(*this, temp, to, true, Durability::Synced);
}

// The copy is made under a part name beside the target and then moved to
// its name without replacing: a file that appears there meanwhile stays.
CopyResult Win32FileSystem::copyFileNoReplace(const std::string& from, const std::string& to)
{
    if (attributesOf(to) != kNoAttributes) return CopyResult::TargetExists;
    if (!exists(from)) return CopyResult::Failed;
    std::string part;
    if (!copyBeside(from, to, part)) return CopyResult::Failed;
    if (::MoveFileExW(wideOf(part).c_str(), wideOf(to).c_str(), MOVEFILE_WRITE_THROUGH)) return CopyResult::Copied;
    const DWORD error = ::GetLastError();
    removeForced(part);
    const bool taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS || attributesOf(to) != kNoAttributes;
    return taken ? CopyResult::TargetExists : CopyResult::Failed;
}

bool Win32FileSystem::sameFile(const std::string& a, const std::string& b)
{
    const auto first = identityOf(a);
    return first && first == identityOf(b);
}

namespace {

bool setAttributes(HANDLE file, DWORD attributes)
{
    FILE_BASIC_INFO basic{}; // times of zero stay as they are
    basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Only a regular file, opened as itself rather than through a link, and only
// when no save holds it: a running save lets nobody else open its file. A
// read-only one is removed too, as the files are the program's own.
void removeIfLeftOver(const std::string& path)
{
    Handle file(::CreateFileW(wideOf(path).c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, kShareAll,
                              nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return;
    const DWORD old = info.dwFileAttributes;
    const bool readOnly = old & FILE_ATTRIBUTE_READONLY;
    if (readOnly && !setAttributes(file.get(), old & ~DWORD{FILE_ATTRIBUTE_READONLY})) return;
    FILE_DISPOSITION_INFO removal{TRUE};
    if (!::SetFileInformationByHandle(file.get(), FileDispositionInfo, &removal, sizeof removal) && readOnly)
        setAttributes(file.get(), old);
}

} // namespace

void Win32FileSystem::removeLeftoverSaves(const std::string& folder)
{
    WIN32_FIND_DATAW found;
    FindHandle find(::FindFirstFileExW(wideOf(joinPath(folder, "*")).c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, 0));
    if (!find.valid()) return;
    std::vector<std::string> leftOver;
    do {
        const std::optional<std::string> name = exactAnsiOf(found.cFileName);
        if (name && isSaveTemporaryName(*name)) leftOver.push_back(joinPath(folder, *name));
    } while (::FindNextFileW(find.get(), &found));
    for (const std::string& path : leftOver) removeIfLeftOver(path);
}

namespace {

bool move(const std::string& from, const std::string& to)
{
    return ::MoveFileExW(wideOf(from).c_str(), wideOf(to).c_str(), 0) != 0;
}

} // namespace

// Never over another file: a new name that is taken fails. A new name that
// is the file's own in other letters goes through a temporary name, since
// the file system may take it for the old name and keep the old letters.
bool Win32FileSystem::renameFile(const std::string& from, const std::string& to)
{
    if (fileNameOf(from) == fileNameOf(to) || !sameFile(from, to)) return move(from, to);
    const std::string temp = unguessableNameBeside(from, "renaming");
    if (!move(from, temp)) return false;
    if (move(temp, to)) return true;
    move(temp, from);
    return false;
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
    return exactAnsiOf(shortForm).value_or(path);
}

} // namespace mubo
