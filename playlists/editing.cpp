#include "shell/form1.h"

namespace mubo {

ListBox& Form1::activeFinalList() { return List4.visible() ? List4 : List6; }

} // namespace mubo
