#pragma once

// The order of sorted lists on Windows: the system's linguistic comparison
// in the user's locale, letter case ignored, as the system's own sorted
// lists order their entries.

#include <string>
#include <string_view>

namespace mubo::win32 {

bool linguisticLess(std::string_view a, std::string_view b);
// Appends the system's sort key of the text: keys compared as unsigned bytes
// give the order of linguisticLess.
void appendLinguisticKey(std::string_view text, std::string& keys);

} // namespace mubo::win32
