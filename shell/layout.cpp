#include "shell/form1.h"

namespace mubo {

void Form1::connectLayout() { resize.connect([this] { formResize(); }); }

void Form1::arrayinitialize()
{
    const double w = innerWidth(), h = innerHeight();
    for (std::size_t i = 0; i < controls().size() && i < layoutTable.size(); ++i) {
        const Control& c = *controls()[i];
        if (c.kind() == Kind::CommonDialog || !c.hasGeometry() || w <= 0 || h <= 0) continue;
        layoutTable[i] = {static_cast<float>(c.width() / w), static_cast<float>(c.height() / h),
                          static_cast<float>(c.left() / w), static_cast<float>(c.top() / h)};
    }
}

void Form1::formResize()
{
    if (layoutFreeze) return;
    // Single precision on purpose: the ratios are stored as floats and the
    // products are taken in float, the precision this layout is defined in.
    // Doubles would place controls a fraction of a twip elsewhere.
    const float w = static_cast<float>(innerWidth()), h = static_cast<float>(innerHeight());
    for (std::size_t i = 0; i < controls().size() && i < layoutTable.size(); ++i) {
        Control& c = *controls()[i];
        if (!c.hasGeometry()) continue;
        const auto& [width, height, left, top] = layoutTable[i];
        // The system fixes a drive list's height: it is moved and widened only.
        const double newHeight = c.kind() == Kind::DriveList ? c.height() : h * height;
        c.move(w * left, h * top, w * width, newHeight);
    }
}

} // namespace mubo
