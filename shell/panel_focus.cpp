/*
 * Keeps a stack of open panels, each paired with the control that had the focus before it, so that
 * closing a panel can hand the focus back.
 */
#include "shell/form1.h"

#include <algorithm>

namespace mubo {

void Form1::focusPanel(const Frame& panel)
{
    const bool known = std::any_of(focusBeforePanels.begin(), focusBeforePanels.end(),
                                   [&panel](const auto& entry) { return entry.first == &panel; });
    // A panel focused twice keeps its first entry, since by then the focus may lie inside the
    // panel itself.
    if (!known) focusBeforePanels.emplace_back(&panel, focused());
    if (Control* first = firstTabStop(&panel)) setFocus(*first);
}

void Form1::returnFocusFrom(const Frame& panel)
{
    const auto entry = std::find_if(focusBeforePanels.rbegin(), focusBeforePanels.rend(),
                                   [&panel](const auto& p) { return p.first == &panel; });
    if (entry == focusBeforePanels.rend()) return;
    Control* before = entry->second;
    // The base of a reverse iterator points one element further on, hence std::next; before is
    // copied first because erasing invalidates entry.
    focusBeforePanels.erase(std::next(entry).base());
    if (before && before->canTakeFocus()) {
        setFocus(*before);
        return;
    }
    // Nothing to go back to (the first start): a panel still open, else the artists.
    for (auto p = focusBeforePanels.rbegin(); p != focusBeforePanels.rend(); ++p) {
        if (Control* first = firstTabStop(p->first)) {
            setFocus(*first);
            return;
        }
    }
    if (List2.canTakeFocus()) setFocus(List2);
    else if (Control* first = firstTabStop()) setFocus(*first);
}

} // namespace mubo
