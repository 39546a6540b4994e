/*
 * Finds the words a control is announced by, trying one source after another until one yields
 * text, with the control's own name as the last resort. Captions lose their mnemonic marks and
 * spare blanks first. Nothing is stored, so a caller has to ask again after a caption or tooltip
 * has changed.
 */
#include "platform/qt/accessible_names.h"

#include "platform/qt/qt_convert.h"

#include <string_view>

namespace mubo::qt {

namespace {

// The main window's controls that show no caption of their own.
struct Role {
    std::string_view control;
    const char* name;
};

// The whole control name must match, upper and lower case included; a control missing here falls
// through to its tooltip.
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
QString withoutMnemonics(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the mark and copies whatever follows, even a second mark: "A&&B" gives "A&B".
        // A single mark at the very end is dropped.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        else if (caption[i] == '&') continue;
        out += caption[i];
    }
    return out;
}

} // namespace

QString accessibleNameOf(const Control& control)
{
    // Trimmed before the test below, so a caption of blanks alone counts as no caption.
    const QString caption = withoutMnemonics(toQString(control.caption())).simplified();
    if (!caption.isEmpty()) return caption;
    if (const char* role = roleOf(control)) return QString::fromUtf8(role);
    const QString tooltip = toQString(control.tooltip()).simplified();
    if (!tooltip.isEmpty()) return tooltip;
    return QString::fromStdString(control.name());
}

QString accessibleDescriptionOf(const Control& control) { return toQString(control.tooltip()).simplified(); }

} // namespace mubo::qt
