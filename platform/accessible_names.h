#pragma once

// What a screen reader says for a control: its caption, or for a control
// without one (lists, pictures, sliders) what it is for. Both front ends
// name their controls so.

#include "platform/controls.h"

#include <string>

namespace mubo {

// The caption without its mnemonic marks, white space run together; else
// what the control is for; else its tooltip; else its name.
std::string accessibleNameOf(const Control& control);
// White space run together and trimmed, as a name is read.
std::string simplifiedText(const std::string& text);

} // namespace mubo
