#pragma once

// The rows of an owner-drawn list box as the system's accessibility layer
// reads them. The system's own object for such a list knows nothing of what
// the rows show, so the list answers WM_GETOBJECT with one of its own: the
// list with one child per row, each with its text, tick, selection and focus
// as the model has them; and it tells listeners when those change.

#include "platform/controls.h"

#include <windows.h>

namespace mubo::win32 {

class ListAccessible;

class ListAccessibility {
public:
    explicit ListAccessibility(const ListBox& model) : model_(model) {}
    ~ListAccessibility(); // clients still holding the object find it gone
    ListAccessibility(const ListAccessibility&) = delete;
    ListAccessibility& operator=(const ListAccessibility&) = delete;

    void attach(HWND list) { list_ = list; }
    // The answer to WM_GETOBJECT for the list's client area.
    LRESULT answer(WPARAM wParam);

    // The events a screen reader announces by; rows count from 0.
    void focusMoved(int row) const;
    void rowChanged(int row, bool selectionChanged, bool selected) const;
    // More rows changed at once than are worth telling one by one.
    void manyRowsChanged() const;
    void rowsReplaced() const;

private:
    void notify(DWORD event, LONG child) const;

    const ListBox& model_;
    HWND list_ = nullptr;
    ListAccessible* object_ = nullptr;
};

} // namespace mubo::win32
