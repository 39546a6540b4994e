// An IAccessible for an owner-drawn list box. Child ids count the rows from 1
// (0 is the list itself); rows are simple elements, not objects of their own.
// What concerns the list as a window (its parent, place, window state) is
// asked of the system's standard object for the window.

#include "platform/win32/ui/list_accessible.h"

#include "platform/accessible_names.h"
#include "platform/win32/ui/accessible_object.h"
#include "platform/win32/ui/gdi.h"

#include <algorithm>
#include <vector>

#ifndef STATE_SYSTEM_CHECKABLE
#define STATE_SYSTEM_CHECKABLE 0x10000000 // newer system headers have it
#endif

namespace mubo::win32 {

namespace {

// A plain integer VARIANT owns nothing, so callers may copy it or drop it without VariantClear.
VARIANT childVariant(LONG id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The selected rows, as get_accSelection gives more than one.
class ChildIds final : public Counted<IEnumVARIANT> {
public:
    // The start position lets Clone hand out a copy that goes on from where this one stands.
    explicit ChildIds(std::vector<LONG> ids, std::size_t at = 0) : ids_(std::move(ids)), at_(at) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (id != __uuidof(IUnknown) && id != __uuidof(IEnumVARIANT)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }
    // Copies ids from the current position until the request is met or the ids run out. With three
    // ids, the position at 2 and two wanted, it writes one, reports 1 and answers S_FALSE, which
    // tells the caller that the end came first.
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* into, ULONG* given) override
    {
        ULONG n = 0;
        for (; n < wanted && at_ < ids_.size(); ++n) into[n] = childVariant(ids_[at_++]);
        // COM callers that ask for a single element may pass no counter.
        if (given) *given = n;
        return n == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG n) override
    {
        at_ = std::min(ids_.size(), at_ + n);
        return at_ < ids_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        at_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override
    {
        *out = new ChildIds(ids_, at_);
        return S_OK;
    }

private:
    std::vector<LONG> ids_;
    std::size_t at_;
};

} // namespace

// Clients hold counted references to this object, so it can outlive the list it describes. Its
// methods first make sure that the model is still there, then split by child id: a row is answered
// from the model, while most questions about the list itself go to the system's standard object.
class ListAccessible final : public AccessibleObject {
public:
    ListAccessible(HWND list, const ListBox& model, IAccessible* standard) : list_(list), model_(&model), standard_(standard) {}

