/*
 * Shows the program's message boxes, input box, file dialogs and popup menus through the Win32 API
 * and turns the outcome into the model's terms. Each call is modal: it converts its texts to wide
 * strings, finds an owner window, waits for the user and returns the answer, or nullopt where the
 * user cancelled. The input box has no resource; its template is assembled in memory and its text
 * travels through an InputState on the caller's stack. Popup menus open at the mouse pointer
 * unless a PopupPlace object has set another place.
 */
#include "platform/win32/ui/win32_dialogs.h"

#include "platform/controls.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/ui/gdi.h"

#include <commdlg.h>

#include <vector>

namespace mubo {

namespace {

using win32::wide;

bool isPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// Empty parts are kept, so n separators give n + 1 parts: "a||b" gives "a", "" and "b", and an
// empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// ---- the input box: a dialog template built in memory ---------------------------

constexpr WORD kEditId = 100, kPromptId = 101;

// Writes a dialog template word by word in the layout Windows reads, so the order of the writes is
// the format. The constructor writes the header, then item() must be called exactly as often as
// the header's count says. The pointer from get() holds until the next item(), which may move the
// vector's memory.
class DialogTemplate {
public:
    DialogTemplate(const std::wstring& title, short width, short height, WORD items)
    {
        // DS_SETFONT makes Windows expect a point size and a font name after the title. DS_CENTER
        // centres the dialog, so the position below can stay 0, 0.
        dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        dword(0);
        word(items);
        for (short v : {short(0), short(0), width, height}) word(static_cast<WORD>(v));
        word(0); // no menu
        word(0); // the dialog class
        text(title);
        word(8);
        text(L"MS Shell Dlg");
    }
    void item(WORD atom, DWORD style, short x, short y, short w, short h, WORD id, const std::wstring& caption)
    {
        while (words_.size() % 2) words_.push_back(0); // items start on a DWORD
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        for (short v : {x, y, w, h}) word(static_cast<WORD>(v));
        word(id);
        // 0xFFFF announces that the window class follows as a number and not as a name.
        word(0xFFFF);
        word(atom);
        text(caption);
        word(0); // no creation data
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void word(WORD w) { words_.push_back(w); }
    void dword(DWORD d)
    {
        // The low word goes first, as a DWORD lies in memory.
        word(LOWORD(d));
        word(HIWORD(d));
    }
    void text(const std::wstring& s)
    {
        for (wchar_t c : s) word(static_cast<WORD>(c));
        word(0);
    }
    std::vector<WORD> words_;
};

// Carries the default text into the dialog and the entered text out of it; a cancelled dialog
// leaves it unchanged.
struct InputState {
    std::wstring text;
};

INT_PTR CALLBACK inputProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, which is why that message reads lParam
    // instead.
    auto* state = reinterpret_cast<InputState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ::SetDlgItemTextW(dialog, kEditId, reinterpret_cast<InputState*>(lParam)->text.c_str());
        ::SendDlgItemMessageW(dialog, kEditId, EM_SETSEL, 0, -1);
        ::SetFocus(::GetDlgItem(dialog, kEditId));
        return FALSE; // the focus is set
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // The length excludes the closing NUL, but the call that reads the text writes one.
            // For "abc" the buffer gets 4 characters and is then cut back to 3.
            const int length = ::GetWindowTextLengthW(::GetDlgItem(dialog, kEditId));
            state->text.assign(static_cast<std::size_t>(length) + 1, L'\0');
            ::GetDlgItemTextW(dialog, kEditId, state->text.data(), length + 1);
            state->text.resize(static_cast<std::size_t>(length));
            ::EndDialog(dialog, IDOK);
            return TRUE;
        }
        // Esc and the close box arrive here too, as the dialog manager turns both into IDCANCEL.
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

// ---- popup menus ----------------------------------------------------------------

void addItems(HMENU menu, const MenuItem& parent, std::vector<MenuItem*>& byId)
{
    for (MenuItem* item : parent.items()) {
        if (!item->visible()) continue;
        const UINT greyed = item->enabled() ? 0 : MF_GRAYED;
        if (item->caption() == "-") {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (!item->items().empty()) {
            // Once appended, the submenu belongs to its parent menu and is destroyed with it.
            HMENU sub = ::CreatePopupMenu();
            addItems(sub, *item, byId);
            ::AppendMenuW(menu, MF_POPUP | greyed, reinterpret_cast<UINT_PTR>(sub), wide(item->caption()).c_str());
        } else {
            // Added before the id is taken from the size, so ids start at 1. TrackPopupMenuEx
            // returns 0 when nothing is chosen, so 0 must not name an item.
            byId.push_back(item);
            ::AppendMenuW(menu, MF_STRING | greyed, byId.size(), wide(item->caption()).c_str());
        }
    }
}

} // namespace

namespace win32 {

// The result contains NULs between its parts, so its length cannot be found by looking for the
// first one. The dialog gets only a pointer to it, and the string must live as long as the dialog.
std::wstring filterOf(const std::string& filter, const std::string& fileName)
{
    std::wstring out;
    const auto entry = [&out](const std::string& description, const std::string& patterns) {
        out += wide(description);
        out += L'\0';
        out += wide(patterns);
        out += L'\0';
    };
    if (!filter.empty()) {
        const std::vector<std::string> parts = split(filter, '|');
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) entry(parts[i], parts[i + 1]);
        // A last part without a partner serves as both description and pattern: "A|*.a|*.b" gives
        // the pairs A, *.a and *.b, *.b.
        if (parts.size() % 2 == 1 && !parts.back().empty()) entry(parts.back(), parts.back());
    }
    // Without a filter list, a file name such as "*.m3u" is a pattern that
    // the list of files follows; a filter list given says which files to show.
    if (out.empty() && isPattern(fileName)) entry(fileName, fileName);
    if (out.empty()) return std::wstring(2, L'\0');
    out += L'\0';
    return out;
}

namespace {
// One place for the whole program: a second PopupPlace replaces the first one's point, and the end
// of either clears it, so they must not be nested.
std::optional<POINT> popupPlace;
} // namespace

PopupPlace::PopupPlace(POINT screen) { popupPlace = screen; }
PopupPlace::~PopupPlace() { popupPlace.reset(); }
std::optional<POINT> PopupPlace::current() { return popupPlace; }

} // namespace win32

// The active window comes first, so that a dialog opened from another one lies above it. A hidden
// owner_ is passed over, and the dialog then has no owner.
HWND Win32Dialogs::owner() const
{
    HWND active = ::GetActiveWindow();
    if (active) return active;
    return owner_ && ::IsWindowVisible(owner_) ? owner_ : nullptr;
}

Answer Win32Dialogs::message(const std::string& text, Buttons buttons, const std::string& title)
{
    const UINT type = buttons == Buttons::YesNo ? MB_YESNO : MB_OK;
    const int result = ::MessageBoxW(owner(), wide(text).c_str(), wide(title).c_str(), type | MB_SETFOREGROUND);
    // A box with a single button has one answer, however it was closed.
    if (buttons == Buttons::Ok) return Answer::Ok;
    return result == IDYES ? Answer::Yes : Answer::No;
}

std::optional<std::string> Win32Dialogs::inputBox(const std::string& prompt, const std::string& title,
                                                  const std::string& defaultText)
{
    // The 4 is the number of item() calls below. Their order is also the tab order; the edit field
    // comes last but gets the focus in WM_INITDIALOG.
    DialogTemplate t(wide(title), 250, 82, 4);
    t.item(0x0082, SS_LEFT | SS_NOPREFIX, 7, 7, 180, 44, kPromptId, wide(prompt));
    t.item(0x0080, BS_DEFPUSHBUTTON | WS_TABSTOP, 193, 7, 50, 14, IDOK, L"OK");
    t.item(0x0080, BS_PUSHBUTTON | WS_TABSTOP, 193, 25, 50, 14, IDCANCEL, L"Cancel");
    t.item(0x0081, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 60, 236, 14, kEditId, L"");
    InputState state{wide(defaultText)};
    const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), t.get(), owner(), &inputProc,
                                                     reinterpret_cast<LPARAM>(&state));
    // A failure to open the dialog ends here as well. An empty text confirmed with OK is an answer
    // and is returned as such.
    if (result != IDOK) return std::nullopt;
    return win32::bytes(state.text);
}

