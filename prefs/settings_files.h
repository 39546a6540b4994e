#pragma once

// "mubo.ini" (twelve fields), its temporary twin "mubo2.ini", and "path.kel".

#include "prefs/field_syntax.h"

#include <array>
#include <optional>
#include <string>

namespace mubo {

inline const std::string kSettingsFile = "mubo.ini";
inline const std::string kSettingsTwin = "mubo2.ini";
inline const std::string kPlayerPathFile = "path.kel";

// The fields of a settings file as read; a field the file does not hold, or
// cannot be read, is nothing, and its reader keeps the value it had.
struct SettingsFields {
    std::array<std::optional<Field>, 12> fields;
    // Field n, counted from 1.
    const std::optional<Field>& field(int n) const { return fields.at(static_cast<std::size_t>(n - 1)); }
    bool equalsOne(int n) const { return field(n) && field(n)->equalsOne(); }
    bool isTrue(int n) const { return field(n) && field(n)->isTrue(); }
    std::string text(int n) const { return field(n) ? field(n)->asText() : std::string(); }
};

SettingsFields parseSettings(std::string_view bytes);

} // namespace mubo
