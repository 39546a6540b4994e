/*
 * Ties each control of the program's model to a native child window, or to a host timer, in both
 * directions. Changes in the model are gathered by mark() and carried to the window by sync(),
 * which does the shared part (place, font, enabling, tooltip, visibility) and then leaves the rest
 * to syncKind(). What the user does arrives by two ways: messages to the control's own window pass
 * through subclassProc() to handle(), while those Windows sends to the parent go through
 * forwardToChild() to notify(). Both end in the model's user calls, so the model decides and the
 * window only shows the outcome. makeBinding() picks the binding by the control's kind, and a
 * window property leads from a window back to its binding.
 */
#include "platform/win32/ui/bindings.h"

#include "platform/accessible_names.h"
#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/jump_slider.h"
#include "platform/win32/ui/pictures.h"
#include "platform/win32/ui/win32_host.h"
#include "platform/win32/ui/window_accessible.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>

namespace mubo::win32 {

namespace {

// The binding of a child window is a property of the window: the user data
// of a window belongs to whoever made its class.
const wchar_t* const kBindingProperty = L"MuboBinding";

constexpr COLORREF kGreyedText = RGB(128, 128, 128);

// Controls inside a panel send their notifications to the panel, their direct parent, so it has to
// forward them as a top window would. Without this, buttons in a frame would neither be drawn nor
// report clicks.
LRESULT CALLBACK panelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    const LRESULT result = forwardToChild(hwnd, message, wParam, lParam, handled);
    return handled ? result : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A command button painted in its back colour, raised, sunken while pressed.
class CommandButtonBinding : public ControlBinding {
public:
    CommandButtonBinding(CommandButton& button, HWND parent, BindingContext& context)
        : ControlBinding(button, context), button_(button)
    {
        create(L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0, parent);
    }

    bool notify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_COMMAND && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)) {
            // A quick second click is a click too.
            button_.userClick();
            result = 0;
            return true;
        }
        if (message == WM_DRAWITEM) {
            draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        }
        // False leaves the message to the parent window's default handling.
        return false;
    }

protected:
    bool handle(UINT message, WPARAM, LPARAM, LRESULT&) override
    {
        if (message == WM_MOUSEMOVE) button_.userMouseMove(); // the program lights a button the mouse is over
        // False even after telling the model: the button's own procedure must still see the
        // movement to track the pressed state.
        return false;
    }
    // The repaint is asked for without erasing, since draw() fills the whole rectangle itself;
    // erasing first would only add flicker.
    void syncKind(unsigned) override
    {
        setWindowName(button_.caption());
        ::InvalidateRect(hwnd(), nullptr, FALSE);
    }

private:
    // Runs from the parent's WM_DRAWITEM. The device context is lent by the system, so the old
    // font is put back before it returns.
    void draw(const DRAWITEMSTRUCT& d)
    {
        const bool sunken = d.itemState & ODS_SELECTED;
        fill(d.hDC, d.rcItem, toColorRef(button_.backColour()));
        paintBevel(d.hDC, d.rcItem, sunken);
        const std::wstring text = wide(button_.caption());
        HGDIOBJ oldFont = ::SelectObject(d.hDC, font());
        ::SetBkMode(d.hDC, TRANSPARENT);
        ::SetTextColor(d.hDC, button_.enabled() ? toColorRef(button_.foreColour()) : kGreyedText);
        // A pressed button moves its text one pixel right and down, to match the sunken edge.
        const int shift = sunken ? 1 : 0;
        RECT area{d.rcItem.left + 3 + shift, d.rcItem.top + 2 + shift, d.rcItem.right - 3 + shift,
                  d.rcItem.bottom - 2 + shift};
        // DT_CALCRECT draws nothing and rewrites the rectangle to the size of the wrapped text,
        // hence a copy of the area.
        RECT measured = area;
        ::DrawTextW(d.hDC, text.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
        // Centres wrapped text vertically, which DrawText does by itself only for a single line.
        // In a button 34 pixels high the area is 30 high; text of 16 gives an offset of 7, so it
        // starts at 9, or at 10 when pressed. Text taller than the area gives a negative value,
        // which becomes 0, so its first line stays in view.
        const int offset = std::max(0L, ((area.bottom - area.top) - (measured.bottom - measured.top)) / 2);
        RECT shown{area.left, area.top + offset, area.right, area.bottom};
        ::DrawTextW(d.hDC, text.c_str(), -1, &shown, DT_CENTER | DT_WORDBREAK);
        ::SelectObject(d.hDC, oldFont);
        if (d.itemState & ODS_FOCUS)
            paintFocusRing(d.hDC, RECT{d.rcItem.left + 2, d.rcItem.top + 2, d.rcItem.right - 2, d.rcItem.bottom - 2},
                           toColorRef(button_.backColour()));
    }

    CommandButton& button_;
};

