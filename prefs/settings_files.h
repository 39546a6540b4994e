#pragma once

// "mubo.ini" (twelve fields), its temporary twin "mubo2.ini", and "path.kel".

#include "platform/controls.h"
#include "prefs/field_syntax.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mubo {

inline const std::string kSettingsFile = "mubo.ini";
inline const std::string kSettingsTwin = "mubo2.ini";
inline const std::string kPlayerPathFile = "path.kel";
// Twelve short fields: a settings file larger than this is no settings file.
constexpr std::uint64_t kSettingsReadLimit = std::uint64_t{1} << 20;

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

// Fields 1 to 6 as the preferences Accept writes them.
struct PreferenceFields {
    int useWinamp = 0;         // Check3
    bool noScan = false;       // Option4
    bool scan = false;         // Option5
    std::string drives;        // "/:/home:"
    int loginScreen = 0;       // Check4
    int compactStart = 0;      // Check5
};
std::string formatPreferences(const PreferenceFields& p);

// Fields 1 to 6 as the rebuild carries them from "mubo.ini": field 4 as text,
// field 6 as a whole number, the others as they were read. A missing file or
// field gives the empty field: an empty line, "" for field 4, 0 for field 6.
using CarriedFields = std::array<Field, 6>;
CarriedFields carriedPreferences(const std::optional<SettingsFields>& settings);

// "mubo2.ini": the six carried fields, then the six colours as bare numbers.
std::string formatTwin(const CarriedFields& preferences, const std::array<Colour, 6>& colours);

// "mubo.ini" written back from the fields of "mubo2.ini": every field in the
// form it was read in, fields 4 and 12 quoted, field 6 bare.
std::string formatRebuilt(const SettingsFields& twin);

} // namespace mubo
