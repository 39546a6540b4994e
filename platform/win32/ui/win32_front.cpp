/*
 * Puts the program's model windows on the screen as real Win32 windows and keeps both sides in
 * step. A WindowBinding owns one top-level window with its control bindings, menus and
 * accelerators: user messages become calls on the model, and requests of the model for a state or
 * size go straight to the window. Other model changes are noted in Win32Front and carried out
 * together by one posted syncNow, controls first, then windows, then the focus. attach must come
 * first for a window, and the message loop must offer its messages to translate.
 */
#include "platform/win32/ui/win32_front.h"

#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/win32_host.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace mubo {

namespace win32 {

namespace {

const wchar_t* const kWindowClass = L"MuboWindow";
// Menu entries and accelerators share the command ids from here up; the placeholder in an empty
// menu bar has id 0 and so matches no item.
constexpr UINT kFirstMenuId = 100;

HICON programIcon(int size)
{
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
}

WindowState stateOf(HWND top)
{
    if (::IsIconic(top)) return WindowState::Minimized;
    if (::IsZoomed(top)) return WindowState::Maximized;
    return WindowState::Normal;
}

// "Ctrl+O" as an accelerator key; false for a shortcut of another shape.
bool parseShortcut(const std::string& shortcut, ACCEL& accel)
{
    const std::string prefix = "Ctrl+";
    // Exactly one character may follow the prefix: "Ctrl+O" passes, "Ctrl+F5" is too long.
    if (shortcut.size() != prefix.size() + 1 || shortcut.compare(0, prefix.size(), prefix) != 0) return false;
    // Virtual key codes of letters and digits equal their upper-case ASCII codes, so "Ctrl+o" and
    // "Ctrl+O" give the same key.
    const auto key = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(shortcut.back())));
    if (!std::isalnum(key)) return false;
    accel.fVirt = FCONTROL | FVIRTKEY;
    accel.key = key;
    return true;
}

} // namespace

// The top-level window of a model window, its menu bar and the bindings of
// its controls. It is the model window's window manager: each change of
// state or size is made on the real window at once, and what the system
// made of it goes back into the model before the program's next step.
class WindowBinding : public WindowManager {
public:
    WindowBinding(Win32Front& front, Window& window, WindowLook look, Win32Host& host, PlayerFaceFactory playerFace)
        : front_(front), model_(window), look_(look), host_(host),
          context_{host, window, nullptr, dpi_, std::move(playerFace),
                   [&front](ControlBinding* b, Change c) { front.noteChange(b, c); }}
    {
        // A close asked for while the host was busy is carried out here. The flag is cleared
        // first, so that another idle call during userClose does not close again.
        idle_ = host_.onIdle([this] {
            if (!closeWaiting_) return;
            closeWaiting_ = false;
            model_.userClose();
        });
    }

    ~WindowBinding() override
    {
        // The model outlives this object, so each callback into it is taken back before anything
        // is destroyed. The control bindings go before the window that contains theirs. Clearing
        // the window's user data then keeps the messages sent during DestroyWindow from reaching
        // handle().
        host_.removeIdle(idle_);
        model_.setObserver({});
        model_.setWindowManager(nullptr);
        for (Control* c : model_.controls()) c->setObserver({});
        forEachMenuItem([](MenuItem& item) { item.setObserver({}); });
        controls_.clear();
        if (accelerators_) ::DestroyAcceleratorTable(accelerators_);
        ::SetWindowLongPtrW(top_, GWLP_USERDATA, 0);
        ::DestroyWindow(top_);
    }

    Window& model() const { return model_; }
    HWND top() const { return top_; }
    const std::vector<std::unique_ptr<ControlBinding>>& controls() const { return controls_; }
    // True while this window stands in the front's pendingWindows_, so that it is queued once
    // however much changes; sync() clears it.
    bool pending = false;