// A picture at its natural size on the back colour; clicking it clicks the control.
class PictureButtonBinding : public ControlBinding {
public:
    PictureButtonBinding(PictureButton& button, HWND parent, BindingContext& context)
        : ControlBinding(button, context), button_(button)
    {
        // A real button rather than a static, so that the picture takes the focus with Tab and is
        // pressed with the space bar.
        create(L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0, parent);
    }

    bool notify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // An owner-drawn button reports the second of two quick clicks as BN_DOUBLECLICKED in
        // place of BN_CLICKED; testing for one code only would lose every other click of a fast
        // series.
        if (message == WM_COMMAND && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)) {
            button_.userClick();
            result = 0;
            return true;
        }
        if (message == WM_DRAWITEM) {
            const auto& d = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            fill(d.hDC, d.rcItem, toColorRef(button_.backColour()));
            drawPicture(d.hDC, button_.picture(), d.rcItem.left, d.rcItem.top);
            if (d.itemState & ODS_FOCUS) paintFocusRing(d.hDC, d.rcItem, toColorRef(button_.backColour()));
            result = TRUE;
            return true;
        }
        return false;
    }

protected:
    void syncKind(unsigned) override
    {
        // The name is never painted here; it is the window text, which assistive technology reads.
        setWindowName(accessibleNameOf(button_));
        ::InvalidateRect(hwnd(), nullptr, FALSE);
    }

private:
    PictureButton& button_;
};

// The splash picture, at its natural size or stretched over the control.
class ImageBinding : public ControlBinding {
public:
    ImageBinding(Image& image, HWND parent, BindingContext& context) : ControlBinding(image, context), image_(image)
    {
        create(L"STATIC", SS_OWNERDRAW, 0, parent);
    }

    bool notify(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override
    {
        // SS_OWNERDRAW makes the static ask its parent for the drawing, so the picture is painted
        // here and not in handle().
        if (message != WM_DRAWITEM) return false;
        const auto& d = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (image_.stretch()) drawPictureStretched(d.hDC, image_.picture(), d.rcItem);
        else drawPicture(d.hDC, image_.picture(), d.rcItem.left, d.rcItem.top);
        result = TRUE;
        return true;
    }

protected:
    void syncKind(unsigned) override { ::InvalidateRect(hwnd(), nullptr, FALSE); }

private:
    Image& image_;
};

// Registers the class at the first call and gives the same name afterwards. The class procedure is
// the plain default one: what makes the window a shape is done by ShapeBinding::handle() through
// the subclass.
const wchar_t* shapeClass()
{
    static const wchar_t* const name = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof(cls);
        cls.lpfnWndProc = ::DefWindowProcW;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        cls.lpszClassName = L"MuboShape";
        ::RegisterClassExW(&cls);
        return L"MuboShape";
    }();
    return name;
}

// A rectangle outline; the window is the shape's rectangle grown by the
// border width, so that the outline stands just outside what it frames.
class ShapeBinding : public ControlBinding {
public:
    ShapeBinding(Shape& shape, HWND parent, BindingContext& context) : ControlBinding(shape, context), shape_(shape)
    {
        // Called from this constructor's body, not from the base's, so that the virtual
        // pixelGeometry() already resolves to the version below that adds the border.
        create(shapeClass(), 0, 0, parent);
    }

protected:
    bool handle(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        switch (message) {
        case WM_NCHITTEST: result = HTTRANSPARENT; return true; // the mouse reaches what lies below
        // Claims the erasing as done without painting, so no background is laid over what the
        // outline surrounds.
        case WM_ERASEBKGND: result = TRUE; return true;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(hwnd(), &ps);
            RECT r;
            ::GetClientRect(hwnd(), &r);
            paintOutline(dc, r, toColorRef(shape_.borderColour()), shape_.borderWidth());
            ::EndPaint(hwnd(), &ps);
            result = 0;
            return true;
        }
        default: return false;
        }
    }
    void syncKind(unsigned) override { ::InvalidateRect(hwnd(), nullptr, FALSE); }
    // The border width counts as pixels and is not scaled with the dpi, the same as in the
    // painting. A shape from (10, 10) to (110, 60) with a border of 2 gets a window from (8, 8) to
    // (112, 62).
    RECT pixelGeometry() const override
    {
        RECT r = toPixels(shape_.geometry(), dpi());
        const int b = shape_.borderWidth();
        return RECT{r.left - b, r.top - b, r.right + b, r.bottom + b};
    }

