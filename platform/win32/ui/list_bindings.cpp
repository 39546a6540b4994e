// The Win32 faces of a ListBox and a FolderList: owner-drawn list boxes whose
// rows are painted from the model. Every press and key goes to the model's
// user functions; the system control's own selection follows the model's.

#include "platform/accessible_names.h"
#include "platform/filesystem.h"
#include "platform/focus_ink.h"
#include "platform/win32/ui/bindings.h"
#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/list_accessible.h"
#include "platform/win32/ui/win32_dialogs.h"
#include "platform/win32/ui/win32_host.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mubo::win32 {

namespace {

constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
// No row is wide enough to show more of an entry.
constexpr std::size_t kDrawnTextLimit = 4096;
constexpr int kBoxMargin = 2, kBoxSize = 13, kBoxRight = kBoxMargin + kBoxSize + 3;

std::wstring drawnText(std::string_view text)
{
    std::size_t cut = std::min(text.size(), kDrawnTextLimit);
    // Cut where a UTF-8 character begins.
    for (int i = 0; i < 3 && cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++i)
        --cut;
    return wide(text.substr(0, cut));
}

int rowAt(HWND list, LPARAM point)
{
    const LRESULT hit = ::SendMessageW(list, LB_ITEMFROMPOINT, 0, point);
    return HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
}

int textHeight(HWND hwnd, HFONT font)
{
    HDC dc = ::GetDC(hwnd);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW m;
    ::GetTextMetricsW(dc, &m);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    return m.tmHeight;
}

// The focused entry's mark: a dotted rectangle in black or white, whichever
// stands out on the row.
void paintFocusRow(HDC dc, const RECT& r, COLORREF back)
{
    HPEN pen = ::CreatePen(PS_DOT, 1, toColorRef(focusInk(static_cast<Colour>(back))));
    HGDIOBJ oldPen = ::SelectObject(dc, pen), oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::SetBkMode(dc, TRANSPARENT);
    ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
}

// A list's first visible row when the row asked for is out of sight.
POINT rowCornerOnScreen(HWND list, int row)
{
    RECT r{}, client;
    ::GetClientRect(list, &client);
    const bool found = ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) != LB_ERR;
    RECT shown;
    if (!found || !::IntersectRect(&shown, &r, &client)) {
        const auto height = static_cast<LONG>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        r = RECT{0, 0, client.right, height};
    }
    POINT corner{r.left, r.bottom};
    ::ClientToScreen(list, &corner);
    return corner;
}

std::wstring rowText(HWND list, int row)
{
    const auto length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// A system list box whose rows the binding draws, in the control's colours.
class OwnerDrawnListBinding : public ControlBinding {
public:
    using ControlBinding::ControlBinding;

    bool notify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_CTLCOLORLISTBOX) { // below the last row
            result = colourStatic(reinterpret_cast<HDC>(wParam));
            return true;
        }
        if (message != WM_DRAWITEM) return false;
        draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }

protected:
    virtual void draw(const DRAWITEMSTRUCT& d) = 0;
    // Straight to the system list's own procedure, past the subclasses: under
    // Wine each message through them costs round trips to the window server,
    // which a fill of thousands of rows would pay row by row.
    LRESULT toList(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (!listProc_) listProc_ = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(hwnd(), GCLP_WNDPROC));
        return ::CallWindowProcW(listProc_, hwnd(), message, wParam, lParam);
    }

private:
    WNDPROC listProc_ = nullptr;
};

class ListBinding : public OwnerDrawnListBinding {
public:
    enum Flag : std::uint8_t { Selected = 1, Ticked = 2 };

    ListBinding(ListBox& list, HWND parent, BindingContext& context)
        : OwnerDrawnListBinding(list, context), list_(list), accessibility_(list)
    {
        const DWORD multi = list.style() == ListStyle::MultiSimple ? LBS_MULTIPLESEL : 0;
        create(L"LISTBOX",
               LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | multi,
               WS_EX_CLIENTEDGE, parent);
        accessibility_.attach(hwnd());
        // The main lists have the program's focus frames; a list on a panel has none.
        if (list.container()) ringWhileFocused();
        idle_ = context.host.onIdle([this] { catchUp(); });
    }
    ~ListBinding() override { context().host.removeIdle(idle_); }

