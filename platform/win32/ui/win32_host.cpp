#include "platform/win32/ui/win32_host.h"

#include "platform/command_guard.h"
#include "platform/win32/ui/gdi.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

namespace mubo {

namespace {

constexpr UINT kRunPosted = WM_APP + 1;
constexpr DWORD kProgressIntervalMs = 50;
const wchar_t* const kHostClass = L"MuboHost";

} // namespace

Win32Host::Win32Host()
{
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = &Win32Host::windowProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = kHostClass;
    ::RegisterClassExW(&cls);
    window_ = ::CreateWindowExW(0, kHostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, cls.hInstance, nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Host::~Win32Host()
{
    for (const auto& t : timers_) ::KillTimer(window_, t.first);
    ::DestroyWindow(window_);
}

LRESULT CALLBACK Win32Host::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* host = reinterpret_cast<Win32Host*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (host && message == kRunPosted) {
        host->runPosted();
        return 0;
    }
    if (host && message == WM_TIMER) {
        const auto it = host->timers_.find(wParam);
        if (it != host->timers_.end()) {
            const auto tick = it->second; // the tick may stop its own timer
            tick();
        }
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32Host::post(std::function<void()> call)
{
    {
        const std::lock_guard<std::mutex> lock(postedLock_);
        posted_.push_back(std::move(call));
    }
    ::PostMessageW(window_, kRunPosted, 0, 0);
}

void Win32Host::runPosted()
{
    std::function<void()> call;
    {
        const std::lock_guard<std::mutex> lock(postedLock_);
        if (posted_.empty()) return;
        call = std::move(posted_.front());
        posted_.pop_front();
    }
    call();
}

int Win32Host::onIdle(std::function<void()> handler)
{
    const int id = nextIdle_++;
    idleHandlers_[id] = std::move(handler);
    return id;
}

void Win32Host::runIdleHandlers()
{
    std::vector<int> ids; // a handler may remove others
    for (const auto& h : idleHandlers_) ids.push_back(h.first);
    for (int id : ids) {
        const auto it = idleHandlers_.find(id);
        if (it != idleHandlers_.end()) {
            const auto handler = it->second;
            handler();
        }
    }
}

UINT_PTR Win32Host::startTimer(int intervalMs, std::function<void()> tick)
{
    const UINT_PTR id = nextTimer_++;
    timers_[id] = std::move(tick);
    ::SetTimer(window_, id, static_cast<UINT>(intervalMs), nullptr);
    return id;
}

void Win32Host::stopTimer(UINT_PTR id)
{
    ::KillTimer(window_, id);
    timers_.erase(id);
}

void Win32Host::dispatch(MSG& msg)
{
    const auto handle = [&] {
        if (translator_ && translator_(msg)) return;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    };
    if (shortages_) runCommand(*shortages_, handle);
    else handle();
}

void Win32Host::pumpWithoutInput()
{
    // Painting, posted and sent messages and timers; the user's input stays queued.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void Win32Host::runBlocking(const std::function<void()>& work, const std::function<void()>& progress)
{
    const bool wasBusy = std::exchange(busy_, true);
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    const DWORD uiThread = ::GetCurrentThreadId();
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        ::PostThreadMessageW(uiThread, WM_NULL, 0, 0); // wakes the wait below
    });
    DWORD lastProgress = ::GetTickCount();
    while (!done) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, kProgressIntervalMs, QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_TIMER,
                                      0);
        pumpWithoutInput();
        if (progress && ::GetTickCount() - lastProgress >= kProgressIntervalMs) {
            progress();
            lastProgress = ::GetTickCount();
        }
    }
    worker.join();
    busy_ = wasBusy;
    if (progress) progress();
    if (!busy_) post([this] { runIdleHandlers(); });
    if (failure) std::rethrow_exception(failure);
}

void Win32Host::quit()
{
    quitRequested_ = true;
    ::PostQuitMessage(0);
}

namespace {

RECT workArea()
{
    RECT r{0, 0, 0, 0};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

} // namespace

double Win32Host::screenWidth()
{
    const RECT r = workArea();
    return win32::toTwips(r.right - r.left, win32::dpiOf(nullptr));
}

double Win32Host::screenHeight()
{
    const RECT r = workArea();
    return win32::toTwips(r.bottom - r.top, win32::dpiOf(nullptr));
}

int Win32Host::run()
{
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) dispatch(msg);
    return static_cast<int>(msg.wParam);
}

void Win32Host::processEvents()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitRequested_ = true;
            return;
        }
        dispatch(msg);
    }
}

} // namespace mubo
