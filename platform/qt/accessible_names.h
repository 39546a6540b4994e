#pragma once

// What a screen reader says for a control: its caption, or for a control
// without one (lists, pictures, sliders) what it is for, and its tooltip as
// the description.

#include "platform/controls.h"

#include <QString>

namespace mubo::qt {

// The caption without its mnemonic marks; else what the control is for;
// else its tooltip; else its name.
QString accessibleNameOf(const Control& control);
// The tooltip, which changes with the list counts.
QString accessibleDescriptionOf(const Control& control);

} // namespace mubo::qt