    // From here on the methods answer RPC_E_DISCONNECTED and leave the model alone, as it may be
    // destroyed while a client still holds this object.
    void detach() { model_ = nullptr; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return model_ ? standard_->get_accParent(parent) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!model_) return RPC_E_DISCONNECTED;
        *count = model_->count();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        *out = nullptr;
        // The out pointer is cleared before the check, so a refused call leaves no stale pointer
        // with the client.
        const HRESULT checked = check(child);
        if (FAILED(checked)) return checked;
        return rowOf(child) < 0 ? standard_->get_accChild(child, out) : S_FALSE; // rows are simple elements
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        *name = nullptr;
        const HRESULT checked = check(child);
        if (FAILED(checked)) return checked;
        const int row = rowOf(child);
        // The name comes from the model and not from the system list's strings, which are cut to a
        // drawing limit and may lag behind while the list is hidden.
        return giveText(wide(row < 0 ? accessibleNameOf(*model_) : model_->text(row)), name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return ofListOnly(child, value, [&] { return standard_->get_accValue(child, value); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        return ofListOnly(child, text, [&] { return standard_->get_accDescription(child, text); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const HRESULT checked = check(child);
        if (FAILED(checked)) return checked;
        *role = childVariant(rowOf(child) < 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT checked = check(child);
        if (FAILED(checked)) return checked;
        const int row = rowOf(child);
        // The list's own state is the window's, so the standard object gives it; a row's state is
        // put together in rowState.
        if (row < 0) return standard_->get_accState(child, state);
        *state = childVariant(rowState(row));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return ofListOnly(child, help, [&] { return standard_->get_accHelp(child, help); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        *topic = 0;
        // The helper clears the file string; the topic number is outside its reach and is zeroed
        // beforehand.
        return ofListOnly(child, file, [&] { return standard_->get_accHelpTopic(file, child, topic); });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override
    {
        return ofListOnly(child, keys, [&] { return standard_->get_accKeyboardShortcut(child, keys); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        // This has to come before caretRow, which reads the model without a check of its own.
        if (!model_) return RPC_E_DISCONNECTED;
        ::VariantInit(focus);
        // The result stays VT_EMPTY here, meaning that the focus is not in this list.
        if (::GetFocus() != list_) return S_FALSE;
        *focus = childVariant(caretRow() + 1); // the list itself when it has no rows
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!model_) return RPC_E_DISCONNECTED;
        ::VariantInit(selection);
        // The answer has three shapes. With nothing selected it stays empty with S_FALSE; with row
        // 2 alone it is the plain id 3; with rows 0 and 2 it is an enumerator over the ids 1 and
        // 3.
        std::vector<LONG> ids;
        for (int i = 0; i < model_->count(); ++i)
            if (model_->selected(i)) ids.push_back(i + 1);
        if (ids.empty()) return S_FALSE;
        if (ids.size() == 1) {
            *selection = childVariant(ids.front());
            return S_OK;
        }
        // VT_UNKNOWN passes the enumerator's reference to the client, which lets go of it by
        // clearing the VARIANT. The ids are a snapshot, so later changes of selection don't reach
        // it.
        selection->vt = VT_UNKNOWN;
        selection->punkVal = new ChildIds(std::move(ids));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return ofListOnly(child, action, [&] { return standard_->get_accDefaultAction(child, action); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override
    {
        const HRESULT checked = check(child);
        if (FAILED(checked)) return checked;
        // Choosing rows is the user's doing, through the keys and the mouse.
        return rowOf(child) < 0 ? standard_->accSelect(how, child) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        const HRESULT checked = check(child);
        if (FAILED(checked)) return checked;
        const int row = rowOf(child);
        if (row < 0) return standard_->accLocation(left, top, width, height, child);
        RECT r{};
        // The system list gives the rectangle in client coordinates, while the caller expects
        // screen coordinates. Both corners are mapped together before the width and height are
        // taken. LB_ERR can come up for a row the model already has but the system list has not
        // been filled with yet.
        if (::SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) == LB_ERR) {
            *left = *top = *width = *height = 0;
            return S_FALSE; // not drawn yet
        }
        ::MapWindowPoints(list_, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT from, VARIANT* to) override
    {
        const HRESULT checked = check(from);
        if (FAILED(checked)) return checked;
        ::VariantInit(to);
        const int row = rowOf(from), count = model_->count();
        // Stays -1 for a direction that has no meaning from a row, such as left or right, and so
        // ends as S_FALSE. The range test below also covers the ends: with three rows, going on
        // from id 3 gives target 3, which is past the last, and in an empty list the first child
        // (0) and the last child (-1) both fail.
        int target = -1;
        if (row < 0 && direction == NAVDIR_FIRSTCHILD) target = 0;
        else if (row < 0 && direction == NAVDIR_LASTCHILD) target = count - 1;
        else if (row < 0) return standard_->accNavigate(direction, from, to);
        else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) target = row + 1;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) target = row - 1;
        if (target < 0 || target >= count) return S_FALSE;
        *to = childVariant(target + 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override
    {
        if (!model_) return RPC_E_DISCONNECTED;
        // The point is converted in a copy, because the standard object has to be given the
        // original screen coordinates.
        POINT p{x, y};
        RECT client;
        ::ScreenToClient(list_, &p);
        ::GetClientRect(list_, &client);
        if (!::PtInRect(&client, p)) return standard_->accHitTest(x, y, hit);
        const LRESULT found = ::SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
        // A set high word means that the point is outside, and the low word is then merely the
        // nearest row. The row is compared with the model's count as well, since the two lists can
        // differ until the next sync; a point on no row counts as the list itself.
        const int row = HIWORD(found) ? -1 : static_cast<int>(LOWORD(found));
        *hit = childVariant(row >= 0 && row < model_->count() ? row + 1 : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const HRESULT checked = check(child);
        if (FAILED(checked)) return checked;
        return rowOf(child) < 0 ? standard_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
    }
private:
    // Private, so that the object goes by its reference count and not by a direct delete. The
    // reference to the standard object was taken over by the constructor without an AddRef and is
    // given back here.
    ~ListAccessible() override { standard_->Release(); }

    // S_OK for the list itself or one of its rows.
    HRESULT check(const VARIANT& child) const
    {
        if (!model_) return RPC_E_DISCONNECTED;
        // With three rows the ids 0 to 3 pass and 4 is refused. The count is read at the time of
        // the call, so an id that a client kept from a longer list fails here before it can index
        // the model.
        if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > model_->count()) return E_INVALIDARG;
        return S_OK;
    }
    // Expects an id that check has passed; id 3 becomes row 2.
    static int rowOf(const VARIANT& child) { return static_cast<int>(child.lVal) - 1; } // -1: the list

    // A text the list has of its own and its rows have none of.
    template <class AskList> HRESULT ofListOnly(const VARIANT& child, BSTR* text, AskList askList)
    {
        *text = nullptr;
        // The text is already null at this point, so a refused call and a row's S_FALSE both leave
        // the client with no string to free.
        const HRESULT checked = check(child);
        if (FAILED(checked)) return checked;
        return rowOf(child) < 0 ? askList() : S_FALSE;
    }

    // Where the focus mark stands: with no focused entry, on the first, where Space acts.
    int caretRow() const { return model_->count() > 0 ? std::max(0, model_->listIndex()) : -1; }

    // Selection and tick are read from the model at the time of the call, focus and visibility
    // from the window.
    LONG rowState(int row) const
    {
        LONG state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (model_->selected(row)) state |= STATE_SYSTEM_SELECTED;
        if (model_->style() == ListStyle::CheckBox) {
            state |= STATE_SYSTEM_CHECKABLE;
            if (model_->ticked(row)) state |= STATE_SYSTEM_CHECKED;
        }
        // The caret row alone is not enough: the list remembers its focused entry while the
        // keyboard is elsewhere.
        if (row == caretRow() && ::GetFocus() == list_) state |= STATE_SYSTEM_FOCUSED;
        if (!rowInView(row)) state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        return state;
    }

    // A row that is partly scrolled out still counts as in view, as any overlap with the client
    // area is enough.
    bool rowInView(int row) const
    {
        RECT r, client, shown;
        if (!::IsWindowVisible(list_)) return false;
        if (::SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
            return false;
        ::GetClientRect(list_, &client);
        return ::IntersectRect(&shown, &r, &client) != 0;
    }

    HWND list_;
    const ListBox* model_; // nullptr once the list is gone
    // An owned reference, released in the destructor.
    IAccessible* standard_;
};

ListAccessibility::~ListAccessibility()
{
    if (!object_) return;
    // Detaching comes before the release: the release may destroy the object, and if clients keep
    // it alive it must already have let go of the model.
    object_->detach();
    object_->Release();
}

// The object is made at the first request and kept for later ones. If the standard object can't be
// had, nothing is stored and the next request tries again.
LRESULT ListAccessibility::answer(WPARAM wParam)
{
    if (!object_) {
        IAccessible* standard = standardObjectOf(list_);
        if (!standard) return 0; // the system's own object answers
        object_ = new ListAccessible(list_, model_, standard);
    }
    // LresultFromObject takes what references it needs for the client; the one in object_ stays
    // ours until the destructor.
    return ::LresultFromObject(__uuidof(IAccessible), wParam, object_);
}

void ListAccessibility::notify(DWORD event, LONG child) const
{
    // Before attach there is no window to speak for, and the event is dropped. OBJID_CLIENT is the
    // same object id for which the list answers WM_GETOBJECT, so listeners reach the object above.
    if (list_) ::NotifyWinEvent(event, list_, OBJID_CLIENT, child);
}

void ListAccessibility::focusMoved(int row) const { notify(EVENT_OBJECT_FOCUS, row + 1); }

// The state change goes out for a tick as well as for a selection; a mere tick ends there. In a
// MultiSimple list a row joins or leaves the selection by its own event. In the other styles the
// newly selected row's event implies that the former one lost it, so a deselected row sends no
// selection event.
void ListAccessibility::rowChanged(int row, bool selectionChanged, bool selected) const
{
    notify(EVENT_OBJECT_STATECHANGE, row + 1);
    if (!selectionChanged) return;
    if (model_.style() != ListStyle::MultiSimple) {
        if (selected) notify(EVENT_OBJECT_SELECTION, row + 1);
    } else {
        notify(selected ? EVENT_OBJECT_SELECTIONADD : EVENT_OBJECT_SELECTIONREMOVE, row + 1);
    }
}

// One event on the list itself stands for many rows, and listeners ask for the selection anew.
void ListAccessibility::manyRowsChanged() const { notify(EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF); }

// Tells listeners that the children they know are out of date and have to be read again.
void ListAccessibility::rowsReplaced() const { notify(EVENT_OBJECT_REORDER, CHILDID_SELF); }

} // namespace mubo::win32