private:
    Shape& shape_;
};

// Check boxes and option buttons leave their state to the model: a click
// asks the model, and the sync shows what it decided.
class CheckBoxBinding : public ControlBinding {
public:
    CheckBoxBinding(CheckBox& box, HWND parent, BindingContext& context) : ControlBinding(box, context), box_(box)
    {
        // BS_3STATE and not its automatic form, which would change the mark by itself on a click,
        // before the model had its say.
        create(L"BUTTON", BS_3STATE | BS_MULTILINE | WS_TABSTOP, 0, parent);
        ringWhileFocused();
    }

    bool notify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            box_.userClick();
            sync(); // show what the model decided at once
            result = 0;
            return true;
        }
        // These messages ask for the colours behind the text; the answer is the brush for the
        // back, set up by colourStatic().
        if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
            result = colourStatic(reinterpret_cast<HDC>(wParam));
            return true;
        }
        (void)lParam;
        return false;
    }

protected:
    void syncKind(unsigned) override
    {
        setWindowName(box_.caption());
        // A value of 1 is checked and 2 is the grey third state; any other value shows as
        // unchecked.
        const WPARAM state = box_.value() == 1 ? BST_CHECKED : box_.value() == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
        ::SendMessageW(hwnd(), BM_SETCHECK, state, 0);
        ::InvalidateRect(hwnd(), nullptr, TRUE);
    }

private:
    CheckBox& box_;
};

// With the non-automatic radio style Windows does not clear the other buttons of a group. Each
// option shows its own value from the model, so the one that loses the choice is cleared by its
// own sync, not by the click handled here.
class OptionButtonBinding : public ControlBinding {
public:
    OptionButtonBinding(OptionButton& option, HWND parent, BindingContext& context)
        : ControlBinding(option, context), option_(option)
    {
        // A radio button to assistive technology; the model's group decides which is chosen.
        create(L"BUTTON", BS_RADIOBUTTON | BS_MULTILINE | BS_NOTIFY | WS_TABSTOP, 0, parent);
        ringWhileFocused();
    }

    bool notify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        // Radio buttons too report a quick second click under the other code, so both count.
        if (message == WM_COMMAND && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)) {
            option_.userClick();
            sync();
            result = 0;
            return true;
        }
        if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
            result = colourStatic(reinterpret_cast<HDC>(wParam));
            return true;
        }
        return false;
    }

protected:
    void syncKind(unsigned) override
    {
        setWindowName(option_.caption());
        ::SendMessageW(hwnd(), BM_SETCHECK, option_.value() ? BST_CHECKED : BST_UNCHECKED, 0);
        ::InvalidateRect(hwnd(), nullptr, TRUE);
    }

private:
    OptionButton& option_;
};

class SliderBinding : public ControlBinding {
public:
    SliderBinding(Slider& slider, HWND parent, BindingContext& context) : ControlBinding(slider, context), slider_(slider)
    {
        // TBS_AUTOTICKS is needed for the tick spacing set in syncKind() to have an effect.
        create(TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP, 0, parent);
        jumpToClicks(hwnd());
        ::SendMessageW(hwnd(), TBM_SETLINESIZE, 0, 1);
        ::SendMessageW(hwnd(), TBM_SETPAGESIZE, 0, 5);
        ringWhileFocused();
    }

