#pragma once

// The program's pictures, drawn by code: the arrow and play pictures of the
// picture buttons, the splash picture and the window icon.

#include "platform/controls.h"

#include <QIcon>
#include <QImage>

namespace mubo::qt {

// The picture at its natural size, drawn once; a null image for Picture::None.
const QImage& pictureImage(Picture p);
QIcon windowIcon();

} // namespace mubo::qt
