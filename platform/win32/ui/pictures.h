#pragma once

// The program's pictures, drawn here as on Linux: the yellow arrows of the
// picture buttons pixel by pixel, the splash picture, and the icon.

#include "platform/controls.h"

#include <windows.h>

namespace mubo::win32 {

struct PictureSize {
    int width = 0, height = 0;
};

PictureSize pictureSize(Picture p);
// Draws the picture at its natural size with its top left corner at (x, y).
void drawPicture(HDC dc, Picture p, int x, int y);
// Draws the picture stretched over r.
void drawPictureStretched(HDC dc, Picture p, const RECT& r);

} // namespace mubo::win32
