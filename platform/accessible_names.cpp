/*
 * Finds the words a screen reader speaks for a control by trying its caption, a fixed table, its
 * tooltip and at last its own name, and taking the first that gives text. Captions and tooltips go
 * through simplifiedText first, so one made of white space counts as empty and the search goes on.
 */
#include "platform/accessible_names.h"

#include <string_view>

namespace mubo {

namespace {

// The main window's controls that show no caption of their own.
struct Role {
    std::string_view control;
    const char* name;
};

constexpr Role kRoles[] = {
    {"List2", "Artists list"},
    {"List1", "Scratch playlist"},
    {"List4", "Final playlist"},
    {"List6", "Final playlist"},
    {"List5", "Drives to scan at start-up list"},
    {"List7", "Drives to scan list"},
    {"Picture1", "Show the artist buttons"},
    {"Picture4", "Hide the artist buttons"},
    {"Picture2", "Show the scratch playlist buttons"},
    {"Picture5", "Hide the scratch playlist buttons"},
    {"Picture3", "Show the final playlist buttons"},
    {"Picture6", "Hide the final playlist buttons"},
    {"Picture7", "Play all"},
    {"Slider1", "Red slider"},
    {"Slider2", "Green slider"},
    {"Slider3", "Blue slider"},
    {"Drive1", "Winamp's drive"},
    {"Dir1", "Winamp's folder list"},
    {"Drive2", "Destination drive"},
    {"Dir2", "Destination folder list"},
    {"MediaPlayer1", "Media player"},
};

const char* roleOf(const Control& control)
{
    for (const Role& r : kRoles)
        if (r.control == control.name()) return r.name;
    return nullptr;
}

// "&Open" reads "Open"; "&&" stands for one "&".
std::string withoutMnemonics(const std::string& caption)
{
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The mark is skipped and the character after it copied unexamined, so "Save && &Open"
        // gives "Save & Open". A mark at the very end has no character to stand before and is
        // dropped.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        else if (caption[i] == '&') continue;
        out += caption[i];
    }
    return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

std::string simplifiedText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool gap = false;
    for (const char c : text) {
        if (isSpace(c)) {
            // The gap is noted here and written before the next visible character, so white space
            // at either end leaves nothing behind.
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

std::string accessibleNameOf(const Control& control)
{
    const std::string caption = simplifiedText(withoutMnemonics(control.caption()));
    if (!caption.empty()) return caption;
    // The table comes before the tooltip, so a listed control keeps its name whatever its tooltip
    // says.
    if (const char* role = roleOf(control)) return role;
    const std::string tooltip = simplifiedText(control.tooltip());
    if (!tooltip.empty()) return tooltip;
    return control.name();
}

} // namespace mubo