std::optional<std::string> Win32Dialogs::fileDialog(const FileDialogRequest& request)
{
    std::wstring file(MAX_PATH * 8, L'\0');
    // A pattern such as "*.m3u" is no name to suggest; it leaves the name field empty and can
    // serve as the filter instead.
    if (!isPattern(request.fileName)) {
        const std::wstring name = wide(request.fileName);
        // At most size - 1 characters are copied, so the buffer keeps a closing NUL.
        std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(std::min(name.size(), file.size() - 1)),
                  file.begin());
    }
    // ofn holds bare pointers into these strings, so they are kept in variables until the dialog
    // has closed.
    const std::wstring filter = win32::filterOf(request.filter, request.fileName);
    const std::wstring title = wide(request.title), folder = wide(request.initialFolder);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner();
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    // The program's data files lie in the folder current at start-up: the
    // dialog must not change it. The program asks its own question before
    // it overwrites a file.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                (request.save ? 0 : OFN_FILEMUSTEXIST);
    const BOOL chosen = request.save ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
    if (!chosen) return std::nullopt;
    // A name is used exactly or not at all, never as a look-alike.
    std::optional<std::string> path = win32::exactAnsiOf(std::wstring(file.c_str()));
    // After the message the caller gets nullopt, just as if the user had cancelled.
    if (!path) message("Mubo cannot use the name of this file. Please choose another one.", Buttons::Ok, kProgramTitle);
    return path;
}

void Win32Dialogs::popup(MenuItem& menu)
{
    HMENU popupMenu = ::CreatePopupMenu();
    std::vector<MenuItem*> byId;
    addItems(popupMenu, menu, byId);
    if (::GetMenuItemCount(popupMenu) == 0) {
        ::DestroyMenu(popupMenu);
        return;
    }
    POINT at;
    if (const auto place = win32::PopupPlace::current()) at = *place;
    else ::GetCursorPos(&at);
    HWND window = owner();
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND to the
    // window. byId points to the model's items, so it outlasts the menu, which is destroyed before
    // the click runs.
    const auto chosen = static_cast<std::size_t>(
        ::TrackPopupMenuEx(popupMenu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, window, nullptr));
    ::DestroyMenu(popupMenu);
    if (chosen >= 1 && chosen <= byId.size()) byId[chosen - 1]->userClick();
}

} // namespace mubo