    // Creates the real window and brings it to the model's present state. The order matters:
    // controls need their parent window, ids must exist before menus and accelerators use them,
    // and the menu bar must be there before the size is worked out. The model's window manager is
    // set last, so its requests meet a finished window.
    void build()
    {
        createTop();
        context_.tooltips = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, top_, nullptr,
                                             ::GetModuleHandleW(nullptr), nullptr);
        buildControls();
        if (look_ == WindowLook::Main) {
            numberMenuItems();
            rebuildMenuBar();
            buildAccelerators();
        }
        sizeToModel();
        stack();
        model_.setObserver([this] { front_.noteWindowChange(this); });
        forEachMenuItem([this](MenuItem& item) {
            item.setObserver([this](Change) {
                // The bar is not rebuilt here but in the next sync, once for any number of changed
                // items.
                menuStale_ = true;
                front_.noteWindowChange(this);
            });
        });
        for (auto& b : controls_) {
            ControlBinding* binding = b.get();
            // Everything is marked so that the first sync carries the whole control over. The
            // observer is set afterwards, so what this sync changes does not queue the control
            // again.
            binding->mark(Change::Look);
            binding->mark(Change::Entries);
            binding->mark(Change::Selection);
            binding->sync();
            binding->control().setObserver([this, binding](Change c) { front_.noteChange(binding, c); });
        }
        sync();
        model_.setWindowManager(this);
        if (model_.shown()) showWindow(model_);
    }

    void sync()
    {
        pending = false;
        ::SetWindowTextW(top_, wide(model_.caption()).c_str());
        if (menuStale_) rebuildMenuBar();
        // The window is repainted only when the colour has really changed.
        if (back_ != model_.backColour()) {
            back_ = model_.backColour();
            ::InvalidateRect(top_, nullptr, TRUE);
        }
    }

    ControlBinding* bindingNamed(const std::string& name) const
    {
        for (const auto& b : controls_)
            if (b->control().name() == name) return b.get();
        return nullptr;
    }

    // Handles shortcuts and the Tab key before the message is dispatched; true means the message
    // is used up.
    bool translate(MSG& msg)
    {
        // Messages for other windows, dialogs among them, are left alone.
        if (msg.hwnd != top_ && !::IsChild(top_, msg.hwnd)) return false;
        if (accelerators_ && ::TranslateAcceleratorW(top_, accelerators_, &msg)) return true;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
            const bool backwards = ::GetKeyState(VK_SHIFT) & 0x8000;
            // A control with tab stops of its own is walked through first; only when it has no
            // further one does the model choose the next control.
            if (HWND inner = nextStopInside(::GetFocus(), backwards)) {
                ::SetFocus(inner);
                return true;
            }
            if (backwards) model_.userBackTab();
            else model_.userTab();
            applyFocus();
            return true;
        }
        return false;
    }

    // A control of many parts (the player's face) is one tab stop of the
    // model with tab stops of its own: Tab goes through them before it
    // leaves the control. nullptr when the focus is in no such control or
    // at its last (or, backwards, first) part.
    HWND nextStopInside(HWND focus, bool backwards) const
    {
        if (!focus || !::IsChild(top_, focus)) return nullptr;
        HWND part = focus, whole = ::GetParent(focus);
        // Climbs from the focus to the nearest window that has a binding. whole ends as that
        // control's window and part as its direct child that holds the focus.
        while (whole && whole != top_ && !ControlBinding::of(whole)) {
            part = whole;
            whole = ::GetParent(whole);
        }
        if (!whole || whole == top_ || ControlBinding::of(focus)) return nullptr;
        std::vector<HWND> stops;
        // Children are met in Z order, which is also the order in which Tab visits them.
        for (HWND w = ::GetWindow(whole, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            const auto style = ::GetWindowLongW(w, GWL_STYLE);
            if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) stops.push_back(w);
        }
        const auto it = std::find(stops.begin(), stops.end(), part);
        if (it == stops.end()) return nullptr;
        // With the stops A, B, C and the focus in B, Tab gives C and Shift+Tab gives A. From C,
        // Tab gives nullptr, and the model moves on to its next control.
        if (backwards) return it == stops.begin() ? nullptr : *(it - 1);
        return it + 1 == stops.end() ? nullptr : *(it + 1);
    }

    // Gives the keyboard focus to the control the model says has it; where
    // that control cannot have it, the model learns where the focus is.
    // A window that is not active takes it when it is activated.
    void applyFocus()
    {
        // SetFocus would activate an inactive window and so take the user away from the one in
        // use.
        if (::GetActiveWindow() != top_) return;
        HWND now = ::GetFocus();
        const auto it = byControl_.find(model_.focused());
        HWND wanted = it == byControl_.end() ? nullptr : it->second->hwnd();
        if (wanted && ::IsWindowVisible(wanted) && ::IsWindowEnabled(wanted)) {
            // A focus already inside the wanted control stays where it is; otherwise each sync
            // would pull it from an inner part back to the whole.
            if (now != wanted && !::IsChild(wanted, now)) ::SetFocus(wanted);
            return;
        }
        // The wanted control cannot take the focus, so the search goes up from the window that has
        // it to the first one with a binding, and the model adopts that control.
        for (HWND w = now; w && w != top_; w = ::GetParent(w)) {
            if (ControlBinding* b = ControlBinding::of(w)) {
                model_.userFocus(&b->control());
                return;
            }
        }
    }

    // ---- the window manager's side ------------------------------------------

    void showWindow(Window&) override
    {
        // Also the way a window is hidden: the model calls with its flags already changed, and the
        // window follows them.
        if (!model_.loaded() || !model_.shown()) {
            ::ShowWindow(top_, SW_HIDE);
            return;
        }
        if (::IsWindowVisible(top_)) return;
        if (look_ == WindowLook::Splash) {
            centreOnScreen();
            ::ShowWindow(top_, SW_SHOWNORMAL);
            ::UpdateWindow(top_);
            return;
        }
        apply([this] { ::ShowWindow(top_, showCommand()); });
    }

    void changeState(Window&) override
    {
        if (look_ != WindowLook::Main || !::IsWindowVisible(top_)) return; // shown later, in the model's state
        // The window may be in that state already, for instance because the user put it there.
        if (stateOf(top_) == model_.state()) return;
        apply([this] { ::ShowWindow(top_, showCommand()); });
    }

    void resizeOuter(Window& w, double width, double height) override
    {
        // The model's outer size includes title bar, borders and menu; what remains without them
        // is passed on as the inner size.
        const SIZE frame = chrome();
        resizeInner(w, width - toTwips(frame.cx, dpi_), height - toTwips(frame.cy, dpi_));
    }

    void resizeInner(Window&, double width, double height) override
    {
        // As with a toolkit, a maximised or minimised window takes no size.
        if (model_.state() != WindowState::Normal) return;
        // Remembered in twips, so that answerInnerSize can give back exactly these values instead
        // of rounded ones.
        askedWidth_ = width;
        askedHeight_ = height;
        const SIZE frame = chrome();
        const int w = std::max(1, toPixels(width, dpi_)) + frame.cx, h = std::max(1, toPixels(height, dpi_)) + frame.cy;
        if (!::IsWindowVisible(top_)) { // shown later at this size
            ::SetWindowPos(top_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // answerInnerSize() reports nothing for a hidden window, so the model gets its answer
            // here, with the size as asked.
            model_.answerInnerSize(width, height);
            return;
        }
        apply([this, w, h] { ::SetWindowPos(top_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); });
    }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // createTop passes this as the creation parameter. It is stored in the window with its
        // first use here, so that the messages sent during creation already find their binding.
        if (message == WM_NCCREATE) {
            auto* created = static_cast<WindowBinding*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            created->top_ = hwnd; // before CreateWindowExW returns it
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        }
        // Null for messages before WM_NCCREATE and after the destructor has cleared it; those go
        // on to the default handling.
        auto* self = reinterpret_cast<WindowBinding*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        bool handled = false;
        // Messages that concern a child control are offered to it first; the window sees what is
        // left.
        LRESULT result = forwardToChild(hwnd, message, wParam, lParam, handled);
        if (!handled && self) result = self->handle(message, wParam, lParam, handled);
        return handled ? result : ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // handled starts as true: a case that returns has dealt with the message, and one that breaks
    // reaches the end, where the flag is reset and DefWindowProcW takes over.
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
    {
        handled = true;
        switch (message) {
        case WM_SIZE:
            // A change the program did not make: the user's or the window manager's.
            if (!applying_) {
                // While apply() makes a change this is skipped, since apply() reports the result
                // itself when the change is complete.
                answerState();
                answerInnerSize();
            }
            return 0;
        // The message does not reach the default handling, which would destroy the window. While
        // the host is busy the request waits for the idle callback set in the constructor.
        case WM_CLOSE:
            // The model unloads the window; the next sync hides it.
            if (host_.busy()) closeWaiting_ = true;
            else model_.userClose();
            return 0;
        case WM_MOUSEMOVE: model_.userMouseMove(); return 0;
        case WM_ACTIVATE:
            // Activated, the window gives the focus to the model's control,
            // not to itself as a bare window would.
            if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam)) break;
            applyFocus();
            // If the focus did not reach a control, the default handling runs and gives it to the
            // window itself. Otherwise that handling must be skipped, as it would take the focus
            // away again.
            if (::GetFocus() == top_ || !::IsChild(top_, ::GetFocus())) break;
            return 0;
        case WM_ERASEBKGND: {
            RECT r;
            ::GetClientRect(top_, &r);
            fill(reinterpret_cast<HDC>(wParam), r, toColorRef(model_.backColour()));
            // TRUE says that the background is done, so nothing else erases it.
            return TRUE;
        }
        case WM_COMMAND:
            // lParam is 0 for menus and accelerators; for a message from a control it is the
            // control's handle.
            if (lParam == 0 && menuCommand(LOWORD(wParam))) return 0;
            break;
        case WM_APPCOMMAND:
            // The target's answer is returned as this window's own, so the key counts as handled
            // just when the target says so.
            if (HWND target = front_.mediaKeyTarget()) return ::SendMessageW(target, WM_APPCOMMAND, wParam, lParam);
            break;
        case WM_DPICHANGED: {
            // Set before the window is moved, because the WM_SIZE that follows converts pixels to
            // twips with it.
            dpi_ = HIWORD(wParam);
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            for (auto& b : controls_) front_.noteChange(b.get(), Change::Look);
            ::SetWindowPos(top_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                           suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default: break;
        }
        handled = false;
        return 0;
    }

    void createTop()
    {
        // The static variable registers the class once, when the first window is created; later
        // windows reuse it.
        static const bool registered = [] {
            WNDCLASSEXW cls{};
            cls.cbSize = sizeof(cls);
            cls.style = CS_DBLCLKS;
            cls.lpfnWndProc = &WindowBinding::windowProc;
            cls.hInstance = ::GetModuleHandleW(nullptr);
            cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            cls.hIcon = programIcon(32);
            cls.hIconSm = programIcon(16);
            cls.lpszClassName = kWindowClass;
            return ::RegisterClassExW(&cls) != 0;
        }();
        (void)registered;
        const bool main = look_ == WindowLook::Main;
        // The splash window is a popup without a frame, and as a tool window it has no button on
        // the taskbar.
        const DWORD style = main ? WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN : WS_POPUP | WS_CLIPCHILDREN;
        // No window exists yet, so a general value serves for the creation; the window's own dpi
        // replaces it just below. The size given here is still without the frame, which
        // sizeToModel() adds.
        dpi_ = dpiOf(nullptr);
        top_ = ::CreateWindowExW(main ? WS_EX_CONTROLPARENT : WS_EX_TOOLWINDOW, kWindowClass, L"", style, CW_USEDEFAULT,
                                 CW_USEDEFAULT, toPixels(model_.innerWidth(), dpi_), toPixels(model_.innerHeight(), dpi_),
                                 nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
        dpi_ = dpiOf(top_);
        askedWidth_ = model_.innerWidth();
        askedHeight_ = model_.innerHeight();
    }

    ControlBinding& keep(std::unique_ptr<ControlBinding> binding)
    {
        ControlBinding& b = *binding;
        // Moving the unique_ptr into the vector does not move the binding, so the pointers in
        // byControl_ stay valid when the vector grows.
        byControl_[&b.control()] = &b;
        controls_.push_back(std::move(binding));
        return b;
    }

    void buildControls()
    {
        // Frames first, so that the controls inside them have their parent.
        for (Control* c : model_.controls())
            if (c->kind() == Kind::Frame) keep(makeBinding(*c, top_, context_));
        for (Control* c : model_.controls()) {
            if (c->kind() == Kind::Frame || c->kind() == Kind::Menu) continue;
            // A control whose container has no binding or no window becomes a child of the
            // top-level window.
            const auto container = c->container() ? byControl_.find(c->container()) : byControl_.end();
            HWND parent = container != byControl_.end() && container->second->hwnd() ? container->second->hwnd() : top_;
            // Some controls may get no binding; they are left out of controls_ and byControl_.
            if (auto binding = makeBinding(*c, parent, context_)) keep(std::move(binding));
        }
    }

    void stack()
    {
        // Focus frames lie below their lists, the player above the other
        // controls (in the compact view it is all there is), and the panels
        // above everything.
        for (auto& b : controls_)
            if (b->control().kind() == Kind::Shape) b->lower();
        for (auto& b : controls_)
            if (b->control().kind() == Kind::PlayerHost) b->raise();
        for (auto& b : controls_)
            if (b->control().kind() == Kind::Frame) b->raise();
    }

    // ---- menus ------------------------------------------------------------------

    template <class F>
    void forEachMenuItem(F f)
    {
        // Visits each item at every depth, with a list instead of recursion. Items are taken from
        // the end, so the visits do not follow the order on the screen.
        std::vector<MenuItem*> todo(model_.menuBar().begin(), model_.menuBar().end());
        while (!todo.empty()) {
            MenuItem* item = todo.back();
            todo.pop_back();
            f(*item);
            todo.insert(todo.end(), item->items().begin(), item->items().end());
        }
    }

    // Gives each item, hidden ones too, a fixed id: 100 plus its index in menuItems_, so the third
    // item visited gets 102. Ids thus survive a rebuild of the bar, and the accelerators stay
    // right. Top-level menus get no entry in parents_, which ends the climb in menuCommand().
    void numberMenuItems()
    {
        forEachMenuItem([this](MenuItem& item) {
            const UINT id = kFirstMenuId + static_cast<UINT>(menuItems_.size());
            menuItems_.push_back(&item);
            menuIds_[&item] = id;
            for (MenuItem* child : item.items()) parents_[child] = &item;
        });
    }

    HMENU buildMenu(const MenuItem& parent)
    {
        HMENU menu = ::CreatePopupMenu();
        for (MenuItem* item : parent.items()) {
            if (!item->visible()) continue;
            const UINT greyed = item->enabled() ? 0 : MF_GRAYED;
            std::wstring text = wide(item->caption());
            if (item->caption() == "-") {
                ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            } else if (!item->items().empty()) {
                ::AppendMenuW(menu, MF_POPUP | greyed, reinterpret_cast<UINT_PTR>(buildMenu(*item)), text.c_str());
            } else {
                // The tab character sets the shortcut in a column of its own. This is display
                // only; the accelerator table makes the key work.
                if (!item->shortcut().empty()) text += L"\t" + wide(item->shortcut());
                ::AppendMenuW(menu, MF_STRING | greyed, menuIds_[item], text.c_str());
            }
        }
        return menu;
    }

    void rebuildMenuBar()
    {
        // Cleared before the items are read, so a change that arrives during the rebuild asks for
        // another one.
        menuStale_ = false;
        HMENU bar = ::CreateMenu();
        bool any = false;
        for (MenuItem* top : model_.menuBar()) {
            if (!top->visible()) continue;
            any = true;
            ::AppendMenuW(bar, MF_POPUP | (top->enabled() ? 0 : MF_GRAYED), reinterpret_cast<UINT_PTR>(buildMenu(*top)),
                          wide(top->caption()).c_str());
        }
        // With every menu hidden the bar stays, empty, so that the inner area
        // does not change size when the menus come and go.
        if (!any) ::AppendMenuW(bar, MF_STRING | MF_GRAYED, 0, L" ");
        // SetMenu does not destroy the menu it replaces. The old bar is destroyed, with its
        // submenus, only after the window has the new one.
        HMENU old = ::GetMenu(top_);
        ::SetMenu(top_, bar);
        if (old) ::DestroyMenu(old);
        ::DrawMenuBar(top_);
    }

    void buildAccelerators()
    {
        std::vector<ACCEL> table;
        for (MenuItem* item : menuItems_) {
            ACCEL a{};
            if (!parseShortcut(item->shortcut(), a)) continue;
            // The key sends the same command as the menu entry, so both end in menuCommand().
            a.cmd = static_cast<WORD>(menuIds_[item]);
            table.push_back(a);
        }
        // Without a usable shortcut there is no table, and translate() skips this step.
        if (!table.empty()) accelerators_ = ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
    }

    bool menuCommand(UINT id)
    {
        // An id that is not ours is refused, so that the message gets the default handling.
        if (id < kFirstMenuId || id - kFirstMenuId >= menuItems_.size()) return false;
        // A hidden or disabled menu above the item swallows the command: true is returned without
        // a click, and nobody else acts on it.
        MenuItem* item = menuItems_[id - kFirstMenuId];
        // A shortcut works only while its menu could be opened.
        for (MenuItem* p = parents_[item]; p; p = parents_[p])
            if (!p->visible() || !p->enabled()) return true;
        item->userClick();
        return true;
    }

    // ---- state and size ----------------------------------------------------------

    int showCommand() const
    {
        switch (model_.state()) {
        case WindowState::Maximized: return SW_SHOWMAXIMIZED;
        case WindowState::Minimized: return SW_SHOWMINIMIZED;
        case WindowState::Normal: break;
        }
        // A visible window is restored from its minimised or maximised state; a hidden one is
        // shown at its normal size.
        return ::IsWindowVisible(top_) ? SW_RESTORE : SW_SHOWNORMAL;
    }

    // Makes the change, then hands what the system made of it to the model.
    void apply(const std::function<void()>& change)
    {
        // ShowWindow and SetWindowPos send WM_SIZE before they return. The flag keeps handle()
        // from reporting half-way; state and size are reported once, after the change.
        applying_ = true;
        change();
        applying_ = false;
        answerState();
        answerInnerSize();
    }

    SIZE chrome() const
    {
        // A visible window is measured, which also counts a menu bar that has wrapped to several
        // lines. The client rectangle starts at 0, 0, so its right and bottom are the inner size.
        if (::IsWindowVisible(top_) && !::IsIconic(top_)) {
            RECT outer, inner;
            ::GetWindowRect(top_, &outer);
            ::GetClientRect(top_, &inner);
            return SIZE{(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
        }
        // A hidden or minimised window is calculated: an inner area of 100 by 100 is enlarged by
        // the frame, and the growth is the result. An outer size of 116 by 159 gives 16 by 59.
        RECT r{0, 0, 100, 100};
        ::AdjustWindowRectExForDpi(&r, static_cast<DWORD>(::GetWindowLongW(top_, GWL_STYLE)), ::GetMenu(top_) != nullptr,
                                   static_cast<DWORD>(::GetWindowLongW(top_, GWL_EXSTYLE)), static_cast<UINT>(dpi_));
        return SIZE{r.right - r.left - 100, r.bottom - r.top - 100};
    }

    void sizeToModel()
    {
        const SIZE frame = chrome();
        ::SetWindowPos(top_, nullptr, 0, 0, toPixels(model_.innerWidth(), dpi_) + frame.cx,
                       toPixels(model_.innerHeight(), dpi_) + frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void answerInnerSize()
    {
        // Before the window's load has shown it, its size is still the
        // design's; a minimised window keeps the size it had.
        if (!model_.loaded() || !model_.shown() || !::IsWindowVisible(top_) || ::IsIconic(top_)) return;
        RECT inner;
        ::GetClientRect(top_, &inner);
        const SIZE frame = chrome();
        model_.setFrameSize(toTwips(frame.cx, dpi_), toTwips(frame.cy, dpi_));
        // At 96 dpi a pixel is 15 twips, so 1000 twips fall between 66 and 67 pixels and would
        // come back as 990 or 1005. If the window has the pixels that were asked for, the model
        // gets its 1000 back, and repeated resizing does not drift.
        const double width = inner.right == toPixels(askedWidth_, dpi_) ? askedWidth_ : toTwips(inner.right, dpi_);
        const double height = inner.bottom == toPixels(askedHeight_, dpi_) ? askedHeight_ : toTwips(inner.bottom, dpi_);
        model_.answerInnerSize(width, height);
        front_.syncNow(); // the controls follow the new size at once
    }

    void answerState()
    {
        // A splash window has no state that the user could change, so none is reported for it.
        if (look_ == WindowLook::Main && ::IsWindowVisible(top_)) model_.answerState(stateOf(top_));
    }

    void centreOnScreen()
    {
        // The work area is the primary screen without the taskbar. In 1920 by 1040 pixels, a
        // window of 194 by 141 lands at 863, 449.
        RECT work, r;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        ::GetWindowRect(top_, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        ::SetWindowPos(top_, nullptr, work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2,
                       0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    Win32Front& front_;
    Window& model_;
    WindowLook look_;
    Win32Host& host_;
    // Declared before context_, whose initialiser uses it; members are initialised in the order of
    // their declaration.
    int dpi_ = kDefaultDpi;
    BindingContext context_;
    HWND top_ = nullptr;
    std::vector<std::unique_ptr<ControlBinding>> controls_;
    // Points into controls_, which owns the bindings.
    std::unordered_map<const Control*, ControlBinding*> byControl_;
    std::vector<MenuItem*> menuItems_; // by command id, from kFirstMenuId
    std::unordered_map<const MenuItem*, UINT> menuIds_;
    std::unordered_map<const MenuItem*, MenuItem*> parents_;
    HACCEL accelerators_ = nullptr;
    // Set by a change to any menu item and cleared by rebuildMenuBar().
    bool menuStale_ = false;
    Colour back_ = 0xFFFFFFFFu;
    // The inner size the program last asked for: while the window has it to
    // the pixel, the model keeps it as asked instead of the rounded pixels.
    double askedWidth_ = 0, askedHeight_ = 0;
    bool applying_ = false;
    bool closeWaiting_ = false;
    int idle_ = 0;
};

} // namespace win32

Win32Front::Win32Front(Win32Host& host, win32::PlayerFaceFactory playerFace)
    : host_(host), playerFace_(std::move(playerFace))
{
    // Registers the window classes of the common controls, which must exist before attach()
    // creates the tooltips and controls.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The controls' own accessible objects reach a screen reader through COM.
    comStarted_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

Win32Front::~Win32Front()
{
    // The windows go first, while COM and the front's other members, which the bindings still use,
    // exist.
    windows_.clear();
    // Only a successful start may be balanced by CoUninitialize.
    if (comStarted_) ::CoUninitialize();
}

HWND Win32Front::attach(Window& window, WindowLook look)
{
    // Stored before build() runs, because build() can show the window and so reach syncNow(),
    // which goes through windows_. The front keeps the ownership; the caller gets just the handle.
    windows_.push_back(std::make_unique<win32::WindowBinding>(*this, window, look, host_, playerFace_));
    windows_.back()->build();
    return windows_.back()->top();
}

HWND Win32Front::topLevel(const Window& window) const
{
    for (const auto& w : windows_)
        if (&w->model() == &window) return w->top();
    return nullptr;
}

// Null when the window is not attached or has no bound control of that name.
HWND Win32Front::controlWindow(const Window& window, const std::string& name) const
{
    for (const auto& w : windows_)
        if (&w->model() == &window)
            if (win32::ControlBinding* b = w->bindingNamed(name)) return b->hwnd();
    return nullptr;
}

bool Win32Front::translate(MSG& msg)
{
    for (const auto& w : windows_)
        if (w->translate(msg)) return true;
    return false;
}

void Win32Front::noteChange(win32::ControlBinding* binding, Change change)
{
    // mark() records the change and tells whether the control has to be queued, so that it need
    // not be queued for every change.
    if (binding->mark(change)) pendingControls_.push_back(binding);
    scheduleSync();
}

void Win32Front::noteWindowChange(win32::WindowBinding* window)
{
    if (!window->pending) {
        window->pending = true;
        pendingWindows_.push_back(window);
    }
    scheduleSync();
}

void Win32Front::scheduleSync()
{
    // One posted task serves all changes until it runs: ten changes in one step of the program
    // lead to one sync.
    if (syncQueued_) return;
    syncQueued_ = true;
    // The task may still be in the host's queue when the front is gone. The weak pointer has then
    // expired, and this is not touched.
    host_.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) syncNow();
    });
}

void Win32Front::syncNow()
{
    // Reset before the work starts, so that a change made during the sync posts a new one.
    syncQueued_ = false;
    // The list is taken out first: changes noted while the controls sync go into a fresh list and
    // do not disturb this loop.
    const auto controls = std::exchange(pendingControls_, {});
    // syncNow() can run again inside itself, through answerInnerSize(). A control that is no
    // longer pending is passed over.
    for (win32::ControlBinding* b : controls)
        if (b->pending()) b->sync();
    const auto windows = std::exchange(pendingWindows_, {});
    for (win32::WindowBinding* w : windows) w->sync();
    // The focus comes after the controls, because a control can take it only once it is visible
    // and enabled.
    for (const auto& w : windows_) w->applyFocus();
    showModelFocus();
}

void Win32Front::showModelFocus()
{
    // Every control is told, not just the focused one, so the one that lost the focus removes its
    // mark.
    for (const auto& w : windows_)
        for (const auto& b : w->controls()) b->showFocus(w->model().focused() == &b->control());
}

} // namespace mubo
