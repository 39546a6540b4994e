#include "platform/win32/mci/mci_player.h"

#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/win32_host.h"

#include <mmsystem.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace mubo {

namespace {

const wchar_t* const kPlayerClass = L"MuboMciPlayer";
const std::string kAlias = "song";
// How often the player looks whether the song has stopped by itself, in
// case its completion notice never comes.
constexpr UINT_PTR kEndWatch = 1;
constexpr UINT kEndWatchMs = 250;

bool isPlaylist(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".m3u" || extension == ".m3u8";
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isAbsolute(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

std::optional<std::string> readWhole(const std::string& path)
{
    HANDLE file = ::CreateFileW(win32::wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[16384];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) text.append(buffer, got);
    ::CloseHandle(file);
    return text;
}

} // namespace

std::vector<std::string> playlistEntries(const std::string& playlistPath, const std::string& text)
{
    const std::size_t slash = playlistPath.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : playlistPath.substr(0, slash + 1);
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (entries.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.empty() || line[0] == '#') continue;
        entries.push_back(isAbsolute(line) ? line : folder + line);
    }
    return entries;
}

MciPlayer::MciPlayer(Win32Host& host) : host_(host)
{
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = &MciPlayer::windowProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = kPlayerClass;
    ::RegisterClassExW(&cls);
    // While the host runs blocking work, the program's notification waits,
    // like a timer's tick; the song plays on and stays open meanwhile.
    idle_ = host_.onIdle([this] {
        if (!notificationWaiting_) return;
        notificationWaiting_ = false;
        raiseNewStream();
    });
}

MciPlayer::~MciPlayer()
{
    host_.removeIdle(idle_);
    closeSong();
}

LRESULT CALLBACK MciPlayer::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MciPlayer*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == MM_MCINOTIFY) {
        self->songEnded(wParam);
        return 0;
    }
    if (self && message == WM_TIMER && wParam == kEndWatch) {
        self->watchForEnd();
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

std::string MciPlayer::command(const std::string& text)
{
    wchar_t reply[256] = {};
    if (::mciSendStringW(win32::wide(text).c_str(), reply, 256, songWindow_) != 0) return {};
    return win32::bytes(reply);
}

bool MciPlayer::ok(const std::string& text)
{
    wchar_t reply[256] = {};
    return ::mciSendStringW(win32::wide(text).c_str(), reply, 256, songWindow_) == 0;
}

// Each song has a window of its own for its notices: a notice of a song
// already closed is posted to a window that is gone, so it can never be
// taken for the end of the song that followed it. (The device named with
// a notice is not to be relied on: Wine gives none.)
void MciPlayer::openSongWindow()
{
    songWindow_ = ::CreateWindowExW(0, kPlayerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(songWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void MciPlayer::closeSongWindow()
{
    if (!songWindow_) return;
    ::SetWindowLongPtrW(songWindow_, GWLP_USERDATA, 0);
    ::DestroyWindow(songWindow_);
    songWindow_ = nullptr;
}

void MciPlayer::closeSong()
{
    if (open_) ok("close " + kAlias);
    closeSongWindow();
    open_ = false;
    paused_ = false;
    length_ = 0;
}

// From a play command on, the song counts as stopped by itself only once it
// has been seen playing: right after "play" MCI may still say "stopped".
bool MciPlayer::play()
{
    seenPlaying_ = false;
    stoppedLooks_ = 0;
    return ok("play " + kAlias + " notify");
}

bool MciPlayer::playEntry(int index)
{
    closeSong();
    index_ = index;
    current_ = entries_[static_cast<std::size_t>(index)];
    openSongWindow();
    if (!ok("open \"" + current_ + "\" type mpegvideo alias " + kAlias)) {
        closeSongWindow();
        problem_ = "Cannot play " + fileNameOf(current_);
        return false;
    }
    open_ = true;
    ok("set " + kAlias + " time format milliseconds");
    length_ = std::atof(command("status " + kAlias + " length").c_str()) / 1000.0;
    applyVolume();
    if (!play()) {
        closeSong();
        problem_ = "Cannot play " + fileNameOf(current_);
        return false;
    }
    ::SetTimer(songWindow_, kEndWatch, kEndWatchMs, nullptr);
    problem_.clear();
    changed();
    announceNewStream();
    return true;
}

void MciPlayer::playFrom(int index)
{
    // An entry that cannot be played is passed over, as a player does.
    for (int i = index; i < static_cast<int>(entries_.size()); ++i)
        if (playEntry(i)) return;
    changed();
}

void MciPlayer::announceNewStream()
{
    if (host_.busy()) {
        notificationWaiting_ = true; // one is enough: the handler reads the song then playing
        return;
    }
    raiseNewStream();
}

void MciPlayer::songEnded(WPARAM flags)
{
    // A stop, a seek or a close ends a notice as aborted or superseded.
    if (flags == MCI_NOTIFY_SUCCESSFUL && open_ && !paused_) playNext();
}

// The safety net for a completion notice that does not come: a song seen
// playing that has said "stopped" twice in a row has ended.
void MciPlayer::watchForEnd()
{
    if (!open_ || paused_) return;
    if (command("status " + kAlias + " mode") == "playing") {
        seenPlaying_ = true;
        stoppedLooks_ = 0;
    }
    else if (seenPlaying_ && ++stoppedLooks_ >= 2) {
        playNext();
    }
}

void MciPlayer::playNext()
{
    closeSong();
    if (index_ + 1 < static_cast<int>(entries_.size())) playFrom(index_ + 1);
    else changed();
}

void MciPlayer::setFileName(const std::string&)
{
    // The program hands a folder here only to make the player let go of the
    // playlist it is about to rewrite; the play button then has nothing to restart.
    media_.clear();
    stop();
}

void MciPlayer::stop()
{
    closeSong();
    entries_.clear();
    index_ = -1;
    changed();
}

void MciPlayer::open(const std::string& path)
{
    closeSong();
    media_ = path;
    problem_.clear();
    if (isPlaylist(path)) {
        const std::optional<std::string> text = readWhole(path);
        entries_ = text ? playlistEntries(path, *text) : std::vector<std::string>{};
        if (!text) problem_ = "Cannot open " + fileNameOf(path);
    } else {
        entries_ = {path};
    }
    playFrom(0);
}

double MciPlayer::currentPosition()
{
    if (!open_) return 0;
    return std::atof(command("status " + kAlias + " position").c_str()) / 1000.0;
}

double MciPlayer::duration() { return open_ ? length_ : 0; }

void MciPlayer::togglePause()
{
    if (!open_) {
        if (!media_.empty()) open(media_);
        return;
    }
    paused_ = !paused_;
    if (paused_) ok("pause " + kAlias);
    else play();
    changed();
}

void MciPlayer::previous()
{
    if (open_ && index_ > 0) playFrom(index_ - 1);
}

void MciPlayer::next()
{
    if (open_ && index_ + 1 < static_cast<int>(entries_.size())) playFrom(index_ + 1);
}

void MciPlayer::seek(double seconds)
{
    if (!open_) return;
    const long ms = std::lround(std::clamp(seconds, 0.0, length_) * 1000.0);
    // "play from" rather than "seek", which Wine's MCI refuses for MP3; a
    // paused song stays paused at its new place.
    ok("play " + kAlias + " from " + std::to_string(ms) + " notify");
    if (paused_) ok("pause " + kAlias);
    changed();
}

void MciPlayer::applyVolume()
{
    if (open_) ok("setaudio " + kAlias + " volume to " + std::to_string(muted_ ? 0 : volume_ * 10));
}

void MciPlayer::setVolume(int percent)
{
    volume_ = std::clamp(percent, 0, 100);
    applyVolume();
    changed();
}

void MciPlayer::setMuted(bool on)
{
    muted_ = on;
    applyVolume();
    changed();
}

bool MciPlayer::switchOn(char which) const
{
    switch (which) {
    case 'A': return showControls_;
    case 'B': return showDisplay_;
    case 'C': return showStatus_;
    default: return false;
    }
}

void MciPlayer::setSwitch(char which, bool on)
{
    bool* shown = which == 'A' ? &showControls_ : which == 'B' ? &showDisplay_ : which == 'C' ? &showStatus_ : nullptr;
    if (!shown || *shown == on) return;
    *shown = on;
    changed();
}

void MciPlayer::setActivation(bool on)
{
    if (activated_ == on) return;
    activated_ = on;
    changed();
}

} // namespace mubo
