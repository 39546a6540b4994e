#pragma once

#include "platform/platform.h"

#include <string>

namespace mubo {

// Writes a file the user would miss beside the old one and renames it over;
// tells the user when that fails, so nothing is lost without a word.
bool saveFile(Platform& os, const std::string& path, const std::string& bytes);

} // namespace mubo