    bool notify(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        if (message == WM_HSCROLL) {
            // The position is asked of the track bar because WM_HSCROLL carries it in wParam only
            // while the thumb is dragged or let go, not for arrow keys, paging or the end of a
            // movement.
            slider_.userSetValue(static_cast<int>(::SendMessageW(hwnd(), TBM_GETPOS, 0, 0)));
            result = 0;
            return true;
        }
        if (message == WM_CTLCOLORSTATIC) { // a slider stands on the window's own colour, as on Linux
            result = reinterpret_cast<LRESULT>(brushOf(toColorRef(context().window.backColour())));
            return true;
        }
        return false;
    }

protected:
    bool handle(UINT message, WPARAM, LPARAM lParam, LRESULT&) override
    {
        // The model hears of the press in twips, and the message still goes on to the track bar,
        // which starts the drag.
        if (message == WM_LBUTTONDOWN)
            slider_.userMouseDown(MouseButton::Left, toTwips(GET_X_LPARAM(lParam), dpi()),
                                  toTwips(GET_Y_LPARAM(lParam), dpi()));
        return false;
    }
    // The track bar paints its back in the system's colour, not the control's.
    COLORREF ringBackground() const override { return CLR_INVALID; }
    // The range goes in before the position, because a track bar forces its position into the
    // range it has at that moment: moving from 0-10 to 0-100 with value 50 would otherwise stop at
    // 10. The range is set without redrawing, as setting the position redraws. TBM_SETPOS sends no
    // WM_HSCROLL, so a sync does not come back as a user's change.
    void syncKind(unsigned) override
    {
        setWindowName(accessibleNameOf(slider_));
        ::SendMessageW(hwnd(), TBM_SETRANGEMIN, FALSE, slider_.min());
        ::SendMessageW(hwnd(), TBM_SETRANGEMAX, FALSE, slider_.max());
        ::SendMessageW(hwnd(), TBM_SETTICFREQ, 16, 0);
        ::SendMessageW(hwnd(), TBM_SETPOS, TRUE, slider_.value());
    }

private:
    Slider& slider_;
};

class LabelBinding : public ControlBinding {
public:
    LabelBinding(Label& label, HWND parent, BindingContext& context) : ControlBinding(label, context), label_(label)
    {
        // SS_NOPREFIX shows an ampersand in a caption as it is, instead of underlining the next
        // letter.
        create(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, parent);
    }

    bool notify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message != WM_CTLCOLORSTATIC) return false;
        result = colourStatic(reinterpret_cast<HDC>(wParam));
        return true;
    }

protected:
    void syncKind(unsigned) override
    {
        setWindowName(label_.caption());
        ::InvalidateRect(hwnd(), nullptr, TRUE);
    }

private:
    Label& label_;
};

// A panel with an etched border and its caption in the top edge.
class FrameBinding : public ControlBinding {
public:
    FrameBinding(Frame& frame, HWND parent, BindingContext& context) : ControlBinding(frame, context), frame_(frame)
    {
        // WS_EX_CONTROLPARENT lets Tab reach the controls inside the frame, and WS_CLIPCHILDREN
        // keeps the frame's own painting off them. The panel class brings the forwarding of their
        // notifications.
        create(panelClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent);
    }

protected:
    bool handle(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message == WM_ERASEBKGND) {
            RECT r;
            ::GetClientRect(hwnd(), &r);
            fill(reinterpret_cast<HDC>(wParam), r, toColorRef(frame_.backColour()));
            result = TRUE;
            return true;
        }
        if (message != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd(), &ps);
        paint(dc);
        ::EndPaint(hwnd(), &ps);
        result = 0;
        return true;
    }
    void syncKind(unsigned) override { ::InvalidateRect(hwnd(), nullptr, TRUE); }

private:
    // Draws the border first and the caption over it: the caption's rectangle is filled with the
    // back colour to break the line where the text stands.
    void paint(HDC dc)
    {
        RECT client;
        ::GetClientRect(hwnd(), &client);
        HGDIOBJ oldFont = ::SelectObject(dc, font());
        TEXTMETRICW metrics;
        ::GetTextMetricsW(dc, &metrics);
        // The top edge runs through the middle of the caption's line: with text 16 pixels high it
        // lies at y = 8, while the caption takes 0 to 16.
        RECT border{0, metrics.tmHeight / 2, client.right, client.bottom};
        ::DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
        const std::wstring caption = wide(frame_.caption());
        if (!caption.empty()) {
            SIZE size;
            ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
            // Four pixels more than the text, which is centred, leave about two free on either
            // side. Text 40 wide in a frame 100 wide fills 6 to 50; a long caption is cut 2 pixels
            // before the right edge.
            RECT r{6, 0, std::min<LONG>(6 + size.cx + 4, client.right - 2), metrics.tmHeight};
            fill(dc, r, toColorRef(frame_.backColour()));
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, toColorRef(frame_.foreColour()));
            ::DrawTextW(dc, caption.c_str(), -1, &r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        ::SelectObject(dc, oldFont);
    }

    Frame& frame_;
};