    void showFocus(bool focused) override
    {
        if (hasFocus_ == focused) return;
        hasFocus_ = focused;
        invalidateRow(std::max(0, focusRow_));
        if (focused && list_.count() > 0) accessibility_.focusMoved(std::max(0, focusRow_));
    }


protected:
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        result = 0;
        switch (message) {
        case WM_LBUTTONDOWN: press(lParam); return true;
        case WM_LBUTTONDBLCLK: {
            const int row = rowAt(hwnd(), lParam);
            if (row >= 0 && row < list_.count()) list_.userDoubleClick(row);
            return true;
        }
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: pressOther(MouseButton::Right, lParam); return true;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: pressOther(MouseButton::Middle, lParam); return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_MOUSEMOVE: return true; // the system control would drag its own selection
        case WM_KEYDOWN:
            if (wParam == VK_APPS) return true; // its menu opens when the key is let go
            list_.userKey(keyCodeOf(wParam), takeTypedCharacter(hwnd()));
            keepFocusInView();
            return true;
        case WM_KEYUP:
            if (wParam != VK_APPS) return false;
            openMenuFromKeyboard(); // here, not through the system's WM_CONTEXTMENU, so that it opens once
            return true;
        case WM_CHAR: return true; // taken with its key
        case WM_GETOBJECT:
            if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
            result = accessibility_.answer(wParam);
            return result != 0;
        case WM_CONTEXTMENU:
            // Shift+F10 asks with no place (-1); at a place, a right press
            // has raised its own mouse-down already.
            if (lParam == -1) openMenuFromKeyboard();
            return true;
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
            result = ::DefSubclassProc(hwnd(), message, wParam, lParam);
            reportScroll();
            return true;
        default: return false;
        }
    }

    void syncKind(unsigned changes) override
    {
        if (changes & bit(Change::Look)) syncLook();
        stale_ |= changes & (bit(Change::Entries) | bit(Change::Selection));
        // A hidden list catches up when it is shown: work lists may hold
        // thousands of entries that nobody sees. While blocking work runs,
        // which may be filling the list, its entries are not read at all.
        if (!list_.visible() || context().host.busy()) return;
        if (stale_ & bit(Change::Entries)) syncEntries();
        else if (stale_ & bit(Change::Selection)) syncSelection();
        stale_ = 0;
    }

