#pragma once

// The keyboard focus is drawn so that it stands out whatever a control's own
// colours are: in black or white, whichever contrasts more with the colour
// it is drawn on (at least 4.5:1 for any colour). Both front ends draw it so.

#include "platform/controls.h"

namespace mubo {

// The relative luminance of a colour (0 for black, 1 for white).
double luminance(Colour c);
// How far apart two colours are: 1 (the same) to 21 (black and white).
double contrast(Colour a, Colour b);
// Black or white, whichever stands out more on the colour.
Colour focusInk(Colour onColour);

} // namespace mubo