// The drives as a drop-down list; choosing one sets the model's drive.
class DriveListBinding : public ControlBinding {
public:
    // Rows of room for the opened list, added to the window's height in pixelGeometry().
    static constexpr int kDroppedRows = 8;

    DriveListBinding(DriveList& drives, HWND parent, BindingContext& context)
        : ControlBinding(drives, context), drives_(drives)
    {
        create(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, parent);
        ringWhileFocused();
    }

    bool notify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message != WM_COMMAND) return false;
        const WORD code = HIWORD(wParam);
        // Arrows over the open list only point; choosing is closing it on an entry.
        const bool chosen = code == CBN_SELENDOK ||
                            (code == CBN_SELCHANGE && !::SendMessageW(hwnd(), CB_GETDROPPEDSTATE, 0, 0));
        if (!chosen) return false;
        const auto index = static_cast<int>(::SendMessageW(hwnd(), CB_GETCURSEL, 0, 0));
        const auto& entries = drives_.entries();
        // The box is filled in the order of entries() and has no sorting style, so its index is
        // also the model's. With nothing selected the index is -1 and the model is not told.
        if (index >= 0 && index < static_cast<int>(entries.size())) drives_.userChoose(entries[static_cast<std::size_t>(index)]);
        result = 0;
        return true;
    }

protected:
    // Its window text is the chosen drive: a screen reader takes the name from the model.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message != WM_GETOBJECT) return false;
        result = accessibility_.answer(hwnd(), wParam, lParam);
        // An answer of 0 means the request was not taken, and the combo box's default handling
        // replies instead.
        return result != 0;
    }
    void syncKind(unsigned changes) override
    {
        const auto& entries = drives_.entries();
        // Refilling empties the box and drops its selection, so it is done only when the entries
        // changed or the count differs. The count also covers a first sync for which no change of
        // entries was marked.
        if (changes & bit(Change::Entries) ||
            ::SendMessageW(hwnd(), CB_GETCOUNT, 0, 0) != static_cast<LRESULT>(entries.size())) {
            ::SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
            for (const auto& e : entries) ::SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(e).c_str()));
        }
        // A drive that is not in the list gives -1, which leaves the box without a selection.
        // CB_SETCURSEL sends no CBN_SELCHANGE, so this does not return as a choice.
        const auto it = std::find(entries.begin(), entries.end(), drives_.drive());
        ::SendMessageW(hwnd(), CB_SETCURSEL, it == entries.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(it - entries.begin()), 0);
    }
    RECT pixelGeometry() const override
    {
        // A combo box's window holds its dropped list too.
        RECT r = ControlBinding::pixelGeometry();
        // A row is reckoned at 240 twips, a sixth of an inch: 16 pixels at 96 dpi, so the eight
        // rows add 128.
        r.bottom += kDroppedRows * toPixels(240, dpi());
        return r;
    }

private:
    DriveList& drives_;
    // The texts are given as functions over this binding, so they can follow the model's current
    // state; they hold its address, and the binding must stay where it is.
    WindowAccessibility accessibility_{ROLE_SYSTEM_COMBOBOX, [this] { return wide(accessibleNameOf(drives_)); },
                                       [this] { return wide(drives_.drive()); }};
};

// Takes over a window made by the context's playerFace, when there is one and it succeeds.
// Otherwise a static control holds the place, and notify() paints it black.
class PlayerHostBinding : public ControlBinding {
public:
    PlayerHostBinding(PlayerHost& player, HWND parent, BindingContext& context) : ControlBinding(player, context)
    {
        HWND face = context.playerFace ? context.playerFace(parent) : nullptr;
        if (face) adopt(face);
        else create(L"STATIC", SS_OWNERDRAW, 0, parent); // drawn black; a black rectangle keeps no name
    }

