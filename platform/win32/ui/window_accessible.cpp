// The standard object of a window with its own role, name and value; all
// else (place, parent, state, children, actions) is the standard object's.

#include "platform/win32/ui/window_accessible.h"

#include "platform/win32/ui/accessible_object.h"

namespace mubo::win32 {

class WindowAccessible final : public AccessibleObject {
public:
    WindowAccessible(const WindowAccessibility& owner, IAccessible* standard) : owner_(&owner), standard_(standard) {}

    void detach() { owner_ = nullptr; }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return ofSelf(child) ? giveText(owner_->name_(), name) : ask(&IAccessible::get_accName, child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (!ofSelf(child) || !owner_->value_) return ask(&IAccessible::get_accValue, child, value);
        return giveText(owner_->value_(), value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!ofSelf(child)) return ask(&IAccessible::get_accRole, child, role);
        ::VariantInit(role);
        role->vt = VT_I4;
        role->lVal = owner_->role_;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return ask(&IAccessible::get_accParent, parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return ask(&IAccessible::get_accChildCount, count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override { return ask(&IAccessible::get_accChild, child, out); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        return ask(&IAccessible::get_accDescription, child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override { return ask(&IAccessible::get_accState, child, state); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return ask(&IAccessible::get_accHelp, child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return ask(&IAccessible::get_accHelpTopic, file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override
    {
        return ask(&IAccessible::get_accKeyboardShortcut, child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return ask(&IAccessible::get_accFocus, focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override { return ask(&IAccessible::get_accSelection, selection); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return ask(&IAccessible::get_accDefaultAction, child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override { return ask(&IAccessible::accSelect, how, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return ask(&IAccessible::accLocation, left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT from, VARIANT* to) override
    {
        return ask(&IAccessible::accNavigate, direction, from, to);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override { return ask(&IAccessible::accHitTest, x, y, hit); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return ask(&IAccessible::accDoDefaultAction, child); }

private:
    ~WindowAccessible() override { standard_->Release(); }

    bool live() const { return owner_ != nullptr; }
    bool ofSelf(const VARIANT& child) const { return live() && child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    template <class... Args, class... Given> HRESULT ask(HRESULT (STDMETHODCALLTYPE IAccessible::*question)(Args...), Given... given)
    {
        return live() ? (standard_->*question)(given...) : RPC_E_DISCONNECTED;
    }

    const WindowAccessibility* owner_; // nullptr once the window's owner is gone
    IAccessible* standard_;
};

WindowAccessibility::~WindowAccessibility()
{
    if (!object_) return;
    object_->detach();
    object_->Release();
}

LRESULT WindowAccessibility::answer(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
    if (!object_) {
        IAccessible* standard = standardObjectOf(window);
        if (!standard) return 0; // the system's own object answers
        object_ = new WindowAccessible(*this, standard);
    }
    return ::LresultFromObject(__uuidof(IAccessible), wParam, object_);
}

void WindowAccessibility::liveTextChanged(HWND window)
{
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    // A screen reader reads a live region's new text without the focus going there.
    ::NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace mubo::win32
