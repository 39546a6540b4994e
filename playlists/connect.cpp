#include "shell/form1.h"

namespace mubo {

void Form1::connectPlaylists()
{
}

} // namespace mubo