    bool notify(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override
    {
        if (message != WM_DRAWITEM) return false;
        const auto& d = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        fill(d.hDC, d.rcItem, RGB(0, 0, 0));
        result = TRUE;
        return true;
    }

protected:
    void syncKind(unsigned) override { setWindowName(accessibleNameOf(control())); }
};

// A binding without a window: create() is never called, hwnd_ stays null, and sync() therefore
// goes straight to syncKind(). The timing itself belongs to the host, which calls back into this
// object.
class TimerBinding : public ControlBinding {
public:
    TimerBinding(Timer& timer, BindingContext& context) : ControlBinding(timer, context), timer_(timer)
    {
        // A tick that came during blocking work runs once the work has ended.
        idle_ = context.host.onIdle([this] { tickIfWaiting(); });
    }
    ~TimerBinding() override
    {
        // The host's callbacks hold this object's address, so both the idle call and the timer
        // must be taken back before it goes.
        context().host.removeIdle(idle_);
        stop();
    }

protected:
    // Starts, stops or restarts the host's timer to match the model. A running timer with an
    // unchanged interval is left alone, since starting it again would put off the next tick at
    // every sync.
    void syncKind(unsigned) override
    {
        if (!timer_.running()) {
            stop();
            // A tick put off during work must not fire after the program has stopped the timer.
            tickWaiting_ = false;
        } else if (!id_ || interval_ != timer_.interval()) {
            stop();
            interval_ = timer_.interval();
            id_ = context().host.startTimer(interval_, [this] { tick(); });
        }
    }

private:
    void stop()
    {
        if (id_) context().host.stopTimer(id_);
        id_ = 0;
    }
    // Ticks during blocking work are remembered as one flag, not counted: work of 3.5 seconds with
    // a one-second interval is followed by one late tick, not three.
    void tick()
    {
        if (context().host.busy()) tickWaiting_ = true;
        else timer_.fire();
    }
    void tickIfWaiting()
    {
        if (!tickWaiting_) return;
        // Cleared before firing, so that a tick put off while the program's handler runs is kept
        // for the next idle time.
        tickWaiting_ = false;
        timer_.fire();
    }

    Timer& timer_;
    UINT_PTR id_ = 0;
    int idle_ = 0;
    int interval_ = 0;
    bool tickWaiting_ = false;
};

} // namespace

// ---- the base ---------------------------------------------------------------

ControlBinding::ControlBinding(Control& control, BindingContext& context) : control_(control), context_(context) {}

// Unhooks the window without destroying it. Both the subclass and the property hold this object's
// address and would lead later messages to freed memory. The brush belongs to the binding and goes
// with it.
ControlBinding::~ControlBinding()
{
    if (hwnd_) {
        ::RemoveWindowSubclass(hwnd_, &ControlBinding::subclassProc, 0);
        ::RemovePropW(hwnd_, kBindingProperty);
    }
    if (backBrush_) ::DeleteObject(backBrush_);
}

// Gives nullptr for a null handle and for a window without a binding, so callers can pass any
// child and test the result.
ControlBinding* ControlBinding::of(HWND hwnd)
{
    return hwnd ? static_cast<ControlBinding*>(::GetPropW(hwnd, kBindingProperty)) : nullptr;
}

// The window starts without WS_VISIBLE and without text; the first sync() gives it font and name
// and shows it if the model wants it shown. Call this from the constructor of the derived class,
// whose pixelGeometry() would not yet be used in the base's.
void ControlBinding::create(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent)
{
    const RECT r = pixelGeometry();
    HWND hwnd = ::CreateWindowExW(exStyle, windowClass, L"", style | WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, parent, nullptr, ::GetModuleHandleW(nullptr),
                                  nullptr);
    adopt(hwnd);
}

