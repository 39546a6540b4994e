/*
 * Picks black or white as the focus colour by comparing the contrast of each, computed from
 * relative luminance.
 */
#include "platform/focus_ink.h"

#include <algorithm>
#include <cmath>

namespace mubo {

namespace {
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double luminance(Colour c) { return 0.2126 * linear(red(c)) + 0.7152 * linear(green(c)) + 0.0722 * linear(blue(c)); }

double contrast(Colour a, Colour b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so argument order does not matter; black and white give 1.05
    // / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour focusInk(Colour onColour)
{
    const Colour white = rgb(255, 255, 255), black = rgb(0, 0, 0);
    return contrast(onColour, white) >= contrast(onColour, black) ? white : black;
}

} // namespace mubo
