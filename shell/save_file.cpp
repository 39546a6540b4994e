/*
 * Hands the atomic write's result back to the caller, after naming the path in a message on
 * failure.
 */
#include "shell/save_file.h"

namespace mubo {

bool saveFile(Platform& os, const std::string& path, const std::string& bytes)
{
    if (os.fs.writeFileAtomic(path, bytes)) return true;
    os.dialogs.message("Mubo could not save " + path + "! Please check that its folder can be written to.");
    return false;
}

} // namespace mubo
