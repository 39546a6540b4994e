#pragma once

// What a screen reader reads of a window and hears of it: its accessible
// object, and the object events this process sends.

#include "platform/win32/ui/gdi.h"
#include "tests/win32_ui/win32_fixture.h"

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mubo::test {

// IID_IAccessible, spelt out: the import library's copy is not linked statically.
const GUID kAccessibleId = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr LONG kCheckable = 0x10000000; // STATE_SYSTEM_CHECKABLE, newer than these headers

inline VARIANT child(LONG id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// A window as a screen reader sees it.
class AccessibleWindow {
public:
    explicit AccessibleWindow(HWND window)
    {
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kAccessibleId, reinterpret_cast<void**>(&face_));
    }
    ~AccessibleWindow()
    {
        if (face_) face_->Release();
    }
    AccessibleWindow(const AccessibleWindow&) = delete;
    AccessibleWindow& operator=(const AccessibleWindow&) = delete;

    bool found() const { return face_ != nullptr; }
    LONG rows() const
    {
        LONG n = -1;
        face_->get_accChildCount(&n);
        return n;
    }
    std::string name(LONG id) const
    {
        BSTR text = nullptr;
        std::string out = face_->get_accName(child(id), &text) == S_OK && text ? win32::bytes(text) : "(none)";
        ::SysFreeString(text);
        return out;
    }
    std::string value() const
    {
        BSTR text = nullptr;
        std::string out = face_->get_accValue(child(CHILDID_SELF), &text) == S_OK && text ? win32::bytes(text) : "(none)";
        ::SysFreeString(text);
        return out;
    }
    LONG role(LONG id) const { return number([&](VARIANT* v) { return face_->get_accRole(child(id), v); }); }
    LONG state(LONG id) const { return number([&](VARIANT* v) { return face_->get_accState(child(id), v); }); }
    LONG focus() const { return number([&](VARIANT* v) { return face_->get_accFocus(v); }); }
    LONG selection() const { return number([&](VARIANT* v) { return face_->get_accSelection(v); }); }

private:
    // A child id or flags given as VT_I4; -1 for anything else.
    template <class Ask> static LONG number(Ask ask)
    {
        VARIANT v;
        ::VariantInit(&v);
        const HRESULT hr = ask(&v);
        const LONG out = hr == S_OK && v.vt == VT_I4 ? v.lVal : -1;
        ::VariantClear(&v);
        return out;
    }

    IAccessible* face_ = nullptr;
};

struct WinEvent {
    DWORD event;
    HWND window;
    LONG object, child;
    bool operator==(const WinEvent&) const = default;
};
inline std::vector<WinEvent> seenEvents;

inline void CALLBACK recordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG childId, DWORD, DWORD)
{
    if (object == OBJID_CLIENT) seenEvents.push_back({event, window, object, childId});
}

// Every object event this process sends while it lives.
class EventWatch {
public:
    EventWatch()
        : hook_(::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_END, nullptr, recordEvent, ::GetCurrentProcessId(), 0,
                                  WINEVENT_OUTOFCONTEXT))
    {
        seenEvents.clear();
    }
    ~EventWatch() { ::UnhookWinEvent(hook_); }
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

    bool started() const { return hook_ != nullptr; }
    bool waitFor(Win32Run& run, const WinEvent& e) const
    {
        return run.waitFor([&] { return seen(e); });
    }
    static bool seen(const WinEvent& e) { return std::find(seenEvents.begin(), seenEvents.end(), e) != seenEvents.end(); }

private:
    HWINEVENTHOOK hook_;
};

} // namespace mubo::test
