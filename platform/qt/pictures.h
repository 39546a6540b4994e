#pragma once

// The program's pictures, drawn by code: the arrow and play pictures of the
// picture buttons, the splash picture and the window icon.

#include "platform/controls.h"

#include <QIcon>
#include <QImage>

namespace mubo::qt {

// The picture at its natural size, drawn once; a null image for Picture::None.
const QImage& pictureImage(Picture p);
// The program's icon drawn at size x size pixels; also the installed icon.
QImage iconImage(int size);
// The window icon in the sizes a desktop asks for, drawn once.
QIcon windowIcon();

} // namespace mubo::qt
