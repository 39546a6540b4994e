#include "shell/form1.h"

namespace mubo {

void Form1::connectFileops()
{
}

} // namespace mubo