private:
    void catchUp()
    {
        if (stale_) context().redraw(this, Change::Entries);
    }

    void syncLook()
    {
        const int height = std::max(textHeight(hwnd(), font()), list_.style() == ListStyle::CheckBox ? kBoxSize + 2 : 1);
        if (height != rowHeight_) {
            rowHeight_ = height;
            ::SendMessageW(hwnd(), LB_SETITEMHEIGHT, 0, height);
        }
        setWindowName(accessibleNameOf(list_));
        ::InvalidateRect(hwnd(), nullptr, TRUE);
    }

    void syncEntries()
    {
        const int n = list_.count();
        toList(WM_SETREDRAW, FALSE, 0);
        toList(LB_RESETCONTENT, 0, 0);
        std::size_t characters = 0;
        for (int i = 0; i < n; ++i) characters += std::min(list_.text(i).size(), kDrawnTextLimit) + 1;
        toList(LB_INITSTORAGE, static_cast<WPARAM>(n), static_cast<LPARAM>(characters * sizeof(wchar_t)));
        for (int i = 0; i < n; ++i) toList(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drawnText(list_.text(i)).c_str()));
        // The new rows are unselected in the system list and all drawn anew:
        // only what the model selected or ticked is set, row by row.
        flags_.assign(static_cast<std::size_t>(n), 0);
        syncSelection(false);
        accessibility_.rowsReplaced();
        toList(WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(hwnd(), nullptr, TRUE);
    }

    // Tells listeners of each row that changed, unless the rows are new.
    void syncSelection(bool announce = true)
    {
        const int n = std::min(list_.count(), static_cast<int>(flags_.size()));
        const bool multi = list_.style() == ListStyle::MultiSimple;
        // Rows out of view are drawn as they come into it.
        const int firstShown = static_cast<int>(toList(LB_GETTOPINDEX, 0, 0)), lastShown = firstShown + visibleRows();
        std::vector<RowChange> changed;
        for (int i = 0; i < n; ++i) {
            const std::uint8_t f = (list_.selected(i) ? Selected : 0) | (list_.ticked(i) ? Ticked : 0);
            std::uint8_t& was = flags_[static_cast<std::size_t>(i)];
            if (f == was) continue;
            if (multi && ((f ^ was) & Selected)) selectRow(i, f & Selected);
            if (announce && changed.size() <= kRowsToldOneByOne) changed.push_back({i, ((f ^ was) & Selected) != 0});
            was = f;
            if (i >= firstShown && i <= lastShown) invalidateRow(i);
        }
        announceRows(changed);
        const int focus = list_.listIndex();
        if (focus != focusRow_) {
            invalidateRow(std::max(0, focusRow_));
            focusRow_ = focus;
            invalidateRow(std::max(0, focus));
            if (announce && hasFocus_ && focus >= 0) accessibility_.focusMoved(focus);
        }
        if (multi) ::SendMessageW(hwnd(), LB_SETCARETINDEX, static_cast<WPARAM>(std::max(0, focus)), TRUE);
        else ::SendMessageW(hwnd(), LB_SETCURSEL, static_cast<WPARAM>(focus), 0);
        ::SendMessageW(hwnd(), LB_SETTOPINDEX, static_cast<WPARAM>(list_.topIndex()), 0);
    }

    struct RowChange {
        int row;
        bool selection; // else only its tick
    };
    // A screen reader reads a large change, such as selecting every row, as
    // one; past this many rows the changes are no longer noted one by one.
    static constexpr std::size_t kRowsToldOneByOne = 20;
    void announceRows(const std::vector<RowChange>& changed) const
    {
        if (changed.size() > kRowsToldOneByOne) return accessibility_.manyRowsChanged();
        for (const RowChange& c : changed) accessibility_.rowChanged(c.row, c.selection, list_.selected(c.row));
    }

    // One row's range: LB_SETSEL would also move the system list's caret to
    // the row and scroll it into view, row after row of a long selection.
    void selectRow(int row, bool on) { toList(LB_SELITEMRANGE, on ? TRUE : FALSE, MAKELPARAM(row, row)); }

    void invalidateRow(int row)
    {
        RECT r;
        if (toList(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
            ::InvalidateRect(hwnd(), &r, FALSE);
    }

    void draw(const DRAWITEMSTRUCT& d) override
    {
        if (d.itemID == static_cast<UINT>(-1)) return;
        const int row = static_cast<int>(d.itemID);
        const std::uint8_t f = row < static_cast<int>(flags_.size()) ? flags_[static_cast<std::size_t>(row)] : 0;
        const bool selected = f & Selected;
        const RECT& r = d.rcItem;
        const COLORREF back = selected ? kHighlight : toColorRef(list_.backColour());
        fill(d.hDC, r, back);
        LONG textLeft = r.left + kBoxMargin;
        if (list_.style() == ListStyle::CheckBox) {
            RECT box{r.left + kBoxMargin, r.top + (r.bottom - r.top - kBoxSize) / 2, 0, 0};
            box.right = box.left + kBoxSize;
            box.bottom = box.top + kBoxSize;
            const bool ticked = f & Ticked;
            ::DrawFrameControl(d.hDC, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (ticked ? DFCS_CHECKED : 0));
            textLeft = r.left + kBoxRight;
        }
        const std::wstring text = rowText(hwnd(), row);
        HGDIOBJ oldFont = ::SelectObject(d.hDC, font());
        ::SetBkMode(d.hDC, TRANSPARENT);
        ::SetTextColor(d.hDC, selected ? kHighlightText : toColorRef(list_.foreColour()));
        RECT textRect{textLeft, r.top, r.right, r.bottom};
        ::DrawTextW(d.hDC, text.c_str(), static_cast<int>(text.size()), &textRect,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SelectObject(d.hDC, oldFont);
        // With no focused entry the mark stands on the first, where Space acts.
        if (hasFocus_ && row == std::max(0, focusRow_)) paintFocusRow(d.hDC, RECT{textLeft - 1, r.top, r.right, r.bottom}, back);
    }

    void press(LPARAM point)
    {
        ::SetFocus(hwnd());
        context().window.userFocus(&list_);
        const int row = rowAt(hwnd(), point);
        if (row < 0 || row >= list_.count()) return;
        if (list_.style() == ListStyle::CheckBox && GET_X_LPARAM(point) < kBoxRight) list_.userClickBox(row);
        else list_.userClick(row);
    }

    // What a right press on the focused entry does, the menu opening at that entry.
    void openMenuFromKeyboard()
    {
        const PopupPlace place(rowCornerOnScreen(hwnd(), std::max(0, list_.listIndex())));
        list_.userMenuKey();
    }

    void pressOther(MouseButton button, LPARAM point)
    {
        list_.userMouseDown(button, toTwips(GET_X_LPARAM(point), dpi()), toTwips(GET_Y_LPARAM(point), dpi()));
    }

    int visibleRows() const
    {
        RECT r;
        ::GetClientRect(hwnd(), &r);
        return std::max(1, static_cast<int>(r.bottom - r.top) / std::max(1, rowHeight_));
    }

    void keepFocusInView()
    {
        const int focus = list_.listIndex();
        if (focus < 0) return;
        const int top = static_cast<int>(::SendMessageW(hwnd(), LB_GETTOPINDEX, 0, 0)), rows = visibleRows();
        int newTop = top;
        if (focus < top) newTop = focus;
        else if (focus >= top + rows) newTop = focus - rows + 1;
        if (newTop != top) list_.setTopIndex(newTop);
    }

    void reportScroll()
    {
        const int top = static_cast<int>(::SendMessageW(hwnd(), LB_GETTOPINDEX, 0, 0));
        if (top != list_.topIndex()) list_.userScroll(top);
    }

    ListBox& list_;
    ListAccessibility accessibility_;
    std::vector<std::uint8_t> flags_; // what each row shows of the model
    int focusRow_ = -1;
    bool hasFocus_ = false;
    int rowHeight_ = 0;
    unsigned stale_ = bit(Change::Entries);
    int idle_ = 0;
};

// The folders from the root down to the current one, then its sub-folders,
// each indented one step further than its parent.
class FolderListBinding : public OwnerDrawnListBinding {
public:
    FolderListBinding(FolderList& folders, HWND parent, BindingContext& context)
        : OwnerDrawnListBinding(folders, context), folders_(folders)
    {
        create(L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
               WS_EX_CLIENTEDGE, parent);
        ringWhileFocused();
    }


protected:
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        result = 0;
        switch (message) {
        case WM_LBUTTONDOWN: {
            ::SetFocus(hwnd());
            context().window.userFocus(&folders_);
            const int row = rowAt(hwnd(), lParam);
            if (row >= 0) folders_.userClick(row);
            return true;
        }
        case WM_LBUTTONDBLCLK: {
            const int row = rowAt(hwnd(), lParam);
            if (row >= 0) folders_.userDoubleClick(row);
            return true;
        }
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE: return true;
        case WM_KEYDOWN: folders_.userKey(keyCodeOf(wParam), takeTypedCharacter(hwnd())); return true;
        case WM_CHAR: return true; // taken with its key
        default: return false;
        }
    }

    void syncKind(unsigned) override
    {
        setWindowName(accessibleNameOf(folders_));
        const int height = textHeight(hwnd(), font()) + 2;
        ::SendMessageW(hwnd(), LB_SETITEMHEIGHT, 0, height);
        const auto& rows = folders_.rows();
        const auto current = std::find(rows.begin(), rows.end(), folders_.path());
        const int currentRow = current == rows.end() ? -1 : static_cast<int>(current - rows.begin());
        toList(WM_SETREDRAW, FALSE, 0);
        toList(LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const std::string& row = rows[static_cast<std::size_t>(i)];
            const int depth = i <= currentRow ? i : currentRow + 1;
            const std::string name = i == 0 ? row : fileNameOf(row);
            const std::wstring shown = std::wstring(static_cast<std::size_t>(depth) * 2, L' ') + wide(name);
            toList(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
        }
        if (folders_.markedRow() >= 0) ::SendMessageW(hwnd(), LB_SETCURSEL, static_cast<WPARAM>(folders_.markedRow()), 0);
        toList(WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(hwnd(), nullptr, TRUE);
    }

private:
    void draw(const DRAWITEMSTRUCT& d) override
    {
        if (d.itemID == static_cast<UINT>(-1)) return;
        const int row = static_cast<int>(d.itemID);
        const bool marked = row == folders_.markedRow();
        fill(d.hDC, d.rcItem, marked ? kHighlight : toColorRef(folders_.backColour()));
        const std::wstring text = rowText(hwnd(), row);
        HGDIOBJ oldFont = ::SelectObject(d.hDC, font());
        ::SetBkMode(d.hDC, TRANSPARENT);
        ::SetTextColor(d.hDC, marked ? kHighlightText : toColorRef(folders_.foreColour()));
        RECT r{d.rcItem.left + 2, d.rcItem.top, d.rcItem.right, d.rcItem.bottom};
        ::DrawTextW(d.hDC, text.c_str(), static_cast<int>(text.size()), &r,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SelectObject(d.hDC, oldFont);
    }

    FolderList& folders_;
};

} // namespace

std::unique_ptr<ControlBinding> makeListBinding(ListBox& list, HWND parent, BindingContext& context)
{
    return std::make_unique<ListBinding>(list, parent, context);
}

std::unique_ptr<ControlBinding> makeFolderListBinding(FolderList& folders, HWND parent, BindingContext& context)
{
    return std::make_unique<FolderListBinding>(folders, parent, context);
}

} // namespace mubo::win32
