#include "shell/form1.h"

namespace mubo {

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
    const float w = static_cast<float>(innerWidth()), h = static_cast<float>(innerHeight());
    for (std::size_t i = 0; i < controls().size() && i < layoutTable.size(); ++i) {
        Control& c = *controls()[i];
        if (!c.hasGeometry()) continue;
        const auto& [width, height, left, top] = layoutTable[i];
        c.move(w * left, h * top, w * width, h * height);
    }
}

} // namespace mubo
