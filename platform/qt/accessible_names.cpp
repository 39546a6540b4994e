#include "platform/qt/accessible_names.h"

#include "platform/accessible_names.h"
#include "platform/qt/qt_convert.h"

namespace mubo::qt {

QString accessibleNameOf(const Control& control) { return toQString(mubo::accessibleNameOf(control)); }

QString accessibleDescriptionOf(const Control& control) { return toQString(control.tooltip()).simplified(); }

} // namespace mubo::qt