// From here on messages of the window reach handle(), and its parent can find the binding through
// of(). It serves windows made by create() as well as ones made elsewhere.
void ControlBinding::adopt(HWND hwnd)
{
    hwnd_ = hwnd;
    ::SetPropW(hwnd_, kBindingProperty, this);
    ::SetWindowSubclass(hwnd_, &ControlBinding::subclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK ControlBinding::subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self)
{
    auto* binding = reinterpret_cast<ControlBinding*>(self);
    LRESULT result = 0;
    // The control takes the focus first and the model hears of it afterwards. When the model
    // already has this control as its focus, nothing is reported, so a focus set by the program
    // does not count as the user's. WM_SETFOCUS is not offered to handle().
    if (message == WM_SETFOCUS) {
        result = ::DefSubclassProc(hwnd, message, wParam, lParam);
        if (binding->context_.window.focused() != &binding->control_) binding->context_.window.userFocus(&binding->control_);
    } else if (!binding->handle(message, wParam, lParam, result)) {
        result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    // Comes last so that the ring goes over what the control has just painted.
    if (binding->ringed_) keepFocusRing(hwnd, message, binding->ringBackground());
    return result;
}

COLORREF ControlBinding::ringBackground() const { return toColorRef(control_.backColour()); }

void ControlBinding::setWindowName(const std::string& name)
{
    // named_ tells "never set" from "set to nothing": the first call writes even an empty name, as
    // an adopted window may bring a text of its own.
    if (named_ && name == windowName_) return;
    named_ = true;
    windowName_ = name;
    ::SetWindowTextW(hwnd_, wide(name).c_str());
}

bool ControlBinding::handle(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
bool ControlBinding::notify(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

// Adds the change to the pending ones and returns true only for the first since the last sync(),
// so a caller can arrange one sync for a whole run of changes.
bool ControlBinding::mark(Change c)
{
    const bool wasClean = pending_ == 0;
    pending_ |= bit(c);
    return wasClean;
}

// The pending set is taken and cleared before the work, so a change marked while syncing remains
// for the next round. syncKind() comes after the common part and receives the changes that were
// pending.
void ControlBinding::sync()
{
    const unsigned changes = pending_;
    pending_ = 0;
    if (hwnd_) syncCommon();
    syncKind(changes);
}

RECT ControlBinding::pixelGeometry() const { return toPixels(control_.geometry(), context_.dpi); }

HFONT ControlBinding::font() const { return fontFor(control_.font(), context_.dpi); }

void ControlBinding::syncCommon()
{
    // GetWindowRect answers in screen coordinates while the wanted place is relative to the
    // parent, so the two corners are converted before comparing. A window already in place is not
    // moved.
    const RECT want = pixelGeometry();
    RECT now;
    ::GetWindowRect(hwnd_, &now);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&now), 2);
    if (!::EqualRect(&want, &now))
        ::SetWindowPos(hwnd_, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    if (static_cast<bool>(::IsWindowEnabled(hwnd_)) != control_.enabled()) ::EnableWindow(hwnd_, control_.enabled());
    HFONT f = font();
    // Compares font handles, so WM_SETFONT and its redraw are sent only when fontFor() gives
    // another one.
    if (f != font_) {
        font_ = f;
        ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
    }
    syncTooltip();
    const bool shown = shownByModel();
    // Reads the window's own style bit. IsWindowVisible would also say no when only the parent is
    // hidden, and the comparison with the model would then be wrong. Showing comes after moving,
    // so the window does not appear at its old place, and SW_SHOWNA does not activate it.
    const bool visibleNow = (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visibleNow != shown) ::ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
}

// Follows the model's text through the tool's life: going from empty to "Play" adds a tool, to
// "Stop" updates it, and back to empty removes it. A control that never had a text gets no tool.
void ControlBinding::syncTooltip()
{
    if (!context_.tooltips || (tooltipAdded_ && tooltip_ == control_.tooltip())) return;
    tooltip_ = control_.tooltip();
    std::wstring text = wide(tooltip_);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The tool is identified by the parent and the control's handle, so these fields must be the
    // same when adding, updating and deleting. TTF_SUBCLASS lets the tooltip window watch the
    // mouse by itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(hwnd_);
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = text.data();
    if (!tooltipAdded_) {
        if (tooltip_.empty()) return;
        ::SendMessageW(context_.tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tooltipAdded_ = true;
    } else if (tooltip_.empty()) {
        ::SendMessageW(context_.tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tooltipAdded_ = false;
    } else {
        ::SendMessageW(context_.tooltips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Sets the text colours and returns the brush for the back. The system uses that brush after the
// call and does not delete it, so the binding keeps it and makes a new one only when the back
// colour changes.
LRESULT ControlBinding::colourStatic(HDC dc)
{
    ::SetTextColor(dc, control_.enabled() ? toColorRef(control_.foreColour()) : kGreyedText);
    ::SetBkColor(dc, toColorRef(control_.backColour()));
    if (!backBrush_ || brushColour_ != control_.backColour()) {
        if (backBrush_) ::DeleteObject(backBrush_);
        backBrush_ = ::CreateSolidBrush(toColorRef(control_.backColour()));
        brushColour_ = control_.backColour();
    }
    return reinterpret_cast<LRESULT>(backBrush_);
}

void ControlBinding::lower()
{
    if (hwnd_) ::SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ControlBinding::raise()
{
    if (hwnd_) ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- what every window and panel does ---------------------------------------

const wchar_t* panelClass()
{
    static const wchar_t* const name = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof(cls);
        // Without CS_DBLCLKS a panel would get a second plain press instead of a double-click
        // message. The class has no background brush, so whoever uses a panel has to erase it, as
        // FrameBinding does.
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = &panelProc;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        cls.lpszClassName = L"MuboPanel";
        ::RegisterClassExW(&cls);
        return L"MuboPanel";
    }();
    return name;
}

// Finds the child a notification is about and offers it to that child's binding. A WM_COMMAND from
// a menu or an accelerator has no window in lParam, so no binding is found, handled stays false
// and the caller goes on with it. The result counts only when handled is true.
LRESULT forwardToChild(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_HSCROLL:
    case WM_VSCROLL: child = reinterpret_cast<HWND>(lParam); break;
    case WM_DRAWITEM: child = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem; break;
    default: break;
    }
    ControlBinding* binding = ControlBinding::of(child);
    LRESULT result = 0;
    handled = binding && binding->notify(message, wParam, lParam, result);
    return result;
}

int keyCodeOf(WPARAM virtualKey) { return static_cast<int>(virtualKey); }

// Takes the character that the message loop's translation of a key press has already queued, so
// the control will not get it as well. It is removed even when 0 is returned: that happens above
// 0xFF and for 0x7F, which Ctrl+Backspace produces. "A" gives 65, and Enter passes as 13.
int takeTypedCharacter(HWND hwnd)
{
    MSG typed;
    if (!::PeekMessageW(&typed, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE)) return 0;
    const auto c = static_cast<int>(typed.wParam);
    return c > 0 && c <= 0xFF && c != 0x7F ? c : 0;
}

// The casts are unchecked, so kind() must agree with the control's real class. Kinds that have
// nothing to show here give nullptr, which the caller has to expect.
std::unique_ptr<ControlBinding> makeBinding(Control& control, HWND parent, BindingContext& context)
{
    switch (control.kind()) {
    case Kind::ListBox: return makeListBinding(static_cast<ListBox&>(control), parent, context);
    case Kind::CommandButton:
        return std::make_unique<CommandButtonBinding>(static_cast<CommandButton&>(control), parent, context);
    case Kind::PictureButton:
        return std::make_unique<PictureButtonBinding>(static_cast<PictureButton&>(control), parent, context);
    case Kind::Image: return std::make_unique<ImageBinding>(static_cast<Image&>(control), parent, context);
    case Kind::Shape: return std::make_unique<ShapeBinding>(static_cast<Shape&>(control), parent, context);
    case Kind::CheckBox: return std::make_unique<CheckBoxBinding>(static_cast<CheckBox&>(control), parent, context);
    case Kind::OptionButton:
        return std::make_unique<OptionButtonBinding>(static_cast<OptionButton&>(control), parent, context);
    case Kind::Slider: return std::make_unique<SliderBinding>(static_cast<Slider&>(control), parent, context);
    case Kind::Label: return std::make_unique<LabelBinding>(static_cast<Label&>(control), parent, context);
    case Kind::Frame: return std::make_unique<FrameBinding>(static_cast<Frame&>(control), parent, context);
    case Kind::DriveList: return std::make_unique<DriveListBinding>(static_cast<DriveList&>(control), parent, context);
    case Kind::FolderList: return makeFolderListBinding(static_cast<FolderList&>(control), parent, context);
    case Kind::PlayerHost:
        return std::make_unique<PlayerHostBinding>(static_cast<PlayerHost&>(control), parent, context);
    case Kind::Timer: return std::make_unique<TimerBinding>(static_cast<Timer&>(control), context);
    case Kind::TreeView: // the program uses its tree only as a set of texts: never shown
    case Kind::Menu:
    case Kind::CommonDialog: break;
    }
    return nullptr;
}

} // namespace mubo::win32
