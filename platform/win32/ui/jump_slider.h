#pragma once

// A trackbar on which a press of the left button beside the handle moves the
// handle there at once, as the sliders on Linux do, instead of one page
// towards it; the press then drags the handle on. The move is told to the
// trackbar's parent as TB_THUMBTRACK, the release as the system tells it.

#include <windows.h>

namespace mubo::win32 {

void jumpToClicks(HWND trackbar);

} // namespace mubo::win32
