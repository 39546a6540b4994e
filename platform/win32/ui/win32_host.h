#pragma once

#include "platform/host.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace mubo {

class Dialogs;

// The Win32 message loop as the program's host. A hidden message window of
// its own carries calls posted for later and the ticks of timers.
class Win32Host : public Host {
public:
    Win32Host();
    ~Win32Host() override;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    // The work runs on a thread of its own while this thread keeps the
    // windows painted and handles no user input (it waits in the queue); an
    // exception of the work is thrown again here.
    void runBlocking(const std::function<void()>& work, const std::function<void()>& progress) override;
    void quit() override;
    bool quitRequested() const { return quitRequested_; }
    double screenWidth() override;
    double screenHeight() override;

    bool busy() const { return busy_; }

    // Runs call on the user-interface thread once the handler now running has
    // ended. Safe from any thread.
    void post(std::function<void()> call);
    // Runs each time blocking work has ended, after it, until removed by the id it gives.
    int onIdle(std::function<void()> handler);
    void removeIdle(int id) { idleHandlers_.erase(id); }

    // A repeating timer; the id it gives stops it.
    UINT_PTR startTimer(int intervalMs, std::function<void()> tick);
    void stopTimer(UINT_PTR id);

    // Takes a message before it is dispatched; true when it was handled.
    using Translator = std::function<bool(MSG&)>;
    void setTranslator(Translator t) { translator_ = std::move(t); }
    // A command that runs out of memory ends with this message box, and the program goes on.
    void tellShortagesTo(Dialogs* dialogs) { shortages_ = dialogs; }
    // Runs the message loop until the program quits; its exit code.
    int run();
    // Handles every message waiting now, input included (tests).
    void processEvents();

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void runPosted();
    void runIdleHandlers();
    void dispatch(MSG& msg);
    void pumpWithoutInput();

    HWND window_ = nullptr;
    bool busy_ = false;
    bool quitRequested_ = false;
    std::mutex postedLock_;
    std::deque<std::function<void()>> posted_;
    std::map<int, std::function<void()>> idleHandlers_;
    int nextIdle_ = 1;
    std::map<UINT_PTR, std::function<void()>> timers_;
    UINT_PTR nextTimer_ = 1;
    Translator translator_;
    Dialogs* shortages_ = nullptr;
};

} // namespace mubo
